// A worker thread whose progress events and interface updates reach its host on the main thread.
#pragma once

#include "Timer.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The host's Run handler works on the worker and may touch only what it alone owns. The thread
// queues "Start", then "Finished" ("Killed" before it when Run raised; the exception is dropped), and
// the updates Run posts with UpdateUI. A 0 ms timer delivers them on the main thread, one event and one
// update per pass, in the order made, to HandleEvent and UIUpdate. Handlers run while the queues'
// lock is held and must not destroy the thread object (deleteLater it instead).
class QRT_Thread : public QObject {
    Q_OBJECT
public:
    enum class ThreadState { Running = 0, NotRunning = 4 };

    using RunHandler = std::function<void(QRT_Thread& sender)>;
    using EventHandler = std::function<void(QRT_Thread& sender, const QString& name)>;
    using UIUpdateHandler = std::function<void(QRT_Thread& sender, const QVariantMap& data)>;

    // Made on the main thread, where its events are delivered.
    explicit QRT_Thread(QObject* parent = nullptr);
    // Waits for a running worker to end.
    ~QRT_Thread() override;

    // Handlers are set before Run; a missing handler is simply not called (its entries are still drained).
    void setRunHandler(RunHandler handler) { m_run = std::move(handler); }
    void setHandleEventHandler(EventHandler handler) { m_handleEvent = std::move(handler); }
    void setUIUpdateHandler(UIUpdateHandler handler) { m_uiUpdate = std::move(handler); }

    // Starts the worker. Raises UnsupportedOperationException while it is running.
    void Run();
    // Running from Run until "Finished" is queued; so a host told "Finished" may start it again.
    ThreadState State() const { return m_state.load(); }

    // Queues `data` for the host's UIUpdate; callable from any thread.
    void UpdateUI(const QVariantMap& data);

    // Free for the host's own use; this class neither fills nor reads it.
    QStringList arsErrors;

private:
    void Event_Run();
    void PushEvent(const QString& name);
    void PushUIUpdate(const QVariantMap& data);
    // Arms the delivery timer on the main thread; the caller holds mLock.
    void armLocked();
    void DispatchEvents();

    RunHandler m_run;
    EventHandler m_handleEvent;
    UIUpdateHandler m_uiUpdate;

    // Guards both queues and the state change that goes with "Finished". Recursive, because handlers run
    // while it is held and may post updates themselves.
    std::recursive_mutex mLock;
    std::deque<QString> arsEvents;
    std::deque<QVariantMap> arUIUpdates;
    Timer mTimer;
    std::atomic<ThreadState> m_state{ThreadState::NotRunning};
    // Written by the worker to have the main thread arm mTimer; -1 when none could be made.
    int m_wakeFd = -1;
    std::unique_ptr<QSocketNotifier> m_wakeNotifier;
    std::thread m_worker;
};
