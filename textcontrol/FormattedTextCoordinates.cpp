// Arithmetic between display, absolute and page coordinates, and the selection's and a picture's rectangles.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTPicture.h"
#include "FTScrollbar.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using Numeric::truncToInt64;

// The control's left edge in its parent's coordinates; the selection and picture rectangles below
// are offset from it.
int64_t FormattedText::controlLeft() const
{
    return x();
}

int64_t FormattedText::controlTop() const
{
    return y();
}

// The page width is scaled before it is compared with the display width. Centring takes half the
// spare room and right alignment takes all of it; a page wider than the display gives 0. For
// example, a display 800 wide with a 600 page at scale 1 gives 100 when centred and 200 when
// right-aligned.
int64_t FormattedText::calculateDisplayAlignmentOffset(Display_Alignment alignment)
{
    const double w = double(getDisplayWidth());
    const double page = requireObject(doc, "document")->getPageWidthLength() * scale;
    switch (alignment) {
    case Display_Alignment::Center:
        return std::max<int64_t>(truncToInt64((w - page) / 2), 0);
    case Display_Alignment::Right:
        return std::max<int64_t>(truncToInt64(w - page), 0);
    default:
        return 0;
    }
}

// The magnitude of the vertical scroll is added, so the sign the scroll value is stored with does
// not matter: a scroll of -300 and y 20 give 320.
int64_t FormattedText::convertDisplayToAbsoluteCoordinates(int64_t y)
{
    return std::llabs(vScrollValue) + y;
}

// The pointer is shifted by the magnitudes of both scroll values and less the alignment offset.
// Below scale 1 the result is divided by the scale to reach unscaled page units; at scale 1 or
// above it is not divided.
void FormattedText::convertDisplayToPageCoordinates(int64_t x, int64_t y, int64_t& page, int64_t& pageX,
                                                    int64_t& pageY)
{
    FTDocument& document = *requireObject(doc, "document");
    const double s = scale;
    const double h = double(std::llabs(hScrollValue));
    const double v = double(std::llabs(vScrollValue));
    const double a = double(xDisplayAlignmentOffset);
    if (isPageViewMode()) {
        const int64_t yAbs = truncToInt64(v + double(y));
        // Each page takes its scaled height plus an unscaled gap. With a gap of 20, a height of
        // 1000 and scale 1, the pitch is 1020, so an absolute y of 2100 falls on page 2.
        const double pitch = double(document.getPageSpace()) + double(document.getPageHeightLength()) * s;
        page = truncToInt64(double(yAbs) / pitch);
        const int64_t top = document.getPageTop(page, s);
        if (s < 1) {
            pageX = truncToInt64((h - a + double(x)) / s);
            pageY = truncToInt64(double(yAbs - top) / s);
        } else {
            pageX = truncToInt64(h - a + double(x));
            pageY = yAbs - top;
        }
        return;
    }
    // Without page view there is a single page. Here the scroll values are added as they are, and
    // only the pointer's own part is divided by the scale.
    page = 0;
    if (s < 1) {
        pageX = truncToInt64(h + (double(x) - a) / s);
        pageY = truncToInt64(v + double(y) / s);
    } else {
        pageX = truncToInt64(h - a + double(x));
        pageY = truncToInt64(v + double(y));
    }
}

// The inputs are taken by value, so callers may pass the same variables as input and output. The
// horizontal scroll is added with its sign, and both results are finally divided by the display
// scale.
void FormattedText::convertPageToDisplayCoordinates(int64_t page, int64_t x, int64_t y, int64_t& displayX,
                                                    int64_t& displayY)
{
    FTDocument& document = *requireObject(doc, "document");
    const double s = scale;
    const int64_t g = document.getPageSpace();
    const int64_t l = document.getPageHeightLength();
    displayX = x + hScrollValue;
    if (s < 1)
        displayY = truncToInt64(double((g + l) * page + y) + double(vScrollValue) / s);
    else
        displayY = truncToInt64((double(g) + double(l) * s) * double(page) + double(y) + double(vScrollValue));
    const double d = getDisplayScale();
    displayX = truncToInt64(double(displayX) / d);
    displayY = truncToInt64(double(displayY) / d);
}

// Clips the rectangle to the control's area less any visible scrollbar. With left 10, a width of
// 400 and a scrollbar 15 wide, the right limit is 395, so a rectangle at x 300 and 200 wide is cut
// to 95.
void FormattedText::constrainToDisplay(int64_t& x, int64_t& y, int64_t& width, int64_t& height)
{
    const int64_t left = controlLeft();
    const int64_t top = controlTop();
    if (x < 0) {
        width = width + x - left;
        x = left;
    }
    if (y < 0) {
        height = height + y - top;
        y = top;
    }
    const int64_t barWidth = scrollbarVisible(vScrollbar) ? vScrollbar->width() : 0;
    if (left + this->width() - barWidth < x + width)
        width = left + this->width() - barWidth - x;
    const int64_t barHeight = scrollbarVisible(hScrollbar) ? hScrollbar->height() : 0;
    if (top + this->height() - barHeight < y + height)
        height = top + this->height() - barHeight - y;
}

// When no page holds the picture, the page is null, both coordinates are 0 and the result is
// false.
bool FormattedText::findPictureCoordinates(FTPicture* picture, FTPage*& page, int64_t& x, int64_t& y)
{
    const std::shared_ptr<FTPage> found = requireObject(doc, "document")->findPageContainingPicture(picture);
    page = found.get();
    if (found == nullptr) {
        x = 0;
        y = 0;
        return false;
    }
    found->findPictureCoordinates(picture, x, y);
    // The picture's height is taken off the page's y before the display scale is applied.
    y = truncToInt64((double(y) - picture->getHeight(displayScale)) * getDisplayScale());
    return true;
}

// There are three cases: with no selection the whole control is returned; in resize mode the
// picture's box is returned; otherwise the bounds of every selected line are returned.
void FormattedText::findSelectionRectangle(int64_t& x, int64_t& y, int64_t& width, int64_t& height)
{
    FTDocument& document = *requireObject(doc, "document");
    const int64_t left = controlLeft();
    const int64_t top0 = controlTop();
    const double s = scale;
    const int64_t a = xDisplayAlignmentOffset;

    if (!document.isSelected()) {
        x = left;
        y = top0;
        width = this->width();
        height = this->height();
        return;
    }

    if (document.isInResizeMode()) {
        const std::shared_ptr<FTPicture> pic = requireObject(document.getResizePicture(), "resize picture");
        int64_t page = 0;
        // The page this reports is discarded, and the caret's page is used for the conversion
        // below.
        pic->getLastDrawnCoordinates(page, x, y);
        if (isPageViewMode()) {
            // The caret's page, not the one the picture reported.
            const auto proxy = requireObject(requireObject(document.getInsertionPoint(), "caret")->getCurrentProxyParagraph(),
                                             "caret piece");
            convertPageToDisplayCoordinates(proxy->getAbsolutePage(), x, y, x, y);
        }
        if (s < 1) {
            x = truncToInt64(double(x) * s);
            y = truncToInt64(double(y) * s);
        }
        x += left;
        y += top0;
        width = truncToInt64(pic->getWidth(s, 0));
        height = truncToInt64(pic->getHeight(s));
        // The drawn y is the picture's lower edge, so the height is subtracted to reach its top.
        y -= height;
        x += a;
        constrainToDisplay(x, y, width, height);
        return;
    }

    x = 0;
    y = 0;
    width = 0;
    height = 0;
    // These starting values are replaced by the first line that reports a selection; the check
    // below keeps them from ever reaching the result.
    int64_t minX = 2147483647;
    int64_t maxX = -2147483647;
    int64_t firstPage = 2147483647;
    int64_t lastPage = 0;
    int64_t top = 0;
    int64_t bottom = 0;
    bool first = true;
    for (const std::shared_ptr<FTParagraph>& paragraph : document.getSelectedParagraphs()) {
        if (paragraph == nullptr)
            continue;
        for (int64_t i = 0; i < paragraph->getProxyItemCount(); ++i) {
            const std::shared_ptr<FTParagraphProxy> piece = paragraph->getProxyItem(i);
            if (piece == nullptr)
                continue;
            for (int64_t l = piece->getLineStart(); l <= piece->getLineEnd(); ++l) {
                const std::shared_ptr<FTLine> line = paragraph->getLine(l);
                if (line == nullptr)
                    continue;
                int64_t lx = 0;
                int64_t ly = 0;
                int64_t lw = 0;
                int64_t lh = 0;
                if (!line->getSelectionDimensions(lx, ly, lw, lh))
                    continue;
                // The top comes from the first reporting line and the bottom from the last, in
                // iteration order. They are not a minimum and a maximum.
                if (first) {
                    top = ly;
                    first = false;
                }
                bottom = ly + lh;
                minX = std::min(minX, lx);
                maxX = std::max(maxX, lx + lw);
                firstPage = std::min(firstPage, piece->getPage());
                lastPage = std::max(lastPage, piece->getPage());
            }
        }
    }
    // No line reported a selected item: the selection has no extent on screen, so the answer is the empty
    // rectangle at the control's corner rather than a width made of the search's starting values.
    if (first) {
        x = left;
        y = top0;
        width = 0;
        height = 0;
        return;
    }
    int64_t ignored = 0;
    // The top is converted on the first page and the bottom on the last page; the x output is not
    // needed.
    convertPageToDisplayCoordinates(firstPage, 0, top, ignored, top);
    convertPageToDisplayCoordinates(lastPage, 0, bottom, ignored, bottom);
    x = int64_t(std::llround(double(minX) / pContext_ScaleFactor));
    y = top;
    if (!isPageViewMode()) {
        if (s < 1) {
            x = truncToInt64(double(x) * s);
            y = truncToInt64(double(y) * s);
        }
        x += left;
        // Outside page view the vertical scroll is applied here, after any scaling.
        y = y + top0 - vScrollValue;
        width = maxX - minX;
        height = bottom - top;
        if (s < 1) {
            width = truncToInt64(double(width) * s);
            height = truncToInt64(double(height) * s);
        }
    } else {
        // The gaps between pages are not scaled. With a gap of 20, first page 2, y 540 and scale
        // 0.5, g is 40, and y becomes (540-40)*0.5+40 = 290.
        if (s < 1) {
            const double g = double(requireObject(doc, "document")->getPageSpace() * firstPage);
            x = truncToInt64(double(x) * s);
            y = truncToInt64((double(y) - g) * s + g);
        }
        x = left + x + hScrollValue;
        y = top0 + y;
        width = maxX - minX;
        height = bottom - top;
        if (s < 1) {
            // The height keeps the gaps between the first and last pages at full size and scales
            // only the rest.
            const double g = double(requireObject(doc, "document")->getPageSpace() * (lastPage - firstPage));
            width = truncToInt64(double(width) * s);
            height = truncToInt64((double(height) - g) * s + g);
        }
    }
    // The alignment offset is added last in both view modes, and this rectangle is not clipped to
    // the display.
    x += a;
}
