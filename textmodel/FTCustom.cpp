// A host-painted inline object: opening, painting, focus and idle timer, mouse routing and saving.
#include "FTCustom.h"

#include "FTControl.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "TickClock.h"
#include "XmlElement.h"

void FTCustomTimer::action()
{
    // dropIdleTimer clears obj before letting the timer go, so a tick that still arrives after the
    // drop calls nothing.
    if (obj != nullptr)
        obj->callIdle();
}

FTCustom::~FTCustom() = default;

void FTCustom::openWithSize(int64_t width, int64_t height)
{
    const std::shared_ptr<Picture> blank = createNewPicture(width, height, 32);
    // The blank picture is installed before Open, and the original is painted only after Open, so
    // Paint sees whatever Open set up.
    initialisePicture(blank.get(), false);
    Open();
    paintOriginal();
}

void FTCustom::openFromXML(const XmlElement& element)
{
    OpenXML(element);
    const XmlValue value = xmlValue(element);
    readBaseXML(value);
    readPictureXML(value);
    Open();
    paintOriginal();
}

void FTCustom::paintOriginal()
{
    // Printing false and scale 1 repaint the unscaled copy; with no original picture nothing is
    // painted.
    if (const std::shared_ptr<Picture> original = getOriginalPicture())
        callPaint(&original->graphics(), false, 1);
}

void FTCustom::updateContents()
{
    paintOriginal();
    control().update(true, true);
}

void FTCustom::resetSize()
{
    // The original is painted again after the base resets the size, so the reset picture shows the
    // host's drawing rather than a blank.
    FTPicture::resetSize();
    paintOriginal();
}

void FTCustom::callPaint(Graphics* g, bool printing, double scale)
{
    requireObject(g, "graphics");
    g->setForeColor(Color::white());
    // The whole context is filled first, so Paint starts from white rather than from pixels left
    // by the previous paint.
    g->fillRect(0, 0, double(g->width()), double(g->height()));
    Paint(g, printing, scale);
}

void FTCustom::PicturePaintBackground(Graphics*, int64_t, int64_t, int64_t, int64_t, double, double, bool, double)
{
}

void FTCustom::PicturePaintForeground(Graphics* g, int64_t, int64_t, int64_t, int64_t, double, double, bool printing,
                                      double scale)
{
    // Nothing is painted on screen while there is no shown picture.
    if (printing) {
        callPaint(g, true, scale);
        return;
    }
    if (const std::shared_ptr<Picture> shown = getPicture())
        callPaint(&shown->graphics(), false, scale);
}

void FTCustom::callResize()
{
    if (const std::shared_ptr<Picture> shown = getPicture())
        Resize(&shown->graphics());
}

void FTCustom::callResized()
{
    if (const std::shared_ptr<Picture> shown = getPicture())
        Resized(&shown->graphics());
}

XmlElement FTCustom::callSaveXML(XmlDocument* xmlDoc)
{
    return SaveXML(xmlDoc);
}

bool FTCustom::callSaveRTF(RTFWriter* writer)
{
    return SaveRTF(writer);
}

bool FTCustom::callKeyDown(const QString& key)
{
    return KeyDown(key);
}

void FTCustom::callDropObject(const QMimeData* item, int64_t action)
{
    DropObject(item, action);
}

// --- focus and idle ---

void FTCustom::dropIdleTimer()
{
    if (!idleTimer)
        return;
    idleTimer->setMode(Timer::Mode::Off);
    idleTimer->obj = nullptr;
    // Destroying the timer here would free the object whose action() is still on the stack, when
    // Idle itself leads to this drop.
    if (inIdle)
        idleTimer.release()->deleteLater(); // its action is still running
    else
        idleTimer.reset();
}

void FTCustom::callGotFocus()
{
    const int64_t period = GotFocus();
    // A period below 1 returns before dropIdleTimer, so a timer already held keeps running.
    if (period < 1)
        return;
    dropIdleTimer();
    idleTimer = std::make_unique<FTCustomTimer>(this);
    idleTimer->setPeriod(period);
    idleTimer->setMode(Timer::Mode::Multiple);
}

void FTCustom::callIdle()
{
    inIdle = true;
    int64_t period = 0;
    try {
        period = Idle();
    } catch (...) {
        // Reset before rethrowing, so a throwing Idle does not leave later drops deferring the
        // timer's deletion.
        inIdle = false;
        throw;
    }
    inIdle = false;
    // Idle may have dropped the timer, so the new period is applied only while one is still held.
    if (period >= 1 && idleTimer)
        idleTimer->setPeriod(period);
}

void FTCustom::callLostFocus()
{
    dropIdleTimer();
    // Cleared without raising MouseExit, so the next movement inside raises MouseEnter again.
    mouseInside = false;
    LostFocus();
}

// --- mouse ---

void FTCustom::localPoint(int64_t& x, int64_t& y)
{
    int64_t page = 0;
    int64_t lastX = 0;
    int64_t lastY = 0;
    getLastDrawnCoordinates(page, lastX, lastY);
    x -= lastX;
    // Example: last drawn at (100, 240) with a picture 40 high; a point (110, 210) becomes (10,
    // 10).
    y = y - lastY + getPictureHeight();
}

void FTCustom::callMouseDown(int64_t x, int64_t y)
{
    int64_t lx = x;
    int64_t ly = y;
    localPoint(lx, ly);
    MouseDown(lx, ly);
    const int64_t now = TickClock::ticks();
    // A double click's time is not recorded, so a third quick press is measured from the first and
    // can also be reported.
    if (now - iLastClickTime >= FTUtilities::getDoubleClickTime())
        iLastClickTime = now;
    else
        control().CallObjectDoubleClick(this);
}

bool FTCustom::callMouseDrag(int64_t x, int64_t y)
{
    // Movement runs first, so MouseEnter or MouseExit come before MouseDrag.
    callMouseMovement(x, y);
    int64_t lx = x;
    int64_t ly = y;
    localPoint(lx, ly);
    return MouseDrag(lx, ly);
}

void FTCustom::callMouseMovement(int64_t x, int64_t y)
{
    if (!isPointOnSamePage(x, y))
        return;
    convertToLocalCoordinates(x, y);
    const std::shared_ptr<Picture> shown = getPicture();
    // The bounds are inclusive: points on the right and bottom edges count as inside.
    const bool inside = shown && 0 <= x && x <= shown->width() && 0 <= y && y <= shown->height();
    if (inside && !mouseInside) {
        mouseInside = true;
        MouseEnter();
    } else if (!inside && mouseInside) {
        mouseInside = false;
        MouseExit();
    }
    MouseMove(x, y);
}

void FTCustom::callMouseUp(int64_t x, int64_t y)
{
    localPoint(x, y);
    MouseUp(x, y);
}

bool FTCustom::callMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY)
{
    localPoint(x, y);
    return MouseWheel(x, y, deltaX, deltaY);
}

void FTCustom::convertToLocalCoordinates(int64_t& x, int64_t& y)
{
    FTControl& c = control();
    const double zoom = c.getScale();
    int64_t lastPage = 0;
    int64_t lastX = 0;
    int64_t lastY = 0;
    getLastDrawnCoordinates(lastPage, lastX, lastY);
    int64_t page = 0;
    c.convertDisplayToPageCoordinates(x, y, page, x, y);
    // Outside page view the last drawn position is treated as a display point, first scaled by a
    // zoom below 1 (zoom 0.5 turns lastX 200 into 100); in page view it is used as stored.
    if (!c.isPageViewMode()) {
        if (zoom < 1) {
            lastX = int64_t(double(lastX) * zoom);
            lastY = int64_t(double(lastY) * zoom);
        }
        c.convertDisplayToPageCoordinates(lastX, lastY, page, lastX, lastY);
    }
    x -= lastX;
    y = y - lastY + getPictureHeight();
}

bool FTCustom::isPointOnSamePage(int64_t x, int64_t y)
{
    FTControl& c = control();
    // Outside page view every point counts as on the same page; in page view only the page index
    // is compared.
    if (!c.isPageViewMode())
        return true;
    int64_t lastPage = 0;
    int64_t lastX = 0;
    int64_t lastY = 0;
    getLastDrawnCoordinates(lastPage, lastX, lastY);
    int64_t page = 0;
    int64_t px = 0;
    int64_t py = 0;
    c.convertDisplayToPageCoordinates(x, y, page, px, py);
    return page == lastPage;
}
