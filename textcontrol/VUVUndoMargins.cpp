// Margin undo: the four margins written back and every paragraph laid out again.
#include "VUVUndoMargins.h"

#include "FTDocument.h"
#include "RuntimeException.h"

// The old margins are captured when the item is created, before the caller changes the document.
VUVUndoMargins::VUVUndoMargins(VUVUndoManager* manager, const QString& name, const FTUtilities::DisplayMargins& margins)
    : VUVUndoBase(manager, name), oldMargins(margins)
{
}

void VUVUndoMargins::setNewContent(const FTUtilities::DisplayMargins& margins)
{
    newMargins = margins;
}

void VUVUndoMargins::apply(const FTUtilities::DisplayMargins& margins)
{
    FTDocument& document = *requireObject(doc, "document");
    // The margins are written first, and then every paragraph is marked dirty so that all of them
    // are laid out again against the new margins.
    document.setDisplayMargins(margins);
    document.markAllParagraphsDirty();
}

void VUVUndoMargins::undo()
{
    apply(oldMargins);
}

void VUVUndoMargins::redo()
{
    apply(newMargins);
}
