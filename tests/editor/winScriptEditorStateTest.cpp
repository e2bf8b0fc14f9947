// The window's interface state: the toolbars following the editor, the script and the prompter
// settings, the toolbar's style state and paragraph commands, the operator colours and the mini prompter.
#include "EditorWindowFixture.h"

#include "IPrompterWindowReload.h"
#include "ImageButtonHB.h"
#include "ccScriptFileMenu.h"

using namespace editortest;

using winScriptEditorState = EditorWindowFixture;

TEST_F(winScriptEditorState, TheEditButtonsFollowTheSelectionAndTheReadOnlyState)
{
    // A five-character selection enables Copy, Cut and Change Case; after `deselectAll` the same
    // `UpdateUI` call must both disable them and clear the active state set by hand below.
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("hello world"));
    FTDocument& doc = *w.getDoc();

    doc.setSelectionRange(0, 0, 0, 5);
    w.UpdateUI();
    EXPECT_TRUE(w.btnCopy->isEnabled());
    EXPECT_TRUE(w.btnCut->isEnabled());
    EXPECT_TRUE(w.btnChangeCase->isEnabled());
    // Made active by hand, so the assertions after deselecting show that `UpdateUI` resets
    // `IsActive` as well as the enabled state.
    w.btnCopy->setIsActive(true);
    w.btnCut->setIsActive(true);
    doc.deselectAll();
    w.UpdateUI();
    EXPECT_FALSE(w.btnCopy->isEnabled());
    EXPECT_FALSE(w.btnCut->isEnabled());
    EXPECT_FALSE(w.btnChangeCase->isEnabled());
    EXPECT_FALSE(w.btnCopy->IsActive());
    EXPECT_FALSE(w.btnCut->IsActive());

    // Something to undo, and a selection, in a read-only editor.
    w.vuvScript->InsertTextWithUndo(QStringLiteral("!"));
    // The selection is set again after the insert. In read-only mode only Copy stays enabled: Cut,
    // Paste, Undo and Redo are off even though the inserted "!" left an undo step.
    doc.setSelectionRange(0, 0, 0, 5);
    w.vuvScript->setReadOnly(true);
    w.UpdateUI();
    EXPECT_TRUE(w.btnCopy->isEnabled());
    for (ImageButtonHB* b : {w.btnCut, w.btnPaste, w.btnUndo, w.btnRedo})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    w.vuvScript->setReadOnly(false);
    w.UpdateUI();
    // Undo comes back as soon as read-only is lifted, which shows the undo step was hidden, not
    // dropped.
    EXPECT_TRUE(w.btnUndo->isEnabled());
}

TEST_F(winScriptEditorState, AnUnboundWindowChangesNothing)
{
    // A window with no script: `UpdateUI` leaves every button as it was set, so the enabled Copy
    // and the active Vertical both survive.
    winScriptEditor* w = unboundWindow();
    w->btnCopy->setEnabled(true);
    w->btnVertical->setIsActive(true);
    w->UpdateUI();
    EXPECT_TRUE(w->btnCopy->isEnabled());
    EXPECT_TRUE(w->btnVertical->IsActive());
}

TEST_F(winScriptEditorState, ThePrompterTogglesFollowTheSettings)
{
    winScriptEditor& w = newWindow();
    // A stored `DualScreenMode` of true shows as a disabled, inactive button while full screen is
    // off. Turning full screen on both enables it and shows it active.
    setPref("FullScreenMode", false);
    setPref("DualScreenMode", true);
    w.UpdateUI();
    EXPECT_FALSE(w.btnDualScreen->isEnabled());
    EXPECT_FALSE(w.btnDualScreen->IsActive());
    EXPECT_FALSE(w.btnFullScreen->IsActive());
    setPref("FullScreenMode", true);
    w.UpdateUI();
    EXPECT_TRUE(w.btnDualScreen->isEnabled());
    EXPECT_TRUE(w.btnDualScreen->IsActive());

    // The sequence false, true, false checks the toggle in both directions. The timer arrow is
    // enabled only while the timer shows.
    for (bool showTimer : {false, true, false}) {
        setPref("ShowTimer", showTimer);
        w.UpdateUI();
        EXPECT_EQ(w.btnShowTimer->IsActive(), showTimer);
        EXPECT_EQ(w.btnShowTimerArrow->isEnabled(), showTimer);
    }

    // Two toggles out of line: two reloads on the Operator page, none on the Edit page.
    for (EditorPage page : {EditorPage::Edit, EditorPage::Operator}) {
        SCOPED_TRACE(int64_t(page));
        w.SetTabPanel(page);
        // Both settings are set opposite to the buttons' current state, so each is out of line
        // with the toolbar. Two such differences give two reloads, but only on the Operator page.
        const bool mirror = !w.btnHorizontal->IsActive();
        const int before = mini(w)->reloads;
        setPref("HorizontalMirror", mirror);
        setPref("ShowTimer", !w.btnShowTimer->IsActive());
        w.UpdateUI();
        EXPECT_EQ(mini(w)->reloads - before, page == EditorPage::Operator ? 2 : 0);
        EXPECT_EQ(w.btnHorizontal->IsActive(), mirror);
    }
}

TEST_F(winScriptEditorState, TheFilePanelOffersSaveWhenItApplies)
{
    winScriptEditor& w = newWindow();
    w.UpdateUI();
    EXPECT_TRUE(w.oFileMenu->btnSave->isEnabled()); // never saved
    EXPECT_TRUE(w.oFileMenu->btnSaveAs->isEnabled());
    // The queued path answers Save As's file dialog. Once the script is saved and unchanged, Save
    // is off while Save As stays on.
    files->enqueue(folder.filePath(QStringLiteral("a.ov6s")));
    ASSERT_TRUE(w.Script()->SaveAs());
    w.UpdateUI();
    EXPECT_FALSE(w.oFileMenu->btnSave->isEnabled());
    EXPECT_TRUE(w.oFileMenu->btnSaveAs->isEnabled());
}

TEST_F(winScriptEditorState, TheFormattingToolbarShowsTheSelection)
{
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("one\ntwo\nthree\nfour"));
    FTDocument& doc = *w.getDoc();
    const FTParagraph::Alignment_Type alignments[] = {FTParagraph::Alignment_Type::None,
                                                      FTParagraph::Alignment_Type::Left,
                                                      FTParagraph::Alignment_Type::Center,
                                                      FTParagraph::Alignment_Type::Right};
    // Alignment None and Left both light Align Left, hence `i <= 1`: i=0 is None, i=1 is Left, i=2
    // is Center, i=3 is Right.
    for (int i = 0; i < 4; ++i) {
        doc.getParagraph(i)->setAlignment(alignments[i]);
        doc.setSelectionRange(i, 0, i, 2);
        w.UpdateStyleControls();
        EXPECT_EQ(w.btnAlignLeft->IsActive(), i <= 1) << i;
        EXPECT_EQ(w.btnAlignCenter->IsActive(), i == 2) << i;
        EXPECT_EQ(w.btnAlignRight->IsActive(), i == 3) << i;
    }

    // Mixed sizes without a stored size show 0.
    doc.setSelectionRange(0, 0, 0, 3);
    // Only the first three characters of paragraph 0 get size 30. A selection reaching into
    // paragraph 1 therefore mixes sizes and shows 0, while a selection inside paragraph 0 shows
    // 30.
    w.vuvScript->changeSize(30);
    doc.setSelectionRange(0, 0, 1, 3);
    w.UpdateStyleControls();
    EXPECT_EQ(w.cboFontSize->FontSize(), 0);
    doc.setSelectionRange(0, 0, 0, 3);
    w.UpdateStyleControls();
    EXPECT_EQ(w.cboFontSize->FontSize(), 30);
    EXPECT_EQ(w.cboFont->Font(), QStringLiteral("Times New Roman"));

    // A selection whose ends coincide changes no control.
    w.btnBold->setIsActive(true);
    w.btnAlignRight->setIsActive(true);
    // Ends at (1,1) and (1,1) count as an empty selection. `UpdateStyleControls` then keeps the
    // hand-set Bold and Align Right and the size 30 from before.
    doc.setSelectionRange(1, 1, 1, 1);
    ASSERT_TRUE(w.HasEmptySelection());
    w.UpdateStyleControls();
    EXPECT_TRUE(w.btnBold->IsActive());
    EXPECT_TRUE(w.btnAlignRight->IsActive());
    EXPECT_EQ(w.cboFontSize->FontSize(), 30);
    // Made a plain caret, it counts no longer.
    w.FixEmptySelection();
    EXPECT_FALSE(doc.isSelected());
    EXPECT_EQ(doc.getInsertionOffset().paragraph, 1);
    EXPECT_EQ(doc.getInsertionOffset().offset, 1);
    EXPECT_FALSE(w.HasEmptySelection());
}

TEST_F(winScriptEditorState, IndentTogglesEachParagraphAndMarksTheScript)
{
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("one\ntwo\nthree"));
    w.Script()->setModified(false);
    FTDocument& doc = *w.getDoc();
    // Paragraph 0 starts indented by 0.5 and the selection spans paragraphs 0 and 1. `Indent`
    // toggles each one, 0.5 to 0 and 0 to 1.0, and paragraph 2 outside the selection stays at 0.
    doc.getParagraph(0)->setFirstIndent(0.5);
    doc.setSelectionRange(0, 1, 1, 1);
    EXPECT_TRUE(w.HasIndent());
    w.Indent();
    EXPECT_DOUBLE_EQ(doc.getParagraph(0)->getParagraphAttributes().firstIndent, 0.0);
    EXPECT_DOUBLE_EQ(doc.getParagraph(1)->getParagraphAttributes().firstIndent, 1.0);
    EXPECT_DOUBLE_EQ(doc.getParagraph(2)->getParagraphAttributes().firstIndent, 0.0);
    EXPECT_FALSE(w.HasIndent());
    EXPECT_TRUE(w.Script()->Modified());

    // A spacing of 0 leaves all three paragraphs at 1.0. A spacing of 2 reaches paragraph 2 even
    // though the selection covers only paragraphs 0 and 1.
    w.setLineSpacing(0);
    for (int64_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(doc.getParagraph(i)->getLineSpacing(), 1.0) << i;
    w.setLineSpacing(2);
    EXPECT_DOUBLE_EQ(doc.getParagraph(2)->getLineSpacing(), 2.0);
    EXPECT_EQ(w.DefaultColor(), Color::black());
}

TEST_F(winScriptEditorState, OperatorColoursAreStoredAndShownOrBroadcast)
{
    winScriptEditor& w = newWindow();
    w.SetTabPanel(EditorPage::Operator);
    const Color red = Color::fromRGB(0xFF0000);
    // The lower-case "cue color" is stored under `CueColor` and reaches the mini prompter's model,
    // as "Background Color" does below. "Border Color" leaves both preference keys at the black
    // default.
    w.UpdateColor(QStringLiteral("cue color"), red);
    EXPECT_EQ(QRT_Preferences::ColorValue(QStringLiteral("CueColor"), Color::black()), red);
    EXPECT_EQ(mini(w)->ScrollModel().CueColor, red);
    w.UpdateColor(QStringLiteral("Background Color"), red);
    EXPECT_EQ(mini(w)->ScrollModel().BackgroundColor, red);
    w.UpdateColor(QStringLiteral("Border Color"), Color::fromRGB(0x123456));
    EXPECT_EQ(QRT_Preferences::ColorValue(QStringLiteral("Border Color"), Color::black()), Color::black());
    EXPECT_EQ(QRT_Preferences::ColorValue(QStringLiteral("BorderColor"), Color::black()), Color::black());

    // While a prompter window runs, each report is broadcast once; the mini prompter's model is kept.
    ReloadCounter running;
    running.show();
    StubPrompter prompter;
    // With a prompter window shown and a prompter attached to the script, every `UpdateColor` call
    // reloads the window once, even for an unknown name.
    w.Script()->setPrompter(&prompter);
    const Color blue = Color::fromRGB(0x0000FF);
    w.UpdateColor(QStringLiteral("Cue Color"), blue);
    EXPECT_EQ(running.reloads, 1);
    w.UpdateColor(QStringLiteral("unknown"), blue);
    EXPECT_EQ(running.reloads, 2);
    w.Script()->setPrompter(nullptr);

    // The scale list is pinned by its length and both ends: 20 entries from "10%" to "200%".
    EXPECT_EQ(winScriptEditor::FontScale().size(), 20);
    EXPECT_EQ(winScriptEditor::FontScale().front(), QStringLiteral("10%"));
    EXPECT_EQ(winScriptEditor::FontScale().back(), QStringLiteral("200%"));
}

TEST_F(winScriptEditorState, TheMiniPrompterReloadsOnlyOnTheOperatorPage)
{
    winScriptEditor& w = newWindow();
    int before = mini(w)->reloads;
    // Flipping Vertical puts the toolbar out of line with the settings. On the Edit page
    // `ReloadMiniPrompter` still reloads nothing.
    w.btnVertical->setIsActive(!w.btnVertical->IsActive()); // out of line: a UpdateUI would reload
    w.ReloadMiniPrompter();
    EXPECT_EQ(mini(w)->reloads, before);
    w.SetTabPanel(EditorPage::Operator);
    before = mini(w)->reloads;
    w.ReloadMiniPrompter();
    EXPECT_EQ(mini(w)->reloads, before + 1);

    // Without a mini prompter, the end of prompting has nothing to restart.
    delete w.MiniPrompter();
    // The script's pointer is cleared as well; otherwise it would still name the deleted mini
    // prompter when `DonePrompting` runs.
    w.Script()->MiniPrompter = nullptr;
    w.DonePrompting();
    EXPECT_EQ(w.MiniPrompter(), nullptr);
}
