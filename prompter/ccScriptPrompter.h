// The prompter pane: the scroll model and the prompter's formatted copy of a script. This part formats the
// copy for prompting and copies the prompter settings into the scroll model.
#pragma once

#include "Color.h"
#include "clsPrompter.h"

#include <cstdint>
#include <memory>

class FTCharacterStyle;
class FTControl;
class IPrompterWindow;
class clsPrompterDoc;
class clsPrompterTimer;

class ccScriptPrompter {
public:
    // `textControl` is the pane's hidden text control, whose document is the prompter document; not owned.
    explicit ccScriptPrompter(FTControl* textControl, bool bMiniPrompter = false);
    virtual ~ccScriptPrompter();
    ccScriptPrompter(const ccScriptPrompter&) = delete;
    ccScriptPrompter& operator=(const ccScriptPrompter&) = delete;

    // --- formatting for prompting ---

    // The pane's default character style in the prompter document, created on first use and refreshed
    // from the default-style settings on every call.
    virtual std::shared_ptr<FTCharacterStyle> GetDefaultStyle();
    // Restyles every paragraph and text run of the prompter document in place: prompting size, colours
    // and spacing. Repeated passes never compound the sizes.
    virtual void FormatScriptForPrompting();
    // Copies the prompter settings into `p`, into PromptTextColor and into the document's TextStartOffset.
    virtual void SetPrompterPreferences(clsPrompter& p);
    // A new prompter text colour, followed at once by every default-coloured run; no pass runs.
    virtual void UpdatePrompterTextColor(const Color& c);

    // --- animation ---

    // The host that contains the pane; the animation timer drives it. Not owned.
    virtual void SetPrompterWindow(IPrompterWindow* window) { m_wPrompter = window; }
    // A 20 ms repeating animation timer for the host; nothing when one already runs.
    virtual void StartAnimation();
    // Switches the animation timer off and drops it; nothing without one.
    virtual void StopAnimation();
    clsPrompterTimer* PrompterTimer() const { return m_oPrompterTimer.get(); }

    // The prompter document: the text control's document; NilObjectException when it is none or not one.
    clsPrompterDoc& prompterDoc();

    bool bMiniPrompter = false;
    double dLastLineSpace = -1; // the line spacing of the last pass; −1 so that the first pass applies it
    int64_t m_iDefaultStyleId = 0;
    clsPrompter oPrompter;
    Color PromptTextColor = Color::black();

protected:
    FTControl* vuvPrompter = nullptr;
    IPrompterWindow* m_wPrompter = nullptr;
    std::unique_ptr<clsPrompterTimer> m_oPrompterTimer;
};
