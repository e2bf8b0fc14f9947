// Reading back what an item painted into a picture: the painted area and the separate marks in it.
#pragma once

#include "Picture.h"

#include <algorithm>

namespace paintprobe {

// The bounds of the pixels that differ from `background`; empty when none does.
struct Box {
    int64_t left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    int64_t width() const { return right - left + 1; }
    int64_t height() const { return bottom - top + 1; }
};

inline Box paintedBox(const Picture& p, Color background = Color::white())
{
    Box b{p.width(), p.height(), -1, -1};
    for (int64_t y = 0; y < p.height(); ++y) {
        for (int64_t x = 0; x < p.width(); ++x) {
            if (p.pixel(x, y) != background) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
        }
    }
    if (b.right < 0)
        return Box{};
    return b;
}

// The number of separate runs of columns holding painted pixels.
inline int64_t columnRuns(const Picture& p, Color background = Color::white())
{
    int64_t runs = 0;
    bool inRun = false;
    for (int64_t x = 0; x < p.width(); ++x) {
        bool painted = false;
        for (int64_t y = 0; y < p.height() && !painted; ++y)
            painted = p.pixel(x, y) != background;
        if (painted && !inRun)
            ++runs;
        inRun = painted;
    }
    return runs;
}

} // namespace paintprobe
