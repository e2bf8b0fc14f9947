// A change of paragraph formatting, recorded as the whole paragraphs before and after.
#pragma once

#include "VUVUndoBase.h"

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

private:
    void changeContent(const QString& xml);
};
