// What the rest of the program asks of a prompter host (a prompter window or the editor's mini prompter),
// whatever it draws with and wherever it shows.
#pragma once

#include "IPrompterWindowReload.h"

#include <QString>
#include <cstdint>
#include <memory>

class FTDocument;
class QWidget;
class IScript;

// A host embeds one prompter pane and one drawing control. Reload (from IPrompterWindowReload) re-applies
// the settings to the pane and lays the host out again; the settings store reaches hosts through it.
class IPrompterWindow : public IPrompterWindowReload {
public:
    // Advances the host's scroll model by `ms` elapsed milliseconds; the animation timer calls it on every
    // tick, before ReRenderNow.
    virtual void AdvancePrompter(double ms) = 0;
    // Sets the pane's CurrentSpeed.
    virtual void ChangeSpeed(double speed) = 0;
    // Closes the host; the pane records where prompting ended and stores the last speed.
    virtual void Close() = 0;
    // Shows `script` whose editor document is `doc`; `editor` is the script's editor window.
    virtual void DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, QWidget* editor) = 0;
    // Does nothing in a prompter window; pauses the scroll model in the mini prompter.
    virtual void PausePrompting() = 0;
    // Lays out the drawing control and tells the pane its prompter size.
    virtual void PositionControls() = 0;
    // Draws the current state now (and keeps the display awake).
    virtual void ReRenderNow() = 0;
    // Makes the renderer drop whatever it keeps of the text, the toolbar and the time box.
    virtual void ResetDisplay() = 0;
    // Sets the scroll model's Speed, when the pane and its scroll model exist.
    virtual void SetStartingSpeed(double speed) = 0;
    virtual void Show() = 0;
    // Pause, then the fit-to-time dialog.
    virtual void ShowFitToTime() = 0;
    // Pause, then the settings dialog.
    virtual void ShowSettings() = 0;

    // --- the backing scale, for the operator toolbar's picture ---
    // Device pixels per point of the screen the host shows on: 1 on ordinary screens, 2 on dense ones.
    virtual double ScaleFactor() { return 1.0; }

    // --- the containing window, for the pane's load ---
    // The window's width in points: the width the text is laid out for when no other is given.
    virtual int64_t Width() = 0;
    // The window's title; the pane shows the prompted script's title there.
    virtual void setTitle(const QString& title) = 0;
};
