// The program's colour panel: a non-modal colour dialog that carries the tag of the colour being picked.
#pragma once

#include <QColorDialog>

class clsNSColorPanelMBS : public QColorDialog {
    Q_OBJECT
public:
    explicit clsNSColorPanelMBS(QWidget* parent = nullptr);

    // The caller's name for the colour being picked, handed back with every change.
    QString Tag;
};
