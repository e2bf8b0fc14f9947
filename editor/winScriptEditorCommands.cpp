// The editor window's prompting launch, spell-check timer and Spell Check command, find commands and the
// default paragraph style it gives new documents.
#include "winScriptEditor.h"

#include "AppColors.h"
#include "BugReportDoor.h"
#include "EditorPage.h"
#include "FTParagraphStyle.h"
#include "IPrompterWindow.h"
#include "ImageButtonHB.h"
#include "RuntimeException.h"
#include "Timer.h"
#include "ccMiniPrompterDirect.h"
#include "ccScriptPrompter.h"
#include "clsMacColorPicker.h"
#include "clsPrompter.h"
#include "clsScript.h"
#include "mPreferences.h"
#include "winScriptSearch.h"

#include <exception>

// --- prompting ---

void winScriptEditor::btnPrompt_Action(bool)
{
    BeginPrompting();
}

void winScriptEditor::BeginPrompting()
{
    if (AppColors::MacColorPicker != nullptr)
        AppColors::MacColorPicker->CloseColorPicker();
    const std::shared_ptr<clsScript> script = m_oScript;
    if (script == nullptr)
        throw NilObjectException(QStringLiteral("The editor window has no script."));
    if (IPrompterWindow* running = script->Prompter()) {
        running->Show();
        return;
    }

    // The rehearsed speed and direction carry over; 0 leaves the window at its stored last speed.
    double speed = 0;
    if (ccMiniPrompterDirect* mini = MiniPrompter()) {
        speed = mini->ScrollModel().Speed;
        mini->Pane().StopAnimation();
    }

    script->CreatePrompter();
    IPrompterWindow* window = script->Prompter();
    try {
        if (window == nullptr)
            throw NilObjectException(QStringLiteral("The script has no prompter window."));
        IScriptEditor* editor = script->Editor();
        if (editor == nullptr)
            throw NilObjectException(QStringLiteral("The script has no editor window."));
        window->DisplayScript(script, editor->getDoc(), this);
        if (speed != 0)
            window->SetStartingSpeed(speed);
        script->ShowPrompter();
    } catch (const std::exception&) {
        // A window that failed to take the script is let go, so the next Prompt makes a new one, and the
        // mini prompter runs again as it did before.
        const std::exception_ptr failure = std::current_exception();
        if (window != nullptr) {
            if (script->Prompter() == window)
                script->setPrompter(nullptr);
            try {
                window->Close();
            } catch (const std::exception&) {
                // The first failure is the one worth reporting.
            }
        }
        DonePrompting();
        BugReportDoor::report(failure);
    }
}

void winScriptEditor::ChangeSpeed(double)
{
}

// --- spelling ---

void winScriptEditor::tmrSpellCheck_Action()
{
    // A text that has not changed since the last pass was asked for needs none, and a pass waits for the Edit
    // page: the timer rests until a change, or the Edit page shown with a pass due, wakes it, so that a script
    // left alone wakes nothing whichever page shows.
    if (ShownPage() != EditorPage::Edit || !m_bSpellCheckDue) {
        tmrSpellCheck->setMode(Timer::Mode::Off);
        return;
    }
    m_bSpellCheckDue = false;
    try {
        vuvScript->checkSpelling(true);
    } catch (...) {
        tmrSpellCheck->setMode(Timer::Mode::Off);
        throw;
    }
}

void winScriptEditor::spellCheckDue()
{
    m_bSpellCheckDue = true;
    // Every 2 s while the text keeps changing; a running countdown is left as it is.
    if (vuvScript->SpellCheckEnabled && isActiveWindow() && !tmrSpellCheck->isRunning())
        tmrSpellCheck->setMode(Timer::Mode::Multiple);
}

bool winScriptEditor::_EditSpellCheck_Action()
{
    const bool on = !vuvScript->SpellCheckEnabled;
    vuvScript->SpellCheckEnabled = on;
    mPreferences::setSpellCheckEnabled(on);
    m_bSpellCheckDue = on;
    tmrSpellCheck->setMode(on ? Timer::Mode::Multiple : Timer::Mode::Off);
    return true;
}

// --- find ---

void winScriptEditor::EditSearchAction(bool replace)
{
    winScriptSearch* search = winScriptSearch::Instance();
    search->ScriptManager = ScriptManager();
    search->Load(replace);
}

void winScriptEditor::btnFind_Action(bool)
{
    if (btnFind->isEnabled())
        EditSearchAction(false);
}

void winScriptEditor::btnReplace_Action(bool)
{
    if (btnReplace->isEnabled())
        EditSearchAction(true);
}

bool winScriptEditor::_EditFind_Action()
{
    EditSearchAction(false);
    return true;
}

bool winScriptEditor::_EditFindAndReplace_Action()
{
    EditSearchAction(true);
    return true;
}

// --- the default paragraph style ---

std::shared_ptr<FTParagraphStyle> winScriptEditor::vuvScript_DefaultParagraphStyle()
{
    auto style = std::make_shared<FTParagraphStyle>(vuvScript, QString());
    ApplyDefaultParagraphStyle(*style);
    return style;
}

void winScriptEditor::ApplyDefaultParagraphStyle(FTParagraphStyle& style)
{
    style.setFontName(mPreferences::FontName());
    style.setBold(mPreferences::Bold());
    style.setItalic(mPreferences::Italic());
    style.setStrikeThrough(mPreferences::Strikethrough());
    style.setUnderline(mPreferences::Underline());
    style.setFontSize(mPreferences::FontSize());
    style.setLineSpacing(mPreferences::LineSpacing());
}
