// Shared by the OpenGL and GPU renderers' tests: the frames that follow a first frame which leaves the rows of
// its band ring out of sight for later, set against a renderer drawing every band of each frame afresh.
#pragma once

#include "RealPane.h"
#include "clsPrompter.h"

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace firstframes {

// What the comparison drives: a w × h frame of the renderer that draws every band afresh (after a reset), the
// renderer under test started for a mirror mode (reset, or newly opened), its next w × h frame, whether its
// tiles are on the sheet, whether its ring holds a row left out, and its end.
struct Renderers {
    std::function<QImage(int w, int h)> afresh;
    std::function<void()> start;
    std::function<QImage(int w, int h)> frame;
    std::function<bool()> onSheet;
    std::function<bool()> leftOut;
    std::function<void()> finish;
};

// At 1920 × 1080 and 3840 × 2160 in every mirror mode, scrolled from a band's top a third of the way into the
// script (so that the first frame leaves the rows below out) until a band boundary and the rows left out have
// come into sight: every frame of the renderer under test equals the one drawn afresh, whether the bands left
// out come into sight before the event loop has drawn them (drawn by the frame that shows them) or after.
// Without the event loop between frames in two modes, with it in the other two.
inline void ExpectFramesShowWhatBandsDrawnAfreshShow(realpane::Pane& pane, const Renderers& r)
{
    clsPrompter& p = pane.prompter();
    p.Speed = 0.5;
    struct Size {
        int w, h;
        double step; // a band boundary and the rows left out coming into sight within the frames
        int frames;
    };
    for (const Size s : {Size{1920, 1080, 11.3, 14}, Size{3840, 2160, 23.7, 7}}) {
        ASSERT_TRUE(pane.load(s.w, s.h));
        for (const int m : {0, 1, 2, 3}) {
            p.MirrorHorizontal = m & 1;
            p.MirrorVertical = m & 2;
            p.AdvancePrompter(0);
            const double start = std::round(0.3 * p.ScriptHeight() / 128) * 128 + 0.4;
            ASSERT_GT(start, 1000);
            // Large text drawn a second time comes from a cache of its coverage, which may differ from the
            // first drawing by one step of a channel: every frame is drawn once before the comparison.
            std::vector<QImage> expected;
            for (const bool keep : {false, true}) {
                for (int i = 0; i < s.frames; ++i) {
                    p.setPosition(start + s.step * i);
                    QImage frame = r.afresh(s.w, s.h);
                    if (keep)
                        expected.push_back(std::move(frame));
                }
            }
            const bool idle = m & 1;
            r.start();
            for (int i = 0; i < s.frames; ++i) {
                p.setPosition(start + s.step * i);
                const QImage shown = r.frame(s.w, s.h);
                ASSERT_TRUE(r.onSheet());
                if (i == 0) {
                    ASSERT_TRUE(r.leftOut()) << "the first frame drew the rows out of sight";
                }
                ASSERT_TRUE(shown == expected[size_t(i)])
                    << s.w << "x" << s.h << " mirror " << m << (idle ? " idle" : "") << " frame " << i << " at "
                    << p.Position();
                if (idle)
                    QCoreApplication::processEvents();
            }
            r.finish();
        }
    }
}

} // namespace firstframes
