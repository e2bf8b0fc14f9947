// A line's drawing through its pieces, and its hit-testing and selection answers from its last draw.
#include "FTLine.h"

#include "FTControl.h"
#include "FTObject.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "Numeric.h"
#include "RuntimeException.h"
#include "SystemColors.h"

#include <algorithm>
#include <cmath>

// Finds the first piece whose object has the picture's identifier, so any item with the same
// identifier matches, not only this pointer. A piece that draws itself reports where its object
// last drew, and the page is dropped. Other pieces read the line's record of that piece. Returns
// false and leaves x and y untouched when no piece matches.
bool FTLine::findPictureCoordinates(FTPicture* picture, int64_t& x, int64_t& y)
{
    requireObject(picture, "picture");
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.object->getId() != picture->getId())
            continue;
        if (drawsItself(piece)) {
            int64_t page = 0;
            piece.object->getLastDrawnCoordinates(page, x, y);
        } else {
            x = drawnRecord(i).x;
            y = drawnRecord(i).y;
        }
        return true;
    }
    return false;
}

// Gathers the selection boxes of the selected pieces from the last draw. x and y take the smallest
// left and top, width adds up the box widths, and height keeps the tallest. A piece that draws
// itself reports its own box in place of the line's record. Returns false when no piece is
// selected, and x and y then keep their starting value of 2147483647.
bool FTLine::getSelectionDimensions(int64_t& x, int64_t& y, int64_t& width, int64_t& height)
{
    x = 2147483647;
    y = 2147483647;
    bool any = false;
    // The paragraph offset where each piece starts, indexed like pieces.
    const std::vector<int64_t> starts = pieceStarts();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (!pieceSelected(piece, starts[i]))
            continue;
        const FTDrawRecord& drawn = drawnRecord(i);
        int64_t bx = drawn.selectX, by = drawn.selectY, bw = drawn.selectWidth, bh = drawn.selectHeight;
        if (drawsItself(piece))
            piece.object->getSelectionDimensions(bx, by, bw, bh);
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
    // An empty line throws here instead of returning false.
    if (pieces.empty())
        throw OutOfBoundsException(QStringLiteral("The line holds no item"));
    const Piece& piece = pieces.front();
    if (drawsItself(piece))
        return piece.object->isFirstPositionSelected();
    int64_t s = 0, e = 0;
    // The first piece starts at the line's paragraph offset, so a selection start of 1 means the
    // selection begins at its first character.
    piece.object->getSelectionAt(paragraphOffset, piece.count, s, e);
    return s == 1;
}

bool FTLine::isLastPositionSelected()
{
    if (pieces.empty())
        throw OutOfBoundsException(QStringLiteral("The line holds no item"));
    const Piece& piece = pieces.back();
    if (drawsItself(piece))
        return piece.object->isLastPositionSelected();
    int64_t s = 0, e = 0;
    piece.object->getSelectionAt(pieceStarts().back(), piece.count, s, e);
    // An end at or past the piece's count means the selection reaches its last character; for
    // example, count 4 with end 4 or 7 gives true.
    return e >= piece.count;
}

bool FTLine::isLineSelected()
{
    // On the paragraph's last line, a selected pilcrow makes the line count as selected even when
    // none of its pieces is.
    if (isLastLine() && selectPilcrow())
        return true;
    const std::vector<int64_t> starts = pieceStarts();
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieceSelected(pieces[i], starts[i]))
            return true;
    }
    return false;
}

bool FTLine::isPointInLine(int64_t x, int64_t y, bool yOnly)
{
    // Both edges are inclusive, and the x test runs in double because width is fractional.
    if (y < top() || y > bottom())
        return false;
    if (yOnly)
        return true;
    return double(x) >= double(xPos()) && double(x) <= double(xPos()) + width;
}

double FTLine::effectiveScale(bool printing, double scale)
{
    // On screen the passed scale is ignored and the control's display scale is used.
    return printing ? scale : control().getDisplayScale();
}

int64_t FTLine::draw(FTParagraphProxy* proxy, Graphics* g, bool drawBeforeSpace, int64_t firstIndent, int64_t page,
                     double x, double y, int64_t left, int64_t right, FTParagraph::Alignment_Type alignment,
                     bool printing, double scale, bool endOfDoc, bool selectPilcrow)
{
    FTControl& owner = control();
    // The host hook runs before anything of this line is painted.
    owner.callDrawLine(proxy, this, g, drawBeforeSpace, firstIndent, page, x, y, left, right, int64_t(alignment),
                       printing, scale);
    // An empty line paints nothing and records no draw. It reports its height at scale 1, whatever
    // scale was passed.
    if (pieces.empty())
        return int64_t(std::trunc(getLineHeight(drawBeforeSpace, 1.0)));
    {
        // These flags go into the line's draw record before any piece is painted.
        DrawnLine& record = lastDrawToWrite();
        record.drawBeforeSpace = drawBeforeSpace;
        record.selectPilcrow = selectPilcrow;
        record.endOfDoc = endOfDoc;
    }
    const double s = effectiveScale(printing, scale);
    // A drawn line keeps a record of each piece, which also keeps the pieces' widths for the next draw.
    if (std::any_of(pieces.begin(), pieces.end(), [](const Piece& piece) { return !drawsItself(piece); }))
        recordsToWrite();
    // Centred and right-aligned lines arrive already placed; Left, 0 and unknown values indent here.
    const bool placedByCaller =
        alignment == FTParagraph::Alignment_Type::Center || alignment == FTParagraph::Alignment_Type::Right;
    // Example: a first line at x 72 with firstIndent 20 and Left alignment is drawn from 92, while
    // a centred one stays at 72.
    const bool first = lineType == Line_Type::First_Line || lineType == Line_Type::Only_Line;
    if (first && !placedByCaller)
        x += double(firstIndent);
    // Text is drawn on a baseline: the ascent below y, pushed further down by the scaled before
    // space when that space is drawn.
    double baseline = getAscent(s);
    if (drawBeforeSpace)
        baseline += FTUtilities::getScaledLength(beforeSpace(), s, 72);
    // Backgrounds are painted first and text goes over them. Both passes walk the pieces with the
    // same widths.
    const int64_t h = drawBackgrounds(g, x, y, left, right, drawBeforeSpace, printing, scale);
    drawForegrounds(g, page, x, y + baseline, left, right, printing, scale);
    DrawnLine& record = lastDrawToWrite();
    // Positions are kept as 32-bit values, clamped at the limits rather than wrapped.
    record.xPos = Numeric::clampToInt32(int64_t(std::trunc(x)));
    record.yPos = Numeric::clampToInt32(int64_t(std::trunc(y + baseline)));
    // Example: a line drawn at y 30 with the view scrolled to -500 has its top recorded as 530.
    int64_t boxTop = int64_t(std::trunc(y));
    // Outside page view the scroll distance makes top and bottom document coordinates.
    if (!owner.isPageViewMode())
        boxTop = int64_t(std::trunc(double(std::llabs(owner.getYDisplayPosition())) + double(boxTop)));
    record.top = Numeric::clampToInt32(boxTop);
    // The bottom is the top plus the height that the background pass returned.
    record.bottom = Numeric::clampToInt32(int64_t(record.top) + h);
    return h;
}

// Paints each piece's background from left to right, starting at x. c is the running left edge and
// start is the piece's paragraph offset. Each piece that is not plain gets an object made from it,
// which paints at the truncated edge. For pieces that do not draw themselves, the box that object
// computed is written into the line's record of the piece. Returns the truncated line height,
// which draw reports.
int64_t FTLine::drawBackgrounds(Graphics* g, double x, double y, int64_t left, int64_t right, bool drawBeforeSpace,
                                bool printing, double scale)
{
    const double s = effectiveScale(printing, scale);
    const double h = getLineHeight(drawBeforeSpace, s);
    double c = x;
    int64_t start = paragraphOffset;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        // A run's piece without its own background or selection paints nothing behind its text.
        const bool plain = !drawsItself(piece) && dynamic_cast<FTStyleRun*>(piece.object) != nullptr
                           && !piece.object->useBackgroundColor() && (printing || !pieceSelected(piece, start));
        if (plain) {
            // A skipped piece still moves the edge and the offset forward, so later pieces keep
            // their places; pieceWidth is given the distance from the line's start.
            c += pieceWidth(i, s, c - x);
            start += pieceLength(piece);
            continue;
        }
        const std::shared_ptr<FTObject> item = makeObject(piece, drawnRecord(i), start);
        item->drawBackground(g, int64_t(std::trunc(c)), int64_t(std::trunc(y)), left, right, y, h, printing, scale);
        if (!drawsItself(piece)) {
            int64_t bx = 0, by = 0, bw = 0, bh = 0;
            item->getSelectionDimensions(bx, by, bw, bh);
            drawnRecordToWrite(i).setSelection(bx, by, bw, bh);
        }
        c += pieceWidth(i, s, c - x);
        start += pieceLength(piece);
    }
    // The pilcrow is left out when printing and at the end of the document.
    if (!endOfDoc() && !printing)
        handlePilcrow(g, int64_t(std::trunc(c)), int64_t(std::trunc(y)), int64_t(std::trunc(h)), s);
    return int64_t(std::trunc(h));
}

// Paints each piece's text at the baseline y, walking the pieces with the same edges as
// drawBackgrounds. Pieces that draw themselves paint and record their own position. For every
// other piece, the position it was painted at goes into the line's record, where
// findPictureCoordinates reads it.
void FTLine::drawForegrounds(Graphics* g, int64_t page, double x, double y, int64_t left, int64_t right,
                             bool printing, double scale)
{
    const double s = effectiveScale(printing, scale);
    double c = x;
    int64_t start = paragraphOffset;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const int64_t px = int64_t(std::trunc(c));
        const int64_t py = int64_t(std::trunc(y));
        if (drawsItself(piece)) {
            piece.object->drawForeground(g, page, px, py, left, right, beforeSpace(), afterSpace(), printing, scale);
        } else {
            // A run paints its part of its text itself where nothing but the text shows; otherwise, and for
            // any other kind, an object made from the piece paints as the item would.
            auto* run = dynamic_cast<FTStyleRun*>(piece.object);
            if (run == nullptr
                || !run->paintPlainPart(g, px, py, piece.first, piece.count, piece.trimmed, printing, scale)) {
                makeObject(piece, drawnRecord(i), start)
                    ->drawForeground(g, page, px, py, left, right, beforeSpace(), afterSpace(), printing, scale);
            }
            drawnRecordToWrite(i).setDrawn(page, px, py);
        }
        c += pieceWidth(i, s, c - x);
        start += pieceLength(piece);
    }
}

// Only the paragraph's last line shows a pilcrow. When the pilcrow is selected, a box one unit
// wider than the sign is filled behind it, in the highlight colour with focus and a fixed colour
// without. The sign itself shows only when pilcrows are on and either invisibles are shown or the
// pilcrow is selected. On an only line drawn with its before space, the sign moves down by that
// space.
void FTLine::handlePilcrow(Graphics* g, int64_t x, int64_t y, int64_t lineHeight, double s)
{
    if (!isLastLine())
        return;
    requireObject(g, "graphics");
    FTControl& owner = control();
    static const QString pilcrow = QStringLiteral("\u00B6");
    g->setTextFont(QStringLiteral("Arial"));
    // Size 10 times the scale, for example 15 at scale 1.5.
    g->setTextSize(10 * s);
    g->setBold(false);
    g->setItalic(false);
    if (selectPilcrow()) {
        g->setForeColor(owner.getFocusState() ? SystemColors::highlight() : Color::fromRGB(0xDADADA));
        g->fillRect(double(x), double(y), g->stringWidth(pilcrow) + 1, double(lineHeight));
    }
    if (owner.ShowPilcrows() && (owner.ShowInvisibles() || selectPilcrow())) {
        int64_t t = y;
        if (drawBeforeSpace() && lineType == Line_Type::Only_Line)
            t = int64_t(std::trunc(double(y) + FTUtilities::getScaledLength(beforeSpace(), s, 72)));
        g->setForeColor(owner.InvisiblesColor());
        g->drawString(pilcrow, double(x), double(t) + getAscent(s));
    }
}
