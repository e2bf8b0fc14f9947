// Content undo: the range replaced by its XML from before or after the change.
#include "VUVUndoContent.h"

#include "FTDocument.h"
#include "RuntimeException.h"

VUVUndoContent::VUVUndoContent(VUVUndoManager* manager, const QString& undoName, const FTInsertionOffset& start,
                               const FTInsertionOffset& end, const QString& originalContent,
                               const QString& newContent)
    : VUVUndoBase(manager, undoName), newContent(newContent), originalContent(originalContent)
{
    startPosition = start.clone();
    endPosition = end.clone();
}

// Each side's XML covers the same range, since the change keeps its length. So
// startPosition..endPosition marks the stretch to replace for both undo and redo.
void VUVUndoContent::changeContent(const QString& xml)
{
    FTDocument& document = *requireObject(doc, "document");
    document.selectSegment(&startPosition, &endPosition);
    // The old content is removed before the XML goes in at the point the deletion leaves, so the
    // two versions never stand side by side.
    document.deleteSelected();
    document.insertXml(xml, false, false);
    // The range is selected again so the user sees what changed.
    document.selectSegment(&startPosition, &endPosition);
}

void VUVUndoContent::undo()
{
    changeContent(originalContent);
}

void VUVUndoContent::redo()
{
    changeContent(newContent);
}
