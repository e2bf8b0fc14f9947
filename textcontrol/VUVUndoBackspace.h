// A run of Backspace presses: the caret moved back with each, so paragraphPosition is the run's leftmost point.
// endPosition: where the caret stood before the first press, known once the run has been undone.
#pragma once

#include "VUVUndoBase.h"

// obj holds one deleted thing per press (element 0 first): a one-character run copy, an item copy, or a
// copy of the second of two joined paragraphs. Only copies of them are ever inserted back.
class VUVUndoBackspace : public VUVUndoBase {
public:
    VUVUndoBackspace(VUVUndoManager* manager, const FTInsertionOffset& offset);

    void redo() override;
    void undo() override;
};
