// The caret's blink: shows and hides the control's caret every 333 ms while the control has the focus.
#pragma once

#include "Timer.h"

class FTControl;

class FTInsertionPointTimer : public Timer {
public:
    explicit FTInsertionPointTimer(FTControl* control);

    // Shows the caret at once and blinks from then on.
    virtual void start();
    // Hides the caret at once and stops.
    virtual void stop();

    FTControl* parentControl = nullptr;
    bool state = false; // what the next tick shows

protected:
    void action() override;
};
