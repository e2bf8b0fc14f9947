// A dialog push button with default and cancel roles.
#include "DialogButton.h"

DialogButton::DialogButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // Return goes to the default button whichever button has the focus, not to the focused one.
    setAutoDefault(false);
}
