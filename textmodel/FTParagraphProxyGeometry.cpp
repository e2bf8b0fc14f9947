// A page piece's placement, geometry and hit testing against the positions of its last drawing.
#include "FTControl.h"
#include "FTLine.h"
#include "FTObject.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTPicture.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>

// Hands back lineStart and lineEnd, the first and last parent lines of this piece; the loops below
// treat lineEnd as inclusive.
void FTParagraphProxy::getStartAndEndLines(int64_t& start, int64_t& end) const
{
    start = lineStart;
    end = lineEnd;
}

int64_t FTParagraphProxy::getParentId()
{
    requireObject(parent, "paragraph");
    return parent->getId();
}

void FTParagraphProxy::setPage(FTPage* onPage)
{
    requireObject(onPage, "page");
    // Stores the page's absolute page number, clamped to the 32-bit range, rather than the page
    // object itself.
    page = Numeric::clampToInt32(onPage->getAbsolutePage());
}

double FTParagraphProxy::getHeight(bool countSpaceBefore, double scale)
{
    requireObject(parent, "paragraph");
    // Only unscaled heights are cached, and only for the flag they were computed with; the result
    // is floored either way, so a cached 14.7 returns 14.
    if (scale == 1.0 && heightCached && heightCacheBefore == countSpaceBefore)
        return std::floor(heightCache);
    const double h = parent->getHeight(countSpaceBefore, lineStart, lineEnd, scale);
    // The lines of a piece never change, so a filled cache is never emptied; the other flag is computed
    // afresh and leaves it alone.
    if (scale == 1.0 && !heightCached) {
        heightCached = true;
        heightCache = h;
        heightCacheBefore = countSpaceBefore;
    }
    return std::floor(h);
}

bool FTParagraphProxy::isPointBeforeParagraph(int64_t y)
{
    return double(y) < yPos;
}

bool FTParagraphProxy::isPointAfterParagraph(bool countSpaceBefore, int64_t y)
{
    if (parent == nullptr)
        return false;
    // The height is truncated here. With yPos 100 and a height of 20.9 the bottom edge is 120, so
    // y 121 is after the piece and y 120 is not.
    const double h =
        std::trunc(parent->getHeight(countSpaceBefore, lineStart, lineEnd, control().getDisplayScale()));
    return double(y) > yPos + h;
}

bool FTParagraphProxy::isPointInParagraph(bool countSpaceBefore, int64_t x, int64_t y, bool yOnly, double scale)
{
    if (parent == nullptr)
        return false;
    // The height is rounded here, not truncated as in isPointAfterParagraph, and both edges are
    // inclusive. The width is the parent's wrap width at this scale, measured from xPos.
    const double h = std::round(parent->getHeight(countSpaceBefore, lineStart, lineEnd, scale));
    if (double(y) < yPos || double(y) > yPos + h)
        return false;
    if (yOnly)
        return true;
    return double(x) >= xPos && double(x) <= xPos + parent->getWrapWidth() * scale;
}

int64_t FTParagraphProxy::findOffset(int64_t x, int64_t y, int64_t startLine, int64_t endLine, bool& bias)
{
    // bias is set only when the point lies above the paragraph's first line or left of a line's
    // text start.
    bias = false;
    requireObject(parent, "paragraph");
    if (isPointAfterParagraph(drawBeforeSpace, y)) {
        // Below the piece: after the paragraph's end mark, also for a piece holding an earlier part.
        const std::shared_ptr<FTLine> last = parent->getLine(parent->getLineCount() - 1);
        // A missing last line gives offset 0.
        return last == nullptr ? 0 : last->getParagraphOffset() + last->getLength();
    }
    FTControl& owner = control();
    const double s = owner.getDisplayScale();
    // x is a page coordinate, as the piece's own position is.
    const double px = double(x);
    const int64_t xRel = int64_t(std::trunc(px - xPos));
    const int64_t yRel = int64_t(std::trunc(double(y) - yPos));
    // Only a search that starts at the paragraph's first line answers offset 0 for a point above
    // the piece.
    if (startLine == 0 && yRel < 0) {
        bias = true;
        return 0;
    }
    // An endLine of -1 means through the paragraph's last line.
    if (endLine == -1)
        endLine = parent->getLineCount() - 1;
    int64_t result = 0;
    for (int64_t i = startLine; i <= endLine; ++i) {
        const std::shared_ptr<FTLine> line = parent->getLine(i);
        if (line == nullptr)
            break;
        // x from where the line's text was drawn: the same start drawing takes, on the same whole point.
        const double lx = double(x) - std::floor(xPos + parent->getLineStart(i, s));
        // The line is tested with x relative to the piece and with y turned back into a page
        // coordinate by adding yPos. Lines that miss are skipped, and the first hit ends the
        // search.
        if (!line->isPointInLine(xRel, int64_t(std::trunc(double(yRel) + yPos)), true))
            continue;
        if (lx < 0) {
            // Left of the text: the offset just before the line's first character, with bias set.
            result = line->getParagraphOffset() - 1;
            bias = true;
        } else {
            result = line->getParagraphOffset() + line->findOffset(lx, s) - 1;
        }
        break;
    }
    // A miss leaves result at 0. A hit left of the text on a line at paragraph offset 0 gives -1.
    // Both end up as 0.
    return std::max<int64_t>(result, 0);
}

double FTParagraphProxy::findLineHeightToOffset(int64_t offset, bool toTop, double scale)
{
    requireObject(parent, "paragraph");
    double above = 0;
    double below = 0;
    const std::shared_ptr<FTLine> startLine = parent->getLine(lineStart);
    // e runs one before each line's paragraph offset, so a line of length L covers e to e+L-1.
    // Lines of lengths 5 and 4 starting at offset 0 cover -1..3 and 4..7.
    int64_t e = startLine == nullptr ? 0 : startLine->getParagraphOffset() - 1;
    // Clamped to the lines the parent actually has.
    const int64_t last = std::min<int64_t>(lineEnd, parent->getLineCount() - 1);
    for (int64_t i = std::max<int64_t>(lineStart, 0); i <= last; ++i) {
        FTLine& line = *parent->getLine(i);
        above = below;
        const int64_t f = e + line.getLength();
        // Heights are taken unscaled and then multiplied by scale. above keeps the total before
        // the current line and below includes it. An offset past the piece leaves below as the
        // height of the whole piece.
        below += line.getHeight(1.0) * scale;
        if (e <= offset && offset < f)
            break;
        e = f;
    }
    return toTop ? above : below;
}

bool FTParagraphProxy::containsPicture(FTPicture* picture)
{
    if (parent == nullptr)
        return false;
    const int64_t last = std::min<int64_t>(lineEnd, parent->getLineCount() - 1);
    for (int64_t i = std::max<int64_t>(lineStart, 0); i <= last; ++i) {
        if (parent->getLine(i)->containsPicture(picture))
            return true;
    }
    return false;
}

bool FTParagraphProxy::findPictureCoordinates(FTPicture* picture, int64_t& x, int64_t& y)
{
    // The first line holding the picture gives the coordinates; when no line holds it, both
    // coordinates are zeroed and false is returned.
    if (parent != nullptr) {
        const int64_t last = std::min<int64_t>(lineEnd, parent->getLineCount() - 1);
        for (int64_t i = std::max<int64_t>(lineStart, 0); i <= last; ++i) {
            const std::shared_ptr<FTLine> line = parent->getLine(i);
            if (line->containsPicture(picture))
                return line->findPictureCoordinates(picture, x, y);
        }
    }
    x = 0;
    y = 0;
    return false;
}

std::shared_ptr<FTPicture> FTParagraphProxy::isPointInPicture(int64_t x, int64_t y, double scale)
{
    if (parent == nullptr)
        return nullptr;
    // x is a page coordinate, as the piece's own position is.
    const double px = double(x);
    const int64_t last = std::min<int64_t>(lineEnd, parent->getLineCount() - 1);
    for (int64_t i = std::max<int64_t>(lineStart, 0); i <= last; ++i) {
        const std::shared_ptr<FTLine> line = parent->getLine(i);
        for (int64_t k = 0; k < line->getItemCount(); ++k) {
            const std::shared_ptr<FTPicture> picture = line->getPicture(k);
            // Items that are not pictures give null and are skipped; the first picture hit, in
            // line and item order, is returned.
            if (picture == nullptr)
                continue;
            int64_t drawnPage = 0;
            int64_t lx = 0;
            int64_t ly = 0;
            picture->getLastDrawnCoordinates(drawnPage, lx, ly);
            const double dx = std::trunc(px - double(lx));
            // dy is measured from the drawn y less the scaled height, which takes ly as the
            // picture's bottom. Both distances are then divided by scale, so at scale 2 a point 30
            // pixels right of lx tests x 15.
            const double dy = std::trunc(double(y) - (double(ly) - picture->getHeight(scale)));
            if (picture->isPointWithin(int64_t(std::trunc(dx / scale)), int64_t(std::trunc(dy / scale))))
                return picture;
        }
    }
    return nullptr;
}
