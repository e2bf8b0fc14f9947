// The stateful drawing context of pictures, windows and printers: text, pens, colour, shapes, pictures.
#pragma once

#include "Color.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Picture;
class QImage;
class QPainter;
class QPaintDevice;

// Units: coordinates, sizes and pens are in the context's own units, which are the surface's pixels
// multiplied by the scale (1 unless set). Text sizes are points, and one point is one unit, so at
// scale s a 12-point text is drawn with a font of 12 × s pixels (QFont::setPixelSize, never Qt's point
// sizes).
//
// Pens follow the framework: a line is the path of a pen rectangle, pen width × pen height, whose
// top-left corner moves from one end to the other, and an outline (rectangle or oval) lies inside its
// bounds, as thick as the pens. Anti-aliasing (off unless set) applies to shapes; text is always smooth.
class Graphics {
public:
    // Draws on `device` (a widget inside its paint event, a printer, a PDF writer) through a painter of
    // its own, begun now and ended with this context. Raises NilObjectException when `device` is null.
    explicit Graphics(QPaintDevice* device);
    // Draws through a painter that the caller has begun and keeps alive; every operation leaves the
    // painter's own state as it found it, and draws inside its transform and clip.
    explicit Graphics(QPainter* painter);
    ~Graphics();

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The size of the surface in pixels, or of the clip rectangle for a clipped context.
    int64_t width() const { return m_iWidth; }
    int64_t height() const { return m_iHeight; }

    const QString& textFont() const { return m_sTextFont; }
    void setTextFont(const QString& face) { m_sTextFont = face; }
    // Points; 0 gives the system size (12 points).
    double textSize() const { return m_dTextSize; }
    void setTextSize(double points) { m_dTextSize = points; }
    bool bold() const { return m_bBold; }
    void setBold(bool on) { m_bBold = on; }
    bool italic() const { return m_bItalic; }
    void setItalic(bool on) { m_bItalic = on; }
    bool underline() const { return m_bUnderline; }
    void setUnderline(bool on) { m_bUnderline = on; }
    // Points added after every character, in measuring and in drawing.
    double characterSpacing() const { return m_dCharacterSpacing; }
    void setCharacterSpacing(double points) { m_dCharacterSpacing = points; }

    // The colour of text, lines and fills; its transparency byte is honoured (255 draws nothing).
    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color color) { m_foreColor = color; }
    double penWidth() const { return m_dPenWidth; }
    void setPenWidth(double width) { m_dPenWidth = width; }
    double penHeight() const { return m_dPenHeight; }
    void setPenHeight(double height) { m_dPenHeight = height; }
    double scaleX() const { return m_dScaleX; }
    void setScaleX(double scale) { m_dScaleX = scale; }
    double scaleY() const { return m_dScaleY; }
    void setScaleY(double scale) { m_dScaleY = scale; }
    bool antiAlias() const { return m_bAntiAlias; }
    void setAntiAlias(bool on) { m_bAntiAlias = on; }

    // Draws `text` with its left end at x and its baseline at y, in the current text style and colour.
    void drawString(QStringView text, double x, double y);
    void drawString(const std::u32string& text, double x, double y);
    // Measurements of the current text style, in the context's units. At scale 1 they equal those of
    // the Qt text metrics for the same face, size, bold, italic and spacing.
    double stringWidth(QStringView text) const;
    double stringWidth(const std::u32string& text) const;
    double textAscent() const;
    double textHeight() const; // the line height: ascent, descent and leading
    // The font that drawString uses now, sized in the surface's pixels (the text size × the scale).
    QFont font() const;

    void fillRect(double x, double y, double width, double height);
    void drawRect(double x, double y, double width, double height);
    void fillOval(double x, double y, double width, double height);
    void drawOval(double x, double y, double width, double height);
    void drawLine(double x1, double y1, double x2, double y2);

    // Draws `picture` with its transparency, at its own size with its top-left corner at (x, y), from its
    // own pixels (the representation that fits a scale is Picture::bestFor(pixelsPerPoint())).
    void drawPicture(const Picture& picture, double x, double y);
    // The surface's pixels for one point as this context draws: its scale, transform and pixel ratio.
    double pixelsPerPoint() const;
    // Draws the source rectangle (sx, sy, sw, sh) of `picture` stretched over (x, y, width, height).
    void drawPicture(const Picture& picture, double x, double y, double width, double height, double sx,
                     double sy, double sw, double sh);

    // A context that draws into this one's surface with its origin at (x, y) and every drawing clipped
    // to the rectangle (x, y, width, height) (within this context's own clip). It starts with a copy of
    // this context's state and then keeps its own. It keeps the surface alive, but a context made over a
    // caller's painter must not outlive that painter.
    std::unique_ptr<Graphics> clip(double x, double y, double width, double height) const;
    // A context that draws exactly as this one, at the same origin and size, but changes only the pixels
    // inside the rectangle (x, y, width, height) (within this context's own clip): drawing everything
    // through it repaints just that area. It starts with a copy of this context's state.
    std::unique_ptr<Graphics> within(double x, double y, double width, double height) const;
    // Whether this context and `other` draw on the same surface (a picture's pixels or one painter).
    bool sharesSurface(const Graphics& other) const;

    // Ends the current page and starts the next one on a printer or another paged device; answers
    // false, doing nothing, on any other surface.
    bool nextPage();

    // --- frame transformation and polygons (the prompter's direct renderer) ---
    // Multiplies `t` into this context's coordinates, as a renderer mirrors or shifts a whole frame: a
    // point p drawn afterwards lands where p' = t(p) landed before, and the scale applies before t.
    // Contexts clipped from this one afterwards draw inside the transformed coordinates.
    void concatTransform(const QTransform& t);
    const QTransform& frameTransform() const { return m_frame; }
    // Where this context's units land in its surface's device pixels: its scale, frame and origin, the
    // painter's transform when this context was made and the surface's pixel ratio.
    QTransform deviceTransform() const;
    // Fills the polygon through `points`, closed back to the first, in the foreground colour.
    void fillPolygon(const std::vector<QPointF>& points);

private:
    friend class Picture;
    explicit Graphics(std::shared_ptr<QImage> image);
    Graphics(const Graphics& parent, double x, double y, double width, double height);

    class PaintScope;
    QPainter* beginPaint(PaintScope& scope) const;
    double textScale() const;
    QFont scaledFont(double k) const;
    void fillShape(const class QPainterPath& path);

    // The surface: an image drawn with a short-lived painter per operation, or a painter drawn through.
    std::shared_ptr<QImage> m_image;
    std::shared_ptr<QPainter> m_painter;
    QTransform m_base;              // the painter's own transform when this context was made
    QPointF m_origin;               // this context's (0, 0) in the base coordinates
    std::optional<QRectF> m_clip;   // in the base coordinates
    int64_t m_iWidth = 0;
    int64_t m_iHeight = 0;

    QString m_sTextFont = QStringLiteral("System");
    double m_dTextSize = 0.0;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    double m_dCharacterSpacing = 0.0;
    Color m_foreColor = Color::black();
    double m_dPenWidth = 1.0;
    double m_dPenHeight = 1.0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    bool m_bAntiAlias = false;
    QTransform m_frame; // applied after the origin and before the scale; identity unless concatenated
};
