// What the prompting engine asks of a script while prompting it: its title, the host that prompts it, its
// editor window and the hand-back of where prompting ended. The script documents implement it.
#pragma once

#include "FTInsertionOffset.h"

#include <QString>
#include <cstdint>
#include <optional>

class IPrompterWindow;

// The part of a script's editor window the prompter uses.
class IScriptEditorWindow {
public:
    virtual ~IScriptEditorWindow() = default;
    // Shows the editor's page with that index (1 is the Edit page); an index outside the pages does nothing.
    virtual void SetTabPanel(int64_t index) = 0;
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
};
