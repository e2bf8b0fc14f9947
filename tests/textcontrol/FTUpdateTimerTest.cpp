// Tests of the deferred-update timer and the update cycle it drives.
#include "ControlFixture.h"

#include "FTInsertionPoint.h"
#include "FTUpdateTimer.h"

namespace {

using FTUpdateTimerTest = ControlFixture;

TEST_F(FTUpdateTimerTest, StartAndStopUpdateAtOnceAndATickDrawsOnePendingUpdate)
{
    TestControl& c = make();
    open(c);
    FTUpdateTimer& timer = *c.getUpdateTimer();
    EXPECT_EQ(timer.period(), 55);
    EXPECT_EQ(timer.parentControl, &c);

    int draws = c.preDisplayDraws;
    timer.start();
    EXPECT_EQ(timer.mode(), Timer::Mode::Multiple);
    EXPECT_EQ(c.preDisplayDraws, ++draws);

    // Many requests between two ticks cost one draw.
    c.update();
    c.update();
    c.update();
    EXPECT_TRUE(c.updateFlag);
    EXPECT_EQ(c.preDisplayDraws, draws);
    timer.fire();
    EXPECT_EQ(c.preDisplayDraws, ++draws);
    EXPECT_FALSE(c.updateFlag);
    timer.fire();
    EXPECT_EQ(c.preDisplayDraws, draws);

    timer.stop();
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
    EXPECT_EQ(c.preDisplayDraws, ++draws);
}

TEST_F(FTUpdateTimerTest, ATickComposesOnlyWhenParagraphsAreDirty)
{
    TestControl& c = make();
    open(c);
    const int64_t updates = c.updateCallsTotal;
    c.update();
    c.getDoc()->getParagraph(0)->makeDirty();
    c.getDoc()->setDirtyParagraph(0);
    c.getUpdateTimer()->fire();
    EXPECT_FALSE(c.getDoc()->hasDirtyParagraphs());
    EXPECT_EQ(c.updateCallsTotal, updates + 1);
}

TEST_F(FTUpdateTimerTest, InhibitedUpdatesAreNeitherDoneNorRemembered)
{
    TestControl& c = make();
    open(c);
    EXPECT_FALSE(c.setInhibitUpdates(true));
    c.update();
    EXPECT_FALSE(c.updateFlag);
    const int draws = c.preDisplayDraws;
    c.update(true, true);
    c.updateFull();
    c.draw();
    c.getUpdateTimer()->fire();
    EXPECT_EQ(c.preDisplayDraws, draws);
    EXPECT_TRUE(c.setInhibitUpdates(false));
}

TEST_F(FTUpdateTimerTest, BeforeOpenAnUpdateOnlyRaisesTheFlag)
{
    TestControl& c = make();
    c.update();
    EXPECT_TRUE(c.updateFlag);
    c.update(true, true);
    EXPECT_TRUE(c.updateFlag);
    EXPECT_EQ(c.preDisplayDraws, 0);
}

TEST_F(FTUpdateTimerTest, CaretBlinksOnlyWhenEditableFocusedAndNothingSelected)
{
    TestControl& c = make();
    open(c);
    const auto caret = c.getDoc()->getInsertionPoint();
    c.blinkCaret(true); // no focus
    EXPECT_FALSE(caret->getCaretState());
    c.callGotFocus();
    EXPECT_TRUE(caret->getCaretState());
    c.blinkCaret(false);
    EXPECT_FALSE(caret->getCaretState());
    // The blink is drawn at the next tick, as a deferred update is.
    const int draws = c.preDisplayDraws;
    c.getUpdateTimer()->fire();
    EXPECT_EQ(c.preDisplayDraws, draws + 1);

    c.setReadOnly(true);
    c.blinkCaret(true);
    EXPECT_FALSE(caret->getCaretState());
    c.setReadOnly(false);

    setParagraphs({U"abc"});
    c.getDoc()->selectSegment(int64_t(0), 0, int64_t(0), 2);
    c.blinkCaret(true);
    EXPECT_FALSE(caret->getCaretState());
}

} // namespace
