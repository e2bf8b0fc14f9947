// Tests of the timer modes and of the event guard around timer actions.
#include "EventGuard.h"
#include "RuntimeException.h"
#include "TestSupport.h"
#include "TickClock.h"
#include "Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
using testsupport::pump;
// Installs for its lifetime a sink that records the description of each exception reaching the
// event guard. The destructor clears the sink, because the installed lambda captures this and
// would otherwise outlive the object.
struct SinkCapture {
    SinkCapture()
    {
        EventGuard::setSink([this](std::exception_ptr e) { messages << EventGuard::describe(e); });
    }
    ~SinkCapture() { EventGuard::setSink({}); }
    QStringList messages;
};
} // namespace

TEST(Timer, ModesFireOnceRepeatedlyOrNever)
{
    int single = 0, multiple = 0, off = 0;
    Timer tSingle, tMultiple, tOff;
    tSingle.setAction([&] { ++single; });
    tMultiple.setAction([&] { ++multiple; });
    tOff.setAction([&] { ++off; });
    for (Timer* t : {&tSingle, &tMultiple, &tOff})
        t->setPeriod(5);
    tSingle.setMode(Timer::Mode::Single);
    tMultiple.setMode(Timer::Mode::Multiple);
    tOff.setMode(Timer::Mode::Off);

    ASSERT_TRUE(testsupport::waitUntil([&] { return multiple >= 3; }));
    // After the repeating timer has fired three times, the loop runs a while longer so that a
    // single-mode timer which did not switch itself off would fire again.
    pump(30);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(tSingle.mode(), Timer::Mode::Off);
    EXPECT_GE(multiple, 3);
    EXPECT_EQ(off, 0);

    // Switching to Off stops a running timer at once; the count must then stay frozen while events
    // are pumped.
    tMultiple.setMode(Timer::Mode::Off);
    const int stoppedAt = multiple;
    pump(30);
    EXPECT_EQ(multiple, stoppedAt);
}

TEST(Timer, FireRunsTheActionDirectlyAndSingleModeTurnsOff)
{
    int n = 0;
    Timer t;
    t.setAction([&] { ++n; });
    // The period is far longer than the test runs, so the one call counted can only come from
    // fire(), not from the countdown.
    t.setPeriod(100000);
    t.setMode(Timer::Mode::Single);
    t.fire();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(t.mode(), Timer::Mode::Off);
    EXPECT_FALSE(t.isRunning());
}

// A timer that rests keeps its mode and fires no more until woken; waking a countdown under way leaves it
// to run out, so that a stream of requests cannot put the firing off for ever; an Off timer stays off.
TEST(Timer, ARestingTimerKeepsItsModeAndWakesOnlyWhenAsked)
{
    int n = 0;
    Timer t;
    t.setPeriod(5);
    t.setAction([&] {
        ++n;
        // Resting from inside the action stops the countdown but keeps the mode at Multiple, so
        // the timer fires exactly once until it is woken.
        t.rest();
    });
    t.setMode(Timer::Mode::Multiple);
    ASSERT_TRUE(testsupport::waitUntil([&] { return n == 1; }));
    EXPECT_FALSE(t.isRunning());
    EXPECT_EQ(t.mode(), Timer::Mode::Multiple);
    pump(30);
    EXPECT_EQ(n, 1);

    // With the longer period, wake is called on every poll, far more often than the period. The
    // timer still fires because wake leaves a countdown already under way to run out instead of
    // restarting it.
    t.setPeriod(40);
    // Woken far more often than its period: it still fires.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        t.wake();
        return n == 2;
    }));

    // An Off timer ignores wake: it does not start, and the count stays at 2.
    t.setMode(Timer::Mode::Off);
    t.wake();
    EXPECT_FALSE(t.isRunning());
    pump(60);
    EXPECT_EQ(n, 2);
}

TEST(EventGuard, AnExceptionInATimerActionReachesTheSinkAndTheLoopGoesOn)
{
    SinkCapture sink;
    int after = 0;
    Timer failing, other;
    failing.setAction([] { throw IOException("disk gone"); });
    other.setAction([&] { ++after; });
    // The failing timer throws on every tick, and the other timer must still fire twice. So an
    // exception caught by the guard stops neither the event loop nor other timers.
    failing.setPeriod(1);
    other.setPeriod(5);
    failing.setMode(Timer::Mode::Multiple);
    other.setMode(Timer::Mode::Multiple);

    ASSERT_TRUE(testsupport::waitUntil([&] { return after >= 2 && sink.messages.size() >= 2; }));
    // describe gives the exception's class name, a colon and its message.
    EXPECT_EQ(sink.messages.first(), "IOException: disk gone");
}

TEST(EventGuard, RunAnswersWhetherTheCallSucceededAndSurvivesAThrowingSink)
{
    SinkCapture sink;
    EXPECT_TRUE(EventGuard::run([] {}));
    EXPECT_FALSE(EventGuard::run([] { throw std::runtime_error("plain"); }));
    // A thrown value that is not a std::exception is still caught and described as "unknown
    // exception".
    EXPECT_FALSE(EventGuard::run([] { throw 42; }));
    EXPECT_EQ(sink.messages, (QStringList{"std::exception: plain", "unknown exception"}));

    // When the sink itself throws, run still answers false instead of letting the sink's exception
    // escape; SinkCapture's destructor then clears this sink.
    EventGuard::setSink([](std::exception_ptr) { throw std::runtime_error("sink broke"); });
    EXPECT_FALSE(EventGuard::run([] { throw NilObjectException("x"); }));
}

TEST(TickClock, CountsSixtyTicksASecondAndTakesAnInjectedSource)
{
    // 2.5e6 microseconds is 2.5 seconds, which at 60 ticks a second is 150 ticks.
    TickClock::setSource([] { return 2.5e6; });
    EXPECT_EQ(TickClock::ticks(), 150);
    EXPECT_DOUBLE_EQ(TickClock::microseconds(), 2.5e6);
    // An empty source returns the clock to real time, which must move forward while events are
    // pumped.
    TickClock::setSource({});
    const double a = TickClock::microseconds();
    pump(20);
    EXPECT_GT(TickClock::microseconds(), a);
}

TEST(RuntimeException, CarriesMessageNumberAndClassName)
{
    try {
        throw UnsupportedFormatException("bad file", 7);
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.message(), "bad file");
        EXPECT_EQ(e.errorNumber(), 7);
        EXPECT_EQ(e.className(), "UnsupportedFormatException");
        // what() returns the message alone, without the class name or the number.
        EXPECT_STREQ(e.what(), "bad file");
    }
}
