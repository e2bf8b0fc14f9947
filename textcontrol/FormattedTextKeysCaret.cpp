// Caret movement from the keyboard: the arrow keys with their modifiers, Home, End, the page keys, the
// Shift+Option selection moves, the keyboard-state queries and the anchor of a word or paragraph selection.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTUtilities.h"
#include "Keyboard.h"
#include "Picture.h"
#include "VUVUndoManager.h"

#include <algorithm>
#include <cmath>

// --- keyboard state ---

bool FormattedText::isArrowKeyPressed()
{
    // Reads the live state of the four arrow keys, not the key that raised the current event, so
    // it is true while any one of them is held.
    return Keyboard::AsyncKeyDown(Keyboard::kLeftArrow) || Keyboard::AsyncKeyDown(Keyboard::kRightArrow)
        || Keyboard::AsyncKeyDown(Keyboard::kDownArrow) || Keyboard::AsyncKeyDown(Keyboard::kUpArrow);
}

bool FormattedText::isCommandKeyPressed()
{
    return Keyboard::AsyncCommandKey();
}

bool FormattedText::isOptionKeyPressed()
{
    return Keyboard::AsyncOptionKey();
}

bool FormattedText::handleArrowKeys()
{
    // Only one handler runs even when several arrows are held, taken in the order left, right,
    // down, up. A false result means no arrow is down, and the caller can treat the key some other
    // way.
    if (Keyboard::AsyncKeyDown(Keyboard::kLeftArrow))
        handleLeftArrowKey();
    else if (Keyboard::AsyncKeyDown(Keyboard::kRightArrow))
        handleRightArrowKey();
    else if (Keyboard::AsyncKeyDown(Keyboard::kDownArrow))
        handleDownArrowKey();
    else if (Keyboard::AsyncKeyDown(Keyboard::kUpArrow))
        handleUpArrowKey();
    else
        return false;
    return true;
}

// --- closing steps ---

void FormattedText::settleCaretMove()
{
    // Makes the caret's new place the anchor for later Shift moves. It then opens a typing group
    // there, so keys typed after a plain move do not join the group from before it.
    doc->setAnchor();
    undo->startNewInsertion(doc->getInsertionOffset());
}

// Unlike settleCaretMove it leaves the anchor alone. It does nothing without both an undo manager
// and a document.
void FormattedText::endTypingGroup()
{
    // Undo and Redo place the caret as part of the step they replay; that is no move of the user's.
    if (undo == nullptr || doc == nullptr || undo->isReplaying())
        return;
    undo->startNewInsertion(doc->getInsertionOffset());
}

void FormattedText::showCaretMove()
{
    scrollToCaret();
    // insertTypedText passes styleBinding to insertString, so clearing it here keeps a binding set
    // before the move from reaching text typed after it.
    setStyleBinding(nullptr);
}

void FormattedText::startTypingGroupAfterMove(const FTInsertionOffset& before)
{
    // The typing group records where each key went and undoes from its first key to its last; a key typed
    // elsewhere after such a move would join it and leave everything typed before the move un-undoable.
    const FTInsertionOffset now = doc->getInsertionOffset();
    // A move that leaves the caret where it was keeps the open group. So does a move that ends
    // with a selection. For example, Command+Left at a line's start changes nothing.
    if (!doc->isSelected() && now.operator_compare(&before) != 0)
        undo->startNewInsertion(now);
}

// --- arrows ---

void FormattedText::handleLeftArrowKey()
{
    handleSidewaysArrowKey(false);
}

void FormattedText::handleRightArrowKey()
{
    handleSidewaysArrowKey(true);
}

// Shift is tested first (Option, then Command, else one character), then Command alone, then the
// plain moves. Only the plain branch settles the anchor; the Command branch opens a typing group
// only when the caret moved. The Shift branches leave both alone.
void FormattedText::handleSidewaysArrowKey(bool right)
{
    const auto toLineEdge = [this, right](bool select) {
        if (right)
            doc->moveInsertionPointToLineEnd(select);
        else
            doc->moveInsertionPointToLineStart(select);
    };
    if (Keyboard::AsyncShiftKey()) {
        if (isOptionKeyPressed()) {
            if (right)
                handleShiftOptionRightArrowKey();
            else
                handleShiftOptionLeftArrowKey();
        } else if (isCommandKeyPressed()) {
            // The selection is set to run from the caret's place before the move to the line edge.
            // It does not run from an earlier anchor.
            FTInsertionOffset noted = doc->getInsertionOffset();
            toLineEdge(true);
            FTInsertionOffset edge = doc->getInsertionOffset();
            doc->selectSegment(&noted, &edge);
        } else {
            // Grows or shrinks the selection by one character in the arrow's direction.
            doc->addToSelection(right ? 1 : -1);
        }
    } else if (isCommandKeyPressed()) {
        const FTInsertionOffset before = doc->getInsertionOffset();
        toLineEdge(false);
        startTypingGroupAfterMove(before);
    } else {
        if (doc->isSelected()) {
            // The caret goes to the selection's edge on the arrow's side.
            FTInsertionOffset start;
            FTInsertionOffset end;
            // The range is read before deselectAll, because the caret's new place comes from it.
            doc->getSelectionRange(start, end);
            deselectAll();
            doc->setInsertionPoint(right ? &end : &start, right);
        } else if (isOptionKeyPressed()) {
            // With Option the caret jumps to the next word boundary in the arrow's direction.
            const FTInsertionOffset boundary = doc->findWordBoundaryAtInsertion(right, false);
            setInsertionPoint(&boundary, false);
        } else {
            doc->moveInsertionPoint(right ? 1 : -1, true);
        }
        settleCaretMove();
    }
    showCaretMove();
}

void FormattedText::handleUpArrowKey()
{
    // Shift+Option selects to a paragraph start; Shift alone extends the selection by one line.
    // Command moves to the document's beginning.
    if (Keyboard::AsyncShiftKey()) {
        if (isOptionKeyPressed())
            handleShiftOptionUpArrowKey();
        else
            doc->addToSelectionByLine(-1);
    } else if (isCommandKeyPressed()) {
        const FTInsertionOffset before = doc->getInsertionOffset();
        doc->moveInsertionPointToBeginning(false);
        startTypingGroupAfterMove(before);
    } else {
        if (doc->isSelected()) {
            FTInsertionOffset start;
            FTInsertionOffset end;
            doc->getSelectionRange(start, end);
            deselectAll();
            // One character before the selection, a paragraph break counting as one, never before the start.
            FTInsertionOffset target = start;
            // At the document's very start there is no earlier character, so the caret stays at
            // start. It also stays there when operator_subtract yields nothing.
            if (!(start.paragraph == 0 && start.offset == 0)) {
                if (const std::optional<FTInsertionOffset> before = start.operator_subtract(1))
                    target = *before;
            }
            doc->setInsertionPoint(&target, true);
        }
        // Collapsing a selection does not replace the move. The caret then still goes up a line,
        // or to a paragraph start with Option.
        if (isOptionKeyPressed()) {
            FTInsertionOffset target = doc->getInsertionOffset();
            // At a paragraph's start Option goes to the previous paragraph's start, and otherwise
            // to the current one's. For example, (3,5) gives (3,0), (3,0) gives (2,0), and (0,0)
            // stays.
            if (target.offset == 0)
                target.paragraph = std::max<int64_t>(target.paragraph - 1, 0);
            target.offset = 0;
            setInsertionPoint(&target, false);
        } else {
            // The caret's horizontal position, truncated to whole units, is the column the line
            // move aims for on the line above.
            const double goal = doc->getInsertionPoint()->getCaretOffset(false);
            doc->moveInsertionPointByLine(-1, int64_t(std::trunc(goal)), getDisplayScale());
        }
        settleCaretMove();
    }
    showCaretMove();
}

void FormattedText::handleDownArrowKey()
{
    if (!Keyboard::AsyncShiftKey()) {
        if (doc->isSelected()) {
            FTInsertionOffset start;
            FTInsertionOffset end;
            doc->getSelectionRange(start, end);
            deselectAll();
            // The caret collapses to the selection's end, and the line or paragraph move below
            // then starts from there.
            doc->setInsertionPoint(&end, true);
        }
        if (!isOptionKeyPressed()) {
            const double goal = doc->getInsertionPoint()->getCaretOffset(false);
            doc->moveInsertionPointByLine(1, int64_t(std::trunc(goal)), getDisplayScale());
        } else {
            // To the end of the paragraph; from there to the end of the next, never past the last.
            const FTInsertionOffset caret = doc->getInsertionPoint()->getOffset();
            int64_t paragraph = caret.paragraph;
            const std::shared_ptr<FTParagraph> current = doc->getParagraph(paragraph);
            // For example, in a paragraph of length 10, offset 4 goes to (2,10). Offset 10 goes to
            // the end of paragraph 3, unless 2 is the last paragraph.
            if (current && caret.offset == current->getLength())
                paragraph = std::min(paragraph + 1, doc->getParagraphCount() - 1);
            const std::shared_ptr<FTParagraph> target = doc->getParagraph(paragraph);
            if (target) {
                const FTInsertionOffset end(doc.get(), paragraph, target->getLength(), false);
                setInsertionPoint(&end, true);
            }
        }
        settleCaretMove();
    } else if (isOptionKeyPressed()) {
        handleShiftOptionDownArrowKey();
    } else {
        doc->addToSelectionByLine(1);
    }
    showCaretMove();
}

// --- Home and End ---

void FormattedText::handleHomeKey()
{
    // Option+Home does nothing.
    if (isOptionKeyPressed())
        return;
    if (Keyboard::AsyncShiftKey()) {
        // Shift+Home selects from the document's first position to the caret. It then calls
        // update(true, true).
        FTInsertionOffset first(doc.get(), 0, 0, false);
        FTInsertionOffset caret = doc->getInsertionOffset();
        doc->selectSegment(&first, &caret);
        update(true, true);
    } else {
        const FTInsertionOffset before = doc->getInsertionOffset();
        doc->moveInsertionPointToBeginning(true);
        // The view also returns to the first page.
        doc->moveToPage(0);
        startTypingGroupAfterMove(before);
    }
}

void FormattedText::handleEndKey()
{
    // Option+End does nothing.
    if (isOptionKeyPressed())
        return;
    if (Keyboard::AsyncShiftKey()) {
        const int64_t last = doc->getParagraphCount() - 1;
        const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(last);
        // A missing last paragraph counts as length 0.
        FTInsertionOffset end(doc.get(), last, paragraph ? paragraph->getLength() : 0, false);
        FTInsertionOffset caret = doc->getInsertionOffset();
        doc->selectSegment(&caret, &end);
        update(true, true);
    } else if (isCommandKeyPressed()) {
        const FTInsertionOffset before = doc->getInsertionOffset();
        doc->moveInsertionPointToEnd(true);
        startTypingGroupAfterMove(before);
    } else {
        // Only the view goes to the end; the caret stays.
        doc->moveToPage(doc->getNumberOfPages());
    }
}

// --- Shift+Option with an arrow ---

namespace {

// The caret and the selection as a Shift+Option move finds them.
struct SelectionState {
    // Snapshot taken before the move. start and end are read only when there is a selection, and
    // are otherwise left as constructed.
    explicit SelectionState(FTDocument& doc) : caret(doc.getInsertionOffset()), selected(doc.isSelected())
    {
        if (selected)
            doc.getSelectionRange(start, end);
    }
    FTInsertionOffset caret;
    bool selected;
    FTInsertionOffset start;
    FTInsertionOffset end;
};

// Places the caret at the target and selects from the fixed end to it.
void selectToTarget(FTDocument& doc, const SelectionState& state, FTInsertionOffset target)
{
    // Sets the fixed end. With no selection it is the caret's old place. When the caret sat at the
    // selection's start, the end stays and the target becomes the new start; otherwise the start
    // stays. For example, with selection (0,2)-(0,9) and the caret at (0,2), a target of (0,5)
    // selects (0,5)-(0,9).
    doc.setInsertionPoint(&target, false);
    FTInsertionOffset from = state.caret;
    FTInsertionOffset to = target;
    if (state.selected) {
        if (state.caret.operator_compare(&state.start) == 0) {
            from = target;
            to = state.end;
        } else {
            from = state.start;
            to = target;
        }
    }
    doc.selectSegment(&from, &to);
    // The anchor then follows the caret to the target.
    doc.setAnchor();
}

} // namespace

void FormattedText::handleShiftOptionLeftArrowKey()
{
    const SelectionState state(*doc);
    const FTInsertionOffset& caret = state.caret;
    // Shrinking from the end also passes the dividers beyond the word, but never past the fixed start.
    const bool shrinking = state.selected && caret.operator_compare(&state.end) == 0;
    FTInsertionOffset target = doc->findWordBoundaryAtInsertion(false, shrinking);
    // If the wider search would cross the fixed start, the plain word boundary is used instead.
    if (shrinking && target.operator_compare(&state.start) < 0)
        target = doc->findWordBoundaryAtInsertion(false, false);
    selectToTarget(*doc, state, target);
}

void FormattedText::handleShiftOptionRightArrowKey()
{
    const SelectionState state(*doc);
    const FTInsertionOffset& caret = state.caret;
    // Mirror of the left move: the selection shrinks when the caret sits at its start, and the end
    // is the bound.
    const bool shrinking = state.selected && caret.operator_compare(&state.start) == 0;
    FTInsertionOffset target = doc->findWordBoundaryAtInsertion(true, shrinking);
    if (shrinking && target.operator_compare(&state.end) > 0)
        target = doc->findWordBoundaryAtInsertion(true, false);
    selectToTarget(*doc, state, target);
}

void FormattedText::handleShiftOptionUpArrowKey()
{
    const SelectionState state(*doc);
    const FTInsertionOffset& caret = state.caret;
    int64_t paragraph = caret.paragraph;
    // Same paragraph rule as Option+Up, but selecting.
    if (caret.offset == 0)
        paragraph = std::max<int64_t>(paragraph - 1, 0);
    selectToTarget(*doc, state, FTInsertionOffset(doc.get(), paragraph, 0, false));
}

void FormattedText::handleShiftOptionDownArrowKey()
{
    const SelectionState state(*doc);
    const FTInsertionOffset& caret = state.caret;
    int64_t paragraph = caret.paragraph;
    const std::shared_ptr<FTParagraph> current = doc->getParagraph(paragraph);
    // Same paragraph rule as Option+Down. A missing target paragraph leaves the selection as it
    // is.
    if (current && caret.offset == current->getLength())
        paragraph = std::min(paragraph + 1, doc->getParagraphCount() - 1);
    const std::shared_ptr<FTParagraph> target = doc->getParagraph(paragraph);
    if (!target)
        return;
    const FTInsertionOffset paragraphEnd(doc.get(), paragraph, target->getLength(), false);
    selectToTarget(*doc, state, paragraphEnd);
}

// --- page keys ---

bool FormattedText::handlePageKeys(bool restoreInhibit)
{
    // One page is the display picture's height. Without a picture it is 0, so Page Up and Page
    // Down then leave the scroll value unchanged.
    const int64_t page = picDisplay ? picDisplay->height() : 0;
    if (Keyboard::AsyncKeyDown(Keyboard::kHome)) {
        // Each branch first restores the update state passed in. Nothing changes when none of the
        // four keys is down, and then the result is false.
        setInhibitUpdates(restoreInhibit);
        handleHomeKey();
    } else if (Keyboard::AsyncKeyDown(Keyboard::kEnd)) {
        setInhibitUpdates(restoreInhibit);
        handleEndKey();
    } else if (Keyboard::AsyncKeyDown(Keyboard::kPageUp)) {
        setInhibitUpdates(restoreInhibit);
        if (vScrollbar != nullptr)
            vScrollbar->setValue(int(std::max<int64_t>(vScrollbar->value() - page, 0)));
    } else if (Keyboard::AsyncKeyDown(Keyboard::kPageDown)) {
        setInhibitUpdates(restoreInhibit);
        if (vScrollbar != nullptr)
            vScrollbar->setValue(int(std::min<int64_t>(vScrollbar->value() + page, vScrollbar->maximum())));
    } else {
        return false;
    }
    return true;
}

void FormattedText::HandlePageUp(bool restoreInhibit)
{
    setInhibitUpdates(restoreInhibit);
    scrollToCaretFlag = false;
    // Without a vertical bar there is nothing to scroll.
    if (vScrollbar == nullptr)
        return;
    const int64_t page = picDisplay ? picDisplay->height() : 0;
    // For example, a value of 300 with a page of 500 gives 0. Unlike handlePageKeys, this scrolls
    // through vScrollTo.
    vScrollTo(std::max<int64_t>(vScrollbar->value() - page, 0));
}

void FormattedText::HandlePageDown(bool restoreInhibit)
{
    setInhibitUpdates(restoreInhibit);
    scrollToCaretFlag = false;
    if (vScrollbar == nullptr)
        return;
    const int64_t page = picDisplay ? picDisplay->height() : 0;
    vScrollTo(std::min<int64_t>(vScrollbar->value() + page, vScrollbar->maximum()));
}

// --- anchor of a word or paragraph selection ---

std::optional<FTInsertionOffset> FormattedText::findAnchorPosition(int64_t unit, const FTInsertionOffset& position,
                                                                   bool towardsEnd)
{
    // Gives nothing when position names no paragraph.
    const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(position.paragraph);
    if (!paragraph)
        return std::nullopt;
    // Unit 2 uses the word ends that findEndOfWord finds in the paragraph's text. Unit 3 uses the
    // paragraph's two edges. Any other unit returns a copy of position.
    if (unit == 2) {
        const std::u32string text = paragraph->getText(false);
        const int64_t o = position.offset;
        if (towardsEnd)
            return doc->newInsertionOffset(position.paragraph, FTUtilities::findEndOfWord(text, o, true));
        const int64_t first = FTUtilities::findEndOfWord(text, o, false);
        // One before the backward word end, never below 0. A result of 5 gives offset 4; a result
        // of 0 gives 0.
        return doc->newInsertionOffset(position.paragraph, std::max<int64_t>(first - 1, 0));
    }
    if (unit == 3)
        return doc->newInsertionOffset(position.paragraph, towardsEnd ? paragraph->getLength() : 0);
    return doc->newInsertionOffset(&position);
}
