// The piece of a paragraph placed on one page: a range of the paragraph's composed lines and its page number.
#include "FTParagraphProxy.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTUtilities.h"
#include "Numeric.h"
#include "RuntimeException.h"

FTParagraphProxy::FTParagraphProxy(FTControl* control, FTParagraph* paragraph, int64_t page, int64_t lineStart,
                                   int64_t lineEnd, double composePosition)
    : FTBase(control), composePosition(composePosition), parent(paragraph), lineEnd(Numeric::clampToInt32(lineEnd)),
      lineStart(Numeric::clampToInt32(lineStart))
{
    if (page >= 0)
        this->page = Numeric::clampToInt32(page);
    id = Numeric::clampToInt32(FTUtilities::getNewID()); // identifiers stay below 2^31
}

void FTParagraphProxy::clear()
{
    // The paragraph's list or the page's list may hold the last reference to this piece: everything needed
    // is taken first, and nothing of the piece is touched once either list has let go of it.
    FTParagraph* paragraph = parent;
    const int64_t pieceId = id;
    const int64_t pageNumber = page;
    FTDocument* document = parentControl == nullptr ? nullptr : parentControl->getDoc();
    parent = nullptr;
    if (paragraph != nullptr)
        paragraph->removeProxy(pieceId);
    if (document == nullptr)
        return;
    if (const std::shared_ptr<FTPage> onPage = document->getPage(pageNumber))
        onPage->removeProxy(pieceId);
}

bool FTParagraphProxy::isFirstParagraphOnPage()
{
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    const std::shared_ptr<FTPage> onPage = document->getPage(page);
    return onPage != nullptr && onPage->getParagraph(0).get() == this;
}

bool FTParagraphProxy::isLastParagraphOnPage()
{
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    const std::shared_ptr<FTPage> onPage = document->getPage(page);
    return onPage != nullptr && onPage->getParagraph(onPage->getParagraphCount() - 1).get() == this;
}
