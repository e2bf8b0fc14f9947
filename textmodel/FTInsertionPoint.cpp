// The document's caret: placement, the page piece of its line, its x offset, blink state and change reports.
#include "FTInsertionPoint.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>

FTInsertionPoint::FTInsertionPoint(FTControl* control, FTDocument* doc, bool trackChanges)
    : FTBase(control, doc), io(doc, 0, 0, false), trackChanges(trackChanges)
{
    previousInsertionOffset = io.clone();
}

void FTInsertionPoint::calculateCaretOffset()
{
    caretOffset = 0;
    const std::shared_ptr<FTParagraph> paragraph = getCurrentParagraph();
    if (paragraph == nullptr)
        return;
    double x = 0;
    double y = 0;
    double ascent = 0;
    double descent = 0;
    paragraph->getInsertionPoint(0, this, x, y, ascent, descent);
    caretOffset = x;
}

void FTInsertionPoint::findProxy()
{
    // A piece given by the caller stands for this one search.
    if (currentProxyParagraph != -1 && !setProxy) {
        setProxy = true;
        return;
    }
    const std::shared_ptr<FTParagraph> paragraph = getCurrentParagraph();
    if (paragraph == nullptr)
        return;
    const int64_t count = paragraph->getProxyItemCount();
    if (count == 1) {
        const std::shared_ptr<FTParagraphProxy> piece = paragraph->getProxyItem(0);
        currentProxyParagraph = requireObject(piece, "page piece")->getProxyId();
        return;
    }
    int64_t line = 0;
    int64_t offsetInLine = 0;
    paragraph->findLine(0, io.offset, io.bias, line, offsetInLine);
    for (int64_t i = 0; i < count; ++i) {
        const std::shared_ptr<FTParagraphProxy> piece = paragraph->getProxyItem(i);
        int64_t first = 0;
        int64_t last = 0;
        requireObject(piece, "page piece")->getStartAndEndLines(first, last);
        if (line >= first && line <= last) {
            currentProxyParagraph = piece->getProxyId();
            return;
        }
    }
}

bool FTInsertionPoint::getBias()
{
    return io.bias;
}

double FTInsertionPoint::getCaretOffset(bool recalculate)
{
    if (recalculate)
        calculateCaretOffset();
    return caretOffset;
}

bool FTInsertionPoint::getCaretState()
{
    return caretState;
}

std::shared_ptr<FTParagraph> FTInsertionPoint::getCurrentParagraph()
{
    if (!io.isSet())
        return nullptr;
    return requireObject(doc, "document")->getParagraph(io.paragraph);
}

std::shared_ptr<FTParagraphProxy> FTInsertionPoint::getCurrentProxyParagraph()
{
    if (currentProxyParagraph < 0)
        return nullptr;
    std::shared_ptr<FTParagraph> paragraph = getCurrentParagraph();
    std::shared_ptr<FTParagraphProxy> piece =
        requireObject(paragraph, "caret paragraph")->getProxyById(currentProxyParagraph);
    if (piece == nullptr) {
        // The pages were rebuilt since the piece was remembered: lay out again and look anew.
        requireObject(doc, "document")->compose();
        findProxy();
        paragraph = getCurrentParagraph();
        piece = requireObject(paragraph, "caret paragraph")->getProxyById(currentProxyParagraph);
    }
    return piece;
}

int64_t FTInsertionPoint::getHeightToOffset()
{
    if (currentProxyParagraph == -1)
        return 0;
    const std::shared_ptr<FTParagraphProxy> piece = getCurrentProxyParagraph();
    requireObject(piece, "caret page piece");
    return int64_t(std::trunc(piece->findLineHeightToOffset(io.offset, false, control().getDisplayScale())));
}

FTInsertionOffset FTInsertionPoint::getOffset()
{
    return io.clone();
}

bool FTInsertionPoint::isAtEndOfParagraph()
{
    const std::shared_ptr<FTParagraph> paragraph = getCurrentParagraph();
    return paragraph != nullptr && io.offset == paragraph->getLength() + 1;
}

void FTInsertionPoint::reset()
{
    caretState = false;
    io.clear();
    caretOffset = 0;
    currentProxyParagraph = -1;
}

void FTInsertionPoint::setBias(bool bias)
{
    io.bias = bias;
}

void FTInsertionPoint::setCaretState(bool state)
{
    caretState = state;
}

void FTInsertionPoint::setInsertionPoint(const FTInsertionOffset* position, bool recalculate)
{
    if (position == nullptr)
        setInsertionPoint(int64_t(0), int64_t(0), recalculate, true);
    else
        setInsertionPoint(position->paragraph, position->offset, recalculate, position->bias);
}

void FTInsertionPoint::setInsertionPoint(FTParagraph* paragraph, int64_t offset, bool recalculate, bool bias)
{
    if (paragraph == nullptr)
        return;
    setInsertionPoint(paragraph->getAbsoluteIndex(), offset, recalculate, bias);
}

void FTInsertionPoint::setInsertionPoint(FTParagraphProxy* proxy, int64_t offset, bool recalculate, bool bias)
{
    requireObject(proxy, "page piece");
    FTParagraph* paragraph = proxy->getParent();
    requireObject(paragraph, "paragraph");
    currentProxyParagraph = proxy->getProxyId();
    const int64_t before = paragraph->getLineLength(0, proxy->getLineStart() - 1);
    setProxy = false;
    setInsertionPoint(paragraph->getAbsoluteIndex(), before + offset, recalculate, bias);
}

void FTInsertionPoint::setInsertionPoint(int64_t paragraph, int64_t offset, bool recalculate, bool bias)
{
    // The same request as the last placement: only the x offset may need computing again.
    if (io.isSet() && paragraph == previousInsertionOffset.paragraph && offset == previousInsertionOffset.offset
        && bias == previousInsertionOffset.bias) {
        if (recalculate)
            calculateCaretOffset();
        return;
    }

    FTDocument& document = *requireObject(doc, "document");
    const int64_t count = document.getParagraphCount();
    if (paragraph < 0) {
        paragraph = 0;
        offset = 0;
        bias = true;
    } else if (paragraph > count - 1) {
        paragraph = std::max<int64_t>(count - 1, 0);
        // A document without paragraphs has no length to go to; the caret stays at its start.
        const std::shared_ptr<FTParagraph> last = document.getParagraph(paragraph);
        offset = last == nullptr ? 0 : last->getLength();
        bias = false;
    }
    offset = std::max<int64_t>(offset, 0);
    if (paragraph == 0 && offset == 0)
        bias = true;

    io.set(paragraph, offset);
    // The requested side of a wrap point wins over the one the clamp chose, also in an empty paragraph.
    io.bias = bias;

    findProxy();
    if (recalculate)
        calculateCaretOffset();

    // The bias takes no part in the comparison: a change of side alone is not a change of place.
    if (trackChanges && previousInsertionOffset.operator_compare(&io) != 0) {
        // Copies: the host's handler may place the caret again while it holds them.
        const FTInsertionOffset previous = previousInsertionOffset;
        const FTInsertionOffset current = io;
        control().callInsertionPointChangedEvent(previous, current);
    }
    previousInsertionOffset = io.clone();
}
