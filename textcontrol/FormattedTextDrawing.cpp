// The control's update cycle: deferred and immediate updates, the display picture, paint, caret blink gate.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTScrollbar.h"
#include "FTUpdateTimer.h"
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

void FormattedText::update()
{
    if (inhibitUpdates)
        return;
    updateFlag = true;
    updateDue();
}

void FormattedText::updateDue()
{
    if (updateTimer != nullptr)
        updateTimer->wake();
}

void FormattedText::setScrollToCaretFlag(bool on)
{
    scrollToCaretFlag = on;
    if (on)
        updateDue();
}

void FormattedText::update(bool compose, bool draw)
{
    if (inhibitUpdates || !initialized)
        return;
    // Every immediate update counts towards the diagnostic report, failed ones included.
    QElapsedTimer clock;
    clock.start();
    struct Count {
        FormattedText& c;
        QElapsedTimer& t;
        ~Count()
        {
            ++c.updateCallsTotal;
            c.updateTimeTotal += double(t.nsecsElapsed()) / 1000.0;
        }
    } count{*this, clock};
    updateFlag = false;
    FTDocument& document = *requireObject(doc, "document");
    const int64_t paragraphs = document.getParagraphCount();
    // Page contents shift when paragraphs come or go, so every page is redrawn.
    if (paragraphs != lastParagraphCount + 1) {
        document.markAllPagesDirty();
        lastParagraphCount = paragraphs - 1;
    }
    if (compose) {
        document.compose();
        adjustScrollbarParameters();
    }
    if (draw) {
        this->draw();
        caretDue = false;
    }
    QWidget::update();
}

void FormattedText::updateDraw()
{
    if (inhibitUpdates || doc == nullptr)
        return;
    if (updateFlag)
        update(doc->hasDirtyParagraphs(), true);
    else if (caretDue)
        updateCaret();
    // After the update, so that the caret is brought into view against the fresh layout.
    if (scrollToCaretFlag) {
        scrollToCaret();
        scrollToCaretFlag = false;
    }
}

void FormattedText::updateFull()
{
    if (inhibitUpdates)
        return;
    hasMoved = true;
    requireObject(doc, "document")->markAllParagraphsDirty();
    update(true, true);
}

void FormattedText::updatePages(bool compose, bool draw)
{
    requireObject(doc, "document")->markAllPagesDirty();
    update(compose, draw);
}

void FormattedText::updatePartial(int64_t before, int64_t after)
{
    hasMoved = true;
    requireObject(doc, "document")->markAllVisibleParagraphsDirty(before, after);
    update(true, true);
}

bool FormattedText::setInhibitUpdates(bool value)
{
    const bool previous = inhibitUpdates;
    inhibitUpdates = value;
    return previous;
}

void FormattedText::invalidateBackground()
{
    hasMoved = true;
}

void FormattedText::adjustDisplayPicture()
{
    // The bars are children of the control, so their positions are already relative to it.
    const int64_t verticalOverlap = scrollbarVisible(vScrollbar) ? width() - vScrollbar->x() - 1 : 0;
    const int64_t horizontalOverlap = scrollbarVisible(hScrollbar) ? height() - hScrollbar->y() - 1 : 0;
    const int64_t w = std::max<int64_t>(width() - verticalOverlap - 2, 1);
    const int64_t h = std::max<int64_t>(height() - horizontalOverlap - 2, 1);
    const auto pw = int64_t(std::round(double(w) * pContext_ScaleFactor));
    const auto ph = int64_t(std::round(double(h) * pContext_ScaleFactor));
    if (picDisplay == nullptr || picDisplay->width() != pw || picDisplay->height() != ph)
        picDisplay = std::make_shared<Picture>(pw, ph);
    if (doc != nullptr)
        doc->adjustClippingPage();
}

void FormattedText::draw()
{
    if (inhibitUpdates)
        return;
    if (LastVScrollValue != vScrollValue || LastHScrollValue != hScrollValue)
        hasMoved = true;
    // A full draw may change anything under the caret; a blink's own draw only the caret's phase.
    if (displayWithin == nullptr)
        caretPixels.reset();
    // Placed again by the caret's page piece, if that is drawn.
    caretArea = QRect();
    drawBackground();
    PreDisplayDraw(*requireObject(getDisplay(), "display"));
    xDisplayAlignmentOffset = calculateDisplayAlignmentOffset(DisplayAlignment);
    // Single view never scrolls sideways.
    const int64_t x = isSingleViewMode() ? xDisplayAlignmentOffset : hScrollValue + xDisplayAlignmentOffset;
    requireObject(doc, "document")->draw(x, vScrollValue, requireObject(picDisplay, "display")->height());
    PostDisplayDraw(*requireObject(getDisplay(), "display"));
    LastVScrollValue = vScrollValue;
    LastHScrollValue = hScrollValue;
    hasMoved = false;
    keepCaretPixels();
}

void FormattedText::drawBackground()
{
    // In page view without a move the pages repaint over their own area and the rest stays.
    if (!hasMoved && isPageViewMode())
        return;
    Graphics& g = *requireObject(getDisplay(), "display");
    g.setForeColor(isPageViewMode() ? BackgroundColor() : Color::white());
    g.fillRect(0, 0, double(picDisplay->width()), double(picDisplay->height()));
}

void FormattedText::Event_Paint(Graphics& g)
{
    if (picDisplay != nullptr) {
        const int64_t w = picDisplay->width();
        const int64_t h = picDisplay->height();
        const double wp = std::round(double(w) / pContext_ScaleFactor);
        const double hp = std::round(double(h) / pContext_ScaleFactor);
        if (int64_t(wp) == w)
            g.drawPicture(*picDisplay, 1, 1);
        else
            g.drawPicture(*picDisplay, 1, 1, wp, hp, 0, 0, double(w), double(h));
    }
    drawCorner(g);
    drawBorder(g);
    Paint(g);
}

void FormattedText::drawCorner(Graphics& g)
{
    if (!scrollbarVisible(hScrollbar) || !scrollbarVisible(vScrollbar))
        return;
    const int64_t x = hScrollbar->x() + hScrollbar->width();
    const int64_t y = vScrollbar->y() + vScrollbar->height();
    g.setForeColor(CornerColor);
    g.fillRect(double(x), double(y), double(width() - x), double(height() - y));
}

void FormattedText::drawBorder(Graphics& g)
{
    if (!DrawControlBorder)
        return;
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.setForeColor(BorderColor);
    g.drawRect(0, 0, double(g.width()), double(g.height()));
}

Graphics* FormattedText::getDisplay()
{
    if (picDisplay == nullptr)
        return nullptr;
    return displayWithin != nullptr ? displayWithin.get() : &picDisplay->graphics();
}

void FormattedText::blinkCaret(bool visible)
{
    if (ReadOnly() || !focusState || doc == nullptr || doc->isSelected() || inMouseDrag || doc->isInResizeMode())
        return;
    doc->blinkCaret(visible);
    // Like any deferred update, a blink asked for while updates are held back is not remembered.
    if (inhibitUpdates)
        return;
    caretDue = true;
    updateDue();
}

void FormattedText::caretPlaced(const Graphics& g, double x, double y, double width, double height)
{
    if (picDisplay == nullptr)
        return;
    Graphics& display = picDisplay->graphics();
    if (!g.sharesSurface(display)) {
        caretArea.reset();
        return;
    }
    // Device pixels back to the display's own, widened by a pixel for the edges of a line off whole pixels.
    const QRectF device = g.deviceTransform().mapRect(QRectF(x, y, width, height).normalized());
    const QRect area = display.deviceTransform().inverted().mapRect(device).toAlignedRect().adjusted(-1, -1, 1, 1);
    caretArea = area & QRect(0, 0, int(picDisplay->width()), int(picDisplay->height()));
}

void FormattedText::updateCaret()
{
    caretDue = false;
    if (inhibitUpdates || !initialized || doc == nullptr || picDisplay == nullptr)
        return;
    // After a scroll, a move or a change not drawn yet, the caret's last place says nothing of the screen.
    const bool still = !hasMoved && LastVScrollValue == vScrollValue && LastHScrollValue == hScrollValue &&
                       !doc->hasDirtyParagraphs();
    if (!still || !caretArea) {
        update(doc->hasDirtyParagraphs(), true);
        return;
    }
    const QRect area = *caretArea;
    // The caret is out of view: the screen shows the same either way.
    if (area.isEmpty())
        return;
    if (const Picture* kept = keptCaretPixels(area)) {
        picDisplay->graphics().drawPicture(*kept, area.x(), area.y(), area.width(), area.height(), 0, 0,
                                           double(kept->width()), double(kept->height()));
    } else {
        {
            displayWithin = picDisplay->graphics().within(area.x(), area.y(), area.width(), area.height());
            const auto release = qScopeGuard([this] { displayWithin.reset(); });
            draw();
        }
        // The drawing placed the caret elsewhere (its piece laid out anew): the whole display follows.
        if (caretArea != area) {
            update(false, true);
            return;
        }
    }
    // The display picture sits at (1, 1), scaled down to points on a screen of more pixels per point.
    const double w = double(picDisplay->width());
    const double h = double(picDisplay->height());
    const double sx = std::round(w / pContext_ScaleFactor) / w;
    const double sy = std::round(h / pContext_ScaleFactor) / h;
    QRect onScreen = area;
    if (sx != 1.0 || sy != 1.0) {
        // Smoothing reaches a pixel further.
        onScreen = QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy)
                       .toAlignedRect()
                       .adjusted(-1, -1, 1, 1);
    }
    QWidget::update(onScreen.translated(1, 1));
}

bool FormattedText::CaretPixels::fits(const QRect& at, const FTInsertionOffset& place, uint32_t caretColour) const
{
    return area == at && paragraph == place.paragraph && offset == place.offset && bias == place.bias &&
           colour == caretColour;
}

void FormattedText::keepCaretPixels()
{
    const std::shared_ptr<FTInsertionPoint> caret = doc != nullptr ? doc->getInsertionPoint() : nullptr;
    // Pixels are kept only where the display's places are its pixels.
    if (!caretArea || caretArea->isEmpty() || caret == nullptr || picDisplay == nullptr ||
        !picDisplay->graphics().deviceTransform().isIdentity()) {
        caretPixels.reset();
        return;
    }
    const QRect area = *caretArea;
    const FTInsertionOffset place = doc->getInsertionOffset();
    const uint32_t colour = CaretColor().rgb();
    if (!caretPixels || !caretPixels->fits(area, place, colour))
        caretPixels = CaretPixels{area, place.paragraph, place.offset, place.bias, colour, {}};
    caretPixels->phase[caret->getCaretState() ? 1 : 0] = std::make_shared<Picture>(picDisplay->image().copy(area));
}

const Picture* FormattedText::keptCaretPixels(const QRect& area)
{
    const std::shared_ptr<FTInsertionPoint> caret = doc->getInsertionPoint();
    if (!caretPixels || caret == nullptr || !caretPixels->fits(area, doc->getInsertionOffset(), CaretColor().rgb()))
        return nullptr;
    return caretPixels->phase[caret->getCaretState() ? 1 : 0].get();
}

void FormattedText::changeMarginGuides(bool show)
{
    m_showMarginGuides = show;
    update(true, true);
}

void FormattedText::clearKeyStrokeTiming()
{
    keyStrokesTotal = 0;
    keyTimeTotal = 0;
}

namespace {
// Seconds with nine decimals, from microseconds.
QString seconds(double microseconds)
{
    return QLocale::c().toString(microseconds / 1000000.0, 'f', 9);
}

// The average of a count that is still 0 reads 0 rather than "NaN".
QString averageSeconds(double totalMicroseconds, int64_t count)
{
    return seconds(count == 0 ? 0.0 : totalMicroseconds / double(count));
}
} // namespace

QString FormattedText::getOptimizationData()
{
    const QString eol = QStringLiteral("\n");
    return QStringLiteral("Key strokes = ") + QString::number(keyStrokesTotal) + QStringLiteral(" Total time = ")
           + seconds(keyTimeTotal) + QStringLiteral(" Average Time = ") + averageSeconds(keyTimeTotal, keyStrokesTotal)
           + eol + QStringLiteral("Updates = ") + QString::number(updateCallsTotal) + QStringLiteral(" Total time = ")
           + seconds(updateTimeTotal) + QStringLiteral(" Average Time = ")
           + averageSeconds(updateTimeTotal, updateCallsTotal) + eol;
}
