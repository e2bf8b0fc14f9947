// The document's selection: storing, clearing, ordering and querying the range.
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

bool FTDocument::isSelected()
{
    notBuilt("isSelected");
}

int64_t FTDocument::getSelectionLength()
{
    notBuilt("getSelectionLength");
}

bool FTDocument::isPositionSelected(const FTInsertionOffset* /*position*/)
{
    notBuilt("isPositionSelected");
}

void FTDocument::getSelectedParagraphIndexes(int64_t& /*first*/, int64_t& /*last*/)
{
    notBuilt("getSelectedParagraphIndexes");
}

std::vector<std::shared_ptr<FTParagraph>> FTDocument::getSelectedParagraphs()
{
    notBuilt("getSelectedParagraphs");
}

void FTDocument::findSelectionLines(int64_t& /*startParagraph*/, int64_t& /*startLine*/, int64_t& /*endParagraph*/, int64_t& /*endLine*/)
{
    notBuilt("findSelectionLines");
}

void FTDocument::setSelectionRange()
{
    notBuilt("setSelectionRange");
}

void FTDocument::setSelectionRange(const FTInsertionOffset* /*start*/, const FTInsertionOffset* /*end*/)
{
    notBuilt("setSelectionRange");
}

void FTDocument::setSelectionRange(int64_t /*startParagraph*/, int64_t /*startOffset*/, int64_t /*endParagraph*/, int64_t /*endOffset*/)
{
    notBuilt("setSelectionRange");
}

void FTDocument::selectSegment(FTInsertionOffset* /*start*/, FTInsertionOffset* /*end*/)
{
    notBuilt("selectSegment");
}

void FTDocument::selectSegment(int64_t /*startParagraph*/, int64_t /*startOffset*/, int64_t /*endParagraph*/, int64_t /*endOffset*/)
{
    notBuilt("selectSegment");
}

void FTDocument::selectAll()
{
    notBuilt("selectAll");
}

void FTDocument::deselectAll()
{
    notBuilt("deselectAll");
}

void FTDocument::reselect()
{
    notBuilt("reselect");
}

void FTDocument::setAnchor()
{
    notBuilt("setAnchor");
}

void FTDocument::updateSelectionAndAnchor(bool /*hasSelection*/, FTInsertionOffset* /*start*/, FTInsertionOffset* /*end*/)
{
    notBuilt("updateSelectionAndAnchor");
}

void FTDocument::markDirtySelectedParagraphs()
{
    notBuilt("markDirtySelectedParagraphs");
}
