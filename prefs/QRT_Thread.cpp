// The worker thread and its delivery of queued events on the main thread.
#include "QRT_Thread.h"

#include "RuntimeException.h"

#include <QThread>

QRT_Thread::QRT_Thread(QObject* parent)
    : QObject(parent)
{
    mTimer.setAction([this] { DispatchEvents(); });
}

QRT_Thread::~QRT_Thread()
{
    if (m_worker.joinable())
        m_worker.join();
}

void QRT_Thread::Run()
{
    if (m_state.load() == ThreadState::Running)
        throw UnsupportedOperationException(QStringLiteral("the thread is already running"));
    // A previous worker that queued "Finished" needs nothing more than to return.
    if (m_worker.joinable())
        m_worker.join();
    m_state = ThreadState::Running;
    m_worker = std::thread([this] { Event_Run(); });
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
    // A timer may only be started from its own thread; from the worker the arming is posted there, and
    // dropped with this object if it is gone by then.
    if (QThread::currentThread() == thread())
        arm();
    else
        QMetaObject::invokeMethod(this, arm, Qt::QueuedConnection);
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
