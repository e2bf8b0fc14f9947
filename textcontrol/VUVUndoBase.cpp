// The base undo item: its tie to the manager's control and document, and its release.
#include "VUVUndoBase.h"

#include "FormattedText.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"

VUVUndoBase::VUVUndoBase(VUVUndoManager* manager, const QString& undoName)
    : FTBase(requireObject(manager, "undo manager")->getControl()), parent(manager), undoName(undoName)
{
}

VUVUndoBase::~VUVUndoBase()
{
    obj.clear();
    emptyLooks.clear();
    parent = nullptr;
}

FTInsertionOffset VUVUndoBase::noPosition()
{
    FTInsertionOffset position;
    position.clear();
    return position;
}
