// The document's record of the picture in resize mode.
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

bool FTDocument::isInResizeMode()
{
    notBuilt("isInResizeMode");
}

std::shared_ptr<FTPicture> FTDocument::getResizePicture()
{
    notBuilt("getResizePicture");
}

std::shared_ptr<FTParagraph> FTDocument::getResizeParagraph()
{
    notBuilt("getResizeParagraph");
}

int64_t FTDocument::getResizeHandle()
{
    notBuilt("getResizeHandle");
}

std::shared_ptr<FTPage> FTDocument::findPageContainingPicture(FTPicture* /*picture*/)
{
    notBuilt("findPageContainingPicture");
}

std::shared_ptr<FTParagraph> FTDocument::findParagraphContainingPicture(FTPicture* /*picture*/)
{
    notBuilt("findParagraphContainingPicture");
}

void FTDocument::setResizePicture()
{
    notBuilt("setResizePicture");
}

void FTDocument::deselectResizePictures()
{
    notBuilt("deselectResizePictures");
}

void FTDocument::clearResizePicture()
{
    notBuilt("clearResizePicture");
}
