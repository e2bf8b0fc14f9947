// The framework's timer over QTimer.
#include "Timer.h"

#include "EventGuard.h"

#include <algorithm>

Timer::Timer(QObject* parent)
    : QObject(parent)
{
    // A precise timer keeps millisecond accuracy instead of letting Qt coarsen the period.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

Timer::~Timer() = default;

void Timer::setMode(Mode mode)
{
    m_mode = mode;
    // Every mode change restarts from the full period; Off stops the countdown.
    restart();
}

void Timer::setPeriod(int64_t ms)
{
    m_iPeriod = std::max<int64_t>(0, ms);
    if (m_mode != Mode::Off)
        restart();
}

void Timer::reset()
{
    if (m_mode != Mode::Off)
        restart();
}

void Timer::rest()
{
    // Only the countdown stops; m_mode stays, so wake() can start it again.
    m_timer.stop();
}

void Timer::wake()
{
    if (m_mode != Mode::Off && !m_timer.isActive())
        restart();
}

void Timer::restart()
{
    if (m_mode == Mode::Off) {
        m_timer.stop();
        return;
    }
    m_timer.setSingleShot(m_mode == Mode::Single);
    // QTimer takes an int of milliseconds, so a period of 3,000,000,000 runs as INT32_MAX.
    m_timer.start(int(std::min<int64_t>(m_iPeriod, INT32_MAX)));
}

void Timer::fire()
{
    // A single-mode timer is Off before the action runs, so the action sees Off and may set a new
    // mode to start it again.
    if (m_mode == Mode::Single) {
        m_mode = Mode::Off;
        m_timer.stop();
    }
    EventGuard::run([this] { action(); });
}

void Timer::action()
{
    if (m_action)
        m_action();
}
