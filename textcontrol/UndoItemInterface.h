// What the undo manager asks of every recorded edit.
#pragma once

#include <QString>

// An item only changes the document, its selection and its caret; the manager inhibits and refreshes the
// control's display around undo and redo.
class UndoItemInterface {
public:
    virtual ~UndoItemInterface() = default;
    // Closes whatever the item still holds open; called before something is pushed over it and before undo.
    virtual void finish() = 0;
    // The edit's name for the Edit menu.
    virtual QString getUndoName() = 0;
    // True: after undo the item moves to the redo stack.
    virtual bool isRedoable() = 0;
    // False: the item holds nothing to undo (only an open typing group can be empty).
    virtual bool isUndoable() = 0;
    virtual void redo() = 0;
    virtual void undo() = 0;
};
