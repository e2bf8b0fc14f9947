// A self-drawn colour swatch button: one colour, an optional outline, darkened while pressed.
#pragma once

#include "Color.h"

#include <QWidget>

class QPainter;

class ColorButtonHB : public QWidget {
    Q_OBJECT
public:
    explicit ColorButtonHB(QWidget* parent = nullptr);

    // Each setter repaints only when the value changes.
    Color ButtonColor() const { return pColor; }
    void setButtonColor(Color c);
    Color BorderColor() const { return pBorderColor; }
    void setBorderColor(Color c);
    bool HasBorder() const { return pHasBorder; }
    void setHasBorder(bool on);

    bool isButtonDown() const { return pIsButtonDown; }
    bool isInside() const { return pIsInside; }
    int64_t repaintRequests() const { return m_repaints; }

    void Action_Render(QPainter& painter);

signals:
    // Raised once per click released while the pointer is inside.
    void Action();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void requestRepaint();

    Color pColor = Color::black();
    Color pBorderColor = Color::black();
    bool pHasBorder = false;
    bool pIsButtonDown = false;
    bool pIsInside = false;
    int64_t m_repaints = 0;
};
