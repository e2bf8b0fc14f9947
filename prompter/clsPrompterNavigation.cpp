// The scroll model's moves: to either end, line by line, and between cue points ("*" lines), and the search
// for the line under a prompter y among the visible paragraphs.
#include "clsPrompter.h"

#include "FTLine.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "Numeric.h"
#include "FTUtilities.h"
#include "RuntimeException.h"
#include "clsPrompterDoc.h"

#include <cmath>

namespace {

bool isCuePoint(FTLine& line)
{
    return line.getText().find(U'*') != std::u32string::npos;
}

} // namespace

void clsPrompter::GotoBeginning()
{
    m_dYPosition = 0;
    m_dScriptPosition = 0;
}

void clsPrompter::GotoEnd()
{
    m_dYPosition = requireObject(requireDoc().getPage(0), "page")->computePositions();
    m_dScriptPosition = 1;
}

void clsPrompter::FindVisibleParagraphRange(FTPage* page, int64_t offset, int64_t& first, int64_t& last)
{
    if (!page)
        return;
    first = page->findParagraphIndex(-offset - mCueposition);
    last = page->findParagraphIndex(mHeight - offset - mCueposition) + 2;
    if (last >= page->getParagraphCount())
        last = page->getParagraphCount() - 1;
}

void clsPrompter::FindCurrentLineAt(int64_t y, int64_t& top, int64_t& height, int64_t& paragraphIndex,
                                    int64_t& lineIndex)
{
    const std::shared_ptr<FTPage> page = requireDoc().getPage(0);
    if (!page)
        return;
    const double scale = GetScale();
    // Line tops within a paragraph add truncated heights; each paragraph starts again from the real-valued
    // running position, as the page places it.
    double d = double(page->findParagraphPosition(m_iStartParagraph)) + double(mCueposition)
             - std::round(m_dYPosition);
    for (int64_t i = m_iStartParagraph; i <= m_iEndParagraph; ++i) {
        const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(i);
        FTParagraph* p = proxy ? proxy->getParent() : nullptr;
        if (!p)
            continue;
        int64_t e = Numeric::truncToInt64(d);
        for (int64_t j = 0; j < p->getLineCount(); ++j) {
            const std::shared_ptr<FTLine> line = p->getLine(j);
            if (!line)
                continue;
            const int64_t h = Numeric::truncToInt64(line->getLineHeight(false, scale));
            // Half-open: a y on the boundary between two lines belongs to the lower one.
            if (e <= y && y < e + h) {
                top = e;
                height = h;
                paragraphIndex = i;
                lineIndex = j;
                return;
            }
            e += h;
        }
        d += p->getHeight(false);
    }
    paragraphIndex = -1;
    lineIndex = -1;
}

std::shared_ptr<FTLine> clsPrompter::FindLine(int64_t y)
{
    const std::shared_ptr<FTPage> page = requireObject(requireDoc().getPage(0), "page");
    int64_t top = 0, height = 0, paragraphIndex = -1, lineIndex = -1;
    FindCurrentLineAt(y, top, height, paragraphIndex, lineIndex);
    if (paragraphIndex < 0)
        return nullptr;
    const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(paragraphIndex);
    FTParagraph* p = proxy ? proxy->getParent() : nullptr;
    return p ? p->getLine(lineIndex) : nullptr;
}

void clsPrompter::FindCurrentWordBounds(int64_t& left, int64_t& width)
{
    left = 0;
    width = 0;
    const std::shared_ptr<FTLine> line = FindLine(mCueposition);
    if (!line)
        return;
    const double leftMargin = LeftMarginWidth();
    const int64_t x = Numeric::truncToInt64(
        leftMargin + (double(mWidth) - leftMargin - RightMarginWidth()) * m_dLinePosition);
    const std::u32string text = line->getText();
    if (text.empty())
        return;
    const int64_t o = line->findOffset(double(x), GetScale());
    // Left of the line's start there is no character either.
    if (o < 0 || o >= int64_t(text.size()))
        return;
    if (FTUtilities::isWordDivider(text[size_t(o)]))
        return;
    int64_t end = o;
    while (end < int64_t(text.size()) && !FTUtilities::isWordDivider(text[size_t(end)]))
        ++end;
    int64_t start = o;
    while (start > 0 && !FTUtilities::isWordDivider(text[size_t(start - 1)]))
        --start;
    // The widths are taken at scale 1 while the hit test above uses the display scale.
    left = Numeric::truncToInt64(std::floor(line->getOffsetWidth(start, 1)) + leftMargin);
    width = Numeric::truncToInt64(std::ceil(line->getOffsetWidth(end, 1)) + leftMargin - double(left));
}

void clsPrompter::GotoNextLine()
{
    int64_t top = 0, height = 0, p = -1, l = -1;
    FindCurrentLineAt(m_iLineTop + m_iLineHeight, top, height, p, l);
    if (p < 0)
        return;
    // The row just below the current line comes to the cue.
    UpdateScrollPosition(double((m_iLineTop - mCueposition) + m_iLineHeight));
    AdvancePrompter(0);
}

void clsPrompter::GotoPreviousLine()
{
    int64_t top = 0, height = 0, p = -1, l = -1;
    FindCurrentLineAt(m_iLineTop - 5, top, height, p, l);
    if (p >= 0)
        UpdateScrollPosition(double(top - mCueposition));
    else
        UpdateScrollPosition(double(m_iLineTop - mCueposition)); // the current line's own top
    AdvancePrompter(0);
}

// The searches index the document's paragraph list with the page index found under the cue: the prompter's
// one page holds one piece per paragraph, in order.
void clsPrompter::GotoNextCuePoint()
{
    int64_t top = 0, height = 0, p = -1, l = -1;
    FindCurrentLineAt(mCueposition, top, height, p, l);
    if (height == 0 || p < 0)
        return;
    clsPrompterDoc& doc = requireDoc();
    const double scale = GetScale();
    int64_t acc = 0;
    const int64_t count = doc.getParagraphCount();
    for (int64_t i = p; i < count; ++i) {
        const std::shared_ptr<FTParagraph> paragraph = doc.getParagraph(i);
        if (!paragraph)
            continue;
        for (int64_t j = i == p ? l + 1 : 0; j < paragraph->getLineCount(); ++j) {
            const std::shared_ptr<FTLine> line = paragraph->getLine(j);
            if (!line)
                continue;
            if (isCuePoint(*line)) {
                UpdateScrollPosition(double((m_iLineTop - mCueposition) + m_iLineHeight + acc));
                AdvancePrompter(0);
                return;
            }
            acc = Numeric::truncToInt64(double(acc) + line->getLineHeight(false, scale));
        }
    }
}

void clsPrompter::GotoPreviousCuePoint()
{
    int64_t top = 0, height = 0, p = -1, l = -1;
    FindCurrentLineAt(mCueposition, top, height, p, l);
    clsPrompterDoc& doc = requireDoc();
    const double scale = GetScale();
    int64_t startParagraph = p;
    int64_t startLine = l - 1;
    if (p < 0) {
        // Past the end of the script: search from its last line.
        startParagraph = doc.getParagraphCount() - 1;
        startLine = -2; // the paragraph's last line
    }
    int64_t acc = 0;
    for (int64_t i = startParagraph; i >= 0; --i) {
        const std::shared_ptr<FTParagraph> paragraph = doc.getParagraph(i);
        if (!paragraph)
            continue;
        const int64_t from = (i == startParagraph && startLine != -2) ? startLine : paragraph->getLineCount() - 1;
        for (int64_t j = from; j >= 0; --j) {
            const std::shared_ptr<FTLine> line = paragraph->getLine(j);
            if (!line)
                continue;
            acc = Numeric::truncToInt64(double(acc) + line->getLineHeight(false, scale));
            if (isCuePoint(*line)) {
                UpdateScrollPosition(double((m_iLineTop - mCueposition) - acc));
                AdvancePrompter(0);
                return;
            }
        }
    }
}
