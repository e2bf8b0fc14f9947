// The undo manager of one formatted-text control: the undo and redo stacks, the stack limit, the open
// typing group, one recorder per kind of edit, and Undo and Redo themselves.
#pragma once

#include "FTInsertionOffset.h"
#include "FTUtilities.h"
#include "UndoItemInterface.h"

#include <QString>

#include <memory>
#include <vector>

class FTBase;
class FTDocument;
class FTInsertionPoint;
class FTParagraph;
class FormattedText;

// In the resting state the top of the undo stack is an empty typing group and the last recorded edit lies
// directly below it; an empty item on top is dropped whenever something else is pushed and is looked past
// by the Edit-menu queries and by undo. Recorders only record: their callers change the document.
class VUVUndoManager {
public:
    // A limit of 0 becomes 1; below −1 becomes −1 (no limit).
    VUVUndoManager(FormattedText* control, int64_t limit);
    virtual ~VUVUndoManager();
    VUVUndoManager(const VUVUndoManager&) = delete;
    VUVUndoManager& operator=(const VUVUndoManager&) = delete;

    // Records an item (none is ignored); see the class comment for the typing group it may open.
    virtual void appendItem(const std::shared_ptr<UndoItemInterface>& item);
    // Empties both stacks, then opens a typing group at the document start.
    virtual void clear();
    // Empties both stacks; opens no typing group.
    virtual void dispose();
    virtual FormattedText* getControl() { return parentControl; }
    virtual QString getRedoName();
    virtual QString getUndoName();
    virtual bool isRedoable();
    virtual bool isUndoable();
    virtual void redo();
    virtual void undo();
    virtual void setStackLimit(int64_t limit);
    virtual void startNewInsertion();
    virtual void startNewInsertion(const FTInsertionOffset& offset);

    // Recorders, one per kind of edit.
    virtual void saveTyping(const QString& key, const FTInsertionOffset& offset);
    // `emptyLook`: for a press that joins a paragraph into an empty one, a copy of that empty paragraph, so
    // that undoing the join gives it back its look.
    virtual void saveBackspace(const std::shared_ptr<FTBase>& obj, FTInsertionPoint& point,
                               const std::shared_ptr<FTParagraph>& emptyLook = nullptr);
    virtual void saveForwardDelete(const std::shared_ptr<FTBase>& obj, FTInsertionPoint& point,
                                   const std::shared_ptr<FTParagraph>& emptyLook = nullptr);
    virtual void saveContent(const QString& undoName, const FTInsertionOffset& start, const FTInsertionOffset& end,
                             const QString& originalContent, const QString& newContent);
    virtual void saveDelete(const QString& undoName, const QString& content, const FTInsertionOffset& start,
                            const FTInsertionOffset& end);
    // `end` unset (paragraph −1) when no selection was replaced.
    virtual void savePageBreak(const FTInsertionOffset& start, const FTInsertionOffset& end, const QString& content);
    virtual void saveOriginalParagraph(const QString& undoName);
    virtual void saveNewParagraph();
    // `emptyLook`: when the insertion went into an empty paragraph, a copy of it as it was, so that undoing
    // the insertion gives the paragraph back its look.
    virtual void savePaste(const FTInsertionOffset& start, const FTInsertionOffset& end,
                           const FTInsertionOffset& newOffset, const QString& selectedContent, QString newContent,
                           const FTUtilities::ParagraphAttributes& firstPa,
                           const std::shared_ptr<FTParagraph>& emptyLook = nullptr);
    virtual void saveCustomInsertion(QString undoName, FTInsertionOffset start, FTInsertionOffset end,
                                     FTInsertionOffset newOffset, QString selectedContent, QString newContent,
                                     FTUtilities::ParagraphAttributes firstPa);
    virtual void saveDrop(const FTInsertionOffset& start, const FTInsertionOffset& end, const QString& content,
                          const FTInsertionOffset& selectStart, const FTInsertionOffset& selectEnd);
    virtual void saveMove(const FTInsertionOffset& start, const FTInsertionOffset& selectStart,
                          const FTInsertionOffset& selectEnd, const QString& content,
                          const FTUtilities::ParagraphAttributes& firstPa,
                          const FTUtilities::ParagraphAttributes& lastPa);
    virtual void saveOriginalMargins(const QString& undoName);
    virtual void saveNewMargins();
    virtual void saveOriginalPage(const QString& undoName);
    virtual void saveNewPage();
    virtual void saveImageChange(const FTInsertionOffset& offset, int64_t oldWidth, int64_t oldHeight,
                                 int64_t newWidth, int64_t newHeight);

    // The Edit menu's texts: "&Undo " or "&Redo " followed by the name, trimmed, so nothing to name gives
    // the bare "&Undo" or "&Redo".
    QString getUndoMenuText();
    QString getRedoMenuText();

    // A paragraph step over the paragraphs from start's to end's, both whole, for a change that touches
    // paragraphs other than the selected ones; completed by saveNewParagraph like the other form.
    virtual void saveOriginalParagraph(const QString& undoName, const FTInsertionOffset& start,
                                       const FTInsertionOffset& end);

    // True while undo or redo replays an item: the caret moves it makes are the step's own.
    bool isReplaying() const { return replaying; }
    // Whether the open typing group typed the text from `from` to `to` in its current stretch, so that an
    // input method replacing it corrects the typing rather than deleting text from before it.
    bool isTypedInOpenGroup(const FTInsertionOffset& from, const FTInsertionOffset& to) const;
    // Whether the caret stands where the open typing group's next key goes: a move there is the typing's.
    bool isAtTypingEnd(const FTInsertionOffset& caret) const;

    // Read access for the control and its tests.
    int64_t getStackLimit() const { return stackLimit; }
    int64_t undoCount() const { return int64_t(undoStack.size()); }
    int64_t redoCount() const { return int64_t(redoStack.size()); }
    bool isNewInsertion() const { return newInsertionFlag; }
    // The item `index` places below the top of the undo stack (0 = the top); none when there is no such item.
    std::shared_ptr<UndoItemInterface> peek(int64_t index) const;

private:
    void pop();
    void push(const std::shared_ptr<UndoItemInterface>& item);
    // The top item, or the one below it, when it is of kind T (the completing half of a paired recording).
    template <class T>
    T* pairedItem() const;
    template <class T>
    void saveDeleteKey(const std::shared_ptr<FTBase>& obj, FTInsertionPoint& point,
                       const std::shared_ptr<FTParagraph>& emptyLook);

    FTDocument* doc = nullptr;
    // True after a typing group was opened, false after any item was appended: a Backspace or Forward
    // Delete press after a new group starts a new item.
    bool newInsertionFlag = false;
    FormattedText* parentControl = nullptr;
    // Index 0 is the oldest, the back the top. The redo stack is never limited.
    std::vector<std::shared_ptr<UndoItemInterface>> redoStack;
    // Largest last index the undo stack may reach after a push; −1: no limit.
    int64_t stackLimit = -1;
    std::vector<std::shared_ptr<UndoItemInterface>> undoStack;
    bool replaying = false;
    // Set by undo and redo: the typing group that comes back to the top (finished when it was covered)
    // takes no further keys, since the caret no longer stands where its last key went.
    bool typingClosed = false;
};
