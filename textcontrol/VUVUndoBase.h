// The fields and default answers shared by every kind of undo item.
#pragma once

#include "FTBase.h"
#include "FTInsertionOffset.h"
#include "UndoItemInterface.h"

#include <QString>

#include <memory>
#include <vector>

class FTParagraph;
class VUVUndoManager;

// Positions held by an item are its own copies, so later edits never move them; an unset position
// (paragraph −1) stands for none.
class VUVUndoBase : public FTBase, public UndoItemInterface {
public:
    // Ties the item to the manager's control and that control's current document. NilObjectException
    // without a manager (the item is then not recorded).
    VUVUndoBase(VUVUndoManager* manager, const QString& undoName);
    ~VUVUndoBase() override;

    void finish() override {}
    QString getUndoName() override { return undoName; }
    bool isRedoable() override { return true; }
    bool isUndoable() override { return true; }
    void redo() override {}
    void undo() override {}

    // An unset position, the item's "none".
    static FTInsertionOffset noPosition();

    // Document XML the kind restores; empty for kinds that do not use it.
    QString content;
    FTInsertionOffset endPosition = noPosition();
    int64_t length = 0;
    // What the presses of a Backspace or Forward Delete run removed, in the order of removal.
    std::vector<std::shared_ptr<FTBase>> obj;
    // By element of obj: for a press that joined a paragraph into an empty one, a copy of that empty
    // paragraph (its look); none otherwise.
    std::vector<std::shared_ptr<FTParagraph>> emptyLooks;
    // The caret after the latest press of a Backspace or Forward Delete run.
    FTInsertionOffset paragraphPosition = noPosition();
    // Non-owning: the manager owns its items through its stacks and outlives them.
    VUVUndoManager* parent = nullptr;
    FTInsertionOffset startPosition = noPosition();
    QString undoName;
};
