// What the scroll model asks of its operator toolbar; the toolbar implements it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class Picture;

// The scroll model pushes its state and speed to the toolbar, forwards the pointer to it and has it
// painted; it reaches the toolbar through this interface only.
class IPrompterToolbar {
public:
    virtual ~IPrompterToolbar() = default;

    // The speed the slider shows: slider value ÷ 5.
    virtual double CurrentSpeed() = 0;
    // Moves the slider to 5 × speed.
    virtual void setCurrentSpeed(double speed) = 0;
    // The scroll model's Speed shown on the slider (5 × speed).
    virtual void setPrompterSpeed(double speed) = 0;
    // The start/pause button's picture, by resource name ("PROMPT_Play" or "PROMPT_Pause").
    virtual void setPlayButtonIcon(const QString& pictureName) = 0;
    // Switches the cue marker between none and arrow, with the cue button's icon.
    virtual void ToggleCueState() = 0;

    virtual int64_t Width() = 0;
    virtual void setWidth(int64_t width) = 0;
    virtual int64_t Height() = 0;

    // Enable the settings and fit-to-time buttons; nothing when the toolbar has no such button.
    virtual void setSettingsButtonEnabled(bool enabled) = 0;
    virtual void setFitToTimeButtonEnabled(bool enabled) = 0;
    // Enable the previous-script and next-script buttons; nothing when the toolbar has no such button.
    virtual void setPreviousScriptButtonEnabled(bool enabled) = 0;
    virtual void setNextScriptButtonEnabled(bool enabled) = 0;

    // Whether the cached picture must be painted again, the painting, and the cached picture (none before
    // the first painting).
    virtual bool IsUpdateRequired() = 0;
    virtual void Update() = 0;
    virtual std::shared_ptr<Picture> DisplayOperatorPicture() = 0;

    // Pointer input in prompter pixels; MouseDown answers whether the toolbar handled the press.
    virtual bool MouseDown(int64_t x, int64_t y) = 0;
    virtual void MouseDrag(int64_t x, int64_t y) = 0;
    virtual void MouseUp(int64_t x, int64_t y) = 0;
    virtual void MouseMove(int64_t x, int64_t y) = 0;
    virtual void MouseExit() = 0;

    // --- the cached picture's version, for renderers that upload it ---
    // Raised by one on every new painting of the picture.
    virtual int64_t Version() = 0;
};
