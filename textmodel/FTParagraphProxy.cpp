// The piece of a paragraph placed on one page: a range of the paragraph's composed lines and its page number.
#include "FTParagraphProxy.h"

#include "FTParagraph.h"
#include "FTUtilities.h"

FTParagraphProxy::FTParagraphProxy(FTControl* control, FTParagraph* paragraph, int64_t page, int64_t lineStart,
                                   int64_t lineEnd, double composePosition)
    : FTBase(control), composePosition(composePosition), lineEnd(lineEnd), lineStart(lineStart), parent(paragraph)
{
    if (page >= 0)
        this->page = page;
    id = FTUtilities::getNewID();
}

void FTParagraphProxy::clear()
{
    // The paragraph's list may hold the last reference to this piece: nothing of it is touched afterwards.
    FTParagraph* paragraph = parent;
    const int64_t pieceId = id;
    parent = nullptr;
    if (paragraph != nullptr)
        paragraph->removeProxy(pieceId);
}
