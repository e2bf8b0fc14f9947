// Page-view pagination: cutting the laid-out paragraphs into page pieces by whole lines and putting the
// pieces onto the document's pages, incrementally.
#include "FTDocument.h"

#include "FTControl.h"
#include "FTLine.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Appends the page to the list and numbers it with its index there.
std::shared_ptr<FTPage> appendNumbered(std::vector<std::shared_ptr<FTPage>>& pages, std::shared_ptr<FTPage> page)
{
    pages.push_back(page);
    page->setAbsolutePage(int64_t(pages.size()) - 1);
    return page;
}

// Whether the cut counted the paragraph's space before for this piece: a piece below other text on its
// page always does; a piece at the top of a page does when it holds the paragraph's first line and the
// paragraph has no page break (a page-top paragraph keeps its space before unless a page break put it there).
bool countsSpaceBefore(const FTParagraphProxy& piece, FTParagraph& paragraph)
{
    return piece.getComposePosition() > 0 || (piece.getLineStart() == 0 && !paragraph.getPageBreak());
}

// The height used on the piece's page once the piece is placed, in points at scale 1.
double pieceBottom(FTParagraphProxy& piece, FTParagraph& paragraph)
{
    return piece.getComposePosition() + piece.getHeight(countsSpaceBefore(piece, paragraph), 1.0);
}

// The page and the height used on it once a paragraph's last piece is placed.
using CutEnd = std::pair<int64_t, double>;

std::optional<CutEnd> cutEnd(FTParagraph* paragraph)
{
    if (paragraph == nullptr || paragraph->getProxyItemCount() == 0)
        return std::nullopt;
    FTParagraphProxy& piece = *paragraph->proxies.back();
    return CutEnd{piece.getAbsolutePage(), pieceBottom(piece, *paragraph)};
}

// The paragraph at index i of the list; OutOfBoundsException outside it, NilObjectException for none.
FTParagraph& paragraphAt(const std::vector<std::shared_ptr<FTParagraph>>& list, int64_t i)
{
    if (i < 0 || i >= int64_t(list.size()))
        throw OutOfBoundsException(
            QStringLiteral("Paragraph index %1 outside 0..%2").arg(i).arg(int64_t(list.size()) - 1));
    return *requireObject(list[size_t(i)], "paragraph");
}

} // namespace

void FTDocument::composePageViewPages()
{
    int64_t first = 0;
    int64_t last = 0;
    bool changed = false;
    if (!allPagesDirty) {
        if (dirtySet().empty())
            return;
        // Where the cut stood after the last dirty paragraph. When a cut of unchanged height and line count
        // still ends elsewhere (a page break set or cleared, lines split differently), the pieces after it
        // are stale and the cut goes on to the end. Without a valid key the range is paragraph 0 alone.
        std::shared_ptr<FTParagraph> lastDirty = paragraphs.empty() ? nullptr : paragraphs.front();
        const std::vector<int64_t> keys = dirtySet().keys();
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            if (*it >= 0 && *it < getParagraphCount()) {
                lastDirty = paragraphs[size_t(*it)];
                break;
            }
        }
        const std::optional<CutEnd> before = cutEnd(lastDirty.get());
        composeParagraphs(first, last, changed);
        composePageProxies(first, last, changed);
        const int64_t lastIndex = getParagraphCount() - 1;
        if (!changed && last < lastIndex
            && (paragraphs[size_t(last)] != lastDirty || before != cutEnd(lastDirty.get()))) {
            changed = true;
            composePageProxies(last + 1, lastIndex, true);
        }
    } else {
        // Cleared first: everything from the first dirty paragraph (or the top) to the end is cut again.
        allPagesDirty = false;
        if (!dirtySet().empty())
            composeParagraphs(first, last, changed);
        last = getParagraphCount() - 1;
        changed = true;
        composePageProxies(first, last, true);
    }
    const int64_t startPage =
        std::max<int64_t>(paragraphAt(paragraphs, first).getFirstProxyPage() - 2, 0);
    const int64_t endPage = paragraphAt(paragraphs, last).getLastProxyPage() + 2;
    composePagePages(startPage, endPage, changed);
}

void FTDocument::composePageProxies(int64_t start, int64_t end, bool toEnd)
{
    const double usable = FTUtilities::getScaledLength(getMarginHeight(), 1, 72);
    const int64_t lastIndex = getParagraphCount() - 1;
    if (toEnd)
        end = lastIndex;
    start = std::max<int64_t>(start, 0);
    end = std::min(end, lastIndex);
    if (start > end)
        return;

    // Resume where the paragraph before the first one to cut ended.
    int64_t page = 0;
    double y = 0;
    if (start > 0) {
        FTParagraph& previous = *requireObject(paragraphs[size_t(start - 1)], "paragraph");
        const std::shared_ptr<FTParagraphProxy> piece = previous.getProxyItem(previous.getProxyItemCount() - 1);
        page = piece->getAbsolutePage();
        y = pieceBottom(*piece, previous);
    }

    for (int64_t i = start; i <= end; ++i) {
        FTParagraph& p = *requireObject(paragraphs[size_t(i)], "paragraph");
        // Set when the paragraph moved to a fresh page because not even its first line fitted below the
        // text already there; it is then placed again at the top of that page with its space before.
        bool moved = false;
        for (;;) {
            p.clearProxies(-1);
            bool spaceBefore = true;
            if (!moved && p.getPageBreak()) {
                ++page;
                y = 0;
                spaceBefore = false;
            }
            const double h = p.getHeight(spaceBefore);
            // A paragraph that fills the rest of the page exactly still fits whole.
            if (y + h <= usable) {
                p.addFullProxy(page, y);
                y = pieceBottom(*p.proxies.back(), p);
                break;
            }

            int64_t firstLine = 0;
            int64_t lastLine = 0;
            if (p.getProxyLines(Numeric::truncToInt64(usable - y), firstLine, lastLine, true)) {
                p.addPartialProxy(page, firstLine, lastLine, y);
            } else if (y > 0) {
                // Nothing fits below the text on this page: the whole paragraph goes to the next one.
                ++page;
                y = 0;
                moved = true;
                continue;
            } else if (p.getLineCount() > 0) {
                // Not even an empty page holds the first line: that line gets the page to itself.
                p.addPartialProxy(page, 0, 0, 0);
            } else {
                // No lines at all: the paragraph's spacing alone takes the page.
                p.addFullProxy(page, y);
            }

            // The remaining lines, a page at a time; a line taller than a page gets a page of its own.
            for (;;) {
                if (p.getProxyLines(Numeric::truncToInt64(usable), firstLine, lastLine, false)) {
                    ++page;
                    p.addPartialProxy(page, firstLine, lastLine, 0);
                    continue;
                }
                const int64_t next = p.proxies.back()->getLineEnd() + 1;
                if (next > p.getLineCount() - 1)
                    break;
                ++page;
                p.addPartialProxy(page, next, next, 0);
            }
            FTParagraphProxy& lastPiece = *p.proxies.back();
            y = pieceBottom(lastPiece, p);
            break;
        }
    }
}

void FTDocument::composePagePages(int64_t startPage, int64_t endPage, bool toEnd)
{
    const int64_t lastIndex = getParagraphCount() - 1;
    startPage = std::max<int64_t>(startPage, 0);
    const int64_t k = findStartParagraph(startPage);

    // New pages here are made directly: the host's NewPage event is for addNewPage only.
    const auto appendPage = [this]() { return appendNumbered(pages, std::make_shared<FTPage>(&control())); };

    std::shared_ptr<FTPage> current;
    if (startPage > getNumberOfPages() - 1) {
        current = appendPage();
    } else {
        current = requireObject(pages[size_t(startPage)], "page");
        current->clear();
    }
    int64_t number = current->getAbsolutePage();

    for (int64_t i = k; i <= lastIndex; ++i) {
        FTParagraph& p = *requireObject(paragraphs[size_t(i)], "paragraph");
        // A copy: adding a piece to a page renumbers it but never changes the paragraph's list.
        const auto pieces = p.proxies;
        for (const auto& piece : pieces) {
            const int64_t g = piece->getAbsolutePage();
            if (g < number)
                continue; // on a page before startPage, which is not rebuilt
            if (g > number) {
                if (g > getNumberOfPages() - 1) {
                    current = appendPage();
                } else if (g > endPage && !toEnd) {
                    break; // pages after endPage keep what they hold
                } else {
                    current = requireObject(pages[size_t(g)], "page");
                    current->clear();
                }
                number = current->getAbsolutePage();
            }
            current->addParagraph(piece);
        }
    }

    // Pages after the last paragraph's last piece are dropped.
    if (lastIndex < 0)
        return;
    FTParagraph& lastParagraph = *requireObject(paragraphs[size_t(lastIndex)], "paragraph");
    if (lastParagraph.getProxyItemCount() == 0)
        return;
    const int64_t lp = lastParagraph.getLastProxyPage();
    while (getNumberOfPages() - 1 > lp) {
        requireObject(pages.back(), "page")->clear();
        pages.pop_back();
    }
}

int64_t FTDocument::findStartParagraph(int64_t page)
{
    const int64_t lastIndex = getParagraphCount() - 1;
    if (lastIndex < 0)
        return 0;
    const auto paragraph = [this](int64_t n) -> FTParagraph& {
        return *requireObject(paragraphs[size_t(n)], "paragraph");
    };
    int64_t lo = 0;
    int64_t hi = lastIndex;
    int64_t n = lastIndex / 2;
    while (lo <= hi) {
        if (paragraph(n).hasPageProxy(page))
            break;
        if (page < paragraph(n).getFirstProxyPage())
            hi = n - 1;
        else
            lo = n + 1;
        // Truncated toward zero, so an exhausted search stays inside the list.
        n = int64_t(std::trunc(double(hi - lo) / 2.0 + double(lo)));
    }
    while (n >= 0 && paragraph(n).hasPageProxy(page))
        --n;
    return std::max<int64_t>(n, 0);
}

std::shared_ptr<FTPage> FTDocument::addNewPage(int64_t n, bool force)
{
    const int64_t lastPage = getNumberOfPages() - 1;
    if (!force && n >= 1 && n <= lastPage) {
        FTPage& page = *requireObject(pages[size_t(n)], "page");
        const std::shared_ptr<FTParagraphProxy> piece = page.getParagraph(page.getParagraphCount() - 1);
        FTParagraph* owner = piece != nullptr ? piece->getParent() : nullptr;
        if (owner != nullptr) {
            // The page can stay when the line after its last one is exactly where the next page begins.
            std::shared_ptr<FTLine> nextLine = owner->getLine(piece->getLineEnd() + 1);
            if (nextLine == nullptr) {
                const std::shared_ptr<FTParagraph> following = getParagraph(owner->getAbsoluteIndex() + 1);
                if (following != nullptr)
                    nextLine = following->getLine(0);
            }
            const std::shared_ptr<FTPage> nextPage = getPage(n + 1);
            if (nextLine != nullptr && nextPage != nullptr && nextPage->getFirstLineId() == nextLine->getId())
                return nullptr;
        }
        page.clear();
        return pages[size_t(n)];
    }
    if (n > lastPage) {
        // The host may supply its own kind of page.
        std::shared_ptr<FTPage> page = control().callNewPage();
        if (page == nullptr)
            page = std::make_shared<FTPage>(&control());
        return appendNumbered(pages, page);
    }
    if (n < 0)
        throw OutOfBoundsException(QStringLiteral("Page %1 outside 0..%2").arg(n).arg(lastPage));
    const std::shared_ptr<FTPage>& page = requireObject(pages[size_t(n)], "page");
    page->clear();
    return page;
}

void FTDocument::composePartial()
{
    int64_t first = 0;
    int64_t last = 0;
    bool changed = false;
    composeParagraphs(first, last, changed);
    const int64_t lastIndex = getParagraphCount() - 1;
    composePageProxies(0, lastIndex, changed);
    composePagePages(0, paragraphAt(paragraphs, lastIndex).getLastProxyPage(), changed);
}
