// Extending and shrinking the selection from the keyboard, by characters and by composed lines.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <utility>

// The workers only ever change copies of the stored ends and positions they made themselves; the stored
// selection changes in updateSelectionAndAnchor alone, so a worker that raises leaves it as it was.

namespace {

// A goal x that puts the end of a line-wise move at the end of its line.
constexpr int64_t kLineEndX = 2147483647;

FTInsertionOffset stepped(const FTInsertionOffset& position, int64_t n)
{
    const std::optional<FTInsertionOffset> moved = position.operator_add(n);
    if (!moved)
        throw NilObjectException(QStringLiteral("The position %1 names no paragraph").arg(position.dump()));
    return *moved;
}

int64_t lengthOf(const FTInsertionOffset& position)
{
    return requireObject(position.getParagraph(), "paragraph")->getLength();
}

} // namespace

// --- by characters ---

void FTDocument::addToSelection(int64_t characters)
{
    if (characters == 0)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    int64_t selectionLength = 0;
    if (isSelected()) {
        getSelectionRange(start, end);
        selectionLength = getSelectionLength();
    } else {
        start = getInsertionOffset();
        end = start.clone();
    }
    bool selected = false;
    switch (anchor) {
    case AnchorTag::AnchorNone:
        selected = addToSelectionAnchorNone(characters, selectionLength, start, end);
        break;
    case AnchorTag::AnchorLeft:
        selected = addToSelectionAnchorLeft(characters, selectionLength, start, end);
        break;
    case AnchorTag::AnchorRight:
        selected = addToSelectionAnchorRight(characters, selectionLength, start, end);
        break;
    }
    updateSelectionAndAnchor(selected, &start, &end);
    // A following Up or Down aims at the caret's new column.
    requireObject(getInsertionPoint(), "caret")->calculateCaretOffset();
}

bool FTDocument::addToSelectionAnchorNone(int64_t characters, int64_t selectionLength, FTInsertionOffset& start,
                                          FTInsertionOffset& end)
{
    const FTInsertionOffset caret = getInsertionOffset();
    // A range the anchor does not know about is selected again as it stands.
    if (selectionLength != 0)
        return true;
    if (characters < 0) {
        if (caret.isBeginning())
            return false;
        start = stepped(caret, characters);
        end = caret.clone();
        if (end.offset == 0 && lengthOf(end) == 0) {
            // An empty paragraph the caret stood in is not part of a leftward selection.
            end.paragraph = std::max<int64_t>(end.paragraph - 1, 0);
            end.offset = lengthOf(end);
            end.bias = false;
        }
        anchor = AnchorTag::AnchorLeft;
        setInsertionPoint(&start, true);
        return true;
    }
    if (characters == 0)
        return true;
    if (caret.isEnd())
        return false;
    start = caret.clone();
    end = stepped(caret, characters);
    if (start.offset == 0 && lengthOf(start) == 0) {
        start.bias = true;
        // One step selects exactly the empty paragraph: its beginning to its end, length 1.
        if (characters == 1)
            end = FTInsertionOffset(this, start.paragraph, 0, false);
    }
    anchor = AnchorTag::AnchorRight;
    setInsertionPoint(&end, true);
    return true;
}

bool FTDocument::addToSelectionAnchorLeft(int64_t characters, int64_t selectionLength, FTInsertionOffset& start,
                                          FTInsertionOffset& end)
{
    if (characters >= 0) {
        if (selectionLength >= 1 && characters == selectionLength) {
            anchor = AnchorTag::AnchorNone;
            // A selected empty paragraph counted as one character: the caret goes past it.
            if (lengthOf(end) == 0)
                end = stepped(end, 1);
            setInsertionPoint(&end, true);
            return false;
        }
        const FTInsertionOffset moved = stepped(start, characters);
        if (moved.operator_compare(&end) <= 0) {
            start = moved;
        } else {
            start = end;
            end = moved;
            anchor = AnchorTag::AnchorRight;
        }
        return true;
    }
    start = stepped(start, characters);
    // Crossing back over a paragraph end also takes the previous paragraph's last item.
    if (start.isEndOfParagraph() && lengthOf(start) >= 1)
        start = stepped(start, -1);
    if (start.isBetweenLines())
        start.bias = true;
    return true;
}

bool FTDocument::addToSelectionAnchorRight(int64_t characters, int64_t selectionLength, FTInsertionOffset& start,
                                           FTInsertionOffset& end)
{
    if (characters >= 1) {
        end = stepped(end, characters);
        // Crossing a paragraph end also takes the next paragraph's first item.
        if (end.isBeginningOfParagraph() && lengthOf(end) >= 1)
            end = stepped(end, 1);
        else
            end.bias = false;
        return true;
    }
    if (selectionLength >= 1 && -characters == selectionLength) {
        anchor = AnchorTag::AnchorNone;
        setInsertionPoint(&start, true);
        return false;
    }
    const FTInsertionOffset moved = stepped(end, characters);
    if (moved.operator_compare(&start) < 0) {
        end = start;
        start = moved;
        anchor = AnchorTag::AnchorLeft;
        return true;
    }
    end = moved;
    if (end.isBeginningOfParagraph() && lengthOf(end) >= 1)
        end = stepped(end, -1);
    return true;
}

bool FTDocument::addToSelectionCheck(int64_t startParagraph, int64_t startOffset, int64_t endParagraph,
                                     int64_t endOffset, double caretOffset)
{
    if (startParagraph != endParagraph || startOffset != endOffset)
        return true;
    deselectAll();
    setInsertionPoint(startParagraph, startOffset, false);
    // At a wrap point a caret aiming at the line start shows at the start of the lower line.
    requireObject(getInsertionPoint(), "caret")->setBias(caretOffset == 0);
    anchor = AnchorTag::AnchorNone;
    return false;
}

// --- by lines ---

namespace {

FTParagraph& paragraphOf(FTDocument& doc, int64_t index)
{
    return *requireObject(doc.getParagraph(index), "paragraph");
}

FTLine& lineOf(FTParagraph& paragraph, int64_t index)
{
    return *requireObject(paragraph.getLine(index), "line");
}

// What every line-wise worker starts from: the goal x (never recalculated), the display scale, copies of the
// stored ends and the lines the selection (or the caret) occupies.
struct LineStep {
    double goal = 0;
    int64_t x = 0;
    double scale = 1;
    int64_t sp = 0;
    int64_t sl = 0;
    int64_t ep = 0;
    int64_t el = 0;
};

LineStep prepareLineStep(FTDocument& doc, FTControl& control, FTInsertionOffset& start, FTInsertionOffset& end)
{
    LineStep step;
    step.scale = control.getDisplayScale();
    step.goal = requireObject(doc.getInsertionPoint(), "caret")->getCaretOffset(false);
    step.x = Numeric::truncToInt64(step.goal);
    doc.getSelectionRange(start, end);
    doc.findSelectionLines(step.sp, step.sl, step.ep, step.el);
    return step;
}

// An end placed by x at the very start of its line, before a tab, picture or other indivisible item, takes
// that item: a line that begins with one is selected with it.
int64_t takeMonolithicItem(FTParagraph& paragraph, int64_t line, int64_t offset)
{
    const std::shared_ptr<FTLine> target = paragraph.getLine(line);
    if (!target || target->getParagraphOffset() != offset + 1)
        return offset;
    return target->isMonolithicAt(offset + 1) ? offset + 1 : offset;
}

} // namespace

void FTDocument::addToSelectionByLine(int64_t lines)
{
    if (lines == 0)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    bool selected = false;
    if (!isSelected()) {
        selected = addToSelectionByLineAnchorNone(lines, start, end);
    } else {
        getSelectionRange(start, end);
        if (anchor == AnchorTag::AnchorLeft)
            selected = addToSelectionByLineAnchorLeft(lines, start, end);
        else if (anchor == AnchorTag::AnchorRight)
            selected = addToSelectionByLineAnchorRight(lines, start, end);
    }
    updateSelectionAndAnchor(selected, &start, &end);
}

bool FTDocument::addToSelectionByLineRangeCheck(int64_t& paragraph, int64_t& line)
{
    const int64_t last = getParagraphCount() - 1;
    const int64_t count = paragraphOf(*this, paragraph).getLineCount();
    if (line > count - 1) {
        if (paragraph < last) {
            paragraph += 1;
            line = 0;
            return true;
        }
        paragraph = last;
        line = paragraphOf(*this, last).getLineCount();
        return false;
    }
    if (line >= 0)
        return false;
    if (paragraph > 0) {
        paragraph -= 1;
        line = paragraphOf(*this, paragraph).getLineCount() - 1;
        return true;
    }
    paragraph = 0;
    line = -1;
    return false;
}

bool FTDocument::addToSelectionByLineAnchorNone(int64_t lines, FTInsertionOffset& start, FTInsertionOffset& end)
{
    LineStep k = prepareLineStep(*this, control(), start, end);
    const FTInsertionOffset caret = getInsertionOffset();
    int64_t s = caret.offset;
    int64_t e = caret.offset;
    if (lines < 1) {
        s = findLineOffset(&paragraphOf(*this, k.sp), k.x, k.sl, k.scale);
        bool isStart = false;
        if (s < caret.offset) {
            // The goal lies left of the caret on its own line: the start is found there.
        } else if (k.sl == 0 && caret.isBetweenLines(isStart) && !isStart) {
            k.x = 0;
        } else {
            k.sl += lines;
        }
        addToSelectionByLineRangeCheck(k.sp, k.sl);
        s = findLineOffset(&paragraphOf(*this, k.sp), k.x, k.sl, k.scale);
        anchor = AnchorTag::AnchorLeft;
    } else {
        k.el += lines;
        addToSelectionByLineRangeCheck(k.ep, k.el);
        FTParagraph& target = paragraphOf(*this, k.ep);
        e = findLineOffset(&target, k.x, k.el, k.scale);
        if (k.el < target.getLineCount())
            e = takeMonolithicItem(target, k.el, e);
        anchor = AnchorTag::AnchorRight;
    }
    if (k.sp == k.ep && s == e) {
        anchor = AnchorTag::AnchorNone;
        return false;
    }
    start.set(k.sp, s);
    end.set(k.ep, e);
    return true;
}

bool FTDocument::addToSelectionByLineAnchorLeft(int64_t lines, FTInsertionOffset& start, FTInsertionOffset& end)
{
    anchor = AnchorTag::AnchorLeft;
    LineStep k = prepareLineStep(*this, control(), start, end);
    const int64_t s0 = start.offset;
    int64_t e = end.offset;
    // An end at the beginning of a paragraph is reported on the previous one: read it as after that end mark.
    if (k.ep < end.paragraph)
        e = paragraphOf(*this, k.ep).getLength() + 1;
    const bool firstSelected = lineOf(paragraphOf(*this, k.sp), k.sl).isFirstPositionSelected();
    k.sl += lines;
    const bool crossed = addToSelectionByLineRangeCheck(k.sp, k.sl);
    int64_t s = s0;

    if (lines >= 0) {
        if (start.isBeginning() && k.x >= 1) {
            s = findLineOffset(&paragraphOf(*this, k.sp), k.x, 0, k.scale);
        } else {
            // A selection that begins at a line start goes on selecting whole lines.
            if (firstSelected)
                k.x = 0;
            FTParagraph& target = paragraphOf(*this, k.sp);
            const int64_t m = findLineOffset(&target, k.x, k.sl, k.scale);
            s = m;
            if (crossed && k.ep < k.sp) {
                k.ep = k.sp;
                e = m;
            } else if (k.sp == k.ep && m >= target.getLength()) {
                e = m;
            } else if (k.sp == k.ep && (k.el < k.sl || (k.el == k.sl && e < m))) {
                s = e;
                e = m;
                anchor = AnchorTag::AnchorRight;
            }
        }
    } else {
        if (k.x >= 1 && firstSelected)
            k.x = 0;
        if (k.sl == -1) {
            s = 0;
        } else {
            FTParagraph& target = paragraphOf(*this, k.sp);
            if (s0 >= target.getLength() && double(k.x) >= lineOf(target, k.sl).getWidth(k.scale)
                && target.getLineCount() >= 2) {
                k.sl -= 1;
                addToSelectionByLineRangeCheck(k.sp, k.sl);
            }
            s = findLineOffset(&paragraphOf(*this, k.sp), k.x, k.sl, k.scale);
        }
    }

    if (k.sp > k.ep || (k.sp == k.ep && s > e)) {
        std::swap(k.sp, k.ep);
        std::swap(s, e);
        anchor = AnchorTag::AnchorRight;
    }
    start.set(k.sp, s);
    end.set(k.ep, e);
    return addToSelectionCheck(k.sp, s, k.ep, e, k.goal);
}

bool FTDocument::addToSelectionByLineAnchorRight(int64_t lines, FTInsertionOffset& start, FTInsertionOffset& end)
{
    anchor = AnchorTag::AnchorRight;
    LineStep k = prepareLineStep(*this, control(), start, end);
    int64_t s = start.offset;
    int64_t e = end.offset;
    const bool lastSelected = lineOf(paragraphOf(*this, k.ep), k.el).isLastPositionSelected();
    k.el += lines;
    addToSelectionByLineRangeCheck(k.ep, k.el);

    if (lines > 0) {
        bool atLast = false;
        if (k.x == 0) {
            // Whole lines: the end goes to the start of the line after the target, or past its paragraph's end.
            if (k.el >= paragraphOf(*this, k.ep).getLineCount() - 1) {
                atLast = true;
            } else {
                k.el += 1;
                addToSelectionByLineRangeCheck(k.ep, k.el);
            }
        }
        FTParagraph& target = paragraphOf(*this, k.ep);
        if (k.el > target.getLineCount() - 1) {
            e = target.getLength();
        } else {
            e = atLast ? target.getLength() + 1 : findLineOffset(&target, k.x, k.el, k.scale);
            e = takeMonolithicItem(target, k.el, e);
            // A start right before its paragraph's end mark is read as the next paragraph's beginning.
            if (s == paragraphOf(*this, k.sp).getLength()) {
                k.sp += 1;
                s = 0;
            }
        }
    } else {
        FTParagraph& target = paragraphOf(*this, k.ep);
        if (k.x >= 1 && end.isEnd()) {
            const int64_t lastLine = target.getLineCount() - 1;
            if (lineOf(target, lastLine).getWidth(k.scale) > double(k.x))
                k.el = lastLine;
            e = findLineOffset(&target, k.x, k.el, k.scale);
        } else {
            if (k.x == 0 && lastSelected)
                k.x = kLineEndX;
            e = findLineOffset(&target, k.x, k.el, k.scale);
            if (k.ep < k.sp) {
                if (e >= target.getLength() && s == 0) {
                    // Adjacent around a paragraph break: the ends meet.
                    k.sp = k.ep;
                    s = e;
                } else {
                    e = takeMonolithicItem(target, k.el, e);
                }
            } else if (k.ep == k.sp && ((k.el == k.sl && e < s) || k.el < k.sl)) {
                std::swap(s, e);
                anchor = AnchorTag::AnchorLeft;
            }
        }
    }

    if (k.ep < k.sp || (k.ep == k.sp && e < s)) {
        std::swap(k.sp, k.ep);
        std::swap(s, e);
        anchor = AnchorTag::AnchorLeft;
    }
    start.set(k.sp, s);
    end.set(k.ep, e);
    return addToSelectionCheck(k.sp, s, k.ep, e, k.goal);
}
