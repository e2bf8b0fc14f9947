// The document's caret entry points.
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

std::shared_ptr<FTInsertionPoint> FTDocument::getInsertionPoint()
{
    notBuilt("getInsertionPoint");
}

FTInsertionOffset FTDocument::getInsertionOffset()
{
    notBuilt("getInsertionOffset");
}

void FTDocument::setInsertionPoint(const FTInsertionOffset* /*position*/, bool /*recalculate*/)
{
    notBuilt("setInsertionPoint");
}

void FTDocument::setInsertionPoint(FTParagraph* /*paragraph*/, int64_t /*offset*/, bool /*recalculate*/)
{
    notBuilt("setInsertionPoint");
}

void FTDocument::setInsertionPoint(int64_t /*paragraph*/, int64_t /*offset*/, bool /*recalculate*/)
{
    notBuilt("setInsertionPoint");
}

void FTDocument::resetInsertionCaret()
{
    notBuilt("resetInsertionCaret");
}

void FTDocument::blinkCaret(bool /*state*/)
{
    notBuilt("blinkCaret");
}

FTInsertionOffset FTDocument::newInsertionOffset(const FTInsertionOffset* /*position*/)
{
    notBuilt("newInsertionOffset");
}

FTInsertionOffset FTDocument::newInsertionOffset(int64_t /*paragraph*/, int64_t /*offset*/)
{
    notBuilt("newInsertionOffset");
}
