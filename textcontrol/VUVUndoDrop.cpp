// Drop undo: the dropped range deleted; redo inserts the same XML at the same place.
#include "VUVUndoDrop.h"

#include "FTDocument.h"
#include "RuntimeException.h"

VUVUndoDrop::VUVUndoDrop(VUVUndoManager* manager, const FTInsertionOffset& start, const FTInsertionOffset& end,
                         const QString& content, const FTInsertionOffset& selectStart,
                         const FTInsertionOffset& selectEnd)
    : VUVUndoBase(manager, QStringLiteral("Drop")), selectEnd(selectEnd.clone()), selectStart(selectStart.clone())
{
    startPosition = start.clone();
    endPosition = end.clone();
    this->content = content;
}

void VUVUndoDrop::undo()
{
    FTDocument& document = *requireObject(doc, "document");
    // The dropped range is deleted by selecting it first, the same way a user deletion works.
    document.selectSegment(&startPosition, &endPosition);
    document.deleteSelected();
}

void VUVUndoDrop::redo()
{
    FTDocument& document = *requireObject(doc, "document");
    // Redo puts the caret back at the drop's start and inserts the saved XML there. The selection
    // is not restored.
    document.setInsertionPoint(&startPosition, false);
    document.insertXml(content, false, false);
}
