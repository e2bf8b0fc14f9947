// Tests of the scroll model's speed, state, tick, end rules, timing, fit-to-time and its toolbar updates.
#include "clsPrompter.h"

#include "FakePrompterHosts.h"
#include "IScript.h"
#include "PrompterFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// The script model lives above the prompter; the scroll model only compares and keeps references to it.
class BareScript : public IScript {
public:
    QString Title() override { return {}; }
    IScriptEditorWindow* Editor() override { return nullptr; }
    IPrompterWindow* Prompter() override { return nullptr; }
    void setPrompter(IPrompterWindow*) override {}
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override {}
};

// A 600-pixel script (30 lines of 20) under a wired scroll model.
struct ScrollFixture : PrompterFixture {
    explicit ScrollFixture(int64_t lines = 30)
    {
        stack(lines);
        compose();
        wire(p);
    }
    clsPrompter p;
};

} // namespace

TEST(clsPrompter, SpeedStepsByAccelerationAndCapsAtEitherLimit)
{
    struct Case {
        double acceleration;
        bool faster;
        double from;
        double to;
    };
    const Case cases[] = {
        {0.15, true, -1, -0.970625}, {0.15, true, 0.99, 1},   {1, false, 1, 0.875},     {0, true, 0, 0.0125},
        {0.5, false, -0.95, -1},     {0.5, true, 0.5, 0.56875}, {0.15, false, 0.5, 0.470625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "acceleration " << c.acceleration << " from " << c.from);
        clsPrompter p;
        p.Acceleration = c.acceleration;
        p.Speed = c.from;
        if (c.faster)
            p.Faster();
        else
            p.Slower();
        EXPECT_NEAR(p.Speed, c.to, 1e-12);
        // A speed change starts (or resumes) prompting.
        EXPECT_TRUE(p.IsRunning());
    }
}

TEST(clsPrompter, PositionFollowsElapsedTimeAtTheMaximumSpeedForOverallSpeed)
{
    // MaxSpeedPPS = 144 + 288 × OverallSpeed: one second at full speed scrolls exactly that far.
    for (const auto& [overall, pps] : {std::pair{0.0, 144.0}, {0.15, 187.2}, {1.0, 432.0}}) {
        SCOPED_TRACE(overall);
        ScrollFixture f;
        f.p.OverallSpeed = overall;
        f.p.Speed = 1;
        f.p.Resume();
        f.p.AdvancePrompter(1000);
        EXPECT_NEAR(f.p.Position(), pps, 1e-9);
    }

    // Half speed at 187.2 moves 1.872 pixels in 20 ms; the distance comes from the milliseconds, not from
    // the number of ticks: three uneven ticks of 20 ms in all land where one tick of 20 ms does.
    ScrollFixture one, three;
    for (ScrollFixture* f : {&one, &three}) {
        f->p.Speed = 0.5;
        f->p.Resume();
    }
    one.p.AdvancePrompter(20);
    three.p.AdvancePrompter(7.25);
    three.p.AdvancePrompter(0);
    three.p.AdvancePrompter(12.75);
    EXPECT_NEAR(one.p.Position(), 1.872, 1e-12);
    EXPECT_NEAR(three.p.Position(), one.p.Position(), 1e-12);
}

TEST(clsPrompter, TheEndsStopOrWrap)
{
    struct Case {
        const char* what;
        bool loop;
        double speed;
        double start;
        double ms;
        double position;
        double speedAfter;
        bool running;
    };
    // A 600-pixel script at 187.2 pixels per second full speed: 1000 ms moves 187.2 pixels.
    const Case cases[] = {
        {"past the end stops at it", false, 1, 500, 1000, 600, 0, false},
        {"before the start stops at it", false, -1, 100, 1000, 0, 0, false},
        {"past the end wraps to the start", true, 1, 500, 1000, 0, 1, true},
        {"before the start wraps to the end", true, -1, 100, 1000, 600, -1, true},
        {"exactly the end is inside", false, 1, 600 - 187.2, 1000, 600, 1, true},
        {"exactly the start is inside", true, -1, 187.2, 1000, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollFixture f;
        FakeToolbar toolbar;
        f.p.SetToolbar(std::shared_ptr<IPrompterToolbar>(&toolbar, [](IPrompterToolbar*) {}));
        f.p.ContinuousLoop = c.loop;
        f.p.Speed = c.speed;
        f.p.setPosition(c.start);
        f.p.Resume();
        f.p.AdvancePrompter(c.ms);
        EXPECT_NEAR(f.p.Position(), c.position, 1e-9);
        EXPECT_EQ(f.p.Speed, c.speedAfter);
        EXPECT_EQ(f.p.IsRunning(), c.running);
        EXPECT_TRUE(f.p.IsStarted());
        EXPECT_NEAR(f.p.ScriptPosition(), c.position / 600, 1e-12);
        // A stop shows speed 0 on the toolbar.
        EXPECT_EQ(toolbar.prompterSpeeds.back(), c.speedAfter);
    }
}

TEST(clsPrompter, StatesAndTheElapsedTime)
{
    ScrollFixture f;
    clsPrompter& p = f.p;
    EXPECT_FALSE(p.IsStarted());

    // Time runs from the first Resume, paused or not, and only while started.
    p.AdvancePrompter(500);
    EXPECT_EQ(p.DisplayTime(), 0);
    p.Speed = 0.5;
    p.PromptToggle(); // resume
    EXPECT_TRUE(p.IsRunning());
    p.AdvancePrompter(1000);
    const double position = p.Position();
    p.PromptToggle(); // pause
    EXPECT_TRUE(p.IsStarted());
    EXPECT_FALSE(p.IsRunning());
    p.AdvancePrompter(499);
    EXPECT_EQ(p.Position(), position) << "a paused tick must not scroll";
    EXPECT_EQ(p.DisplayTime(), 1); // 1499 ms
    p.AdvancePrompter(2);
    EXPECT_EQ(p.DisplayTime(), 2); // 1501 ms

    // Stop keeps the time; Clear puts it back to 0 and keeps the pause flag.
    p.Stop();
    EXPECT_FALSE(p.IsStarted());
    EXPECT_EQ(p.DisplayTime(), 2);
    p.Resume();
    p.Pause();
    p.Clear();
    EXPECT_EQ(p.DisplayTime(), 0);
    EXPECT_FALSE(p.IsStarted());
    p.AdvancePrompter(3000);
    EXPECT_EQ(p.DisplayTime(), 0);
    // Pause before any start sets only the flag.
    clsPrompter fresh;
    fresh.Pause();
    EXPECT_FALSE(fresh.IsStarted());
    EXPECT_FALSE(fresh.IsRunning());
}

TEST(clsPrompter, TimeRemainingAndFitToTime)
{
    // Before the first measure there is nothing to time.
    clsPrompter unmeasured;
    unmeasured.Speed = 1;
    EXPECT_EQ(unmeasured.TimeRemainingSec(), 0);

    // A 6000-pixel script at OverallSpeed 0.15.
    ScrollFixture f(300);
    ASSERT_EQ(f.p.ScriptHeight(), 6000);
    f.p.ShowTimeRemaining = true;
    f.p.Speed = 0;
    EXPECT_EQ(f.p.TimeRemainingSec(), 0);

    EXPECT_TRUE(f.p.FitSpeedToTimeRemaining(60)); // 100 pixels per second
    EXPECT_NEAR(f.p.Speed, 100 / 187.2, 1e-12);
    EXPECT_EQ(f.p.DisplayTime(), 60);
    f.p.Speed = -f.p.Speed;
    EXPECT_EQ(f.p.TimeRemainingSec(), -60);
    EXPECT_FALSE(f.p.FitSpeedToTimeRemaining(10)); // 600 pixels per second: more than the fastest
    EXPECT_EQ(f.p.Speed, 1);
    // The fastest speed takes 32.05 seconds: 32 reads as reached, 31 does not.
    EXPECT_TRUE(f.p.FitSpeedToTimeRemaining(32));
    EXPECT_EQ(f.p.Speed, 1);
    EXPECT_FALSE(f.p.FitSpeedToTimeRemaining(31));
    EXPECT_FALSE(f.p.IsStarted()) << "fitting the speed changes no state";

    f.p.GotoEnd();
    EXPECT_EQ(f.p.Position(), 6000);
    EXPECT_EQ(f.p.ScriptPosition(), 1);
    EXPECT_TRUE(f.p.FitSpeedToTimeRemaining(60));
    EXPECT_EQ(f.p.Speed, 0);
}

TEST(clsPrompter, AnotherScriptStartsAfresh)
{
    ScrollFixture f;
    auto first = std::make_shared<BareScript>();
    f.p.setScript(first);
    f.p.Speed = 0.5;
    f.p.Resume();
    f.p.AdvancePrompter(1000);
    ASSERT_GT(f.p.Position(), 0);

    // The same script keeps everything.
    f.p.setScript(first);
    EXPECT_GT(f.p.Position(), 0);
    EXPECT_EQ(f.p.DisplayTime(), 1);

    // Another one puts position, progress and time back to 0; state and speed stay.
    f.p.setScript(std::make_shared<BareScript>());
    EXPECT_EQ(f.p.Position(), 0);
    EXPECT_EQ(f.p.ScriptPosition(), 0);
    EXPECT_EQ(f.p.ScriptHeight(), 0);
    EXPECT_EQ(f.p.DisplayTime(), 0);
    EXPECT_TRUE(f.p.IsRunning());
    EXPECT_EQ(f.p.Speed, 0.5);
}

TEST(clsPrompter, CuePositionReachesTheDocumentOnceOneIsSet)
{
    PrompterFixture f;
    clsPrompter p;
    p.setCuePosition(120);
    EXPECT_EQ(f.doc->TextStartOffset, 0);
    p.SetDocument(f.doc);
    p.setCuePosition(200);
    EXPECT_EQ(p.CuePosition(), 200);
    EXPECT_EQ(f.doc->TextStartOffset, 200);
}

TEST(clsPrompter, WithoutADocumentTheTickAndTheMovesFail)
{
    clsPrompter p;
    EXPECT_THROW(p.AdvancePrompter(20), NilObjectException);
    EXPECT_THROW(p.GotoEnd(), NilObjectException);
    EXPECT_THROW(p.FitSpeedToTimeRemaining(10), NilObjectException);
    EXPECT_THROW(p.GotoNextLine(), NilObjectException);
    EXPECT_THROW(p.DrawText(nullptr, 0, 0, 10), NilObjectException);
    // The beginning needs nothing.
    p.GotoBeginning();
    EXPECT_EQ(p.Position(), 0);
}

TEST(clsPrompter, StateChangesReachTheToolbar)
{
    auto toolbar = std::make_shared<FakeToolbar>();
    clsPrompter p;
    p.SetToolbar(toolbar);
    p.Acceleration = 0;
    p.Speed = 0.5;

    // The icon changes only with the state it shows; the speed is pushed on every change.
    p.Resume();
    p.Faster();
    p.Pause();
    p.Stop();
    p.Clear();
    EXPECT_EQ(toolbar->icons, (std::vector<QString>{"PROMPT_Pause", "PROMPT_Play"}));
    EXPECT_EQ(toolbar->prompterSpeeds, (std::vector<double>{0.5, 0.5125, 0.5125, 0.5125, 0.5125}));
    p.InitSpeedSlider();
    EXPECT_EQ(toolbar->prompterSpeeds.size(), 6u);

    p.CueToggle();
    EXPECT_EQ(toolbar->cueToggles, 1);

    // CurrentSpeed reads the slider; writing moves the slider only when it differs, and never Speed.
    toolbar->sliderSpeed = 0.8;
    EXPECT_EQ(p.CurrentSpeed(), 0.8);
    p.setCurrentSpeed(0.8);
    EXPECT_EQ(toolbar->currentSpeedWrites, 0);
    p.setCurrentSpeed(0.2);
    EXPECT_EQ(toolbar->currentSpeedWrites, 1);
    EXPECT_EQ(toolbar->sliderSpeed, 0.2);
    EXPECT_EQ(p.Speed, 0.5125);

    // In the mini prompter it is the slider value: Speed = value ÷ 5, except for 0.
    clsPrompter mini;
    mini.bMiniPrompter = true;
    mini.Speed = 0.3;
    mini.setCurrentSpeed(2.5);
    EXPECT_EQ(mini.Speed, 0.5);
    EXPECT_EQ(mini.CurrentSpeed(), 2.5);
    mini.setCurrentSpeed(0);
    EXPECT_EQ(mini.Speed, 0.5);
    EXPECT_EQ(mini.CurrentSpeed(), 0);
}
