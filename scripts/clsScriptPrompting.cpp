// Prompting a script: choosing and making its prompter window, showing it, stopping, the window's close,
// and the hand-over to the neighbouring scripts.
#include "clsScript.h"

#include "IPrompterWindow.h"
#include "ScreenHB.h"
#include "ScriptWindows.h"
#include "clsScriptManager.h"
#include "mPreferences.h"

IPrompterWindow* clsScript::CreatePrompterWindow()
{
    // Metal needs a device; without one the OpenGL setting decides.
    ScriptWindows::Drawing drawing = ScriptWindows::Drawing::Direct;
    if (mPreferences::Metal() && mPreferences::MetalDeviceExists())
        drawing = ScriptWindows::Drawing::Metal;
    else if (mPreferences::OpenGL())
        drawing = ScriptWindows::Drawing::OpenGL;
    if (mPreferences::FullScreenMode())
        return ScriptWindows::CreatePrompterWindow(drawing, ScriptWindows::Presentation::FullScreen, std::nullopt);
    std::optional<QRect> bounds = mPreferences::FloatingTalentBounds();
    if (!ScreenHB::ValidateLocation(bounds))
        bounds.reset();
    return ScriptWindows::CreatePrompterWindow(drawing, ScriptWindows::Presentation::Floating, bounds);
}

void clsScript::CreatePrompter()
{
    // The editor window starts prompting, so a script being prompted has one.
    Q_ASSERT(m_oEditor);
    if (!m_oPrompter)
        m_oPrompter = CreatePrompterWindow();
    // Keeping the display awake is the prompter windows' own work on this platform.
}

void clsScript::ShowPrompter()
{
    if (!m_oPrompter)
        return;
    m_oPrompter->Show();
    m_oPrompter->PositionControls();
}

void clsScript::StopPrompting()
{
    if (!m_oPrompter)
        return;
    if (m_oEditor)
        m_oEditor->SetTabPanel(EditorPage::Edit);
    // The window's close event hands back where prompting ended (OnPrompterWindowClose).
    m_oPrompter->Close();
    // Should the window not have reported its close, prompting still ends here.
    m_oPrompter = nullptr;
    if (m_oEditor) {
        m_oEditor->Show();
        m_oEditor->DonePrompting();
    }
}

void clsScript::OnPrompterClose(const std::optional<FTInsertionOffset>& offset)
{
    IPrompterWindow* window = m_oPrompter;
    // Cleared first: the window's Close may report its close again.
    m_oPrompter = nullptr;
    if (window)
        window->Close();
    if (offset && m_oEditor)
        m_oEditor->ScrollToOffset(*offset);
}

void clsScript::OnPrompterWindowClose(IPrompterWindow* window, const std::optional<FTInsertionOffset>& offset)
{
    // A window the script has left (handed on, or never its own) does not end its prompting.
    if (!window || window != m_oPrompter)
        return;
    OnPrompterClose(offset);
}

bool clsScript::HasNextScript()
{
    return m_oManager && m_oManager->HasNextScript(this);
}

bool clsScript::HasPreviousScript()
{
    return m_oManager && m_oManager->HasPreviousScript(this);
}

void clsScript::PromptNextScript()
{
    if (m_oManager)
        m_oManager->PromptNextScript(this);
}

void clsScript::PromptPreviousScript()
{
    if (m_oManager)
        m_oManager->PromptPreviousScript(this);
}
