// Tests of the control's presses: click series, double-click word selection, the host taking a press,
// contextual presses, pictures under the press, and the pointer entering and moving.
#include "MouseFixture.h"

#include "FTCustom.h"

namespace {

// A custom object that records what the control hands it.
class RecordingCustom : public FTCustom {
public:
    RecordingCustom(FTControl* control, bool newId) : FTCustom(control, newId) {}
    std::vector<QString> heard;

protected:
    void MouseDown(int64_t, int64_t) override { heard.push_back(QStringLiteral("down")); }
    void MouseUp(int64_t, int64_t) override { heard.push_back(QStringLiteral("up")); }
    int64_t GotFocus() override
    {
        heard.push_back(QStringLiteral("got focus"));
        return 0;
    }
    void LostFocus() override { heard.push_back(QStringLiteral("lost focus")); }
};

class FormattedTextMouseTest : public MouseFixture {};

TEST_F(FormattedTextMouseTest, TripleClickTimeIsTwiceTheDesktopDoubleClickIntervalInTicks)
{
    // Given a desktop double-click interval of 0.5 s (set by the fixture before the control opens)
    MouseControl& c = openWith({U"abc"});
    // Then a click series may last 60 ticks
    EXPECT_EQ(c.getTripleClickTime(), 60);
}

TEST_F(FormattedTextMouseTest, ClicksCountWithinTheWindowOfTheSeriesFirstClickAtOnePlace)
{
    struct Case {
        const char* name;
        std::vector<int64_t> clickTicks; // after the first click
        bool samePlace;
        int64_t count;
    };
    const std::vector<Case> cases{
        {"two clicks 0.4 s apart", {24}, true, 2},
        {"a third 0.9 s after the first", {24, 54}, true, 3},
        {"a third 1.1 s after the first", {24, 66}, true, 1},
        {"a fourth within the window does nothing more", {10, 20, 30}, true, 4},
        {"a fifth begins anew", {10, 20, 30, 40}, true, 1},
        {"two quick clicks at different places", {5}, false, 1},
    };
    for (const Case& k : cases) {
        MouseControl& c = openWith({U"alpha beta gamma"});
        const int64_t start = ticks;
        click(at(0, 2));
        for (int64_t t : k.clickTicks) {
            ticks = start + t;
            click(k.samePlace ? at(0, 2) : at(0, 9));
        }
        EXPECT_EQ(c.clickCount, k.count) << k.name;
        EXPECT_TRUE(failures.empty()) << k.name;
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseTest, DoubleClickSelectsTheWordAroundTheCaret)
{
    struct Case {
        const char* name;
        std::u32string text;
        int64_t clickOffset;
        std::optional<std::array<int64_t, 4>> selected;
    };
    const std::vector<Case> cases{
        {"an apostrophe does not split a word", U"say don't go", 6, std::array<int64_t, 4>{0, 4, 0, 9}},
        {"a hyphen does", U"mid-air", 5, std::array<int64_t, 4>{0, 4, 0, 7 + 1}},
        {"the last word takes the end mark", U"one two", 5, std::array<int64_t, 4>{0, 4, 0, 8}},
        {"the first word", U"one two", 1, std::array<int64_t, 4>{0, 0, 0, 3}},
        {"an empty paragraph selects nothing", U"", 0, std::nullopt},
    };
    for (const Case& k : cases) {
        MouseControl& c = openWith({k.text});
        click(at(0, k.clickOffset));
        ticks += 10;
        click(at(0, k.clickOffset));
        EXPECT_EQ(c.clickCount, 2) << k.name;
        EXPECT_EQ(selection(), k.selected) << k.name;
        // The host hears of the double click in every case.
        EXPECT_EQ(c.doubleClicks, 1) << k.name;
        EXPECT_EQ(c.anchorType, k.selected ? 2 : 0) << k.name;
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseTest, TripleClickSelectsTheParagraphWithItsEndMark)
{
    for (const auto& [text, end] : std::vector<std::pair<std::u32string, int64_t>>{{U"one two", 8}, {U"", 0}}) {
        MouseControl& c = openWith({U"first", text, U"last"});
        for (int i = 0; i < 3; ++i) {
            click(at(1, 0));
            ticks += 5;
        }
        EXPECT_EQ(c.tripleClicks, 1);
        EXPECT_EQ(c.anchorType, 3);
        // In an empty paragraph start and end are one place.
        EXPECT_EQ(selection(), (std::array<int64_t, 4>{1, 0, 1, end}));
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseTest, APressTheHostTakesChangesNothing)
{
    MouseControl& c = openWith({U"alpha beta"});
    c.takePress = true;
    const QPoint p = at(0, 5);
    press(p);
    EXPECT_FALSE(c.inMouseDownEvent);
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(0)));
    EXPECT_EQ(c.clickCount, 0);
    // The release of a press the control did not handle does not reach it either.
    release(p);
    EXPECT_EQ(c.singleClicks, 0);
}

TEST_F(FormattedTextMouseTest, AContextualPressSetsThePressStateButLeavesTheCaret)
{
    MouseControl& c = openWith({U"alpha beta"});
    doc().setInsertionPoint(int64_t(0), 2, false);
    press(at(0, 7), Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(c.inMouseDownEvent);
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(2)));
    // No click is counted, and the press answered false, so its release does not reach the control.
    EXPECT_EQ(c.clickCount, 0);
    release(at(0, 7));
    EXPECT_EQ(c.singleClicks, 0);
}

TEST_F(FormattedTextMouseTest, APressStartsANewTypingGroupAndRecordsThePoint)
{
    MouseControl& c = openWith({U"alpha beta"});
    const QPoint p = at(0, 3);
    press(p);
    EXPECT_TRUE(c.inMouseDownEvent);
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(3)));
    release(p);
    EXPECT_FALSE(c.inMouseDownEvent);
    EXPECT_EQ(c.singleClicks, 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(FormattedTextMouseTest, PointsBecomeDisplayPixelsByTheScreenScale)
{
    // On a screen of scale 2 a press at a point lands on the display pixel twice as far.
    MouseControl& c = openWith({U"alpha beta"}, 1);
    ASSERT_EQ(c.ContextScaleFactor(), 2.0);
    const QPoint p = at(0, 6);
    click(p);
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(6)));
}

TEST_F(FormattedTextMouseTest, ThePointerShowsAgainWhenTheMouseMoves)
{
    MouseControl& c = openWith({U"alpha beta"});
    QCursor::setPos(c.mapToGlobal(at(0, 3)));
    c.setVisibleCursorState(false);
    ASSERT_FALSE(c.isCursorVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(at(0, 3)), c.mapToGlobal(QPointF(at(0, 3))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&c, &move);
    EXPECT_TRUE(c.isCursorVisible());
}

TEST_F(FormattedTextMouseTest, ACustomObjectUnderThePressHearsThePressReleaseAndFocus)
{
    for (const bool readOnly : {false, true}) {
        MouseControl& c = openWith({U"ab"});
        c.callGotFocus();
        control->setAllowPictures(true);
        doc().setInsertionPoint(int64_t(0), 1, false);
        const auto custom = FTCustom::create<RecordingCustom>(control, 60, 30, true);
        doc().insertPicture(custom);
        control->updateFull();
        c.setReadOnly(readOnly);
        click(onPicture(*custom, 30, 15));
        // A read-only control takes no picture into resize mode, but the object still hears the press.
        EXPECT_EQ(doc().isInResizeMode(), !readOnly);
        EXPECT_EQ(c.targetResizePicture, nullptr);
        // (Entering resize mode tells the object of the focus as well.)
        std::vector<QString> mouse;
        for (const QString& h : custom->heard)
            if (!h.contains(QStringLiteral("focus")))
                mouse.push_back(h);
        EXPECT_EQ(mouse, (std::vector<QString>{QStringLiteral("down"), QStringLiteral("up")})) << readOnly;
        if (!readOnly) {
            custom->heard.clear();
            c.callLostFocus();
            c.callGotFocus();
            EXPECT_EQ(custom->heard, (std::vector<QString>{QStringLiteral("lost focus"), QStringLiteral("got focus")}));
        }
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseTest, ADoubleClickInsideThePictureInResizeModeChangesNothing)
{
    MouseControl& c = openWith({U"ab cd"});
    const std::shared_ptr<FTPicture> picture = insertPicture(0, 1, 80, 40);
    click(onPicture(*picture, 40, 20));
    ASSERT_TRUE(doc().isInResizeMode());
    ticks += 5;
    click(onPicture(*picture, 40, 20));
    EXPECT_EQ(c.clickCount, 2);
    EXPECT_EQ(c.doubleClicks, 0);
    EXPECT_EQ(doc().getResizePicture(), picture);
}

TEST_F(FormattedTextMouseTest, FocusGoingToTheShownAutoCompleteListStaysWithTheControl)
{
    for (const bool listShown : {false, true}) {
        MouseControl& c = openWith({U"ab"});
        c.callGotFocus();
        c.setAutoComplete(true);
        c.m_bAutoCompleteVisible = listShown;
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(&c, &out);
        EXPECT_EQ(c.getFocusState(), listShown);
        delete control;
        control = nullptr;
    }
}

} // namespace
