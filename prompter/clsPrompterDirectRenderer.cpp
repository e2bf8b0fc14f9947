// Direct drawing of one prompter frame through the graphics context of a canvas.
#include "clsPrompterDirectRenderer.h"

#include "Graphics.h"
#include "Numeric.h"
#include "RuntimeException.h"
#include "clsPrompter.h"

#include <algorithm>
#include <cmath>
#include <vector>

clsPrompterDirectRenderer::clsPrompterDirectRenderer(const std::shared_ptr<clsPrompter>& prompter)
    : m_oPrompter(prompter)
{
}

QTransform clsPrompterDirectRenderer::MirrorTransform(bool horizontal, bool vertical, double width, double height)
{
    if (horizontal && vertical)
        return QTransform(-1, 0, 0, -1, width, height);
    if (horizontal)
        return QTransform(-1, 0, 0, 1, width, 0);
    if (vertical)
        return QTransform(1, 0, 0, -1, 0, height);
    return QTransform();
}

void clsPrompterDirectRenderer::RenderDirectlyInto_Mac(Graphics* g, eViewModes m)
{
    requireObject(g, "graphics");
    clsPrompter& p = *requireObject(m_oPrompter, "prompter");
    const double gW = double(g->width());
    const double gH = double(g->height());
    const double pW = double(p.Width());
    const double pH = double(p.Height());

    // Before the pane has been sized there is nothing to place: only the background.
    if (p.Width() == 0) {
        g->setForeColor(p.BackgroundColor);
        g->fillRect(0, 0, gW, gH);
        return;
    }

    const double scaleX = g->scaleX();
    const bool mirrored = p.MirrorHorizontal || p.MirrorVertical;
    const QTransform mirror = MirrorTransform(p.MirrorHorizontal, p.MirrorVertical, gW, gH);
    int64_t top = 0;

    switch (m) {
    case eViewModes::Floating:
    case eViewModes::FullScreen:
        if (mirrored)
            g->concatTransform(mirror);
        // The toolbar these windows draw covers the top: the progress track and the time box start below it.
        top = p.ControlsHeight();
        break;
    case eViewModes::Talent:
        if (mirrored)
            g->concatTransform(mirror);
        break;
    case eViewModes::FullScreenWithTalent: {
        // The operator sees the talent's picture upright, letter-boxed and centred in its own window.
        const double aspect = pW / pH;
        const double k = std::min(1.0, gW / pW);
        double w = pW;
        double h = pH;
        if (w > gW) {
            w = double(Numeric::truncToInt64(gW));
            h = std::round(w / aspect);
        }
        if (h > gH) {
            h = double(Numeric::truncToInt64(gH));
            w = std::round(h * aspect);
        }
        if (gW - w != 0) {
            OperatorViewOffsetX = Numeric::truncToInt64((gW - w) / 2);
            g->concatTransform(QTransform(1, 0, 0, 1, double(OperatorViewOffsetX), 0));
        } else {
            OperatorViewOffsetX = 0;
        }
        if (k != 1.0) {
            g->setScaleX(g->scaleX() * k);
            g->setScaleY(g->scaleY() * k);
        }
        top = p.ControlsHeight();
        break;
    }
    default:
        break;
    }

    g->setForeColor(p.BackgroundColor);
    g->fillRect(0, 0, gW, gH);

    const double textW = std::min(gW, pW);
    const double textH = std::min(gH, pH);
    {
        std::unique_ptr<Graphics> clipped = g->clip(0, 0, textW, textH);
        p.DrawText(clipped.get(), int64_t(std::round(p.Position())), Numeric::truncToInt64(p.LeftMarginWidth()),
                   Numeric::truncToInt64(textH));
    }

    RenderCues(g);

    if (p.ShowProgress) {
        g->setForeColor(p.CueColor);
        DrawProgress(g, p.ScriptPosition(), 0, top, 20, Numeric::truncToInt64(textH - double(top)));
    }

    if (p.InCueAdjustmentRegion()) {
        const bool flipsMouse = m == eViewModes::Floating || m == eViewModes::FullScreen;
        const int64_t y = p.MirrorVertical && flipsMouse ? p.Height() - p.MouseY : p.MouseY;
        g->setForeColor(p.CueColor);
        DrawCueAdjustment(g, y);
    }

    g->setScaleX(scaleX);
    g->setScaleY(scaleX);

    if (p.ShowTimeElapsed || p.ShowTimeRemaining) {
        // Under a vertical mirror the box's top edge turns into the frame's bottom edge, clear of the toolbar.
        const int64_t timeTop = p.MirrorVertical && m != eViewModes::FullScreenWithTalent ? 0 : top;
        p.DrawTime(g, Numeric::truncToInt64(textW - 80), timeTop, 80, 32);
    }

    if (!p.AreControlsVisible())
        return;
    switch (m) {
    case eViewModes::Floating:
    case eViewModes::FullScreen:
        // The toolbar is for the operator: drawn upright by undoing the mirror.
        if (mirrored)
            g->concatTransform(mirror);
        break;
    case eViewModes::FullScreenWithTalent:
        break;
    default:
        return;
    }
    std::unique_ptr<Graphics> clipped = g->clip(0, 0, textW, gH);
    p.DrawControls(clipped.get());
}

void clsPrompterDirectRenderer::RenderCues(Graphics* g)
{
    clsPrompter& p = *m_oPrompter;
    // Without a height the cue has no place on the context; the arrow is left out.
    if (p.PointerType == clsPrompter::enPointerType::None || p.Height() == 0)
        return;
    g->setForeColor(p.CueColor);
    DrawArrow(g, 20, Numeric::truncToInt64(double(p.CuePosition()) / double(p.Height()) * double(g->height())));
}

void clsPrompterDirectRenderer::DrawArrow(Graphics* g, int64_t x, int64_t y)
{
    std::vector<QPointF> points{{double(x + 20), double(y)},      {double(x + 10), double(y + 14)},
                                {double(x), double(y + 14)},      {double(x + 10), double(y)},
                                {double(x), double(y - 14)},      {double(x + 10), double(y - 14)}};
    g->fillPolygon(points);
    for (QPointF& point : points)
        point.rx() += 13;
    g->fillPolygon(points);
}

void clsPrompterDirectRenderer::DrawCueAdjustment(Graphics* g, int64_t y)
{
    clsPrompter& p = *m_oPrompter;
    g->drawLine(54, double(y), double(p.Width()) - p.RightMarginWidth(), double(y));
    DrawArrow(g, 20, y);
}

void clsPrompterDirectRenderer::DrawProgress(Graphics* g, double progress, int64_t x, int64_t y, int64_t width,
                                             int64_t height)
{
    g->fillRect(double(x), double(Numeric::truncToInt64(double(y) + double(height - 10) * progress)), double(width),
                10);
}
