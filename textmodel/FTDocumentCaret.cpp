// The document's caret entry points: access, placement, reset, blink state and position factories.
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

std::shared_ptr<FTInsertionPoint> FTDocument::getInsertionPoint()
{
    return insertionPoint;
}

FTInsertionOffset FTDocument::getInsertionOffset()
{
    return requireObject(insertionPoint, "caret")->getOffset();
}

void FTDocument::setInsertionPoint(const FTInsertionOffset* position, bool recalculate)
{
    // A null position is ignored, and the caret stays where it was.
    if (position == nullptr)
        return;
    requireObject(insertionPoint, "caret")->setInsertionPoint(position, recalculate);
}

void FTDocument::setInsertionPoint(FTParagraph* paragraph, int64_t offset, bool recalculate)
{
    // The document's placement overloads always pass false as the last argument; only
    // resetInsertionCaret passes true there.
    requireObject(insertionPoint, "caret")->setInsertionPoint(paragraph, offset, recalculate, false);
}

void FTDocument::setInsertionPoint(int64_t paragraph, int64_t offset, bool recalculate)
{
    requireObject(insertionPoint, "caret")->setInsertionPoint(paragraph, offset, recalculate, false);
}

void FTDocument::resetInsertionCaret()
{
    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    // The caret is reset first, then placed at paragraph 0, offset 0 only if the document has a
    // paragraph; an empty document leaves the caret in its reset state.
    caret.reset();
    if (getParagraphCount() > 0)
        caret.setInsertionPoint(int64_t(0), int64_t(0), true, true);
}

void FTDocument::blinkCaret(bool state)
{
    requireObject(insertionPoint, "caret")->setCaretState(state);
}

FTInsertionOffset FTDocument::newInsertionOffset(const FTInsertionOffset* position)
{
    requireObject(position, "position");
    // Only the paragraph and offset are taken from position; the last argument is always false
    // here rather than copied from it.
    return FTInsertionOffset(this, position->paragraph, position->offset, false);
}

FTInsertionOffset FTDocument::newInsertionOffset(int64_t paragraph, int64_t offset)
{
    return FTInsertionOffset(this, paragraph, offset, false);
}
