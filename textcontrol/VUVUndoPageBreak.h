// The insertion of a page break, possibly over a selection.
#pragma once

#include "VUVUndoBase.h"

// startPosition is where the break goes; endPosition and content describe the replaced selection and are
// unset and empty when there was none.
class VUVUndoPageBreak : public VUVUndoBase {
public:
    VUVUndoPageBreak(VUVUndoManager* manager, const FTInsertionOffset& start, const FTInsertionOffset& end,
                     const QString& content);

    void redo() override;
    void undo() override;
};
