// A run of Forward Delete presses: every press deleted at paragraphPosition.
#pragma once

#include "VUVUndoBase.h"

// obj holds one deleted thing per press (element 0 first): a one-character run copy, an item copy, or a
// copy of the second of two joined paragraphs. Only copies of them are ever inserted back.
class VUVUndoForwardDelete : public VUVUndoBase {
public:
    VUVUndoForwardDelete(VUVUndoManager* manager, const FTInsertionOffset& offset);

    void redo() override;
    void undo() override;
};
