// The screens attached to the machine: their rectangles in points and the screen that holds a window.
#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One screen's rectangle. The list comes from the window system, unless a test has set its own.
class ScreenHB {
public:
    explicit ScreenHB(const QRect& rect)
        : m_rect(rect)
    {
    }

    int64_t Width() const { return m_rect.width(); }
    int64_t Height() const { return m_rect.height(); }
    QRect Rect() const { return m_rect; }

    // The screen with that index, counted from 0; none when index is below 0 or not below the count.
    static std::shared_ptr<ScreenHB> GetScreenByIndex(int64_t index);
    // The index of the screen whose rectangle contains the centre of the window's frame; 0 when window is
    // null, when there are fewer than 2 screens or when no screen contains the centre.
    static int64_t GetScreenIndexByWindow(const QWidget* window);
    static int64_t ScreenCount();

    // Replaces the window system's screens by `rects` (tests); std::nullopt gives the real ones back.
    static void SetScreens(std::optional<std::vector<QRect>> rects);

private:
    static std::vector<QRect> screenRects();

    QRect m_rect;
};
