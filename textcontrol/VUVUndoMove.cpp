// Move undo: the content taken from its new place and put back, selected, at its old one.
#include "VUVUndoMove.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"
#include "FormattedText.h"

namespace {

// A paragraph index that no longer exists is skipped without effect.
void setAttributes(FTDocument& document, int64_t paragraph, const FTUtilities::ParagraphAttributes& attributes)
{
    if (auto target = document.getParagraph(paragraph))
        target->setParagraphAttributes(attributes);
}

} // namespace

VUVUndoMove::VUVUndoMove(VUVUndoManager* manager, const FTInsertionOffset& start,
                         const FTInsertionOffset& selectStart, const FTInsertionOffset& selectEnd,
                         const QString& content, const FTUtilities::ParagraphAttributes& firstPa,
                         const FTUtilities::ParagraphAttributes& lastPa)
    : VUVUndoBase(manager, QStringLiteral("Move")), firstPa(firstPa), lastPa(lastPa),
      selectEnd(selectEnd.clone()), selectStart(selectStart.clone())
{
    // The item must be created after the move: the attributes of the paragraphs at selectStart and
    // selectEnd are read now. A missing paragraph throws through requireObject.
    FTDocument& document = *requireObject(doc, "document");
    startPosition = start.clone();
    this->content = content;
    selectStartPa = requireObject(document.getParagraph(selectStart.paragraph), "paragraph")->getParagraphAttributes();
    selectEndPa = requireObject(document.getParagraph(selectEnd.paragraph), "paragraph")->getParagraphAttributes();
}

void VUVUndoMove::undo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    // The attributes read at construction are written back to the new place before that content is
    // selected and deleted.
    setAttributes(document, selectStart.paragraph, selectStartPa);
    setAttributes(document, selectEnd.paragraph, selectEndPa);
    document.selectSegment(&selectStart, &selectEnd);
    document.deleteSelected();
    document.markDirtyParagraphsForSpellCheck();
    // The document is composed after the deletion and before the caret is placed at startPosition.
    requireObject(parent->getControl()->getDoc(), "document")->compose();
    document.setInsertionPoint(&startPosition, false);
    document.insertXml(content, true, false);
    // The end of the restored content is taken from the caret after the insertion. Redo selects
    // startPosition to endPosition to remove the content again.
    endPosition = document.getInsertionOffset().clone();
    document.selectSegment(&startPosition, &endPosition);
    // The paragraphs at both ends of the restored content get the attributes passed in at
    // recording.
    setAttributes(document, startPosition.paragraph, firstPa);
    setAttributes(document, endPosition.paragraph, lastPa);
}

void VUVUndoMove::redo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    // Redo removes the content from its old place, using the end that the last undo recorded.
    document.selectSegment(&startPosition, &endPosition);
    document.deleteSelected();
    document.markDirtyParagraphsForSpellCheck();
    requireObject(parent->getControl()->getDoc(), "document")->compose();
    document.setInsertionPoint(&selectStart, false);
    document.insertXml(content, false, false);
    FTInsertionOffset end = document.getInsertionOffset().clone();
    document.selectSegment(&selectStart, &end);
    setAttributes(document, selectStart.paragraph, selectStartPa);
    setAttributes(document, selectEnd.paragraph, selectEndPa);
}
