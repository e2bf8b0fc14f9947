// Press tracking and drawing of the picture button.
#include "ImageButtonHB.h"

#include "EventGuard.h"
#include "Picture.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

ImageButtonHB::ImageButtonHB(QWidget* parent)
    : QWidget(parent)
{
    // Transparent: the parent shows wherever the button draws nothing.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

ImageButtonHB::~ImageButtonHB() = default;

bool ImageButtonHB::isInsidePoint(const QSize& size, double x, double y)
{
    return !(x < 0 || x > size.width() || y < 0 || y > size.height());
}

void ImageButtonHB::requestRepaint()
{
    ++m_repaints;
    update();
}

void ImageButtonHB::SetIcons(std::shared_ptr<Picture> normal, std::shared_ptr<Picture> active)
{
    pImage = std::move(normal);
    pImageActive = std::move(active);
    requestRepaint();
}

#define ORVELA_SETTER(setter, field, type)                                                                        \
    void ImageButtonHB::setter(type value)                                                                        \
    {                                                                                                             \
        if (field == value)                                                                                       \
            return;                                                                                               \
        field = value;                                                                                            \
        requestRepaint();                                                                                         \
    }
ORVELA_SETTER(setBackgroundColor, pBackgroundColor, Color)
ORVELA_SETTER(setBorderColor, pBorderColor, Color)
ORVELA_SETTER(setHasBackgroundColor, pHasBackgroundColor, bool)
ORVELA_SETTER(setHasBorder, pHasBorder, bool)
ORVELA_SETTER(setIsActive, pIsActive, bool)
#undef ORVELA_SETTER

void ImageButtonHB::mousePressEvent(QMouseEvent* e)
{
    if (!isEnabled()) {
        e->ignore();
        return;
    }
    EventGuard::run([&] {
        pIsButtonDown = true;
        pRightClick = e->button() == Qt::RightButton
                      || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::MetaModifier));
        // The press lands inside the button, and the window system sends no move for a click that does not
        // move, so the accepted press counts as inside; a later move out clears it.
        pIsInside = true;
        requestRepaint();
    });
    e->accept();
}

void ImageButtonHB::mouseMoveEvent(QMouseEvent* e)
{
    EventGuard::run([&] {
        const bool inside = isInsidePoint(size(), e->position().x(), e->position().y());
        if (inside == pIsInside)
            return;
        pIsInside = inside;
        if (pIsButtonDown)
            requestRepaint();
    });
}

void ImageButtonHB::mouseReleaseEvent(QMouseEvent* e)
{
    EventGuard::run([&] {
        if (!isInsidePoint(size(), e->position().x(), e->position().y()))
            return;
        pIsButtonDown = false;
        emit Action(pRightClick);
        requestRepaint();
    });
}

void ImageButtonHB::changeEvent(QEvent* e)
{
    // The window moved to a screen that may have another backing scale.
    if (e->type() == QEvent::ScreenChangeInternal)
        ScaleFactorChanged();
    QWidget::changeEvent(e);
}

void ImageButtonHB::ScaleFactorChanged()
{
    requestRepaint();
}

void ImageButtonHB::paintEvent(QPaintEvent*)
{
    EventGuard::run([&] {
        QPainter painter(this);
        Action_Render(painter);
    });
}

void ImageButtonHB::Action_Render(QPainter& g)
{
    const double gw = width();
    const double gh = height();
    // Drawing transparency on the framework's scale: 0 opaque, 100 invisible.
    double transparency = 0;

    std::shared_ptr<Picture> picture;
    if (!isEnabled()) {
        transparency = 75;
        picture = pImage;
    } else if (pImageActive != nullptr && (pIsActive || (pIsButtonDown && pIsInside))) {
        picture = pImageActive;
    } else {
        picture = pImage;
    }
    if (picture == nullptr || picture->isNull() || gw <= 0 || gh <= 0)
        return;

    const double ratio = gw / gh;
    int64_t w = picture->width();
    int64_t h = int64_t(std::trunc(double(w) / ratio));
    if (double(h) > gh) {
        h = int64_t(std::trunc(gh));
        w = int64_t(std::trunc(double(h) * ratio));
    }

    g.save();
    g.setOpacity(1.0 - transparency / 100.0);
    if (pHasBackgroundColor) {
        g.fillRect(QRectF(0, 0, gw, gh), pBackgroundColor.toQColor());
        if (isEnabled() && pIsActive) {
            g.setOpacity(1.0 - 80 / 100.0);
            g.fillRect(QRectF(0, 0, gw, gh), QColor(0x33, 0x33, 0x33));
            g.setOpacity(1.0);
        }
    }
    // The representation that suits the surface's pixels per point (the backing scale, and any scaling of
    // the painter, as a grab at another scale has).
    const QTransform toDevice = g.deviceTransform();
    const double pixelsPerPoint = std::max(std::hypot(toDevice.m11(), toDevice.m12()), 1.0);
    const Picture& face = picture->bestFor(pixelsPerPoint);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF((gw - double(w)) / 2, (gh - double(h)) / 2, double(w), double(h)), face.image(),
                QRectF(0, 0, double(face.width()), double(face.height())));
    if (pHasBorder) {
        // A one-unit outline inside the control's bounds.
        g.setPen(QPen(pBorderColor.toQColor(), 1));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(0.5, 0.5, gw - 1, gh - 1));
    }
    g.restore();
}
