// The window's geometry: the script list beside the pages through resizes, moving between screens with
// the dual-screen standby window, and the mini prompter reloaded once per completed resize.
#include "EditorWindowFixture.h"

#include "ImageButtonHB.h"
#include "ccScriptList.h"
#include "winTalentStandby.h"
#include "ccScriptFileMenu.h"
#include "RectangleShape.h"
#include "PrompterTextControl.h"
#include "clsPrompter.h"
#include "clsPrompterDoc.h"
#include "FTLine.h"
#include "mPreferences.h"

#include <QListWidget>

using namespace editortest;

using winScriptEditorLayout = EditorWindowFixture;

TEST_F(winScriptEditorLayout, TheScriptListSpansThePagePanelAndSitsBesideIt)
{
    winScriptEditor& w = newWindow();
    EXPECT_EQ(w.oScriptList->y(), 73);
    EXPECT_EQ(w.oScriptList->height(), 365);

    QTest::mouseClick(w.btnScriptList, Qt::LeftButton);
    EXPECT_TRUE(w.ScriptListOpened());
    EXPECT_TRUE(w.btnScriptList->IsActive());
    EXPECT_TRUE(w.oScriptList->isVisible());
    EXPECT_EQ(w.ppMain->width(), 875);
    EXPECT_EQ(w.ccTabMain->width(), 875);
    EXPECT_EQ(w.oScriptList->x(), 896);
    EXPECT_EQ(w.vuvScript->width(), 876);
    QTest::mouseClick(w.btnScriptList, Qt::LeftButton);
    EXPECT_FALSE(w.btnScriptList->IsActive());
    EXPECT_TRUE(w.oScriptList->isHidden());
    EXPECT_EQ(w.ppMain->width(), 1138);
    EXPECT_EQ(w.ccTabMain->width(), 1138);
    EXPECT_EQ(w.Content()->size(), QSize(1184, 459));

    // Through resizes the list keeps the page panel's height, and opens beside the button.
    const int width = w.Content()->width();
    w.resize(w.width() + 300, w.height() + 120);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.Content()->width() == width + 300; }));
    EXPECT_EQ(w.ppMain->width(), 1438);
    EXPECT_EQ(w.oScriptList->height(), w.ppMain->height());
    QTest::mouseClick(w.btnScriptList, Qt::LeftButton);
    EXPECT_EQ(w.oScriptList->x() + w.oScriptList->width(), w.btnScriptList->x());
    EXPECT_EQ(w.ppMain->x() + w.ppMain->width() + 10, w.oScriptList->x());
    EXPECT_EQ(w.oScriptList->y(), w.btnScriptList->y());
    EXPECT_EQ(w.oScriptList->height(), w.ppMain->height());
    // Resizing while it is open keeps the narrowing.
    w.resize(w.width() - 100, w.height());
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.Content()->width() == width + 200; }));
    EXPECT_EQ(w.oScriptList->x() + w.oScriptList->width(), w.btnScriptList->x());
    EXPECT_EQ(w.ppMain->x() + w.ppMain->width() + 10, w.oScriptList->x());
}

TEST_F(winScriptEditorLayout, MovingToAnotherScreenMovesTheStandbyWindow)
{
    ScreenHB::SetScreens(
        std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0), ScreenHB(QRect(1920, 0, 1920, 1080), 1.0)});
    struct Case {
        const char* name;
        bool dual;
        bool fullScreen;
        // What becomes of the standby window shown on screen 1: kept, reopened on screen 0, or closed.
        enum { Kept, OnScreen0, Closed } outcome;
    };
    const std::vector<Case> cases{
        {"both on", true, true, Case::OnScreen0},
        {"full screen off", true, false, Case::Closed},
        {"dual screen off", false, true, Case::Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        winScriptEditor& w = newWindow();
        w.move(100, 100);
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.x() == 100; }));
        QApplication::processEvents();
        EXPECT_EQ(w.ScreenIndex(), 0);
        setPref("DualScreenMode", true);
        setPref("FullScreenMode", true);
        mPrompter::ShowStandBy(&w);
        QPointer<winTalentStandby> standby = mPrompter::StandBy();
        ASSERT_NE(standby, nullptr);
        EXPECT_EQ(standby->geometry(), QRect(1920, 0, 1920, 1080));

        // Within the screen nothing happens.
        w.move(300, 120);
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.x() == 300; }));
        QApplication::processEvents();
        EXPECT_EQ(mPrompter::StandBy(), standby.data());

        setPref("DualScreenMode", c.dual);
        setPref("FullScreenMode", c.fullScreen);
        w.move(2100, 100);
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.ScreenIndex() == 1; }));
        switch (c.outcome) {
        case Case::Kept:
            EXPECT_EQ(mPrompter::StandBy(), standby.data());
            break;
        case Case::OnScreen0:
            ASSERT_NE(mPrompter::StandBy(), nullptr);
            EXPECT_NE(mPrompter::StandBy(), standby.data());
            EXPECT_EQ(mPrompter::StandBy()->geometry(), QRect(0, 0, 1920, 1080));
            break;
        case Case::Closed:
            EXPECT_EQ(mPrompter::StandBy(), nullptr);
            break;
        }
        mPrompter::CloseStandBy();
        w.Close();
    }
}

TEST_F(winScriptEditorLayout, ALiveResizeOnTheOperatorPageReloadsTheMiniPrompterOnce)
{
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("Some words to prompt."));
    // On the Edit page a resize leaves the mini prompter alone.
    const int width = w.Content()->width();
    w.resize(w.width() + 50, w.height());
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.Content()->width() == width + 50; }));
    w.FinishResize();
    EXPECT_EQ(mini(w)->displays, 0);

    w.SetTabPanel(EditorPage::Operator);
    const int before = mini(w)->displays;
    const int editorWidth = w.vuvScript->width();
    for (int step = 1; step <= 4; ++step) {
        w.resize(w.width() + 20, w.height() + 10);
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.Content()->width() == width + 50 + 20 * step; }));
    }
    EXPECT_EQ(w.vuvScript->width(), editorWidth + 80);
    EXPECT_EQ(mini(w)->displays, before);
    ASSERT_TRUE(testsupport::waitUntil([&] { return mini(w)->displays == before + 1; }));
    testsupport::pump(2 * winScriptEditor::kResizeSettleMs);
    EXPECT_EQ(mini(w)->displays, before + 1);

    // Back on the Edit page the controls resized meanwhile keep following the window.
    w.SetTabPanel(EditorPage::Edit);
    QApplication::processEvents();
    EXPECT_EQ(w.vuvScript->width(), editorWidth + 80);
    EXPECT_EQ(w.rectHome->width(), editorWidth + 80);
    w.resize(w.width() - 30, w.height());
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.vuvScript->width() == editorWidth + 50; }));
    EXPECT_EQ(w.btnPrompt->x() + w.btnPrompt->width(), w.ppMain->width() - (1138 - (1081 - 11 + 24)));
}

// Given a window resized before its Operator page was ever shown, when the user opens it, then the mini
// prompter covers what the file panel covers on the Home page at that size.
TEST_F(winScriptEditorLayout, TheMiniPrompterFillsAWindowResizedBeforeItsPageWasShown)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1300, 700)}) {
        SCOPED_TRACE(size.width());
        winScriptEditor& w = newWindow();
        w.setText(QStringLiteral("Some words to prompt."));
        w.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.setGeometry(QRect(QPoint(0, 0), size));
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.size() == size; }, 20000));
        w.FinishResize();

        w.SetTabPanel(EditorPage::Operator);
        ccMiniPrompterDirect* m = w.MiniPrompter();
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m->Pane().PrompterTimer() != nullptr; }, 20000));
        const QRect operatorRect = m->geometry();
        w.SetTabPanel(EditorPage::Home);
        QApplication::processEvents();
        EXPECT_EQ(operatorRect, w.oFileMenu->geometry());
    }
}

// Given a full-HD window, when the user opens its Home page, then Help and Info keep to the file panel's top
// right corner, and Open offers the scripts and documents it reads under that name.
TEST_F(winScriptEditorLayout, TheHomePageKeepsHelpAndInfoTopRightAndOpenNamesWhatItReads)
{
    winScriptEditor& w = newWindow();
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setGeometry(0, 0, 1920, 1080);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.width() == 1920; }, 20000));
    w.SetTabPanel(EditorPage::Home);
    QApplication::processEvents();
    ccScriptFileMenu& panel = *w.oFileMenu;
    ASSERT_GT(panel.width(), 1700);
    EXPECT_EQ(panel.btnHelp->y(), 11);
    EXPECT_EQ(panel.width() - (panel.btnAbout->x() + panel.btnAbout->width()), 576 - 532 - 24);
    EXPECT_EQ(panel.width() - (panel.btnHelp->x() + panel.btnHelp->width()), 576 - 496 - 24);

    files->enqueue(QString());
    QTest::mouseClick(panel.btnOpen, Qt::LeftButton, Qt::NoModifier, panel.btnOpen->rect().center());
    ASSERT_FALSE(files->requests().empty());
    ASSERT_FALSE(files->requests().back().filters.isEmpty());
    EXPECT_TRUE(files->requests().back().filters.first().startsWith(QStringLiteral("Scripts and Documents (*.asc ")))
        << files->requests().back().filters.first().toStdString();
}

// Given the Operator page of a full-HD window prompting a long script, when the user opens the script list,
// then the mini prompter lays its text out again for its narrower column, and again when the list closes.
TEST_F(winScriptEditorLayout, TheMiniPrompterLaysItsTextOutAgainWhenTheScriptListOpens)
{
    winScriptEditor& w = newWindow();
    QString words;
    for (int i = 0; i < 400; ++i)
        words += QStringLiteral("prompting ");
    w.setText(words);
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setGeometry(0, 0, 1920, 1080);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.width() == 1920; }, 20000));
    w.FinishResize();
    w.SetTabPanel(EditorPage::Operator);
    ccMiniPrompterDirect* m = w.MiniPrompter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->Pane().PrompterTimer() != nullptr; }, 20000));
    clsPrompter& p = m->ScrollModel();
    const auto column = [&] {
        return int64_t(m->width()) - int64_t(p.LeftMarginWidth()) - int64_t(p.RightMarginWidth());
    };
    const auto laidOutForTheColumn = [&] { return int64_t(m->PaneTextControl()->width()) == column(); };
    ASSERT_TRUE(QTest::qWaitFor(laidOutForTheColumn, 20000));
    const int wide = m->width();

    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        QTest::mouseClick(w.btnScriptList, Qt::LeftButton, Qt::NoModifier, w.btnScriptList->rect().center());
        ASSERT_EQ(w.ScriptListOpened(), open);
        ASSERT_TRUE(testsupport::waitUntil([&] { return (m->width() < wide) == open; }, 20000));
        EXPECT_TRUE(QTest::qWaitFor(laidOutForTheColumn, 20000))
            << m->PaneTextControl()->width() << " for a column of " << column();
    }
}

// Given a window with a script whose long paragraphs wrap, its Operator page showing, when the user makes
// the window full-HD, then every line of the mini prompter ends inside the text column it shows: in the
// model, and in the picture, where no text reaches into the right margin beside the time box. Before the
// mend the copy was laid out at the panel's width, wider than the column: a line ran under the time box, or
// lost its last letter at the panel's edge ("reporte").
TEST_F(winScriptEditorLayout, TheMiniPrompterWrapsEveryLineInsideItsColumn)
{
    QStringList paragraphs;
    for (int i = 0; i < 8; ++i)
        paragraphs << QStringLiteral("Our traffic reporter says the drivers at the toll booths report long queues on "
                                     "every lane of the bridge this morning, and the reporters on the ground agree.");
    for (const int64_t margin : {int64_t(30), int64_t(0)}) {
        SCOPED_TRACE(margin);
        mPreferences::setPrompterMargin(margin);
        winScriptEditor& w = newWindow();
        w.setText(paragraphs.join(QLatin1Char('\n')));
        showAt(w, QSize(1300, 800));
        clickTab(w, EditorPage::Operator);
        ccMiniPrompterDirect* m = w.MiniPrompter();
        ASSERT_NE(m, nullptr);
        clsPrompter& p = m->ScrollModel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m->Pane().PrompterTimer() != nullptr; }, 20000));

        w.setGeometry(QRect(0, 0, 1920, 1080));
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.size() == QSize(1920, 1080); }, 20000));
        w.FinishResize();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m->Pane().PrompterTimer() != nullptr; }, 20000));
        // What the operator sees; drawing lays out whatever is due first.
        const QImage picture = m->Canvas()->grab().toImage();
        ASSERT_GT(picture.width(), 1800);

        const double columnRight = double(picture.width()) - p.RightMarginWidth();
        clsPrompterDoc& doc = *p.Doc();
        const double s = m->PaneTextControl()->getDisplayScale();
        double widest = 0;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
            const std::shared_ptr<FTParagraph> par = doc.getParagraph(i);
            const double left = p.LeftMarginWidth() + (doc.getLeftMarginWidth() + par->getLeftMarginWidth()) * s;
            ASSERT_GT(par->getLineCount(), 1) << i;
            for (int64_t j = 0; j < par->getLineCount(); ++j) {
                const double indent = j == 0 ? par->getFirstIndentWidth(s) : 0;
                widest = std::max(widest, left + indent + par->getLine(j)->getWidth(s));
            }
        }
        EXPECT_LE(widest, columnRight);
        EXPECT_GT(widest, columnRight - 200) << "the lines fill the column";

        // Below the time box, no text is drawn right of the column.
        const QRgb background = p.BackgroundColor.toQColor().rgb();
        int inkRight = -1;
        for (int y = 40; y < picture.height(); ++y)
            for (int x = picture.width() - 1; x > inkRight; --x)
                if (picture.pixel(x, y) != background) {
                    inkRight = x;
                    break;
                }
        EXPECT_GT(inkRight, 0);
        EXPECT_LT(inkRight, int(columnRight)) << "text drawn into the margin or cut off at the edge";
        w.Close();
    }
}

TEST_F(winScriptEditorLayout, EveryScriptListShowsTheTitleASaveAsGave)
{
    winScriptEditor& first = newWindow();
    winScriptEditor& second = newWindow();
    auto titles = [](winScriptEditor& w) {
        QStringList shown;
        for (int i = 0; i < w.oScriptList->lst->count(); ++i)
            shown << w.oScriptList->lst->item(i)->text();
        return shown;
    };
    EXPECT_EQ(titles(second), (QStringList{"Untitled 1", "Untitled 2"}));
    files->enqueue(folder.filePath(QStringLiteral("Opening.ov6s")));
    emit first.oFileMenu->SaveAs();
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Opening.ov6s[*]"));
    EXPECT_EQ(titles(first), (QStringList{"Opening.ov6s", "Untitled 2"}));
    EXPECT_EQ(titles(second), (QStringList{"Opening.ov6s", "Untitled 2"}));
}
