// Paste undo: the inserted content removed and the replaced selection put back and selected.
#include "VUVUndoPaste.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "RuntimeException.h"
#include "VUVUndoDeleteKeys.h"

VUVUndoPaste::VUVUndoPaste(const QString& name, VUVUndoManager* manager, const FTInsertionOffset& start,
                           const FTInsertionOffset& end, const FTInsertionOffset& newOffset,
                           const QString& selectedContent, const QString& newContent,
                           const FTUtilities::ParagraphAttributes& firstPa)
    : VUVUndoBase(manager, name), firstPa(firstPa), newContent(newContent), newOffset(newOffset.clone()),
      selectedContent(selectedContent)
{
    // An unset start or end keeps the default offset, and undo then skips removing the inserted
    // content.
    if (start.isSet())
        startPosition = start.clone();
    if (end.isSet())
        endPosition = end.clone();
}

void VUVUndoPaste::undo()
{
    FTDocument& document = *requireObject(doc, "document");
    if (startPosition.isSet() && endPosition.isSet()) {
        // The inserted content runs from startPosition to newOffset, so this selection covers
        // exactly what redo inserted.
        document.selectSegment(&startPosition, &newOffset);
        document.deleteSelected();
        // After the delete, the caret's paragraph is the one the content went into; it takes back
        // firstPa and drops style runs the deletion left empty.
        if (auto paragraph = requireObject(document.getInsertionPoint(), "caret")->getCurrentParagraph()) {
            paragraph->setParagraphAttributes(firstPa);
            paragraph->removeEmptyStyleRuns();
            // emptyLook is set only when that paragraph was empty before the paste; its own look
            // then comes back as well.
            if (emptyLook != nullptr)
                VUVUndoDeleteKeys::giveEmptyLook(*paragraph, *emptyLook);
        }
    }
    document.deselectAll();
    // Only a paste over a selection has content to restore; it goes back in at the caret and is
    // selected again, as it was before the paste.
    if (!selectedContent.isEmpty()) {
        document.insertXml(selectedContent, true, true);
        document.selectSegment(&startPosition, &endPosition);
    }
}

void VUVUndoPaste::redo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    if (!selectedContent.isEmpty()) {
        document.selectSegment(&startPosition, &endPosition);
        document.deleteSelected();
    }
    // With no selection, startPosition is where the caret stood; otherwise it is where the deleted
    // selection began.
    document.setInsertionPoint(&startPosition, false);
    document.insertXml(newContent, true, false);
    // The inserted content is left selected, from startPosition to newOffset, which is the range
    // undo removes.
    document.selectSegment(&startPosition, &newOffset);
}
