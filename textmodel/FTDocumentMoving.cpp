// The document's moving of the caret's paragraph one place up or down, selecting it whole afterwards.
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

namespace {

// Swaps the caret's paragraph with its neighbour `step` places away (-1 or 1); false when there is none.
bool swapWithNeighbour(FTDocument& doc, std::vector<std::shared_ptr<FTParagraph>>& paragraphs,
                       const std::shared_ptr<FTParagraph>& moved, int64_t step)
{
    const int64_t i = doc.findParagraphIndex(moved->getId());
    const int64_t j = i + step;
    if (i < 0 || j < 0 || j >= int64_t(paragraphs.size()))
        return false;
    const std::shared_ptr<FTParagraph> other = paragraphs[size_t(j)];
    paragraphs.erase(paragraphs.begin() + std::ptrdiff_t(j));
    requireObject(other, "paragraph")->setAbsoluteIndex(i);
    paragraphs.insert(paragraphs.begin() + std::ptrdiff_t(i), other);
    moved->setAbsoluteIndex(j);
    return true;
}

// Moves the caret's paragraph `step` places (-1 or 1), recomposes and selects it whole.
void moveCaretParagraph(FTDocument& doc, std::vector<std::shared_ptr<FTParagraph>>& paragraphs,
                        FTInsertionPoint& caret, int64_t step)
{
    const std::shared_ptr<FTParagraph> moved = caret.getCurrentParagraph();
    if (!moved || !swapWithNeighbour(doc, paragraphs, moved, step))
        return;
    // Both paragraphs changed place: normal view keeps its page unless some paragraph is dirty, and the
    // page must list its pieces in the new order.
    moved->makeDirty();
    requireObject(doc.getParagraph(moved->getAbsoluteIndex() - step), "paragraph")->makeDirty();
    doc.markAllPagesDirty();
    doc.compose();
    caret.setInsertionPoint(moved.get(), 0, true, false);
    const int64_t index = moved->getAbsoluteIndex();
    doc.setSelectionRange(index, 0, index, moved->getLength());
}

} // namespace

void FTDocument::moveParagraphBackward()
{
    moveCaretParagraph(*this, paragraphs, *requireObject(insertionPoint, "caret"), -1);
}

void FTDocument::moveParagraphForward()
{
    moveCaretParagraph(*this, paragraphs, *requireObject(insertionPoint, "caret"), 1);
}
