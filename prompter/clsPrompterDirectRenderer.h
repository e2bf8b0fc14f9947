// The renderer that draws a scroll model straight into a paint event's graphics: background, text band,
// cue arrow, progress and cue-adjustment markers, time box and toolbar, mirrored or letter-boxed.
#pragma once

#include <QTransform>
#include <cstdint>
#include <memory>

class Graphics;
class clsPrompter;

// Keeps nothing between frames but OperatorViewOffsetX: every paint draws the whole frame afresh.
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
    virtual ~clsPrompterDirectRenderer() = default;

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

private:
    void RenderCues(Graphics* g);
    void DrawArrow(Graphics* g, int64_t x, int64_t y);
    void DrawCueAdjustment(Graphics* g, int64_t y);
    void DrawProgress(Graphics* g, double progress, int64_t x, int64_t y, int64_t width, int64_t height);

    std::shared_ptr<clsPrompter> m_oPrompter; // set once, never changed
};
