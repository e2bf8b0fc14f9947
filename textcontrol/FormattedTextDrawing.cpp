// The control's update cycle: deferred and immediate updates, the display picture, paint, caret blink gate.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTScrollbar.h"
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cmath>

void FormattedText::update()
{
    if (!inhibitUpdates)
        updateFlag = true;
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
    if (draw)
        this->draw();
    QWidget::update();
}

void FormattedText::updateDraw()
{
    if (inhibitUpdates || doc == nullptr)
        return;
    if (updateFlag)
        update(doc->hasDirtyParagraphs(), true);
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
    drawBackground();
    PreDisplayDraw(*requireObject(getDisplay(), "display picture"));
    xDisplayAlignmentOffset = calculateDisplayAlignmentOffset(DisplayAlignment);
    // Single view never scrolls sideways.
    const int64_t x = isSingleViewMode() ? xDisplayAlignmentOffset : hScrollValue + xDisplayAlignmentOffset;
    (void)x; // TEMP: the document's own drawing is merged next
    requireObject(doc, "document");
    PostDisplayDraw(*requireObject(getDisplay(), "display picture"));
    LastVScrollValue = vScrollValue;
    LastHScrollValue = hScrollValue;
    hasMoved = false;
}

void FormattedText::drawBackground()
{
    // In page view without a move the pages repaint over their own area and the rest stays.
    if (!hasMoved && isPageViewMode())
        return;
    Graphics& g = *requireObject(getDisplay(), "display picture");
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
    return picDisplay == nullptr ? nullptr : &picDisplay->graphics();
}

void FormattedText::blinkCaret(bool visible)
{
    if (ReadOnly() || !focusState || doc == nullptr || doc->isSelected() || inMouseDrag || doc->isInResizeMode())
        return;
    doc->blinkCaret(visible);
    update();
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
