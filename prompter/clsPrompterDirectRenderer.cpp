// Direct drawing of one prompter frame through the graphics context of a canvas.
#include "clsPrompterDirectRenderer.h"

#include "FTControl.h"
#include "Graphics.h"
#include "Numeric.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "clsPrompter.h"
#include "clsPrompterDoc.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using PrompterBandTile::kBand;

// The bands a frame draws from, for a document as it is laid out now.
PrompterBandCache::Key bandKey(clsPrompter& p, clsPrompterDoc& doc, int64_t width, int64_t offset, bool flipX,
                               bool flipY)
{
    PrompterBandCache::Key key;
    key.document = &doc;
    key.layout = doc.LayoutVersion();
    key.width = width;
    key.offset = offset;
    key.textStart = doc.TextStartOffset;
    key.background = p.BackgroundColor;
    key.scale = doc.parentControl ? doc.parentControl->getDisplayScale() : 1.0;
    key.flipX = flipX;
    key.flipY = flipY;
    return key;
}

// A band the document draws nothing into: it needs no picture.
PrompterBandCache::Blank blankBand(clsPrompterDoc& doc)
{
    return [&doc](int64_t position) { return !doc.DrawsInto(position, kBand); };
}

// Whether a context's units are device pixels, placed at whole pixels.
bool pixelExact(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy());
}

} // namespace

clsPrompterDirectRenderer::clsPrompterDirectRenderer(const std::shared_ptr<clsPrompter>& prompter)
    : m_oPrompter(prompter)
{
}

clsPrompterDirectRenderer::~clsPrompterDirectRenderer() = default;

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

    const double textW = std::min(gW, pW);
    const double textH = std::min(gH, pH);
    // The kept bands are placed in the upright context, stored flipped as the mirror turns them.
    const bool flips =
        mirrored && (m == eViewModes::Floating || m == eViewModes::FullScreen || m == eViewModes::Talent);
    if (flips)
        g->concatTransform(mirror);
    const bool fromBands =
        DrawTextFromBands(g, flips && p.MirrorHorizontal, flips && p.MirrorVertical, Numeric::truncToInt64(gW),
                          Numeric::truncToInt64(gH), Numeric::truncToInt64(textW), Numeric::truncToInt64(textH));
    if (flips)
        g->concatTransform(mirror);

    g->setForeColor(p.BackgroundColor);
    if (fromBands) {
        // The bands cover the text's rectangle; the background fills the rest.
        g->fillRect(textW, 0, gW - textW, gH);
        g->fillRect(0, textH, textW, gH - textH);
    } else {
        g->fillRect(0, 0, gW, gH);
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

bool clsPrompterDirectRenderer::DrawTextFromBands(Graphics* g, bool flipX, bool flipY, int64_t gW, int64_t gH,
                                                  int64_t textW, int64_t textH)
{
    clsPrompter& p = *m_oPrompter;
    const std::shared_ptr<clsPrompterDoc> doc = p.Doc();
    if (!doc || textW <= 0 || textH <= 0 || !pixelExact(g->deviceTransform()))
        return false;
    const int64_t offset = Numeric::truncToInt64(p.LeftMarginWidth());
    const size_t which = size_t(flipX) + 2 * size_t(flipY);
    PrompterBandCache& cache = m_bands[which];
    const PrompterBandCache::Key key = bandKey(p, *doc, textW, offset, flipX, flipY);
    // Room for the bands of a frame at any offset, two more ahead and one behind.
    cache.setKey(key, (textH + kBand - 1) / kBand + 1 + 3);

    const int64_t position = int64_t(std::round(p.Position()));
    const int64_t first = PrompterBandTile::BandAt(position);
    const int64_t last = PrompterBandTile::BandAt(position + textH - 1);
    // The clip is the text's rectangle where the flip puts it; band rows [y, y + kBand) of the upright
    // frame land at [textH − y − kBand, textH − y) of it when flipped top to bottom.
    std::unique_ptr<Graphics> clipped = g->clip(flipX ? double(gW - textW) : 0, flipY ? double(gH - textH) : 0,
                                                 double(textW), double(textH));
    const auto draw = [&p, offset](Graphics& bg, int64_t at) { p.DrawText(&bg, at, offset, kBand); };
    const PrompterBandCache::Blank blank = blankBand(*doc);
    for (int64_t b = first; b <= last; ++b) {
        const Picture* band = cache.bandOrBlank(b, draw, blank);
        const int64_t y = b * kBand - position;
        const double at = double(flipY ? textH - y - kBand : y);
        if (band) {
            clipped->drawPicture(*band, 0, at);
        } else {
            // Above the script's start or below its end: the background alone, no picture kept.
            clipped->setForeColor(p.BackgroundColor);
            clipped->fillRect(0, at, double(textW), double(kBand));
        }
    }

    // The bands that scroll in next, in the direction the script moves; none before the script's start.
    Ahead ahead{which, key, {}};
    const std::vector<int64_t> order =
        p.Speed < 0 ? std::vector<int64_t>{first - 1, first - 2, last + 1} : std::vector<int64_t>{last + 1, last + 2, first - 1};
    for (const int64_t b : order)
        if (b >= 0)
            ahead.bands.push_back(b);
    m_ahead.erase(std::remove_if(m_ahead.begin(), m_ahead.end(), [&](const Ahead& a) { return a.cache == which; }),
                  m_ahead.end());
    m_ahead.push_back(std::move(ahead));
    m_idle.request();
    return true;
}

bool clsPrompterDirectRenderer::DrawAhead()
{
    if (!m_oPrompter)
        return false;
    clsPrompter& p = *m_oPrompter;
    const std::shared_ptr<clsPrompterDoc> doc = p.Doc();
    for (Ahead& a : m_ahead) {
        PrompterBandCache& cache = m_bands[a.cache];
        // Only for the bands of the last frame, and only while the document is still laid out as then.
        if (!doc || !(cache.key() == a.key) ||
            !(bandKey(p, *doc, a.key.width, a.key.offset, a.key.flipX, a.key.flipY) == a.key)) {
            a.bands.clear();
            continue;
        }
        while (!a.bands.empty()) {
            const int64_t b = a.bands.front();
            a.bands.erase(a.bands.begin());
            if (cache.has(b))
                continue;
            const int64_t offset = a.key.offset;
            cache.bandOrBlank(b, [&p, offset](Graphics& bg, int64_t at) { p.DrawText(&bg, at, offset, kBand); },
                              blankBand(*doc));
            return true;
        }
    }
    return false;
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
