// One composed page of a document: its paragraph pieces top to bottom, their height index and lookups.
#include "FTPage.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTUtilities.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds-checked access to a piece: any index outside 0..size−1 throws OutOfBoundsException
// instead of reading past the list, so on an empty list every index throws.
FTParagraphProxy& pieceAt(const std::vector<std::shared_ptr<FTParagraphProxy>>& list, int64_t index)
{
    if (index < 0 || index >= int64_t(list.size()))
        throw OutOfBoundsException(
            QStringLiteral("Piece index %1 outside 0..%2").arg(index).arg(int64_t(list.size()) - 1));
    return *list[size_t(index)];
}

} // namespace

FTPage::FTPage(FTControl* parentControl) : FTBase(parentControl) {}

// Drops only the page's own reference to each piece; a piece that another holder still shares
// lives on until that holder lets go.
FTPage::~FTPage()
{
    for (auto& piece : paragraphs)
        piece.reset();
}

void FTPage::audit()
{
    for (const auto& piece : paragraphs)
        piece->audit();
}

void FTPage::addParagraph(FTParagraph* paragraph, double y)
{
    requireObject(paragraph, "paragraph");
    paragraphs.push_back(std::make_shared<FTParagraphProxy>(parentControl, paragraph, getAbsolutePage(), 0,
                                                            paragraph->getLineCount() - 1, y));
}

void FTPage::addParagraph(const std::shared_ptr<FTParagraphProxy>& proxy)
{
    requireObject(proxy, "piece");
    paragraphs.push_back(proxy);
    // Renumbered only after it is in the list, so the piece records this page whichever page it
    // came from.
    proxy->setPage(this);
}

void FTPage::clear()
{
    paragraphs.clear();
}

double FTPage::pieceHeight(int64_t index, double scale)
{
    // index != 0 is the flag for counting the paragraph's space before, so piece 0 is measured
    // without it, as everywhere else on the page.
    return pieceAt(paragraphs, index).getHeight(index != 0, scale);
}

double FTPage::computePositions()
{
    const int64_t n = getParagraphCount();
    // One slot per started block of BlockSize pieces, and at least one: 0 pieces give 1 slot, 25
    // give 1, 26 give 2, 60 give 3. The final block's running sum is never stored, because a slot
    // is written only when the next block starts.
    positions.assign(size_t(int64_t(double(n - 1) / double(BlockSize)) + 1), 0);
    const double scale = control().getDisplayScale();
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    const double top = FTUtilities::getScaledLength(document->getTopMargin(), scale, 72);
    double total = 0;
    double block = 0;
    size_t k = 0;
    for (int64_t j = 0; j < n; ++j) {
        // At each block start the finished block's sum goes into the slot, truncated to whole
        // pixels, and slot 0 receives the initial 0. With 60 pieces the result is positions = [0,
        // h(0..24), h(25..49)].
        if (j % BlockSize == 0) {
            positions[k] = int64_t(block);
            block = 0;
            ++k;
        }
        // A piece's y includes the scaled top margin while total and the block sums do not, so the
        // index lookups work in margin-free coordinates.
        paragraphs[size_t(j)]->setYPosition(top + total);
        const double h = pieceHeight(j, scale);
        total += h;
        block += h;
    }
    return total;
}

// Example with positions [0, 500, 400]: y 600 stays below 500 at k=1 and is passed at k=2 (900),
// so blockTop is backed off to 500 and block 1 is returned; y 500 also gives block 1. A y beyond
// every stored block answers the last slot, with blockTop at that slot's top.
int64_t FTPage::findPositionSlot(int64_t y, double& blockTop)
{
    blockTop = 0;
    const int64_t last = int64_t(positions.size()) - 1;
    for (int64_t k = 1; k <= last; ++k) {
        blockTop += double(positions[size_t(k)]);
        if (blockTop > double(y)) {
            blockTop -= double(positions[size_t(k)]);
            return std::max<int64_t>(k - 1, 0);
        }
    }
    return std::max<int64_t>(last, 0);
}

int64_t FTPage::findParagraphIndex(int64_t y)
{
    double top = 0;
    const int64_t slot = findPositionSlot(y, top);
    const double scale = control().getDisplayScale();
    const int64_t last = getParagraphCount() - 1;
    // Starts at the first piece of the block and walks down by piece height; the answer is the
    // piece before the first top that reaches y. With heights 20 and 30 from top 0, y 20 gives
    // piece 0, while y 25 runs off the end and gives the last piece, 1.
    for (int64_t i = slot * BlockSize; i <= last; ++i) {
        if (double(y) <= top)
            return std::max<int64_t>(i - 1, 0);
        top += pieceHeight(i, scale);
    }
    return std::max<int64_t>(last, 0);
}

int64_t FTPage::findParagraphPosition(int64_t index)
{
    // Whole blocks come from the index and the rest piece by piece: index 30 is positions[1] plus
    // the heights of pieces 25 to 29. Because the block sums are truncated, the result is not the
    // exact sum of the heights.
    const int64_t blocks = index / BlockSize;
    double pos = 0;
    for (int64_t k = 1; k <= blocks; ++k) {
        if (k >= int64_t(positions.size()))
            throw OutOfBoundsException(QStringLiteral("Block %1 outside the page's index").arg(k));
        pos += double(positions[size_t(k)]);
    }
    const double scale = control().getDisplayScale();
    for (int64_t i = blocks * BlockSize; i < index; ++i)
        pos += pieceHeight(i, scale);
    return int64_t(pos);
}

std::shared_ptr<FTParagraphProxy> FTPage::findParagraph(int64_t x, int64_t y, double scale, bool yOnly)
{
    const int64_t last = getParagraphCount() - 1;
    int64_t first = 0;
    int64_t end = last;
    // In page view every piece is searched; in normal view the range last drawn is searched first,
    // then outward from it.
    if (!control().isPageViewMode()) {
        first = startParagraphNormalMode;
        end = endParagraphNormalMode;
    }
    // An empty page or a visible range that no longer fits the list answers none.
    if (last < 0 || first < 0 || end > last || first > end)
        return nullptr;
    const auto holds = [&](int64_t i) {
        return paragraphs[size_t(i)]->isPointInParagraph(i != 0, x, y, yOnly, scale);
    };
    for (int64_t i = first; i <= end; ++i) {
        if (holds(i))
            return paragraphs[size_t(i)];
    }
    // A point above the visible range is searched for upward only and gives none if nothing there
    // holds it; only a point below the range is searched for downward.
    if (paragraphs[size_t(first)]->isPointBeforeParagraph(y)) {
        for (int64_t i = first - 1; i >= 0; --i) {
            if (holds(i))
                return paragraphs[size_t(i)];
        }
        return nullptr;
    }
    if (paragraphs[size_t(end)]->isPointAfterParagraph(true, y)) {
        for (int64_t i = end + 1; i <= last; ++i) {
            if (holds(i))
                return paragraphs[size_t(i)];
        }
    }
    return nullptr;
}

bool FTPage::isPointBeforeParagraphs(int64_t y)
{
    return !paragraphs.empty() && paragraphs.front()->isPointBeforeParagraph(y);
}

bool FTPage::isPointAfterParagraphs(int64_t y)
{
    // The last piece is asked with the same space-before flag it is measured with, which is false
    // when it is also the first piece.
    return !paragraphs.empty() && paragraphs.back()->isPointAfterParagraph(getParagraphCount() - 1 != 0, y);
}

std::shared_ptr<FTParagraphProxy> FTPage::getParagraph(int64_t index)
{
    if (index < 0 || index >= getParagraphCount())
        return nullptr;
    return paragraphs[size_t(index)];
}

int64_t FTPage::getPageLineCount()
{
    int64_t sum = 0;
    for (const auto& piece : paragraphs)
        sum += piece->getLineCount();
    return sum;
}

int64_t FTPage::getFirstLineId()
{
    if (paragraphs.empty())
        return -1;
    FTParagraph* paragraph = paragraphs.front()->getParent();
    if (paragraph == nullptr || paragraph->getLineCount() == 0)
        return -1;
    // The line the first piece starts at, looked up in its paragraph's own line list.
    const std::shared_ptr<FTLine> line = paragraph->getLine(paragraphs.front()->getLineStart());
    return line == nullptr ? -1 : line->getId();
}

FTInsertionOffset FTPage::getBeginOffset()
{
    FTParagraphProxy& piece = pieceAt(paragraphs, 0);
    FTParagraph* paragraph = piece.getParent();
    requireObject(paragraph, "paragraph");
    // Counts the paragraph's characters on lines before the piece's first line, which gives the
    // caret place at the start of the page, counted inside the paragraph.
    const int64_t offset = paragraph->getLineLength(0, piece.getLineStart() - 1);
    return FTInsertionOffset(doc, paragraph->getAbsoluteIndex(), offset, false);
}

FTInsertionOffset FTPage::getEndOffset()
{
    FTParagraphProxy& piece = pieceAt(paragraphs, getParagraphCount() - 1);
    FTParagraph* paragraph = piece.getParent();
    requireObject(paragraph, "paragraph");
    const int64_t lastLine = piece.getLineEnd();
    int64_t offset = paragraph->getLineLength(0, lastLine);
    // A paragraph that continues on the next page: the place before the break stays on this page.
    if (lastLine < paragraph->getLineCount() - 1)
        --offset;
    return FTInsertionOffset(doc, paragraph->getAbsoluteIndex(), offset, false);
}

void FTPage::setInsertionPointToEnd(bool atStart)
{
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    const FTInsertionOffset offset = atStart ? getBeginOffset() : getEndOffset();
    document->setInsertionPoint(&offset, true);
}

bool FTPage::containsPicture(FTPicture* picture)
{
    return std::any_of(paragraphs.begin(), paragraphs.end(),
                       [&](const auto& piece) { return piece->containsPicture(picture); });
}

bool FTPage::findPictureCoordinates(FTPicture* picture, int64_t& x, int64_t& y)
{
    for (const auto& piece : paragraphs) {
        // Only the first piece holding the picture answers, even when its coordinates come back
        // false.
        if (piece->containsPicture(picture))
            return piece->findPictureCoordinates(picture, x, y);
    }
    x = 0;
    y = 0;
    return false;
}

void FTPage::markAllParagraphsDirty()
{
    for (const auto& piece : paragraphs) {
        if (FTParagraph* paragraph = piece->getParent())
            paragraph->makeDirty();
    }
}

void FTPage::markVisibleNormalModeParagraphsDirty()
{
    for (int64_t i = startParagraphNormalMode; i <= endParagraphNormalMode; ++i) {
        // Goes through pieceAt, so a visible range from an earlier drawing that no longer fits the
        // list throws here.
        if (FTParagraph* paragraph = pieceAt(paragraphs, i).getParent())
            paragraph->makeDirty();
    }
}

void FTPage::removeProxy(int64_t id)
{
    const auto it = std::find_if(paragraphs.begin(), paragraphs.end(),
                                 [&](const auto& piece) { return piece->getProxyId() == id; });
    // Only one entry is erased, so a later piece with the same id stays.
    if (it != paragraphs.end())
        paragraphs.erase(it);
}

void FTPage::removeParagraph(int64_t index)
{
    // Held here: clearing may drop the last other reference to the piece.
    const std::shared_ptr<FTParagraphProxy> piece = getParagraph(index);
    if (piece == nullptr)
        throw OutOfBoundsException(QStringLiteral("Piece index %1 outside the page").arg(index));
    piece->clear();
    // Erased by pointer rather than at the index, so that exact piece is removed even in case the
    // list moved while it was cleared.
    const auto it = std::find(paragraphs.begin(), paragraphs.end(), piece);
    if (it != paragraphs.end())
        paragraphs.erase(it);
}
