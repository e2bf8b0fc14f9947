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

#include <algorithm>
#include <cmath>

namespace {

// Rounds half away from zero before truncating, so a position of 250.5 shifts the text by 251
// pixels, the same rounding the drawing offset uses.
int64_t roundToInt(double v)
{
    return Numeric::truncToInt64(std::round(v));
}

// An asterisk anywhere in the line's text marks a cue point, not only at its start.
bool isCuePoint(FTLine& line)
{
    return line.getText().find(U'*') != std::u32string::npos;
}

} // namespace

// Sets the pixel position and the script fraction directly, without going through moveTo.
void clsPrompter::GotoBeginning()
{
    m_dYPosition = 0;
    m_dScriptPosition = 0;
}

void clsPrompter::GotoEnd()
{
    // The end position is the page's total height as computePositions sums it; a missing page
    // throws instead of leaving the position unchanged.
    m_dYPosition = requireObject(requireDoc().getPage(0), "page")->computePositions();
    m_dScriptPosition = 1;
}

// With no page, first and last keep whatever the caller passed in. Last reaches two pieces past
// the one at the area's bottom and is clamped to the last index, so an empty page gives last = −1.
void clsPrompter::FindVisibleParagraphRange(FTPage* page, int64_t offset, int64_t& first, int64_t& last)
{
    if (!page)
        return;
    first = page->findParagraphIndex(-offset - mCueposition);
    last = page->findParagraphIndex(mHeight - offset - mCueposition) + 2;
    if (last >= page->getParagraphCount())
        last = page->getParagraphCount() - 1;
}

// Answers in prompter y. With no page it returns without writing any output; when no line is found
// only the two indices become −1, and top and height keep their old values.
void clsPrompter::FindCurrentLineAt(int64_t y, int64_t& top, int64_t& height, int64_t& paragraphIndex,
                                    int64_t& lineIndex)
{
    clsPrompterDoc& doc = requireDoc();
    if (!doc.getPage(0))
        return;
    // The boxes the document draws its lines in: prompter y = document y − Round(Position) + CuePosition.
    const int64_t shift = mCueposition - roundToInt(m_dYPosition);
    const clsPrompterDoc::LineBox box = doc.LineAt(y - shift);
    if (box.paragraph < 0 || box.height <= 0) {
        paragraphIndex = -1;
        lineIndex = -1;
        return;
    }
    top = box.top + shift;
    height = box.height;
    paragraphIndex = box.paragraph;
    lineIndex = box.line;
}

// Null when the y falls outside every line, or the piece or its paragraph is missing.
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

// Leaves left and width at 0 when the cue line is empty, the hit falls outside its text, or it
// lands on a word divider.
void clsPrompter::FindCurrentWordBounds(int64_t& left, int64_t& width)
{
    left = 0;
    width = 0;
    const std::shared_ptr<FTLine> line = FindLine(mCueposition);
    if (!line)
        return;
    const double leftMargin = LeftMarginWidth();
    // The probe x sits at m_dLinePosition across the text width between the margins: margins 20
    // and 30 in a width of 650 at 0.5 give 20 + 600 × 0.5 = 320.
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
    // Widens from the hit character to the nearest dividers on both sides, so end is one past the
    // word's last character.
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

// documentY is the position wanted for the cue. UpdateScrollPosition receives the difference from
// the current position, not the absolute value.
void clsPrompter::moveTo(double documentY)
{
    UpdateScrollPosition(documentY - m_dYPosition);
    AdvancePrompter(0);
}

void clsPrompter::GotoNextLine()
{
    int64_t top = 0, height = 0, p = -1, l = -1;
    // The first row below the current line: the lines tile the script, so it is the next line's top.
    FindCurrentLineAt(m_iLineTop + m_iLineHeight, top, height, p, l);
    if (p < 0)
        return;
    // Converts the prompter y back to a position: with cue 100, position 250 and the next line's
    // top at prompter y 130, the move goes to 130 − 100 + 250 = 280.
    moveTo(double(top - mCueposition + roundToInt(m_dYPosition)));
}

void clsPrompter::GotoPreviousLine()
{
    int64_t top = 0, height = 0, p = -1, l = -1;
    // The last row above the current line belongs to the previous line, however short that line is.
    FindCurrentLineAt(m_iLineTop - 1, top, height, p, l);
    // None above: the current line's own top comes to the cue.
    const int64_t target = p >= 0 ? top : m_iLineTop;
    moveTo(double(target - mCueposition + roundToInt(m_dYPosition)));
}

// The searches walk the page's pieces and their lines from the line under the cue; the target line's box
// top lands exactly on the cue.
void clsPrompter::GotoNextCuePoint()
{
    int64_t top = 0, height = 0, p = -1, l = -1;
    FindCurrentLineAt(mCueposition, top, height, p, l);
    // Nothing happens when no line sits under the cue, for instance past the script's end.
    if (height == 0 || p < 0)
        return;
    clsPrompterDoc& doc = requireDoc();
    const std::shared_ptr<FTPage> page = requireObject(doc.getPage(0), "page");
    const int64_t count = page->getParagraphCount();
    for (int64_t i = p; i < count; ++i) {
        const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(i);
        FTParagraph* paragraph = proxy ? proxy->getParent() : nullptr;
        if (!paragraph)
            continue;
        const int64_t last = std::min(proxy->getLineEnd(), paragraph->getLineCount() - 1);
        // In the starting paragraph the search begins after the current line, so a cue line
        // already at the cue is skipped.
        for (int64_t j = i == p ? l + 1 : proxy->getLineStart(); j <= last; ++j) {
            const std::shared_ptr<FTLine> line = paragraph->getLine(j);
            if (line && isCuePoint(*line)) {
                const clsPrompterDoc::LineBox box = doc.LineBoxOf(i, j);
                if (box.paragraph >= 0)
                    moveTo(double(box.top));
                return;
            }
        }
    }
}

void clsPrompter::GotoPreviousCuePoint()
{
    int64_t top = 0, height = 0, p = -1, l = -1;
    FindCurrentLineAt(mCueposition, top, height, p, l);
    clsPrompterDoc& doc = requireDoc();
    const std::shared_ptr<FTPage> page = requireObject(doc.getPage(0), "page");
    int64_t startParagraph = p;
    int64_t startLine = l - 1;
    // With no line under the cue, the search runs backward from the last line of the last piece.
    const bool fromEnd = p < 0;
    if (fromEnd)
        startParagraph = page->getParagraphCount() - 1; // past the end of the script: from its last line
    for (int64_t i = startParagraph; i >= 0; --i) {
        const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(i);
        FTParagraph* paragraph = proxy ? proxy->getParent() : nullptr;
        if (!paragraph)
            continue;
        const int64_t last = std::min(proxy->getLineEnd(), paragraph->getLineCount() - 1);
        // startLine may lie before the piece's first line; the inner loop then does not run, and
        // the search moves on to the previous piece.
        const int64_t from = (i == startParagraph && !fromEnd) ? startLine : last;
        for (int64_t j = from; j >= proxy->getLineStart(); --j) {
            const std::shared_ptr<FTLine> line = paragraph->getLine(j);
            if (line && isCuePoint(*line)) {
                const clsPrompterDoc::LineBox box = doc.LineBoxOf(i, j);
                if (box.paragraph >= 0)
                    moveTo(double(box.top));
                return;
            }
        }
    }
}

// Records the position as a character in the text so it can be found again after a new layout: the
// paragraph, the offset of the line's first character, and the fraction down that line.
clsPrompter::TextAnchor clsPrompter::AnchorAtCue()
{
    TextAnchor anchor;
    if (!m_oDoc)
        return anchor;
    clsPrompterDoc& doc = *m_oDoc;
    const std::shared_ptr<FTPage> page = doc.getPage(0);
    if (!page || page->getParagraphCount() == 0)
        return anchor;
    // At or past the end, the anchor says only atEnd. This is checked only once an end height is
    // known.
    if (m_dYEnd > 0 && m_dYPosition >= m_dYEnd) {
        anchor.atEnd = true;
        return anchor;
    }
    const int64_t y = Numeric::truncToInt64(std::floor(m_dYPosition));
    const clsPrompterDoc::LineBox box = doc.LineAt(y);
    if (box.paragraph < 0)
        return anchor;
    const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(box.paragraph);
    FTParagraph* paragraph = proxy ? proxy->getParent() : nullptr;
    const std::shared_ptr<FTLine> line = paragraph ? paragraph->getLine(box.line) : nullptr;
    if (!line)
        return anchor;
    anchor.paragraph = box.paragraph;
    anchor.offset = line->getParagraphOffset();
    // A line box with top 200 and height 40 at position 210.5 gives within = 10.5 / 40 = 0.2625.
    anchor.within = box.height > 0 ? std::clamp((m_dYPosition - double(box.top)) / double(box.height), 0.0, 1.0) : 0;
    return anchor;
}

void clsPrompter::RestoreAnchor(const TextAnchor& anchor)
{
    clsPrompterDoc& doc = requireDoc();
    const std::shared_ptr<FTPage> page = requireObject(doc.getPage(0), "page");
    // Also records the width and layout version this position was measured at.
    m_dYEnd = page->computePositions();
    m_iLastWidth = mWidth;
    m_iLastLayoutVersion = doc.LayoutVersion();
    double position = m_dYPosition;
    if (anchor.atEnd) {
        position = m_dYEnd;
    } else if (anchor.paragraph >= 0 && anchor.paragraph < page->getParagraphCount()) {
        const std::shared_ptr<FTParagraphProxy> proxy = page->getParagraph(anchor.paragraph);
        FTParagraph* paragraph = proxy ? proxy->getParent() : nullptr;
        if (paragraph) {
            // The line that now holds the anchored character: the last line starting at or before it.
            int64_t found = proxy->getLineStart();
            const int64_t last = std::min(proxy->getLineEnd(), paragraph->getLineCount() - 1);
            for (int64_t j = proxy->getLineStart(); j <= last; ++j) {
                const std::shared_ptr<FTLine> line = paragraph->getLine(j);
                if (line && line->getParagraphOffset() <= anchor.offset)
                    found = j;
            }
            const clsPrompterDoc::LineBox box = doc.LineBoxOf(anchor.paragraph, found);
            if (box.paragraph >= 0)
                position = double(box.top) + std::floor(anchor.within * double(box.height));
        }
    }
    // The position is clamped into [0, end]. The script fraction is updated only when the end
    // height is positive, which avoids dividing by zero.
    m_dYPosition = std::clamp(position, 0.0, std::max(m_dYEnd, 0.0));
    if (m_dYEnd > 0)
        m_dScriptPosition = m_dYPosition / m_dYEnd;
}
