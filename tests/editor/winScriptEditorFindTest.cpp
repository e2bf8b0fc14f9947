// The find window on a real script editor window: its commands reach the window's text, one undo step each.
#include "ColorButtonHB.h"
#include "EditorCommandsFixture.h"
#include "FTDocument.h"
#include "winScriptSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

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
    winScriptEditor& w = shownWindow(1);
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

// Given a picture-free script, when the find window colours every "green" with the second markup colour,
// then the window's ColorAll coloured the one match and the result says so.
TEST_F(winScriptEditorFind, TheFindWindowsSwatchesColourEveryMatchOfTheWindow)
{
    winScriptEditor& w = shownWindow(1);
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
