// The renderer that draws a scroll model straight into a paint event's graphics: background, text band,
// cue arrow, progress and cue-adjustment markers, time box and toolbar, mirrored or letter-boxed.
#pragma once

#include "PrompterBandTile.h"

#include <QTransform>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Graphics;
class clsPrompter;

// Every paint draws the whole frame, but the text comes from bands kept between frames wherever the
// context maps its units one to one onto device pixels (upright or mirrored, shifted by whole pixels):
// a scrolling frame moves text already drawn, and the bands about to scroll in are drawn when the event
// loop is idle after a frame. Other contexts (a scaled one) get the text drawn afresh.
class clsPrompterDirectRenderer {
public:
    enum class eViewModes : int64_t {
        MiniPrompter = 0,
        Floating = 1,
        FullScreen = 2,
        FullScreenWithTalent = 3, // the operator's letter-boxed view beside a talent window
        Talent = 4,
    };

    explicit clsPrompterDirectRenderer(const std::shared_ptr<clsPrompter>& prompter);
    virtual ~clsPrompterDirectRenderer();
    clsPrompterDirectRenderer(const clsPrompterDirectRenderer&) = delete;
    clsPrompterDirectRenderer& operator=(const clsPrompterDirectRenderer&) = delete;

    const std::shared_ptr<clsPrompter>& Prompter() const { return m_oPrompter; }

    // Draws one complete frame into g for a window of view mode m. Leaves g's frame transformation as the
    // last step set it (mirrored or shifted); NilObjectException without a graphics.
    virtual void RenderDirectlyInto_Mac(Graphics* g, eViewModes m);

    // The mirror transform of a context width × height for the flags; identity when neither is set. Each
    // is its own inverse.
    static QTransform MirrorTransform(bool horizontal, bool vertical, double width, double height);

    // Where the operator view of mode 3 is drawn from the left; the operator window subtracts it from the
    // pointer's x. Written by every paint in that mode.
    int64_t OperatorViewOffsetX = 0;

    // Draws now the bands the last frames will need next and has not got yet, as the event loop does
    // when idle after a frame; answers whether any was drawn.
    bool DrawAhead();
    // The band caches (for inspection): one for each way the bands are flipped (none, left to right,
    // top to bottom, both), as the talent and the operator view of one renderer differ.
    const PrompterBandCache& Bands(bool flipX, bool flipY) const { return m_bands[size_t(flipX) + 2 * size_t(flipY)]; }

private:
    // The text of the frame from kept bands into the upright context g (context units = device pixels),
    // flipped as the mirror flags say, over the rectangle (0, 0, textW, textH) of the frame g × gH;
    // false, drawing nothing, when g is not such a context or there is no document.
    bool DrawTextFromBands(Graphics* g, bool flipX, bool flipY, int64_t gW, int64_t gH, int64_t textW, int64_t textH);
    void RenderCues(Graphics* g);
    void DrawArrow(Graphics* g, int64_t x, int64_t y);
    void DrawCueAdjustment(Graphics* g, int64_t y);
    void DrawProgress(Graphics* g, double progress, int64_t x, int64_t y, int64_t width, int64_t height);

    std::shared_ptr<clsPrompter> m_oPrompter; // set once, never changed

    // What the event loop draws ahead: for the cache of that flip, the bands in the order they are wanted.
    struct Ahead {
        size_t cache = 0;
        PrompterBandCache::Key key;
        std::vector<int64_t> bands;
    };
    std::array<PrompterBandCache, 4> m_bands;
    std::vector<Ahead> m_ahead;
    PrompterIdleSteps m_idle{[this] { return DrawAhead(); }};
};
