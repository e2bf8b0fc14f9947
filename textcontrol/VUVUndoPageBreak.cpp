// Page-break undo: the two paragraphs joined again and the replaced selection put back.
#include "VUVUndoPageBreak.h"

#include "FTDocument.h"
#include "RuntimeException.h"

VUVUndoPageBreak::VUVUndoPageBreak(VUVUndoManager* manager, const FTInsertionOffset& start,
                                   const FTInsertionOffset& end, const QString& content)
    : VUVUndoBase(manager, QStringLiteral("Page Break"))
{
    startPosition = start.clone();
    // endPosition stays unset when nothing was selected; redo reads it only when content is
    // non-empty, so it is never used unset.
    if (end.isSet())
        endPosition = end.clone();
    this->content = content;
}

void VUVUndoPageBreak::redo()
{
    // An unset start means no place was recorded, so redo and undo both do nothing.
    if (!startPosition.isSet())
        return;
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    // The replaced selection is deleted first, so the break goes in where the selection began.
    if (!content.isEmpty()) {
        document.selectSegment(&startPosition, &endPosition);
        document.deleteSelected();
    }
    document.setInsertionPoint(&startPosition, false);
    document.insertPageBreak(&startPosition);
    // Every page is marked dirty, as in undo, rather than only the one that holds the break.
    document.markAllPagesDirty();
}

void VUVUndoPageBreak::undo()
{
    if (!startPosition.isSet())
        return;
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    // The break split startPosition.paragraph in two; combining it with the next paragraph joins
    // them back before the replaced selection's XML goes in at the caret.
    document.combineParagraphs(startPosition.paragraph);
    document.setInsertionPoint(&startPosition, false);
    if (!content.isEmpty()) {
        document.insertXml(content, true, false);
        document.selectSegment(&startPosition, &endPosition);
    }
    document.markAllPagesDirty();
}
