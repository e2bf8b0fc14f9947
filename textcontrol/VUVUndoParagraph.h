// A change of paragraph formatting, recorded as the whole paragraphs before and after.
#pragma once

#include "FTUtilities.h"
#include "VUVUndoBase.h"

#include <vector>

class VUVUndoParagraph : public VUVUndoBase {
public:
    // Widens the range to whole paragraphs and reads their XML as it is before the change.
    VUVUndoParagraph(VUVUndoManager* manager, const QString& undoName, const FTInsertionOffset& start,
                     const FTInsertionOffset& end);

    // Reads the paragraphs' XML after the change.
    void setNewContent();
    void redo() override;
    void undo() override;

    // Empty until setNewContent.
    QString newContent;
    QString originalContent;
    // The attributes of every paragraph of the range, empty ones included (whose XML holds no paragraph),
    // before and after the change; the after list is empty until setNewContent.
    std::vector<FTUtilities::ParagraphAttributes> newAttributes;
    std::vector<FTUtilities::ParagraphAttributes> originalAttributes;

private:
    std::vector<FTUtilities::ParagraphAttributes> readAttributes();
    void changeContent(const QString& xml, const std::vector<FTUtilities::ParagraphAttributes>& attributes);
};
