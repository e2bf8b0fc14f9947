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

    const double w = line->getWidth(s);
    switch (getAlignment()) {
    case Alignment_Type::Center: {
        // Never left of the text edge: drawing starts a centred line wider than the wrap width there.
        const double offset = n == 0 ? getFirstIndentWidth(s) + std::round((getFirstLineWidth(s) - w) / 2)
                                     : std::round((getWrapWidth() * s - w) / 2);
        x += std::max(offset, 0.0);
        break;
    }
    case Alignment_Type::Right:
        x += std::round(getWrapWidth() * s) - w;
        break;
    default:
        // Left, and 0 or unknown values, which draw as Left.
        if (n == 0)
            x += getFirstIndentWidth(s);
        break;
    }

    ascent = line->getOffsetAscent(k, s);
    descent = line->getOffsetDecent(k, s);
}
