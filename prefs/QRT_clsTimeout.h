// A one-shot timeout: calls its handler once, on the main thread, after a delay unless cancelled.
#pragma once

#include "Timer.h"

#include <cstdint>
#include <functional>

class QRT_clsTimeout : public Timer {
    Q_OBJECT
public:
    using TimeoutDelegate = std::function<void()>;

    // Starts the countdown at once. A missing handler is tolerated: the timer fires and calls nothing.
    QRT_clsTimeout(TimeoutDelegate handler, int64_t ms, QObject* parent = nullptr);

    // The handler is not called unless the timer is armed again. (reset() restarts a running countdown.)
    void Cancel();

protected:
    void action() override;

private:
    TimeoutDelegate m_dgTimeoutHandler;
};
