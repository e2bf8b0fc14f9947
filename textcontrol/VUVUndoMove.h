// A text selection dragged to another place inside the same control.
#pragma once

#include "FTUtilities.h"
#include "VUVUndoBase.h"

// startPosition is where the content began before the move, endPosition where it ends once an undo has put
// it back (unset until the first undo); selectStart..selectEnd is the content at its new place.
class VUVUndoMove : public VUVUndoBase {
public:
    // Created after the move; reads the attributes of the paragraphs at the new place.
    VUVUndoMove(VUVUndoManager* manager, const FTInsertionOffset& start, const FTInsertionOffset& selectStart,
                const FTInsertionOffset& selectEnd, const QString& content,
                const FTUtilities::ParagraphAttributes& firstPa, const FTUtilities::ParagraphAttributes& lastPa);

    void redo() override;
    void undo() override;

    FTUtilities::ParagraphAttributes selectEndPa;
    FTUtilities::ParagraphAttributes selectStartPa;

private:
    FTUtilities::ParagraphAttributes firstPa;
    FTUtilities::ParagraphAttributes lastPa;
    FTInsertionOffset selectEnd;
    FTInsertionOffset selectStart;
};
