// The screens attached to the machine: their rectangles in points and their backing scale factors.
#pragma once

#include <QRect>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Screens are numbered from 0 in the order the window system lists them. The list can be replaced, so
// that a machine with one screen (or none, offscreen) can stand in for one with a high-resolution screen
// or with several.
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

    int64_t Width() const { return m_rect.width(); }
    int64_t Height() const { return m_rect.height(); }
    QRect Rect() const { return m_rect; }
    int64_t Left() const { return m_rect.x(); }
    int64_t Top() const { return m_rect.y(); }
    // The usable area: the screen less the desktop's panels.
    int64_t AvailableLeft() const { return m_available.x(); }
    int64_t AvailableTop() const { return m_available.y(); }
    int64_t AvailableWidth() const { return m_available.width(); }
    int64_t AvailableHeight() const { return m_available.height(); }

    // The screen with that index, or none when the index is below 0 or not below the number of screens.
    static std::shared_ptr<ScreenHB> GetScreenByIndex(int64_t index);
    static int64_t ScreenCount();
    // The index of the screen whose rectangle contains the centre of a window's frame; 0 when there are
    // fewer than 2 screens or when no screen contains the centre.
    static int64_t GetScreenIndexByFrame(const QRect& windowFrame);
    // Whether a saved window rectangle can be used: false for none, for an empty one and for one 20 points
    // or less wide or high; otherwise whether some screen contains it whole.
    static bool ValidateLocation(const std::optional<QRect>& rect);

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
};
