// Forward Delete undo: the run's deleted things restored in order, the caret back before them.
#include "VUVUndoForwardDelete.h"

#include "FTDocument.h"
#include "RuntimeException.h"
#include "VUVUndoDeleteKeys.h"

VUVUndoForwardDelete::VUVUndoForwardDelete(VUVUndoManager* manager, const FTInsertionOffset& offset)
    : VUVUndoBase(manager, QStringLiteral("Forward Delete"))
{
    paragraphPosition = offset.clone();
}

void VUVUndoForwardDelete::undo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    // Every press deleted at one point, so all restores start from paragraphPosition.
    document.setInsertionPoint(&paragraphPosition, false);
    VUVUndoDeleteKeys::EmptyLooks looks;
    // Things are restored in press order, element 0 first. Each lands after the one before it,
    // because a restore leaves the caret after what it put back.
    for (size_t i = 0; i < obj.size(); ++i)
        VUVUndoDeleteKeys::restore(document, obj[i], i < emptyLooks.size() ? emptyLooks[i] : nullptr, looks);
    VUVUndoDeleteKeys::giveLooks(looks);
    // The caret goes back before the restored things, where it stood during the presses.
    document.setInsertionPoint(&paragraphPosition, false);
}

void VUVUndoForwardDelete::redo()
{
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    document.setInsertionPoint(&paragraphPosition, false);
    // Redo repeats one forward deletion per recorded thing from that same point.
    VUVUndoDeleteKeys::deleteForward(document, obj.size());
}
