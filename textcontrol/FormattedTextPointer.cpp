// The mouse pointer over the control and the press on a resize handle of the picture in resize mode.
#include "FormattedText.h"

#include "FTCustom.h"
#include "FTDocument.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "RuntimeException.h"

#include <QGuiApplication>

void FormattedText::setMousePointer(int64_t x, int64_t y)
{
    if (!focusState)
        return;
    FTDocument& document = *requireObject(doc, "document");
    const double f = pContext_ScaleFactor;
    // The strips of the host's scroll bars show the standard arrow, whatever lies under them.
    if (vScrollbar && double(x) / f >= double(width() - vScrollbar->width())) {
        setMouseCursor(std::nullopt);
        return;
    }
    if (hScrollbar && double(y) / f >= double(height() - hScrollbar->height())) {
        setMouseCursor(std::nullopt);
        return;
    }
    const std::shared_ptr<FTPicture> picture = document.getResizePicture();
    if (!picture) {
        Qt::CursorShape shape = Qt::IBeamCursor;
        if (const std::optional<FTInsertionOffset> under = document.findXYOffset(x, y)) {
            const auto run = std::dynamic_pointer_cast<FTStyleRun>(document.getObjectAtOffset(*under));
            if (run && !run->HyperLink().isEmpty())
                shape = Qt::PointingHandCursor;
        }
        setMouseCursor(shape);
        return;
    }
    // While a picture is in resize mode the text under the pointer plays no part.
    picture->callMouseMovement(x, y);
    const bool buttonDown = m_gestureOpen || QGuiApplication::mouseButtons() != Qt::NoButton;
    if (!std::dynamic_pointer_cast<FTCustom>(picture) && !buttonDown)
        picture->setCursor(std::nullopt);
    else
        setMouseCursor(picture->getCurrentCursor());
}

void FormattedText::setHandleCursor(int64_t handle)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (handle) {
    case FTPicture::HandleRight:
        shape = Qt::SizeHorCursor;
        break;
    case FTPicture::HandleBottom:
        shape = Qt::SizeVerCursor;
        break;
    case FTPicture::HandleBottomRight:
        shape = Qt::SizeFDiagCursor;
        break;
    default:
        return;
    }
    if (const std::shared_ptr<FTPicture> picture = requireObject(doc, "document")->getResizePicture())
        picture->setCursor(shape);
}

bool FormattedText::handlePictureResize(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    document.findResizeModePicture(x, y);
    const std::shared_ptr<FTPicture> picture = document.getResizePicture();
    if (!picture || document.getResizeHandle() == 0)
        return true;
    // A press on a handle begins a resize: the handles stay hidden until the release.
    setHandleCursor(document.getResizeHandle());
    picture->setDrawHandles(false);
    if (const std::shared_ptr<FTParagraph> paragraph = document.getResizeParagraph())
        paragraph->makeDirty();
    update(true, true);
    return false;
}
