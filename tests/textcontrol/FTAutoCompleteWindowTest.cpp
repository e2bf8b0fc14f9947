// Tests of the auto-complete pop-up: its size, its place beside the caret, its keys and mouse, and the
// completion it inserts.
#include "UndoFixture.h"

#include "FTAutoCompleteWindow.h"
#include "Text.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

namespace {

// An owner whose key handling types letters, as the control's own does.
class TypingControl : public TestControl {
public:
    using TestControl::TestControl;

protected:
    // Only text that starts with a letter is typed through insertText. Empty text, such as a
    // function key gives, is ignored and left unhandled. That is why popup.keyDown reports F5 as
    // not handled in the typing test.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->text().isEmpty() || !event->text().front().isLetter()) {
            event->ignore();
            return;
        }
        insertText(event->text());
        event->accept();
    }
};

class FTAutoCompleteWindowTest : public UndoFixture {
protected:
    // Auto-complete is switched on for every test of this fixture. PositionAutoCompleteWindow
    // leaves the pop-up where it was while it is off.
    void SetUp() override
    {
        UndoFixture::SetUp();
        control->setAutoComplete(true);
    }

    // "th" typed with the caret after it, and the pop-up requested with three options.
    FTAutoCompleteWindow& showThree()
    {
        // The caret is put at offset 2, after "th", where a chosen option inserts its rest. The
        // pop-up is requested but stays hidden until it is positioned.
        setParagraphs({U"th"});
        doc().setInsertionPoint(int64_t(0), 2, false);
        control->showAutoComplete("th", {"their", "then", "there"});
        return *control->getAutoCompleteWindow();
    }

    static std::vector<QString> repeated(size_t n, const QString& text) { return std::vector<QString>(n, text); }
};

TEST_F(FTAutoCompleteWindowTest, ANewPopUpHasItsDesignSize)
{
    FTAutoCompleteWindow popup(control);
    EXPECT_EQ(popup.size(), QSize(150, 250));
    EXPECT_EQ(popup.list()->geometry(), QRect(0, 0, 150, 250));
    EXPECT_TRUE(popup.windowFlags() & Qt::FramelessWindowHint);
}

// Three short options stay at the 150 minimum, and a 200-character option is held to the 300
// maximum. A hundred short options followed by the long one stay at 150, because only the first
// hundred are measured.
TEST_F(FTAutoCompleteWindowTest, TheWidthFollowsTheFirstHundredOptionsWithin150To300)
{
    FTAutoCompleteWindow popup(control);
    const QString longOption(200, QChar('W'));
    std::vector<QString> manyShortThenLong = repeated(100, "a");
    manyShortThenLong.push_back(longOption);
    const struct {
        std::vector<QString> options;
        int width;
    } cases[] = {
        {{"a", "b", "c"}, 150},
        {{"a", longOption, "c"}, 300},
        {manyShortThenLong, 150}, // the 101st option is not measured
    };
    for (const auto& c : cases) {
        popup.Display("", c.options);
        EXPECT_EQ(popup.width(), c.width) << c.options.size();
    }
}

TEST_F(FTAutoCompleteWindowTest, TheHeightIsTheRowsPlusFourButNeverTallerThanTheControl)
{
    FTAutoCompleteWindow popup(control);
    popup.Display("", repeated(5, "row"));
    const int64_t row = popup.rowHeight();
    ASSERT_GT(row, 0);
    // Five rows of height 20 give 5 × 20 + 4 = 104. Rows of 12 would give 64, which is the floor.
    // Five hundred rows would outgrow the control, so the height is clamped to it, and the list
    // fills the pop-up.
    EXPECT_EQ(popup.height(), std::max<int64_t>(64, row * 5 + 4));
    popup.Display("", repeated(500, "row"));
    EXPECT_EQ(popup.height(), control->height());
    EXPECT_EQ(popup.list()->height(), popup.height());
}

TEST_F(FTAutoCompleteWindowTest, ThePopUpAppearsAtTheNextPlacementTenPixelsRightOfTheCaretTop)
{
    FTAutoCompleteWindow& popup = showThree();
    EXPECT_TRUE(control->isAutoCompleteVisible());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.list()->currentRow(), 0);
    EXPECT_EQ(popup.prefix(), "th");

    // The first argument is shifted ten pixels right and the second is kept: (30, 40) gives (40,
    // 40) in control coordinates, mapped to the screen.
    control->PositionAutoCompleteWindow(30, 40);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.pos(), control->mapToGlobal(QPoint(40, 40)));

    // With auto-complete switched off the pop-up stays where it was.
    control->setAutoComplete(false);
    control->PositionAutoCompleteWindow(80, 90);
    EXPECT_EQ(popup.pos(), control->mapToGlobal(QPoint(40, 40)));
}

TEST_F(FTAutoCompleteWindowTest, UpAndDownMoveWithinTheRowsAndEscapeCloses)
{
    FTAutoCompleteWindow& popup = showThree();
    control->PositionAutoCompleteWindow(0, 0);
    QListWidget& list = *popup.list();
    // Up at the first row stays at row 0. Three Downs over three rows stop at the last row, 2.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.currentRow(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 2);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.currentRow(), 1);
    // Escape hides the pop-up without touching the text. The control then hands out the same
    // window again for the next request.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(control->isAutoCompleteVisible());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(text(), U"th");
    // The same window serves the next request.
    control->showAutoComplete("th", {"a", "b"});
    EXPECT_EQ(control->getAutoCompleteWindow(), &popup);
}

TEST_F(FTAutoCompleteWindowTest, TabAndReturnChooseTheSelectedRowAndInsertItsRest)
{
    // showThree resets the paragraph to "th" on each pass. One Down selects "then", and only its
    // rest "en" is inserted after the caret.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        FTAutoCompleteWindow& popup = showThree();
        control->PositionAutoCompleteWindow(0, 0);
        QTest::keyClick(popup.list(), Qt::Key_Down);
        QTest::keyClick(popup.list(), key);
        EXPECT_EQ(text(), U"then") << key;
        EXPECT_FALSE(control->isAutoCompleteVisible());
    }
}

TEST_F(FTAutoCompleteWindowTest, AReleaseOnARowChoosesItAndOneOutsideTheRowsDoesNothing)
{
    FTAutoCompleteWindow& popup = showThree();
    control->PositionAutoCompleteWindow(0, 0);
    QListWidget& list = *popup.list();
    // A release three pixels above the bottom lands below the three rows. No row is chosen, so the
    // text stays "th" and the pop-up stays open.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, popup.height() - 3));
    EXPECT_TRUE(control->isAutoCompleteVisible());
    EXPECT_EQ(text(), U"th");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(text(), U"there");
    EXPECT_FALSE(control->isAutoCompleteVisible());
}

using FTAutoCompleteTypingTest = ControlFixture;

TEST_F(FTAutoCompleteTypingTest, KeysTypedAtThePopUpReachTheOwnerAndTheListFollowsTheWord)
{
    // This control is built by hand instead of through make(), so that its own keyPressEvent
    // receives the keys the pop-up passes on.
    auto* c = new TypingControl(&window);
    c->setGeometry(10, 20, 402, 302);
    control = c;
    open(*c);
    c->setAutoComplete(true);
    std::vector<QString> options{"their", "then", "there"};
    c->setAutoCompleteOptions(options);
    c->getDoc()->getParagraph(0)->addText(U"th", 2);
    c->getDoc()->setInsertionPoint(int64_t(0), 2, false);
    c->showAutoComplete("th", {"their", "then", "there"});
    FTAutoCompleteWindow& popup = *c->getAutoCompleteWindow();

    // The typed "i" reaches the owner and gives "thi". Typing "ei" after a new request leaves only
    // "their", and the prefix follows the word.
    QTest::keyClick(popup.list(), Qt::Key_I, {}, 0);
    EXPECT_EQ(c->getDoc()->getText(), U"thi");
    EXPECT_FALSE(c->isAutoCompleteVisible()); // no option begins with "thi"

    c->getDoc()->setText(U"th");
    c->getDoc()->setInsertionPoint(int64_t(0), 2, false);
    c->showAutoComplete("th", {"their", "then", "there"});
    QTest::keyClicks(popup.list(), "ei");
    EXPECT_EQ(c->getDoc()->getText(), U"thei");
    ASSERT_EQ(popup.list()->count(), 1);
    EXPECT_EQ(popup.list()->item(0)->text(), "their");
    EXPECT_EQ(popup.prefix(), "thei");
    // A key the owner does not take is not handled.
    EXPECT_FALSE(popup.keyDown(Qt::Key_F5, QString(), Qt::NoModifier));
}

// Neither "the" nor "then" is longer than the prefix "then". Choosing either row still closes the
// pop-up but leaves the text unchanged.
TEST_F(FTAutoCompleteWindowTest, AnOptionNoLongerThanThePrefixInsertsNothing)
{
    setParagraphs({U"then"});
    doc().setInsertionPoint(int64_t(0), 4, false);
    control->showAutoComplete("then", {"the", "then"});
    FTAutoCompleteWindow& popup = *control->getAutoCompleteWindow();
    for (int64_t row : {0, 1}) {
        control->showAutoComplete("then", {"the", "then"});
        popup.chooseRow(row);
        EXPECT_EQ(text(), U"then");
        EXPECT_FALSE(control->isAutoCompleteVisible());
    }
}

TEST_F(FTAutoCompleteWindowTest, AChosenCompletionIsRecordedAsTypingWithTheTypedPrefix)
{
    // Without an undo record for the completion, undoing the typed "th" removed the first two characters
    // of "then" and left "en" behind.
    typeText("th");
    // The completion joins the typing group of the typed "th". One undo removes both the prefix
    // and the completion, and redo brings back "then".
    control->showAutoComplete("th", {"their", "then", "there"});
    control->getAutoCompleteWindow()->chooseRow(1);
    ASSERT_EQ(text(), U"then");
    EXPECT_EQ(manager().getUndoName(), "Typing");
    manager().undo();
    EXPECT_EQ(text(), U"");
    manager().redo();
    EXPECT_EQ(text(), U"then");
}

} // namespace
