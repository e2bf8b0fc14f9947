// The framework's timer: off, single or multiple mode with a period in milliseconds, and an action that
// runs through the event guard. Tests call fire() to run the action directly.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

class Timer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    Mode mode() const { return m_mode; }
    // Setting a mode other than Off (re)starts the countdown; Off stops it.
    void setMode(Mode mode);
    int64_t period() const { return m_iPeriod; }
    // A new period restarts a running timer with it. Negative periods count as 0.
    void setPeriod(int64_t ms);
    // Starts the countdown again from the full period, if the timer is running.
    void reset();
    // Stops the countdown and keeps the mode: the timer wakes nothing until wake() or a new mode.
    void rest();
    // Starts the countdown from the full period when the mode is on and the timer rests; a countdown under
    // way goes on as it is, so that requests in a row do not put the next firing off.
    void wake();
    // Whether a countdown is under way (a resting timer is not running, whatever its mode).
    bool isRunning() const { return m_timer.isActive(); }

    void setAction(std::function<void()> action) { m_action = std::move(action); }

    // Runs one firing as the event loop would: a single-mode timer turns Off first, then the action
    // runs behind the event guard.
    void fire();

protected:
    // What a firing does: calls the action set with setAction. Subclasses override it.
    virtual void action();

private:
    void restart();

    QTimer m_timer;
    Mode m_mode = Mode::Off;
    int64_t m_iPeriod = 1000;
    std::function<void()> m_action;
};
