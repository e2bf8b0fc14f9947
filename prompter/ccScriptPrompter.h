// The prompter pane: the scroll model and the prompter's formatted copy of a script. This part formats the
// copy for prompting and copies the prompter settings into the scroll model.
#pragma once

#include "Color.h"
#include "clsPrompter.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class FTCharacterStyle;
class FTControl;
class IPrompterWindow;
class clsPrompterDoc;
class clsPrompterTimer;
class clsPrompterToolbar;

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
    // The operator toolbar finds its window through the pane.
    virtual void SetPrompterWindow(IPrompterWindow* window);
    // A 20 ms repeating animation timer for the host; nothing when one already runs.
    virtual void StartAnimation();
    // Switches the animation timer off and drops it; nothing without one.
    virtual void StopAnimation();
    clsPrompterTimer* PrompterTimer() const { return m_oPrompterTimer.get(); }

    // --- operator commands, key and mouse dispatch, closing ---

    // The pane's opening: a full prompter gets its operator toolbar (height 50) on the scroll model; the
    // scroll model gets the prompter document and the prompter settings.
    virtual void Event_Open();
    // The operator toolbar; none in the mini prompter or before the pane opens.
    std::shared_ptr<clsPrompterToolbar> Toolbar() const { return m_oToolbar; }

    // The scroll model takes the prompter size, with the cue line at half its height; then the display
    // is reset.
    virtual void PrompterResized(int64_t width, int64_t height);
    // Stops the animation, resets the scroll model's and the host's display, and starts it again. The
    // host must be set (NilObjectException otherwise).
    virtual void ResetDisplay();
    // Moves the cue line to a click at `y` in the operator's view, which is mirrored vertically with the
    // scroll model except in dual-screen mode.
    virtual void ChangeCuePosition(int64_t y);
    // Changes the direction while running; paused or stopped nothing happens.
    virtual void PromptReverse();
    // The scroll model's CurrentSpeed. A full prompter ignores a write of the speed it already has.
    virtual double CurrentSpeed();
    virtual void setCurrentSpeed(double speed);
    // Runs the action bound to the key that typed `key` (its first character); nothing when none is bound.
    virtual void HandleKeyDown(const QString& key);
    // The same for a key code (KeyCode): the first action bound to it runs.
    virtual void HandleKeyCode(int64_t code);
    // Runs the action bound to a mouse input (mKeys::enMouse as integer); None does nothing. The exit
    // action ends prompting at once.
    virtual void HandleMouse(int64_t code);
    // The pane's close: stops the animation and keeps the speed's size as "LastSpeed".
    virtual void Event_Close();
    // What ending prompting asks of the script being prompted (close the prompter, back to the editor);
    // the host wires it to its script. Unset, the exit action does nothing.
    std::function<void()> onStopPrompting;
    double mCurrentSpeed = 0; // the last speed read or written through CurrentSpeed

private:
    std::shared_ptr<clsPrompterToolbar> m_oToolbar;

public:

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
