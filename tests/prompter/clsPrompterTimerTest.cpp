// Tests of the animation timer: elapsed time from the injected microsecond clock, advance before render,
// and the pane's one 20 ms repeating timer.
#include "clsPrompterTimer.h"

#include "FakePrompterHosts.h"
#include "PrompterFixture.h"
#include "RuntimeException.h"
#include "TickClock.h"
#include "ccScriptPrompter.h"

#include <gtest/gtest.h>

namespace {

// Makes the clock stand still at `now` until the test moves it; the real clock returns afterwards.
struct ClockScope {
    ClockScope()
    {
        TickClock::setSource([this] { return now; });
    }
    ~ClockScope() { TickClock::setSource({}); }
    double now = 5'000'000;
};

} // namespace

TEST(clsPrompterTimer, EachTickAdvancesByTheMeasuredTimeThenRenders)
{
    // Given a timer whose host records calls, on a clock the test moves.
    ClockScope clock;
    FakePrompterWindow host;
    clsPrompterTimer timer(&host);
    EXPECT_EQ(timer.lastFrameTimeUs(), 0);

    // When it ticks first, then 35 ms, 20.0005 ms and 0 ms later (a late, an uneven and a repeated tick).
    timer.Event_Action();
    clock.now += 35'000;
    timer.Event_Action();
    clock.now += 20'000.5;
    timer.fire(); // as the event loop runs it
    timer.Event_Action();

    // Then the first tick advances by nothing, every later one by the whole time passed, with its
    // fraction; each advance comes before its render.
    const std::vector<QString> expected{"advance 0", "render", "advance 35", "render", "advance 20.0005", "render",
                                        "advance 0", "render"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(timer.lastFrameTimeUs(), clock.now);
}

TEST(clsPrompterTimer, TickWithoutAHostIsANilObjectFailure)
{
    ClockScope clock;
    clsPrompterTimer timer(nullptr);
    EXPECT_THROW(timer.Event_Action(), NilObjectException);
}

TEST(clsPrompterTimer, ThePaneRunsOneTwentyMillisecondRepeatingTimerForItsHost)
{
    // Given a pane hosted by a window.
    PrompterFixture f;
    FakePrompterWindow host;
    ccScriptPrompter pane(&f.control);
    pane.SetPrompterWindow(&host);

    // When the animation starts twice.
    pane.StartAnimation();
    clsPrompterTimer* timer = pane.PrompterTimer();
    pane.StartAnimation();

    // Then one timer runs, every 20 ms, repeating, and it drives the host.
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(pane.PrompterTimer(), timer);
    EXPECT_EQ(timer->period(), 20);
    EXPECT_EQ(timer->mode(), Timer::Mode::Multiple);
    EXPECT_TRUE(timer->isRunning());
    timer->Event_Action();
    EXPECT_EQ(host.calls.size(), 2u);

    // And stopping drops it; a second stop does nothing; a new start begins with a fresh clock reading.
    pane.StopAnimation();
    EXPECT_EQ(pane.PrompterTimer(), nullptr);
    pane.StopAnimation();
    pane.StartAnimation();
    ASSERT_NE(pane.PrompterTimer(), nullptr);
    EXPECT_EQ(pane.PrompterTimer()->lastFrameTimeUs(), 0);
}
