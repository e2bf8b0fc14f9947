// The monotonic clock of the run time.
#include "TickClock.h"

#include <QElapsedTimer>
#include <cmath>
#include <mutex>

namespace {
std::mutex g_mutex;
std::function<double()> g_source;

QElapsedTimer& startTimer()
{
    // The timer starts on the first call, so real microseconds count from first use, not from
    // process start.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

double TickClock::microseconds()
{
    {
        std::lock_guard lock(g_mutex);
        // A test source, while set, replaces the real clock entirely.
        if (g_source)
            return g_source();
    }
    return double(startTimer().nsecsElapsed()) / 1000.0;
}

int64_t TickClock::ticks()
{
    // Floor turns partial ticks down: 16666.6 µs gives 0.999996, tick 0; 16667 µs gives 1.00002,
    // tick 1.
    return int64_t(std::floor(microseconds() * double(ticksPerSecond) / 1.0e6));
}

void TickClock::setSource(std::function<double()> microsecondsSource)
{
    std::lock_guard lock(g_mutex);
    g_source = std::move(microsecondsSource);
}
