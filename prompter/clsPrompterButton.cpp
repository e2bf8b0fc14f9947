// The toolbar's icon button and its derived pressed and disabled icons.
#include "clsPrompterButton.h"

#include "Graphics.h"
#include "Picture.h"

#include <QColor>
#include <functional>
#include <vector>

namespace {
// Applies `step` to every pixel's colour, keeping the pixel's transparency; works on straight (not
// premultiplied) colours so a half-transparent pixel's colour is not darkened twice.
std::shared_ptr<Picture> derive(const Picture* p, const std::function<QRgb(QRgb)>& step)
{
    // A null or empty picture gives null, so a missing icon yields missing derived pictures.
    if (!p || p->isNull())
        return nullptr;
    // ARGB32 holds straight 0xAARRGGBB words for any source format, so the masks below separate
    // alpha from colour.
    const QImage src = p->image().convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int x = 0; x < src.width(); ++x) {
        for (int y = 0; y < src.height(); ++y) {
            const QRgb px = src.pixel(x, y);
            // The colour comes from step's result and the alpha from the source pixel. For
            // example, 0x80FF0000 through MakeDisabled's grey becomes 0x807D7D7D.
            out.setPixel(x, y, (step(px) & 0x00FFFFFFu) | (px & 0xFF000000u));
        }
    }
    return std::make_shared<Picture>(out);
}

// `step` of one bitmap applied to a plain bitmap, or to every representation of p, in order.
std::shared_ptr<Picture> deriveEach(const Picture* p, const std::function<std::shared_ptr<Picture>(const Picture*)>& step)
{
    if (!p || p->isNull())
        return nullptr;
    // A picture with no representations is one bitmap, so step is applied once.
    if (p->imageCount() == 0)
        return step(p);
    std::vector<std::shared_ptr<Picture>> faces;
    // One derived face per representation, in index order.
    for (int64_t i = 0; i < p->imageCount(); ++i)
        faces.push_back(step(p->indexedImage(i).get()));
    // The new picture's own pixels, at its logical size, are those of the face drawn for scale 1.
    std::shared_ptr<Picture> own;
    // The last face whose size equals p's logical size supplies the result's own pixels, so the
    // result draws correctly at scale 1.
    for (const auto& face : faces)
        if (face && face->width() == p->width() && face->height() == p->height())
            own = face->copy();
    // No representation matches p's size, so the pixels come from step applied to p itself.
    if (!own)
        own = step(p);
    // Every face, including the matched one, is added back in the original order.
    for (auto& face : faces)
        own->addRepresentation(std::move(face));
    return own;
}
} // namespace

// Base setup comes first: it stores the id and makes the control enabled and dirty. Then the icon
// and its derived looks are set. The final setPressed(false) changes nothing on a fresh control,
// because mPressed starts false.
void clsPrompterButton::Constructor(int64_t id, const std::shared_ptr<Picture>& icon)
{
    clsPrompterControl::Constructor(id);
    setIcon(icon);
    setPressed(false);
}

// Both derived pictures are rebuilt on each call, so they always follow the current icon. A null
// icon leaves both null.
void clsPrompterButton::setIcon(const std::shared_ptr<Picture>& icon)
{
    m_pictIcon = icon;
    m_pictDisabled = MakeDisabledIcon(icon.get());
    m_pictPressed = MakePressedIcon(icon.get());
    Dirty = true;
}

void clsPrompterButton::setPressed(bool pressed)
{
    // An unchanged state returns early, so repeated drag events don't request a repaint.
    if (mPressed == pressed)
        return;
    mPressed = pressed;
    Dirty = true;
}

std::shared_ptr<Picture> clsPrompterButton::MakePressedIcon(const Picture* p)
{
    // 0.7 scales the HSV value: a pure white pixel (v 1.0) becomes v 0.7.
    return MakeDarkerHiDPI(p, 0.7);
}

std::shared_ptr<Picture> clsPrompterButton::MakeDisabledIcon(const Picture* p)
{
    return MakeDisabledHiDPI(p);
}

std::shared_ptr<Picture> clsPrompterButton::MakeDarkerHiDPI(const Picture* p, double factor)
{
    return deriveEach(p, [factor](const Picture* bitmap) { return MakeDarker(bitmap, factor); });
}

std::shared_ptr<Picture> clsPrompterButton::MakeDisabledHiDPI(const Picture* p)
{
    return deriveEach(p, [](const Picture* bitmap) { return MakeDisabled(bitmap); });
}

std::shared_ptr<Picture> clsPrompterButton::MakeDarker(const Picture* p, double factor)
{
    return derive(p, [factor](QRgb px) {
        float h = 0, s = 0, v = 0;
        // Only RGB goes into the HSV conversion; derive restores the alpha afterwards.
        QColor(qRed(px), qGreen(px), qBlue(px)).getHsvF(&h, &s, &v);
        // The clamp matters for factors above 1: v 0.8 × 1.5 = 1.2 is drawn as 1.0. Hue and
        // saturation are kept.
        const QColor c = QColor::fromHsvF(h, s, std::clamp(float(v * factor), 0.0f, 1.0f));
        return c.rgb();
    });
}

std::shared_ptr<Picture> clsPrompterButton::MakeDisabled(const Picture* p)
{
    // Every colour becomes the same grey, so the shape survives only through alpha.
    return derive(p, [](QRgb) { return qRgb(125, 125, 125); });
}

void clsPrompterButton::DrawAtSurfaceScale(Graphics& g, const Picture& picture, double x, double y)
{
    // The chosen face fills the picture's logical size. For example, a 32×32 face is drawn into
    // 16×16 points at two pixels per point.
    const Picture& face = picture.bestFor(g.pixelsPerPoint());
    g.drawPicture(face, x, y, double(picture.width()), double(picture.height()), 0, 0, double(face.width()),
                  double(face.height()));
}

bool clsPrompterButton::Event_MouseDown(int64_t, int64_t)
{
    // A disabled button doesn't claim the press, so it never looks pressed or fires.
    if (!Enabled())
        return false;
    setPressed(true);
    return true;
}

void clsPrompterButton::Event_MouseDrag(int64_t x, int64_t y)
{
    // The pressed look follows the pointer during a drag: off when it leaves, back when it
    // returns.
    if (ContainsPoint(x, y) != Pressed())
        setPressed(!Pressed());
}

void clsPrompterButton::Event_MouseUp(int64_t x, int64_t y)
{
    // The look resets on every release; the action fires only when the release lies inside.
    setPressed(false);
    if (ContainsPoint(x, y))
        OnControlAction();
}

void clsPrompterButton::Event_Render(Graphics& g)
{
    // A missing icon draws nothing.
    if (!m_pictIcon || m_pictIcon->isNull())
        return;
    // Spare room is split evenly: bounds 40 wide and icon 24 give x = Left + 8. A larger icon
    // stays at Left/Top.
    int64_t x = Left();
    int64_t y = Top();
    if (m_pictIcon->width() < Width())
        x += (Width() - m_pictIcon->width()) / 2;
    if (m_pictIcon->height() < Height())
        y += (Height() - m_pictIcon->height()) / 2;
    // Disabled wins over pressed; a null derived picture draws nothing.
    const Picture* pic = !Enabled() ? m_pictDisabled.get() : Pressed() ? m_pictPressed.get() : m_pictIcon.get();
    if (pic)
        DrawAtSurfaceScale(g, *pic, double(x), double(y));
}
