// A self-drawn picture button: a normal and an active picture, an optional background and border, and a
// click event that tells whether the press was a contextual click.
#pragma once

#include "Color.h"

#include <QWidget>
#include <memory>

class Picture;
class QPainter;

// The button never changes IsActive itself; a host that uses it as a toggle sets it in its Action handler.
// It takes no keyboard focus.
class ImageButtonHB : public QWidget {
    Q_OBJECT
public:
    explicit ImageButtonHB(QWidget* parent = nullptr);
    ~ImageButtonHB() override;

    // Stores both pictures (either may be none) and repaints.
    void SetIcons(std::shared_ptr<Picture> normal, std::shared_ptr<Picture> active);

    // Setting a picture does not repaint (layouts set them before the first paint).
    std::shared_ptr<Picture> NormalImage() const { return pImage; }
    void setNormalImage(std::shared_ptr<Picture> picture) { pImage = std::move(picture); }
    std::shared_ptr<Picture> ActiveImage() const { return pImageActive; }
    void setActiveImage(std::shared_ptr<Picture> picture) { pImageActive = std::move(picture); }

    // Each setter repaints only when the value changes.
    Color BackgroundColor() const { return pBackgroundColor; }
    void setBackgroundColor(Color c);
    Color BorderColor() const { return pBorderColor; }
    void setBorderColor(Color c);
    bool HasBackgroundColor() const { return pHasBackgroundColor; }
    void setHasBackgroundColor(bool on);
    bool HasBorder() const { return pHasBorder; }
    void setHasBorder(bool on);
    bool IsActive() const { return pIsActive; }
    void setIsActive(bool on);

    // The press state, for hosts and tests.
    bool isButtonDown() const { return pIsButtonDown; }
    bool isInside() const { return pIsInside; }
    // How many repaints the button has asked for since it was made.
    int64_t repaintRequests() const { return m_repaints; }

    // Draws the button as it looks now, in the control's coordinates, on `painter`.
    void Action_Render(QPainter& painter);

    // Whether a position in the control's coordinates counts as inside (the right and bottom edges do).
    static bool isInsidePoint(const QSize& size, double x, double y);

signals:
    // Raised once per click released inside the button.
    void Action(bool isContextualClick);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void requestRepaint();
    void ScaleFactorChanged();

    std::shared_ptr<Picture> pImage;
    std::shared_ptr<Picture> pImageActive;
    Color pBackgroundColor = Color::black();
    Color pBorderColor = Color::black();
    bool pHasBackgroundColor = false;
    bool pHasBorder = false;
    bool pIsActive = false;
    bool pIsButtonDown = false;
    bool pIsInside = false;
    bool pRightClick = false;
    int64_t m_repaints = 0;
};
