// The base of the operator toolbar's light controls: identity, bounds, enabled state, tooltip text, the
// dirty flag that makes the toolbar repaint, pointer routing and the delayed tooltip.
#pragma once

#include "Color.h"

#include <QString>
#include <cstdint>
#include <memory>

class Graphics;
class QRT_clsTimeout;
class clsPrompterToolbar;

class clsPrompterControl {
public:
    static constexpr int64_t kTooltipDelayMs = 1000;

    clsPrompterControl();
    virtual ~clsPrompterControl();
    clsPrompterControl(const clsPrompterControl&) = delete;
    clsPrompterControl& operator=(const clsPrompterControl&) = delete;

    // Detaches the control from its toolbar; a pending tooltip then shows nothing.
    virtual void Close();
    // Stores the identifier; the control becomes enabled and dirty.
    virtual void Constructor(int64_t id);
    // Left and top edges inside, right and bottom edges outside.
    virtual bool ContainsPoint(int64_t x, int64_t y);
    // Hides the tooltip, then asks the subclass; true claims the press.
    virtual bool MouseDown(int64_t x, int64_t y);
    virtual void MouseDrag(int64_t x, int64_t y);
    virtual void MouseExit();
    // Restarts the tooltip countdown.
    virtual void MouseMove(int64_t x, int64_t y);
    // The subclass's release, then the tooltip countdown when the release lies inside.
    virtual void MouseUp(int64_t x, int64_t y);
    // Hands the identifier to the toolbar's ControlAction; nothing without a toolbar.
    virtual void OnControlAction();
    virtual void Render(Graphics& g);

    int64_t ControlID() const { return m_iControlID; }
    int64_t Left() const { return mLeft; }
    void setLeft(int64_t v);
    int64_t Top() const { return mTop; }
    void setTop(int64_t v);
    int64_t Width() const { return mWidth; }
    void setWidth(int64_t v);
    int64_t Height() const { return mHeight; }
    void setHeight(int64_t v);
    bool Enabled() const { return mEnabled; }
    void setEnabled(bool v);
    QString ToolTip() const { return mTooltip; }
    void setToolTip(const QString& v);
    Color BackgroundColor() const { return mBackgroundcolor; }
    void setBackgroundColor(Color v);
    // Whether a tooltip countdown runs.
    bool TooltipPending() const { return m_oTTimer != nullptr; }
    // Fires a running countdown now, as the event loop would after the delay.
    void FireTooltipTimeoutForTest();

    bool Dirty = false;
    clsPrompterToolbar* Toolbar = nullptr; // the owning toolbar; not owned

protected:
    // The four events a subclass implements; an unimplemented press is not claimed.
    virtual bool Event_MouseDown(int64_t, int64_t) { return false; }
    virtual void Event_MouseDrag(int64_t, int64_t) {}
    virtual void Event_MouseUp(int64_t, int64_t) {}
    virtual void Event_Render(Graphics&) {}

private:
    void StartTooltipTimeout();
    void CancelTooltipTimeout();
    void TooltipTimeout();

    int64_t m_iControlID = 0;
    int64_t mLeft = 0;
    int64_t mTop = 0;
    int64_t mWidth = 0;
    int64_t mHeight = 0;
    bool mEnabled = false;
    QString mTooltip;
    Color mBackgroundcolor;
    // Owned; destroyed with the control, so its callback never reaches a control that is gone.
    std::unique_ptr<QRT_clsTimeout> m_oTTimer;
};
