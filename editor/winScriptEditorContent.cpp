// The editor window's content and binding: the script, the document loads, the pages and their entry
// work, the editor's events, the refreshes, the interface state and the toolbar's style state.
#include "winScriptEditor.h"

#include "AnchorLayout.h"
#include "AppColors.h"
#include "EditorPage.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTUtilities.h"
#include "ImageButtonHB.h"
#include "RuntimeException.h"
#include "ScreenHB.h"
#include "Timer.h"
#include "VUVUndoManager.h"
#include "WidgetScreenWindow.h"
#include "cCustomTabs.h"
#include "cboFontComboBox.h"
#include "cboFontSizeComboBox.h"
#include "ccMiniPrompterDirect.h"
#include "ccScriptPrompter.h"
#include "PrompterTextControl.h"
#include "ccScriptFileMenu.h"
#include "ccScriptList.h"
#include "clsMacColorPicker.h"
#include "clsPrompter.h"
#include "clsScript.h"
#include "clsScriptManager.h"
#include "mPreferences.h"
#include "mPrompter.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// Wraps the widget so ScreenHB can say which screen holds it; the index is handed to
// PrepareForScreen for the editor and the mini prompter.
int64_t screenIndexOf(QWidget* window)
{
    const WidgetScreenWindow screenWindow(window);
    return ScreenHB::GetScreenIndexByWindow(&screenWindow);
}

// Closes the shared color picker if there is one; a page change closes it so it does not outlive
// the page it was opened from.
void closeColorPanel()
{
    if (AppColors::MacColorPicker != nullptr)
        AppColors::MacColorPicker->CloseColorPicker();
}

// A function-local static, so one factory serves every editor window; while it is empty,
// CreateMiniPrompter builds a plain ccMiniPrompterDirect.
winScriptEditor::MiniPrompterFactory& miniPrompterFactory()
{
    static winScriptEditor::MiniPrompterFactory factory;
    return factory;
}

} // namespace

// Affects only mini prompters created after this call; those already made keep their type.
void winScriptEditor::setMiniPrompterFactory(MiniPrompterFactory factory)
{
    miniPrompterFactory() = std::move(factory);
}

// --- binding ---

void winScriptEditor::setScript(const std::shared_ptr<clsScript>& script)
{
    // The script is stored before the null check, so passing null unbinds the window:
    // MiniPrompter() then returns null, and UpdateUI and the text-change handler do nothing.
    m_oScript = script;
    if (script == nullptr)
        return;
    setTitle(script->Title());
    // CreateMiniPrompter returns at once when the script already has one; either way the mini
    // prompter is left stopped, and DonePrompting is what starts its animation.
    CreateMiniPrompter();
    if (ccMiniPrompterDirect* mini = MiniPrompter())
        mini->Pane().StopAnimation();
}

ccMiniPrompterDirect* winScriptEditor::MiniPrompter() const
{
    // The mini prompter belongs to the script, not to this window; the cast gives null when the
    // script holds some other kind of object.
    return m_oScript == nullptr ? nullptr : dynamic_cast<ccMiniPrompterDirect*>(m_oScript->MiniPrompter);
}

void winScriptEditor::CreateMiniPrompter()
{
    if (m_oScript == nullptr)
        throw NilObjectException(QStringLiteral("The editor window has no script."));
    // One mini prompter per script: a second call is a no-op.
    if (m_oScript->MiniPrompter != nullptr)
        return;
    QWidget* const operatorPage = ppMain->page(EditorPage::Operator);
    // Both the custom factory and the default constructor parent the new widget on the Operator
    // page.
    ccMiniPrompterDirect* mini = miniPrompterFactory() ? miniPrompterFactory()(*this, operatorPage)
                                                       : new ccMiniPrompterDirect(this, operatorPage);
    mini->setObjectName(QStringLiteral("MiniPrompter"));
    m_oScript->MiniPrompter = mini;
    // Shown at a far-off position first, so PositionControls runs on a shown widget before
    // setGeometry puts it in place.
    mini->move(-5000, 0);
    mini->Show();
    mini->PositionControls();
    // Where the file panel lies at the window's present size, whether or not the Home page has been shown,
    // and with the same anchors from then on.
    mini->setGeometry(m_windowAnchors->frameIn(oFileMenu, operatorPage->size()));
    // Anchored on all four sides, it grows and shrinks with the window in both directions.
    m_windowAnchors->add(mini, AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right | AnchorLayout::Bottom);
}

// --- content ---

void winScriptEditor::SetDefaultMargins()
{
    // All four margins become 0.1; each load below calls this after its content replaces the
    // document.
    vuvScript->setMargins(0.1, 0.1, 0.1, 0.1);
}

void winScriptEditor::setXML(const QString& xml)
{
    // The rollback keeps m_replacingContent true until this function exits, even by a throw;
    // vuvScript_TextChanged reads it to skip UpdateUI during the delete and the load.
    const QScopedValueRollback replacing(m_replacingContent, true);
    vuvScript->deleteAll();
    {
        // setInhibitUpdates returns the earlier state, and the guard puts that state back on every
        // exit, the rethrow included, so a caller that had already inhibited updates keeps them
        // inhibited.
        const bool inhibited = vuvScript->setInhibitUpdates(true);
        const auto restore = qScopeGuard([&] { vuvScript->setInhibitUpdates(inhibited); });
        try {
            vuvScript->getDoc()->setXML_New(xml);
            SetDefaultMargins();
            // The file carries the page width of the window it was saved from; the text is laid out for
            // this window's editor, as a resize would lay it out.
            vuvScript->resize();
        } catch (const XmlException&) {
            // Half-read content is never shown: the editor is left empty.
            vuvScript->deleteAll();
            // The caller sees the XmlException and UpdateUI is skipped; both guards still restore
            // their flags.
            throw;
        }
    }
    // A single refresh after the whole load, standing in for the ones vuvScript_TextChanged
    // skipped.
    UpdateUI();
}

void winScriptEditor::setRTF(const QByteArray& rtf)
{
    const QScopedValueRollback replacing(m_replacingContent, true);
    vuvScript->deleteAll();
    // Unlike setXML, the RTF and plain-text loads run without inhibiting updates and without a
    // catch of their own.
    vuvScript->setRTF(rtf);
    SetDefaultMargins();
    UpdateUI();
}

void winScriptEditor::setText(const QString& text)
{
    const QScopedValueRollback replacing(m_replacingContent, true);
    vuvScript->deleteAll();
    vuvScript->setText(text);
    SetDefaultMargins();
    UpdateUI();
}

QString winScriptEditor::getXML()
{
    return getDoc()->getXML();
}

FTDocument* winScriptEditor::getDoc()
{
    return vuvScript->getDoc();
}

FormattedText* winScriptEditor::GetVUV()
{
    return vuvScript;
}

// --- pages ---

void winScriptEditor::SetTabPanel(EditorPage page)
{
    // The tab strip counts its tabs in the pages' order.
    const int64_t index = int64_t(page);
    // Pages outside the tab strip are ignored; with three pages, for example, index 3 returns
    // without touching anything.
    if (index < 0 || index > ppMain->PageCount() - 1)
        return;
    ccTabMain->setValue(index);
    if (page == EditorPage::Edit)
        vuvScript->setFocus(Qt::OtherFocusReason);
}

EditorPage winScriptEditor::ShownPage() const
{
    // The shown page is read from the tab strip; ppMain agrees with it once ccTabMain_Change has
    // copied the value across.
    return EditorPage(ccTabMain->Value());
}

bool winScriptEditor::OperatorPageShown()
{
    return ShownPage() == EditorPage::Operator;
}

void winScriptEditor::ccTabMain_Change()
{
    closeColorPanel();
    const EditorPage page = ShownPage();
    ppMain->setCurrentIndex(int(page));
    if (page == EditorPage::Edit) {
        // The spell checker runs only while the Edit page shows; the Operator page stops it.
        getDoc()->StartSpellChecker();
        // Laid out for the screen the window is on now, since the window may have moved to another
        // screen since the last time.
        vuvScript->PrepareForScreen(screenIndexOf(this));
        vuvScript->setFocus(Qt::OtherFocusReason);
        // A change made while another page showed is checked now.
        if (m_bSpellCheckDue)
            spellCheckDue();
    } else if (page == EditorPage::Operator) {
        getDoc()->StopSpellChecker();
        // Made here for a script that has no mini prompter yet, so the Operator page always has
        // one to show.
        if (m_oScript != nullptr && m_oScript->MiniPrompter == nullptr)
            CreateMiniPrompter();
        // Showing the page changes nothing in the script: the prompter's copy takes the preferred line
        // spacing when it is formatted, and the script's paragraphs keep the spacing the writer gave them.
        DisplayInMiniPrompter();
    }
    // Runs for every page, including pages other than Edit and Operator.
    UpdateUI();
}

void winScriptEditor::DisplayInMiniPrompter()
{
    ccMiniPrompterDirect* mini = MiniPrompter();
    if (mini == nullptr)
        return;
    mini->PaneTextControl()->PrepareForScreen(screenIndexOf(this));
    mini->DisplayScript(m_oScript, getDoc(), this);
}

// --- the script-list button and the file panel ---

void winScriptEditor::btnScriptList_Action(bool)
{
    // m_bScriptListOpened holds the open state and each press flips it; the repaint draws the list
    // at once after it is shown.
    if (!m_bScriptListOpened) {
        m_bScriptListOpened = true;
        ScriptListShow();
        btnScriptList->setIsActive(true);
        oScriptList->repaint();
    } else {
        m_bScriptListOpened = false;
        ScriptListHide();
        btnScriptList->setIsActive(false);
    }
}

void winScriptEditor::oFileMenu_Save()
{
    FileSaveAction();
}

void winScriptEditor::oFileMenu_SaveAs()
{
    FileSaveAsAction();
}

void winScriptEditor::oFileMenu_OpenFile()
{
    // With no script manager, Open and New do nothing.
    if (clsScriptManager* manager = ScriptManager())
        manager->FileOpenAction();
}

void winScriptEditor::oFileMenu_NewScript()
{
    if (clsScriptManager* manager = ScriptManager())
        manager->FileNewAction();
}

// --- the editor's events ---

void winScriptEditor::vuvScript_TextChanged()
{
    // A window with no script records no change.
    if (m_oScript == nullptr)
        return;
    // Every edit marks the script modified and makes a spell pass due.
    m_oScript->setModified(true);
    spellCheckDue();
    // What was just done can be undone, and the script can be saved: the buttons say so at once. A
    // replacement of the whole content refreshes them itself once it has succeeded.
    if (!m_replacingContent)
        UpdateUI();
}

void winScriptEditor::vuvScript_SelectionChanged()
{
    // The selection decides Copy, Cut, Change Case and the style controls, so each change
    // refreshes them.
    UpdateUI();
}

// --- settings and refreshes ---

void winScriptEditor::PreferencesChanged()
{
    UpdateUI();
    mPrompter::ShowStandBy(this);
    FTDocument* doc = getDoc();
    if (doc == nullptr)
        return;
    // An empty script is one paragraph of length zero; its style, the one getParagraphStyle(-1)
    // returns, takes the new defaults.
    if (doc->getParagraphCount() == 1 && doc->getParagraph(0)->getLength() == 0) {
        if (const auto style = doc->getParagraphStyle(-1))
            ApplyDefaultParagraphStyle(*style);
        // Emptying the empty script again only restyles it: whether it holds unsaved changes stays as it was.
        const bool modified = m_oScript != nullptr && m_oScript->Modified();
        // The modified flag was read before this delete, which may set it through
        // vuvScript_TextChanged; it is cleared again only if it was clear before.
        vuvScript->deleteAll();
        if (m_oScript != nullptr && !modified)
            m_oScript->setModified(false);
        return;
    }
    // A non-empty script has every paragraph set to the preferred spacing, replacing the spacing
    // each had.
    setLineSpacing(mPreferences::LineSpacing());
    vuvScript->update(true, true);
    // In full-screen mode the mini prompter is not reloaded here.
    if (ShownPage() == EditorPage::Operator && !mPreferences::FullScreenMode()) {
        if (ccMiniPrompterDirect* mini = MiniPrompter())
            mini->Reload();
    }
}

void winScriptEditor::RefreshRecents()
{
    oFileMenu->LoadRecents();
}

void winScriptEditor::RefreshScript()
{
    vuvScript->update(true, true);
}

void winScriptEditor::RefreshScriptList()
{
    oScriptList->Load(m_oScript);
}

// --- the interface state ---

void winScriptEditor::UpdateUI()
{
    // Calls made before a script is bound, or without an editor or document, change no button.
    if (m_oScript == nullptr || vuvScript == nullptr || getDoc() == nullptr)
        return;
    UpdateStyleControls();
    const bool copy = vuvScript->isCopyActionAvailable();
    const bool paste = vuvScript->isPasteActionAvailable();
    const bool cut = vuvScript->isCutActionAvailable();
    const bool selected = getDoc()->isSelected();

    // Sets enabled only when it differs, and a disabled button also loses its active look, so no
    // greyed button stays highlighted.
    auto follow = [](ImageButtonHB* button, bool available) {
        if (button->isEnabled() != available)
            button->setEnabled(available);
        if (!button->isEnabled() && button->IsActive())
            button->setIsActive(false);
    };
    follow(btnCopy, copy);
    follow(btnCut, cut);
    // Paste follows the same rule as the others, but is also repainted whenever its enabled state
    // changes.
    if (btnPaste->isEnabled() != paste) {
        btnPaste->setEnabled(paste);
        btnPaste->update();
    }
    if (!btnPaste->isEnabled() && btnPaste->IsActive())
        btnPaste->setIsActive(false);
    if (btnChangeCase->isEnabled() != selected)
        btnChangeCase->setEnabled(selected);
    // Reflects only the first selected paragraph, as HasIndent reads it.
    btnIndent->setIsActive(HasIndent());
    follow(btnUndo, vuvScript->isUndoActionAvailable());
    // Redo is enabled or disabled only; its active look is not touched.
    btnRedo->setEnabled(vuvScript->isRedoActionAvailable());
    oFileMenu->SaveEnabled(IsFileSaveActionAvailable());
    oFileMenu->SaveAsEnabled(IsFileSaveAsActionAvailable());

    // The prompter toggles; a change shows in the mini prompter.
    auto toggle = [this](ImageButtonHB* button, bool on, bool enable, bool reload) {
        // Returns when the button already matches the preference, so the mini prompter reloads
        // only on a real change; enable can switch a button on but never off.
        if (button->IsActive() == on)
            return;
        button->setIsActive(on);
        if (enable)
            button->setEnabled(true);
        if (reload)
            ReloadMiniPrompter();
    };
    toggle(btnVertical, mPreferences::VerticalMirror(), false, true);
    toggle(btnHorizontal, mPreferences::HorizontalMirror(), false, true);
    toggle(btnFullScreen, mPreferences::FullScreenMode(), true, false);
    // Dual screen applies only in full-screen mode; outside it the button is off and disabled.
    if (mPreferences::FullScreenMode()) {
        btnDualScreen->setIsActive(mPreferences::DualScreenMode());
        btnDualScreen->setEnabled(true);
    } else {
        btnDualScreen->setEnabled(false);
        btnDualScreen->setIsActive(false);
    }
    toggle(btnShowTimer, mPreferences::ShowTimer(), true, true);
    // The timer arrow is usable exactly while Show Timer is active.
    if (btnShowTimerArrow->isEnabled() != btnShowTimer->IsActive())
        btnShowTimerArrow->setEnabled(btnShowTimer->IsActive());
    toggle(btnLooping, mPreferences::ContinuousLoop(), true, true);
}

// --- the toolbar's style state and paragraph commands ---

void winScriptEditor::UpdateStyleControls()
{
    // A selection whose start equals its end leaves the controls as they are.
    if (HasEmptySelection())
        return;
    QString font = vuvScript->selectionFontName();
    // When the selection reports no font name, or a size of zero or less, the stored preference is
    // shown instead.
    if (font.isEmpty())
        font = mPreferences::StoredFontName();
    cboFont->setFont(font);
    btnBold->setIsActive(vuvScript->selectionBold(false));
    btnItalic->setIsActive(vuvScript->selectionItalic(false));
    btnUnderline->setIsActive(vuvScript->selectionUnderline(false));
    int64_t size = vuvScript->selectionFontSize();
    if (size <= 0)
        size = mPreferences::StoredFontSize();
    cboFontSize->setFontSize(size);
    // The alignment is read afresh for each button; 0 and 1 both count as left, so a value of 2,
    // for example, lights only Center.
    const auto alignment = [this] { return int64_t(vuvScript->selectionAlignment()); };
    const int64_t left = alignment();
    btnAlignLeft->setIsActive(left == 1 || left == 0);
    btnAlignCenter->setIsActive(alignment() == 2);
    btnAlignRight->setIsActive(alignment() == 3);
}

bool winScriptEditor::HasIndent()
{
    // Only the first selected paragraph counts: an indented paragraph followed by unindented ones
    // still shows the indent as on.
    const auto paragraphs = getDoc()->getSelectedParagraphs();
    if (paragraphs.empty() || paragraphs.front() == nullptr)
        return false;
    return paragraphs.front()->getParagraphAttributes().firstIndent > 0;
}

void winScriptEditor::Indent()
{
    const auto paragraphs = getDoc()->getSelectedParagraphs();
    if (paragraphs.empty())
        return;
    // A paragraph step of its own: undoing an older paragraph step gives back whole paragraphs, and without
    // this step would take the indent with it, beyond the reach of Redo.
    VUVUndoManager& undo = *requireObject(vuvScript->getUndoManager(), "undo manager");
    undo.saveOriginalParagraph(QStringLiteral("Indent"));
    bool changed = false;
    for (const auto& paragraph : paragraphs) {
        if (paragraph == nullptr)
            continue;
        // Each paragraph is toggled on its own: any first indent above 0 becomes 0, and any other
        // becomes 1.0, so a mixed selection swaps each paragraph.
        paragraph->setFirstIndent(paragraph->getParagraphAttributes().firstIndent > 0 ? 0.0 : 1.0);
        changed = true;
    }
    // saveOriginalParagraph before the loop and saveNewParagraph after it bracket the change as
    // one undo step.
    undo.saveNewParagraph();
    vuvScript->Refresh(true);
    // The change is made on the document directly: the script learns of it here, once.
    if (changed)
        vuvScript->callTextChanged();
}

void winScriptEditor::setLineSpacing(double spacing)
{
    FTDocument* doc = getDoc();
    // Every paragraph takes the spacing, and the editor is laid out once, after the loop.
    for (int64_t i = 0; i < doc->getParagraphCount(); ++i)
        doc->getParagraph(i)->setLineSpacing(spacing);
    vuvScript->update(true, true);
}

void winScriptEditor::UpdateColor(const QString& tag, const Color& color)
{
    ccMiniPrompterDirect* mini = MiniPrompter();
    // Tags are compared without regard to case; an unknown tag changes no preference but still
    // gets the refresh below.
    if (tag.compare(QStringLiteral("Cue Color"), Qt::CaseInsensitive) == 0) {
        mPreferences::setCueColor(color);
        if (mini != nullptr)
            mini->Pane().oPrompter.CueColor = color;
    } else if (tag.compare(QStringLiteral("Font Color"), Qt::CaseInsensitive) == 0) {
        mPreferences::setPrompterTextColor(color);
        if (mini != nullptr)
            mini->Pane().UpdatePrompterTextColor(color);
    } else if (tag.compare(QStringLiteral("Background Color"), Qt::CaseInsensitive) == 0) {
        mPreferences::setPrompterBackgroundColor(color);
        if (mini != nullptr)
            mini->Pane().oPrompter.BackgroundColor = color;
    }
    // With a prompter window open, mPreferences::Update passes the change on; otherwise only the
    // mini prompter's canvas is repainted.
    if (m_oScript != nullptr && m_oScript->Prompter() != nullptr)
        mPreferences::Update();
    else if (mini != nullptr)
        mini->Canvas()->invalidate();
}

QStringList winScriptEditor::FontScale()
{
    QStringList captions;
    // Twenty captions, from 10% to 200% in steps of ten.
    for (int v = 10; v <= 200; v += 10)
        captions << QStringLiteral("%1%").arg(v);
    return captions;
}

void winScriptEditor::DonePrompting()
{
    // Restarts the mini prompter stopped while prompting; BeginPrompting also calls this when its
    // launch fails.
    if (ccMiniPrompterDirect* mini = MiniPrompter())
        mini->Pane().StartAnimation();
}

void winScriptEditor::ReloadMiniPrompter()
{
    // Only the Operator page reloads; the UpdateUI reached from toggle finds the buttons already
    // set, so it does not reload again.
    if (ShownPage() != EditorPage::Operator)
        return;
    if (ccMiniPrompterDirect* mini = MiniPrompter())
        mini->Reload();
    UpdateUI();
}

// --- the selection ---

void winScriptEditor::ScrollToOffset(const FTInsertionOffset& offset)
{
    // The caret is placed and the text laid out before scrolling, so the scroll targets the new
    // position.
    getDoc()->setInsertionPoint(&offset, true);
    vuvScript->update(true, true);
    vuvScript->scrollToCaret();
}

void winScriptEditor::FixEmptySelection()
{
    FTDocument* doc = getDoc();
    if (!doc->isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc->getSelectionRange(start, end);
    // Only a selection whose start equals its end is replaced, by a caret at that same offset.
    if (start != end)
        return;
    doc->deselectAll();
    const FTInsertionOffset caret = end;
    doc->setInsertionPoint(&caret, true);
}

bool winScriptEditor::HasEmptySelection()
{
    FTDocument* doc = getDoc();
    // A missing document, or no selection, counts as no empty selection.
    if (doc == nullptr || !doc->isSelected())
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc->getSelectionRange(start, end);
    return start == end;
}
