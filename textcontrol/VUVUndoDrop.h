// Content dropped into the control that is not a move of its own selection.
#pragma once

#include "VUVUndoBase.h"

// The dropped content occupies startPosition..endPosition. The selection from before the drop is kept as
// the recorder hands it over; undo and redo do not restore it.
class VUVUndoDrop : public VUVUndoBase {
public:
    VUVUndoDrop(VUVUndoManager* manager, const FTInsertionOffset& start, const FTInsertionOffset& end,
                const QString& content, const FTInsertionOffset& selectStart, const FTInsertionOffset& selectEnd);

    void redo() override;
    void undo() override;

private:
    FTInsertionOffset selectEnd;
    FTInsertionOffset selectStart;
};
