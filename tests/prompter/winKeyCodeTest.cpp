// Tests of the key capture dialog: its texts and size, capturing every key (Return and Escape too), and
// its three answers.
#include "winKeyCode.h"

#include "LangTranslations.h"
#include "QRT_Preferences.h"
#include "QRT_ccOKCancel.h"
#include "mKeys.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
struct KeyDialogFixture : ::testing::Test {
    KeyDialogFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        dlg.Display(mKeys::GetKeyCode(11));
        dlg.show();
    }
    ~KeyDialogFixture() override { QRT_Preferences::setMyDict(nullptr); }

    void press(Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::sendKeyEvent(QTest::Press, dlg.Canvas1, key, text, mods);
        QTest::sendKeyEvent(QTest::Release, dlg.Canvas1, key, text, mods);
    }
    winKeyCode dlg;
};
} // namespace

TEST_F(KeyDialogFixture, LayoutAndTexts)
{
    EXPECT_EQ(dlg.size(), QSize(349, 131));
    EXPECT_EQ(dlg.KeyAccept_Label->text(), "Press the key for this action");
    EXPECT_EQ(dlg.pbNone->text(), "None");
    EXPECT_EQ(dlg.pbNone->geometry(), QRect(20, 91, 80, 20));
    EXPECT_EQ(dlg.QRT_ccOKCancel1->geometry(), QRect(164, 91, 172, 27));
    EXPECT_EQ(dlg.stKey->geometry(), QRect(20, 48, 309, 20));
    // ShowHideCue has no key by default.
    EXPECT_EQ(dlg.stKey->text(), "[None]");
    EXPECT_EQ(dlg.iKeyCode, -1);
    EXPECT_FALSE(dlg.QRT_ccOKCancel1->OkButton()->isDefault());
    EXPECT_FALSE(dlg.QRT_ccOKCancel1->CancelButton()->isCancel());
    // The canvas holds the focus, so keys reach the capture and no button.
    EXPECT_EQ(dlg.focusWidget(), dlg.Canvas1);
    // The other texts of the module read their defaults with no translation installed.
    EXPECT_EQ(LangTranslations::kD_Abrupt(), "Abrupt");
    EXPECT_EQ(LangTranslations::kD_Faster(), "Faster");
    EXPECT_EQ(LangTranslations::kD_Gradual(), "Gradual");
    EXPECT_EQ(LangTranslations::kD_Slower(), "Slower");
}

TEST_F(KeyDialogFixture, EveryKeyIsCapturedAndNoneCloses)
{
    struct Case {
        Qt::Key key;
        QString text;
        int64_t code;
        const char* name;
    };
    const Case cases[] = {{Qt::Key_Escape, "\x1b", 27, "Esc"}, {Qt::Key_Return, "\r", 13, "Return"},
                          {Qt::Key_Tab, "\t", 9, "Tab"},       {Qt::Key_Space, " ", 32, "Space"},
                          {Qt::Key_Left, "", 28, "Left"},      {Qt::Key_A, "a", 97, "a"},
                          {Qt::Key_A, "A", 65, "A"}};
    for (const Case& c : cases) {
        press(c.key, c.text);
        EXPECT_TRUE(dlg.isVisible()) << c.name;
        EXPECT_EQ(dlg.iKeyCode, c.code) << c.name;
        EXPECT_EQ(dlg.stKey->text(), c.name);
    }
    // A modifier alone types nothing and changes nothing.
    press(Qt::Key_Shift, "", Qt::ShiftModifier);
    EXPECT_EQ(dlg.iKeyCode, 65);

    dlg.pbNone->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.iKeyCode, -1);
    EXPECT_FALSE(dlg.bCancelled);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(KeyDialogFixture, OkKeepsTheLastKeyAndCancelIsReported)
{
    press(Qt::Key_Escape, "\x1b");
    dlg.QRT_ccOKCancel1->OkButton()->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.bCancelled);
    ASSERT_EQ(dlg.iKeyCode, 27);
    // The owner binds the answer: Esc leaves Exit.
    mKeys::SetKeyCode(11, dlg.iKeyCode);
    EXPECT_EQ(mKeys::GetKeyCode(0), -1);

    winKeyCode second;
    second.Display(32);
    second.show();
    QTest::sendKeyEvent(QTest::Press, second.Canvas1, Qt::Key_B, "b", Qt::NoModifier);
    second.QRT_ccOKCancel1->CancelButton()->click();
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(second.bCancelled);

    // Closing the window by other means answers Cancel too.
    winKeyCode third;
    third.show();
    third.close();
    EXPECT_TRUE(third.bCancelled);
}
