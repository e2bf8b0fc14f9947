// Entering picture resize mode, and finding the picture under a display point.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTPicture.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cstdlib>

// Every form that enters the mode asks the control's ReadOnly first: a read-only control never enters it.

void FTDocument::setResizePicture(const std::shared_ptr<FTPicture>& picture, const std::shared_ptr<FTParagraph>& paragraph)
{
    // A read-only control returns before the arguments are checked or anything is stored.
    if (control().ReadOnly())
        return;
    // Both checks raise before any state changes.
    requireObject(picture, "picture");
    requireObject(paragraph, "paragraph");
    resizePicture = picture;
    resizeParagraph = paragraph;
    // No point is known in this form, so the handle is 0.
    resizeHandle = 0;
    picture->setResizeMode(true);
    // A collapsed selection just after the picture; while in resize mode the range reads as its one character.
    const int64_t p = paragraph->getAbsoluteIndex();
    const int64_t s = picture->getStartPosition();
    selectSegment(p, s, p, s);
}

// Records the picture and paragraph without checking the paragraph, and leaves the selection as it
// is; the handle is found from the point taken relative to the picture's top-left corner.
void FTDocument::setResizePicture(const std::shared_ptr<FTPicture>& picture, const std::shared_ptr<FTParagraph>& paragraph,
                                  int64_t x, int64_t y)
{
    FTControl& host = control();
    if (host.ReadOnly())
        return;
    requireObject(picture, "picture");
    FTPage* page = nullptr;
    int64_t left = 0;
    int64_t top = 0;
    // A picture the control cannot place is measured from the page origin.
    if (!host.findPictureCoordinates(picture.get(), page, left, top)) {
        left = 0;
        top = 0;
    }
    const double scale = host.getScale();
    resizePicture = picture;
    resizeParagraph = paragraph;
    int64_t hx = 0;
    int64_t hy = 0;
    // Zoomed out outside page view, the display point is unscaled directly: scale 0.5, x 100 and
    // left 150 give hx 200 - 150 = 50. Otherwise the control converts to page coordinates, and the
    // page number is not used.
    if (scale < 1.0 && !host.isPageViewMode()) {
        hx = Numeric::truncToInt64(double(x) / scale - double(left));
        hy = Numeric::truncToInt64(double(y) / scale - double(top));
    } else {
        int64_t pageNumber = 0;
        int64_t px = 0;
        int64_t py = 0;
        host.convertDisplayToPageCoordinates(x, y, pageNumber, px, py);
        hx = px - left;
        hy = py - top;
    }
    resizeHandle = picture->isPointInHandle(hx, hy);
    picture->setResizeMode(true);
}

void FTDocument::setResizePicture(const std::shared_ptr<FTParagraph>& paragraph, int64_t position, int64_t x, int64_t y)
{
    if (control().ReadOnly() || !paragraph)
        return;
    // No item at the position changes nothing; an item that is not a picture leaves resize mode
    // and deselects the old paragraph's pictures.
    const std::shared_ptr<FTObject> item = paragraph->getItem(paragraph->findPictureItem(position));
    if (!item)
        return;
    const std::shared_ptr<FTPicture> picture = std::dynamic_pointer_cast<FTPicture>(item);
    if (!picture) {
        setResizePicture();
        return;
    }
    // The picture already in the mode keeps the handle recorded when it entered.
    if (picture == resizePicture)
        return;
    setResizePicture(picture, paragraph, x, y);
    resizePicture->setResizeMode(true);
    const int64_t p = paragraph->getAbsoluteIndex();
    const int64_t s = picture->getStartPosition();
    selectSegment(p, s, p, s);
}

void FTDocument::setResizePictureAtOffset(const FTInsertionOffset& position)
{
    const std::shared_ptr<FTParagraph> paragraph = requireObject(getParagraph(position.paragraph), "paragraph");
    paragraph->updatePositions(false);
    // updatePositions above refreshes the item positions first; the +1 turns the caret offset into
    // the item's 1-based position.
    const std::shared_ptr<FTPicture> picture =
        std::dynamic_pointer_cast<FTPicture>(paragraph->getItem(paragraph->findPictureItem(position.offset + 1)));
    if (!picture) {
        // Forgets the state only: a flag left on a picture lets findResizeModePicture take it back.
        clearResizePicture();
        return;
    }
    if (picture == resizePicture)
        return;
    setResizePicture(picture, paragraph);
    if (resizePicture)
        resizePicture->setResizeMode(true);
}

// The first paragraph in document order that holds a flagged picture re-enters the mode through
// the point form, so the handle is measured again; when no picture is flagged, the record is
// cleared.
void FTDocument::findResizeModePicture(int64_t x, int64_t y)
{
    for (const auto& paragraph : paragraphs) {
        if (const std::shared_ptr<FTPicture> picture = requireObject(paragraph, "paragraph")->hasResizeModePicture()) {
            setResizePicture(picture, paragraph, x, y);
            return;
        }
    }
    clearResizePicture();
}

bool FTDocument::isPointInPicture(int64_t x, int64_t y, int64_t scroll, int64_t height,
                                  std::shared_ptr<FTParagraph>& paragraph, std::shared_ptr<FTPicture>& picture)
{
    FTControl& host = control();
    const int64_t lastPage = std::min(findVisiblePage(std::abs(scroll) + height), getNumberOfPages() - 1);
    const int64_t pageIndex = findVisiblePage(std::abs(scroll) + y);
    // Returning here leaves the outputs as the caller passed them; they are reset only once the
    // page is known to be in range.
    if (pageIndex > lastPage)
        return false;
    const std::shared_ptr<FTPage> page = getPage(pageIndex);
    paragraph.reset();
    picture.reset();
    if (!page)
        return false;
    int64_t pageNumber = 0;
    int64_t px = 0;
    int64_t py = 0;
    host.convertDisplayToPageCoordinates(x, y, pageNumber, px, py);
    const double s = host.getDisplayScale();
    // Below full display scale, page coordinates are divided: s 0.5 turns px 120 into 240.
    if (s < 1.0) {
        px = Numeric::truncToInt64(double(px) / s);
        py = Numeric::truncToInt64(double(py) / s);
    }
    const std::shared_ptr<FTParagraphProxy> proxy = page->findParagraph(px, py, s, true);
    if (!proxy)
        return false;
    // Outside page view the scroll is taken off py before the picture test, but only after the
    // paragraph has been found.
    if (!host.isPageViewMode())
        py = Numeric::truncToInt64(double(py) - double(std::abs(scroll)));
    const std::shared_ptr<FTPicture> found = proxy->isPointInPicture(px, py, s);
    if (!found)
        return false;
    picture = found;
    // The paragraph comes back as the document's own object, looked up by the absolute index of
    // the proxy's parent.
    paragraph = requireObject(getParagraph(requireObject(proxy->getParent(), "paragraph")->getAbsoluteIndex()),
                              "paragraph");
    return true;
}
