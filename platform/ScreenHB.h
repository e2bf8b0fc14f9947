// A snapshot of one screen: its backing scale factor and resolution, looked up by index.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Screens are numbered from 0 in the order the window system lists them. The list can be replaced, so
// that a machine with one screen (or none, offscreen) can stand in for one with a high-resolution
// screen or with several.
class ScreenHB {
public:
    // The screen with that index, or none when the index is below 0 or not below the number of screens.
    static std::shared_ptr<ScreenHB> GetScreenByIndex(int64_t index);
    static int64_t ScreenCount();

    // Replaces the window system's screens by screens of these backing scale factors; no value restores
    // the window system's own list.
    static void setScaleFactors(std::optional<std::vector<double>> factors);

    explicit ScreenHB(double scaleFactor) : ScaleFactor(scaleFactor), DPI(72.0 * scaleFactor) {}

    // Display pixels per point (1.0, or 2.0 on a high-resolution screen), fixed when the object is made.
    const double ScaleFactor;
    // 72 display pixels per inch times the scale factor.
    const double DPI;
};
