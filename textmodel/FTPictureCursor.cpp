// The pointer a picture in resize mode shows over its control.
#include "FTControl.h"
#include "FTPicture.h"

void FTPicture::setCursor(std::optional<Qt::CursorShape> cursor)
{
    // A pointer the control already shows changes nothing, not even the one remembered.
    if (parentControl == nullptr || parentControl->getMouseCursor() == cursor)
        return;
    parentControl->setMouseCursor(cursor);
    currentCursor = cursor;
}
