// What the prompting engine asks of a script while prompting it: its title, the host that prompts it, its
// editor window, the hand-back of where prompting ended, the end of prompting and the move to the
// neighbouring scripts. The script documents implement it.
#pragma once

#include "EditorPage.h"
#include "FTInsertionOffset.h"

#include <QString>
#include <cstdint>
#include <optional>

class IPrompterWindow;
class QWidget;

// The part of a script's editor window the prompter uses.
class IScriptEditorWindow {
public:
    virtual ~IScriptEditorWindow() = default;
    // Shows that page of the editor; a value that names no page does nothing.
    virtual void SetTabPanel(EditorPage page) = 0;
    // Whether the editor shows its Operator page, where its mini prompter is seen; the mini
    // prompter draws nothing while it does not.
    virtual bool OperatorPageShown() { return false; }
    // The window the editor's dialogs open within (the mini prompter's fit-to-time dialog); none when
    // the editor has no window.
    virtual QWidget* DialogWindow() { return nullptr; }
};

class IScript {
public:
    virtual ~IScript() = default;

    virtual QString Title() = 0;
    // The script's editor window; none when it has none. Not owned.
    virtual IScriptEditorWindow* Editor() = 0;
    // The host currently prompting the script; none while it is not being prompted. Not owned.
    virtual IPrompterWindow* Prompter() = 0;
    virtual void setPrompter(IPrompterWindow* window) = 0;
    // Ends the script's prompting: drops its prompter host and, with a position, scrolls the editor there.
    // The position designates the same place in the editor's document as in the prompter's copy.
    virtual void OnPrompterClose(const std::optional<FTInsertionOffset>& offset) = 0;
    // The prompter host `window` is closing with the script in its pane. A script that has handed its
    // prompting on, or never had that host, must not be disturbed by it, so a script may ignore a host
    // that is not its Prompter; by default every host's close counts.
    virtual void OnPrompterWindowClose(IPrompterWindow* window, const std::optional<FTInsertionOffset>& offset)
    {
        (void)window;
        OnPrompterClose(offset);
    }

    // Ends prompting and goes back to the editor (the exit key, mouse binding and button). Nothing while
    // the script is not being prompted.
    virtual void StopPrompting() {}
    // Whether another open script follows or precedes this one in its manager's list; the toolbar enables
    // its next and previous buttons by them. The defaults answer none.
    virtual bool HasNextScript() { return false; }
    virtual bool HasPreviousScript() { return false; }
    // Hands the running prompter host on to the following or preceding script; nothing at the ends of the
    // list or towards a script without an editor.
    virtual void PromptNextScript() {}
    virtual void PromptPreviousScript() {}
};
