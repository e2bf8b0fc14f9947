// The control's deferred-update timer: while the control has the focus, a pending update is drawn within 55 ms.
#pragma once

#include "Timer.h"

class FormattedText;

class FTUpdateTimer : public Timer {
public:
    // Period 55 ms; the mode is left off until start.
    explicit FTUpdateTimer(FormattedText* control);
    ~FTUpdateTimer() override;

    // Repeats from now on and updates the control at once (compose and draw). A tick that leaves nothing
    // pending lets the timer rest until the control asks for an update again (Timer::wake).
    virtual void start();
    // Stops and updates the control at once (compose and draw).
    virtual void stop();

    FormattedText* parentControl = nullptr; // not owned: the control owns this timer

protected:
    void action() override;
};
