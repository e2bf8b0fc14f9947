// The control's key dispatch, its key filter and the deleting keys: Backspace, forward Delete and word
// deletion.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "Keyboard.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"

#include <array>

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kTab = 9;
constexpr char32_t kReturn = 13;
constexpr char32_t kDelete = 127;

// The code of the key's first character; 0 for an empty key.
char32_t keyCode(const QString& key)
{
    const QList<uint> codes = key.toUcs4();
    return codes.isEmpty() ? 0 : char32_t(codes.front());
}

// The keys whose characters above 127 are function-key codes rather than typed text, in the order tested.
constexpr std::array<int64_t, 18> kFunctionKeys = {
    Keyboard::kF5,  Keyboard::kF6,  Keyboard::kF7,  Keyboard::kF3,  Keyboard::kF8,  Keyboard::kF9,
    Keyboard::kF11, Keyboard::kF13, Keyboard::kF16, Keyboard::kF14, Keyboard::kF10, Keyboard::kF12,
    Keyboard::kF15, Keyboard::kF4,  Keyboard::kF2,  Keyboard::kF1,  Keyboard::kKeypadClear, Keyboard::kHelp,
};

} // namespace

bool FormattedText::beginKeyInput()
{
    requireObject(doc, "document");
    setVisibleCursorState(false);
    const bool saved = setInhibitUpdates(true);
    const std::shared_ptr<FTParagraph> paragraph = doc->getInsertionPoint()->getCurrentParagraph();
    if (paragraph && doc->getInsertionOffset().offset > paragraph->getLength())
        doc->setInsertionPoint(paragraph.get(), paragraph->getLength(), false);
    return saved;
}

void FormattedText::endKeyInput(bool restoreInhibit, bool scrollToCaret)
{
    doc->blinkCaret(true);
    setInhibitUpdates(restoreInhibit);
    updateFlag = true;
    scrollToCaretFlag = scrollToCaret;
    updateDue();
}

bool FormattedText::callKeyDownExit(bool restoreInhibit)
{
    endKeyInput(restoreInhibit, true);
    return true;
}

bool FormattedText::callKeyDown(const QString& arrivedKey)
{
    if (inMouseDownEvent)
        return true;
    QString key = arrivedKey;
    const bool saved = beginKeyInput();
    const char32_t c = keyCode(key);

    // Command combinations are the menus' unless they delete or come with an arrow key.
    if (!isArrowKeyPressed() && isCommandKeyPressed() && c != kBackspace && c != kDelete) {
        setInhibitUpdates(saved);
        return false;
    }
    if (AutoComplete() && c == kTab) {
        handleAutoCompleteKey();
        return callKeyDownExit(saved);
    }
    if (handleArrowKeys()) {
        callSelectionChangedEvent();
        return callKeyDownExit(saved);
    }
    // The page keys restore the inhibition themselves.
    if (handlePageKeys(saved))
        return true;

    // A picture in resize mode counts as the selection, so the deleting keys below delete it.
    if (doc->isInResizeMode()) {
        const std::shared_ptr<FTPicture> picture = doc->getResizePicture();
        if (picture && picture->callKeyDown(key))
            return callKeyDownExit(saved);
        const auto stepPastPicture = [this] {
            if (const std::optional<FTInsertionOffset> after = doc->getInsertionOffset().operator_add(1))
                doc->setInsertionPoint(&*after, false);
        };
        if (c == kBackspace) {
            stepPastPicture();
        } else if (c != kDelete) {
            // Any other key replaces the picture.
            stepPastPicture();
            handleDeleteKeys(QString(QChar(kBackspace)));
            doc->setResizePicture();
        }
    }
    if (handleDeleteKeys(key))
        return callKeyDownExit(saved);

    if (Keyboard::AsyncKeyDown(Keyboard::kKeypadEnter)) {
        key = QString(QChar(kReturn));
    } else if (filterKeys(key)) {
        return callKeyDownExit(saved);
    }
    if (ReadOnly())
        return callKeyDownExit(saved);

    const TypingEdit typing(*this);
    FTInsertionOffset start;
    if (doc->isSelected()) {
        saveUndoDelete(QStringLiteral("Delete"));
        FTInsertionOffset end;
        doc->getSelectionRange(start, end);
    } else {
        start = doc->getInsertionPoint()->getOffset();
    }
    undo->saveTyping(key, start);
    // A line break in the platform's own form composes first.
    if (key == QStringLiteral("\n"))
        doc->compose();
    KeyPress(key);
    doc->insertString(key.toStdU32String(), styleBinding.get());
    setStyleBinding(nullptr);
    TextChanged();
    return callKeyDownExit(saved);
}

bool FormattedText::filterKeys(const QString& key)
{
    const char32_t c = keyCode(key);
    if (c >= 32 && c <= 127)
        return false;
    if (c == kReturn || c == kTab)
        return false;
    if (c <= 31)
        return true;
    for (const int64_t code : kFunctionKeys) {
        if (Keyboard::AsyncKeyDown(code))
            return true;
    }
    return false;
}

bool FormattedText::handleDeleteKeys(const QString& key)
{
    const char32_t c = keyCode(key);
    if (c == kBackspace) {
        handleBackwardDelete();
        return true;
    }
    if (c == kDelete) {
        // A read-only control swallows the key; forward Delete raises nothing there.
        if (!ReadOnly())
            handleForwardDelete();
        return true;
    }
    return false;
}

void FormattedText::deleteSelectionForKey()
{
    saveUndoDelete(QStringLiteral("Delete"));
    // Typing after the deletion takes the look of the deleted text.
    setSelectStyleBinding();
    deleteSelected();
    if (doc->getLength() == 0)
        setStyleBinding(nullptr);
}

void FormattedText::handleBackwardDelete()
{
    if (ReadOnly())
        return;
    if (doc->isSelected()) {
        deleteSelectionForKey();
    } else if (isOptionKeyPressed()) {
        handleOptionDeleteWord(false);
    } else {
        const TypingEdit typing(*this);
        const FTInsertionOffset caret = doc->getInsertionOffset();
        // The items' positions lag behind a join until the paragraph is laid out; the copy of what goes is
        // looked up by position.
        if (const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(caret.paragraph))
            paragraph->updatePositions(false);
        // At the document's start nothing goes, so nothing may be recorded.
        const bool atStart = caret.paragraph == 0 && caret.offset <= 0;
        std::shared_ptr<FTBase> deleted = atStart ? nullptr : doc->getObjectAtOffset(caret);
        if (std::dynamic_pointer_cast<FTStyleRun>(deleted))
            setStyleBinding(deleted.get());
        // At a paragraph's start the press joins it into the one before, whose look goes when it is empty.
        const bool joins = !atStart && caret.offset <= 0;
        const std::shared_ptr<FTParagraph> emptyLook = joins ? emptyParagraphAt(caret.paragraph - 1) : nullptr;
        // The joined paragraph's copy carries no items; an empty one is kept whole, with its look.
        const std::shared_ptr<FTParagraph> emptyRemoved = joins ? emptyParagraphAt(caret.paragraph) : nullptr;
        std::shared_ptr<FTParagraph> removed;
        doc->deleteCharacter(false, removed);
        if (removed)
            deleted = emptyRemoved ? emptyRemoved : removed;
        if (deleted)
            undo->saveBackspace(deleted, *doc->getInsertionPoint(), removed ? emptyLook : nullptr);
    }
    TextChanged();
}

void FormattedText::handleForwardDelete()
{
    if (ReadOnly())
        return;
    if (doc->isSelected()) {
        deleteSelectionForKey();
    } else if (isOptionKeyPressed()) {
        handleOptionDeleteWord(true);
    } else {
        const TypingEdit typing(*this);
        const FTInsertionOffset caret = doc->getInsertionOffset();
        const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(caret.paragraph);
        if (paragraph)
            paragraph->updatePositions(false); // as for Backspace: positions lag behind a join
        // At the document's end nothing goes: recording the last character there would make Undo insert a
        // copy of it.
        const bool atEnd = paragraph == nullptr
            || (caret.paragraph >= doc->getParagraphCount() - 1 && caret.offset >= paragraph->getLength());
        std::shared_ptr<FTBase> deleted;
        if (!atEnd) {
            if (const std::optional<FTInsertionOffset> next = caret.operator_add(1))
                deleted = doc->getObjectAtOffset(*next);
        }
        if (std::dynamic_pointer_cast<FTStyleRun>(deleted))
            setStyleBinding(deleted.get());
        // In an empty paragraph the press joins the next one into it, and its look goes.
        const std::shared_ptr<FTParagraph> emptyLook = atEnd ? nullptr : emptyParagraphAt(caret.paragraph);
        const bool joins = !atEnd && paragraph != nullptr && caret.offset >= paragraph->getLength();
        const std::shared_ptr<FTParagraph> emptyRemoved = joins ? emptyParagraphAt(caret.paragraph + 1) : nullptr;
        std::shared_ptr<FTParagraph> removed;
        updateFlag = doc->deleteCharacter(true, removed);
        if (updateFlag)
            updateDue();
        if (removed)
            deleted = emptyRemoved ? emptyRemoved : removed;
        if (deleted)
            undo->saveForwardDelete(deleted, *doc->getInsertionPoint(), removed ? emptyLook : nullptr);
    }
    TextChanged();
}

void FormattedText::handleOptionDeleteWord(bool forward)
{
    if (doc->isSelected())
        return;
    const FTInsertionOffset caret = doc->getInsertionOffset();
    const int64_t step = forward ? 1 : -1;
    int64_t paragraph = caret.paragraph;
    int64_t k = forward ? caret.offset : caret.offset - 1;

    // Character k of a text counts from 1; outside the text it is empty, which is no divider.
    const auto dividerAt = [](const std::u32string& text, int64_t position) {
        return position >= 1 && position <= int64_t(text.size())
            && FTUtilities::isWordDivider(text[size_t(position - 1)]);
    };
    const auto textOf = [this](int64_t index) {
        const std::shared_ptr<FTParagraph> p = doc->getParagraph(index);
        return p ? p->getText(true) : std::u32string();
    };

    // The dividers next to the caret go with the word, within the caret's paragraph.
    const std::u32string caretText = textOf(paragraph);
    while (dividerAt(caretText, k))
        k += step;

    // The word, continuing into the neighbouring paragraph when no divider ends it.
    const int64_t count = doc->getParagraphCount();
    while (paragraph < count) {
        const std::u32string text = textOf(paragraph);
        const int64_t n = int64_t(text.size());
        bool stopped = false;
        while (k >= 0 && k <= n) {
            if (dividerAt(text, k)) {
                stopped = true;
                break;
            }
            k += step;
        }
        if (stopped)
            break;
        paragraph += step;
        if (paragraph < 0) {
            paragraph = 0;
            k = 0;
            break;
        }
        if (forward) {
            k = 1;
        } else {
            const std::shared_ptr<FTParagraph> previous = doc->getParagraph(paragraph);
            k = previous ? previous->getLength() : 0;
        }
    }

    FTInsertionOffset start(doc.get(), caret.paragraph, caret.offset, false);
    FTInsertionOffset end(doc.get(), paragraph, k, false);
    if (start.operator_compare(&end) == 0)
        return;
    if (start.operator_compare(&end) > 0)
        std::swap(start, end);
    if (end.paragraph >= count) {
        const std::shared_ptr<FTParagraph> last = doc->getParagraph(count - 1);
        end = FTInsertionOffset(doc.get(), count - 1, last ? last->getLength() : 0, false);
        if (start.operator_compare(&end) == 0)
            return;
    }
    doc->selectSegment(&start, &end);
    saveUndoDelete(forward ? QStringLiteral("Forward Delete") : QStringLiteral("Delete"));
    deleteSelected();
}
