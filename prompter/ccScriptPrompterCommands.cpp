// The pane's operator commands: resizing, moving the cue line, reversing, speed, the key and mouse
// bindings' dispatch, and closing.
#include "ccScriptPrompter.h"

#include "Numeric.h"

#include "IPrompterTextControl.h"
#include "IPrompterWindow.h"
#include "KeyCode.h"
#include "mPreferences.h"
#include "RuntimeException.h"
#include "mKeys.h"
#include "clsPrompterDoc.h"
#include "clsPrompterToolbar.h"
#include "IScript.h"
#include "mPrompter.h"

#include <cmath>

void ccScriptPrompter::Event_Open()
{
    if (!bMiniPrompter) {
        m_oToolbar = std::make_shared<clsPrompterToolbar>(&oPrompter, false);
        m_oToolbar->setHeight(50);
        m_oToolbar->SetPrompterWindow(m_wPrompter);
        // The exit button ends prompting as the exit key does.
        m_oToolbar->onStopPrompting = [this] {
            if (onStopPrompting)
                onStopPrompting();
        };
        oPrompter.SetToolbar(m_oToolbar);
    }
    // The control owns its document; the scroll model shares it.
    oPrompter.SetDocument(std::static_pointer_cast<clsPrompterDoc>(prompterDoc().shared_from_this()));
    SetPrompterPreferences(oPrompter);
}

void ccScriptPrompter::SetPrompterWindow(IPrompterWindow* window)
{
    m_wPrompter = window;
    if (m_oToolbar)
        m_oToolbar->SetPrompterWindow(window);
}

void ccScriptPrompter::PrompterResized(int64_t width, int64_t height)
{
    const int64_t oldWidth = oPrompter.Width();
    oPrompter.setWidth(width);
    oPrompter.setHeight(height);
    oPrompter.setCuePosition(oPrompter.Height() / 2);
    // While a script loads the size is only kept: the finish step lays the copy out at it. Otherwise the
    // hidden control follows the frame (the text column's width, the frame's height) and lays the text out
    // again once when that changed, keeping the text under the cue.
    if (!loading() && m_oLoad) {
        // The host's new width, in the units the prompter width was given in (a full-screen host gives it in
        // the screen's pixels).
        if (m_iPrompterWidth != 0 && oldWidth > 0 && width > 0 && width != oldWidth)
            m_iPrompterWidth =
                Numeric::truncToInt64(std::round(double(m_iPrompterWidth) * double(width) / double(oldWidth)));
        const clsPrompter::TextAnchor anchor = oPrompter.AnchorAtCue();
        if (sizeTextControl(false))
            oPrompter.RestoreAnchor(anchor);
    }
    ResetDisplay();
}

void ccScriptPrompter::ResetDisplay()
{
    StopAnimation();
    oPrompter.ResetDisplay();
    requireObject(m_wPrompter, "prompter window")->ResetDisplay();
    StartAnimation();
}

void ccScriptPrompter::ChangeCuePosition(int64_t y)
{
    StopAnimation();
    // In dual-screen mode the operator's view is never mirrored.
    if (!mPrompter::DualScreenMode() && oPrompter.MirrorVertical)
        y = oPrompter.Height() - y;
    oPrompter.setCuePosition(y);
    requireObject(m_wPrompter, "prompter window")->ResetDisplay();
    oPrompter.ResetDisplay();
    StartAnimation();
}

void ccScriptPrompter::PromptReverse()
{
    if (oPrompter.IsRunning())
        oPrompter.Speed = -oPrompter.Speed;
}

double ccScriptPrompter::CurrentSpeed()
{
    mCurrentSpeed = oPrompter.CurrentSpeed();
    return mCurrentSpeed;
}

void ccScriptPrompter::setCurrentSpeed(double speed)
{
    if (!bMiniPrompter && oPrompter.CurrentSpeed() == speed)
        return;
    mCurrentSpeed = speed;
    oPrompter.setCurrentSpeed(speed);
}

namespace {
// The commands shared by keys and mouse inputs, for actions 1..11.
void runCommand(ccScriptPrompter& pane, int64_t action)
{
    clsPrompter& p = pane.oPrompter;
    switch (action) {
    case 1: p.PromptToggle(); break;
    case 2: p.Faster(); break;
    case 3: p.Slower(); break;
    case 4: pane.PromptReverse(); break;
    case 5: p.GotoPreviousLine(); break;
    case 6: p.GotoNextLine(); break;
    case 7: p.GotoPreviousCuePoint(); break;
    case 8: p.GotoNextCuePoint(); break;
    case 9: p.GotoBeginning(); break;
    case 10: p.GotoEnd(); break;
    case 11: p.CueToggle(); break;
    default: break;
    }
}
} // namespace

void ccScriptPrompter::HandleKeyDown(const QString& key)
{
    if (const auto code = KeyCode::fromText(key))
        HandleKeyCode(*code);
}

void ccScriptPrompter::HandleKeyCode(int64_t code)
{
    // Each comparison reads the binding anew, so a change on the Controls page applies at the next key.
    for (int64_t i = 0; i < mKeys::kActionCount; ++i) {
        if (mKeys::GetKeyCode(i) != code)
            continue;
        if (i == 0) {
            // The first press stops the scrolling, the second ends prompting.
            if (oPrompter.IsStarted())
                oPrompter.Stop();
            else if (onStopPrompting)
                onStopPrompting();
        } else {
            runCommand(*this, i);
        }
        return;
    }
}

void ccScriptPrompter::HandleMouse(int64_t code)
{
    if (code == int64_t(mKeys::enMouse::None))
        return;
    for (int64_t i = 0; i < mKeys::kActionCount; ++i) {
        if (int64_t(mKeys::GetMouseCode(i)) != code)
            continue;
        if (i == 0) {
            if (onStopPrompting)
                onStopPrompting();
        } else {
            runCommand(*this, i);
        }
        return;
    }
}

void ccScriptPrompter::Event_Close()
{
    StopAnimation();
    mPreferences::setLastSpeed(std::abs(oPrompter.Speed));
    if (const std::shared_ptr<IScript> script = m_oScript) {
        if (IScriptEditorWindow* editor = script->Editor())
            editor->SetTabPanel(EditorPage::Edit);
        script->OnPrompterWindowClose(m_wPrompter, m_oPromptEndOffset);
    }
}
