// What the prompter pane asks of its hidden text control besides the services the model objects use.
#pragma once

#include <cstdint>

// The pane's text control is never shown: it holds the prompter document, lays it out at the width the
// text takes on the prompter, and is kept read-only with selections refused.
class IPrompterTextControl {
public:
    virtual ~IPrompterTextControl() = default;

    virtual void setInhibitSelections(bool on) = 0;
    virtual void setReadOnly(bool on) = 0;
    // Deletes the whole content, leaving one empty paragraph.
    virtual void deleteAll() = 0;
    // The control's place and size in points.
    virtual void setLeft(int64_t left) = 0;
    virtual void setWidth(int64_t width) = 0;
    virtual void setHeight(int64_t height) = 0;
    // The interval of the document's default tab stops, in inches (the document's stops follow at once).
    virtual void setDefaultTabStop(double inches) = 0;
    // Rebuilds the display picture at the control's present size; the lines stay as they are.
    virtual void resizeDisplay() = 0;
    // The page width, in inches, that a layout at the control's present size gives the document.
    virtual double layoutPageWidth() = 0;
    // Lays the document out again at the control's present width.
    virtual void resize() = 0;
};
