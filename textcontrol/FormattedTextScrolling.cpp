// Scrolling through the host's scroll bars: taking, placing and sizing the bars, recording positions, and
// bringing the caret, the selection or a dragged pointer into view.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTScrollbar.h"
#include "FTUtilities.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

using Numeric::truncToInt64;

namespace {
// Scroll bar values are ints; a document longer than that scrolls as far as an int reaches.
int toBarValue(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// The top of a piece on its page in page view, as drawing the page places it: the scaled top margin and
// the heights of the pieces above it. It comes from the layout, so a page that was never drawn answers
// the same as one on screen (a piece's own y position is only set when its page is drawn).
double pageViewPieceTop(FTDocument& document, const FTParagraphProxy& piece, double displayScale)
{
    double top = FTUtilities::getScaledLength(document.getTopMargin(), displayScale, 72);
    const std::shared_ptr<FTPage> page = document.getPage(piece.getAbsolutePage());
    if (page == nullptr)
        return piece.getYPosition();
    for (int64_t i = 0; i < page->getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraphProxy> above = page->getParagraph(i);
        if (above == nullptr)
            break;
        if (above.get() == &piece)
            return top;
        top += above->getHeight(i != 0, displayScale);
    }
    return piece.getYPosition();
}

} // namespace

bool FormattedText::scrollbarVisible(const FTScrollbar* bar) const
{
    return bar != nullptr && !bar->isHidden();
}

void FormattedText::openScrollbars()
{
    hScrollbar = GetHorizontalScrollbar();
    vScrollbar = GetVerticalScrollbar();
    for (FTScrollbar* bar : {hScrollbar.data(), vScrollbar.data()}) {
        if (bar == nullptr)
            continue;
        if (!bar->isOpen())
            bar->Event_Open();
        bar->setTarget(this);
        // Qt hides a widget that changes parent; a bar the host did not hide stays shown.
        const bool hidden = bar->isHidden() && bar->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (bar->parentWidget() != this)
            bar->setParent(this);
        bar->setVisible(!hidden);
    }
}

void FormattedText::adjustScrollbars()
{
    // The bars are the control's children: the control's own left and top are 0 for them.
    const bool hVisible = scrollbarVisible(hScrollbar);
    const bool vVisible = scrollbarVisible(vScrollbar);
    const int w = width();
    const int h = height();
    if (vScrollbar != nullptr) {
        const int barWidth = vScrollbar->width();
        const int barHeight = hVisible ? h - hScrollbar->height() - 1 : h - 2;
        vScrollbar->setGeometry(w - barWidth - 1, 1, barWidth, barHeight);
    }
    if (hScrollbar != nullptr) {
        const int barHeight = hScrollbar->height();
        const int barWidth = vVisible ? w - vScrollbar->width() : w - 2;
        hScrollbar->setGeometry(1, h - barHeight - 1, barWidth, barHeight);
    }
}

void FormattedText::adjustScrollbarParameters()
{
    FTDocument& document = *requireObject(doc, "document");
    bool visibilityChanged = false;
    if (vScrollbar != nullptr) {
        const double total = document.getTotalPageLength();
        const double h = double(getDisplayHeight());
        if (total > h) {
            vScrollbar->setMaximum(toBarValue(truncToInt64(total - h)));
            vScrollbar->setPageStep(toBarValue(truncToInt64(h * 0.75)));
            if (VScrollbarAutoHide && vScrollbar->isHidden()) {
                vScrollbar->setVisible(true);
                visibilityChanged = true;
            }
        } else {
            vScrollbar->setMaximum(0);
            vScrollbar->setPageStep(0);
            if (VScrollbarAutoHide && !vScrollbar->isHidden()) {
                vScrollbar->setVisible(false);
                visibilityChanged = true;
            }
        }
    }
    if (hScrollbar != nullptr) {
        const double total = double(document.getPageSpace()) + document.getPageWidthLength() * scale;
        const double w = double(getDisplayWidth());
        if (total > w) {
            hScrollbar->setMaximum(toBarValue(truncToInt64(total - w)));
            // Half the whole page width, not half the display.
            hScrollbar->setPageStep(toBarValue(truncToInt64(total / 2)));
            if (HScrollbarAutoHide && hScrollbar->isHidden()) {
                hScrollbar->setVisible(true);
                visibilityChanged = true;
            }
        } else {
            hScrollbar->setMaximum(0);
            hScrollbar->setPageStep(0);
            if (HScrollbarAutoHide && !hScrollbar->isHidden()) {
                hScrollbar->setVisible(false);
                visibilityChanged = true;
            }
        }
    }
    if (visibilityChanged)
        resize();
}

void FormattedText::showHorizontalScrollbar(bool show)
{
    if (hScrollbar == nullptr || !hScrollbar->isHidden() == show)
        return;
    hScrollbar->setVisible(show);
    adjustScrollbars();
    adjustDisplayPicture();
    resize();
}

void FormattedText::showVerticalScrollbar(bool show)
{
    if (vScrollbar == nullptr || !vScrollbar->isHidden() == show)
        return;
    vScrollbar->setVisible(show);
    adjustScrollbars();
    adjustDisplayPicture();
    resize();
}

void FormattedText::hScroll(int64_t position)
{
    if (inhibitScroll)
        return;
    hScrollValue = -position;
    update(false, true);
    ScrollChanged(vScrollValue, hScrollValue);
}

void FormattedText::vScroll(int64_t position)
{
    if (inhibitScroll)
        return;
    // Outside page view a reduced zoom scrolls the unreduced layout.
    if (!isPageViewMode() && scale < 1.0)
        vScrollValue = -truncToInt64(double(position) / scale);
    else
        vScrollValue = -position;
    update(false, true);
    ScrollChanged(vScrollValue, hScrollValue);
}

void FormattedText::hScrollTo(int64_t position)
{
    if (hScrollbar == nullptr)
        return;
    const int target = toBarValue(std::clamp<int64_t>(position, 0, std::max(0, hScrollbar->maximum())));
    // Setting the value reports the change back through hScroll.
    if (hScrollbar->value() != target)
        hScrollbar->setValue(target);
}

void FormattedText::vScrollTo(int64_t position)
{
    if (vScrollbar == nullptr)
        return;
    const int target = toBarValue(std::clamp<int64_t>(position, 0, std::max(0, vScrollbar->maximum())));
    if (vScrollbar->value() != target)
        vScrollbar->setValue(target);
}

int64_t FormattedText::getVScrollbarMaximum()
{
    return vScrollbar == nullptr ? 0 : vScrollbar->maximum();
}

void FormattedText::setVScrollbarValue(int64_t value)
{
    if (vScrollbar != nullptr)
        vScrollbar->setValue(toBarValue(value));
}

void FormattedText::scrollToCaret()
{
    FTDocument& document = *requireObject(doc, "document");
    const std::shared_ptr<FTInsertionPoint> caret = requireObject(document.getInsertionPoint(), "caret");
    const std::shared_ptr<FTParagraphProxy> piece = requireObject(caret->getCurrentProxyParagraph(), "caret piece");
    const int64_t offset = caret->getOffset().offset;
    const int64_t margin = truncToInt64(30 * displayScale);
    const int64_t v = std::llabs(vScrollValue);
    const int64_t h = std::llabs(hScrollValue);
    const int64_t displayHeight = getDisplayHeight();
    const int64_t displayWidth = getDisplayWidth();

    const int64_t lineBottom = truncToInt64(piece->findLineHeightToOffset(offset, false, scale));
    const int64_t caretBottom =
        isPageViewMode()
            ? truncToInt64(pageViewPieceTop(document, *piece, displayScale)
                           + double(document.getStartOfPageDistance(piece->getAbsolutePage())) + double(lineBottom))
            : truncToInt64(piece->getYPosition() + double(lineBottom));
    if (caretBottom < 0)
        return;
    if (caretBottom <= v + margin) {
        const double lineTop = piece->findLineHeightToOffset(offset, true, scale);
        vScrollTo(truncToInt64(double(caretBottom - lineBottom) + lineTop - double(margin)));
    } else if (caretBottom > v + displayHeight - margin) {
        vScrollTo(caretBottom - displayHeight + margin);
    }

    // Edit view never scrolls sideways.
    if (isEditViewMode())
        return;
    FTParagraph* paragraph = requireObject(piece->getParent(), "paragraph");
    const int64_t caretX = truncToInt64(caret->getCaretOffset(false) + paragraph->getLeftMarginWidth()
                                        + document.getLeftMarginWidth());
    if (caretX <= h + margin)
        hScrollTo(std::max<int64_t>(caretX - margin, 0));
    else if (caretX >= h + displayWidth - margin)
        hScrollTo(std::max<int64_t>(caretX + margin - displayWidth, 0));
}

void FormattedText::scrollToSelection()
{
    FTDocument& document = *requireObject(doc, "document");
    if (!document.isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    // The caret keeps the horizontal offset it had, which the sideways test then uses.
    document.setInsertionPoint(&start, false);
    scrollToCaret();
    document.selectSegment(&start, &end);
    update(true, true);
}

void FormattedText::scrollToMouse(int64_t x, int64_t y)
{
    const int64_t displayHeight = getDisplayHeight();
    const int64_t displayWidth = getDisplayWidth();
    if (y < 0 || y > displayHeight) {
        const int64_t v = std::llabs(vScrollValue);
        const int64_t t = std::max<int64_t>(v + y, 0);
        if (t <= v)
            vScrollTo(t);
        else if (t > v + displayHeight)
            vScrollTo(t - displayHeight);
    }
    if (x < 0 || x > displayWidth) {
        const int64_t h = std::llabs(hScrollValue);
        const int64_t t = std::max<int64_t>(h + x, 0);
        if (t <= h)
            hScrollTo(t);
        else if (t > h + displayWidth)
            hScrollTo(t - displayWidth);
    }
}
