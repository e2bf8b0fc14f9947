// Moving the caret by characters, by lines, to line, paragraph and document ends, and scrolling to a page.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

#include <algorithm>

// Line moves never recompute the caret's x offset, so a run of Up and Down keeps its column (the goal x);
// every other move recomputes it only when the caller asks.

namespace {

FTInsertionPoint& caretOf(const std::shared_ptr<FTInsertionPoint>& caret)
{
    return *requireObject(caret, "caret");
}

// The line the caret is shown on: at a wrap point its bias picks the lower (true) or upper (false) line.
int64_t caretLine(FTParagraph& paragraph, const FTInsertionOffset& position)
{
    int64_t line = 0;
    int64_t offsetInLine = 0;
    paragraph.findLine(0, position.offset, position.bias, line, offsetInLine);
    return line;
}

} // namespace

void FTDocument::moveInsertionPoint(int64_t n, bool recalculate)
{
    if (n == 0)
        return;
    FTInsertionPoint& caret = caretOf(insertionPoint);
    const std::optional<FTInsertionOffset> moved = caret.getOffset().operator_add(n);
    if (!moved)
        throw NilObjectException(QStringLiteral("The caret names no paragraph"));
    FTInsertionOffset p = *moved;
    // Onto a wrap point from either side, the caret shows at the start of the lower line.
    if (isOffsetBetweenLines(p))
        p.bias = true;
    caret.setInsertionPoint(&p, recalculate);
}

void FTDocument::moveInsertionPointByLine(int64_t n, int64_t x, double scale)
{
    if (n == 0)
        return;
    FTInsertionPoint& caret = caretOf(insertionPoint);
    const FTInsertionOffset c = caret.getOffset();
    if ((n < 0 && c.isBeginning()) || (n > 0 && c.isEnd()))
        return;
    const std::shared_ptr<FTParagraph> paragraph = requireObject(caret.getCurrentParagraph(), "paragraph");
    const int64_t target = caretLine(*paragraph, c) + n;
    if (target < 0) {
        const std::shared_ptr<FTParagraph> previous = getParagraph(paragraph->getAbsoluteIndex() - 1);
        if (!previous)
            caret.setInsertionPoint(static_cast<const FTInsertionOffset*>(nullptr), false);
        else
            moveToLine(previous.get(), previous->getLineCount() - 1, x, scale);
    } else if (target > paragraph->getLineCount() - 1) {
        const std::shared_ptr<FTParagraph> next = getNextParagraph(paragraph->getAbsoluteIndex());
        if (!next)
            moveInsertionPointToEnd(false);
        else
            moveToLine(next.get(), 0, x, scale);
    } else {
        moveToLine(paragraph.get(), target, x, scale);
    }
}

void FTDocument::moveToLine(FTParagraph* paragraph, int64_t line, int64_t x, double scale)
{
    requireObject(paragraph, "paragraph");
    const std::shared_ptr<FTLine> target = requireObject(paragraph->getLine(line), "line");
    // On a line narrower than the goal the caret stops at the line's end, never after the end mark.
    const int64_t offset = double(x) >= target->getWidth(scale) ? paragraph->getLineLength(0, line)
                                                                : findLineOffset(paragraph, x, line, scale);
    FTInsertionPoint& caret = caretOf(insertionPoint);
    caret.setInsertionPoint(paragraph, offset, false, false);
    caret.setBias(x == 0);
}

void FTDocument::moveInsertionPointInCurrentLine(int64_t x, double scale)
{
    const FTInsertionOffset c = getInsertionOffset();
    const std::shared_ptr<FTParagraph> paragraph = requireObject(c.getParagraph(), "paragraph");
    moveToLine(paragraph.get(), caretLine(*paragraph, c), x, scale);
}

void FTDocument::moveInsertionPointToLineStart(bool recalculate)
{
    FTInsertionPoint& caret = caretOf(insertionPoint);
    if (caret.getBias())
        return;
    const FTInsertionOffset c = caret.getOffset();
    const std::shared_ptr<FTParagraph> paragraph = requireObject(c.getParagraph(), "paragraph");
    const int64_t line = caretLine(*paragraph, c);
    const int64_t start = line < 1 ? 0 : paragraph->getLineLength(0, line - 1);
    caret.setInsertionPoint(paragraph.get(), start, recalculate, false);
    caret.setBias(true);
}

void FTDocument::moveInsertionPointToLineEnd(bool recalculate)
{
    FTInsertionPoint& caret = caretOf(insertionPoint);
    const FTInsertionOffset c = caret.getOffset();
    const std::shared_ptr<FTParagraph> paragraph = requireObject(c.getParagraph(), "paragraph");
    const int64_t line = caretLine(*paragraph, c);
    const int64_t end = line >= paragraph->getLineCount() - 1
                            ? paragraph->getLength()
                            : std::max<int64_t>(paragraph->getLineLength(0, line), 0);
    caret.setInsertionPoint(paragraph->getAbsoluteIndex(), end, recalculate, false);
}

void FTDocument::moveInsertionPointToParagraphStart(bool recalculate)
{
    FTInsertionPoint& caret = caretOf(insertionPoint);
    caret.setInsertionPoint(caret.getCurrentParagraph().get(), 0, recalculate, false);
}

void FTDocument::moveInsertionPointToParagraphEnd(bool recalculate)
{
    FTInsertionPoint& caret = caretOf(insertionPoint);
    const std::shared_ptr<FTParagraph> paragraph = requireObject(caret.getCurrentParagraph(), "paragraph");
    caret.setInsertionPoint(paragraph.get(), paragraph->getLength(), recalculate, false);
}

void FTDocument::moveInsertionPointToBeginning(bool recalculate)
{
    caretOf(insertionPoint).setInsertionPoint(int64_t(0), int64_t(0), recalculate, false);
}

void FTDocument::moveInsertionPointToEnd(bool recalculate)
{
    if (paragraphs.empty())
        throw OutOfBoundsException(QStringLiteral("The document has no paragraph to move to"));
    const std::shared_ptr<FTParagraph> last = requireObject(paragraphs.back(), "paragraph");
    caretOf(insertionPoint).setInsertionPoint(last.get(), last->getLength(), recalculate, false);
}

void FTDocument::moveToPage(int64_t page)
{
    FTControl& host = control();
    if (!host.hasVScrollbar())
        throw NilObjectException(QStringLiteral("The control has no vertical scroll bar"));
    // The zoom takes no part; a page before the first scrolls to the top.
    int64_t value = std::max<int64_t>(page, 0) * (getPageHeightLength() + getPageSpace());
    value = std::min(value, host.getVScrollbarMaximum());
    host.setVScrollbarValue(value);
}
