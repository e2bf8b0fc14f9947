// Tests of the pane's operator commands and of the key and mouse dispatch with the default bindings.
#include "ccScriptPrompter.h"

#include "FakePrompterHosts.h"
#include "PrompterFixture.h"
#include "QRT_Preferences.h"
#include "RuntimeException.h"
#include "clsPrompterToolbar.h"
#include "mKeys.h"

#include <gtest/gtest.h>

namespace {
struct PaneFixture : PrompterFixture {
    PaneFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        stack(100); // 2000 pixels of script
        compose();
        pane.SetPrompterWindow(&host);
        pane.onStopPrompting = [this] { ++stops; };
        wire(pane.oPrompter);
        pane.oPrompter.OverallSpeed = 0.15;
    }
    ~PaneFixture() { QRT_Preferences::setMyDict(nullptr); }

    void key(int64_t code) { pane.HandleKeyCode(code); }

    FakePrompterWindow host;
    ccScriptPrompter pane{&control};
    int stops = 0;
};
using M = mKeys::enMouse;
} // namespace

TEST(ccScriptPrompterCommands, ResizeSetsTheCueAtHalfHeight)
{
    PaneFixture f;
    f.pane.PrompterResized(800, 601);
    EXPECT_EQ(f.pane.oPrompter.Width(), 800);
    EXPECT_EQ(f.pane.oPrompter.Height(), 601);
    EXPECT_EQ(f.pane.oPrompter.CuePosition(), 300);
    EXPECT_NE(f.pane.PrompterTimer(), nullptr); // the display reset starts the animation again

    // Without a host the display reset is a nil-object error.
    ccScriptPrompter orphan(&f.control);
    EXPECT_THROW(orphan.PrompterResized(800, 600), NilObjectException);
}

TEST(ccScriptPrompterCommands, ClickMovesTheCueLineMirroredUnlessDualScreen)
{
    struct Case {
        bool mirrored, dual;
        int64_t cue;
    };
    const Case cases[] = {{true, false, 500}, {true, true, 100}, {false, false, 100}};
    for (const Case& c : cases) {
        PaneFixture f;
        QRT_Preferences::setBooleanValue("DualScreenMode", c.dual);
        QRT_Preferences::setBooleanValue("FullScreenMode", c.dual);
        f.pane.oPrompter.setHeight(600);
        f.pane.oPrompter.MirrorVertical = c.mirrored;
        f.pane.ChangeCuePosition(100);
        EXPECT_EQ(f.pane.oPrompter.CuePosition(), c.cue) << c.mirrored << c.dual;
    }
}

TEST(ccScriptPrompterCommands, ReverseOnlyWhileRunningAndCloseKeepsTheSpeedSize)
{
    PaneFixture f;
    clsPrompter& p = f.pane.oPrompter;
    p.Speed = 0.4;
    f.pane.PromptReverse(); // stopped
    EXPECT_DOUBLE_EQ(p.Speed, 0.4);
    p.Resume();
    p.Pause();
    f.pane.PromptReverse(); // paused
    EXPECT_DOUBLE_EQ(p.Speed, 0.4);
    p.Resume();
    f.pane.PromptReverse();
    EXPECT_DOUBLE_EQ(p.Speed, -0.4);
    f.pane.StartAnimation();
    f.pane.Event_Close();
    EXPECT_EQ(f.pane.PrompterTimer(), nullptr);
    EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("LastSpeed", -1), 0.4);
}

TEST(ccScriptPrompterCommands, DefaultKeysDriveThePrompter)
{
    PaneFixture f;
    clsPrompter& p = f.pane.oPrompter;
    // Space toggles pause.
    f.key(32);
    EXPECT_TRUE(p.IsRunning());
    f.key(32);
    EXPECT_FALSE(p.IsRunning());
    f.key(32);
    // Down is one step up, Up one step down.
    p.Acceleration = 0.5;
    const double s0 = p.Speed;
    f.key(31);
    EXPECT_GT(p.Speed, s0);
    f.key(30);
    EXPECT_DOUBLE_EQ(p.Speed, s0);
    // Backspace reverses while running.
    f.key(8);
    EXPECT_DOUBLE_EQ(p.Speed, -s0);
    f.key(8);
    // Full stop jumps to the end, comma to the start.
    f.key(46);
    EXPECT_GT(p.Position(), 0);
    f.key(44);
    EXPECT_DOUBLE_EQ(p.Position(), 0);
    // Right square bracket: next line.
    f.key(93);
    EXPECT_GT(p.Position(), 0);
    // "A" does not trigger what "a" would, and nothing toggles the cue by default.
    const double pos = p.Position();
    f.pane.HandleKeyDown("A");
    f.pane.HandleKeyDown(QString());
    EXPECT_DOUBLE_EQ(p.Position(), pos);

    // Esc: the first press stops (the prompter stays), the second ends prompting.
    ASSERT_TRUE(p.IsStarted());
    f.pane.HandleKeyDown("\x1b");
    EXPECT_FALSE(p.IsStarted());
    EXPECT_EQ(f.stops, 0);
    f.pane.HandleKeyDown("\x1b");
    EXPECT_EQ(f.stops, 1);

    // A binding changed on the Controls page applies at the next key.
    mKeys::SetKeyCode(6, 32);
    const double before = p.Position();
    f.key(32);
    EXPECT_FALSE(p.IsStarted());
    EXPECT_GT(p.Position(), before);
}

TEST(ccScriptPrompterCommands, DefaultMouseInputs)
{
    PaneFixture f;
    clsPrompter& p = f.pane.oPrompter;
    f.pane.HandleMouse(int64_t(M::None));
    EXPECT_FALSE(p.IsStarted());
    f.pane.HandleMouse(int64_t(M::Click));
    EXPECT_TRUE(p.IsRunning());
    p.Acceleration = 0.5;
    const double s0 = p.Speed;
    f.pane.HandleMouse(int64_t(M::WheelDown));
    EXPECT_GT(p.Speed, s0);
    f.pane.HandleMouse(int64_t(M::WheelUp));
    EXPECT_DOUBLE_EQ(p.Speed, s0);
    f.pane.HandleMouse(int64_t(M::ContextualClick));
    EXPECT_DOUBLE_EQ(p.Speed, -s0);
    // An input no action holds does nothing; bound to exit it ends prompting at once, even while running.
    f.pane.HandleMouse(7);
    EXPECT_EQ(f.stops, 0);
    mKeys::SetMouseCode(0, M::Click);
    f.pane.HandleMouse(int64_t(M::Click));
    EXPECT_EQ(f.stops, 1);
    EXPECT_TRUE(p.IsRunning());
}

TEST(ccScriptPrompterCommands, CurrentSpeedWritesOnlyChangesOnAFullPrompter)
{
    PaneFixture f;
    // The full prompter's speed lives on its toolbar's slider.
    f.pane.oPrompter.SetToolbar(std::make_shared<clsPrompterToolbar>(&f.pane.oPrompter, false));
    f.pane.setCurrentSpeed(0.3);
    EXPECT_DOUBLE_EQ(f.pane.CurrentSpeed(), 0.3);
    f.pane.mCurrentSpeed = 0;
    f.pane.setCurrentSpeed(0.3);
    EXPECT_DOUBLE_EQ(f.pane.mCurrentSpeed, 0); // same value: nothing
    f.pane.bMiniPrompter = true;
    f.pane.setCurrentSpeed(0.3);
    EXPECT_DOUBLE_EQ(f.pane.mCurrentSpeed, 0.3);
}

TEST(ccScriptPrompterCommands, OpeningGivesAFullPrompterItsToolbar)
{
    PaneFixture f;
    f.pane.Event_Open();
    const auto toolbar = f.pane.Toolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->Height(), 50);
    EXPECT_EQ(f.pane.oPrompter.Doc(), f.doc);
    // The toolbar drives the pane's scroll model, and its exit button ends prompting.
    toolbar->ControlAction(1);
    EXPECT_TRUE(f.pane.oPrompter.IsRunning());
    toolbar->ControlAction(9);
    EXPECT_EQ(f.stops, 1);

    ccScriptPrompter mini(&f.control, true);
    mini.Event_Open();
    EXPECT_EQ(mini.Toolbar(), nullptr);
}
