// The animation tick: elapsed time from the microsecond clock, handed to the host, then a render.
#include "clsPrompterTimer.h"

#include "IPrompterWindow.h"
#include "RuntimeException.h"
#include "TickClock.h"

clsPrompterTimer::clsPrompterTimer(IPrompterWindow* window, QObject* parent)
    : Timer(parent)
    , m_wPrompter(window)
{
}

void clsPrompterTimer::action()
{
    Event_Action();
}

void clsPrompterTimer::Event_Action()
{
    // The scroll distance comes from the time that really passed, so late or uneven ticks never change the
    // speed the reader sees; nothing is clamped or smoothed.
    if (m_dLastFrameTimeUs == 0)
        m_dLastFrameTimeUs = TickClock::microseconds();
    const double now = TickClock::microseconds();
    const double elapsed = now - m_dLastFrameTimeUs;
    m_dLastFrameTimeUs = now;
    IPrompterWindow* host = requireObject(m_wPrompter, "prompter window");
    host->AdvancePrompter(elapsed / 1000);
    host->ReRenderNow();
}
