// A scroll bar that a host hands to a formatted-text control; its value changes scroll that control.
#pragma once

#include <QPointer>
#include <QScrollBar>

class FormattedText;

// A bar wider than tall is horizontal; a square one is vertical. The direction is taken from the bar's
// shape when it opens: at the latest when a control takes it.
class FTScrollbar : public QScrollBar {
    Q_OBJECT
public:
    explicit FTScrollbar(QWidget* parent = nullptr);
    ~FTScrollbar() override;

    // Takes the direction from the shape and raises Open. Runs once.
    virtual void Event_Open();
    // Raises Close and lets go of the target.
    virtual void Event_Close();
    bool isOpen() const { return m_opened; }
    // The control this bar drives from now on, replacing an earlier one.
    virtual void setTarget(FormattedText* control);
    FormattedText* getTarget() const { return target; }

    bool horizontalScroll = false;

protected:
    // Events raised to the bar's host.
    virtual void Open() {}
    virtual void Close() {}
    virtual void ValueChanged() {}

    QPointer<FormattedText> target;

private:
    // Every change of the value, by the user or by code, reaches the target.
    void valueChangedHandler(int value);

    bool m_opened = false;
};
