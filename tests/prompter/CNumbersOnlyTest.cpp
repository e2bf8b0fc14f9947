// The numbers-only field: which typed keys reach its text, the host's first say, and that text arriving
// without a key (a paste) is not filtered.
#include "CNumbersOnly.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window is shown and the field focused before each test, so the key events below reach a
// live, focused field.
struct NumbersField : ::testing::Test {
    NumbersField()
    {
        window.resize(200, 60);
        // The window is the field's Qt parent, so the window deletes the field and the plain
        // pointer needs no cleanup.
        field = new CNumbersOnly(&window);
        field->setGeometry(10, 10, 120, 22);
        window.show();
        field->setFocus();
    }
    // Types each key through the field's key events, as the keyboard would.
    void type(const std::vector<QString>& keys)
    {
        for (const QString& k : keys) {
            const QChar c = k.at(0);
            // The key code is the upper-cased character's code point, so "a" is sent as key A with
            // text "a"; backspace needs its own key code.
            int qtKey = c.toUpper().unicode();
            if (c == QLatin1Char('\b'))
                qtKey = Qt::Key_Backspace;
            QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, k);
            // Sends only the press, and delivers it synchronously, so the text is updated before
            // the next key is sent.
            QApplication::sendEvent(field, &press);
        }
    }
    QWidget window;
    CNumbersOnly* field = nullptr;
};

} // namespace

TEST_F(NumbersField, TypedKeysBecomeTheText)
{
    struct Row {
        const char* what;
        QString start;
        std::vector<QString> keys;
        QString text;
    };
    const QString bs = QStringLiteral("\b");
    // The separator row with a backspace shows that the check reads the current text: once the
    // comma is deleted, a period is taken.
    const Row rows[] = {
        {"digits and a comma", {}, {"1", "2", ",", "5"}, "12,5"},
        {"a second separator is swallowed", {}, {"1", "2", ",", "5", ".", ","}, "12,5"},
        {"a period as the separator", {}, {"3", ".", "1", "4"}, "3.14"},
        {"after deleting the only separator a new one is taken", {}, {"1", ",", bs, "."}, "1."},
        {"minus anywhere, any number of times", {}, {"-", "-", "3"}, "--3"},
        {"a trailing minus", {}, {"5", "-"}, "5-"},
        {"letters, spaces and punctuation are swallowed", {}, {"a", "1", " ", "x", ";", "+", "2"}, "12"},
        {"backspace passes", "12", {bs}, "1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        field->setText(r.start);
        // Moves the cursor to the end without selecting, so typed keys append to the start text.
        field->end(false);
        type(r.keys);
        EXPECT_EQ(field->text(), r.text);
    }
}

TEST_F(NumbersField, TheSeparatorTestLooksAtTheWholeTextSelectionIncluded)
{
    field->setText(QStringLiteral("12.5"));
    field->selectAll();
    type({QStringLiteral(",")});
    EXPECT_EQ(field->text(), "12.5"); // typing over the selection would have made ","
    // CheckIfTawice is true while the text holds a separator and false once it holds none.
    EXPECT_TRUE(field->CheckIfTawice());
    field->setText(QStringLiteral("125"));
    EXPECT_FALSE(field->CheckIfTawice());
}

TEST_F(NumbersField, ControlCodesAndDeletePassTheFilter)
{
    // Event_KeyDown returns false for control codes and DEL, which lets them reach the text. It
    // returns true for a space and an accented letter, which are swallowed.
    for (char16_t code : {u'\x01', u'\b', u'\t', u'\r', u'\x1f', u'\x7f'})
        EXPECT_FALSE(field->Event_KeyDown(QString(QChar(code)))) << int(code);
    EXPECT_TRUE(field->Event_KeyDown(QStringLiteral(" ")));
    EXPECT_TRUE(field->Event_KeyDown(QStringLiteral("\u00e9")));
}

TEST_F(NumbersField, TheHostsKeyHandlerSpeaksFirst)
{
    std::vector<QString> seen;
    // The host handler sees every key before the field filters it. Returning true for "7" swallows
    // it, while "1" and "2" still pass.
    field->KeyDown = [&](const QString& key) {
        seen.push_back(key);
        return key == QStringLiteral("7");
    };
    type({QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("2")});
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(seen, (std::vector<QString>{"1", "7", "2"}));
}

TEST_F(NumbersField, APasteIsNotFiltered)
{
    QApplication::clipboard()->setText(QStringLiteral("abc 1.2.3"));
    field->setText(QStringLiteral("9"));
    field->end(false);
    // Ctrl+V inserts the clipboard text without typing it key by key, so letters, a space and
    // extra periods all land.
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "9abc 1.2.3");
}
