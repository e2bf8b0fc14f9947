// The toolbar's icon button and its derived pressed and disabled icons.
#include "clsPrompterButton.h"

#include "Graphics.h"
#include "Picture.h"

#include <QColor>
#include <functional>

namespace {
// Applies `step` to every pixel's colour, keeping the pixel's transparency; works on straight (not
// premultiplied) colours so a half-transparent pixel's colour is not darkened twice.
std::shared_ptr<Picture> derive(const Picture* p, const std::function<QRgb(QRgb)>& step)
{
    if (!p || p->isNull())
        return nullptr;
    const QImage src = p->image().convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int x = 0; x < src.width(); ++x) {
        for (int y = 0; y < src.height(); ++y) {
            const QRgb px = src.pixel(x, y);
            out.setPixel(x, y, (step(px) & 0x00FFFFFFu) | (px & 0xFF000000u));
        }
    }
    return std::make_shared<Picture>(out);
}
} // namespace

void clsPrompterButton::Constructor(int64_t id, const std::shared_ptr<Picture>& icon)
{
    clsPrompterControl::Constructor(id);
    setIcon(icon);
    setPressed(false);
}

void clsPrompterButton::setIcon(const std::shared_ptr<Picture>& icon)
{
    m_pictIcon = icon;
    m_pictDisabled = MakeDisabled(icon.get());
    m_pictPressed = MakeDarker(icon.get(), 0.7);
    Dirty = true;
}

void clsPrompterButton::setPressed(bool pressed)
{
    if (mPressed == pressed)
        return;
    mPressed = pressed;
    Dirty = true;
}

std::shared_ptr<Picture> clsPrompterButton::MakeDarker(const Picture* p, double factor)
{
    return derive(p, [factor](QRgb px) {
        float h = 0, s = 0, v = 0;
        QColor(qRed(px), qGreen(px), qBlue(px)).getHsvF(&h, &s, &v);
        const QColor c = QColor::fromHsvF(h, s, std::clamp(float(v * factor), 0.0f, 1.0f));
        return c.rgb();
    });
}

std::shared_ptr<Picture> clsPrompterButton::MakeDisabled(const Picture* p)
{
    return derive(p, [](QRgb) { return qRgb(125, 125, 125); });
}

bool clsPrompterButton::Event_MouseDown(int64_t, int64_t)
{
    if (!Enabled())
        return false;
    setPressed(true);
    return true;
}

void clsPrompterButton::Event_MouseDrag(int64_t x, int64_t y)
{
    if (ContainsPoint(x, y) != Pressed())
        setPressed(!Pressed());
}

void clsPrompterButton::Event_MouseUp(int64_t x, int64_t y)
{
    setPressed(false);
    if (ContainsPoint(x, y))
        OnControlAction();
}

void clsPrompterButton::Event_Render(Graphics& g)
{
    // A missing icon draws nothing.
    if (!m_pictIcon || m_pictIcon->isNull())
        return;
    int64_t x = Left();
    int64_t y = Top();
    if (m_pictIcon->width() < Width())
        x += (Width() - m_pictIcon->width()) / 2;
    if (m_pictIcon->height() < Height())
        y += (Height() - m_pictIcon->height()) / 2;
    const Picture* pic = !Enabled() ? m_pictDisabled.get() : Pressed() ? m_pictPressed.get() : m_pictIcon.get();
    if (pic)
        g.drawPicture(*pic, double(x), double(y));
}
