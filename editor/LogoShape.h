// The editor window's logo canvas.
#pragma once

#include <QWidget>

// The logo: the picture "HOME_Logo" at its own size at the top-left corner, neither scaled nor clipped
// to a part of it.
class LogoShape : public QWidget {
public:
    explicit LogoShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
