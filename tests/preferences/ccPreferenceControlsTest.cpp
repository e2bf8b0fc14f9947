// The key and mouse bindings page: the defaults it shows, capturing a key in the capture dialog, choosing a
// mouse input, "Defaults", and the bindings' independence from the dialog's own OK, Cancel and reset.
#include "ccPreferenceControls.h"

#include "PreferencesTestSupport.h"
#include "QRT_ccOKCancel.h"
#include "mKeys.h"
#include "winKeyCode.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace preferencestest;

namespace {

struct BindingsTest : DialogFixture {
    BindingsTest()
    {
        dialog.Display();
        dialog.tbPrefs->setCurrentIndex(3);
        dialog.show();
    }
    QStringList keys() const
    {
        QStringList texts;
        for (int row = 0; row < ccPreferenceControls::kRows; ++row)
            texts << panel()->bbKey(row)->text();
        return texts;
    }
    QStringList mice() const
    {
        QStringList texts;
        for (int row = 0; row < ccPreferenceControls::kRows; ++row)
            texts << panel()->pmMouse(row)->currentText();
        return texts;
    }
    ccPreferenceControls* panel() const { return dialog.ccPreferenceControls1; }

    // Presses the row's key button and, in the capture dialog, presses `keys` then clicks `finish`.
    void capture(int row, const std::vector<Qt::Key>& keys, const std::function<QWidget*(winKeyCode*)>& finish)
    {
        auto seen = std::make_shared<bool>(false);
        whenShown<winKeyCode>(
            [keys, finish](winKeyCode* capture) {
                for (Qt::Key key : keys)
                    QTest::keyClick(capture->Canvas1, key);
                QWidget* button = finish(capture);
                QTest::mouseClick(button, Qt::LeftButton);
            },
            seen);
        QTest::mouseClick(panel()->bbKey(row), Qt::LeftButton);
        EXPECT_TRUE(*seen);
    }
    static QWidget* ok(winKeyCode* c) { return c->QRT_ccOKCancel1->OkButton(); }
    static QWidget* cancel(winKeyCode* c) { return c->QRT_ccOKCancel1->CancelButton(); }
    static QWidget* none(winKeyCode* c) { return c->pbNone; }

    winPreferences dialog;
    const QStringList defaultKeys{"Esc", "Space", "Down", "Up", "Backspace", "[", "]", "Left", "Right", ",", ".", "[None]"};
    const QStringList defaultMice{"None", "Left-Click", "Scroll-Wheel Down", "Scroll-Wheel Up", "Right-Click", "None",
                                  "None", "None", "None", "None", "None", "None"};
};

TEST_F(BindingsTest, WithNothingStoredThePageShowsTheDefaultsInItsFixedForm)
{
    EXPECT_EQ(panel()->size(), QSize(597, 419));
    EXPECT_EQ(keys(), defaultKeys);
    EXPECT_EQ(mice(), defaultMice);
    EXPECT_EQ(panel()->rowLabel(6)->text(), "Next Line:");
    EXPECT_EQ(panel()->bbKey(11)->geometry(), QRect(176, 378, 102, 22));
    EXPECT_EQ(panel()->pmMouse(3)->geometry(), QRect(316, 131, 172, 20));
    EXPECT_EQ(panel()->bbKey(0)->focusPolicy(), Qt::NoFocus);
}

// Given Space on "Pause/Resume:", when Space is captured for "Next Line:", then the key moves: the new
// binding holds in the bindings module at once and the other row shows "[None]".
TEST_F(BindingsTest, ACapturedKeyIsBoundAtOnceAndTakenFromTheActionThatHadIt)
{
    capture(6, {Qt::Key_A, Qt::Key_Space}, ok);
    EXPECT_EQ(mKeys::GetKeyCode(6), 32) << "only the last key pressed counts";
    EXPECT_EQ(mKeys::GetKeyCode(1), -1);
    QStringList expected = defaultKeys;
    expected[6] = "Space";
    expected[1] = "[None]";
    EXPECT_EQ(keys(), expected);

    capture(0, {Qt::Key_Q}, cancel);
    EXPECT_EQ(mKeys::GetKeyCode(0), 27) << "a cancelled capture stores nothing";
    capture(2, {}, ok);
    EXPECT_EQ(mKeys::GetKeyCode(2), 31) << "OK without a key keeps the key";
    capture(3, {}, none);
    expected[3] = "[None]";
    EXPECT_EQ(keys(), expected);
}

TEST_F(BindingsTest, AMouseInputChosenForOneRowLeavesTheRowThatHadIt)
{
    panel()->pmMouse(6)->setCurrentIndex(1);
    EXPECT_EQ(mKeys::GetMouseCode(6), mKeys::enMouse::Click);
    EXPECT_EQ(panel()->pmMouse(1)->currentText(), "None");
    EXPECT_EQ(mKeys::GetMouseCode(1), mKeys::enMouse::None);
    panel()->pmMouse(0)->setCurrentIndex(0);
    EXPECT_EQ(panel()->pmMouse(2)->currentText(), "Scroll-Wheel Down") << "None may be shared";

    QTest::mouseClick(panel()->pbKeyDefaults(), Qt::LeftButton);
    EXPECT_EQ(keys(), defaultKeys);
    EXPECT_EQ(mice(), defaultMice);
}

// The bindings live outside the dialog's commit: its Cancel keeps them and its "Default Values" leaves them.
TEST_F(BindingsTest, TheDialogsCancelAndDefaultValuesLeaveTheBindings)
{
    panel()->pmMouse(4)->setCurrentIndex(3);
    capture(9, {Qt::Key_Home}, ok);
    QTest::mouseClick(dialog.btnDefaults, Qt::LeftButton);
    EXPECT_EQ(panel()->pmMouse(4)->currentText(), "Scroll-Wheel Down");
    EXPECT_EQ(panel()->bbKey(9)->text(), "Home");
    QTest::mouseClick(dialog.QRT_ccOKCancel1->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(mKeys::GetMouseCode(4), mKeys::enMouse::WheelDown);
    EXPECT_EQ(mKeys::GetMouseCode(2), mKeys::enMouse::None);
    EXPECT_EQ(mKeys::GetKeyCode(9), 1);
}

} // namespace
