// The toolbar control base and its delayed tooltip.
#include "clsPrompterControl.h"

#include "QRT_clsTimeout.h"
#include "clsPrompterToolbar.h"

clsPrompterControl::clsPrompterControl() = default;
clsPrompterControl::~clsPrompterControl() = default;

void clsPrompterControl::Close()
{
    // Without a toolbar, OnControlAction and the tooltip show and hide calls do nothing.
    Toolbar = nullptr;
}

void clsPrompterControl::Constructor(int64_t id)
{
    m_iControlID = id;
    // Re-running on an already enabled control marks nothing via setEnabled, so Dirty is set
    // directly.
    setEnabled(true);
    Dirty = true;
}

bool clsPrompterControl::ContainsPoint(int64_t x, int64_t y)
{
    // Half-open bounds: a zero width or height contains no point.
    return x >= mLeft && x < mLeft + mWidth && y >= mTop && y < mTop + mHeight;
}

bool clsPrompterControl::MouseDown(int64_t x, int64_t y)
{
    // Any pending or shown tooltip is dropped before the subclass sees the press.
    CancelTooltipTimeout();
    return Event_MouseDown(x, y);
}

void clsPrompterControl::MouseDrag(int64_t x, int64_t y)
{
    Event_MouseDrag(x, y);
}

void clsPrompterControl::MouseExit()
{
    CancelTooltipTimeout();
}

void clsPrompterControl::MouseMove(int64_t, int64_t)
{
    StartTooltipTimeout();
}

void clsPrompterControl::MouseUp(int64_t x, int64_t y)
{
    Event_MouseUp(x, y);
    if (ContainsPoint(x, y))
        StartTooltipTimeout();
}

void clsPrompterControl::OnControlAction()
{
    if (Toolbar)
        Toolbar->ControlAction(m_iControlID);
}

void clsPrompterControl::Render(Graphics& g)
{
    Event_Render(g);
}

namespace {
template <typename T>
void setMarking(T& field, const T& value, bool& dirty)
{
    // An equal value leaves Dirty untouched; a change sets it, and it is never cleared here.
    if (field == value)
        return;
    field = value;
    dirty = true;
}
} // namespace

void clsPrompterControl::setLeft(int64_t v) { setMarking(mLeft, v, Dirty); }
void clsPrompterControl::setTop(int64_t v) { setMarking(mTop, v, Dirty); }
void clsPrompterControl::setWidth(int64_t v) { setMarking(mWidth, v, Dirty); }
void clsPrompterControl::setHeight(int64_t v) { setMarking(mHeight, v, Dirty); }
void clsPrompterControl::setEnabled(bool v) { setMarking(mEnabled, v, Dirty); }
void clsPrompterControl::setToolTip(const QString& v) { setMarking(mTooltip, v, Dirty); }
void clsPrompterControl::setBackgroundColor(Color v) { setMarking(mBackgroundcolor, v, Dirty); }

void clsPrompterControl::StartTooltipTimeout()
{
    // An empty tooltip starts no countdown.
    if (mTooltip.isEmpty())
        return;
    // A running countdown is reset, not replaced, so each move postpones it by kTooltipDelayMs.
    if (m_oTTimer) {
        m_oTTimer->reset();
        return;
    }
    m_oTTimer = std::make_unique<QRT_clsTimeout>([this] { TooltipTimeout(); }, kTooltipDelayMs);
}

void clsPrompterControl::CancelTooltipTimeout()
{
    if (m_oTTimer) {
        m_oTTimer->Cancel();
        // Dropped later: this may run inside the timer's own firing.
        m_oTTimer.release()->deleteLater();
    }
    // The tooltip is hidden even when no countdown ran.
    if (Toolbar)
        Toolbar->HideTooltip();
}

void clsPrompterControl::TooltipTimeout()
{
    // The timer is running its own action: let the event loop delete it.
    if (m_oTTimer)
        m_oTTimer.release()->deleteLater();
    // m_oTTimer is already empty here, so TooltipPending is false and the next move starts a fresh
    // countdown.
    if (Toolbar)
        Toolbar->ShowTooltip(this);
}

void clsPrompterControl::FireTooltipTimeoutForTest()
{
    // Nothing happens when no countdown runs.
    if (m_oTTimer)
        m_oTTimer->fire();
}
