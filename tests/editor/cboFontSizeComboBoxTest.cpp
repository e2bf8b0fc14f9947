// The font-size box: digits only, sizes committed by Return, a row or leaving the box, and no size (0) for an
// entry that is empty, no number or too large.
#include "cboFontSizeComboBox.h"

#include <QApplication>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct SizeBoxFixture : ::testing::Test {
    SizeBoxFixture()
    {
        box.setFontSize(24);
        box.show();
        box.setFocus();
    }
    void type(const QString& text)
    {
        box.lineEdit()->selectAll();
        box.lineEdit()->del();
        QTest::keyClicks(&box, text);
    }
    cboFontSizeComboBox box;
    QSignalSpy changed{&box, &cboFontSizeComboBox::FontSizeChanged};
};

TEST_F(SizeBoxFixture, HasTheNineSizeRows)
{
    QStringList rows;
    for (int i = 0; i < box.count(); ++i)
        rows << box.itemText(i);
    EXPECT_EQ(rows, (QStringList{"9", "10", "12", "14", "18", "24", "32", "48", "72"}));
    EXPECT_EQ(box.currentIndex(), 5);
    EXPECT_EQ(changed.count(), 0) << "setting the size by code raises nothing";
}

TEST_F(SizeBoxFixture, OnlyDigitsBackspaceAndDeleteReachTheText)
{
    type("1a.-2");
    EXPECT_EQ(box.currentText(), "12");
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Minus})
        QTest::keyClick(&box, key);
    EXPECT_EQ(box.currentText(), "12");
    EXPECT_EQ(box.FontSize(), 24) << "the up and down arrows choose no row";
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.currentText(), "1");
    box.lineEdit()->setCursorPosition(0);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.currentText(), "");
    EXPECT_EQ(changed.count(), 0);

    // Keys that reach the box's edit field directly meet the same filter and commit the same way.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("x1.8"));
    EXPECT_EQ(box.currentText(), "18");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.FontSize(), 18);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SizeBoxFixture, ReturnCommitsTheTypedSize)
{
    struct Case {
        const char* typed;
        int64_t size;
        const char* shown;
        int events;
    };
    const Case cases[] = {
        {"13", 13, "13", 1},          // a size without a row
        {"3", 3, "3", 2},
        {"10", 10, "10", 3},
        {"012", 12, "12", 4},         // shown as the number it spells, on its row
        {"12", 12, "12", 4},          // the committed size again raises nothing
        {"", 12, "0", 4},             // no size: "0" shown, size kept
        {"99999999999", 12, "0", 4},  // past any sensible size
        {"2000", 12, "0", 4},         // above the largest size
        {"1600", 1600, "1600", 5},
    };
    for (const Case& c : cases) {
        type(QString::fromLatin1(c.typed));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.FontSize(), c.size) << c.typed;
        EXPECT_EQ(box.currentText(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(changed.count(), c.events) << c.typed;
    }
    type("12");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.currentIndex(), box.FindListItem("12"));
}

TEST_F(SizeBoxFixture, LeavingTheBoxCommitsAndARowAtTheSameSizeRaisesNothing)
{
    QLineEdit other;
    other.show();
    type("13");
    box.clearFocus();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.FontSize(), 13);
    EXPECT_EQ(changed.count(), 1);

    box.setFontSize(24);
    const int row = box.FindListItem("24");
    box.setCurrentIndex(row);
    emit box.activated(row);
    EXPECT_EQ(changed.count(), 1);
}

TEST(SizeOfText, CountsUnusableTextsAsNoSize)
{
    EXPECT_EQ(cboFontSizeComboBox::sizeOfText("14.9"), 14);
    EXPECT_EQ(cboFontSizeComboBox::sizeOfText(" 8 "), 8);
    for (const char* text : {"", "abc", "1e400", "nan", "1601", "9223372036854775808"})
        EXPECT_EQ(cboFontSizeComboBox::sizeOfText(QString::fromLatin1(text)), 0) << text;
}

} // namespace
