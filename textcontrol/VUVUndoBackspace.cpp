// Backspace undo: the run's deleted things restored left to right, the caret after them.
#include "VUVUndoBackspace.h"

#include "FTDocument.h"
#include "RuntimeException.h"
#include "VUVUndoDeleteKeys.h"

VUVUndoBackspace::VUVUndoBackspace(VUVUndoManager* manager, const FTInsertionOffset& offset)
    : VUVUndoBase(manager, QStringLiteral("Backspace"))
{
    paragraphPosition = offset.clone();
}

void VUVUndoBackspace::undo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    document.setInsertionPoint(&paragraphPosition, false);
    // The last element is the leftmost deleted thing.
    VUVUndoDeleteKeys::EmptyLooks looks;
    for (size_t i = obj.size(); i-- > 0;)
        VUVUndoDeleteKeys::restore(document, obj[i], i < emptyLooks.size() ? emptyLooks[i] : nullptr, looks);
    VUVUndoDeleteKeys::giveLooks(looks);
}

void VUVUndoBackspace::redo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    document.setInsertionPoint(&paragraphPosition, false);
    document.setResizePicture();
    VUVUndoDeleteKeys::deleteForward(document, obj.size());
}
