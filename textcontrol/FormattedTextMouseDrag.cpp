// The gesture after a press: drag events (auto-scroll, selection, content drags, picture handle resizing),
// the release that completes a click or a resize, and the wheel.
#include "FormattedText.h"

#include "FTCustom.h"
#include "FTDocument.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTTestDragItem.h"
#include "RuntimeException.h"
#include "TickClock.h"
#include "VUVUndoManager.h"

namespace {

// Ticks that must pass after the press that found nothing selected before content or a picture can be
// dragged out: more than this many.
constexpr int64_t dragDelayTicks = 14;

// Resets the press state when the release's handling is done, also when one of its steps failed, so that a
// failure never leaves the control swallowing keys.
class ReleaseReset {
public:
    explicit ReleaseReset(std::function<void()> reset) : m_reset(std::move(reset)) {}
    ~ReleaseReset() { m_reset(); }
    ReleaseReset(const ReleaseReset&) = delete;
    ReleaseReset& operator=(const ReleaseReset&) = delete;

private:
    std::function<void()> m_reset;
};

} // namespace

void FormattedText::callMouseDrag(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    scrollToMouse(x, y);
    mouseDragX = x;
    mouseDragY = y;
    blinkCaret(false);
    MouseDrag(x, y);
    setMousePointer(x, y);
    const bool dragMayStart = !inMouseDrag && TickClock::ticks() - absoluteMouseDownTime > dragDelayTicks
                              && clickCount == 1;
    if (!document.isInResizeMode()) {
        if (dragMayStart && document.isSelected())
            handleContentDrag(false);
        else
            mouseDragSelection(x, y);
    } else {
        const std::shared_ptr<FTPicture> picture = requireObject(document.getResizePicture(), "resize picture");
        if (document.getResizeHandle() == 0) {
            // A drag that grabbed no handle is the picture's to take, else it may drag the picture out; it
            // never selects text.
            if (!picture->callMouseDrag(x, y) && dragMayStart)
                handlePictureDrag(x, y);
        } else {
            resizePictureStep(*picture, x, y);
        }
    }
    blinkCaret(true);
}

void FormattedText::resizePictureStep(FTPicture& picture, int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    int64_t width = 0;
    int64_t height = 0;
    picture.getCurrentSize(width, height);
    if (!imageResizeOffset) {
        imageResizeWidthOld = width;
        imageResizeHeightOld = height;
        // The undo step finds its picture just before the position it keeps. The caret is not always there
        // (a click on a picture's left half leaves it before the picture), so the place after the picture
        // itself is kept.
        imageResizeOffset = document.getInsertionOffset();
        if (const std::shared_ptr<FTParagraph> paragraph = document.getResizeParagraph()) {
            // Item positions count from 1, so the picture's own position is the place just after it.
            paragraph->updatePositions(false);
            const int64_t position = paragraph->findOffsetOfPicture(&picture);
            if (position >= 1)
                imageResizeOffset = document.newInsertionOffset(paragraph->getAbsoluteIndex(), position);
        }
    }
    imageResizeWidthNew = width;
    imageResizeHeightNew = height;

    FTPage* pageBefore = nullptr;
    int64_t left = 0;
    int64_t top = 0;
    findPictureCoordinates(&picture, pageBefore, left, top);
    const int64_t pageNumberBefore = pageBefore != nullptr ? pageBefore->getAbsolutePage() : -1;
    if (!isPageViewMode()) {
        top -= vScrollValue;
        left -= hScrollValue;
    }
    const bool keepProportions = !(mouseModifiers() & Qt::AltModifier);
    picture.resizePictureMouseDrag(document.getResizeHandle(), left, top, x, y, keepProportions);
    picture.getCurrentSize(imageResizeWidthNew, imageResizeHeightNew);
    picture.callResize();
    updatePartial(1, 1);

    // A picture that grew onto another page takes the view to the top of that page.
    FTPage* pageAfter = nullptr;
    findPictureCoordinates(&picture, pageAfter, left, top);
    if (pageBefore != nullptr && pageAfter != nullptr && pageAfter->getAbsolutePage() != pageNumberBefore)
        vScrollTo(document.getPageTop(pageAfter->getAbsolutePage(), getScale()));
}

void FormattedText::callMouseUp(int64_t x, int64_t y)
{
    // Held here, so that a host closing the control from its MouseUp does not pull the document away
    // from the reset.
    const std::shared_ptr<FTDocument> held = requireObject(doc, "document");
    FTDocument& document = *held;
    const ReleaseReset reset([this, held] {
        held->setAnchor();
        inMouseDownEvent = false;
        currentResizePicture.reset();
        targetResizePicture.reset();
        inMouseDrag = false;
        inDragAndDrop = false;
    });
    // The end of a drag of content or a picture out of the control is the drag's business.
    if (inDragAndDrop)
        return;
    if (clickCount == 1 && (!targetResizePicture || targetResizePicture != currentResizePicture))
        handleSingleClick(x, y);
    if (targetResizePicture && document.isInResizeMode()) {
        const std::shared_ptr<FTPicture> picture = requireObject(document.getResizePicture(), "resize picture");
        picture->setDrawHandles(true);
        setHandleCursor(0);
        picture->callResized();
        if (const std::shared_ptr<FTParagraph> paragraph = document.getResizeParagraph())
            paragraph->makeDirty();
        TextChanged();
        update(true, true);
    }
    if (imageResizeOffset) {
        // One undo item covers the whole drag; the manager records nothing for an unchanged size.
        int64_t width = imageResizeWidthNew;
        int64_t height = imageResizeHeightNew;
        if (const std::shared_ptr<FTPicture> picture = document.getResizePicture())
            picture->getCurrentSize(width, height);
        requireObject(undo, "undo manager")
            ->saveImageChange(*imageResizeOffset, imageResizeWidthOld, imageResizeHeightOld, width, height);
    }
    setMousePointer(x, y);
    if (targetCustomObject)
        targetCustomObject->callMouseUp(x, y);
    MouseUp(x, y);
}

bool FormattedText::callMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY)
{
    FTDocument& document = *requireObject(doc, "document");
    if (document.isInResizeMode()) {
        const std::shared_ptr<FTPicture> picture = document.getResizePicture();
        if (picture && picture->callMouseWheel(x, y, deltaX, deltaY))
            return true;
    }
    mouseWheelScroll(hScrollbar, vScrollbar, deltaX, deltaY, 4);
    return MouseWheel(x, y, deltaX, deltaY);
}
