// The text-input protocol: the command table of the text system's selectors, typed and composed text with
// its undo records, flat character offsets, the protocol's queries, and Qt's key and input-method events.
#include "FormattedText.h"

#include "EventGuard.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTKeyBindings.h"
#include "FTLine.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "Keyboard.h"
#include "RuntimeException.h"
#include "Text.h"
#include "VUVUndoManager.h"

#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {

// The rows of the command table; each selector belongs to exactly one.
enum class Command {
    Left, Right, Down, Up, ParagraphStart, ParagraphEnd, ParagraphForward, ParagraphBackward, DeleteBackward,
    DeleteForward, Accepted, Newline, Tab, PageDown, PageUp, DocumentStart, DocumentEnd, Cancel, WordRightSelect,
};

// Built on the first call and kept for the program's life. A row names the handler, not the
// motion: the arrow handlers read Shift, Option and Command from Keyboard, so moveLeft: and
// moveWordLeft: share a row and differ only in the modifier state keyPressEvent sets around the
// call.
const std::unordered_map<QString, Command>& commandTable()
{
    static const std::unordered_map<QString, Command> table = [] {
        std::unordered_map<QString, Command> t;
        const auto add = [&t](Command row, std::initializer_list<const char*> selectors) {
            // emplace keeps an existing entry, so a selector listed under two rows would go to the
            // earlier one.
            for (const char* s : selectors)
                t.emplace(QString::fromLatin1(s), row);
        };
        add(Command::Left, {"moveLeft:", "moveWordLeft:", "moveLeftAndModifySelection:",
                            "moveWordLeftAndModifySelection:", "moveToLeftEndOfLine:",
                            "moveToLeftEndOfLineAndModifySelection:"});
        add(Command::Right, {"moveRight:", "moveWordRight:", "moveRightAndModifySelection:", "moveToRightEndOfLine:",
                             "moveToRightEndOfLineAndModifySelection:"});
        add(Command::Down, {"moveDown:", "moveToEndOfLine:", "moveForward:", "moveDownAndModifySelection:",
                            "moveToEndOfLineAndModifySelection:"});
        add(Command::Up, {"moveUp:", "moveToBeginningOfLine:", "moveToBeginningOfDocument:", "moveBackward:",
                          "moveUpAndModifySelection:", "moveToBeginningOfLineAndModifySelection:"});
        add(Command::ParagraphStart,
            {"moveToBeginningOfParagraph:", "moveToBeginningOfParagraphAndModifySelection:"});
        add(Command::ParagraphEnd, {"moveToEndOfParagraph:", "moveToEndOfParagraphAndModifySelection:"});
        add(Command::ParagraphForward, {"moveParagraphForwardAndModifySelection:"});
        add(Command::ParagraphBackward, {"moveParagraphBackwardAndModifySelection:"});
        add(Command::DeleteBackward, {"deleteBackward:", "deleteWordBackward:"});
        add(Command::DeleteForward, {"deleteForward:", "deleteWordForward:"});
        add(Command::Accepted, {"deleteToEndOfLine:", "deleteToEndOfParagraph:", "deleteToBeginningOfLine:",
                                "deleteToBeginningOfParagraph:", "yank:", "fwToggleOverwriteMode"});
        add(Command::Newline, {"insertNewline:", "insertNewlineIgnoringFieldEditor:"});
        add(Command::Tab, {"insertTab:", "insertTabIgnoringFieldEditor:"});
        add(Command::PageDown, {"scrollPageDown:", "pageDown:", "pageDownAndModifySelection:"});
        add(Command::PageUp, {"scrollPageUp:", "pageUp:", "pageUpAndModifySelection:"});
        add(Command::DocumentStart, {"scrollToBeginningOfDocument:", "moveToBeginningOfDocumentAndModifySelection:"});
        add(Command::DocumentEnd, {"scrollToEndOfDocument:", "moveToEndOfDocument:",
                                   "moveToEndOfDocumentAndModifySelection:"});
        add(Command::Cancel, {"cancelOperation:"});
        add(Command::WordRightSelect, {"moveWordRightAndModifySelection:"});
        return t;
    }();
    return table;
}

// Holds the marked-text flag set for one insertion or removal, whatever way it ends.
class MarkedTextInput {
public:
    // On leaving, the flag gets back the value it had before, not false, so a nested guard keeps
    // the outer setting.
    explicit MarkedTextInput(bool& flag) : m_flag(flag), m_saved(std::exchange(flag, true)) {}
    ~MarkedTextInput() { m_flag = m_saved; }
    MarkedTextInput(const MarkedTextInput&) = delete;
    MarkedTextInput& operator=(const MarkedTextInput&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

int64_t codePointCount(const QString& text)
{
    // Counts code points, so a surrogate pair counts once. For example, "a" followed by an emoji
    // gives 2, where QString's length gives 3.
    return int64_t(text.toUcs4().size());
}

} // namespace

// --- the command table ---

bool FormattedText::TIC_DoCommand(const QString& command)
{
    // During a mouse press the command is swallowed: it is reported as handled and nothing
    // happens.
    if (inMouseDownEvent)
        return true;
    // Every path after this restores the saved update state, either through setInhibitUpdates or
    // through endKeyInput. An unknown selector gives false, so Event_DoCommand's caller can pass
    // the key on.
    const bool saved = beginKeyInput();
    const auto row = commandTable().find(command);
    if (row == commandTable().end()) {
        setInhibitUpdates(saved);
        return false;
    }
    bool scroll = true;
    switch (row->second) {
    case Command::Left:
        handleLeftArrowKey();
        // Only the four arrow rows raise the selection-changed event.
        callSelectionChangedEvent();
        break;
    case Command::Right:
        handleRightArrowKey();
        callSelectionChangedEvent();
        break;
    case Command::Down:
        handleDownArrowKey();
        callSelectionChangedEvent();
        break;
    case Command::Up:
        handleUpArrowKey();
        callSelectionChangedEvent();
        break;
    case Command::ParagraphStart: {
        const FTInsertionOffset before = doc->getInsertionOffset();
        doc->moveInsertionPointToParagraphStart(false);
        startTypingGroupAfterMove(before);
        break;
    }
    case Command::ParagraphEnd: {
        const FTInsertionOffset before = doc->getInsertionOffset();
        doc->moveInsertionPointToParagraphEnd(false);
        startTypingGroupAfterMove(before);
        break;
    }
    case Command::ParagraphForward:
        doc->moveParagraphForward();
        break;
    case Command::ParagraphBackward:
        doc->moveParagraphBackward();
        break;
    case Command::DeleteBackward:
        TIC_DeleteBackward();
        break;
    case Command::DeleteForward:
        handleForwardDelete();
        break;
    case Command::Accepted:
    case Command::Cancel:
        break;
    case Command::Newline:
        // Character 13 is a carriage return; it goes through the same path as a typed Return key.
        callKeyDown(QString(QChar(13)));
        break;
    case Command::Tab:
        if (AutoComplete())
            handleAutoCompleteKey();
        else
            TIC_InsertText(QString(QChar(9)), std::nullopt);
        break;
    case Command::PageDown:
        // The page handlers restore the saved update state themselves, and the final scroll flag
        // is turned off so the view stays where they put it.
        HandlePageDown(saved);
        scroll = false;
        break;
    case Command::PageUp:
        HandlePageUp(saved);
        scroll = false;
        break;
    case Command::DocumentStart:
        setInhibitUpdates(saved);
        handleHomeKey();
        scroll = false;
        break;
    case Command::DocumentEnd:
        setInhibitUpdates(saved);
        handleEndKey();
        // Of DocumentEnd's selectors only moveToEndOfDocument: passes true as endKeyInput's scroll
        // argument.
        scroll = command == QStringLiteral("moveToEndOfDocument:");
        break;
    case Command::WordRightSelect:
        handleShiftOptionRightArrowKey();
        break;
    }
    endKeyInput(saved, scroll);
    return true;
}

// --- typing and deleting through the protocol ---

void FormattedText::TIC_InsertText(const QString& text, const std::optional<TextRange>& range)
{
    // TextRange locations are one-based flat offsets, which is why Location - 1 is converted
    // below. A read-only control inserts nothing but still ends the key input.
    if (inMouseDownEvent)
        return;
    const bool saved = beginKeyInput();
    if (!ReadOnly()) {
        const TypingEdit typing(*this);
        FTInsertionOffset start;
        FTInsertionOffset end;
        if (!range) {
            if (doc->isSelected()) {
                // Replacing a selection with no range given records a separate Delete step first.
                saveUndoDelete(QStringLiteral("Delete"));
                doc->getSelectionRange(start, end);
            } else {
                start = doc->getInsertionPoint()->getOffset();
            }
        } else {
            // The replaced characters are the typing's own: no "Delete" step for them.
            FTInsertionOffset from = TIC_GetInsertionOffsetFromOffset(range->Location - 1);
            // If operator_add cannot step Length characters, the range becomes empty at from.
            FTInsertionOffset to = from.operator_add(range->Length).value_or(from);
            doc->selectSegment(&from, &to);
            if (doc->isSelected())
                doc->getSelectionRange(start, end);
            else
                start = from;
            // Text that this burst did not type (nor the marked text being composed) is replaced as a
            // selection is: its removal is a step of its own, and the new text opens a new group.
            const bool composing = m_markedTextInput || range == TIC_m_incompleteTextRange;
            if (doc->isSelected() && !composing && !undo->isTypedInOpenGroup(start, end))
                saveUndoDelete(QStringLiteral("Delete"));
        }
        // The document inserts nothing for an empty text, so the replaced range goes here.
        if (doc->isSelected())
            doc->deleteSelected();
        else if (range)
            doc->setInsertionPoint(&start, false); // a range the document would not select
        // After any deletion, start is where the text goes, so each recorded key position counts
        // from there.
        insertTypedText(text, start);
        setStyleBinding(nullptr);
        TextChanged();
    }
    endKeyInput(saved, true);
}

void FormattedText::TIC_DeleteText(const std::optional<TextRange>& range)
{
    TIC_InsertText(QString(), range);
}

void FormattedText::TIC_DeleteBackward()
{
    if (inMouseDownEvent)
        return;
    const bool saved = beginKeyInput();
    handleBackwardDelete();
    endKeyInput(saved, true);
}

void FormattedText::insertTypedText(const QString& text, const FTInsertionOffset& start)
{
    // Recorded one key per character, each where typing it alone would have put it, so that the typing
    // step undoes the whole of a longer text (an input method commits whole words); the text goes in
    // between paragraph breaks, so the document holds what the step has seen whenever it closes a line.
    const std::u32string prepared = FTUtilities::prepareText(text.toStdU32String());
    // Marked text comes and goes while an input method composes; recording it would leave the typing step
    // holding characters that are gone, and undoing it would remove text the user never typed.
    const auto record = [this](const QString& key, const FTInsertionOffset& at) {
        if (!m_markedTextInput)
            undo->saveTyping(key, at);
    };
    doc->isTyping = true;
    // An empty text, such as TIC_DeleteText sends, still records one empty key at start.
    if (prepared.empty())
        record(QString(), start);
    FTInsertionOffset at = start;
    std::u32string line;
    const auto flush = [&] {
        if (!line.empty())
            doc->insertString(line, styleBinding.get());
        line.clear();
    };
    for (const char32_t c : prepared) {
        // A carriage return ends a paragraph. The pending run goes in first, the return goes in
        // alone, and later keys count from offset 0 of the next paragraph. For example, "ab", a
        // return and "c" typed at (4,7) record (4,7), (4,8), (4,9) and (5,0).
        if (c == U'\r') {
            flush();
            record(QString::fromUcs4(&c, 1), at);
            doc->insertString(std::u32string(1, c), styleBinding.get());
            at.paragraph += 1;
            at.offset = 0;
        } else {
            record(QString::fromUcs4(&c, 1), at);
            line.push_back(c);
            at.offset += 1;
        }
    }
    flush();
    doc->isTyping = false;
}

// --- flat offsets ---

int64_t FormattedText::TIC_GetOffsetFromInsertionOffset(const FTInsertionOffset& position)
{
    requireObject(doc, "document");
    // Each earlier paragraph adds its length plus one for its break. With lengths 3 and 5,
    // position (1,2) gives 3 + 1 + 2 = 6. Offsets are zero-based.
    int64_t flat = position.offset + position.paragraph;
    for (int64_t i = 0; i < position.paragraph; ++i) {
        if (const std::shared_ptr<FTParagraph> p = doc->getParagraph(i))
            flat += p->getLength();
    }
    return flat;
}

FTInsertionOffset FormattedText::TIC_GetInsertionOffsetFromOffset(int64_t offset)
{
    requireObject(doc, "document");
    // A negative offset maps to the document's start.
    if (offset < 0)
        return FTInsertionOffset(doc.get(), 0, 0, true);
    const int64_t count = doc->getParagraphCount();
    int64_t remaining = offset;
    for (int64_t i = 0; i < count; ++i) {
        const std::shared_ptr<FTParagraph> p = doc->getParagraph(i);
        const int64_t length = p ? p->getLength() : 0;
        // A paragraph's end position belongs to it, so every offset converts back to itself.
        if (remaining <= length)
            return FTInsertionOffset(doc.get(), i, remaining, false);
        // Steps past the paragraph and its break. With lengths 3 and 5, offset 4 gives (1,0). An
        // offset past everything gives the end of the last paragraph, or (0,0) for an empty
        // document.
        remaining -= length + 1;
    }
    const std::shared_ptr<FTParagraph> last = doc->getParagraph(count - 1);
    return FTInsertionOffset(doc.get(), std::max<int64_t>(count - 1, 0), last ? last->getLength() : 0, false);
}

bool FormattedText::TIC_GetLineAtCharacterIndex(FTDocument* document, int64_t offset, std::shared_ptr<FTLine>& line,
                                                int64_t& column)
{
    if (document == nullptr)
        return false;
    const FTInsertionOffset position = TIC_GetInsertionOffsetFromOffset(offset);
    const std::shared_ptr<FTParagraph> paragraph = document->getParagraph(position.paragraph);
    if (!paragraph)
        return false;
    int64_t index = 0;
    int64_t inLine = 0;
    // findLine gives the line's index and the column within it. A column at or past that line's
    // end has its length taken off.
    paragraph->findLine(0, position.offset, false, index, inLine);
    const std::shared_ptr<FTLine> found = paragraph->getLine(index);
    if (!found)
        return false;
    if (inLine >= found->getLength())
        inLine -= found->getLength();
    line = found;
    column = inLine;
    return true;
}

std::shared_ptr<FTStyleRun> FormattedText::TIC_GetStyleRunAtOffset(int64_t offset)
{
    const FTInsertionOffset position = TIC_GetInsertionOffsetFromOffset(offset);
    const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(position.paragraph);
    if (!paragraph)
        return nullptr;
    const int64_t k = paragraph->findItem(position.offset, false);
    std::shared_ptr<FTObject> item = paragraph->getItem(k);
    if (!item)
        return nullptr;
    // An offset at the item's last character or beyond looks at the next item. For example, an
    // item starting at 0 with length 4 sends offsets from 3 onward to the next item. A non-style
    // item gives null.
    if (position.offset >= item->getStartPosition() + item->getLength() - 1) {
        item = paragraph->getItem(k + 1);
        if (!item)
            return nullptr;
    }
    return std::dynamic_pointer_cast<FTStyleRun>(item);
}

// --- the protocol's requests ---

bool FormattedText::Event_DoCommand(const QString& command)
{
    // The control's own DoCommand gets the command first; a true result skips the built-in table.
    // callDoCommand goes straight to the table.
    if (DoCommand(command))
        return true;
    return TIC_DoCommand(command);
}

bool FormattedText::callDoCommand(const QString& command)
{
    return TIC_DoCommand(command);
}

void FormattedText::Event_InsertText(const QString& text, const std::optional<TextRange>& range)
{
    callInsertTextEvent(text, range);
}

void FormattedText::callInsertTextEvent(const QString& text, const std::optional<TextRange>& range)
{
    // Committed text replaces the marked text when no range is given.
    TIC_InsertText(text, range ? range : TIC_m_incompleteTextRange);
    // The composition ends with the commit, so the marked range is cleared.
    TIC_m_incompleteTextRange.reset();
}

void FormattedText::Event_SetIncompleteText(const QString& text, const std::optional<TextRange>& replacementRange,
                                            const TextRange& relativeSelection)
{
    CallSetIncompleteText(text, replacementRange, relativeSelection);
}

void FormattedText::CallSetIncompleteText(const QString& text, const std::optional<TextRange>& replacementRange,
                                          const TextRange& /*relativeSelection*/)
{
    // Marked text that does not go in (during a mouse press, or on a read-only control) leaves no marked
    // range: one would cover text already there, and committing would replace it.
    if (inMouseDownEvent || ReadOnly())
        return;
    // Without a replacement range, the new marked text replaces the previous marked text.
    const std::optional<TextRange> range = replacementRange ? replacementRange : TIC_m_incompleteTextRange;
    {
        // Scoped so the flag is restored before the marked range is recorded.
        const MarkedTextInput marked(m_markedTextInput);
        TIC_InsertText(text, range);
    }
    const int64_t length = codePointCount(text);
    if (range) {
        // A replacement keeps its start, and the length becomes the new text's code-point count.
        TIC_m_incompleteTextRange = TextRange{range->Location, length};
    } else {
        const int64_t after = TIC_GetOffsetFromInsertionOffset(doc->getInsertionOffset());
        // The text just inserted ends at the caret. For example, with the caret at flat 10 after
        // three characters, they fill flats 7 to 9, which is one-based location 8.
        TIC_m_incompleteTextRange = TextRange{after - length + 1, length};
    }
}

void FormattedText::Event_DiscardIncompleteText()
{
    callDiscardIncompleteText();
}

void FormattedText::callDiscardIncompleteText()
{
    {
        const MarkedTextInput marked(m_markedTextInput);
        // Removed under the marked flag, so the removal records no typing.
        TIC_DeleteText(TIC_m_incompleteTextRange);
    }
    TIC_m_incompleteTextRange.reset();
}

std::optional<TextRange> FormattedText::Event_IncompleteTextRange()
{
    return TIC_m_incompleteTextRange;
}

TextRange FormattedText::Event_SelectedRange()
{
    requireObject(doc, "document");
    FTInsertionOffset start;
    FTInsertionOffset end;
    if (doc->isSelected()) {
        doc->getSelectionRange(start, end);
    } else {
        start = doc->getInsertionOffset();
        end = start;
    }
    const int64_t from = TIC_GetOffsetFromInsertionOffset(start);
    // Location is one past the zero-based flat offset of the selection's start, or of the caret.
    return TextRange{from + 1, TIC_GetOffsetFromInsertionOffset(end) - from + 1};
}

QString FormattedText::Event_TextForRange(const std::optional<TextRange>& range)
{
    return callTextForRange(range);
}

QString FormattedText::callTextForRange(const std::optional<TextRange>& range)
{
    // Gives an empty string when no range is given.
    if (!range)
        return QString();
    const FTInsertionOffset start = TIC_GetInsertionOffsetFromOffset(range->Location);
    const FTInsertionOffset end = TIC_GetInsertionOffsetFromOffset(range->EndLocation());
    const std::u32string text = doc->getText(start, end);
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

int64_t FormattedText::Event_TextLength()
{
    return callTextLength();
}

int64_t FormattedText::callTextLength()
{
    requireObject(doc, "document");
    const int64_t count = doc->getParagraphCount();
    // Each paragraph break counts as one character, matching the flat offsets. Lengths 3 and 5
    // give 9.
    return doc->getLength() + (count > 1 ? count - 1 : 0);
}

std::optional<QRect> FormattedText::Event_RectForRange(std::optional<TextRange>& range)
{
    if (!range)
        return std::nullopt;
    std::shared_ptr<FTLine> line;
    int64_t column = 0;
    if (!TIC_GetLineAtCharacterIndex(doc.get(), range->Location, line, column))
        return std::nullopt;
    // The caller's range is shortened to what remains of the line from its start column.
    const int64_t rest = line->getLength() - column;
    if (rest < range->Length)
        range->Length = rest;
    const FTInsertionOffset position = TIC_GetInsertionOffsetFromOffset(range->Location);
    if (!doc->getParagraph(position.paragraph))
        return std::nullopt;

    const std::shared_ptr<FTParagraphProxy> proxy = doc->getInsertionPoint()->getCurrentProxyParagraph();
    const int64_t page = proxy ? proxy->getAbsolutePage() : 0;
    int64_t x = 0;
    int64_t y = 0;
    // The rectangle's corner comes from the stored caret point TIC_xCaret and TIC_yCaret on the
    // caret's page. It has zero width, and its height is the line's height.
    convertPageToDisplayCoordinates(page, TIC_xCaret, TIC_yCaret, x, y);

    const double s = scale;
    const double d = getDisplayScale();
    const double a = double(xDisplayAlignmentOffset);
    const double v = double(vScrollValue);
    const auto cut = [](double value) { return int64_t(std::trunc(value)); };
    // For example, with scale 1, display scale 2, an alignment offset of 20 and a page x of 100, x
    // becomes 110. Above scale 1 the shifts are scaled too, and y moves up a further 5 times the
    // scale.
    if (isPageViewMode() || Mode == Display_Mode::NormalView) {
        x = cut(s * double(x));
        y = cut(s * double(y));
        if (s <= 1.0) {
            x = cut(double(x) + a / d);
            if (!isPageViewMode())
                y = cut(double(y) - v / d);
        } else {
            x = cut(double(x) + s * (a / d));
            if (!isPageViewMode())
                y = cut(double(y) - s * (v / d));
            y = cut(double(y) - 5 * s);
        }
    } else {
        x = cut(double(x) + a / d);
        y = cut(double(y) - v / d);
    }
    const int64_t height = cut(line->getLineHeight(false, displayScale));
    return QRect(int(x), int(y), 0, int(height));
}

int64_t FormattedText::Event_BaselineAtIndex(int64_t index)
{
    return callBaseLineAtIndex(index);
}

int64_t FormattedText::callBaseLineAtIndex(int64_t index)
{
    // Gives 0 without a document or paragraph; otherwise the y position of the line holding the
    // index.
    if (!doc)
        return 0;
    const FTInsertionOffset position = TIC_GetInsertionOffsetFromOffset(index);
    const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(position.paragraph);
    if (!paragraph)
        return 0;
    int64_t line = 0;
    int64_t inLine = 0;
    paragraph->findLine(0, position.offset, true, line, inLine);
    const std::shared_ptr<FTLine> found = paragraph->getLine(line);
    return found ? found->getYPos() : 0;
}

int64_t FormattedText::Event_CharacterAtPoint(int64_t x, int64_t y)
{
    return CallCharacterAtPoint(x, y);
}

int64_t FormattedText::CallCharacterAtPoint(int64_t x, int64_t y)
{
    requireObject(doc, "document");
    // Gives -1 when no character lies at the point, and otherwise a zero-based flat offset.
    const std::optional<FTInsertionOffset> position = doc->findCharacterOffset(x, y);
    if (!position)
        return -1;
    return TIC_GetOffsetFromInsertionOffset(*position);
}

QString FormattedText::Event_FontNameAtLocation(int64_t location)
{
    return CallFontNameAtLocation(location);
}

QString FormattedText::CallFontNameAtLocation(int64_t location)
{
    const std::shared_ptr<FTStyleRun> run = TIC_GetStyleRunAtOffset(location);
    // Gives an empty name, or a size of 0 below, when the location has no style run.
    return run ? run->font() : QString();
}

int64_t FormattedText::Event_FontSizeAtLocation(int64_t location)
{
    return callFontSizeAtLocation(location);
}

int64_t FormattedText::callFontSizeAtLocation(int64_t location)
{
    const std::shared_ptr<FTStyleRun> run = TIC_GetStyleRunAtOffset(location);
    return run ? run->fontSize() : 0;
}

// --- Qt's key and input-method events ---

namespace {

// The text a key press types: none with Ctrl, Alt or Meta held (those are left to menus and shortcuts),
// and none when the text holds a control character (the keys that type those are commands or nothing).
std::optional<QString> typedText(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    for (const uint c : text.toUcs4()) {
        if (c < 32 || c == 127)
            return std::nullopt;
    }
    return text;
}

// Qt's input method counts positions in UTF-16 units, the model in code points. The number of UTF-16
// units of the first `count` code points of `text`.
int64_t utf16Units(const std::u32string& text, int64_t count)
{
    int64_t units = 0;
    const int64_t n = std::min<int64_t>(std::max<int64_t>(count, 0), int64_t(text.size()));
    for (int64_t i = 0; i < n; ++i)
        units += text[size_t(i)] > 0xFFFF ? 2 : 1;
    return units;
}

// The code point at which the first `units` UTF-16 units of `text` end; a position between the two
// halves of a surrogate pair counts from the pair's start, one past the text's end from its end.
int64_t codePoints(const std::u32string& text, int64_t units)
{
    int64_t used = 0;
    int64_t i = 0;
    while (i < int64_t(text.size())) {
        // For the same text, 2 units stop inside the emoji's pair, so the result is 1.
        const int64_t width = text[size_t(i)] > 0xFFFF ? 2 : 1;
        if (used + width > units)
            break;
        used += width;
        ++i;
    }
    return i;
}

} // namespace

bool FormattedText::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && initialized && doc) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override keeps application shortcuts from taking keys the control handles,
        // and Qt then delivers them as key presses.
        if (FTKeyBindings::lookup(*key) || typedText(*key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void FormattedText::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    EventGuard::run([&] {
        if (!initialized || !doc)
            return;
        if (const std::optional<FTKeyCommand> command = FTKeyBindings::lookup(*event)) {
            // The handlers read the modifiers the command stands for, not the ones physically held.
            Keyboard::Scope keys(command->state);
            // A command the table does not know leaves handled false, and the key goes on to
            // QWidget.
            handled = Event_DoCommand(command->selector);
            return;
        }
        if (const std::optional<QString> text = typedText(*event)) {
            Event_InsertText(*text, std::nullopt);
            handled = true;
        }
    });
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool FormattedText::focusNextPrevChild(bool next)
{
    // An editable control keeps Tab and Backtab: returning false leaves focus here and lets the
    // key reach keyPressEvent.
    if (initialized && !ReadOnly())
        return false;
    return QWidget::focusNextPrevChild(next);
}

void FormattedText::inputMethodEvent(QInputMethodEvent* event)
{
    EventGuard::run([&] {
        if (!initialized || !doc)
            return;
        const QString commit = event->commitString();
        const QString preedit = event->preeditString();
        // A replacement counts from the caret, in UTF-16 units of the caret's paragraph, and applies to
        // the committed text.
        std::optional<TextRange> replacement;
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            const FTInsertionOffset caret = doc->getInsertionOffset();
            const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(caret.paragraph);
            const std::u32string text = paragraph ? paragraph->getText(false) : std::u32string();
            const int64_t total = utf16Units(text, int64_t(text.size()));
            const int64_t at = utf16Units(text, caret.offset);
            // For example, say the caret is at offset 3 of "abcd" in paragraph 1, after a
            // paragraph of length 5. A start of -2 and a length of 2 then give units 1 to 3. That
            // is flat 7, so the range has Location 8 and Length 2.
            const int64_t from = std::clamp<int64_t>(at + event->replacementStart(), 0, total);
            const int64_t to = std::clamp<int64_t>(from + std::max(event->replacementLength(), 0), from, total);
            const int64_t start = codePoints(text, from);
            const int64_t paragraphStart =
                TIC_GetOffsetFromInsertionOffset(FTInsertionOffset(doc.get(), caret.paragraph, 0, false));
            replacement = TextRange{paragraphStart + start + 1, codePoints(text, to) - start};
        }
        // The commit goes in before the new marked text. Without a replacement, it replaces the
        // old marked text.
        if (!commit.isEmpty() || replacement)
            Event_InsertText(commit, replacement);
        if (!preedit.isEmpty()) {
            // The input method's caret within the marked text, from UTF-16 units to code points.
            TextRange within{codePointCount(preedit), 0};
            for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
                if (attribute.type == QInputMethodEvent::Cursor)
                    within.Location = codePoints(Text::toU32(preedit), attribute.start);
            }
            Event_SetIncompleteText(preedit, std::nullopt, within);
        }
        else if (TIC_m_incompleteTextRange)
            Event_DiscardIncompleteText();
    });
    // The event is accepted whether or not it changed anything.
    event->accept();
}

QVariant FormattedText::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The protocol's requests do not change the control; Qt asks through a const entry.
    auto* self = const_cast<FormattedText*>(this);
    QVariant answer;
    EventGuard::run([&] {
        if (!initialized || !doc) {
            answer = QWidget::inputMethodQuery(query);
            return;
        }
        const FTInsertionOffset caret = doc->getInsertionOffset();
        // Positions go to the input method in UTF-16 units of the caret's paragraph (the surrounding text).
        const std::shared_ptr<FTParagraph> caretParagraph = doc->getParagraph(caret.paragraph);
        const std::u32string surrounding = caretParagraph ? caretParagraph->getText(false) : std::u32string();
        switch (query) {
        case Qt::ImEnabled:
            answer = self->Event_IsEditable();
            break;
        case Qt::ImHints:
            answer = int(Qt::ImhMultiLine);
            break;
        case Qt::ImCursorRectangle: {
            std::optional<TextRange> range = self->Event_SelectedRange();
            const std::optional<QRect> rect = self->Event_RectForRange(range);
            // The rectangle is in points of the display picture, which stands at (1, 1) in the control.
            answer = rect ? QRect(rect->x() + 1, rect->y() + 1, 1, std::max(1, rect->height())) : QRect();
            break;
        }
        case Qt::ImFont: {
            QFont font = self->font();
            const int64_t at = self->TIC_GetOffsetFromInsertionOffset(caret);
            const QString name = self->CallFontNameAtLocation(at);
            const int64_t size = self->callFontSizeAtLocation(at);
            if (!name.isEmpty())
                font.setFamily(name);
            if (size > 0)
                font.setPixelSize(int(size));
            answer = font;
            break;
        }
        case Qt::ImCursorPosition:
            answer = int(utf16Units(surrounding, caret.offset));
            break;
        case Qt::ImAnchorPosition: {
            // The selection's other end counts only when it lies in the caret's paragraph, since
            // positions are relative to that paragraph; otherwise the anchor is the caret.
            int64_t anchor = caret.offset;
            if (doc->isSelected()) {
                FTInsertionOffset start;
                FTInsertionOffset end;
                doc->getSelectionRange(start, end);
                const FTInsertionOffset& other = start.operator_compare(&caret) == 0 ? end : start;
                if (other.paragraph == caret.paragraph)
                    anchor = other.offset;
            }
            answer = int(utf16Units(surrounding, anchor));
            break;
        }
        case Qt::ImSurroundingText: {
            const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(caret.paragraph);
            if (paragraph) {
                const int64_t from = self->TIC_GetOffsetFromInsertionOffset(
                    FTInsertionOffset(doc.get(), caret.paragraph, 0, false));
                answer = self->callTextForRange(TextRange{from, paragraph->getLength()});
            }
            break;
        }
        case Qt::ImCurrentSelection:
            // With no selection the answer stays an empty QVariant.
            if (doc->isSelected()) {
                FTInsertionOffset start;
                FTInsertionOffset end;
                doc->getSelectionRange(start, end);
                const std::u32string text = doc->getText(start, end);
                answer = QString::fromUcs4(text.data(), qsizetype(text.size()));
            }
            break;
        default:
            answer = QWidget::inputMethodQuery(query);
            break;
        }
    });
    return answer;
}
