// An inline object whose picture and behaviour belong to the host: it paints itself and hears input events.
#pragma once

#include "FTPicture.h"
#include "Timer.h"
#include "XmlElement.h"

#include <memory>
#include <utility>

class FTCustom;
class QMimeData;

// Calls the idle operation of the custom object it serves. The object owns its timer, so the timer's
// reference back is a plain one and no ownership cycle exists.
class FTCustomTimer : public Timer {
public:
    // Sets neither period nor mode.
    explicit FTCustomTimer(FTCustom* custom) : obj(custom) {}

    FTCustom* obj;

protected:
    void action() override;
};

// A host kind derives from this class and answers the hooks it needs; an unanswered hook gives 0, false or
// a null element and does nothing. Coordinates handed to the hooks are local: (0, 0) is the object's
// top-left corner. A C++ constructor cannot reach a subclass's overrides, so objects are made through
// create and createFromXML, which run the opening steps once the subclass exists.
class FTCustom : public FTPicture {
public:
    // Makes a T(control, newId, extra...) holding a blank width × height picture, raises Open and paints
    // the unscaled picture.
    template <class T, class... Extra>
    static std::shared_ptr<T> create(FTControl* control, int64_t width, int64_t height, bool newId,
                                     Extra&&... extra)
    {
        auto object = std::make_shared<T>(control, newId, std::forward<Extra>(extra)...);
        object->openWithSize(width, height);
        return object;
    }
    // Makes a T(control, newId, extra...) from an item element: OpenXML first, then the picture's
    // attributes (the element carries no pixel text, so the picture is blank at the stored size), Open and
    // the paint of the unscaled picture.
    template <class T, class... Extra>
    static std::shared_ptr<T> createFromXML(FTControl* control, const XmlElement& element, bool newId,
                                            Extra&&... extra)
    {
        auto object = std::make_shared<T>(control, newId, std::forward<Extra>(extra)...);
        object->openFromXML(element);
        return object;
    }

    ~FTCustom() override;

    // --- host services ---

    // Repaints the unscaled picture and asks the control to compose and redraw.
    virtual void updateContents();
    void resetSize() override;
    // Fills the context white, then raises Paint.
    void callPaint(Graphics* g, bool printing, double scale) override;
    void callResize() override;
    void callResized() override;
    XmlElement callSaveXML(XmlDocument* xmlDoc) override;
    bool callSaveRTF(RTFWriter* writer) override;
    bool callKeyDown(const QString& key) override;
    virtual void callDropObject(const QMimeData* item, int64_t action);

    // --- focus, idle and mouse (the mouse in the control's coordinates) ---

    // Raises GotFocus; a period of 1 ms or more starts a repeating idle timer (replacing any).
    void callGotFocus() override;
    // Raises Idle; a result of 1 or more becomes the timer's period.
    virtual void callIdle();
    // Stops and drops the idle timer, forgets that the mouse was inside, raises LostFocus.
    void callLostFocus() override;
    // Raises MouseDown; a second press within the double-click interval is reported to the control.
    void callMouseDown(int64_t x, int64_t y) override;
    bool callMouseDrag(int64_t x, int64_t y) override;
    // Tracks entering and leaving the picture, then raises MouseMove; nothing for a point on another page.
    void callMouseMovement(int64_t x, int64_t y) override;
    void callMouseUp(int64_t x, int64_t y) override;
    bool callMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) override;
    // From the control's coordinates to the object's, through the page the point lies on.
    virtual void convertToLocalCoordinates(int64_t& x, int64_t& y);
    virtual bool isMouseInsideControl() const { return mouseInside; }
    virtual bool isPointOnSamePage(int64_t x, int64_t y);

    FTCustomTimer* getIdleTimer() const { return idleTimer.get(); }

protected:
    // Only the identifier and the control; create and createFromXML finish the object.
    FTCustom(FTControl* control, bool newId) : FTPicture(control, newId) {}

    // --- hooks for the host's kind ---

    virtual void DropObject(const QMimeData* /*item*/, int64_t /*action*/) {}
    // The idle period in milliseconds; below 1 means no idle timer.
    virtual int64_t GotFocus() { return 0; }
    // A new idle period; below 1 keeps the current one.
    virtual int64_t Idle() { return 0; }
    virtual bool KeyDown(const QString& /*key*/) { return false; }
    virtual void LostFocus() {}
    virtual void MouseDown(int64_t /*x*/, int64_t /*y*/) {}
    virtual bool MouseDrag(int64_t /*x*/, int64_t /*y*/) { return false; }
    virtual void MouseEnter() {}
    virtual void MouseExit() {}
    virtual void MouseMove(int64_t /*x*/, int64_t /*y*/) {}
    virtual void MouseUp(int64_t /*x*/, int64_t /*y*/) {}
    virtual bool MouseWheel(int64_t /*x*/, int64_t /*y*/, int64_t /*deltaX*/, int64_t /*deltaY*/) { return false; }
    virtual void Open() {}
    virtual void OpenXML(const XmlElement& /*element*/) {}
    virtual void Paint(Graphics* /*g*/, bool /*printing*/, double /*scale*/) {}
    virtual void Resize(Graphics* /*g*/) {}
    virtual void Resized(Graphics* /*g*/) {}
    virtual bool SaveRTF(RTFWriter* /*writer*/) { return false; }
    // The object's own element, made with `doc`; a null element saves it as an ordinary picture.
    virtual XmlElement SaveXML(XmlDocument* /*doc*/) { return XmlElement(); }

    // --- the picture's own paint hooks ---

    void PicturePaintBackground(Graphics* g, int64_t x, int64_t top, int64_t left, int64_t right, double topD,
                                double lineHeight, bool printing, double scale) override;
    // Printing paints into the context given; on screen into the shown picture, which is drawn after.
    void PicturePaintForeground(Graphics* g, int64_t x, int64_t y, int64_t left, int64_t right,
                                double beforeSpace, double afterSpace, bool printing, double scale) override;
    bool paintsItself() const override { return true; }

private:
    void openWithSize(int64_t width, int64_t height);
    void openFromXML(const XmlElement& element);
    void paintOriginal();
    // The point relative to the picture standing on its last drawn baseline.
    void localPoint(int64_t& x, int64_t& y);
    // Stops the idle timer and lets it go; while its own action runs, it is deleted once that returns.
    void dropIdleTimer();

    std::unique_ptr<FTCustomTimer> idleTimer;
    int64_t iLastClickTime = 0; // ticks of the last press that was not a double click
    bool mouseInside = false;
    bool inIdle = false;
};
