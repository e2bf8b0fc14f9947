// The caret's blink: every tick shows or hides the control's caret, alternating from a shown start.
#include "FTInsertionPointTimer.h"

#include "FTControl.h"
#include "RuntimeException.h"

FTInsertionPointTimer::FTInsertionPointTimer(FTControl* control) : parentControl(control)
{
    setPeriod(333);
}

void FTInsertionPointTimer::start()
{
    FTControl& control = *requireObject(parentControl, "control");
    setMode(Mode::Multiple);
    control.blinkCaret(true);
    // The first tick shows the caret again, so it stays visible for two periods before blinking.
    state = true;
}

void FTInsertionPointTimer::stop()
{
    FTControl& control = *requireObject(parentControl, "control");
    setMode(Mode::Off);
    control.blinkCaret(false);
    state = false;
}

void FTInsertionPointTimer::action()
{
    requireObject(parentControl, "control")->blinkCaret(state);
    state = !state;
}
