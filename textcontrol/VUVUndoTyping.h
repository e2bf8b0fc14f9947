// A typing group: the keys typed since the group opened, undone and redone at once.
#pragma once

#include "VUVUndoBase.h"
#include "VUVUndoContentItem.h"

#include <vector>

// The last stretch is the one that grows; earlier ones are complete. Recording a key costs one position
// copy; a stretch is serialised once, when it ends.
class VUVUndoTyping : public VUVUndoBase {
public:
    VUVUndoTyping(VUVUndoManager* manager, const FTInsertionOffset& offset);
    ~VUVUndoTyping() override;

    // Records a key about to be inserted at `offset`; a carriage return is a paragraph break.
    void addKey(const FTInsertionOffset& offset, const QString& key);
    // Captures the last stretch.
    void finish() override;
    bool isUndoable() override;
    void redo() override;
    void undo() override;

    const std::vector<VUVUndoContentItem>& getContents() const { return contents; }

private:
    void completeLastItem();
    void redoItem(size_t index);

    std::vector<VUVUndoContentItem> contents;
    // The paragraph where the group opened, when it was empty then: undo gives it back its look.
    std::shared_ptr<FTParagraph> emptyLook;
};
