// Composition of the document into pages, page lookups and page-view pagination.
// Entries still marked notBuilt raise UnsupportedOperationException until they are written.
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "RuntimeException.h"

namespace {
[[noreturn]] void notBuilt(const char* what)
{
    throw UnsupportedOperationException(QStringLiteral("FTDocument::%1 is not built yet").arg(QLatin1String(what)));
}
} // namespace

void FTDocument::compose()
{
    notBuilt("compose");
}

void FTDocument::composeParagraphs(int64_t& /*first*/, int64_t& /*last*/, bool& /*changed*/)
{
    notBuilt("composeParagraphs");
}

void FTDocument::composeNormalViewPages()
{
    notBuilt("composeNormalViewPages");
}

void FTDocument::composeNormalProxies(int64_t /*from*/, int64_t /*to*/)
{
    notBuilt("composeNormalProxies");
}

void FTDocument::composeNormalPages()
{
    notBuilt("composeNormalPages");
}

void FTDocument::clearPages()
{
    notBuilt("clearPages");
}

void FTDocument::clearParagraphProxies()
{
    notBuilt("clearParagraphProxies");
}

int64_t FTDocument::getNumberOfPages()
{
    notBuilt("getNumberOfPages");
}

std::shared_ptr<FTPage> FTDocument::getPage(int64_t /*n*/)
{
    notBuilt("getPage");
}

int64_t FTDocument::getPageTop(int64_t /*n*/, double /*scale*/)
{
    notBuilt("getPageTop");
}

int64_t FTDocument::getStartOfPageDistance(int64_t /*n*/)
{
    notBuilt("getStartOfPageDistance");
}

double FTDocument::getTotalPageLength()
{
    notBuilt("getTotalPageLength");
}

bool FTDocument::isPageVisible(int64_t /*page*/, int64_t /*top*/, int64_t /*height*/)
{
    notBuilt("isPageVisible");
}

int64_t FTDocument::findParagraphPage(FTParagraph* /*paragraph*/, int64_t /*offset*/, bool /*bias*/, int64_t /*near*/)
{
    notBuilt("findParagraphPage");
}

void FTDocument::scale()
{
    notBuilt("scale");
}

void FTDocument::notifyChangeScale()
{
    notBuilt("notifyChangeScale");
}

void FTDocument::composePageViewPages()
{
    notBuilt("composePageViewPages");
}

void FTDocument::composePageProxies(int64_t /*start*/, int64_t /*end*/, bool /*toEnd*/)
{
    notBuilt("composePageProxies");
}

void FTDocument::composePagePages(int64_t /*startPage*/, int64_t /*endPage*/, bool /*toEnd*/)
{
    notBuilt("composePagePages");
}

int64_t FTDocument::findStartParagraph(int64_t /*page*/)
{
    notBuilt("findStartParagraph");
}

std::shared_ptr<FTPage> FTDocument::addNewPage(int64_t /*n*/, bool /*force*/)
{
    notBuilt("addNewPage");
}

void FTDocument::composePartial()
{
    notBuilt("composePartial");
}

void FTDocument::markAllVisibleParagraphsDirty(int64_t /*pagesBefore*/, int64_t /*pagesAfter*/)
{
    notBuilt("markAllVisibleParagraphsDirty");
}

void FTDocument::audit()
{
    notBuilt("audit");
}
