// The screens attached to the machine: a snapshot of one screen's rectangle in points, its size, backing
// scale factor and resolution, with the look-ups that find a window's screen and check a saved rectangle.
#pragma once

#include <QRect>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What the screen look-ups need of a window, so that this layer stays free of the widget toolkit: its
// rectangle in screen points and, for filling a screen, its border. The windows above adapt themselves.
class IScreenWindow {
public:
    virtual ~IScreenWindow() = default;
    virtual QRect screenWindowGeometry() const = 0;
    virtual void setScreenWindowGeometry(const QRect& rect) = 0;
    virtual void setScreenWindowHasBorder(bool on) = 0;
};

// Screens are numbered from 0 in the order the window system lists them. The list can be replaced, so
// that a machine with one screen (or none, offscreen) can stand in for one with a high-resolution screen
// or with several. Every look-up builds fresh objects from the current list; nothing is cached.
//
// Rectangle tests include all four edges: a point is on a screen when Left ≤ x ≤ Right and
// Top ≤ y ≤ Bottom, where Right = Left + Width and Bottom = Top + Height.
class ScreenHB {
public:
    ScreenHB(const QRect& rect, double scaleFactor)
        : ScaleFactor(scaleFactor)
        , DPI(72.0 * scaleFactor)
        , m_rect(rect)
        , m_available(rect)
    {
    }
    // A screen whose usable area (without the desktop's panels) is `available`.
    ScreenHB(const QRect& rect, const QRect& available, double scaleFactor)
        : ScaleFactor(scaleFactor)
        , DPI(72.0 * scaleFactor)
        , m_rect(rect)
        , m_available(available)
    {
    }

    int64_t Index() const { return m_index; }
    int64_t Width() const { return m_rect.width(); }
    int64_t Height() const { return m_rect.height(); }
    QRect Rect() const { return m_rect; }
    int64_t Left() const { return m_rect.x(); }
    int64_t Top() const { return m_rect.y(); }
    int64_t Right() const { return Left() + Width(); }
    int64_t Bottom() const { return Top() + Height(); }
    // Left + Width ÷ 2 (and the same downwards), truncated toward zero.
    int64_t CenterX() const;
    int64_t CenterY() const;
    int64_t ScreenWidth() const { return Width(); }
    int64_t ScreenHeight() const { return Height(); }
    // The usable area: the screen less the desktop's panels.
    int64_t AvailableLeft() const { return m_available.x(); }
    int64_t AvailableTop() const { return m_available.y(); }
    int64_t AvailableWidth() const { return m_available.width(); }
    int64_t AvailableHeight() const { return m_available.height(); }

    bool ContainsXY(int64_t x, int64_t y) const;
    bool ContainsRect(const QRect& rect) const;
    // By centre: whether the window's centre is on the screen; otherwise whether its whole rectangle is.
    // NilObjectException without a window.
    bool ContainsWindow(const IScreenWindow* window, bool byCentre) const;
    // Centres the window on this screen, shrunk to the screen's size where it is larger; none is ignored.
    void CenterInWindow(IScreenWindow* window) const;
    // Gives the window this screen's whole rectangle and takes its border away; none is ignored.
    void FillWindow(IScreenWindow* window) const;

    // The window's centre: its left + width ÷ 2 and top + height ÷ 2, each truncated toward zero.
    static QPoint WindowCenter(const QRect& windowGeometry);

    // Element 0 is none; screen k is element k + 1, with Index k.
    static std::vector<std::shared_ptr<ScreenHB>> GetAllScreens();
    // The screen with that index, or none when the index is below 0 or not below the number of screens.
    static std::shared_ptr<ScreenHB> GetScreenByIndex(int64_t index);
    static int64_t ScreenCount();
    // The first screen, in index order, that contains the window's centre; 0 for none, with fewer than 2
    // screens, or when no screen contains the centre.
    static int64_t GetScreenIndexByWindow(const IScreenWindow* window);
    // The screen of GetScreenIndexByWindow; none for no window.
    static std::shared_ptr<ScreenHB> GetScreenByWindow(const IScreenWindow* window);
    // Whether a saved window rectangle can be used: false for none, for an empty one and for one 20 points
    // or less wide or high; otherwise whether some screen contains it whole.
    static bool ValidateLocation(const std::optional<QRect>& rect);
    // Borders are taken away by FillWindow; this does nothing.
    static void RemoveFrame(IScreenWindow*) {}

    // Replaces the window system's screens by these; no value restores the window system's own list.
    static void SetScreens(std::optional<std::vector<ScreenHB>> screens);
    // Replaces the window system's screens by 1920 × 1080 screens side by side with these backing scale
    // factors; no value restores the window system's own list.
    static void setScaleFactors(std::optional<std::vector<double>> factors);

    // Display pixels per point (1.0, or 2.0 on a high-resolution screen), fixed when the object is made.
    double ScaleFactor;
    // 72 display pixels per inch times the scale factor.
    double DPI;

private:
    QRect m_rect;
    QRect m_available;
    int64_t m_index = 0;
};
