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
    // Where the caret stood before the first press: redo presses the keys again from here.
    endPosition = document.getInsertionOffset().clone();
}

void VUVUndoBackspace::redo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    document.setResizePicture();
    // The presses are repeated backwards in their own order. Deleting forward from the run's leftmost point
    // would make a join land in a paragraph already emptied, which then takes the joined paragraph's look
    // where the press had kept its own.
    if (endPosition.paragraph < 0) {
        document.setInsertionPoint(&paragraphPosition, false);
        VUVUndoDeleteKeys::deleteForward(document, obj.size());
        return;
    }
    document.setInsertionPoint(&endPosition, false);
    VUVUndoDeleteKeys::deleteBackward(document, obj.size());
}
