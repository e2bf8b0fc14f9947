// Where things are: display points to positions, x to line offsets, positions to characters and items, and
// flat offsets and heights of paragraphs.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "FTObject.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>

// The point tests answer from the pages and pieces of the last composition and drawing: a piece's x is
// recorded when it is drawn, so after an edit they answer for the old layout until the next draw.

namespace {

struct PagePoint {
    int64_t page = 0;
    int64_t x = 0;
    int64_t y = 0;
};

PagePoint toPage(FTControl& control, int64_t x, int64_t y)
{
    PagePoint p;
    control.convertDisplayToPageCoordinates(x, y, p.page, p.x, p.y);
    return p;
}

// The position a piece gives for a point on its page; its offset counts from the paragraph's first
// character also when the piece continues the paragraph from an earlier page.
FTInsertionOffset offsetInPiece(FTDocument* doc, FTParagraphProxy& piece, const PagePoint& p)
{
    FTParagraph* paragraph = requireObject(piece.getParent(), "paragraph");
    int64_t first = 0;
    int64_t last = 0;
    piece.getStartAndEndLines(first, last);
    bool bias = false;
    const int64_t offset = piece.findOffset(p.x, p.y, first, last, bias);
    FTInsertionOffset result(doc, paragraph->getAbsoluteIndex(), offset, bias);
    return result;
}

// The piece under a page point; null when the point lies on no page or on no piece of its page.
std::shared_ptr<FTParagraphProxy> pieceAt(FTDocument& doc, const PagePoint& p, double scale)
{
    const std::shared_ptr<FTPage> page = doc.getPage(p.page);
    if (!page)
        return nullptr;
    return page->findParagraph(p.x, p.y, scale, true);
}

} // namespace

std::optional<FTInsertionOffset> FTDocument::findInsertionOffset(int64_t x, int64_t y)
{
    const double scale = control().getDisplayScale();
    const PagePoint p = toPage(control(), x, y);
    if (p.page > getNumberOfPages() - 1) {
        if (getNumberOfPages() == 0)
            return std::nullopt;
        return requireObject(getPage(getNumberOfPages() - 1), "page")->getEndOffset();
    }
    // A point above the first page (negative index) lies on no page.
    const std::shared_ptr<FTPage> page = getPage(p.page);
    if (!page)
        return std::nullopt;
    const std::shared_ptr<FTParagraphProxy> piece = page->findParagraph(p.x, p.y, scale, true);
    if (!piece) {
        if (page->isPointBeforeParagraphs(p.y))
            return page->getBeginOffset();
        if (page->isPointAfterParagraphs(p.y))
            return page->getEndOffset();
        return std::nullopt;
    }
    return offsetInPiece(this, *piece, p);
}

std::optional<FTInsertionOffset> FTDocument::findCharacterOffset(int64_t x, int64_t y)
{
    const double scale = control().getDisplayScale();
    const PagePoint p = toPage(control(), x, y);
    const std::shared_ptr<FTParagraphProxy> piece = pieceAt(*this, p, scale);
    if (!piece)
        return std::nullopt;
    return offsetInPiece(this, *piece, p);
}

std::optional<FTInsertionOffset> FTDocument::findXYOffset(int64_t x, int64_t y)
{
    const double scale = control().getDisplayScale();
    const PagePoint p = toPage(control(), x, y);
    const std::shared_ptr<FTParagraphProxy> piece = pieceAt(*this, p, scale);
    if (!piece)
        return std::nullopt;
    if (double(p.x) > getPageWidthLength() * scale)
        return std::nullopt;
    const FTInsertionOffset found = offsetInPiece(this, *piece, p);
    // Measured through a caret of its own, which clamps the place into the document and reports nothing.
    FTInsertionPoint scratch(&control(), this, false);
    scratch.setInsertionPoint(found.paragraph, found.offset, true, found.bias);
    const FTInsertionOffset placed = scratch.getOffset();
    return FTInsertionOffset(this, placed.paragraph, placed.offset, found.bias);
}

bool FTDocument::findInsertionPoint(int64_t x, int64_t y, bool& bias)
{
    const std::optional<FTInsertionOffset> p = findInsertionOffset(x, y);
    if (!p)
        return false;
    bias = p->bias;
    requireObject(insertionPoint, "caret")->setInsertionPoint(&*p, true);
    return true;
}

int64_t FTDocument::findLineOffset(FTParagraph* paragraph, int64_t x, int64_t line, double scale)
{
    requireObject(paragraph, "paragraph");
    if (line < 0)
        return 0;
    const int64_t count = paragraph->getLineCount();
    if (line >= count)
        return paragraph->getLength() + 1;
    const std::shared_ptr<FTLine> target = requireObject(paragraph->getLine(line), "line");
    if (line == count - 1 && target->getWidth(scale) <= double(x))
        return paragraph->getLineLength(0, line) + 1;
    return target->getParagraphOffset() + paragraph->findOffsetInLine(line, x, scale) - 1;
}

bool FTDocument::isOffsetBetweenLines(const FTInsertionOffset& position)
{
    if (position.offset == 0)
        return true;
    FTParagraph& paragraph = *requireObject(getParagraph(position.paragraph), "paragraph");
    int64_t start = 0;
    for (int64_t i = 0; i < paragraph.getLineCount(); ++i) {
        if (position.offset <= start)
            return position.offset == start;
        start += requireObject(paragraph.getLine(i), "line")->getLength();
    }
    return false;
}

std::u32string FTDocument::getCharacter(const FTInsertionOffset& position)
{
    if (position.paragraph < 0 || position.paragraph >= getParagraphCount())
        throw OutOfBoundsException(QStringLiteral("Paragraph %1 is not in the document").arg(position.paragraph));
    const std::u32string text = requireObject(paragraphs[size_t(position.paragraph)], "paragraph")->getText(true);
    if (position.offset < 0 || position.offset >= int64_t(text.size()))
        return {};
    return text.substr(size_t(position.offset), 1);
}

std::shared_ptr<FTObject> FTDocument::getObjectAtOffset(const FTInsertionOffset& position)
{
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return nullptr;
    const std::shared_ptr<FTObject> item = paragraph->getItem(paragraph->findItem(position.offset, false));
    if (!item)
        return nullptr;
    const std::shared_ptr<FTObject> copy = std::dynamic_pointer_cast<FTObject>(item->clone());
    if (!copy)
        return nullptr;
    if (std::dynamic_pointer_cast<FTStyleRun>(copy)) {
        // Cut the copy down to the one character at the position's offset (empty at offset 0).
        const int64_t n = position.offset - copy->getStartPosition() + 1;
        copy->deleteRight(n);
        copy->deleteLeft(n);
    }
    return copy;
}

std::shared_ptr<FTPicture> FTDocument::getPictureAtOffset(const FTInsertionOffset& position)
{
    FTParagraph& paragraph = *requireObject(getParagraph(position.paragraph), "paragraph");
    paragraph.updatePositions(false);
    return std::dynamic_pointer_cast<FTPicture>(paragraph.getItem(paragraph.findPictureItem(position.offset)));
}

int64_t FTDocument::getParagraphStart(FTParagraph* paragraph)
{
    requireObject(paragraph, "paragraph");
    int64_t sum = 0;
    for (const auto& p : paragraphs) {
        if (p->getId() == paragraph->getId())
            break;
        sum += p->getLength();
    }
    return sum;
}

int64_t FTDocument::getParagraphStart(int64_t index)
{
    if (index > getParagraphCount())
        throw OutOfBoundsException(QStringLiteral("Paragraph %1 is not in the document").arg(index));
    int64_t sum = 0;
    for (int64_t i = 0; i < index; ++i)
        sum += paragraphs[size_t(i)]->getLength();
    return sum;
}

int64_t FTDocument::findParagraphOffset(int64_t id)
{
    int64_t sum = 0;
    for (const auto& p : paragraphs) {
        if (p->getId() == id)
            return sum;
        sum += p->getLength();
    }
    return -1;
}

int64_t FTDocument::insertionPointToOffset(int64_t paragraph, int64_t offset)
{
    if (paragraph < 0)
        return 0;
    offset = std::max<int64_t>(offset, 0);
    const int64_t count = getParagraphCount();
    // An index past the end counts the whole document: no flat offset lies beyond its length.
    const int64_t before = std::min(paragraph, count);
    int64_t sum = 0;
    for (int64_t i = 0; i < before; ++i)
        sum += paragraphs[size_t(i)]->getLength();
    if (paragraph < count)
        return sum + std::min(offset, paragraphs[size_t(paragraph)]->getLength());
    if (paragraph == count)
        return sum + offset;
    return sum;
}

int64_t FTDocument::findParagraphHeightOffset(int64_t id)
{
    if (paragraphs.empty())
        return -1;
    if (paragraphs.front()->getId() == id)
        return 0;
    int64_t total = Numeric::truncToInt64(paragraphs.front()->getHeight(false));
    for (size_t i = 1; i < paragraphs.size(); ++i) {
        if (paragraphs[i]->getId() == id)
            return total;
        total = Numeric::truncToInt64(double(total) + paragraphs[i]->getHeight(true));
    }
    return -1;
}
