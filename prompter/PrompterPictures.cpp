// Vector drawings of the toolbar's icons, track, knob and logo.
#include "PrompterPictures.h"

#include "Picture.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace PrompterPictures {
namespace {

// The ink colour. drawIcon fills with it and strokeWith draws outlines with it. The slider track,
// knob and logo set their own colours instead.
const QColor kInk(0x33, 0x35, 0x38);

// Each picture starts fully transparent, so any pixel left unpainted shows whatever lies behind
// the toolbar.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A shape callback gets a painter with no pen and a kInk brush, so its rectangles and polygons
// come out as filled ink. A callback that wants outlines calls strokeWith first.
std::shared_ptr<Picture> drawIcon(const std::function<void(QPainter&)>& paint)
{
    QImage img = canvas(kIconSize, kIconSize);
    {
        // The painter lives only inside this block, so painting has finished before the image is
        // handed to Picture.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        paint(p);
    }
    return std::make_shared<Picture>(img);
}

void triangle(QPainter& p, QPointF a, QPointF b, QPointF c)
{
    p.drawPolygon(QPolygonF{a, b, c});
}

// This switches the callback from filled to outlined drawing for everything drawn after it. The
// only way back is to set the pen and brush again, as the script icons do.
void strokeWith(QPainter& p, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

std::shared_ptr<Picture> make(const QString& name)
{
    if (name == "PROMPT_Play")
        return drawIcon([](QPainter& p) { triangle(p, {7, 4}, {7, 20}, {20, 12}); });
    if (name == "PROMPT_Pause")
        return drawIcon([](QPainter& p) {
            p.drawRect(QRectF(6, 5, 4, 14));
            p.drawRect(QRectF(14, 5, 4, 14));
        });
    if (name == "PROMPT_CueBeginning")
        return drawIcon([](QPainter& p) {
            p.drawRect(QRectF(4, 5, 3, 14));
            triangle(p, {19, 5}, {19, 19}, {8, 12});
        });
    if (name == "PROMPT_CueEnd")
        return drawIcon([](QPainter& p) {
            triangle(p, {5, 5}, {5, 19}, {16, 12});
            p.drawRect(QRectF(17, 5, 3, 14));
        });
    if (name == "PROMPT_ControlSettings")
        return drawIcon([](QPainter& p) {
            // A cog: eight teeth round a ring.
            for (int i = 0; i < 8; ++i) {
                p.save();
                // Translating first makes the rotation pivot on the icon's centre. For example, i
                // = 2 turns 90°, which moves the tooth's centre from (0, −8) to (20, 12), on the
                // right of the ring.
                p.translate(12, 12);
                // save and restore keep each tooth's rotation from adding onto the previous one.
                p.rotate(i * 45.0);
                p.drawRect(QRectF(-1.5, -10, 3, 4));
                p.restore();
            }
            // A 3-wide pen on radius 5.5 covers radii 4 to 7. The teeth reach in to radius 6, so
            // they join the ring.
            strokeWith(p, 3);
            p.drawEllipse(QPointF(12, 12), 5.5, 5.5);
        });
    if (name == "PROMPT_FitTime")
        return drawIcon([](QPainter& p) {
            strokeWith(p, 2);
            p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
            p.drawLine(QPointF(12, 12), QPointF(12, 6.5));
            p.drawLine(QPointF(12, 12), QPointF(16, 14));
        });
    if (name == "PROMPT_CueOn" || name == "PROMPT_CueOff") {
        // Both cue names share one drawing. Only the off picture adds the slash across the whole
        // icon.
        const bool on = name == "PROMPT_CueOn";
        return drawIcon([on](QPainter& p) {
            triangle(p, {4, 6}, {4, 18}, {13, 12});
            p.drawRect(QRectF(13, 11, 8, 2));
            if (!on) {
                strokeWith(p, 2);
                p.drawLine(QPointF(3, 21), QPointF(21, 3));
            }
        });
    }
    if (name == "PROMPT_Script_prev" || name == "PROMPT_Script_next") {
        const bool next = name == "PROMPT_Script_next";
        return drawIcon([next](QPainter& p) {
            strokeWith(p, 1.5);
            p.drawRect(QRectF(5.75, 3.75, 12.5, 16.5));
            // strokeWith removed the brush, so without these two lines the arrow would be drawn as
            // an outline.
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            if (next)
                triangle(p, {9, 8}, {9, 16}, {15, 12});
            else
                triangle(p, {15, 8}, {15, 16}, {9, 12});
        });
    }
    if (name == "PROMPT_Exit")
        return drawIcon([](QPainter& p) {
            strokeWith(p, 2.5);
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
        });
    if (name == "PROMPT_Slider") {
        QImage img = canvas(kTrackWidth, kTrackHeight);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2A, 0x2B, 0x2D));
        // The bar is 4 high and centred: y = 16 / 2 − 2 = 6, so it spans 6 to 10.
        p.drawRoundedRect(QRectF(0, kTrackHeight / 2.0 - 2, kTrackWidth, 4), 2, 2);
        p.setBrush(QColor(0xE2, 0xDF, 0xD6));
        for (int i = 0; i <= 10; ++i) {
            // The ticks span only the range the knob's centre can travel. They start at 10 / 2 = 5
            // and step by (130 − 10) / 10 = 12, giving 5, 17, … 125. The middle tick (i = 5, at x
            // = 65) runs y 1–5, while the others run 3–5.
            const double x = kKnobWidth / 2.0 + i * (kTrackWidth - kKnobWidth) / 10.0;
            p.drawRect(QRectF(x - 0.5, i == 5 ? 1 : 3, 1, i == 5 ? 4 : 2));
        }
        // The painter must end before the image is copied into Picture.
        p.end();
        return std::make_shared<Picture>(img);
    }
    if (name == "PROMPT_SliderWidget") {
        QImage img = canvas(kKnobWidth, kTrackHeight);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x2A, 0x2B, 0x2D), 1));
        p.setBrush(QColor(0xF4, 0xF4, 0xF2));
        // The half-pixel inset keeps the 1-wide border inside the 10 × 16 image.
        p.drawRoundedRect(QRectF(0.5, 0.5, kKnobWidth - 1, kTrackHeight - 1), 2, 2);
        p.end();
        return std::make_shared<Picture>(img);
    }
    if (name == "HOME_Logo") {
        QImage img = canvas(36, 36);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE2, 0xDF, 0xD6));
        QPainterPath ring;
        ring.addEllipse(QPointF(18, 18), 15, 15);
        // Under the path's default odd-even fill, the inner circle becomes a hole, leaving a ring
        // from radius 9 to 15.
        ring.addEllipse(QPointF(18, 18), 9, 9);
        p.drawPath(ring);
        // This bar crosses the hole at x 14–22, y 16–20.
        p.drawRect(QRectF(14, 16, 8, 4));
        p.end();
        return std::make_shared<Picture>(img);
    }
    // Unknown names get nullptr.
    return nullptr;
}

} // namespace

std::shared_ptr<Picture> named(const QString& name)
{
    // Main thread only, like everything that draws the toolbar.
    static QHash<QString, std::shared_ptr<Picture>> cache;
    auto it = cache.find(name);
    if (it != cache.end())
        return it.value();
    std::shared_ptr<Picture> picture = make(name);
    // Only drawn pictures are cached, so an unknown name runs the whole chain of name checks on
    // every call.
    if (picture)
        cache.insert(name, picture);
    return picture;
}

} // namespace PrompterPictures
