// Tests of what presses, clicks and drags do to the caret and the selection, and of the wheel's scroll bars.
#include "MouseFixture.h"

namespace {

// Adds to the shared mouse fixture one helper that makes a selection with a real press, drag and
// release, so later presses meet the state a user's drag leaves behind.
class FormattedTextMouseSelectionTest : public MouseFixture {
protected:
    // Selects (0, from)–(0, to) by dragging, as the user does, at the current tick.
    void dragSelect(int64_t from, int64_t to)
    {
        press(at(0, from));
        drag(at(0, to));
        release(at(0, to));
        // Being an ASSERT inside a helper, a failure here ends only the helper, and the calling
        // test goes on with whatever selection there is.
        ASSERT_EQ(selection(), (std::array<int64_t, 4>{0, from, 0, to}));
    }
};

TEST_F(FormattedTextMouseSelectionTest, APressInsideTheSelectionKeepsItForTwoSeconds)
{
    // Time is counted from before the selecting drag, not from its release: 120 ticks later the
    // selection is still kept and 121 ticks later it is not, so at 60 ticks a second the limit is
    // exactly two seconds.
    for (const auto& [later, kept] : std::vector<std::pair<int64_t, bool>>{{120, true}, {121, false}}) {
        openWith({U"alpha beta gamma"});
        const int64_t began = ticks;
        dragSelect(0, 10);
        ticks = began + later;
        press(at(0, 3));
        // Decided at the press, before the release.
        EXPECT_EQ(selection().has_value(), kept) << later;
        release(at(0, 3));
        // Released without a drag, the click clears the selection and leaves the caret at the click.
        EXPECT_FALSE(selection().has_value()) << later;
        EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(3))) << later;
        EXPECT_TRUE(failures.empty());
        // Each pass deletes its control and clears the pointer before the next openWith.
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseSelectionTest, APressOutsideTheSelectionClearsItAtOnce)
{
    openWith({U"alpha beta gamma"});
    dragSelect(0, 5);
    press(at(0, 12));
    EXPECT_FALSE(selection().has_value());
    release(at(0, 12));
}

TEST_F(FormattedTextMouseSelectionTest, DraggingTheKeptSelectionStartsAContentDragAfterFifteenTicks)
{
    // As with pictures, 14 ticks after the press time is too soon for a content drag and 15 is
    // enough.
    for (const auto& [later, drags] : std::vector<std::pair<int64_t, int>>{{14, 0}, {15, 1}}) {
        MouseControl& c = openWith({U"alpha beta gamma"});
        const int64_t began = ticks;
        dragSelect(0, 10);
        ticks = began + later;
        press(at(0, 3));
        const int ups = c.mouseUps;
        // Offset 13 lies outside the kept selection 0–10, so the selection shown after the drag
        // tells which path was taken.
        drag(at(0, 13));
        EXPECT_EQ(c.contentDrags, drags) << later;
        if (drags == 0) {
            // Too soon: the drag selects from the press instead.
            EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 3, 0, 13})) << later;
            EXPECT_TRUE(c.inMouseDownEvent);
        } else {
            // The drag out took the button's release: the press is over, with no click and no MouseUp.
            EXPECT_FALSE(c.inMouseDownEvent) << later;
            EXPECT_EQ(c.mouseUps, ups) << later;
            EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 0, 0, 10})) << later;
        }
        release(at(0, 13));
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseSelectionTest, ADragAfterADoubleClickSelectsWholeWords)
{
    // "alpha beta gamma delta": beta is 6–10, gamma 11–16, delta 17–22.
    MouseControl& c = openWith({U"alpha beta gamma delta"});
    // The click and this press 5 ticks later make a double click, and the word "gamma" is selected
    // at the press itself, before any release.
    click(at(0, 13));
    ticks += 5;
    press(at(0, 13));
    ASSERT_EQ(selection(), (std::array<int64_t, 4>{0, 11, 0, 16}));
    struct Step {
        int64_t to;
        std::array<int64_t, 4> selected;
    };
    // Into "beta" the start moves back to 6 while gamma's end 16 stays; back into "gamma" the
    // selection shrinks to that word; into "delta" the end grows to 22. The double-clicked word
    // stays selected throughout.
    for (const Step& s : std::vector<Step>{{7, {0, 6, 0, 16}}, {12, {0, 11, 0, 16}}, {19, {0, 11, 0, 22}}}) {
        // However long the drag lasts, it never drags the word out.
        ticks += 30;
        drag(at(0, s.to));
        EXPECT_EQ(selection(), s.selected) << s.to;
    }
    release(at(0, 19));
    EXPECT_EQ(c.contentDrags, 0);
    EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 11, 0, 22}));
}

TEST_F(FormattedTextMouseSelectionTest, ADragAfterATripleClickSelectsWholeParagraphs)
{
    openWith({U"first one", U"middle one", U"last one"});
    // Two clicks and a third press make a triple click. "middle one" has 10 characters, so an end
    // of 11 takes in its end mark.
    for (int i = 0; i < 2; ++i) {
        click(at(1, 2));
        ticks += 5;
    }
    press(at(1, 2));
    ASSERT_EQ(selection(), (std::array<int64_t, 4>{1, 0, 1, 11}));
    drag(at(2, 2));
    EXPECT_EQ(selection(), (std::array<int64_t, 4>{1, 0, 2, 8}));
    // Dragging above the first paragraph keeps the whole middle paragraph and moves the start to
    // (0, 0).
    drag(at(0, 4));
    EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 0, 1, 11}));
    release(at(0, 4));
}

TEST_F(FormattedTextMouseSelectionTest, APlainDragBackToThePressLeavesNothingSelected)
{
    openWith({U"alpha beta"});
    press(at(0, 4));
    drag(at(0, 8));
    ASSERT_TRUE(selection().has_value());
    // A plain drag back to its press point leaves a selection with no extent, which reads as none.
    drag(at(0, 4));
    EXPECT_FALSE(selection().has_value());
    release(at(0, 4));
}

TEST_F(FormattedTextMouseSelectionTest, AShiftPressExtendsFromTheCaret)
{
    struct Case {
        int64_t pressAt;
        std::array<int64_t, 4> selected;
    };
    // With the caret at 6, a shift-click at 2 gives 2–6 and one at 9 gives 6–9. The anchor stays
    // at 6 both ways, while the selection is always given start first.
    for (const Case& k : std::vector<Case>{{2, {0, 2, 0, 6}}, {9, {0, 6, 0, 9}}}) {
        MouseControl& c = openWith({U"alpha beta gamma"});
        doc().setInsertionPoint(int64_t(0), 6, false);
        click(at(0, k.pressAt), Qt::ShiftModifier);
        EXPECT_EQ(selection(), k.selected) << k.pressAt;
        EXPECT_EQ(c.anchorOffset.offset, 6) << k.pressAt;
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseSelectionTest, APressOnALinkReportsItOnlyWithNothingSelected)
{
    MouseControl& c = openWith({U"see the link here"});
    FTInsertionOffset from = doc().newInsertionOffset(0, 8);
    FTInsertionOffset to = doc().newInsertionOffset(0, 12);
    // The link covers offsets 8–12, the word "link", so offset 10 lies inside it.
    doc().ChangeHyperLink(&from, &to, QStringLiteral("https://example.org/"), false);
    control->updateFull();
    points.clear();
    click(at(0, 10));
    EXPECT_EQ(c.linkClicks, std::vector<QString>{QStringLiteral("https://example.org/")});
    // 200 ticks is far beyond the 60-tick series window, so the next press begins a new click
    // series.
    ticks += 200;
    dragSelect(0, 4);
    ticks += 200;
    click(at(0, 10));
    EXPECT_EQ(c.linkClicks.size(), size_t(1));
    // The caret moves in either case.
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(10)));
}

TEST_F(FormattedTextMouseSelectionTest, AClickReportsASelectionChangeOnlyForANewOffset)
{
    // Only the offset within the paragraph is compared, so the same offset in another paragraph is no change.
    struct Case {
        int64_t paragraph, offset;
        int changes;
    };
    MouseControl& c = openWith({U"alpha beta", U"gamma delta"});
    // This first click puts the caret at offset 3 in paragraph 0, which the first case compares
    // against.
    click(at(0, 3));
    for (const Case& k : std::vector<Case>{{1, 3, 0}, {1, 5, 1}, {0, 5, 0}}) {
        // Each step waits 100 ticks so that every press begins a new series. The cases compare (1,
        // 3) with 3, (1, 5) with 3, and (0, 5) with 5.
        ticks += 100;
        const QPoint p = at(k.paragraph, k.offset);
        press(p);
        const int before = c.selectionChanges;
        release(p);
        EXPECT_EQ(c.selectionChanges - before, k.changes) << k.paragraph << ", " << k.offset;
    }
}

TEST_F(FormattedTextMouseSelectionTest, SelectWordFromInsertionPointFollowsTheWordRule)
{
    struct Case {
        const char* name;
        std::u32string text;
        int64_t caretAt;
        std::optional<std::array<int64_t, 4>> selected;
    };
    const std::vector<Case> cases{
        {"don't is one word", U"I don't", 4, std::array<int64_t, 4>{0, 2, 0, 8}},
        {"between two spaces nothing", U"a  b", 2, std::nullopt},
        {"letters above 127 are word characters", U"caf\u00e9 au lait", 2, std::array<int64_t, 4>{0, 0, 0, 4}},
        {"the last word takes the end mark", U"one two", 6, std::array<int64_t, 4>{0, 4, 0, 8}},
    };
    for (const Case& k : cases) {
        MouseControl& c = openWith({k.text});
        doc().setInsertionPoint(int64_t(0), k.caretAt, false);
        // Here the caret is placed directly, without a click, so only the word rule decides the
        // selection.
        c.selectWordFromInsertionPoint();
        EXPECT_EQ(selection(), k.selected) << k.name;
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseSelectionTest, TheWheelMovesEachPresentBarByStepTimesItsAmount)
{
    MouseControl& c = openWith({U"abc"});
    // These bars are local and not the control's own. Their range of 0–1000 keeps 112 and 92 from
    // being clamped.
    FTScrollbar h;
    FTScrollbar v;
    for (FTScrollbar* bar : {&h, &v}) {
        bar->setRange(0, 1000);
        bar->setValue(100);
    }
    // The vertical move is 3 × 4 = 12, so 100 becomes 112. A horizontal amount of 0 leaves h where
    // it was.
    c.mouseWheelScroll(&h, &v, 0, 3, 4);
    EXPECT_EQ(v.value(), 112);
    EXPECT_EQ(h.value(), 100);
    // With no vertical bar the 5 moves nothing, and h moves by −2 × 4 = −8, so 100 becomes 92.
    c.mouseWheelScroll(&h, nullptr, -2, 5, 4);
    EXPECT_EQ(h.value(), 92);
    EXPECT_EQ(v.value(), 112);
}

} // namespace
