// The editor window's life: opening, the start and refocus timers, activation, the save prompt on
// closing, and what the window tells its script and the script manager once it has closed.
#include "winScriptEditor.h"

#include "AppColors.h"
#include "ColorButtonHB.h"
#include "EditorPage.h"
#include "LineShape.h"
#include "RectangleShape.h"
#include "EventGuard.h"
#include "MessageDialogService.h"
#include "RuntimeException.h"
#include "PictureResources.h"
#include "mPreferences.h"
#include "ScreenHB.h"
#include "Timer.h"
#include "WidgetScreenWindow.h"
#include "cCustomTabs.h"
#include "clsMacColorPicker.h"
#include "clsScript.h"
#include "clsScriptManager.h"
#include "ccMiniPrompterDirect.h"
#include "ccScriptPrompter.h"

#include <QCloseEvent>
#include <QEvent>

namespace {

// The index ScreenHB gives for the screen holding `window`, asked through a WidgetScreenWindow
// wrapper built for the call.
int64_t screenIndexOf(QWidget* window)
{
    const WidgetScreenWindow screenWindow(window);
    return ScreenHB::GetScreenIndexByWindow(&screenWindow);
}

} // namespace

void winScriptEditor::Open()
{
    // 1-2: the Edit page's separator gives way to the frame above the editor.
    lnHome->hide();
    // A 3-pixel band with border and fill in one green, so it reads as a solid bar.
    rectHome->resize(rectHome->width(), 3);
    rectHome->BorderTopLeftColor = AppColors::SelvaneOliveGreen();
    rectHome->BorderBottomRightColor = AppColors::SelvaneOliveGreen();
    rectHome->FillColor = AppColors::SelvaneOliveGreen();
    rectHome->update();
    // The three separators take the framing colour when they open.
    for (LineShape* line : {lnHome, lnPrompter, lnFile})
        line->setLineColor(AppColors::EditorFramingLineColor());

    // 3: the editor for the window's screen.
    if (!vuvScript->isInitialized())
        vuvScript->Event_Open();
    // The editor is initialised once, but is prepared for the window's current screen on every
    // opening.
    vuvScript->PrepareForScreen(screenIndexOf(this));
    vuvScript->resize();

    // 4: the window's dark background.
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, AppColors::MainWindowDarkBackgroundColor().toQColor());
    m_content->setPalette(palette);
    // Without auto-fill the palette's Window colour is not painted.
    m_content->setAutoFillBackground(true);

    // 5-6: the three tabs, then the Edit page.
    ccTabMain->AddTab(TAB_Home(), TAB_Home_Inactive());
    ccTabMain->AddTab(TAB_Edit(), TAB_Edit_Inactive());
    ccTabMain->AddTab(TAB_Operator(), TAB_Operator_Inactive());
    // The Edit page is shown first.
    ccTabMain->setValue(int64_t(EditorPage::Edit));

    // 7-11: the toolbar's style, the default colour and the markup colours.
    UpdateStyleControls();
    m_cDefault = AppColors::EditorCursorColor();
    // Preference colours 1 to 4 in swatch order; SetMarkupIcons paints cvColor1..cvColor4 from
    // them.
    m_arcMarkup = {
        mPreferences::MarkupColor(1),
        mPreferences::MarkupColor(2),
        mPreferences::MarkupColor(3),
        mPreferences::MarkupColor(4),
    };
    cvColorDefault->setButtonColor(m_cDefault);
    SetMarkupIcons();

    // 12-15.
    PositionControls();
    m_iScreen = screenIndexOf(this);
    vuvScript->SpellCheckEnabled = mPreferences::SpellCheckEnabled();
    // One tick after opening, tmrStart_Action shows the window and focuses the editor.
    tmrStart->setMode(Timer::Mode::Single);
}

void winScriptEditor::SetMarkupIcons()
{
    ColorButtonHB* swatches[] = {cvColor1, cvColor2, cvColor3, cvColor4};
    // Bounded by the vector as well, so with fewer than four colours the remaining swatches keep
    // their colour.
    for (size_t i = 0; i < 4 && i < m_arcMarkup.size(); ++i)
        swatches[i]->setButtonColor(m_arcMarkup[i]);
}

void winScriptEditor::tmrStart_Action()
{
    tmrStart->setMode(Timer::Mode::Off);
    Show();
    // The editor takes the focus only when its page is the one shown.
    if (ShownPage() == EditorPage::Edit)
        vuvScript->setFocus(Qt::OtherFocusReason);
}

void winScriptEditor::tmrFocus_Action()
{
    tmrFocus->setMode(Timer::Mode::Off);
    Show();
}

void winScriptEditor::Event_Activate()
{
    // Create shows the window before the script is bound, so an early activation does nothing.
    if (m_oScript == nullptr)
        return;
    // Spell checking repeats only while the window is active and the preference is on;
    // Event_Deactivate turns it off again.
    if (mPreferences::SpellCheckEnabled())
        tmrSpellCheck->setMode(Timer::Mode::Multiple);
    update();
    if (clsScriptManager* manager = ScriptManager())
        manager->Activate(this);
    UpdateUI();
}

void winScriptEditor::Event_Deactivate()
{
    tmrSpellCheck->setMode(Timer::Mode::Off);
    update();
    UpdateUI();
}

void winScriptEditor::changeEvent(QEvent* e)
{
    WindowMenuWindow::changeEvent(e);
    // No activation handling before the window has opened or after it has closed, so a closed
    // window does not activate itself with the manager again after Event_Close deactivated it.
    if (e->type() != QEvent::ActivationChange || !hasOpened() || m_closed)
        return;
    EventGuard::run([this] {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    });
}

bool winScriptEditor::Event_CancelClose(bool /*appQuitting*/)
{
    // No script, or no unsaved changes: the window closes without asking.
    if (m_oScript == nullptr || !m_oScript->Modified())
        return false;
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Question;
    // The ellipsis marks a script that has never been saved.
    request.actionCaption = m_oScript->IsSaved() ? QStringLiteral("&Save") : QStringLiteral("&Save...");
    request.cancelVisible = true;
    request.cancelCaption = QStringLiteral("Cancel");
    request.alternateVisible = true;
    request.alternateCaption = QStringLiteral("&Don't Save");
    request.message = QStringLiteral("Do you want to save your changes to \"%1\"?").arg(m_oScript->Title());
    request.explanation = QStringLiteral("Your changes will be lost if you do not save.");
    request.parent = this;
    // The window comes forward before the modal prompt about it.
    Show();
    switch (MessageDialogService::instance().ShowModal(request)) {
    case MessageDialogService::Button::Action:
        // A failed save keeps the window open.
        return !m_oScript->Save();
    case MessageDialogService::Button::Alternate:
        return false;
    case MessageDialogService::Button::Cancel:
    case MessageDialogService::Button::Closed:
        break;
    }
    // Cancel, or dismissing the dialog, keeps the window open.
    return true;
}

void winScriptEditor::Event_Close()
{
    if (AppColors::MacColorPicker != nullptr)
        AppColors::MacColorPicker->CloseColorPicker();
    // All four timers stop, so no tick reaches the window after it has closed.
    tmrSpellCheck->setMode(Timer::Mode::Off);
    tmrStart->setMode(Timer::Mode::Off);
    tmrFocus->setMode(Timer::Mode::Off);
    tmrFontSize->setMode(Timer::Mode::Off);
    // A window that never got its script has nobody to tell.
    const std::shared_ptr<clsScript> script = m_oScript;
    if (script == nullptr)
        return;
    // The mini prompter goes with the window's page; the script must not keep it.
    if (ccMiniPrompterDirect* mini = MiniPrompter()) {
        mini->Pane().StopAnimation();
        script->MiniPrompter = nullptr;
    }
    // The manager is read before the script hears of the close; Deactivate follows OnEditorClose.
    clsScriptManager* manager = script->ScriptManager();
    script->OnEditorClose();
    if (manager != nullptr)
        manager->Deactivate(this);
}

void winScriptEditor::closeEvent(QCloseEvent* e)
{
    // A repeated close event is accepted without a second prompt or a second Event_Close.
    if (m_closed) {
        e->accept();
        return;
    }
    bool keep = false;
    EventGuard::run([&] { keep = Event_CancelClose(false); });
    if (keep) {
        e->ignore();
        return;
    }
    // Set before Event_Close runs, so activation changes during teardown are ignored by
    // changeEvent.
    m_closed = true;
    e->accept();
    EventGuard::run([this] { Event_Close(); });
}

bool winScriptEditor::_FileClose_Action()
{
    // Goes through closeEvent, and so through the save prompt; the menu command counts as handled
    // even when the user cancels.
    Close();
    return true;
}

void winScriptEditor::Show()
{
    show();
    raise();
    activateWindow();
}

void winScriptEditor::Close()
{
    // Raises closeEvent, which asks about unsaved changes and may keep the window open.
    close();
}

// "Notes" becomes "Notes[*]", shown as "Notes" plus the desktop's mark while
// setContentsChanged(true) holds.
void winScriptEditor::setTitle(const QString& title)
{
    // The placeholder takes the desktop's unsaved-changes mark; one in the name itself is doubled to stay text.
    setWindowTitle(QString(title).replace(QLatin1String("[*]"), QLatin1String("[*][*]")) + QLatin1String("[*]"));
}

void winScriptEditor::setContentsChanged(bool changed)
{
    m_contentsChanged = changed;
    // Turns on or off the mark that setTitle's trailing placeholder leaves room for.
    setWindowModified(changed);
}

clsScriptManager* winScriptEditor::ScriptManager()
{
    if (m_oScript == nullptr)
        throw NilObjectException(QStringLiteral("The editor window has no script."));
    return m_oScript->ScriptManager();
}
