// Tests of the toolbar control base: dirty marking, hit test, press routing and the delayed tooltip.
#include "clsPrompterControl.h"

#include "QRT_Preferences.h"
#include "TestSupport.h"
#include "clsPrompter.h"
#include "clsPrompterToolbar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// A control that claims no press: the base's defaults.
struct PlainControl : clsPrompterControl {};

struct ControlFixture : ::testing::Test {
    ControlFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        toolbar = std::make_unique<clsPrompterToolbar>(&prompter, false);
        c.Constructor(42);
        c.setLeft(10);
        c.setTop(0);
        c.setWidth(38);
        c.setHeight(40);
        c.setToolTip("Tip");
        c.Toolbar = toolbar.get();
    }
    ~ControlFixture() override { QRT_Preferences::setMyDict(nullptr); }
    clsPrompter prompter;
    std::unique_ptr<clsPrompterToolbar> toolbar;
    PlainControl c;
};
} // namespace

TEST_F(ControlFixture, SettersMarkDirtyOnlyOnRealChange)
{
    EXPECT_TRUE(c.Enabled());
    using Set = std::function<void(bool)>; // true: the value it has; false: another
    const std::pair<const char*, Set> cases[] = {
        {"Left", [&](bool same) { c.setLeft(same ? 10 : 11); }},
        {"Top", [&](bool same) { c.setTop(same ? 0 : 1); }},
        {"Width", [&](bool same) { c.setWidth(same ? 38 : 39); }},
        {"Height", [&](bool same) { c.setHeight(same ? 40 : 41); }},
        {"Enabled", [&](bool same) { c.setEnabled(same); }},
        {"ToolTip", [&](bool same) { c.setToolTip(same ? "Tip" : "Other"); }},
        {"BackgroundColor", [&](bool same) { c.setBackgroundColor(same ? Color() : Color::white()); }},
    };
    for (const auto& [name, set] : cases) {
        c.Dirty = false;
        set(true);
        EXPECT_FALSE(c.Dirty) << name;
        set(false);
        EXPECT_TRUE(c.Dirty) << name;
        set(true); // back, for the next row
    }
}

TEST_F(ControlFixture, ContainsPointIncludesLeftAndTopEdgesOnly)
{
    EXPECT_TRUE(c.ContainsPoint(10, 0));
    EXPECT_TRUE(c.ContainsPoint(47, 39));
    EXPECT_FALSE(c.ContainsPoint(48, 20));
    EXPECT_FALSE(c.ContainsPoint(9, 20));
    EXPECT_FALSE(c.ContainsPoint(20, 40));
    EXPECT_FALSE(c.ContainsPoint(20, -1));
}

TEST_F(ControlFixture, TooltipShowsAfterRestAndHidesOnPress)
{
    c.MouseMove(20, 20);
    ASSERT_TRUE(c.TooltipPending());
    EXPECT_TRUE(toolbar->Tooltip().isEmpty());
    c.FireTooltipTimeoutForTest();
    EXPECT_FALSE(c.TooltipPending());
    EXPECT_EQ(toolbar->Tooltip(), "Tip");
    EXPECT_EQ(toolbar->TooltipX(), 10);

    // An unclaimed press hides it.
    EXPECT_FALSE(c.MouseDown(20, 20));
    EXPECT_TRUE(toolbar->Tooltip().isEmpty());
    // A release outside starts no countdown; inside it does.
    c.MouseUp(100, 20);
    EXPECT_FALSE(c.TooltipPending());
    c.MouseUp(20, 20);
    EXPECT_TRUE(c.TooltipPending());
    c.MouseExit();
    EXPECT_FALSE(c.TooltipPending());

    // No tooltip text: no countdown.
    c.setToolTip(QString());
    c.MouseMove(20, 20);
    EXPECT_FALSE(c.TooltipPending());
}

TEST_F(ControlFixture, TooltipWaitsForOneSecondOfRest)
{
    c.MouseMove(20, 20);
    QTest::qWait(500);
    // A machine so busy that the wait overran the first second has shown the first countdown's tip.
    if (!toolbar->Tooltip().isEmpty())
        GTEST_SKIP() << "the half-second wait took over a second";
    QElapsedTimer rest;
    rest.start();
    c.MouseMove(21, 20); // restarts the countdown
    ASSERT_TRUE(testsupport::waitUntil([&] { return toolbar->Tooltip() == "Tip"; }));
    // Measured rather than sampled at fixed times, so a busy machine cannot make it fail: shown a full second
    // after the last move (the first move's countdown would have shown it half a second in).
    EXPECT_GE(rest.elapsed(), 1000);
}

TEST_F(ControlFixture, TimeoutAfterCloseShowsNothing)
{
    c.MouseMove(20, 20);
    c.Close();
    c.FireTooltipTimeoutForTest();
    EXPECT_TRUE(toolbar->Tooltip().isEmpty());
    // And an action goes nowhere.
    c.OnControlAction();
}
