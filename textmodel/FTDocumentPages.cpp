// Composition of the document into pages in every view mode, the page lookups, the scale reaction and the audit.
#include "FTDocument.h"

#include "FTControl.h"
#include "FTInsertionPoint.h"
#include "FTLook.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// composeParagraphs' "no paragraph seen yet" mark for the first index.
constexpr int64_t NoFirstIndex = 2147483647;

} // namespace

void FTDocument::compose()
{
    FTControl& c = control();
    const int64_t lastPage = getNumberOfPages() - 1;

    // Lines are laid out at scale 1 whatever the zoom; the control ignores this in edit and single view.
    const double s = c.getScale();
    c.setScale(1.0, false);
    if (c.isPageViewMode()) {
        composePageViewPages();
        c.setScale(s, false);
    } else {
        composeNormalViewPages();
        c.setScale(s, false);
        // Measured on every composition, at the restored display scale.
        const std::shared_ptr<FTPage> page = getPage(0);
        if (page == nullptr)
            throw OutOfBoundsException(QStringLiteral("The document has no page 0 to measure"));
        const double h = page->computePositions();
        setNormalViewLength(h / MonitorPixelsPerInch);
    }

    if (getNumberOfPages() - 1 != lastPage)
        c.invalidateBackground();

    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    if (caret.getCurrentParagraph() == nullptr) {
        if (paragraphs.empty())
            throw OutOfBoundsException(QStringLiteral("The document has no paragraph for the caret"));
        caret.setInsertionPoint(requireObject(paragraphs.front(), "paragraph").get(), 0, true, false);
    }
    caret.findProxy();
}

void FTDocument::composeParagraphs(int64_t& first, int64_t& last, bool& changed)
{
    changed = false;
    checkFirstParagraph();

    // A copy: laying a paragraph out may mark paragraphs again while the keys are walked.
    const std::vector<int64_t> keys = dirtySet().keys();
    const int64_t lastIndex = getParagraphCount() - 1;
    first = NoFirstIndex;
    last = -1;
    for (const int64_t k : keys) {
        // A key past the end names a paragraph that no longer exists.
        if (k < 0 || k > lastIndex)
            continue;
        FTParagraph& p = *requireObject(paragraphs[size_t(k)], "paragraph");
        const int64_t lineCount = p.getLineCount();
        const double height = p.getHeight(true);
        // Items whose look changed in place hold looks of their own until they share the table's again, and
        // new items the default look until they share the table's; the others hold a shared entry already,
        // and looking it up in the table again would only cost time.
        for (const auto& item : p.items) {
            if (const FTLook& look = item->look(); !look.inTable || &look == FTLook::defaultEntry().get())
                item->shareLook(this);
        }
        p.composeLines();
        if (p.getLineCount() != lineCount || p.getHeight(true) != height)
            changed = true;
        const int64_t a = p.getAbsoluteIndex();
        first = std::min(first, a);
        last = std::max(last, a);
    }
    dirtySet().clear();
    if (first == NoFirstIndex)
        first = 0;
    if (last == -1)
        last = first;
}

void FTDocument::composeNormalViewPages()
{
    // Without a page 0 there is nothing to keep: the whole text gets its pieces and its page again.
    const bool noPage = pages.empty();
    if (dirtySet().empty() && !noPage)
        return;
    int64_t first = 0;
    int64_t last = 0;
    bool changed = false;
    composeParagraphs(first, last, changed);
    if (noPage) {
        first = 0;
        last = getParagraphCount() - 1;
    }
    composeNormalProxies(first, last);
    composeNormalPages();
}

void FTDocument::composeNormalProxies(int64_t from, int64_t to)
{
    from = std::max<int64_t>(from, 0);
    to = std::min(to, getParagraphCount() - 1);
    for (int64_t i = from; i <= to; ++i)
        requireObject(paragraphs[size_t(i)], "paragraph")->addFullProxy(0, -1.0);
}

void FTDocument::composeNormalPages()
{
    // The old page objects are dropped as they are; their pieces stay with the paragraphs.
    pages.clear();
    auto page = std::make_shared<FTPage>(&control());
    page->setAbsolutePage(0);
    pages.push_back(page);
    for (const auto& paragraph : paragraphs)
        page->addParagraph(requireObject(paragraph, "paragraph")->getProxyItem(0));
}

void FTDocument::clearPages()
{
    for (const auto& page : pages)
        requireObject(page, "page")->clear();
    pages.clear();
}

void FTDocument::clearParagraphProxies()
{
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->clearProxies(-1);
}

int64_t FTDocument::getNumberOfPages()
{
    return int64_t(pages.size());
}

std::shared_ptr<FTPage> FTDocument::getPage(int64_t n)
{
    if (n < 0 || n >= getNumberOfPages())
        return nullptr;
    return pages[size_t(n)];
}

int64_t FTDocument::getPageTop(int64_t n, double scale)
{
    return Numeric::truncToInt64(double(n) * (double(getPageHeightLength()) * scale + double(getPageSpace())));
}

int64_t FTDocument::getStartOfPageDistance(int64_t n)
{
    const double s = control().getScale();
    return Numeric::truncToInt64((s * double(getPageHeightLength()) + double(getPageSpace())) * double(n));
}

double FTDocument::getTotalPageLength()
{
    FTControl& c = control();
    const double s = c.getScale();
    const double h = double(getPageHeightLength());
    if (c.isPageViewMode())
        return (s * h + double(getPageSpace())) * double(getNumberOfPages());
    return (getTopMargin() + getBottomMargin()) * 72 * s + std::min(s, 1.0) * h;
}

bool FTDocument::isPageVisible(int64_t page, int64_t top, int64_t height)
{
    const double from = std::fabs(double(top));
    if (page < findVisiblePage(Numeric::truncToInt64(from)))
        return false;
    return page <= findVisiblePage(Numeric::truncToInt64(from + double(height)));
}

int64_t FTDocument::findParagraphPage(FTParagraph* paragraph, int64_t offset, bool bias, int64_t near)
{
    if (paragraph == nullptr)
        return 0;
    int64_t line = 0;
    int64_t inLine = 0;
    paragraph->findLine(0, offset, bias, line, inLine);
    const int64_t id = paragraph->getId();
    const int64_t lastPage = getNumberOfPages() - 1;

    // The first page from..to with a piece of the paragraph (compared by id) whose lines hold the line.
    const auto search = [&](int64_t from, int64_t to) -> int64_t {
        for (int64_t n = from; n <= to; ++n) {
            FTPage& page = *requireObject(pages[size_t(n)], "page");
            for (int64_t i = 0; i < page.getParagraphCount(); ++i) {
                const std::shared_ptr<FTParagraphProxy> piece = page.getParagraph(i);
                if (piece == nullptr || piece->getParent() == nullptr || piece->getParent()->getId() != id)
                    continue;
                int64_t start = 0;
                int64_t end = 0;
                piece->getStartAndEndLines(start, end);
                if (start <= line && line <= end)
                    return n;
            }
        }
        return -1;
    };

    // A hint searches its neighbours first; without one (or when they miss) every page is searched once.
    int64_t found = -1;
    if (near != -1)
        found = search(std::max<int64_t>(near - 1, 0), std::min(near + 1, lastPage));
    if (found < 0)
        found = search(0, lastPage);
    return std::max<int64_t>(found, 0);
}

void FTDocument::scale()
{
    markAllParagraphsDirty();
    notifyChangeScale();
}

void FTDocument::notifyChangeScale()
{
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->notifyChangeScale();
}

void FTDocument::markAllVisibleParagraphsDirty(int64_t pagesBefore, int64_t pagesAfter)
{
    FTControl& c = control();
    const double y = std::fabs(double(c.getYDisplayPosition()));
    if (c.isPageViewMode()) {
        const int64_t first = std::max<int64_t>(findVisiblePage(Numeric::truncToInt64(y)) - pagesBefore, 0);
        const int64_t last = std::min(findVisiblePage(Numeric::truncToInt64(double(c.getDisplayHeight()) + y)) + pagesAfter,
                                      getNumberOfPages() - 1);
        for (int64_t n = first; n <= last; ++n)
            requireObject(pages[size_t(n)], "page")->markAllParagraphsDirty();
        return;
    }
    // The other views have one tall page, and the range its last drawing found visible.
    const std::shared_ptr<FTPage> page = getPage(0);
    if (page == nullptr)
        throw OutOfBoundsException(QStringLiteral("The document has no page 0"));
    page->markVisibleNormalModeParagraphsDirty();
}

void FTDocument::audit()
{
    // The values fetched are not used: a broken structure shows as the error one of the calls raises.
    for (const auto& paragraph : paragraphs) {
        FTParagraph& p = *requireObject(paragraph, "paragraph");
        p.audit();
        (void)p.getAbsoluteIndex();
        (void)p.getProxyItem(0)->getPage();
        (void)p.getProxyItem(p.getProxyItemCount() - 1)->getPage();
    }
    for (const auto& page : pages)
        requireObject(page, "page")->audit();
}
