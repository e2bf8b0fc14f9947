// Tests of the deferred-update timer and the update cycle it drives.
#include "ControlFixture.h"

#include "FTInsertionPoint.h"
#include "FTInsertionPointTimer.h"
#include "FTUpdateTimer.h"

#include <QTest>
#include <functional>

namespace {

using FTUpdateTimerTest = ControlFixture;

TEST_F(FTUpdateTimerTest, StartAndStopUpdateAtOnceAndATickDrawsOnePendingUpdate)
{
    TestControl& c = make();
    open(c);
    FTUpdateTimer& timer = *c.getUpdateTimer();
    // The timer belongs to the control and reports a period of 55.
    EXPECT_EQ(timer.period(), 55);
    EXPECT_EQ(timer.parentControl, &c);

    int draws = c.preDisplayDraws;
    // start and stop each draw once straight away, so preDisplayDraws rises by one at each of
    // them.
    timer.start();
    EXPECT_EQ(timer.mode(), Timer::Mode::Multiple);
    EXPECT_EQ(c.preDisplayDraws, ++draws);

    // Many requests between two ticks cost one draw.
    c.update();
    c.update();
    c.update();
    EXPECT_TRUE(c.updateFlag);
    EXPECT_EQ(c.preDisplayDraws, draws);
    // One tick draws the pending update and clears updateFlag; the second tick finds the flag
    // clear and draws nothing.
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
    // The paragraph is marked dirty and also registered with the document. The tick then composes
    // it, leaving no dirty paragraphs, and updateCallsTotal rises by exactly one.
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
    // setInhibitUpdates returns the previous state: false when inhibiting begins, true when it
    // ends.
    EXPECT_FALSE(c.setInhibitUpdates(true));
    c.update();
    // While updates are inhibited, a request does not even set updateFlag, so nothing is left to
    // draw once inhibiting ends.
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
    // Before open an update only sets the flag, even in the two-argument form; preDisplayDraws
    // stays 0.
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
    // Without the focus, a request to show the caret leaves it off; gaining the focus turns it on.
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

    // A read-only control keeps the caret off, and so does a selection of two characters.
    c.setReadOnly(true);
    c.blinkCaret(true);
    EXPECT_FALSE(caret->getCaretState());
    c.setReadOnly(false);

    setParagraphs({U"abc"});
    c.getDoc()->selectSegment(int64_t(0), 0, int64_t(0), 2);
    c.blinkCaret(true);
    EXPECT_FALSE(caret->getCaretState());
}

// A real control at 1920 x 1080 with the real focus and its caret held still: with nothing to do, its update
// timer rests (its mode stays on, nothing wakes the program); each kind of request wakes it, is done at the
// next tick, and lets it rest again. Without the focus a request wakes nothing.
TEST_F(FTUpdateTimerTest, AFocusedControlRestsUntilATickHasSomethingToDo)
{
    // A snapshot taken before each request: the grabbed image, the draw count and the vertical
    // scroll value.
    struct Before {
        QImage shown;
        int draws;
        int64_t scrolled;
    };
    // ask makes the request; done compares the control with the snapshot to judge whether the
    // request was carried out.
    struct Case {
        const char* name;
        std::function<void(TestControl&)> ask;
        std::function<bool(TestControl&, const Before&)> done;
    };
    const auto shows = [](TestControl& c, const Before& b) { return c.grab().toImage() != b.shown; };
    const std::vector<Case> cases = {
        {"an update", [](TestControl& c) { c.update(); },
         [](TestControl& c, const Before& b) { return c.preDisplayDraws > b.draws; }},
        {"a blink of the caret",
         [](TestControl& c) { c.blinkCaret(!c.getDoc()->getInsertionPoint()->getCaretState()); }, shows},
        {"a keystroke", [](TestControl& c) { QTest::keyClick(&c, Qt::Key_X); }, shows},
        {"a scroll to the caret",
         [](TestControl& c) {
             // Paragraph 190 of 200 lies below the visible area, so scrolling to the caret must
             // change vScrollValue as well as the image.
             c.getDoc()->setInsertionPoint(int64_t(190), 0, true);
             c.setScrollToCaretFlag(true);
         },
         [shows](TestControl& c, const Before& b) { return c.vScrollValue != b.scrolled && shows(c, b); }},
    };
    TestControl& c = openFocusedAtFullSize();
    setParagraphs(prose(200));
    // The caret's own blink timer is turned off, so that no blink wakes the update timer between
    // cases.
    c.getInsertionPointTimer()->setMode(Timer::Mode::Off);
    FTUpdateTimer& timer = *c.getUpdateTimer();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The timer must be resting before each request, so that it running afterwards can only
        // come from that request.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !timer.isRunning(); })) << "the timer never rests";
        EXPECT_EQ(timer.mode(), Timer::Mode::Multiple);
        EXPECT_FALSE(c.isUpdatePending());
        const Before before{c.grab().toImage(), c.preDisplayDraws, c.vScrollValue};
        k.ask(c);
        EXPECT_TRUE(timer.isRunning());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isUpdatePending(); }));
        EXPECT_TRUE(k.done(c, before));
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return !timer.isRunning(); }));

    // After the focus is lost, an update leaves the timer's mode Off and the timer not running;
    // the fixture must also have recorded no failures.
    c.clearFocus();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.focusState; }));
    c.update();
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_TRUE(failures.empty());
}

} // namespace
