// A line's drawing through its items, and its hit-testing and selection answers from its last draw.
#include "FTLine.h"

#include "FTControl.h"
#include "FTObject.h"
#include "FTPicture.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "RuntimeException.h"
#include "SystemColors.h"

#include <algorithm>
#include <cmath>

namespace {

FTObject& itemOf(const std::vector<std::shared_ptr<FTObject>>& items, bool last)
{
    if (items.empty())
        throw OutOfBoundsException(QStringLiteral("The line holds no item"));
    return last ? *items.back() : *items.front();
}

} // namespace

bool FTLine::findPictureCoordinates(FTPicture* picture, int64_t& x, int64_t& y)
{
    requireObject(picture, "picture");
    for (const auto& item : items) {
        if (item->getId() != picture->getId())
            continue;
        int64_t page = 0;
        item->getLastDrawnCoordinates(page, x, y);
        return true;
    }
    return false;
}

bool FTLine::getSelectionDimensions(int64_t& x, int64_t& y, int64_t& width, int64_t& height)
{
    x = 2147483647;
    y = 2147483647;
    bool any = false;
    for (const auto& item : items) {
        if (!item->isSelected())
            continue;
        int64_t bx = 0, by = 0, bw = 0, bh = 0;
        item->getSelectionDimensions(bx, by, bw, bh);
        x = std::min(x, bx);
        y = std::min(y, by);
        width += bw;
        height = std::max(height, bh);
        any = true;
    }
    return any;
}

bool FTLine::isFirstPositionSelected()
{
    return itemOf(items, false).isFirstPositionSelected();
}

bool FTLine::isLastPositionSelected()
{
    return itemOf(items, true).isLastPositionSelected();
}

bool FTLine::isLineSelected()
{
    if (isLastLine() && selectPilcrow)
        return true;
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return item->isSelected(); });
}

bool FTLine::isPointInLine(int64_t x, int64_t y, bool yOnly)
{
    if (y < top || y > bottom)
        return false;
    if (yOnly)
        return true;
    return double(x) >= double(xPos) && double(x) <= double(xPos) + width;
}

double FTLine::effectiveScale(bool printing, double scale)
{
    return printing ? scale : control().getDisplayScale();
}

int64_t FTLine::draw(FTParagraphProxy* proxy, Graphics* g, bool drawBeforeSpace, int64_t firstIndent, int64_t page,
                     double x, double y, int64_t left, int64_t right, FTParagraph::Alignment_Type alignment,
                     bool printing, double scale, bool endOfDoc, bool selectPilcrow)
{
    FTControl& owner = control();
    owner.callDrawLine(proxy, this, g, drawBeforeSpace, firstIndent, page, x, y, left, right, int64_t(alignment),
                       printing, scale);
    if (items.empty())
        return int64_t(std::trunc(getLineHeight(drawBeforeSpace, 1.0)));
    this->drawBeforeSpace = drawBeforeSpace;
    this->selectPilcrow = selectPilcrow;
    this->endOfDoc = endOfDoc;
    const double s = effectiveScale(printing, scale);
    // Centred and right-aligned lines arrive already placed; Left, 0 and unknown values indent here.
    const bool placedByCaller =
        alignment == FTParagraph::Alignment_Type::Center || alignment == FTParagraph::Alignment_Type::Right;
    const bool first = lineType == Line_Type::First_Line || lineType == Line_Type::Only_Line;
    if (first && !placedByCaller)
        x += double(firstIndent);
    double baseline = getAscent(s);
    if (drawBeforeSpace)
        baseline += FTUtilities::getScaledLength(beforeSpace, s, 72);
    const int64_t h = drawBackgrounds(g, x, y, left, right, drawBeforeSpace, printing, scale);
    drawForegrounds(g, page, x, y + baseline, left, right, printing, scale);
    xPos = int64_t(std::trunc(x));
    yPos = int64_t(std::trunc(y + baseline));
    top = int64_t(std::trunc(y));
    // Outside page view the scroll distance makes top and bottom document coordinates.
    if (!owner.isPageViewMode())
        top = int64_t(std::trunc(double(std::llabs(owner.getYDisplayPosition())) + double(top)));
    bottom = top + h;
    return h;
}

int64_t FTLine::drawBackgrounds(Graphics* g, double x, double y, int64_t left, int64_t right, bool drawBeforeSpace,
                                bool printing, double scale)
{
    const double s = effectiveScale(printing, scale);
    const double h = getLineHeight(drawBeforeSpace, s);
    double c = x;
    for (const auto& item : items) {
        item->drawBackground(g, int64_t(std::trunc(c)), int64_t(std::trunc(y)), left, right, y, h, printing, scale);
        c += item->getWidth(s, c - x);
    }
    if (!endOfDoc && !printing)
        handlePilcrow(g, int64_t(std::trunc(c)), int64_t(std::trunc(y)), int64_t(std::trunc(h)), s);
    return int64_t(std::trunc(h));
}

void FTLine::drawForegrounds(Graphics* g, int64_t page, double x, double y, int64_t left, int64_t right,
                             bool printing, double scale)
{
    const double s = effectiveScale(printing, scale);
    double c = x;
    for (const auto& item : items) {
        item->drawForeground(g, page, int64_t(std::trunc(c)), int64_t(std::trunc(y)), left, right, beforeSpace,
                             afterSpace, printing, scale);
        c += item->getWidth(s, c - x);
    }
}

void FTLine::handlePilcrow(Graphics* g, int64_t x, int64_t y, int64_t lineHeight, double s)
{
    if (!isLastLine())
        return;
    requireObject(g, "graphics");
    FTControl& owner = control();
    static const QString pilcrow = QStringLiteral("\u00B6");
    g->setTextFont(QStringLiteral("Arial"));
    g->setTextSize(10 * s);
    g->setBold(false);
    g->setItalic(false);
    if (selectPilcrow) {
        g->setForeColor(owner.getFocusState() ? SystemColors::highlight() : Color::fromRGB(0xDADADA));
        g->fillRect(double(x), double(y), g->stringWidth(pilcrow) + 1, double(lineHeight));
    }
    if (owner.ShowPilcrows() && (owner.ShowInvisibles() || selectPilcrow)) {
        int64_t t = y;
        if (drawBeforeSpace && lineType == Line_Type::Only_Line)
            t = int64_t(std::trunc(double(y) + FTUtilities::getScaledLength(beforeSpace, s, 72)));
        g->setForeColor(owner.InvisiblesColor());
        g->drawString(pilcrow, double(x), double(t) + getAscent(s));
    }
}
