// Band drawing of the prompter document: the visible pieces of page 0 and their lines, aligned.
#include "clsPrompterDoc.h"

#include "FTControl.h"
#include "FTLine.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <cmath>

clsPrompterDoc::clsPrompterDoc(FTControl* control, const Color& background)
    : FTDocument(control, background)
{
}

void clsPrompterDoc::DrawText(Graphics* g, int64_t position, int64_t offset, int64_t height)
{
    // The prompter's copy is one tall page; a second page is never drawn.
    const std::shared_ptr<FTPage> page = getPage(0);
    if (!page)
        return;
    const double scale = control().getDisplayScale();
    const int64_t top = position - TextStartOffset;
    const int64_t bottom = top + height;
    const int64_t count = page->getParagraphCount();
    if (count == 0)
        return;
    const int64_t first = page->findParagraphIndex(top);
    int64_t last = page->findParagraphIndex(bottom);
    if (last >= count)
        last = count - 1;
    double y = double(page->findParagraphPosition(first)) + double(TextStartOffset - position);
    for (int64_t i = first; i <= last; ++i) {
        const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(i);
        if (!proxy)
            continue;
        // The document's first paragraph never shows its space before; every later one does, also when it
        // is the first in the band, so the lines stay where the page's running heights put them.
        const bool spaceBefore = i != 0;
        drawLines(proxy.get(), g, spaceBefore, offset, y, height);
        y += std::round(proxy->getHeight(spaceBefore, scale));
    }
}

void clsPrompterDoc::drawLines(FTParagraphProxy* proxy, Graphics* g, bool drawSpaceBefore, int64_t offset, double y,
                               int64_t /*height*/)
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
        proxy->setYPosition(y);
    if (firstLine == 0 && drawSpaceBefore)
        y += paragraph->getBeforeParagraphSpaceLength() * s;

    // Alignment 0 and codes outside 1..3 draw as left: a paragraph must never vanish from the prompter.
    FTParagraph::Alignment_Type alignment = paragraph->getAlignment();
    if (alignment != FTParagraph::Alignment_Type::Center && alignment != FTParagraph::Alignment_Type::Right)
        alignment = FTParagraph::Alignment_Type::Left;

    for (int64_t j = firstLine; j <= lastLine; ++j) {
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
        const int64_t lineHeight =
            line->draw(proxy, g, drawSpaceBefore, Numeric::truncToInt64(indent), pageNumber, x, y,
                       Numeric::truncToInt64(left), Numeric::truncToInt64(right), alignment, false, 1.0, false, false);
        if (j != lastLine)
            y += double(lineHeight);
    }
}
