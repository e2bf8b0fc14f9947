// The pane's animation timer: at most one, created for the host and released to stop.
#include "ccScriptPrompter.h"

#include "PrompterTextControl.h"
#include "clsPrompterTimer.h"

ccScriptPrompter::~ccScriptPrompter()
{
    // A text control that outlives the pane must not call back into it.
    if (m_wiredControl) {
        m_wiredControl->onNewDocument = nullptr;
        m_wiredControl->onClose = nullptr;
    }
}

void ccScriptPrompter::StartAnimation()
{
    if (m_oPrompterTimer)
        return; // a running animation is never doubled
    // While a script loads the document is emptied or half made: the finish step starts the animation.
    if (loading())
        return;
    m_oPrompterTimer = std::make_unique<clsPrompterTimer>(m_wPrompter);
    m_oPrompterTimer->setPeriod(20);
    m_oPrompterTimer->setMode(Timer::Mode::Multiple);
}

void ccScriptPrompter::StopAnimation()
{
    if (!m_oPrompterTimer)
        return;
    m_oPrompterTimer->setMode(Timer::Mode::Off);
    m_oPrompterTimer.reset();
}
