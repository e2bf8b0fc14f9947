// The document's selection: storing, clearing, ordering, anchoring and querying the range.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "RuntimeException.h"

#include <algorithm>
#include <utility>

// Invariant: selectStart and selectEnd are both set or both unset; a stored range announces itself through
// SelectionChanged every time one of the setSelectionRange forms runs.

bool FTDocument::isSelected()
{
    return isInResizeMode() || selectEnd.isSet();
}

void FTDocument::getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end)
{
    if (isInResizeMode()) {
        // The picture's one character: from just before its 1-based item position to just after it.
        const std::shared_ptr<FTParagraph> paragraph = requireObject(resizeParagraph, "resizeParagraph");
        start = FTInsertionOffset(this, paragraph->getAbsoluteIndex(), resizePicture->getStartPosition() - 1, false);
        const std::optional<FTInsertionOffset> after = start.operator_add(1);
        if (!after)
            throw NilObjectException(QStringLiteral("The resize picture's paragraph is not in the document"));
        end = *after;
        return;
    }
    // Copies, never the stored ends: callers change what they receive.
    start = selectStart.clone();
    end = selectEnd.clone();
}

int64_t FTDocument::getSelectionLength()
{
    if (!isSelected())
        return 0;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    if (start.operator_compare(&end) == 0) {
        // Equal places: only a selected empty paragraph (start counted as its beginning, end as its end)
        // holds a character.
        return start.bias && !end.bias ? 1 : 0;
    }
    int64_t length = end.operator_subtract(start);
    // The distance counts empty paragraphs only before the later position; one the selection ends in
    // counts too.
    if (end.isEndOfParagraph() && requireObject(end.getParagraph(), "paragraph")->getLength() == 0)
        ++length;
    return length;
}

bool FTDocument::isPositionSelected(const FTInsertionOffset* position)
{
    if (!isSelected())
        return false;
    requireObject(position, "position");
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    return position->operator_compare(&start) >= 0 && position->operator_compare(&end) <= 0;
}

void FTDocument::getSelectedParagraphIndexes(int64_t& first, int64_t& last)
{
    if (isSelected()) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        getSelectionRange(start, end);
        first = start.paragraph;
        last = end.paragraph;
        return;
    }
    const FTInsertionOffset caret = getInsertionOffset();
    first = caret.paragraph;
    last = caret.paragraph;
}

std::vector<std::shared_ptr<FTParagraph>> FTDocument::getSelectedParagraphs()
{
    std::vector<std::shared_ptr<FTParagraph>> result;
    if (!isSelected()) {
        // One element even when the caret names no paragraph: callers take the first entry.
        result.push_back(requireObject(getInsertionPoint(), "insertionPoint")->getCurrentParagraph());
        return result;
    }
    // The selected paragraphs are one contiguous run: the walk stops at the first unselected one after it.
    bool inRun = false;
    for (const auto& paragraph : paragraphs) {
        if (requireObject(paragraph, "paragraph")->hasSelection()) {
            result.push_back(paragraph);
            inRun = true;
        } else if (inRun) {
            break;
        }
    }
    return result;
}

void FTDocument::findSelectionLines(int64_t& startParagraph, int64_t& startLine, int64_t& endParagraph,
                                    int64_t& endLine)
{
    if (!isSelected()) {
        const FTInsertionOffset caret = getInsertionOffset();
        const std::shared_ptr<FTParagraph> paragraph = requireObject(caret.getParagraph(), "paragraph");
        int64_t line = 0;
        int64_t offsetInLine = 0;
        paragraph->findLine(0, caret.offset, caret.bias, line, offsetInLine);
        startParagraph = endParagraph = paragraph->getAbsoluteIndex();
        startLine = endLine = line;
        return;
    }

    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    startParagraph = start.paragraph;
    endParagraph = end.paragraph;

    const std::shared_ptr<FTParagraph> first = requireObject(start.getParagraph(), "paragraph");
    const int64_t firstCount = first->getLineCount();
    startLine = firstCount - 1;
    for (int64_t i = 0; i < firstCount; ++i) {
        const std::shared_ptr<FTLine> line = first->getLine(i);
        if (line && line->isLineSelected()) {
            startLine = i;
            break;
        }
    }

    if (end.isBeginningOfParagraph()) {
        // Nothing of the end's paragraph is selected: the selection ends on the previous paragraph's last line.
        if (endParagraph == 0) {
            endLine = 0;
            return;
        }
        endParagraph = endParagraph - 1;
        endLine = requireObject(getParagraph(endParagraph), "paragraph")->getLineCount() - 1;
        return;
    }
    const std::shared_ptr<FTParagraph> last = requireObject(end.getParagraph(), "paragraph");
    for (int64_t i = last->getLineCount() - 1; i >= 0; --i) {
        const std::shared_ptr<FTLine> line = last->getLine(i);
        if (line && line->isLineSelected()) {
            endLine = i;
            return;
        }
    }
    // No selected line: endLine keeps the caller's value.
}

void FTDocument::setSelectionRange()
{
    selectStart.clear();
    selectEnd.clear();
    control().callSelectionChangedEvent();
}

void FTDocument::setSelectionRange(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    if (start == nullptr || end == nullptr || start->operator_compare(end) > 0) {
        setSelectionRange();
        return;
    }
    // Checked and biased on the copies before they are stored, so a failure leaves the previous range.
    FTInsertionOffset first = start->clone();
    FTInsertionOffset second = end->clone();
    FTInsertionOffset::setRelativeEndBias(first, second);
    selectStart = first;
    selectEnd = second;
    control().callSelectionChangedEvent();
}

void FTDocument::setSelectionRange(int64_t startParagraph, int64_t startOffset, int64_t endParagraph,
                                   int64_t endOffset)
{
    // Worked on copies as above; `set` clamps each end into the document, but leaves a negative index
    // (which would store one end unset and the other set) and finds nothing in a document without paragraphs.
    FTInsertionOffset first(this);
    FTInsertionOffset second(this);
    first.set(startParagraph, startOffset);
    second.set(endParagraph, endOffset);
    FTInsertionOffset::setRelativeEndBias(first, second);
    selectStart = first;
    selectEnd = second;
    control().callSelectionChangedEvent();
}

void FTDocument::selectSegment(FTInsertionOffset* start, FTInsertionOffset* end)
{
    if (control().InhibitSelections())
        return;
    if (start == nullptr || end == nullptr || !start->isSet() || !end->isSet())
        return;
    if (start->operator_compare(end) > 0)
        std::swap(start, end);
    // Raises before anything changes when an end names no paragraph. The caller's objects take the biases:
    // updateSelectionAndAnchor places the caret with them.
    FTInsertionOffset::setRelativeEndBias(*start, *end);
    if (isSelected())
        deselectAll();
    setSelectionRange(start, end);
    // The control blinks the caret only while nothing is selected, so it stays hidden until the selection goes.
    requireObject(getInsertionPoint(), "insertionPoint")->setCaretState(false);
}

void FTDocument::selectSegment(int64_t startParagraph, int64_t startOffset, int64_t endParagraph,
                               int64_t endOffset)
{
    FTInsertionOffset start = newInsertionOffset(startParagraph, startOffset);
    FTInsertionOffset end = newInsertionOffset(endParagraph, endOffset);
    selectSegment(&start, &end);
}

void FTDocument::selectAll()
{
    if (control().InhibitSelections())
        return;
    setResizePicture();
    if (paragraphs.empty())
        throw OutOfBoundsException(QStringLiteral("The document has no paragraph to select"));
    const int64_t last = int64_t(paragraphs.size()) - 1;
    const int64_t length = requireObject(paragraphs.back(), "paragraph")->getLength();
    setSelectionRange(0, 0, last, length);
    requireObject(getInsertionPoint(), "insertionPoint")->setCaretState(false);
}

void FTDocument::deselectAll()
{
    if (!isSelected())
        return;
    const FTInsertionOffset position = getInsertionOffset();
    setSelectionRange();
    setInsertionPoint(&position, false);
}

void FTDocument::reselect()
{
    if (!isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    selectSegment(&start, &end);
}

void FTDocument::setAnchor()
{
    if (!isSelected()) {
        anchor = AnchorTag::AnchorNone;
        return;
    }
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    const FTInsertionOffset caret = getInsertionOffset();
    // Only the start is consulted: a caret anywhere after it stands at the end.
    anchor = caret.operator_compare(&start) <= 0 ? AnchorTag::AnchorLeft : AnchorTag::AnchorRight;
}

void FTDocument::updateSelectionAndAnchor(bool hasSelection, FTInsertionOffset* start, FTInsertionOffset* end)
{
    deselectAll();
    if (!hasSelection) {
        anchor = AnchorTag::AnchorNone;
        return;
    }
    selectSegment(start, end);
    // The anchor is the extension worker's; the caret goes to the end it names.
    if (anchor == AnchorTag::AnchorRight)
        setInsertionPoint(end, false);
    else
        setInsertionPoint(start, false);
}

void FTDocument::markDirtySelectedParagraphs()
{
    int64_t first = 0;
    int64_t last = -1;
    getSelectedParagraphIndexes(first, last);
    // Indexes naming no paragraph (a caret not yet placed) have nothing to lay out.
    first = std::max<int64_t>(first, 0);
    last = std::min(last, getParagraphCount() - 1);
    for (int64_t i = first; i <= last; ++i)
        requireObject(getParagraph(i), "paragraph")->makeDirty();
}
