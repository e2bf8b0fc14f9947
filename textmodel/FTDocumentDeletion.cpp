// The document's deletion of content: emptying it, removing a range or the selection, and single characters.
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "RuntimeException.h"

#include <algorithm>

void FTDocument::deleteAll()
{
    deselectAll();
    clearDirtyParagraphs();
    clearResizePicture();
    clearParagraphs();
    clearPages();
    addNewPage(0, false);
    addNewParagraph(nullptr);
    compose();
    resetInsertionCaret();
}

void FTDocument::deleteSegment(const FTInsertionOffset* from, const FTInsertionOffset* to)
{
    if (from == nullptr || to == nullptr)
        return;
    const std::shared_ptr<FTParagraph> first = getParagraph(from->paragraph);
    const std::shared_ptr<FTParagraph> last = getParagraph(to->paragraph);
    if (!first || !last)
        return;
    // A reversed pair names no content. Taken as given, the walk below would remove every paragraph before
    // the range and then step outside the list.
    if (from->paragraph > to->paragraph || (from->paragraph == to->paragraph && from->offset > to->offset))
        return;

    if (first->getId() == last->getId()) {
        first->updatePositions(false);
        first->deleteSegment(from->offset + 1, to->offset);
    } else {
        // The paragraphs strictly between the two ends go whole, from the back; the walk never passes the
        // first paragraph's place.
        for (int64_t i = to->paragraph - 1; i > from->paragraph; --i) {
            if (requireObject(paragraphs[size_t(i)], "paragraph")->getId() == first->getId())
                break;
            removeParagraph(i);
        }
        first->updatePositions(false);
        first->deleteSegment(from->offset + 1, first->getLength());
        last->updatePositions(false);
        last->deleteSegment(1, to->offset);
        // An emptied last paragraph gives nothing, not even its empty run.
        if (last->getLength() > 0)
            first->addParagraph(last.get());
        deleteParagraph(last->getId());
    }
    first->makeDirty();
    first->optimizeParagraph();
    scanForDirtyParagraphs();
    markAllPagesDirty();
}

void FTDocument::deleteSelected()
{
    if (!isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);

    // A start standing after its paragraph's end mark becomes the end of that paragraph's text.
    FTInsertionOffset target = start;
    if (const std::shared_ptr<FTParagraph> paragraph = getParagraph(start.paragraph)) {
        if (target.offset > paragraph->getLength())
            target.offset = std::max<int64_t>(target.offset - 1, 0);
    }

    deleteSegment(&start, &end);
    deselectAll();
    setResizePicture();
    setInsertionPoint(&target, false);
    compose();
    markAllPagesDirty();
}

bool FTDocument::deleteCharacter(bool forward, std::shared_ptr<FTParagraph>& removedParagraph)
{
    removedParagraph.reset();
    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    const std::shared_ptr<FTParagraph> paragraph = caret.getCurrentParagraph();
    if (!paragraph)
        return false;
    const FTInsertionOffset position = caret.getOffset();
    const int64_t k = position.offset;
    const int64_t n = paragraph->getLength();
    paragraph->updatePositions(false);

    if (isInResizeMode()) {
        // The picture is removed from the paragraph that holds it, which need not be the caret's, and only
        // when the item at its place is still that very picture.
        const std::shared_ptr<FTPicture> picture = resizePicture;
        const std::shared_ptr<FTParagraph> holder = resizeParagraph;
        if (holder) {
            holder->updatePositions(false);
            const int64_t at = holder->findOffsetOfPicture(picture.get());
            if (at >= 1 && holder->getItem(holder->findItem(at, false)) == picture)
                holder->deleteCharacter(at);
        }
        if (forward) {
            if (const std::optional<FTInsertionOffset> back = position.operator_subtract(int64_t(1)))
                setInsertionPoint(&*back, true);
        } else {
            caret.setInsertionPoint(paragraph.get(), std::max<int64_t>(k - 1, 0), true, false);
        }
        setResizePicture();
        return false;
    }

    if (forward) {
        if (k >= n) {
            const std::shared_ptr<FTParagraph> next = getNextParagraph(position.paragraph);
            if (!next)
                return false;
            removedParagraph = std::make_shared<FTParagraph>(parentControl, int64_t(-1), next.get());
            paragraph->addParagraph(next.get());
            deleteParagraph(next->getId());
            return true;
        }
        paragraph->deleteCharacter(k + 1);
        return false;
    }

    if (k == 0) {
        const std::shared_ptr<FTParagraph> previous = getPreviousParagraph(position.paragraph);
        if (!previous)
            return false;
        const int64_t m = previous->getLength();
        removedParagraph = std::make_shared<FTParagraph>(parentControl, int64_t(-1), paragraph.get());
        previous->addParagraph(paragraph.get());
        deleteParagraph(paragraph->getId());
        caret.setInsertionPoint(previous.get(), m, true, false);
        return true;
    }
    paragraph->deleteCharacter(k);
    caret.setInsertionPoint(paragraph.get(), k - 1, true, false);
    return false;
}
