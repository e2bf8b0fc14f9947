// The one-shot timeout over the framework timer.
#include "QRT_clsTimeout.h"

QRT_clsTimeout::QRT_clsTimeout(TimeoutDelegate handler, int64_t ms, QObject* parent)
    : Timer(parent)
    , m_dgTimeoutHandler(std::move(handler))
{
    setPeriod(ms);
    setMode(Mode::Single);
}

void QRT_clsTimeout::Cancel()
{
    setMode(Mode::Off);
}

void QRT_clsTimeout::action()
{
    // The handler may drop the last reference to this timeout, so it is called from a copy.
    if (TimeoutDelegate handler = m_dgTimeoutHandler)
        handler();
}
