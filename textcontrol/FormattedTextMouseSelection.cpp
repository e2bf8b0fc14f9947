// What presses, clicks and drags do to the caret and the selection: placing the caret, keeping a selection
// that may be dragged, word and paragraph selection, drag and Shift extension, and the wheel's scroll bars.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTObject.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "TickClock.h"
#include "VUVUndoManager.h"

#include <algorithm>
#include <cstdint>

namespace {

// The longest time after the press that began a selection at which a press inside it keeps it for a drag.
constexpr int64_t keepSelectionTicks = 120;

// Whether the 1-based character i of the text divides words; one past the end is empty and divides nothing.
bool dividerAt(const std::u32string& text, int64_t i)
{
    return i >= 1 && i <= int64_t(text.size()) && FTUtilities::isWordDivider(text[size_t(i - 1)]);
}

// The word around caret offset o of a paragraph of `length` whose text is `text` (a tab as 9, any other item
// as 0): its 1-based first and last characters. The last may be length + 1, the paragraph's end mark, and
// lies before the first when dividers stand on both sides of the caret.
void wordAround(const std::u32string& text, int64_t length, int64_t o, int64_t& s, int64_t& e)
{
    s = o;
    while (s > 0) {
        if (dividerAt(text, s)) {
            ++s;
            break;
        }
        --s;
    }
    e = o + 1;
    while (e <= length + 1) {
        if (dividerAt(text, e)) {
            --e;
            break;
        }
        ++e;
    }
    s = std::max<int64_t>(s, 1);
    e = std::min(e, length + 1);
}

// Whether characters s to e hold more than white space.
bool hasWordText(const std::u32string& text, int64_t s, int64_t e)
{
    const int64_t last = std::min<int64_t>(e, int64_t(text.size()));
    if (last < s)
        return false;
    return !QString::fromStdU32String(text.substr(size_t(s - 1), size_t(last - s + 1))).trimmed().isEmpty();
}

// Same paragraph, offset and bias.
bool samePosition(const FTInsertionOffset& a, const FTInsertionOffset& b)
{
    return a == b && a.bias == b.bias;
}

} // namespace

void FormattedText::handleMouseDown(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    currentInsertionOffset = document.getInsertionOffset();
    if (mouseModifiers() & Qt::ShiftModifier) {
        mouseShiftDragSelection(x, y);
        return;
    }
    bool bias = false;
    if (!document.findInsertionPoint(x, y, bias))
        return;
    anchorOffset = document.getInsertionOffset();
    lastEndPosition.clear();
    if (!document.isSelected()) {
        if (const std::optional<FTInsertionOffset> under = document.findXYOffset(x, y)) {
            const auto run = std::dynamic_pointer_cast<FTStyleRun>(document.getObjectAtOffset(*under));
            if (run && !run->HyperLink().isEmpty())
                HyperlinkClick(run->HyperLink());
        }
        blinkCaret(true);
        return;
    }
    // A press inside the selection soon after the press that made it keeps it, so that it can be dragged.
    const bool keep = document.isPositionSelected(&anchorOffset)
                      && TickClock::ticks() - absoluteMouseDownTime <= keepSelectionTicks;
    if (!keep) {
        document.deselectAll();
        update(true, true);
    }
}

bool FormattedText::handleSingleClick(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    VUVUndoManager& manager = *requireObject(undo, "undo manager");
    if (!inMouseDrag) {
        std::shared_ptr<FTParagraph> paragraph;
        std::shared_ptr<FTPicture> picture;
        const int64_t displayHeight = picDisplay ? picDisplay->height() : 0;
        if (document.isPointInPicture(x, y, vScrollValue, displayHeight, paragraph, picture) && picture
            && picture != document.getResizePicture()) {
            document.deselectResizePictures();
            document.setResizePicture(picture, paragraph, x, y);
            manager.startNewInsertion(document.getInsertionOffset());
        }
    }
    requireObject(document.getInsertionPoint(), "caret")->setCaretState(false);
    update(true, true);
    SingleClick(x, y);
    if (document.getResizePicture()) {
        deselectAll();
        return true;
    }
    bool placed = true;
    if (!inMouseDrag) {
        bool bias = false;
        placed = document.findInsertionPoint(x, y, bias);
        if (placed) {
            setStyleBinding(nullptr);
            manager.startNewInsertion(document.getInsertionOffset());
            const FTInsertionOffset caret = document.getInsertionOffset();
            if (document.isPositionSelected(&caret)) {
                deselectAll();
                document.setAnchor();
                return true;
            }
            document.setAnchor();
        }
    }
    // Only the offset is compared: the same offset in another paragraph reports no change.
    const int64_t offset = document.getInsertionOffset().offset;
    if (!document.isSelected() && offset != Lastinsertion) {
        callSelectionChangedEvent();
        Lastinsertion = offset;
    }
    return placed;
}

void FormattedText::handleDoubleClick(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    if (document.isInResizeMode()) {
        // A double click inside the picture being resized leaves everything as it is.
        const std::shared_ptr<FTPicture> picture = requireObject(document.getResizePicture(), "resize picture");
        FTPage* page = nullptr;
        int64_t pictureX = 0;
        int64_t pictureY = 0;
        findPictureCoordinates(picture.get(), page, pictureX, pictureY);
        int64_t clickedPage = 0;
        int64_t clickedX = 0;
        int64_t clickedY = 0;
        convertDisplayToPageCoordinates(x, y, clickedPage, clickedX, clickedY);
        if (page != nullptr && page->getAbsolutePage() == clickedPage
            && picture->isPointWithin(clickedX - pictureX, clickedY - pictureY))
            return;
    }

    const std::shared_ptr<FTInsertionPoint> caret = requireObject(document.getInsertionPoint(), "caret");
    const std::shared_ptr<FTParagraph> paragraph = requireObject(caret->getCurrentParagraph(), "paragraph");
    const int64_t p = paragraph->getAbsoluteIndex();
    const std::u32string text = paragraph->getText(true);
    int64_t s = 0;
    int64_t e = 0;
    wordAround(text, paragraph->getLength(), caret->getOffset().offset, s, e);
    const bool onPicture = s == e && paragraph->isOffsetPicture(s);
    if (e >= s && (onPicture || hasWordText(text, s, e))) {
        document.deselectAll();
        if (onPicture && (mouseModifiers() & Qt::AltModifier)) {
            const auto picture = std::dynamic_pointer_cast<FTPicture>(paragraph->getItem(paragraph->findItem(s, false)));
            if (picture)
                picture->setResizeMode(true);
        }
        document.selectSegment(p, s - 1, p, e);
        anchorLeft = document.newInsertionOffset(p, s - 1);
        anchorRight = document.newInsertionOffset(p, e);
        anchorType = 2;
        update(true, true);
    }
    DoubleClick(x, y);
}

void FormattedText::handleTripleClick(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    const FTInsertionOffset caret = document.getInsertionOffset();
    const std::shared_ptr<FTParagraph> paragraph = requireObject(document.getParagraph(caret.paragraph), "paragraph");
    const int64_t length = paragraph->getLength();
    // The end mark is taken with the paragraph; an empty paragraph selects nothing but its start.
    FTInsertionOffset start = document.newInsertionOffset(caret.paragraph, 0);
    FTInsertionOffset end = document.newInsertionOffset(caret.paragraph, length == 0 ? 0 : length + 1);
    document.deselectAll();
    document.deselectResizePictures();
    document.selectSegment(&start, &end);
    anchorLeft = start;
    anchorRight = end;
    anchorType = 3;
    update(true, true);
    TripleClick(x, y);
}

void FormattedText::mouseDragSelection(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    bool bias = false;
    document.findInsertionPoint(x, y, bias);
    const FTInsertionOffset position = document.getInsertionOffset();
    // Repeated drag events over one place neither select again nor redraw, except at the document's ends.
    if (samePosition(position, lastEndPosition) && !position.isBeginning() && !position.isEnd())
        return;
    lastEndPosition = position.clone();
    lastEndPosition.bias = position.bias;

    if (samePosition(position, anchorOffset) && anchorType == 0) {
        document.deselectAll();
    } else {
        FTInsertionOffset start = anchorOffset.clone();
        FTInsertionOffset end = position;
        if (start.operator_compare(&end) > 0) {
            start = position.clone();
            end = anchorOffset.clone();
        }
        if (anchorType > 0) {
            // Widen to the unit of the double or triple click that began the gesture.
            const bool beforeUnit = start.operator_compare(&anchorLeft) < 0 && end.operator_compare(&anchorRight) <= 0;
            const bool afterUnit = start.operator_compare(&anchorLeft) >= 0 && end.operator_compare(&anchorRight) > 0;
            if (beforeUnit) {
                start = findAnchorPosition(anchorType, start, false).value_or(start);
                end = anchorRight.clone();
            } else if (afterUnit) {
                start = anchorLeft.clone();
                end = findAnchorPosition(anchorType, end, true).value_or(end);
            } else {
                start = anchorLeft.clone();
                end = anchorRight.clone();
            }
        }
        document.selectSegment(&start, &end);
    }
    inMouseDrag = true;
    update(true, true);
}

void FormattedText::mouseShiftDragSelection(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    scrollToMouse(x, y);
    bool bias = false;
    if (!document.findInsertionPoint(x, y, bias))
        return;
    const FTInsertionOffset position = document.getInsertionOffset();
    if (position == lastEndPosition)
        return;
    lastEndPosition = position.clone();
    lastEndPosition.bias = position.bias;

    FTInsertionOffset rangeStart;
    FTInsertionOffset rangeEnd;
    if (document.isSelected()) {
        document.getSelectionRange(rangeStart, rangeEnd);
    } else {
        rangeStart = currentInsertionOffset;
        rangeEnd = currentInsertionOffset;
    }
    FTInsertionOffset pressed = position;
    if (position.operator_compare(&rangeStart) < 0) {
        document.selectSegment(&pressed, &rangeEnd);
        anchorOffset = rangeEnd.clone();
    } else {
        document.selectSegment(&rangeStart, &pressed);
        anchorOffset = rangeStart.clone();
    }
    // The release then leaves the caret where the extension put it.
    inMouseDrag = true;
    update(true, true);
}

void FormattedText::selectWordFromInsertionPoint()
{
    FTDocument& document = *requireObject(doc, "document");
    const FTInsertionOffset caret = document.getInsertionOffset();
    const std::shared_ptr<FTParagraph> paragraph = requireObject(document.getParagraph(caret.paragraph), "paragraph");
    const std::u32string text = paragraph->getText(true);
    int64_t s = 0;
    int64_t e = 0;
    wordAround(text, paragraph->getLength(), caret.offset, s, e);
    if (e < s || !hasWordText(text, s, e))
        return;
    document.deselectAll();
    document.selectSegment(caret.paragraph, s - 1, caret.paragraph, e);
    anchorLeft = document.newInsertionOffset(caret.paragraph, s - 1);
    anchorRight = document.newInsertionOffset(caret.paragraph, e);
    anchorType = 2;
    update(true, true);
}

void FormattedText::mouseWheelScroll(FTScrollbar* hBar, FTScrollbar* vBar, int64_t deltaX, int64_t deltaY, int64_t step)
{
    // The bar holds its value within its range; the sum is held within the bar's type first.
    const auto moved = [step](FTScrollbar& bar, int64_t delta) {
        const int64_t target = int64_t(bar.value()) + step * delta;
        bar.setValue(int(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)));
    };
    if (hBar != nullptr && deltaX != 0)
        moved(*hBar, deltaX);
    if (vBar != nullptr && deltaY != 0)
        moved(*vBar, deltaY);
}
