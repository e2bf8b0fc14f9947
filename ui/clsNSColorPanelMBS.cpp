// The colour panel's window settings.
#include "clsNSColorPanelMBS.h"

clsNSColorPanelMBS::clsNSColorPanelMBS(QWidget* parent)
    : QColorDialog(parent)
{
    // A free-standing tool window, never modal, whose changes are taken as they happen; it has no OK or
    // Cancel, since every change has already reached the caller.
    setWindowFlag(Qt::Tool);
    setModal(false);
    setOption(QColorDialog::NoButtons, true);
    setOption(QColorDialog::DontUseNativeDialog, true);
}
