// The control's mouse entries: Qt's mouse events, the press with click counting and double clicks, the
// pointer entering, leaving and moving, and the object double-click and text-changed notifications.
#include "FormattedText.h"

#include "EventGuard.h"
#include "FTCustom.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTUtilities.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "TickClock.h"
#include "VUVUndoManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace {

// Points to display pixels, halves away from zero.
int64_t toPixels(double points, double factor)
{
    return std::llround(points * factor);
}

// Holds the modifiers of the mouse event being handled for the call operations beneath it.
class EventModifiers {
public:
    EventModifiers(std::optional<Qt::KeyboardModifiers>& slot, Qt::KeyboardModifiers modifiers)
        : m_slot(slot), m_saved(std::exchange(slot, modifiers))
    {
    }
    ~EventModifiers() { m_slot = m_saved; }
    EventModifiers(const EventModifiers&) = delete;
    EventModifiers& operator=(const EventModifiers&) = delete;

private:
    std::optional<Qt::KeyboardModifiers>& m_slot;
    std::optional<Qt::KeyboardModifiers> m_saved;
};

} // namespace

Qt::KeyboardModifiers FormattedText::mouseModifiers() const
{
    return m_eventModifiers ? *m_eventModifiers : QGuiApplication::keyboardModifiers();
}

// --- Qt's entries ---

void FormattedText::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A closed control has no document: the mouse passes over it unheeded.
    if (doc == nullptr)
        return;
    const EventModifiers held(m_eventModifiers, event->modifiers());
    // Another button pressed during a gesture belongs to that gesture. A gesture open while no other
    // button is held lost its release somewhere; the new press begins afresh.
    if (m_gestureOpen && (event->buttons() & ~event->button()) != Qt::NoButton)
        return;
    m_contextualPress = event->button() == Qt::RightButton;
    bool taken = false;
    EventGuard::run([&] { taken = Event_MouseDown(event->position().x(), event->position().y()); });
    m_contextualPress = false;
    // Only a press answered true has its drags and release delivered.
    m_gestureOpen = taken;
}

void FormattedText::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Clicks are counted by the control itself, so Qt's double click is just another press.
    mousePressEvent(event);
}

void FormattedText::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (doc == nullptr)
        return;
    const EventModifiers held(m_eventModifiers, event->modifiers());
    const double x = event->position().x();
    const double y = event->position().y();
    if (m_gestureOpen) {
        EventGuard::run([&] { Event_MouseDrag(x, y); });
        // A drag of content or a picture out of the control runs to its end within the drag event and takes
        // the button's release with it, so the release is delivered here.
        if (inDragAndDrop) {
            m_gestureOpen = false;
            EventGuard::run([&] { Event_MouseUp(x, y); });
        }
    } else if (event->buttons() == Qt::NoButton) {
        EventGuard::run([&] { Event_MouseMove(x, y); });
    }
}

void FormattedText::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (doc == nullptr)
        return;
    const EventModifiers held(m_eventModifiers, event->modifiers());
    if (!m_gestureOpen || event->buttons() != Qt::NoButton)
        return;
    m_gestureOpen = false;
    EventGuard::run([&] { Event_MouseUp(event->position().x(), event->position().y()); });
}

void FormattedText::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (doc == nullptr)
        return;
    const EventModifiers held(m_eventModifiers, event->modifiers());
    // Qt measures in eighths of a degree, a notch being 120, positive when the wheel turns away from the
    // user; the control's amounts are lines, positive to the right and downwards.
    const double lines = double(QApplication::wheelScrollLines());
    const QPoint angle = event->angleDelta();
    m_wheelRemainderX += -double(angle.x()) / 120.0 * lines;
    m_wheelRemainderY += -double(angle.y()) / 120.0 * lines;
    const double deltaX = std::trunc(m_wheelRemainderX);
    const double deltaY = std::trunc(m_wheelRemainderY);
    m_wheelRemainderX -= deltaX;
    m_wheelRemainderY -= deltaY;
    if (deltaX == 0 && deltaY == 0)
        return;
    EventGuard::run([&] { Event_MouseWheel(event->position().x(), event->position().y(), deltaX, deltaY); });
}

void FormattedText::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    EventGuard::run([this] { Event_MouseEnter(); });
}

void FormattedText::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    EventGuard::run([this] { Event_MouseExit(); });
}

// --- the framework's handlers ---

bool FormattedText::Event_MouseDown(double x, double y)
{
    return callMouseDown(toPixels(x, pContext_ScaleFactor), toPixels(y, pContext_ScaleFactor));
}

void FormattedText::Event_MouseDrag(double x, double y)
{
    callMouseDrag(toPixels(x, pContext_ScaleFactor), toPixels(y, pContext_ScaleFactor));
}

void FormattedText::Event_MouseUp(double x, double y)
{
    callMouseUp(toPixels(x, pContext_ScaleFactor), toPixels(y, pContext_ScaleFactor));
}

void FormattedText::Event_MouseMove(double x, double y)
{
    callMouseMove(toPixels(x, pContext_ScaleFactor), toPixels(y, pContext_ScaleFactor));
}

void FormattedText::Event_MouseEnter()
{
    callMouseEnter();
}

void FormattedText::Event_MouseExit()
{
    callMouseExit();
}

bool FormattedText::Event_MouseWheel(double x, double y, double deltaX, double deltaY)
{
    const double f = pContext_ScaleFactor;
    return callMouseWheel(toPixels(x, f), toPixels(y, f), toPixels(deltaX, f), toPixels(deltaY, f));
}

// --- the pointer entering, leaving and moving ---

void FormattedText::callMouseEnter()
{
    MouseEnter();
}

void FormattedText::callMouseExit()
{
    setVisibleCursorState(true);
    setMouseCursor(std::nullopt);
    MouseExit();
}

void FormattedText::callMouseMove(int64_t x, int64_t y)
{
    setVisibleCursorState(true);
    MouseMove(x, y);
    setMousePointer(x, y);
}

std::optional<Qt::CursorShape> FormattedText::getMouseCursor()
{
    if (!testAttribute(Qt::WA_SetCursor))
        return std::nullopt;
    return cursor().shape();
}

void FormattedText::CallObjectDoubleClick(FTObject* item)
{
    ObjectDoubleClick(item);
}

void FormattedText::callTextChanged()
{
    TextChanged();
}

// --- the press ---

bool FormattedText::callMouseDown(int64_t x, int64_t y)
{
    targetCustomObject.reset();
    if (MouseDown(x, y))
        return false;
    FTDocument& document = *requireObject(doc, "document");
    inMouseDownEvent = true;
    if (!document.isSelected())
        absoluteMouseDownTime = TickClock::ticks();
    setFocus(Qt::MouseFocusReason);
    inMouseDrag = false;
    inDragAndDrop = false;
    currentResizePicture = document.getResizePicture();
    targetResizePicture.reset();
    if (m_contextualPress)
        return false;

    imageResizeWidthOld = -1;
    imageResizeHeightOld = -1;
    imageResizeWidthNew = -1;
    imageResizeHeightNew = -1;
    imageResizeOffset.reset();
    anchorLeft.clear();
    anchorRight.clear();
    anchorType = 0;
    if (handlePictureResize(x, y))
        handleMouseDown(x, y);
    handleClickCount(x, y);
    handleClicks(x, y);

    // The picture under the press becomes the target of the gesture and enters resize mode. With text
    // selected there is no hit test unless a picture is already in resize mode.
    std::shared_ptr<FTParagraph> paragraph;
    std::shared_ptr<FTPicture> picture;
    const int64_t displayHeight = picDisplay ? picDisplay->height() : 0;
    bool hit = false;
    if (document.isInResizeMode()) {
        hit = document.isPointInPicture(x, y, vScrollValue, displayHeight, paragraph, picture);
        if (!hit)
            document.deselectResizePictures();
    } else if (!document.isSelected()) {
        hit = document.isPointInPicture(x, y, vScrollValue, displayHeight, paragraph, picture);
    }
    if (hit && picture) {
        if (!ReadOnly())
            targetResizePicture = picture;
        if (picture != document.getResizePicture()) {
            document.deselectResizePictures();
            document.setResizePicture(picture, paragraph, x, y);
        }
        targetCustomObject = std::dynamic_pointer_cast<FTCustom>(picture);
    }
    if (targetCustomObject)
        targetCustomObject->callMouseDown(x, y);

    mouseDownX = x;
    mouseDownY = y;
    mouseDragX = x;
    mouseDragY = y;
    // Typing after a click never merges into the typing before it.
    requireObject(undo, "undo manager")
        ->startNewInsertion(requireObject(document.getInsertionPoint(), "caret")->getOffset());
    return true;
}

void FormattedText::handleClickCount(int64_t /*x*/, int64_t /*y*/)
{
    const int64_t now = TickClock::ticks();
    // An unset position matches only another unset one.
    const bool samePlace = anchorOffset.isSet() ? anchorOffset.operator_compare(&lastClickOffset) == 0
                                                : !lastClickOffset.isSet();
    if (now - mouseDownStartTime <= tripleClickTime && clickCount >= 1 && clickCount <= 3 && samePlace) {
        ++clickCount;
        return;
    }
    // The window runs from the series' first click, so the start time stays while the series goes on.
    lastClickOffset = anchorOffset;
    mouseDownStartTime = now;
    clickCount = 1;
}

void FormattedText::handleClicks(int64_t x, int64_t y)
{
    if (clickCount == 2)
        handleDoubleClick(x, y);
    else if (clickCount == 3)
        handleTripleClick(x, y);
}
