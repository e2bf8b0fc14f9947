// A page's drawing in normal and page view: off screen into the clipping page, then onto the display, or
// straight onto the display where that gives the same pixels.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTPage.h"
#include "FTParagraphProxy.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Whether a page drawn straight onto the display, inside the rectangle the clipping page would be copied
// to, gives the pixels of the copy: the copy is one to one (zoom 1 or more, a display context neither
// scaled nor transformed), and the opaque page background that every drawing starts with replaces all
// the clipping page held, so its earlier drawings never show and its copy replaces what it covers.
bool drawsStraight(Graphics* g, FTDocument* document, double scale)
{
    return g != nullptr && scale >= 1 && document->getPageBackgroundColor().alpha() == 0 && g->scaleX() == 1 &&
           g->scaleY() == 1 && g->frameTransform().isIdentity();
}

} // namespace

void FTPage::drawNormalViewMode(Graphics* g, FTDocument* document, int64_t x, int64_t y,
                                FTInsertionPoint* insertionPoint)
{
    requireObject(document, "document");
    // The caret may have the document composed again while a piece draws it, which can replace this page.
    const std::shared_ptr<FTBase> keepAlive = weak_from_this().lock();
    FTControl& owner = control();
    const double scale = owner.getScale();
    const double displayScale = owner.getDisplayScale();
    const std::shared_ptr<Picture> clipping = document->getClippingPage();
    requireObject(clipping, "clipping page");
    const int64_t viewHeight = clipping->height();
    // Straight onto the display, the rest of a display wider or taller than the page is filled first, as
    // the copy fills it.
    std::unique_ptr<Graphics> onDisplay;
    if (!owner.isPageViewMode() && drawsStraight(g, document, scale)) {
        const double pw = double(clipping->width());
        if (!(x <= 0 && double(x) + pw >= double(g->width()) && double(viewHeight) >= double(g->height()))) {
            g->setForeColor(document->getPageBackgroundColor());
            g->fillRect(0, 0, double(g->width()), double(g->height()));
        }
        onDisplay = g->clip(double(x), 0, pw, double(viewHeight));
    }
    Graphics& c = onDisplay ? *onDisplay : clipping->graphics();

    c.setForeColor(document->getPageBackgroundColor());
    c.fillRect(0, 0, double(clipping->width()), double(viewHeight));
    owner.callPrePageDraw(&c, this, false, 1.0);

    // The view's top edge lies at −g0 from the top of the first piece: the scroll less the top margin.
    const double f = std::trunc(displayScale * FTUtilities::getScaledLength(document->getTopMargin(), 1, 72));
    const double g0 = f + double(y);
    startParagraphNormalMode = findParagraphIndex(int64_t(std::trunc(-g0)));
    endParagraphNormalMode =
        std::min(findParagraphIndex(int64_t(std::trunc(-g0 + double(viewHeight)))) + 2, getParagraphCount() - 1);

    double top = double(findParagraphPosition(startParagraphNormalMode)) + g0;
    for (int64_t i = startParagraphNormalMode; i <= endParagraphNormalMode; ++i) {
        // Held while it draws: a host hook run from the drawing may rebuild the page's list.
        const std::shared_ptr<FTParagraphProxy> piece = getParagraph(i);
        if (piece == nullptr)
            break;
        top += double(piece->drawNormalView(&c, i != 0, top, insertionPoint));
    }

    if (document->showMarginGuides()) {
        c.setForeColor(document->getMarginGuideColor());
        c.setPenWidth(1);
        c.setPenHeight(1);
        // At page coordinates: the copy onto the display at x carries the sideways scroll.
        const int64_t left =
            int64_t(std::trunc(FTUtilities::getScaledLength(document->getLeftMargin(), displayScale, 72)));
        int64_t t = int64_t(std::trunc(FTUtilities::getScaledLength(document->getTopMargin(), displayScale, 72) +
                                       double(y)));
        const int64_t w =
            int64_t(std::trunc(FTUtilities::getScaledLength(document->getMarginWidth(), displayScale, 72)));
        int64_t h = document->getPageHeightLength();
        // A page taller than the view: an edge outside the view moves just beyond it, so only the edges
        // that show are drawn.
        if (h > viewHeight) {
            const int64_t bottom = t + h;
            if (t < 0) {
                t = -1;
                h = bottom + 1;
            }
            if (bottom > viewHeight)
                h = viewHeight + t + 3;
        }
        c.drawRect(double(left - 2), double(t - 2), double(w + 4), double(h + 4));
    }

    owner.callPostPageDraw(&c, this, false, 1.0);
    if (!onDisplay)
        drawPage(g, clipping.get(), x, 0, scale);
}

void FTPage::drawPageViewMode(Graphics* g, FTDocument* document, int64_t x, int64_t y,
                              FTInsertionPoint* insertionPoint, bool printing, double printScale)
{
    requireObject(document, "document");
    requireObject(g, "graphics");
    // The caret may have the document composed again while a piece draws it, which can replace this page.
    const std::shared_ptr<FTBase> keepAlive = weak_from_this().lock();
    FTControl& owner = control();
    const double scale = printing ? printScale : owner.getScale();
    const double displayScale = printing ? printScale : owner.getDisplayScale();

    // The frame lies on the display around the page, outside the off-screen picture.
    if (owner.displayMoved() && !printing && owner.UsePageShadow()) {
        const double w = document->getPageWidthLength() * scale;
        const double h = double(document->getPageHeightLength()) * scale;
        for (int64_t i = 0; i <= 6; ++i) {
            g->setForeColor(document->getPageBorderColor(i));
            g->drawRect(double(x - i), double(y - i), w + double(2 * i), h + double(2 * i));
        }
        g->setPenHeight(1);
        g->setPenWidth(1);
    }

    std::shared_ptr<Picture> clipping;
    std::unique_ptr<Graphics> onDisplay;
    Graphics* target = g;
    if (!printing) {
        clipping = document->getClippingPage();
        requireObject(clipping, "clipping page");
        if (owner.isPageViewMode() && drawsStraight(g, document, scale)) {
            onDisplay = g->clip(double(x), double(y), double(clipping->width()), double(clipping->height()));
            target = onDisplay.get();
        } else {
            target = &clipping->graphics();
        }
    }
    target->setForeColor(document->getPageBackgroundColor());
    target->fillRect(0, 0, double(target->width()), double(target->height()));
    owner.callPrePageDraw(target, this, printing, printScale);

    double top = FTUtilities::getScaledLength(document->getTopMargin(), displayScale, 72);
    for (int64_t i = 0; i < getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraphProxy> piece = getParagraph(i);
        if (piece == nullptr)
            break;
        top += double(piece->drawPageView(target, i != 0, top, insertionPoint, printing, displayScale));
    }

    if (document->showMarginGuides() && !printing) {
        target->setForeColor(document->getMarginGuideColor());
        target->setPenWidth(1);
        target->setPenHeight(1);
        const double left = FTUtilities::getScaledLength(document->getLeftMargin(), displayScale, 72);
        const double t = FTUtilities::getScaledLength(document->getTopMargin(), displayScale, 72);
        const double w = FTUtilities::getScaledLength(document->getMarginWidth(), displayScale, 72);
        const double h = FTUtilities::getScaledLength(document->getMarginHeight(), displayScale, 72);
        target->drawRect(left - 2, t - 2, w + 4, h + 4);
    }

    owner.callPostPageDraw(target, this, printing, printScale);
    if (!printing && !onDisplay)
        drawPage(g, clipping.get(), x, y, scale);
}

void FTPage::drawPage(Graphics* g, Picture* picture, int64_t x, int64_t y, double scale)
{
    requireObject(g, "graphics");
    requireObject(picture, "picture");
    const double pw = double(picture->width());
    const double ph = double(picture->height());
    if (control().isPageViewMode()) {
        if (scale < 1)
            g->drawPicture(*picture, double(x), double(y), pw * scale, ph * scale, 0, 0, pw, ph);
        else
            g->drawPicture(*picture, double(x), double(y));
        return;
    }
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    // The clipping page is filled with the page background before anything is drawn on it and only ever
    // drawn over, so with an opaque background it hides whatever it covers: the display needs no fill
    // under it when it covers all of it.
    const bool covered = scale >= 1 && x <= 0 && double(x) + pw >= double(g->width()) && ph >= double(g->height()) &&
                         picture == document->getClippingPage().get() &&
                         document->getPageBackgroundColor().alpha() == 0;
    if (!covered) {
        g->setForeColor(document->getPageBackgroundColor());
        g->fillRect(0, 0, double(g->width()), double(g->height()));
    }
    if (scale < 1)
        g->drawPicture(*picture, double(x), 0, double(g->width()), double(g->height()), 0, 0, pw, ph);
    else
        g->drawPicture(*picture, double(x), 0);
}
