// Band drawing of the prompter document: the visible pieces of page 0 and their lines, aligned.
#include "clsPrompterDoc.h"

#include "FTControl.h"
#include "FTLine.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>

clsPrompterDoc::clsPrompterDoc(FTControl* control, const Color& background)
    : FTDocument(control, background)
{
}

void clsPrompterDoc::compose()
{
    FTDocument::compose();
    ++m_layoutVersion;
}

void clsPrompterDoc::composePartial()
{
    FTDocument::composePartial();
    ++m_layoutVersion;
}

std::vector<int64_t> clsPrompterDoc::LineTops(int64_t index)
{
    std::vector<int64_t> tops;
    const std::shared_ptr<FTPage> page = getPage(0);
    const std::shared_ptr<FTParagraphProxy> proxy = page ? page->getParagraph(index) : nullptr;
    FTParagraph* paragraph = proxy ? proxy->getParent() : nullptr;
    if (!paragraph)
        return tops;
    const double s = control().getDisplayScale();
    const bool spaceBefore = index != 0;
    const int64_t first = std::max<int64_t>(proxy->getLineStart(), 0);
    const int64_t last = std::min(proxy->getLineEnd(), paragraph->getLineCount() - 1);
    const int64_t bottom = Numeric::truncToInt64(proxy->getHeight(spaceBefore, s));
    // The running sum adds the lines as the paragraph's own height does; each top is that sum floored, and
    // the piece's floored height closes the list, so rounding never opens a gap between two lines.
    double sum = spaceBefore ? paragraph->getBeforeParagraphSpaceLength() : 0;
    for (int64_t j = first; j <= last; ++j) {
        tops.push_back(j == first ? 0 : std::min(Numeric::truncToInt64(std::floor(sum * s)), bottom));
        const std::shared_ptr<FTLine> line = paragraph->getLine(j);
        if (line)
            sum += line->getHeight(1.0);
    }
    tops.push_back(bottom);
    return tops;
}

clsPrompterDoc::LineBox clsPrompterDoc::LineAt(int64_t y)
{
    LineBox box;
    const std::shared_ptr<FTPage> page = getPage(0);
    if (!page || y < 0)
        return box;
    const int64_t count = page->getParagraphCount();
    if (count == 0)
        return box;
    const double s = control().getDisplayScale();
    int64_t i = page->findParagraphIndex(y);
    int64_t top = page->findParagraphPosition(i);
    // The page's lookup gives a y on a piece's bottom edge to that piece; here it belongs to the next one.
    for (;;) {
        const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(i);
        const int64_t height = proxy ? Numeric::truncToInt64(proxy->getHeight(i != 0, s)) : 0;
        if (y < top + height)
            break;
        top += height;
        if (++i >= count)
            return box;
    }
    const std::vector<int64_t> tops = LineTops(i);
    const int64_t first = page->getParagraph(i)->getLineStart();
    for (size_t k = 0; k + 1 < tops.size(); ++k) {
        if (y - top < tops[k + 1]) {
            box.paragraph = i;
            box.line = first + int64_t(k);
            box.top = top + tops[k];
            box.height = tops[k + 1] - tops[k];
            return box;
        }
    }
    return box;
}

clsPrompterDoc::LineBox clsPrompterDoc::LineBoxOf(int64_t index, int64_t line)
{
    LineBox box;
    const std::shared_ptr<FTPage> page = getPage(0);
    if (!page || index < 0 || index >= page->getParagraphCount())
        return box;
    const std::vector<int64_t> tops = LineTops(index);
    const int64_t k = line - page->getParagraph(index)->getLineStart();
    if (k < 0 || k + 1 >= int64_t(tops.size()))
        return box;
    box.paragraph = index;
    box.line = line;
    box.top = page->findParagraphPosition(index) + tops[size_t(k)];
    box.height = tops[size_t(k) + 1] - tops[size_t(k)];
    return box;
}

bool clsPrompterDoc::LineReaches(int64_t top, int64_t bottom, int64_t height)
{
    // A glyph's ink may stray past its line's box (an accent, an italic overhang), never by a whole line:
    // a line whose box lies further from the area than its own height leaves no pixel in it.
    const int64_t reach = bottom - top;
    return bottom + reach > 0 && top - reach < height;
}

template <class Fn>
void clsPrompterDoc::forEachPiece(int64_t position, int64_t height, Fn&& fn)
{
    // The prompter's copy is one tall page; a second page is never drawn.
    const std::shared_ptr<FTPage> page = getPage(0);
    if (!page)
        return;
    const int64_t top = position - TextStartOffset;
    const int64_t bottom = top + height;
    const int64_t count = page->getParagraphCount();
    if (count == 0)
        return;
    const int64_t first = page->findParagraphIndex(top);
    int64_t last = page->findParagraphIndex(bottom);
    if (last >= count)
        last = count - 1;
    const double scale = control().getDisplayScale();
    // Every piece is placed as the page sums it, in whole pixels (a piece's height is whole), as the scroll
    // model places it. The document's first paragraph never shows its space before; every later one does,
    // also when it is the first in the band.
    int64_t y = page->findParagraphPosition(first) + TextStartOffset - position;
    for (int64_t i = first; i <= last; ++i) {
        const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(i);
        if (!proxy)
            continue;
        if (!fn(i, proxy.get(), y))
            return;
        y += Numeric::truncToInt64(proxy->getHeight(i != 0, scale));
    }
}

void clsPrompterDoc::DrawText(Graphics* g, int64_t position, int64_t offset, int64_t height)
{
    forEachPiece(position, height, [&](int64_t i, FTParagraphProxy* proxy, int64_t y) {
        drawLines(i, proxy, g, i != 0, offset, y, height);
        return true;
    });
}

bool clsPrompterDoc::DrawsInto(int64_t position, int64_t height)
{
    bool any = false;
    forEachPiece(position, height, [&](int64_t i, FTParagraphProxy*, int64_t y) {
        const std::vector<int64_t> tops = LineTops(i);
        for (size_t k = 0; k + 1 < tops.size() && !any; ++k)
            any = LineReaches(y + tops[k], y + tops[k + 1], height);
        return !any;
    });
    return any;
}

void clsPrompterDoc::drawLines(int64_t index, FTParagraphProxy* proxy, Graphics* g, bool drawSpaceBefore,
                               int64_t offset, int64_t y, int64_t height)
{
    FTParagraph* paragraph = requireObject(proxy->getParent(), "paragraph");
    const int64_t firstLine = proxy->getLineStart();
    const int64_t lastLine = proxy->getLineEnd();
    const int64_t pageNumber = proxy->getPage();
    FTControl& ctl = control();
    const double s = ctl.getDisplayScale();

    const double left = (getLeftMarginWidth() + paragraph->getLeftMarginWidth()) * s + double(offset);
    const double indent = paragraph->getFirstIndentWidth(s);
    const double right = (getPageWidthLength() - getRightMarginWidth()) * s;
    const double wrap = paragraph->getWrapWidth() * s;

    proxy->setXPosition(left);
    if (ctl.isPageViewMode())
        proxy->setYPosition(double(y));

    // Alignment 0 and codes outside 1..3 draw as left: a paragraph must never vanish from the prompter.
    FTParagraph::Alignment_Type alignment = paragraph->getAlignment();
    if (alignment != FTParagraph::Alignment_Type::Center && alignment != FTParagraph::Alignment_Type::Right)
        alignment = FTParagraph::Alignment_Type::Left;

    // Each line's box top comes from the shared geometry; the first line's box holds the space before,
    // which the line itself adds to its baseline.
    const std::vector<int64_t> tops = LineTops(index);
    for (int64_t j = firstLine; j <= lastLine; ++j) {
        const size_t k = size_t(j - firstLine);
        if (k + 1 >= tops.size())
            break;
        // A paragraph taller than the area (a band) is met by several areas; each draws only its own lines.
        if (!LineReaches(y + tops[k], y + tops[k + 1], height))
            continue;
        const std::shared_ptr<FTLine> line = paragraph->getLine(j);
        if (!line)
            continue;
        double x = left;
        if (alignment == FTParagraph::Alignment_Type::Center) {
            const double w = line->getWidth(s);
            x = j == firstLine ? left + indent + (wrap - indent - w) / 2 : left + (wrap - w) / 2;
            if (x < left)
                x = left;
        } else if (alignment == FTParagraph::Alignment_Type::Right) {
            x = wrap - line->getWidth(s) + left;
        }
        line->draw(proxy, g, drawSpaceBefore && j == 0, Numeric::truncToInt64(indent), pageNumber, x,
                   double(y + tops[k]), Numeric::truncToInt64(left), Numeric::truncToInt64(right), alignment, false,
                   1.0, false, false);
    }
}
