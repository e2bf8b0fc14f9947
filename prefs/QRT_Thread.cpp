// The worker thread and its delivery of queued events on the main thread.
#include "QRT_Thread.h"

#include "RuntimeException.h"

#include <QThread>
#include <sys/eventfd.h>
#include <unistd.h>

QRT_Thread::QRT_Thread(QObject* parent)
    : QObject(parent)
{
    mTimer.setAction([this] { DispatchEvents(); });
    // The worker wakes the main thread through an event counter rather than a posted Qt event, so the
    // hand-over is a plain system call that race checkers can follow.
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd >= 0) {
        m_wakeNotifier = std::make_unique<QSocketNotifier>(qintptr(m_wakeFd), QSocketNotifier::Read);
        connect(m_wakeNotifier.get(), &QSocketNotifier::activated, this, [this] {
            uint64_t count = 0;
            [[maybe_unused]] const auto n = ::read(m_wakeFd, &count, sizeof count);
            std::lock_guard lock(mLock);
            armLocked();
        });
    }
}

QRT_Thread::~QRT_Thread()
{
    if (m_worker.joinable())
        m_worker.join();
    m_wakeNotifier.reset();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void QRT_Thread::Run()
{
    if (m_state.load() == ThreadState::Running)
        throw UnsupportedOperationException(QStringLiteral("the thread is already running"));
    // A previous worker that queued "Finished" needs nothing more than to return.
    if (m_worker.joinable())
        m_worker.join();
    m_state = ThreadState::Running;
    try {
        m_worker = std::thread([this] { Event_Run(); });
    } catch (...) {
        m_state = ThreadState::NotRunning;
        throw;
    }
}

void QRT_Thread::Event_Run()
{
    PushEvent(QStringLiteral("Start"));
    bool killed = false;
    try {
        if (m_run)
            m_run(*this);
    } catch (...) {
        killed = true;
    }
    if (killed)
        PushEvent(QStringLiteral("Killed"));
    std::lock_guard lock(mLock);
    arsEvents.push_back(QStringLiteral("Finished"));
    m_state = ThreadState::NotRunning;
    armLocked();
}

void QRT_Thread::UpdateUI(const QVariantMap& data)
{
    PushUIUpdate(data);
}

void QRT_Thread::PushEvent(const QString& name)
{
    std::lock_guard lock(mLock);
    arsEvents.push_back(name);
    armLocked();
}

void QRT_Thread::PushUIUpdate(const QVariantMap& data)
{
    std::lock_guard lock(mLock);
    arUIUpdates.push_back(data);
    armLocked();
}

void QRT_Thread::armLocked()
{
    const auto arm = [this] {
        mTimer.setPeriod(0);
        mTimer.setMode(Timer::Mode::Single);
    };
    // A timer may only be started from its own thread. From the worker the main thread is woken to arm
    // it; a posted arming (the fallback without an event counter) is dropped with this object.
    if (QThread::currentThread() == thread()) {
        arm();
    } else if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(m_wakeFd, &one, sizeof one);
    } else {
        QMetaObject::invokeMethod(this, arm, Qt::QueuedConnection);
    }
}

void QRT_Thread::DispatchEvents()
{
    for (;;) {
        std::unique_lock lock(mLock);
        try {
            if (!arsEvents.empty()) {
                const QString name = arsEvents.front();
                arsEvents.pop_front();
                if (m_handleEvent)
                    m_handleEvent(*this, name);
            }
            if (!arUIUpdates.empty()) {
                const QVariantMap data = arUIUpdates.front();
                arUIUpdates.pop_front();
                if (m_uiUpdate)
                    m_uiUpdate(*this, data);
            }
        } catch (...) {
            // The failure goes on to the event guard, but what is still queued must not wait for a
            // push that may never come (a "Finished" after a failed "Killed" handler, say).
            if (!arsEvents.empty() || !arUIUpdates.empty())
                armLocked();
            throw;
        }
        if (arsEvents.empty() && arUIUpdates.empty())
            return;
        // Let the worker push between passes.
        lock.unlock();
    }
}
