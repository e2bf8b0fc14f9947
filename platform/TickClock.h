// The monotonic clock of the run time: ticks (60 a second) and microseconds since start-up. Tests may
// replace the source to make time stand still or jump.
#pragma once

#include <cstdint>
#include <functional>

class TickClock {
public:
    static constexpr int64_t ticksPerSecond = 60;

    static int64_t ticks();
    static double microseconds();

    // Replaces the time source (answers microseconds); an empty function restores the real clock.
    static void setSource(std::function<double()> microsecondsSource);
};
