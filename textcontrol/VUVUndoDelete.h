// The deletion of a selection ("Delete", "Cut", "Clear").
#pragma once

#include "FTUtilities.h"
#include "VUVUndoBase.h"

// content holds the deleted XML; the attributes of the first and last paragraph are kept whole because the
// deletion's join loses the last one's.
class VUVUndoDelete : public VUVUndoBase {
public:
    // Called before the deletion, while the range's paragraphs still exist.
    VUVUndoDelete(VUVUndoManager* manager, const QString& undoName, const FTInsertionOffset& start,
                  const FTInsertionOffset& end, const QString& content);

    void redo() override;
    void undo() override;

    FTUtilities::ParagraphAttributes firstPa;
    FTUtilities::ParagraphAttributes lastPa;
};
