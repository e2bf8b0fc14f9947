// The prompter's animation timer: every tick advances the host's scroll model by the real time elapsed
// since the previous tick, then has the host draw.
#pragma once

#include "Timer.h"

class IPrompterWindow;

class clsPrompterTimer : public Timer {
    Q_OBJECT
public:
    // Stores the host only; the owner sets the period and mode that start it. The host is not owned: the
    // host owns the pane that owns this timer.
    explicit clsPrompterTimer(IPrompterWindow* window, QObject* parent = nullptr);

    // One tick, as the event loop runs it (also callable directly).
    virtual void Event_Action();

    // The clock reading of the previous tick in microseconds; 0 before the first tick.
    double lastFrameTimeUs() const { return m_dLastFrameTimeUs; }

protected:
    void action() override;

private:
    IPrompterWindow* m_wPrompter = nullptr;
    double m_dLastFrameTimeUs = 0;
};
