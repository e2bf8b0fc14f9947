// The prompter pane's hidden text control: a formatted-text control in edit view that holds the prompter
// document, with the pane's design values.
#pragma once

#include "FormattedText.h"
#include "IPrompterTextControl.h"

#include <functional>
#include <memory>

// Never shown: no margins, pictures, auto-complete or spelling while typing; Arial 12, tab stops every half
// inch, an 8.5 × 11 inch page, 128 undo steps, background &hA0ADCD. The pane that owns it answers its
// two events (a pane made on this control wires them itself).
class PrompterTextControl : public FormattedText, public IPrompterTextControl {
    Q_OBJECT
public:
    explicit PrompterTextControl(QWidget* parent = nullptr);

    // The document made when the control opens; unset, the control makes a plain one.
    std::function<std::shared_ptr<FTDocument>()> onNewDocument;
    // Raised when the control closes, before its document is released.
    std::function<void()> onClose;

    void setInhibitSelections(bool on) override { FormattedText::setInhibitSelections(on); }
    void setReadOnly(bool on) override { FormattedText::setReadOnly(on); }
    // Empties the document without drawing the control's own picture of it: the control is never shown.
    void deleteAll() override;
    void setDefaultTabStop(double inches) override { FormattedText::setDefaultTabStop(inches); }
    void setLeft(int64_t left) override;
    void setWidth(int64_t width) override;
    void setHeight(int64_t height) override;
    using QWidget::resize;
    void resize() override { FormattedText::resize(); }
    void resizeDisplay() override;
    double layoutPageWidth() override;
    // Nothing is drawn into the display picture: the control is never shown, the prompter draws the
    // document itself, and a first draw would write the whole of a frame-sized picture.
    void draw() override;

protected:
    std::shared_ptr<FTDocument> NewDocument() override;
    void Close() override;
};
