// The stateful drawing context over QPainter.
#include "Graphics.h"

#include "ImageSurface.h"
#include "Picture.h"
#include "QtTextMetrics.h"
#include "RuntimeException.h"
#include "Text.h"
#include "TextCoverageCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

// One operation's painter, set up with the context's transform and clip. Over an image it is the
// picture's own painter, kept from one operation to the next (the picture ends it when its pixels are
// asked for); over a caller's painter it saves and restores that painter's state.
class Graphics::PaintScope {
public:
    PaintScope() = default;
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope()
    {
        if (m_shared)
            m_shared->restore();
    }

    QPainter* m_shared = nullptr;
};

namespace {
// The convex hull of a few points (monotone chain), counter-clockwise.
QPolygonF convexHull(std::vector<QPointF> pts)
{
    std::sort(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * pts.size());
    size_t k = 0;
    for (const QPointF& p : pts) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        const QPointF& p = pts[i];
        while (k >= t && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// Whole numbers that a QRect holds, far enough from its limits that its right and bottom edges do too.
bool wholePixels(double x, double y, double width, double height)
{
    constexpr double limit = 1 << 28;
    for (const double v : {x, y, width, height}) {
        if (!(std::abs(v) < limit) || v != std::trunc(v))
            return false;
    }
    return true;
}

bool positive(double v)
{
    return v > 0; // false for NaN too
}

// Whether a text drawn with its left end and baseline at the painter's (0, 0), in a font of `pixels`
// pixels, lands wholly outside the picture (and the clip, in the picture's pixels): a view draws whole paragraphs of
// which only some lines show, and shaping and rasterizing the others is wasted. Glyphs reach at most a
// few font sizes above and below their baseline and left of their start, so the test keeps a wide margin;
// under a rotation or shear nothing is left out.
bool outsidePicture(const QPainter& p, const std::optional<QRectF>& clip, double pixels)
{
    const QTransform& t = p.worldTransform();
    if (t.type() > QTransform::TxScale || !(pixels > 0) || !std::isfinite(pixels))
        return false;
    QRectF visible(QPointF(0, 0), QSizeF(p.device()->width(), p.device()->height()));
    if (clip)
        visible = visible.intersected(*clip);
    const QPointF at = t.map(QPointF(0, 0));
    const double reachY = 4 * pixels * std::abs(t.m22());
    const double reachX = 4 * pixels * std::abs(t.m11());
    if (at.y() + reachY < visible.top() || at.y() - reachY > visible.bottom())
        return true;
    // The text runs rightwards from its start (leftwards under a mirroring scale).
    return t.m11() > 0 ? at.x() - reachX > visible.right() : at.x() + reachX < visible.left();
}

// Draws large text from its kept coverage where that gives the painter's own pixels: where the painter
// would fill the glyphs' outlines at a whole-pixel place, unscaled and unturned, inside a clip of whole
// pixels (`clip` in the `base` coordinates). False when the painter must draw it.
bool drawKeptText(QImage& image, const QPainter& p, const std::optional<QRectF>& clip, const QTransform& base,
                  const QFont& font, bool antialias, QStringView text, Color color)
{
    if (!TextCoverageCache::fillsOutlines(font))
        return false;
    const QTransform& t = p.worldTransform();
    if (t.type() > QTransform::TxTranslate || !wholePixels(t.dx(), t.dy(), 0, 0))
        return false;
    QRect area = image.rect();
    if (clip) {
        if (base.type() > QTransform::TxTranslate)
            return false;
        const QRectF device = base.mapRect(*clip);
        if (!wholePixels(device.x(), device.y(), device.width(), device.height()))
            return false;
        area &= device.toRect();
    }
    return TextCoverageCache::draw(image, area, QPoint(int(t.dx()), int(t.dy())), font, antialias, text,
                                   color.toQColor().rgba());
}
} // namespace

Graphics::Graphics(QPaintDevice* device)
{
    requireObject(device, "paint device");
    m_painter = std::make_shared<QPainter>();
    m_painter->begin(device);
    m_base = m_painter->worldTransform();
    m_iWidth = device->width();
    m_iHeight = device->height();
}

Graphics::Graphics(QPainter* painter)
{
    requireObject(painter, "painter");
    m_painter = std::shared_ptr<QPainter>(painter, [](QPainter*) {});
    if (painter->isActive())
        m_base = painter->worldTransform();
    if (QPaintDevice* device = painter->device()) {
        m_iWidth = device->width();
        m_iHeight = device->height();
    }
}

Graphics::Graphics(std::shared_ptr<QImage> image)
    : m_image(std::move(image))
{
    m_iWidth = m_image->width();
    m_iHeight = m_image->height();
}

Graphics::Graphics(const Graphics& parent, double x, double y, double width, double height)
    : m_image(parent.m_image)
    , m_painter(parent.m_painter)
    , m_base(parent.m_base)
    , m_sTextFont(parent.m_sTextFont)
    , m_dTextSize(parent.m_dTextSize)
    , m_bBold(parent.m_bBold)
    , m_bItalic(parent.m_bItalic)
    , m_bUnderline(parent.m_bUnderline)
    , m_dCharacterSpacing(parent.m_dCharacterSpacing)
    , m_foreColor(parent.m_foreColor)
    , m_dPenWidth(parent.m_dPenWidth)
    , m_dPenHeight(parent.m_dPenHeight)
    , m_dScaleX(parent.m_dScaleX)
    , m_dScaleY(parent.m_dScaleY)
    , m_bAntiAlias(parent.m_bAntiAlias)
{
    std::optional<QRectF> parentClip = parent.m_clip;
    if (parent.m_frame.isIdentity()) {
        m_origin = parent.m_origin + QPointF(x * parent.m_dScaleX, y * parent.m_dScaleY);
    } else {
        // The parent's origin and frame become this context's base, so its clip is taken into them.
        const QTransform folded = parent.m_frame * QTransform::fromTranslate(parent.m_origin.x(), parent.m_origin.y());
        m_base = folded * parent.m_base;
        m_origin = QPointF(x * parent.m_dScaleX, y * parent.m_dScaleY);
        if (parentClip)
            parentClip = folded.inverted().mapRect(*parentClip);
    }
    QRectF area(m_origin, QSizeF(0, 0));
    if (positive(width) && positive(height)) {
        area = QRectF(m_origin, QSizeF(width * parent.m_dScaleX, height * parent.m_dScaleY)).normalized();
        m_iWidth = int64_t(std::min(width, 1e15));
        m_iHeight = int64_t(std::min(height, 1e15));
    }
    m_clip = parentClip ? parentClip->intersected(area) : area;
}

Graphics::~Graphics() = default;

QPainter* Graphics::beginPaint(PaintScope& scope) const
{
    QPainter* p = nullptr;
    if (m_image) {
        // Every state an operation draws with is set below or by the operation itself.
        p = static_cast<ImageSurface&>(*m_image).painter();
        if (!p)
            return nullptr;
        if (!m_clip)
            p->setClipping(false);
    } else if (m_painter && m_painter->isActive()) {
        m_painter->save();
        scope.m_shared = m_painter.get();
        p = m_painter.get();
    } else {
        return nullptr;
    }
    p->setWorldTransform(m_base);
    if (m_clip)
        p->setClipRect(*m_clip, scope.m_shared ? Qt::IntersectClip : Qt::ReplaceClip);
    p->translate(m_origin);
    if (!m_frame.isIdentity())
        p->setWorldTransform(m_frame * p->worldTransform());
    p->setOpacity(1.0);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::Antialiasing, m_bAntiAlias);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    return p;
}

double Graphics::textScale() const
{
    const double k = std::abs(m_dScaleY);
    return k > 0 && std::isfinite(k) ? k : 1.0;
}

QFont Graphics::scaledFont(double k) const
{
    TextMetrics::Font f;
    f.face = m_sTextFont;
    f.size = (m_dTextSize > 0 ? m_dTextSize : TextMetrics::kSystemTextSize) * k;
    f.bold = m_bBold;
    f.italic = m_bItalic;
    f.characterSpacing = m_dCharacterSpacing * k;
    QFont font = QtTextMetrics::cachedFont(f);
    // Only an underlined font becomes a font of its own; the shared one keeps its resolved glyph engines.
    if (m_bUnderline)
        font.setUnderline(true);
    return font;
}

QFont Graphics::font() const
{
    return scaledFont(textScale());
}

void Graphics::drawString(QStringView text, double x, double y)
{
    if (text.isEmpty() || m_foreColor.alpha() == 255)
        return;
    PaintScope scope;
    QPainter* p = beginPaint(scope);
    if (!p)
        return;
    // The glyphs are laid out at the device size (text size × scale) and only placed through the scale,
    // so that they are hinted and spaced for the pixels they land on.
    const double k = textScale();
    p->translate(x * m_dScaleX, y * m_dScaleY);
    p->scale(m_dScaleX / k, m_dScaleY / k);
    if (m_image && outsidePicture(*p, m_clip ? std::optional(m_base.mapRect(*m_clip)) : std::nullopt,
                                  (m_dTextSize > 0 ? m_dTextSize : TextMetrics::kSystemTextSize) * k))
        return;
    const QFont font = scaledFont(k);
    if (m_image && drawKeptText(*m_image, *p, m_clip, m_base, font, m_bAntiAlias, text, m_foreColor))
        return;
    p->setFont(font);
    p->setPen(m_foreColor.toQColor());
    p->drawText(QPointF(0, 0), text.toString());
}

void Graphics::drawString(const std::u32string& text, double x, double y)
{
    drawString(Text::fromU32(text), x, y);
}

double Graphics::stringWidth(QStringView text) const
{
    if (text.isEmpty())
        return 0.0;
    const double k = textScale();
    return QFontMetricsF(scaledFont(k)).horizontalAdvance(text.toString()) / k;
}

double Graphics::stringWidth(const std::u32string& text) const
{
    return stringWidth(Text::fromU32(text));
}

double Graphics::textAscent() const
{
    const double k = textScale();
    return QFontMetricsF(scaledFont(k)).ascent() / k;
}

double Graphics::textHeight() const
{
    const double k = textScale();
    return QFontMetricsF(scaledFont(k)).lineSpacing() / k;
}

void Graphics::fillShape(const QPainterPath& path)
{
    if (m_foreColor.alpha() == 255 || path.isEmpty())
        return;
    PaintScope scope;
    QPainter* p = beginPaint(scope);
    if (!p)
        return;
    p->scale(m_dScaleX, m_dScaleY);
    p->fillPath(path, m_foreColor.toQColor());
}

void Graphics::fillRect(double x, double y, double width, double height)
{
    if (!positive(width) || !positive(height))
        return;
    // A rectangle on whole pixels covers exactly the pixels its path covers; the painter fills it directly
    // (a plain memory fill when opaque) instead of rasterizing the path, which matters for whole pages.
    if (m_dScaleX == 1.0 && m_dScaleY == 1.0 && wholePixels(x, y, width, height)) {
        if (m_foreColor.alpha() == 255)
            return;
        PaintScope scope;
        QPainter* p = beginPaint(scope);
        if (!p)
            return;
        const QTransform& t = p->transform();
        if (t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy())) {
            // An opaque colour replaces the pixels it covers: nothing to blend.
            if (m_foreColor.alpha() == 0)
                p->setCompositionMode(QPainter::CompositionMode_Source);
            p->fillRect(QRect(int(x), int(y), int(width), int(height)), m_foreColor.toQColor());
            return;
        }
        QPainterPath path;
        path.addRect(x, y, width, height);
        p->fillPath(path, m_foreColor.toQColor());
        return;
    }
    QPainterPath path;
    path.addRect(x, y, width, height);
    fillShape(path);
}

void Graphics::drawRect(double x, double y, double width, double height)
{
    if (!positive(width) || !positive(height) || (!positive(m_dPenWidth) && !positive(m_dPenHeight)))
        return;
    const double pw = std::max(0.0, m_dPenWidth);
    const double ph = std::max(0.0, m_dPenHeight);
    QPainterPath path; // odd-even fill: the outer rectangle less the inner one
    path.addRect(x, y, width, height);
    if (width > 2 * pw && height > 2 * ph)
        path.addRect(x + pw, y + ph, width - 2 * pw, height - 2 * ph);
    fillShape(path);
}

void Graphics::fillOval(double x, double y, double width, double height)
{
    if (!positive(width) || !positive(height))
        return;
    QPainterPath path;
    path.addEllipse(x, y, width, height);
    fillShape(path);
}

void Graphics::drawOval(double x, double y, double width, double height)
{
    if (!positive(width) || !positive(height) || (!positive(m_dPenWidth) && !positive(m_dPenHeight)))
        return;
    const double pw = std::max(0.0, m_dPenWidth);
    const double ph = std::max(0.0, m_dPenHeight);
    QPainterPath path;
    path.addEllipse(x, y, width, height);
    if (width > 2 * pw && height > 2 * ph)
        path.addEllipse(x + pw, y + ph, width - 2 * pw, height - 2 * ph);
    fillShape(path);
}

void Graphics::drawLine(double x1, double y1, double x2, double y2)
{
    if (!positive(m_dPenWidth) || !positive(m_dPenHeight))
        return;
    const double pw = m_dPenWidth;
    const double ph = m_dPenHeight;
    QPainterPath path;
    path.addPolygon(convexHull({{x1, y1}, {x1 + pw, y1}, {x1, y1 + ph}, {x1 + pw, y1 + ph},
                                {x2, y2}, {x2 + pw, y2}, {x2, y2 + ph}, {x2 + pw, y2 + ph}}));
    path.closeSubpath();
    fillShape(path);
}

void Graphics::drawPicture(const Picture& picture, double x, double y)
{
    drawPicture(picture, x, y, double(picture.width()), double(picture.height()), 0, 0, double(picture.width()),
                double(picture.height()));
}

double Graphics::pixelsPerPoint() const
{
    const QTransform t = m_frame * m_base;
    double k = std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    k *= std::max(std::abs(m_dScaleX), std::abs(m_dScaleY));
    if (m_image)
        k *= m_image->devicePixelRatio();
    else if (m_painter && m_painter->device())
        k *= m_painter->device()->devicePixelRatioF();
    return std::isfinite(k) && k > 0 ? k : 1.0;
}

void Graphics::drawPicture(const Picture& picture, double x, double y, double width, double height, double sx,
                           double sy, double sw, double sh)
{
    if (picture.isNull() || !positive(width) || !positive(height) || !positive(sw) || !positive(sh))
        return;
    // A picture drawn into itself is read from a copy, never from the pixels being written.
    const QImage* source = &picture.image();
    const bool opaque = static_cast<const ImageSurface*>(source)->opaque;
    QImage copy;
    if (source == m_image.get()) {
        copy = source->copy();
        source = &copy;
    }
    PaintScope scope;
    QPainter* p = beginPaint(scope);
    if (!p)
        return;
    p->scale(m_dScaleX, m_dScaleY);
    // Copied pixel for pixel (same size, whole-pixel places), smoothing changes nothing; without it the
    // painter blends the picture in one pass instead of filtering it as a texture.
    const QTransform& t = p->transform();
    // Also when the scale maps the source's pixels one to one onto the surface's (a drawing for scale 2
    // drawn at scale 2).
    const QRectF onSurface = t.mapRect(QRectF(x, y, width, height));
    if (t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0 && onSurface.width() == sw &&
        onSurface.height() == sh && wholePixels(onSurface.x(), onSurface.y(), sx, sy) && wholePixels(0, 0, sw, sh)) {
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        // An opaque picture copied pixel for pixel replaces what it covers: a plain copy of its rows.
        if (opaque)
            p->setCompositionMode(QPainter::CompositionMode_Source);
    }
    p->drawImage(QRectF(x, y, width, height), *source, QRectF(sx, sy, sw, sh));
}

std::unique_ptr<Graphics> Graphics::clip(double x, double y, double width, double height) const
{
    return std::unique_ptr<Graphics>(new Graphics(*this, x, y, width, height));
}

std::unique_ptr<Graphics> Graphics::within(double x, double y, double width, double height) const
{
    // Clipped as a context made at (x, y), then moved back to this one's origin and size; a context with a
    // frame of its own has it folded into the base, where the origin is counted from (0, 0).
    std::unique_ptr<Graphics> inner(new Graphics(*this, x, y, width, height));
    inner->m_origin -= QPointF(x * m_dScaleX, y * m_dScaleY);
    inner->m_iWidth = m_iWidth;
    inner->m_iHeight = m_iHeight;
    return inner;
}

bool Graphics::sharesSurface(const Graphics& other) const
{
    return (m_image != nullptr && m_image == other.m_image) || (m_painter != nullptr && m_painter == other.m_painter);
}

bool Graphics::nextPage()
{
    if (!m_painter || !m_painter->isActive())
        return false;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(m_painter->device());
    return paged && paged->newPage();
}

QTransform Graphics::deviceTransform() const
{
    double ratio = 1.0;
    if (m_image)
        ratio = m_image->devicePixelRatio();
    else if (m_painter && m_painter->device())
        ratio = m_painter->device()->devicePixelRatio();
    // As an operation sets its painter up: the scale first, then the frame, the origin and the base.
    return QTransform::fromScale(m_dScaleX, m_dScaleY) * m_frame * QTransform::fromTranslate(m_origin.x(), m_origin.y()) *
           m_base * QTransform::fromScale(ratio, ratio);
}

void Graphics::concatTransform(const QTransform& t)
{
    m_frame = t * m_frame;
}

void Graphics::fillPolygon(const std::vector<QPointF>& points)
{
    if (points.size() < 3)
        return;
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    fillShape(path);
}
