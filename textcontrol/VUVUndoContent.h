// A change over a range that keeps its length (styling, colours, marks, links, case).
#pragma once

#include "VUVUndoBase.h"

class VUVUndoContent : public VUVUndoBase {
public:
    VUVUndoContent(VUVUndoManager* manager, const QString& undoName, const FTInsertionOffset& start,
                   const FTInsertionOffset& end, const QString& originalContent, const QString& newContent);

    void redo() override;
    void undo() override;

    QString newContent;
    QString originalContent;

private:
    // Replaces the range by the XML and selects it.
    void changeContent(const QString& xml);
};
