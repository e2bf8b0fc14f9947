// The Edit page's commands and the Format and Edit menus through the real window: styles, the default
// paragraph style, undo and the bookmark, line spacing, the markup colours, colour-all, change case,
// spelling and the find commands, and pictures of both toolbars.
#include "EditorCommandsFixture.h"

#include "ColorButtonHB.h"
#include "EventGuard.h"
#include "FTParagraphStyle.h"
#include "FTStyleRun.h"
#include "VUVUndoManager.h"
#include "mPreferences.h"
#include "winScriptMarkupColor.h"
#include "winScriptSearch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

using namespace editortest;

namespace {

// Selects from one paragraph and offset to another, as the tests use the pair (paragraph, offset).
// It then refreshes the view and the window's UI the way a user's selection would, so the buttons
// show the new selection before a command runs.
void select(winScriptEditor& w, int64_t p0, int64_t o0, int64_t p1, int64_t o1)
{
    w.getDoc()->selectSegment(p0, o0, p1, o1);
    // The view is updated before UpdateUI, so the window's controls are set from the view's new
    // state.
    w.vuvScript->update(true, true);
    w.UpdateUI();
}

// Returns the name of the step the next undo would take, so a test can check which command
// recorded the last step.
QString undoName(winScriptEditor& w)
{
    return w.vuvScript->getUndoManager()->getUndoName();
}

// Reaches the document's protected start of its background passes, and its spell-check pass.
struct PassStarter : FTDocument {
    using FTDocument::startThreads;
    using FTDocument::spellCheckTimer;
};

} // namespace

using winScriptEditorCommandsFormat = EditorCommandsFixture;

// --- styles ---

TEST_F(winScriptEditorCommandsFormat, DefaultParagraphStyleComesFromTheSettings)
{
    // A fresh window with nothing stored for the style settings, so the first checks see the
    // built-in defaults.
    winScriptEditor& w = newWindow();
    const std::shared_ptr<FTParagraphStyle> style = w.vuvScript_DefaultParagraphStyle();
    ASSERT_NE(style, nullptr);
    // With no stored settings the defaults are Times New Roman at 12 points, with no bold, italic,
    // underline or strike-through, and single line spacing.
    EXPECT_EQ(style->getFontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(style->getFontSize(), 12);
    EXPECT_FALSE(style->getBold());
    EXPECT_FALSE(style->getItalic());
    EXPECT_FALSE(style->getUnderline());
    EXPECT_FALSE(style->getStrikeThrough());
    EXPECT_EQ(style->getLineSpacing(), 1.0);
    // Exactly these seven are defined.
    EXPECT_TRUE(style->isFontNameDefined() && style->isFontSizeDefined() && style->isBoldDefined()
                && style->isItalicDefined() && style->isUnderlineDefined() && style->isStrikeThroughDefined()
                && style->isLineSpacingDefined());
    // Colours, character spacing, script level, alignment, indents, margins and paragraph spacing
    // all stay undefined, so the default style sets only the seven attributes checked above.
    EXPECT_FALSE(style->isTextColorDefined() || style->isBackgroundColorDefined() || style->isCharacterSpacingDefined()
                 || style->isScriptLevelDefined() || style->isAlignmentDefined() || style->isFirstIndentDefined()
                 || style->isLeftMarginDefined() || style->isRightMarginDefined() || style->isBeforeSpaceDefined()
                 || style->isAfterSpaceDefined());
    // Stored settings reach it.
    QRT_Preferences::setStringValue(QStringLiteral("StyleFont"), QStringLiteral("Arial"));
    QRT_Preferences::setIntegerValue(QStringLiteral("StyleTextSize"), 18);
    QRT_Preferences::setBooleanValue(QStringLiteral("StyleStrikethrough"), true);
    QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), 2.5);
    // The style is built again at each call, so settings stored after the window opened already
    // show here: Arial, 18 points, strike-through and spacing 2.5.
    const auto stored = w.vuvScript_DefaultParagraphStyle();
    EXPECT_EQ(stored->getFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(stored->getFontSize(), 18);
    EXPECT_TRUE(stored->getStrikeThrough());
    EXPECT_EQ(stored->getLineSpacing(), 2.5);
}

TEST_F(winScriptEditorCommandsFormat, BoldOnASelectionLightsTheButtonAndIsOneUndoStep)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("Hello world"));
    // Selects "Hello", offsets 0 to 5 of the only paragraph.
    select(w, 0, 0, 0, 5);
    click(w.btnBold);
    EXPECT_TRUE(w.vuvScript->selectionBold(false));
    EXPECT_TRUE(w.btnBold->IsActive());
    // UpdateUI refreshes the Undo button's enabled state. A disabled Undo button ignores its
    // action, as ADisabledUndoButtonDoesNothing shows, so the click needs this step first.
    w.UpdateUI();
    click(w.btnUndo);
    EXPECT_FALSE(w.vuvScript->selectionBold(false));
}

TEST_F(winScriptEditorCommandsFormat, CoincidingSelectionEndsBecomeACaretBeforeAStyleCommand)
{
    // Pointers to the window's button members let one loop click each button in turn on the same
    // window.
    ImageButtonHB* winScriptEditor::*buttons[] = {&winScriptEditor::btnBold, &winScriptEditor::btnItalic,
                                                  &winScriptEditor::btnUnderline, &winScriptEditor::btnAlignCenter,
                                                  &winScriptEditor::btnIndent};
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("Hello world"));
    for (auto button : buttons) {
        // A range whose two ends are equal (offset 3 to offset 3) still counts as a selection, as
        // the next line asserts. Each command must turn it into a caret at offset 3.
        w.getDoc()->setSelectionRange(0, 3, 0, 3);
        ASSERT_TRUE(w.getDoc()->isSelected());
        click(w.*button);
        EXPECT_FALSE(w.getDoc()->isSelected());
        EXPECT_EQ(w.getDoc()->getInsertionOffset().offset, 3);
    }
    // The menu's items do the same.
    w.getDoc()->setSelectionRange(0, 4, 0, 4);
    // The Size24 menu item runs through the window's menu handler, with both ends of the selection
    // at offset 4.
    ASSERT_TRUE(w.callMenuHandler(QStringLiteral("Size24")));
    EXPECT_FALSE(w.getDoc()->isSelected());
    EXPECT_EQ(w.getDoc()->getInsertionOffset().offset, 4);
}

// Given "one" and "two" on a full-screen window, when the user centres the first paragraph and then indents
// it with the toolbar's buttons, each undo through Ctrl+Z takes away only the last command, back to the
// exact document of before it, and Redo brings both back.
TEST_F(winScriptEditorCommandsFormat, UndoingAnAlignmentKeepsTheIndentMadeAfterIt)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    // The window is given a fixed full-screen size, so the centre of the view used for the mouse
    // click falls inside the text area.
    w.setGeometry(0, 0, 1920, 1080);
    w.setText(QStringLiteral("one\ntwo"));
    // The keyboard steps below send Ctrl+Z straight to the view. The window must therefore be
    // active and the view must hold the focus, which the click and the two waits ensure.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.vuvScript, Qt::LeftButton, Qt::NoModifier, w.vuvScript->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.vuvScript; }));
    // A caret at offset 1 of the first paragraph, so the paragraph commands act on paragraph 0
    // only.
    select(w, 0, 1, 0, 1);
    FTDocument& doc = *w.getDoc();
    // XML snapshots record the whole document. Each undo and redo below must give back one of them
    // exactly, not merely a similar document.
    const QString plain = doc.getXML();
    click(w.btnAlignCenter);
    const QString centred = doc.getXML();
    click(w.btnIndent);
    const QString indented = doc.getXML();
    ASSERT_DOUBLE_EQ(doc.getParagraph(0)->getParagraphAttributes().firstIndent, 1.0);
    ASSERT_NE(centred, indented);

    // Sends Z with the given modifiers to the view and returns the document's XML afterwards.
    const auto press = [&](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(w.vuvScript, Qt::Key_Z, modifiers);
        return doc.getXML();
    };
    EXPECT_EQ(press(Qt::ControlModifier), centred) << "the indent is a step of its own";
    EXPECT_EQ(press(Qt::ControlModifier), plain);
    // Ctrl+Shift+Z redoes: first the centring, then the indent.
    EXPECT_EQ(press(Qt::ControlModifier | Qt::ShiftModifier), centred);
    EXPECT_EQ(press(Qt::ControlModifier | Qt::ShiftModifier), indented);
    // After both redos, the alignment set by the centre button and the indent of 1.0 are both
    // present again.
    EXPECT_EQ(int64_t(doc.getParagraph(0)->getAlignment()), 2);
    EXPECT_DOUBLE_EQ(doc.getParagraph(0)->getParagraphAttributes().firstIndent, 1.0);
}

TEST_F(winScriptEditorCommandsFormat, FormatMenuItemsReachTheSelection)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("Hello world"));
    select(w, 0, 0, 0, 5);
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("Size32")));
    EXPECT_EQ(w.vuvScript->selectionFontSize(), 32);
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("StyleItalic")));
    EXPECT_TRUE(w.vuvScript->selectionItalic(false));
    // StylePlain clears the italic set by the previous item on the same selection.
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("StylePlain")));
    EXPECT_FALSE(w.vuvScript->selectionItalic(false));
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("AlignmentRight")));
    // AlignmentRight leaves the selection with alignment value 3. The centre button in the test
    // above left value 2.
    EXPECT_EQ(int64_t(w.vuvScript->selectionAlignment()), 3);
}

TEST_F(winScriptEditorCommandsFormat, FontBoxesApplyToTheSelectionAndFocusTheEditor)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("Hello world"));
    // Selects "world", offsets 6 to 11. "Hello " before it keeps its font.
    select(w, 0, 6, 0, 11);
    w.changeFont(QStringLiteral("Arial"));
    EXPECT_EQ(w.vuvScript->selectionFontName(), QStringLiteral("Arial"));
    // Focus is moved to the size box first, so the last check shows that changeFontSize gives the
    // focus back to the editor.
    w.cboFontSize->setFocus();
    w.changeFontSize(48);
    EXPECT_EQ(w.vuvScript->selectionFontSize(), 48);
    EXPECT_TRUE(w.vuvScript->hasFocus());
}

// --- undo and the bookmark ---

TEST_F(winScriptEditorCommandsFormat, ADisabledUndoButtonDoesNothing)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("Hello"));
    select(w, 0, 0, 0, 5);
    click(w.btnBold);
    ASSERT_TRUE(w.vuvScript->isUndoActionAvailable());
    // The button is disabled directly and its Action signal is emitted by hand, as a stray signal
    // would arrive. The handler checks the button, so the bold stays.
    w.btnUndo->setEnabled(false);
    emit w.btnUndo->Action(false);
    EXPECT_TRUE(w.vuvScript->selectionBold(false));
}

TEST_F(winScriptEditorCommandsFormat, TheBookmarkReplacesTheSelectionAsOneUndoStep)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("abcdef"));
    // Selects "bcd" (offsets 1 to 4). The bookmark replaces it with "*", which gives "a*ef".
    select(w, 0, 1, 0, 4);
    click(w.btnCuePoint);
    EXPECT_EQ(text(w), QStringLiteral("a*ef"));
    EXPECT_TRUE(w.Script()->Modified());
    // The replacement is recorded as a single step under the name "Paste", so one undo removes the
    // "*" and restores "bcd".
    EXPECT_EQ(undoName(w), QStringLiteral("Paste"));
    // Enables Undo, since a disabled Undo button ignores clicks.
    w.UpdateUI();
    click(w.btnUndo);
    EXPECT_EQ(text(w), QStringLiteral("abcdef"));
}

TEST_F(winScriptEditorCommandsFormat, TypingThenABookmarkUndoesBackToAnEmptyParagraph)
{
    // Without the bookmark's own step, undoing the typing afterwards removed characters at offsets the
    // bookmark had moved, leaving text behind.
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.vuvScript->setFocus();
    // The keystrokes go through the view, so the typing is recorded as undo history just as a
    // user's typing would be.
    QTest::keyClicks(w.vuvScript, QStringLiteral("hello"));
    ASSERT_EQ(text(w), QStringLiteral("hello"));
    // Moves the caret to offset 0 of paragraph 0, in front of the typed text, so the bookmark
    // shifts every typed character one place to the right.
    const FTInsertionOffset start(w.getDoc(), 0, 0, false);
    w.getDoc()->setInsertionPoint(&start, true);
    click(w.btnCuePoint);
    EXPECT_EQ(text(w), QStringLiteral("*hello"));
    // The first undo removes only the bookmark. The second removes the typing and leaves a single
    // empty paragraph.
    w.vuvScript->editUndoAction();
    EXPECT_EQ(text(w), QStringLiteral("hello"));
    w.vuvScript->editUndoAction();
    EXPECT_EQ(text(w), QString());
    EXPECT_EQ(w.getDoc()->getParagraphCount(), 1);
}

// --- line spacing ---

TEST_F(winScriptEditorCommandsFormat, LineSpacingItemsChangeEveryParagraphAndMarkTheScript)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("one\ntwo\nthree"));
    // Clears the modified flag, so the next check shows that the menu item set it.
    w.Script()->setModified(false);
    // The caret sits in paragraph 1, yet all three paragraphs must take the new spacing.
    select(w, 1, 0, 1, 1);
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("LineSpacing_15")));
    for (int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(w.getDoc()->getParagraph(i)->getLineSpacing(), 1.5) << i;
    EXPECT_TRUE(w.Script()->Modified());
    // The setting itself stays.
    EXPECT_EQ(mPreferences::LineSpacing(), 1.0);
    // The spacing every paragraph already has changes nothing.
    w.Script()->setModified(false);
    // Every paragraph already has 1.5 here, so the same item again must leave the script
    // unmodified.
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("LineSpacing_15")));
    EXPECT_FALSE(w.Script()->Modified());
}

// --- colours ---

TEST_F(winScriptEditorCommandsFormat, ColorAllCountsOccurrencesWithoutOverlap)
{
    struct Case {
        const char* text;
        const char* find;
        int64_t count;
    };
    // Matches do not overlap. For "aaaa", "aa" matches at offsets 0 and 2, giving 2. For "aaa",
    // the search resumes at offset 2 after the first match, where only one "a" is left, giving 1.
    // Case is ignored, so "Word", "WORD" and "word" give 3. An empty search text gives 0.
    const Case cases[] = {
        {"aaaa", "aa", 2},
        {"aaa", "aa", 1},
        {"Word and WORD and word", "word", 3},
        {"wo\nrd", "word", 0},   // no match spans a paragraph end
        {"one\ntwo word", "word", 1}, // at the very end of the last paragraph
        {"nothing here", "zz", 0},
        {"abc", "", 0},
    };
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    const Color red = Color::fromRGB(0xCC0000);
    for (const Case& c : cases) {
        w.setText(QString::fromUtf8(c.text));
        w.Script()->setModified(false);
        EXPECT_EQ(w.ColorAll(QString::fromUtf8(c.find), red), c.count) << c.text;
        // The script is marked modified only when at least one match was coloured.
        EXPECT_EQ(w.Script()->Modified(), c.count > 0) << c.text;
    }
    // The coloured characters are the matches, and only they.
    w.setText(QStringLiteral("xaaay"));
    // In "xaaay" the one match covers offsets 1 and 2. The third "a" at offset 3 stays uncoloured,
    // because the search resumes there and "ay" does not match.
    EXPECT_EQ(w.ColorAll(QStringLiteral("aa"), red), 1);
    EXPECT_NE(colorAt(w, 0, 0), red);
    EXPECT_EQ(colorAt(w, 0, 1), red);
    EXPECT_EQ(colorAt(w, 0, 2), red);
    EXPECT_NE(colorAt(w, 0, 3), red);
    w.setText(QStringLiteral("one\ntwo word"));
    w.ColorAll(QStringLiteral("word"), red);
    // Offset 7 of "two word" is the final "d", the last character of the last paragraph.
    EXPECT_EQ(colorAt(w, 1, 7), red);
}

TEST_F(winScriptEditorCommandsFormat, SwatchesColourTheSelectionAsOneTextColorStep)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("Hello world"));
    const Color before = colorAt(w, 0, 0);
    select(w, 0, 0, 0, 5);
    // A click inside the second swatch applies the second markup colour, index 1, to the
    // selection.
    QTest::mouseClick(w.cvColor2, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(colorAt(w, 0, 0), w.MarkupColors().at(1));
    EXPECT_EQ(colorAt(w, 0, 4), w.MarkupColors().at(1));
    // Offset 6, the "w" of "world", lies outside the selection and keeps its colour.
    EXPECT_NE(colorAt(w, 0, 6), w.MarkupColors().at(1));
    EXPECT_EQ(undoName(w), QStringLiteral("Text Color"));
    w.vuvScript->editUndoAction();
    EXPECT_EQ(colorAt(w, 0, 0), before);
    // The default swatch gives the editor's default colour back.
    select(w, 0, 0, 0, 5);
    QTest::mouseClick(w.cvColor4, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Swatch 4 is applied first, so the default swatch has a colour to replace and its effect can
    // be seen.
    QTest::mouseClick(w.cvColorDefault, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(colorAt(w, 0, 0), w.DefaultColor());
}

TEST_F(winScriptEditorCommandsFormat, AColourCommandBesideALinkKeepsEachRunsLinkColours)
{
    // Given two neighbouring runs of one link that differ only in their own link colours
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("linkhere"));
    const auto paragraph = w.getDoc()->getParagraph(0);
    select(w, 0, 0, 0, 8);
    w.vuvScript->changeHyperLink(QStringLiteral("https://example.org"), false);
    // Colouring only "here" (offsets 4 to 8) splits the link into two runs, as the next assertion
    // checks.
    select(w, 0, 4, 0, 8);
    w.vuvScript->changeTextColor(Color::fromRGB(0x00AA00));
    ASSERT_EQ(paragraph->getItemCount(), 2);
    auto second = std::dynamic_pointer_cast<FTStyleRun>(paragraph->getItem(1));
    // Only the second run gets its own link colour, so the two runs differ in that attribute
    // alone.
    second->setHyperLinkColor(Color::fromRGB(0x00FF00));
    // When both are given one colour
    select(w, 0, 0, 0, 8);
    QTest::mouseClick(w.cvColor1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Then they stay two runs, each with its own link colour (merged, the second took the first's)
    ASSERT_EQ(paragraph->getItemCount(), 2);
    // The first run keeps the link colour it had from the start, and the count of 2 shows the runs
    // were not merged.
    EXPECT_EQ(paragraph->getItem(0)->hyperLinkColor(), Color::fromRGB(0x0000FF));
    EXPECT_EQ(paragraph->getItem(1)->hyperLinkColor(), Color::fromRGB(0x00FF00));
    EXPECT_EQ(colorAt(w, 0, 0), w.MarkupColors().at(0));
    EXPECT_EQ(colorAt(w, 0, 7), w.MarkupColors().at(0));
}

TEST_F(winScriptEditorCommandsFormat, MarkupDialogOkRepaintsTheSwatchesCancelKeepsThem)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    const std::vector<Color> before = w.MarkupColors();
    // Queues a zero-delay timer before the click. The click opens the modal dialog, and the timer
    // then fires inside the dialog's event loop. There it finds the dialog as the active modal
    // widget, changes the first colour and presses OK or Cancel.
    auto answer = [](bool ok, Color first) {
        QTimer::singleShot(0, [ok, first] {
            auto* dialog = qobject_cast<winScriptMarkupColor*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Only the entry named "Color #1" is changed, so the checks below can show that the
            // other colours stay as they were.
            dialog->UpdateColor(QStringLiteral("Color #1"), first);
            if (ok)
                dialog->OkAction();
            else
                dialog->CancelAction();
        });
    };
    answer(false, Color::fromRGB(0x111111));
    click(w.btnColorArrows);
    // Cancel discards the change to 0x111111 and leaves every colour as before.
    EXPECT_EQ(w.MarkupColors(), before);
    answer(true, Color::fromRGB(0x222222));
    click(w.btnColorArrows);
    EXPECT_EQ(w.MarkupColors().at(0), Color::fromRGB(0x222222));
    // OK updates both the stored list and the first swatch button's colour.
    EXPECT_EQ(w.cvColor1->ButtonColor(), Color::fromRGB(0x222222));
    EXPECT_EQ(w.MarkupColors().at(1), before.at(1));
}

// --- change case ---

TEST_F(winScriptEditorCommandsFormat, ChangeCasePopupStoresTheModeAndConvertsAtOnce)
{
    struct Case {
        const char* choose; // empty: dismissed
        int64_t stored;
        int64_t mode;
        const char* result;
        const char* undo;
    };
    // The rows are Lower Case, Upper Case and Title Case, so stored is the index of the row
    // checked when the popup opens. Choosing a row stores its index (Upper 1, Lower 0, Title 2)
    // and converts at once. Dismissing keeps the stored mode 1 and still converts to upper case.
    const Case cases[] = {
        {"Upper Case", 0, 1, "HELLO WORLD", "Upper Case"},
        {"Lower Case", 1, 0, "hello world", "Lower Case"},
        {"Title Case", 0, 2, "Hello World", "Title Case"},
        {"", 1, 1, "HELLO WORLD", "Upper Case"},
    };
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    for (const Case& c : cases) {
        w.setText(QStringLiteral("hELLO wORLD"));
        select(w, 0, 0, 0, 11);
        QRT_Preferences::setIntegerValue(QStringLiteral("ChangeCase"), c.stored);
        popups->answers.push_back(QString::fromUtf8(c.choose));
        click(w.btnChangeCaseArrow);
        EXPECT_EQ(lastRows(), (QStringList{"Lower Case", "Upper Case", "Title Case"}));
        // Exactly one row is checked: the row at the stored index.
        EXPECT_EQ(lastChecked(), QStringList{lastRows().at(c.stored)}) << c.choose;
        EXPECT_EQ(mPreferences::ChangeCase(), c.mode) << c.choose;
        EXPECT_EQ(text(w), QString::fromUtf8(c.result)) << c.choose;
        EXPECT_EQ(undoName(w), QString::fromUtf8(c.undo)) << c.choose;
    }
    // The button converts with the stored mode; an unknown mode converts nothing.
    w.setText(QStringLiteral("hELLO"));
    select(w, 0, 0, 0, 5);
    // After the last case the stored mode is 1, so the button converts "hELLO" to upper case.
    click(w.btnChangeCase);
    EXPECT_EQ(text(w), QStringLiteral("HELLO"));
    // 7 is beyond the three rows.
    QRT_Preferences::setIntegerValue(QStringLiteral("ChangeCase"), 7);
    select(w, 0, 0, 0, 5);
    w.ChangeCase();
    EXPECT_EQ(text(w), QStringLiteral("HELLO"));
}

// --- spelling and find ---

TEST_F(winScriptEditorCommandsFormat, SpellCheckItemFlipsTheSettingAndTheTimer)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    // Starts with spell checking on, so the first item turns it off.
    w.vuvScript->SpellCheckEnabled = true;
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("EditSpellCheck")));
    EXPECT_FALSE(w.vuvScript->SpellCheckEnabled);
    EXPECT_FALSE(QRT_Preferences::BooleanValue(QStringLiteral("SpellCheckEnabled"), true));
    EXPECT_EQ(w.tmrSpellCheck->mode(), Timer::Mode::Off);
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("EditSpellCheck")));
    EXPECT_TRUE(w.vuvScript->SpellCheckEnabled);
    EXPECT_TRUE(QRT_Preferences::BooleanValue(QStringLiteral("SpellCheckEnabled"), false));
    EXPECT_EQ(w.tmrSpellCheck->mode(), Timer::Mode::Multiple);
}

TEST_F(winScriptEditorCommandsFormat, SpellTimerChecksOnlyOnTheEditPageAndStopsWhenATickFails)
{
    // A document whose background passes are gone makes every check raise, so a tick shows whether it checked.
    winScriptEditor& w = shownWindow(EditorPage::Home);
    FTDocument* doc = w.getDoc();
    doc->releaseThreads();
    w.tmrSpellCheck->setMode(Timer::Mode::Multiple);
    std::vector<QString> escaped;
    // Collects every exception that EventGuard catches in a handler, so the test can count what
    // the timer's tick let out.
    EventGuard::setSink([&](std::exception_ptr e) { escaped.push_back(EventGuard::describe(e)); });
    // A tick off the Edit page: nothing is collected, which shows that no check ran.
    w.tmrSpellCheck->fire();
    EXPECT_TRUE(escaped.empty());
    // Off the Edit page the timer rests until the Edit page shows again.
    EXPECT_EQ(w.tmrSpellCheck->mode(), Timer::Mode::Off);
    // On the Edit page the tick checks: the failure switches the timer off and goes on to the handler.
    (doc->*(&PassStarter::startThreads))();
    w.ccTabMain->setValue(1);
    doc->releaseThreads();
    w.tmrSpellCheck->setMode(Timer::Mode::Multiple);
    w.tmrSpellCheck->fire();
    // The sink is reset before the assertions, so nothing later in the run reaches this test's
    // vector.
    EventGuard::setSink({});
    // The one failing tick reached the handler once, and the timer was switched off.
    EXPECT_EQ(escaped.size(), 1u);
    EXPECT_EQ(w.tmrSpellCheck->mode(), Timer::Mode::Off);
    (doc->*(&PassStarter::startThreads))();
}

// A script left alone must let the program rest. The window's timer asked for a new pass every 2 s whether
// or not the text had changed, so a pass longer than that (more than 50 paragraphs) never ended.
TEST_F(winScriptEditorCommandsFormat, APassOverAnUnchangedScriptEndsAndOnlyAChangeAsksForAnother)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.resize(1920, 1080);
    w.activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.isActiveWindow(); }, 20000));
    QStringList lines;
    // 60 paragraphs is more than the 50 at which, as the comment above says, a pass outlasts the 2
    // s tick.
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("line %1 of the script").arg(i);
    // Lines are joined with '\r'. The next line confirms that this gives 60 paragraphs.
    w.setText(lines.join(QLatin1Char('\r')));
    ASSERT_EQ(w.getDoc()->getParagraphCount(), 60);
    // Activating the window starts the window's spell-check timer, as the next line asserts.
    w.Event_Activate();
    ASSERT_EQ(w.tmrSpellCheck->mode(), Timer::Mode::Multiple);
    // The document's protected pass timer, reached through PassStarter, is watched to see when a
    // pass has ended.
    Timer& pass = *(w.getDoc()->*(&PassStarter::spellCheckTimer));
    // The fake checker records one start per paragraph it is given, so a full pass adds 60.
    const auto checks = [&] { return factory->checker->starts.size(); };

    // One pass over every paragraph; then both timers rest.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return checks() >= 60 && !pass.isRunning() && w.tmrSpellCheck->mode() == Timer::Mode::Off; }, 60000));
    // The Edit page's own pass and the one the new text asked for, at most; not one every 2 s.
    const size_t afterPass = checks();
    // 120 is two passes of 60 paragraphs: the Edit page's own pass and the one the new text asked
    // for.
    EXPECT_LE(afterPass, size_t(120));

    // A change asks for one pass more, 2 s later.
    w.vuvScript->setFocus();
    // One keystroke in the view is the change that must ask for exactly one more pass.
    QTest::keyClick(w.vuvScript, Qt::Key_X);
    EXPECT_EQ(w.tmrSpellCheck->mode(), Timer::Mode::Multiple);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return checks() >= afterPass + 60 && !pass.isRunning() && w.tmrSpellCheck->mode() == Timer::Mode::Off; },
        60000));
}

// Off the Edit page the window's spell-check timer wakes nothing, a change made there included; showing the
// Edit page runs the pass that change asked for.
TEST_F(winScriptEditorCommandsFormat, OffTheEditPageTheSpellTimerRestsAndTheEditPageRunsTheDuePass)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.resize(1920, 1080);
    w.activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.isActiveWindow(); }, 20000));
    // Three paragraphs, so the first pass is done once three checks have started.
    w.setText(QStringLiteral("one\rtwo\rthree"));
    w.Event_Activate();
    Timer& pass = *(w.getDoc()->*(&PassStarter::spellCheckTimer));
    const auto checks = [&] { return factory->checker->starts.size(); };
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return checks() >= 3 && !pass.isRunning() && w.tmrSpellCheck->mode() == Timer::Mode::Off; }, 60000));

    // The same rule is checked on both pages away from Edit.
    for (const EditorPage page : {EditorPage::Home, EditorPage::Operator}) {
        SCOPED_TRACE(int(page));
        w.SetTabPanel(page);
        w.setText(QStringLiteral("four\rfive\rsix\rseven"));
        // Away from the Edit page, the change made by setText must leave the timer off rather than
        // ticking.
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.tmrSpellCheck->mode() == Timer::Mode::Off; }, 20000))
            << "the timer ticks on";
        const size_t before = checks();
        w.SetTabPanel(EditorPage::Edit);
        // Showing the Edit page arms the timer for the pass that the change asked for.
        EXPECT_EQ(w.tmrSpellCheck->mode(), Timer::Mode::Multiple);
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                // Four more checks, one for each paragraph of the new text.
                return checks() >= before + 4 && !pass.isRunning() && w.tmrSpellCheck->mode() == Timer::Mode::Off;
            },
            60000));
    }
}

TEST_F(winScriptEditorCommandsFormat, FindItemsIgnoreTheButtonsAndDisabledButtonsDoNothing)
{
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    // The window is taken through Instance() and hidden first, so any showing below comes from the
    // commands tested here.
    winScriptSearch* search = winScriptSearch::Instance();
    search->hide();
    w.btnFind->setEnabled(false);
    w.btnReplace->setEnabled(false);
    emit w.btnFind->Action(false);
    emit w.btnReplace->Action(false);
    EXPECT_FALSE(search->isVisible());
    // The menu item opens the window without regard to the disabled Find and Replace buttons.
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("EditFindAndReplace")));
    EXPECT_TRUE(search->isVisible());
    EXPECT_TRUE(search->efReplaceWith()->isVisibleTo(search));
    // The search window is bound to the fixture's script manager.
    EXPECT_EQ(search->ScriptManager, &manager);
    EXPECT_TRUE(w.callMenuHandler(QStringLiteral("EditFind")));
    // Plain Find hides the replace field again on the window that is already open.
    EXPECT_FALSE(search->efReplaceWith()->isVisibleTo(search));
    w.btnReplace->setEnabled(true);
    click(w.btnReplace);
    EXPECT_TRUE(search->efReplaceWith()->isVisibleTo(search));
    // Closes the window, so it is not left open after this test.
    search->close();
}

// --- pictures ---

TEST_F(winScriptEditorCommandsFormat, EditToolbarAfterBoldShowsTheActiveBoldButton)
{
    // The Paste button follows the shared clipboard, which other tests fill.
    QGuiApplication::clipboard()->clear();
    winScriptEditor& w = shownWindow(EditorPage::Edit);
    w.setText(QStringLiteral("Hello world"));
    select(w, 0, 0, 0, 5);
    click(w.btnBold);
    // The picture is taken only once the Bold button shows as active.
    ASSERT_TRUE(w.btnBold->IsActive());
    // Handles pending events, so waiting repaints land before the window is grabbed.
    QCoreApplication::processEvents();
    // A fixed strip of the window's content is compared with the stored reference picture of that
    // name.
    compareWithReference(grab(*w.Content()).copy(QRect(11, 73, 1146, 67)), QStringLiteral("commands-edit-toolbar-bold"));
}

TEST_F(winScriptEditorCommandsFormat, OperatorToolbarWithoutFullScreenShowsDualScreenDisabled)
{
    // Windowed mode is stored before the window opens.
    setPref("FullScreenMode", false);
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    // UpdateUI sets the buttons' enabled states from the settings, which disables Dual Screen
    // here.
    w.UpdateUI();
    ASSERT_FALSE(w.btnDualScreen->isEnabled());
    QCoreApplication::processEvents();
    compareWithReference(grab(*w.Content()).copy(QRect(11, 73, 1146, 67)),
                         QStringLiteral("commands-operator-toolbar-windowed"));
}
