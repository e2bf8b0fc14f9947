// The find window on a real script editor window: its commands reach the window's text, one undo step each.
#include "ColorButtonHB.h"
#include "Desktop.h"
#include "EditorCommandsFixture.h"
#include "FTDocument.h"
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "winScriptSearch.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace editortest;

namespace {

class winScriptEditorFind : public EditorCommandsFixture {
protected:
    ~winScriptEditorFind() override
    {
        if (winScriptSearch* find = winScriptSearch::Instance(false))
            find->close();
    }
    static QString text(winScriptEditor& w) { return QString::fromStdU32String(w.getDoc()->getText()); }
};

} // namespace

// Given a window with "red green red" on its Edit page, when the user opens Find & Replace from the toolbar
// and replaces every "RED" by "blue", then both are replaced, the script is marked modified, the toolbar
// can undo, and one Undo gives the old text back.
TEST_F(winScriptEditorFind, ReplaceAllFromTheToolbarIsOneUndoStepOnTheWindowsText)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("red green red"));
    w.Script()->setModified(false);
    click(w.btnReplace);
    winScriptSearch* find = winScriptSearch::Instance(false);
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->efReplaceWith()->isVisible());
    find->efFind()->setText(QStringLiteral("RED"));
    find->efReplaceWith()->setText(QStringLiteral("blue"));
    QTest::mouseClick(find->pbReplaceAll(), Qt::LeftButton);

    EXPECT_EQ(find->stResult()->text(), QStringLiteral("2 replaced"));
    EXPECT_EQ(text(w), QStringLiteral("blue green blue"));
    EXPECT_TRUE(w.Script()->Modified());
    EXPECT_TRUE(w.btnUndo->isEnabled());
    w.vuvScript->editUndoAction();
    EXPECT_EQ(text(w), QStringLiteral("red green red"));
}

// Given a full-size window, when Replace All has replaced, then the result is drawn dark enough to read as a
// note rather than as a disabled control: its darkest pixel stands out from the window's ground by a
// contrast of at least 4.5 to 1.
TEST_F(winScriptEditorFind, TheReplacedCountIsDrawnReadably)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setGeometry(0, 0, 1920, 1080);
    w.setText(QStringLiteral("red green red"));
    click(w.btnReplace);
    winScriptSearch* find = winScriptSearch::Instance(false);
    ASSERT_NE(find, nullptr);
    QTest::keyClicks(find->efFind(), QStringLiteral("red"));
    QTest::keyClicks(find->efReplaceWith(), QStringLiteral("blue"));
    QTest::mouseClick(find->pbReplaceAll(), Qt::LeftButton);
    ASSERT_EQ(find->stResult()->text(), QStringLiteral("2 replaced"));

    const QImage drawn = find->grab(find->stResult()->geometry()).toImage();
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    double darkest = 1.0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            darkest = std::min(darkest, luminance(drawn.pixel(x, y)));
    const double ground = luminance(drawn.pixel(0, 0));
    EXPECT_GE((ground + 0.05) / (darkest + 0.05), 4.5);
}

// Given a picture-free script, when the find window colours every "green" with the second markup colour,
// then the window's ColorAll coloured the one match and the result says so.
TEST_F(winScriptEditorFind, TheFindWindowsSwatchesColourEveryMatchOfTheWindow)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("green, red and Green"));
    w.Script()->setModified(false);
    w.EditSearchAction(false);
    winScriptSearch* find = winScriptSearch::Instance(false);
    ASSERT_NE(find, nullptr);
    find->efFind()->setText(QStringLiteral("green"));
    QTest::mouseClick(find->cvColor(3), Qt::LeftButton, Qt::NoModifier,
                      QPoint(find->cvColor(3)->width() / 2, find->cvColor(3)->height() / 2));
    EXPECT_EQ(find->stResult()->text(), QStringLiteral("2 colored"));
    EXPECT_TRUE(w.Script()->Modified());
    const Color markup = w.MarkupColors().at(1);
    EXPECT_EQ(colorAt(w, 0, 1), markup);
    EXPECT_EQ(colorAt(w, 0, 16), markup);
    EXPECT_NE(colorAt(w, 0, 8), markup);
}

// The focus moves between the find window and the editor window as the window manager moves it.
using winScriptEditorFindWithWindowManager = winScriptEditorFind;

// Given a full-size window whose "red" the find window has just replaced, when the user clicks into the
// text (or, the second time, closes the find window), then the text has the keyboard focus: Ctrl+Z undoes
// the replacing, and the Edit menu offers Undo and Select All.
TEST_F(winScriptEditorFindWithWindowManager, TheTextTakesTheFocusBackAfterReplaceAll)
{
    ASSERT_TRUE(desktop::windowManagerRunning()) << "run through tools/with-window-manager.sh";
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() >= 1800 && w.isActiveWindow(); }, 20000));
    const auto editMenuIsTheTexts = [] {
        OrvelaMenuBar::shared().refresh();
        return OrvelaMenuBar::shared().findItem(QStringLiteral("EditUndo"))->isEnabled()
               && OrvelaMenuBar::shared().findItem(QStringLiteral("EditSelectAll"))->isEnabled();
    };

    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "closing the find window" : "clicking into the text");
        w.setText(QStringLiteral("red green red"));
        // Opened as the Replace button opens it: a click placed while the maximised window is still being
        // moved on a busy display can miss the button, and the focus after Replace All is what is tested here.
        w.EditSearchAction(true);
        ASSERT_TRUE(QTest::qWaitFor([] { return winScriptSearch::Instance(false) != nullptr; }, 20000));
        winScriptSearch* find = winScriptSearch::Instance(false);
        ASSERT_NE(find, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(find, 20000));
        desktop::click(find->efFind(), find->efFind()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return find->efFind()->hasFocus(); }, 20000));
        find->efFind()->clear();
        QTest::keyClicks(find->efFind(), QStringLiteral("red"));
        find->efReplaceWith()->clear();
        QTest::keyClicks(find->efReplaceWith(), QStringLiteral("blue"));
        desktop::click(find->pbReplaceAll(), find->pbReplaceAll()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return find->stResult()->text() == QStringLiteral("2 replaced"); }, 20000));
        ASSERT_EQ(text(w), QStringLiteral("blue green blue"));

        if (byClosing)
            find->close();
        else
            desktop::click(w.vuvScript, QPoint(40, 20));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow() && w.vuvScript->hasFocus(); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor(editMenuIsTheTexts, 20000));
        QTest::keyClick(w.vuvScript, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(w), QStringLiteral("red green red"));
        if (winScriptSearch* open = winScriptSearch::Instance(false))
            open->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return winScriptSearch::Instance(false) == nullptr; }, 20000));
    }
}
