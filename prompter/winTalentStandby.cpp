// The standby window on the talent screen.
#include "winTalentStandby.h"

#include "EventGuard.h"
#include "Graphics.h"
#include "Picture.h"
#include "PictureResources.h"
#include "QRT_Preferences.h"
#include "Text.h"
#include "mPreferences.h"

#include <QPaintEvent>
#include <cmath>

namespace {
// The colour of the canvas's background and of the frame drawn around the picture in
// cvStandBy_Paint.
const Color kBackground = Color::fromRGB(0xA0A1A3);
const Color kFrame = Color::fromRGB(0x6A6A6A);
} // namespace

StandbyCanvas::StandbyCanvas(QWidget* parent)
    : QWidget(parent)
{
    // The canvas never takes the keyboard focus, matching its window, which neither accepts focus
    // nor activates when shown.
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted, so nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StandbyCanvas::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    // A fresh Graphics is built on the canvas for each paint, and onPaint (set by the window)
    // draws through it.
    EventGuard::run([this] {
        Graphics g(this);
        onPaint(g);
    });
}

winTalentStandby::winTalentStandby(int64_t width, int64_t height, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("Title"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the window also deletes it, so the owner must not keep using the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);

    m_canvas = new StandbyCanvas(this);
    // The canvas starts at the design size and is then resized to the width × height asked for.
    // pWidth and pHeight record that size, while the window itself stays at the design size.
    m_canvas->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    m_canvas->onPaint = [this](Graphics& g) { cvStandBy_Paint(g); };
    m_canvas->resize(int(width), int(height));
    pWidth = width;
    pHeight = height;
    // The picture is loaded at once (reload true) without a repaint, since the window is not yet
    // shown.
    Event_Open();
}

void winTalentStandby::Event_Open()
{
    Update(true, false);
}

void winTalentStandby::Update(bool reload, bool redraw)
{
    // The picture is reloaded when asked to, or whenever none is loaded yet.
    if (reload || !pSource)
        Action_LoadImage();
    const bool vertical = mPreferences::VerticalMirror();
    const bool horizontal = mPreferences::HorizontalMirror();
    // A mirrored copy is made only when a mirror flag is set. Otherwise pCached shares the source
    // picture itself.
    if (pSource && (vertical || horizontal))
        pCached = std::make_shared<Picture>(pSource->image().mirrored(horizontal, vertical));
    else
        pCached = pSource;
    if (redraw)
        m_canvas->update();
}

void winTalentStandby::Action_LoadImage()
{
    pSource.reset();
    pCached.reset();
    // A custom picture is used only when its setting is on and its stored Base64 text is not
    // empty.
    if (mPreferences::CustomStandbyImageUse()) {
        const QString data = mPreferences::CustomStandbyImageData();
        if (!data.isEmpty()) {
            const QByteArray bytes = Text::fromBase64(data.toLatin1());
            // Bytes that are no picture, or one beyond the picture limits, give none: the built-in one
            // is shown instead.
            if (!bytes.isEmpty())
                pSource = Picture::fromData(bytes);
        }
    }
    // If any step before this gave no picture, the built-in standby picture is used.
    if (!pSource)
        pSource = PROMPT_StandbyScreen();
}

QRectF winTalentStandby::FittedRect(int64_t pw, int64_t ph, double W, double H)
{
    int64_t w = pw;
    int64_t h = ph;
    // A picture that fits, or has a side ≤ 0, keeps its own size. Example: an 800×600 picture on a
    // 400×400 canvas gives w 400 and h round(400 / 1.333) = 300, which fits in H, so the result is
    // (0, 50, 400, 300).
    if (pw > 0 && ph > 0 && !(double(pw) <= W && double(ph) <= H)) {
        const double r = double(pw) / double(ph);
        if (W < double(pw)) {
            w = int64_t(W);
            h = int64_t(std::round(double(w) / r));
            if (H < double(h)) {
                h = int64_t(H);
                w = int64_t(std::round(double(h) * r));
            }
        } else {
            h = int64_t(H);
            w = int64_t(std::round(double(h) * r));
            if (W < double(w)) {
                w = int64_t(W);
                h = int64_t(std::round(double(w) / r));
            }
        }
    }
    // The picture is centred. For example, 101 wide on 400 starts at x 149.5, which is where the
    // half point comes from.
    return QRectF(W / 2 - double(w) / 2, H / 2 - double(h) / 2, double(w), double(h));
}

void winTalentStandby::cvStandBy_Paint(Graphics& g)
{
    const double W = m_canvas->width();
    const double H = m_canvas->height();
    g.setForeColor(kBackground);
    g.fillRect(0, 0, W, H);
    // The background is always painted, so with no picture or an empty one only the grey shows.
    if (!pCached || pCached->isNull())
        return;
    const QRectF at = FittedRect(pCached->width(), pCached->height(), W, H);
    // The whole picture is the source rectangle, scaled into the fitted one.
    g.drawPicture(*pCached, at.x(), at.y(), at.width(), at.height(), 0, 0, double(pCached->width()),
                  double(pCached->height()));
    g.setForeColor(kFrame);
    g.drawRect(at.x(), at.y(), at.width(), at.height());
}

void winTalentStandby::setTopMost(QWidget* window, bool on)
{
    // Nothing happens for a null window or one already in the state asked for. This spares the
    // hide-and-show that a flag change causes.
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        window->show();
}
