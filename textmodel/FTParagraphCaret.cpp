// Caret geometry in a paragraph: where the caret stands within a page piece's lines.
// Entries still marked notBuilt raise UnsupportedOperationException until they are written.
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

void FTParagraph::getInsertionPoint(int64_t /*startLine*/, FTInsertionPoint* /*caret*/, double& /*x*/, double& /*y*/,
                                    double& /*ascent*/, double& /*descent*/)
{
    throw UnsupportedOperationException(QStringLiteral("FTParagraph::getInsertionPoint is not built yet"));
}
