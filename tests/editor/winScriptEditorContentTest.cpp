// Putting a script into the window: the loads and their margins, a malformed document, the binding and
// the mini prompter, the pages and their entry work, edits marking the script, and applied settings.
#include "EditorWindowFixture.h"

#include "FTLine.h"
#include "FTParagraphStyle.h"
#include "FTScrollbar.h"
#include "FTTab.h"
#include "ImageButtonHB.h"
#include "PrompterTextControl.h"
#include "RuntimeException.h"
#include "clsMacColorPicker.h"
#include "clsNSColorPanelMBS.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <algorithm>

using namespace editortest;

namespace {

std::vector<double> margins(winScriptEditor& w)
{
    FTDocument& d = *w.getDoc();
    return {d.getLeftMargin(), d.getRightMargin(), d.getTopMargin(), d.getBottomMargin()};
}

bool inhibited(winScriptEditor& w)
{
    const bool was = w.vuvScript->setInhibitUpdates(true);
    w.vuvScript->setInhibitUpdates(was);
    return was;
}

// The document XML of a two-paragraph document whose margins are half an inch.
QString wideMarginsXml()
{
    FormattedText control;
    control.Event_Open();
    control.setText(QStringLiteral("one\ntwo"));
    control.setMargins(0.5, 0.5, 0.5, 0.5);
    return control.getDoc()->getXML();
}

// The right edge of the editor's widest line, in the editor control's pixels, and the right edge of what
// the control shows of its text: its display, left of its vertical scroll bar.
struct LineEnds {
    double widest = 0;
    double visible = 0;
};

LineEnds lineEnds(winScriptEditor& w)
{
    FormattedText& control = *w.vuvScript;
    FTDocument& d = *control.getDoc();
    LineEnds ends;
    for (int64_t i = 0; i < d.getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraph> p = d.getParagraph(i);
        const double left = d.getLeftMarginWidth() + p->getLeftMarginWidth();
        for (int64_t j = 0; j < p->getLineCount(); ++j) {
            const double indent = j == 0 ? p->getFirstIndentWidth(1.0) : 0;
            ends.widest = std::max(ends.widest, left + indent + p->getLine(j)->getWidth(1.0));
        }
    }
    ends.visible = double(control.getDisplayWidth());
    if (w.vScroll->isVisible())
        ends.visible = std::min(ends.visible, double(w.vScroll->mapToGlobal(QPoint(0, 0)).x()
                                                     - control.mapToGlobal(QPoint(0, 0)).x()));
    return ends;
}

// The first paragraph's layout: per line its first character, length and width, then the stop of each tab.
std::vector<std::vector<double>> layoutOf(winScriptEditor& w)
{
    const std::shared_ptr<FTParagraph> paragraph = w.getDoc()->getParagraph(0);
    // The control composes what typing changed on its next update.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !paragraph->isDirty(); }));
    std::vector<std::vector<double>> layout;
    for (int64_t i = 0; i < paragraph->getLineCount(); ++i) {
        const std::shared_ptr<FTLine> line = paragraph->getLine(i);
        layout.push_back({double(line->getParagraphOffset()), double(line->getLength()), line->getWidth(1.0)});
    }
    std::vector<double> stops;
    for (int64_t i = 0; i < paragraph->getItemCount(); ++i)
        if (const auto tab = std::dynamic_pointer_cast<FTTab>(paragraph->getItem(i)))
            stops.push_back(tab->tabPosition);
    layout.push_back(stops);
    return layout;
}

} // namespace

using winScriptEditorContent = EditorWindowFixture;

TEST_F(winScriptEditorContent, EveryLoadGivesTheDefaultMargins)
{
    winScriptEditor& w = newWindow();
    const std::vector<double> tenth(4, 0.1);
    w.setXML(wideMarginsXml());
    EXPECT_EQ(text(w, 1), QStringLiteral("two"));
    EXPECT_EQ(margins(w), tenth);
    w.setRTF(QByteArray("{\\rtf1\\ansi\\margl2880 Hello}"));
    EXPECT_EQ(text(w), QStringLiteral("Hello"));
    EXPECT_EQ(margins(w), tenth);
    w.setText(QStringLiteral("plain"));
    EXPECT_EQ(margins(w), tenth);
    // An empty document is one empty paragraph.
    w.setXML(QStringLiteral("   "));
    EXPECT_EQ(w.getDoc()->getParagraphCount(), 1);
    EXPECT_EQ(margins(w), tenth);
}

TEST_F(winScriptEditorContent, AMalformedDocumentLeavesOneEmptyParagraphAndReachesTheCaller)
{
    winScriptEditor& w = newWindow();
    for (bool inhibitedBefore : {false, true}) {
        SCOPED_TRACE(inhibitedBefore);
        w.setText(QStringLiteral("kept?"));
        w.vuvScript->setInhibitUpdates(inhibitedBefore);
        // UpdateUI would disable Redo, which has nothing to redo.
        w.btnRedo->setEnabled(true);
        EXPECT_THROW(w.setXML(QStringLiteral("<root><FTDocument><Paragraphs><FTParagraph>")), XmlException);
        EXPECT_EQ(w.getDoc()->getParagraphCount(), 1);
        EXPECT_EQ(text(w), QString());
        EXPECT_EQ(inhibited(w), inhibitedBefore);
        EXPECT_TRUE(w.btnRedo->isEnabled());
        w.vuvScript->setInhibitUpdates(false);
    }
    w.setXML(wideMarginsXml());
    EXPECT_FALSE(w.btnRedo->isEnabled());
}

TEST_F(winScriptEditorContent, SetTabPanelIgnoresOtherIndexesAndFocusesTheEditor)
{
    winScriptEditor& w = newWindow();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QSignalSpy changes(w.ccTabMain, &cCustomTabs::Change);
    w.SetTabPanel(EditorPage(-1));
    w.SetTabPanel(EditorPage(3));
    EXPECT_EQ(w.ccTabMain->Value(), 1);
    EXPECT_EQ(changes.count(), 0);
    w.cboFont->setFocus();
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.cboFont->hasFocus(); }));
    w.SetTabPanel(EditorPage::Edit);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(w.vuvScript->hasFocus());
    w.SetTabPanel(EditorPage::Home);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(w.ppMain->currentIndex(), 0);
}

TEST_F(winScriptEditorContent, BindingKeepsOneStoppedMiniPrompterAndNoScriptKeepsTheTitle)
{
    winScriptEditor& w = newWindow();
    CountingMiniPrompter* first = mini(w);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), w.ppMain->page(EditorPage::Operator));
    EXPECT_EQ(first->geometry(), w.oFileMenu->geometry());
    EXPECT_EQ(first->Pane().PrompterTimer(), nullptr);
    w.DonePrompting();
    EXPECT_NE(first->Pane().PrompterTimer(), nullptr);
    w.setScript(w.Script());
    EXPECT_EQ(mini(w), first);
    EXPECT_EQ(first->Pane().PrompterTimer(), nullptr);

    const std::shared_ptr<clsScript> script = w.Script();
    w.setScript(nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled 1[*]"));
    EXPECT_EQ(w.Script(), nullptr);
    w.setScript(script);
}

TEST_F(winScriptEditorContent, TheOperatorPageShowsTheScriptWithThePreferredSpacing)
{
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("one\ntwo\nthree"));
    QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), 2.0);
    w.Script()->setModified(false);
    // Without a mini prompter, entering the page makes one and hands it the script.
    delete w.MiniPrompter();
    w.Script()->MiniPrompter = nullptr;
    picker.ShowColorPicker(&w, QStringLiteral("Cue Color"), Color::black(), {}, QStringLiteral("Cue"), false);
    ASSERT_TRUE(picker.panel()->isVisible());

    w.SetTabPanel(EditorPage::Operator);
    ASSERT_NE(mini(w), nullptr);
    EXPECT_EQ(mini(w)->displays, 1);
    EXPECT_FALSE(picker.panel()->isVisible());
    // The prompter's copy takes the preferred spacing; the script keeps its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mini(w)->Pane().PrompterTimer() != nullptr; }, 20000));
    for (int64_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(mini(w)->PaneTextControl()->getDoc()->getParagraph(i)->getLineSpacing(), 2.0) << i;
        EXPECT_DOUBLE_EQ(w.getDoc()->getParagraph(i)->getLineSpacing(), 1.0) << i;
    }
    EXPECT_FALSE(w.Script()->Modified());
    EXPECT_TRUE(w.OperatorPageShown());

    picker.ShowColorPicker(&w, QStringLiteral("Cue Color"), Color::black(), {}, QStringLiteral("Cue"), false);
    w.SetTabPanel(EditorPage::Home);
    EXPECT_FALSE(picker.panel()->isVisible());
    EXPECT_EQ(mini(w)->displays, 1);
}

// Given a script saved from a full-HD window, when the user opens it with File > Open in a narrower
// window, then every line ends inside what the editor shows, left of its scroll bar. Before the mend the
// text kept the page width of the window it was saved from ("...drivers at the tol") until a resize.
TEST_F(winScriptEditorContent, AScriptSavedFromAWideWindowIsLaidOutForTheNarrowerOneItOpensIn)
{
    winScriptEditor& wide = newWindow();
    showAt(wide, QSize(1920, 1080));
    QStringList paragraphs;
    for (int i = 0; i < 6; ++i)
        paragraphs << QStringLiteral("Traffic is heavy this morning and the drivers at the toll booths report long "
                                     "queues on every lane of the bridge, paragraph %1.")
                          .arg(i)
                          .repeated(3);
    wide.setText(paragraphs.join(QLatin1Char('\n')));
    const QString file = folder.filePath(QStringLiteral("Traffic.ov6s"));
    files->enqueue(file);
    ASSERT_TRUE(wide.Script()->SaveAs());
    ASSERT_GT(wide.getDoc()->getPageWidth() * 72, 1500);
    wide.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    winScriptEditor& narrow = newWindow();
    showAt(narrow, QSize(1200, 800));
    // The menu acts on the window the user is in: wait until the new one is active and current.
    narrow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&narrow));
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager.GetCurrentEditor() == &narrow; }));
    // File > Open, from the Edit page the window opened on.
    ASSERT_EQ(narrow.ccTabMain->Value(), int64_t(EditorPage::Edit));
    files->enqueue(file);
    manager.FileOpenAction();

    ASSERT_EQ(manager.ScriptList().ItemCount(), 1);
    const std::shared_ptr<clsScript> script = manager.ScriptList().Item(0);
    ASSERT_EQ(QFileInfo(script->File()), QFileInfo(file));
    auto* shown = dynamic_cast<winScriptEditor*>(script->Editor());
    ASSERT_NE(shown, nullptr);
    ASSERT_LT(shown->width(), 1300);
    const LineEnds ends = lineEnds(*shown);
    EXPECT_LE(ends.widest, ends.visible);
    EXPECT_GT(ends.widest, ends.visible - 200) << "the lines fill the narrower window";
    EXPECT_GT(shown->getDoc()->getParagraph(0)->getLineCount(), 1);
}

TEST_F(winScriptEditorContent, TypingMarksTheBoundScriptModified)
{
    winScriptEditor* lone = unboundWindow();
    lone->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lone));
    lone->vuvScript->setFocus();
    QTest::keyClicks(lone->vuvScript, QStringLiteral("x")); // nothing to mark, nothing breaks
    EXPECT_EQ(text(*lone), QStringLiteral("x"));

    winScriptEditor& w = newWindow();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.vuvScript->setFocus();
    EXPECT_FALSE(w.Script()->Modified());
    EXPECT_FALSE(w.btnUndo->isEnabled());
    QTest::keyClicks(w.vuvScript, QStringLiteral("hi"));
    EXPECT_EQ(text(w), QStringLiteral("hi"));
    EXPECT_TRUE(w.Script()->Modified());
    EXPECT_TRUE(w.ContentsChanged());
    // The toolbar's Undo follows at once, as the Edit menu does.
    EXPECT_TRUE(w.btnUndo->isEnabled());
}

TEST_F(winScriptEditorContent, AppliedSettingsChangeOnlyTheSpacingOfExistingText)
{
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("alpha\nbeta"));
    const QString fontBefore = w.vuvScript->selectionFontName();
    QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), 1.5);
    QRT_Preferences::setStringValue(QStringLiteral("StyleFont"), QStringLiteral("Courier New"));
    w.PreferencesChanged();
    for (int64_t i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(w.getDoc()->getParagraph(i)->getLineSpacing(), 1.5) << i;
    EXPECT_EQ(w.vuvScript->selectionFontName(), fontBefore);
    EXPECT_EQ(text(w, 1), QStringLiteral("beta"));

    // On the Operator page the mini prompter reloads, unless the prompter fills a screen.
    w.SetTabPanel(EditorPage::Operator);
    for (bool fullScreen : {true, false}) {
        setPref("FullScreenMode", fullScreen);
        const int before = mini(w)->reloads;
        w.PreferencesChanged();
        EXPECT_EQ(mini(w)->reloads - before, fullScreen ? 0 : 1) << fullScreen;
    }
}

TEST_F(winScriptEditorContent, AppliedSettingsRestyleALoneEmptyParagraph)
{
    winScriptEditor& w = newWindow();
    ASSERT_NE(w.vuvScript_DefaultParagraphStyle(), nullptr);
    QRT_Preferences::setStringValue(QStringLiteral("StyleFont"), QStringLiteral("Courier New"));
    QRT_Preferences::setIntegerValue(QStringLiteral("StyleTextSize"), 20);
    QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), 2.5);
    ASSERT_FALSE(w.Script()->Modified());
    w.PreferencesChanged();
    const auto style = w.getDoc()->getParagraphStyle(-1);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->getFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(w.getDoc()->getParagraphCount(), 1);
    EXPECT_DOUBLE_EQ(w.getDoc()->getParagraph(0)->getLineSpacing(), 2.5);
    // Restyling an empty script is no change of the user's: closing it asks nothing.
    EXPECT_FALSE(w.Script()->Modified());
    EXPECT_FALSE(w.vuvScript->isUndoActionAvailable());
    // A script already changed stays changed.
    w.Script()->setModified(true);
    w.PreferencesChanged();
    EXPECT_TRUE(w.Script()->Modified());
}

// Given a new full-HD script with "Weather⇥2:00⇥Anna" typed, when the user types over the line
// (Shift+Home, "x") and undoes both steps, then the paragraph lays out as before the edit, on one line, and
// stays so after Select All, Delete and typing the line again. The restored paragraph had lost the default
// tab stops: every tab ran to the end of the line, the three words stood on three lines, and the paragraph
// stayed so until the file was opened again.
TEST_F(winScriptEditorContent, UndoingTypingOverATabbedLineLaysItOutAsBefore)
{
    winScriptEditor& w = shownWindow();
    const auto typeLine = [&] {
        QTest::keyClicks(w.vuvScript, QStringLiteral("Weather"));
        QTest::keyClick(w.vuvScript, Qt::Key_Tab);
        QTest::keyClicks(w.vuvScript, QStringLiteral("2:00"));
        QTest::keyClick(w.vuvScript, Qt::Key_Tab);
        QTest::keyClicks(w.vuvScript, QStringLiteral("Anna"));
    };
    typeLine();
    ASSERT_EQ(text(w), QStringLiteral("Weather\t2:00\tAnna"));
    const std::vector<std::vector<double>> before = layoutOf(w);
    ASSERT_EQ(before.size(), 2u) << "one line and the tabs' stops";

    QTest::keyClick(w.vuvScript, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(w.vuvScript, QStringLiteral("x"));
    ASSERT_EQ(text(w), QStringLiteral("x"));
    QTest::keyClick(w.vuvScript, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.vuvScript, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(text(w), QStringLiteral("Weather\t2:00\tAnna"));
    EXPECT_EQ(layoutOf(w), before);

    QTest::keyClick(w.vuvScript, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.vuvScript, Qt::Key_Delete);
    ASSERT_EQ(text(w), QString());
    typeLine();
    EXPECT_EQ(layoutOf(w), before);
}
