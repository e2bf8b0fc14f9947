// Caret geometry in a paragraph: where the caret stands within a page piece's lines.
#include "FTControl.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>

void FTParagraph::getInsertionPoint(int64_t startLine, FTInsertionPoint* caret, double& x, double& y, double& ascent,
                                    double& descent)
{
    if (lines.empty())
        return;
    requireObject(caret, "caret");
    const double s = control().getDisplayScale();
    const FTInsertionOffset position = caret->getOffset();
    int64_t n = 0;
    int64_t k = 0;
    findLine(startLine, position.offset, position.bias, n, k);
    const std::shared_ptr<FTLine> line = getLine(n);
    requireObject(line, "line");

    // With the bias set the caret stands at the start of its line: x keeps the caller's value.
    if (!caret->getBias())
        x = line->getOffsetWidth(k, s);

    // The drawn baselines already hold the space before when the piece drew it.
    const std::shared_ptr<FTLine> first = getLine(startLine);
    y = double(line->getYPos() - (first == nullptr ? 0 : first->getYPos()));
    // A caret that has no piece yet (before the first composition) is treated as the first on its page.
    const std::shared_ptr<FTParagraphProxy> piece = caret->getCurrentProxyParagraph();
    if (piece != nullptr && !piece->isFirstParagraphOnPage())
        y += getBeforeParagraphSpaceLength() * s;

    // The line starts where drawing puts it.
    x += getLineStart(n, s);

    ascent = line->getOffsetAscent(k, s);
    descent = line->getOffsetDecent(k, s);
}
