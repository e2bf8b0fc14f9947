// Tests of the worker thread's delivery on the main thread, and of the one-shot timeout.
#include "EventGuard.h"
#include "QRT_Thread.h"
#include "QRT_clsTimeout.h"
#include "RuntimeException.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <semaphore>

namespace {
using testsupport::pump;

// Records what the host is told, and on which thread.
struct Host {
    // Installs both handlers on the given thread. Each lambda captures this, so every later
    // delivery writes into this Host's log, senders and offMainThread.
    explicit Host(QRT_Thread& thread)
    {
        thread.setHandleEventHandler([this](QRT_Thread& sender, const QString& name) {
            senders.push_back(&sender);
            log << name;
            // Any call seen away from the application's main thread sets offMainThread, and it is
            // never cleared; the tests expect it to stay false.
            if (QThread::currentThread() != qApp->thread())
                offMainThread = true;
        });
        thread.setUIUpdateHandler([this](QRT_Thread& sender, const QVariantMap& data) {
            senders.push_back(&sender);
            // An update is logged as ui: followed by the text of its value under key n, so an
            // update with no n, such as an empty map, logs just ui:.
            log << QStringLiteral("ui:") + data.value(QStringLiteral("n")).toString();
            if (QThread::currentThread() != qApp->thread())
                offMainThread = true;
        });
    }
    // Becomes true once a Finished event has been delivered; the tests wait on it before they
    // compare the log.
    bool finished() const { return log.contains(QStringLiteral("Finished")); }

    QStringList log;
    // Every sender passed to either handler, so a test can check that each one is the thread
    // itself.
    std::vector<QRT_Thread*> senders;
    bool offMainThread = false;
};

struct SinkCapture {
    // Sends every exception reported to EventGuard into messages while this capture lives; the
    // destructor sets an empty sink again.
    SinkCapture() { EventGuard::setSink([this](std::exception_ptr e) { messages << EventGuard::describe(e); }); }
    ~SinkCapture() { EventGuard::setSink({}); }
    QStringList messages;
};

// A host's log split into its events and its updates, each in the order delivered.
std::pair<QStringList, QStringList> splitLog(const QStringList& log)
{
    QStringList events, updates;
    for (const QString& entry : log)
        (entry.startsWith(QStringLiteral("ui:")) ? updates : events) << entry;
    return {events, updates};
}

} // namespace

TEST(QRT_Thread, ReportsStartAndFinishedOrKilledOnTheMainThread)
{
    // A raising run handler adds Killed between Start and Finished. The thread handles the run's
    // exception itself, so nothing reaches the sink.
    const struct {
        const char* name;
        bool raise;
        QStringList expected;
    } cases[] = {
        {"normal run", false, {"Start", "Finished"}},
        {"raising run", true, {"Start", "Killed", "Finished"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SinkCapture sink;
        QRT_Thread thread;
        Host host(thread);
        bool ranOnWorker = false;
        thread.setRunHandler([&](QRT_Thread&) {
            // Written on the worker and read only after Finished has been delivered.
            ranOnWorker = QThread::currentThread() != qApp->thread();
            if (c.raise)
                throw IOException(QStringLiteral("load failed"));
        });
        EXPECT_EQ(thread.State(), QRT_Thread::ThreadState::NotRunning);

        thread.Run();

        ASSERT_TRUE(testsupport::waitUntil([&] { return host.finished(); }));
        // Pumps events once more so that any delivery still queued after Finished would show up in
        // the log before it is compared.
        pump(20);
        EXPECT_EQ(host.log, c.expected);
        EXPECT_TRUE(ranOnWorker);
        EXPECT_FALSE(host.offMainThread);
        EXPECT_TRUE(sink.messages.isEmpty()) << "the run's exception never escapes";
        EXPECT_EQ(thread.State(), QRT_Thread::ThreadState::NotRunning);
        // Every call to either handler must pass this thread as its sender.
        for (QRT_Thread* s : host.senders)
            EXPECT_EQ(s, &thread);
    }
}

TEST(QRT_Thread, UpdatesArriveInOrderInterleavedOnePerPassWithEvents)
{
    QRT_Thread thread;
    Host host(thread);
    // Holds the worker after its three updates until the main thread releases it, so Finished
    // cannot be queued until all three updates are.
    std::binary_semaphore release(0);
    thread.setRunHandler([&](QRT_Thread& self) {
        for (int n = 1; n <= 3; ++n)
            self.UpdateUI({{QStringLiteral("n"), n}});
        release.acquire();
    });
    // The main thread delivers nothing until it pumps events, so "Start" and all three updates are
    // queued before the first pass.
    thread.Run();
    // Sleeps without pumping events, so the worker has time to queue its updates while nothing is
    // delivered.
    QThread::msleep(20);
    release.release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return host.finished(); }));
    pump(20);
    // Events and updates are each checked in their own order.
    const auto [events, updates] = splitLog(host.log);
    EXPECT_EQ(events, QStringList({"Start", "Finished"}));
    EXPECT_EQ(updates, QStringList({"ui:1", "ui:2", "ui:3"}));
    // The first pass delivers one event and then one update.
    EXPECT_EQ(host.log.mid(0, 2), QStringList({"Start", "ui:1"}));
    EXPECT_FALSE(host.offMainThread);
}

TEST(QRT_Thread, AHostWithoutHandlersStillHasItsQueuesDrainedAndCanRunAgain)
{
    QRT_Thread thread;
    int runs = 0;
    // The first run has no handlers set, so its Start, its update and its Finished are drained
    // with nobody to receive them.
    thread.setRunHandler([&](QRT_Thread& self) {
        ++runs;
        self.UpdateUI({});
    });
    thread.Run();
    // The state is polled instead of a log, because no event handler exists yet to log Finished.
    ASSERT_TRUE(testsupport::waitUntil([&] { return thread.State() == QRT_Thread::ThreadState::NotRunning; }));
    pump(20);

    // Handlers are attached only between the two runs; the log may then hold only the second run's
    // traffic.
    Host host(thread);
    thread.Run();
    ASSERT_TRUE(testsupport::waitUntil([&] { return host.finished(); }));
    pump(20);
    EXPECT_EQ(runs, 2);
    // A pass delivers one event, then one update: "Finished" may come before the update when the worker
    // ended between two passes, so each queue is checked in its own order.
    const auto [events, updates] = splitLog(host.log);
    EXPECT_EQ(events, QStringList({"Start", "Finished"})) << "nothing left over from the first run";
    EXPECT_EQ(updates, QStringList({"ui:"})) << "nothing left over from the first run";
}

TEST(QRT_Thread, RunWhileRunningRaisesAndAFinishedHostMayRestart)
{
    QRT_Thread thread;
    std::binary_semaphore release(0);
    int runs = 0;
    thread.setRunHandler([&](QRT_Thread&) {
        // Only the first run blocks on the semaphore; the run started from the Finished handler
        // returns at once.
        if (++runs == 1)
            release.acquire();
    });
    int finishes = 0;
    thread.setHandleEventHandler([&](QRT_Thread& sender, const QString& name) {
        // The first Finished starts a second run from inside the handler; the second Finished
        // starts nothing.
        if (name == QStringLiteral("Finished") && ++finishes == 1)
            sender.Run(); // "Finished" is only told once the thread no longer counts as running
    });
    thread.Run();
    EXPECT_EQ(thread.State(), QRT_Thread::ThreadState::Running);
    // While the first run is still blocked, a second Run raises instead of starting another run.
    EXPECT_THROW(thread.Run(), UnsupportedOperationException);
    release.release();
    // finishes reaches 2 only after both runs have delivered their Finished.
    ASSERT_TRUE(testsupport::waitUntil([&] { return finishes == 2; }));
    EXPECT_EQ(runs, 2);
}

TEST(QRT_Thread, AFailingHandlerReachesTheGuardAndTheRestIsStillDelivered)
{
    SinkCapture sink;
    QRT_Thread thread;
    QStringList log;
    // The run raises so that Killed is delivered, and the event handler raises in turn on that
    // Killed.
    thread.setRunHandler([](QRT_Thread&) { throw IOException(QStringLiteral("bad")); });
    thread.setHandleEventHandler([&](QRT_Thread&, const QString& name) {
        log << name;
        if (name == QStringLiteral("Killed"))
            throw UnsupportedOperationException(QStringLiteral("handler failed"));
    });
    thread.Run();
    // Without the fix "Finished" stayed queued until some later push that never came.
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains(QStringLiteral("Finished")); }));
    // Finished is still delivered after the handler's exception, in its usual place.
    EXPECT_EQ(log, QStringList({"Start", "Killed", "Finished"}));
    // Only the handler's exception reaches the sink; the run's IOException does not.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].contains(QStringLiteral("handler failed")));
}

TEST(QRT_Thread, DestroyingWaitsForTheWorker)
{
    std::atomic<bool> done{false};
    {
        QRT_Thread thread;
        thread.setRunHandler([&](QRT_Thread&) {
            QThread::msleep(30);
            done = true;
        });
        // The scope ends right after Run, while the worker is still in its 30 ms sleep.
        thread.Run();
    }
    // done is already true here only if destroying the thread waited for the run handler to
    // return.
    EXPECT_TRUE(done);
    pump(10); // the queued arming of a destroyed thread is dropped
}

TEST(QRT_clsTimeout, FiresOnceUnlessCancelled)
{
    int fired = 0, cancelledFired = 0;
    // A one-shot timeout of 5 ms that starts counting as soon as it is built.
    QRT_clsTimeout timeout([&] { ++fired; }, 5);
    QRT_clsTimeout cancelled([&] { ++cancelledFired; }, 5);
    // With no handler the timeout is built but does not run.
    QRT_clsTimeout noHandler(nullptr, 5);
    EXPECT_TRUE(timeout.isRunning());
    cancelled.Cancel();

    ASSERT_TRUE(testsupport::waitUntil([&] { return fired == 1; }));
    // Pumping well past the 5 ms interval shows that the timeout fires only once.
    pump(40);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelledFired, 0);
    // After firing, the timeout's mode has gone back to Off.
    EXPECT_EQ(timeout.mode(), Timer::Mode::Off);
    EXPECT_FALSE(noHandler.isRunning());
}

TEST(QRT_clsTimeout, ResetRestartsTheCountdownAndTheHandlerMayDropTheTimeout)
{
    int fired = 0;
    std::unique_ptr<QRT_clsTimeout> pending;
    pending = std::make_unique<QRT_clsTimeout>(
        [&] {
            ++fired;
            pending.reset(); // as a control forgets its tooltip timeout when it fires
        },
        200);
    QElapsedTimer clock;
    clock.start();
    // At about 30 ms into the 200 ms countdown the timeout should still be pending; if it has
    // already fired, the rest of the test is skipped.
    pump(30);
    if (!pending)
        GTEST_SKIP() << "the machine was too busy to reset the timeout before it fired";
    const qint64 resetAt = clock.elapsed();
    // Without the reset the timeout would fire about 170 ms from now (200 minus 30). The reset
    // restarts the full 200 ms, and the check below allows 10 ms of slack.
    pending->reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fired == 1; }, 5000));
    EXPECT_GE(clock.elapsed() - resetAt, 190) << "the countdown started again at the reset";
    // The handler destroyed the timeout from inside its own firing.
    EXPECT_EQ(pending, nullptr);
}
