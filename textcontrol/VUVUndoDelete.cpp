// Delete undo: the deleted XML inserted back and selected, both end paragraphs given their attributes.
#include "VUVUndoDelete.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

VUVUndoDelete::VUVUndoDelete(VUVUndoManager* manager, const QString& undoName, const FTInsertionOffset& start,
                             const FTInsertionOffset& end, const QString& content)
    : VUVUndoBase(manager, undoName)
{
    FTDocument& document = *requireObject(doc, "document");
    startPosition = start.clone();
    endPosition = end.clone();
    this->content = content;
    // Both paragraphs are read while they still exist, because the deletion's join removes the
    // last one.
    firstPa = requireObject(document.getParagraph(start.paragraph), "paragraph")->getParagraphAttributes();
    lastPa = requireObject(document.getParagraph(end.paragraph), "paragraph")->getParagraphAttributes();
}

void VUVUndoDelete::redo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.selectSegment(&startPosition, &endPosition);
    document.deleteSelected();
}

void VUVUndoDelete::undo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    document.setInsertionPoint(&startPosition, false);
    // The XML goes in at the start point with the selection cleared, so nothing around it is
    // replaced. The range is then selected as it stood before the deletion.
    document.insertXml(content, false, false);
    document.selectSegment(&startPosition, &endPosition);
    // The attributes are set again after insertion, since insertXml alone leaves the joined
    // paragraph's look. A paragraph that is not found is skipped.
    if (auto first = document.getParagraph(startPosition.paragraph))
        first->setParagraphAttributes(firstPa);
    if (auto last = document.getParagraph(endPosition.paragraph))
        last->setParagraphAttributes(lastPa);
    // Attributes are set straight on the paragraph objects, so every paragraph is marked dirty to
    // be laid out again.
    document.markAllParagraphsDirty();
}
