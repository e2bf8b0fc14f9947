// The control's deferred-update timer.
#include "FTUpdateTimer.h"

#include "FormattedText.h"
#include "RuntimeException.h"

FTUpdateTimer::FTUpdateTimer(FormattedText* control) : parentControl(control)
{
    setPeriod(55);
}

FTUpdateTimer::~FTUpdateTimer()
{
    parentControl = nullptr;
}

void FTUpdateTimer::start()
{
    setMode(Mode::Multiple);
    // The mode is switched before the immediate compose and draw; requireObject stops here rather
    // than dereferencing a missing control.
    requireObject(parentControl, "control")->update(true, true);
}

void FTUpdateTimer::stop()
{
    setMode(Mode::Off);
    requireObject(parentControl, "control")->update(true, true);
}

void FTUpdateTimer::action()
{
    FormattedText& control = *requireObject(parentControl, "control");
    // The check runs after the draw, so the timer rests only when no update, blink or caret scroll
    // is still pending.
    control.updateDraw();
    // A control left alone wakes nothing.
    if (!control.isUpdatePending())
        rest();
}
