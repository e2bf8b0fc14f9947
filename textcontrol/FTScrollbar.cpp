// The scroll bar of a formatted-text control.
#include "FTScrollbar.h"

#include "EventGuard.h"
#include "FormattedText.h"

FTScrollbar::FTScrollbar(QWidget* parent) : QScrollBar(parent)
{
    // The minimum stays as the host set it (0); the control sets maximum, page step and value.
    setMinimum(0);
    setMaximum(0);
    connect(this, &QScrollBar::valueChanged, this, &FTScrollbar::valueChangedHandler);
}

FTScrollbar::~FTScrollbar() = default;

void FTScrollbar::Event_Open()
{
    if (m_opened)
        return;
    m_opened = true;
    horizontalScroll = width() > height();
    setOrientation(horizontalScroll ? Qt::Horizontal : Qt::Vertical);
    Open();
}

void FTScrollbar::Event_Close()
{
    Close();
    target = nullptr;
}

void FTScrollbar::setTarget(FormattedText* control)
{
    target = control;
}

void FTScrollbar::valueChangedHandler(int value)
{
    EventGuard::run([this, value] {
        if (target) {
            if (horizontalScroll)
                target->hScroll(value);
            else
                target->vScroll(value);
        }
        ValueChanged();
    });
}
