// A picture with transparency, its mask and its PNG form.
#include "Picture.h"

#include "Graphics.h"
#include "ImageSurface.h"
#include "RuntimeException.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace {
// Every image a picture holds is converted to this format. The pixel loops below therefore read
// each row as an array of QRgb values with premultiplied alpha.
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// Gives row y as a QRgb array, offset by x. Nothing here checks the bounds, so callers check the
// coordinates first. The non-const scanLine detaches shared Qt image data, so a write through this
// pointer changes only this image.
QRgb* pixelAt(QImage& image, int64_t x, int64_t y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(int(y))) + x;
}

const QRgb* pixelAt(const QImage& image, int64_t x, int64_t y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(int(y))) + x;
}

// Each picture's m_image is made by make_shared<ImageSurface> in the default constructor, which
// the other constructors delegate to. That is what makes this downcast hold.
ImageSurface& surface(const std::shared_ptr<QImage>& image)
{
    return static_cast<ImageSurface&>(*image);
}
} // namespace

bool Picture::isValidSize(int64_t width, int64_t height)
{
    // Each side is checked before the product is taken, so the product stays at most 16384 × 16384
    // and cannot overflow. For example, 16384 × 4096 = 67,108,864 passes, but 16384 × 4097 is one
    // row over kMaxPixels.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

QSize Picture::clampedSize(int64_t width, int64_t height)
{
    // A side of 0 or below is raised to 1 before scaling, so the divisions below never divide by
    // zero.
    double w = double(std::max<int64_t>(width, 1));
    double h = double(std::max<int64_t>(height, 1));
    // The factor is the tightest of the three limits, and never above 1. For example, 20000 ×
    // 20000 gives min(1, 0.8192, 0.8192, sqrt(67108864 / 4e8) = 0.4096), so 0.4096, which makes
    // 8192 × 8192.
    double f = std::min({1.0, double(kMaxSide) / w, double(kMaxSide) / h, std::sqrt(double(kMaxPixels) / (w * h))});
    // Flooring can turn a very thin side into 0, and the clamp lifts it back to 1. For example, 1
    // × 1e9 gets a factor of about 1.6e-5, which gives 0, then 1, by 16384.
    w = std::clamp(std::floor(w * f), 1.0, double(kMaxSide));
    h = std::clamp(std::floor(h * f), 1.0, double(kMaxSide));
    return QSize(int(w), int(h));
}

Picture::Picture()
    : m_image(std::make_shared<ImageSurface>())
{
}

Picture::Picture(int64_t width, int64_t height, Color fill)
    : Picture()
{
    // An invalid size keeps the empty surface from the default constructor, so isNull() answers
    // true.
    if (!isValidSize(width, height))
        return;
    QImage image(int(width), int(height), kFormat);
    if (image.isNull()) // the allocation failed
        return;
    // Filled when its pixels are first reached: a large picture made and sized again before anything is
    // drawn (a display picture following its window) then never writes its memory in between.
    *m_image = std::move(image);
    // Color's alpha counts transparency: pixel() stores 255 - qAlpha. So a fill with alpha 0 is
    // fully opaque, and the surface is marked opaque.
    surface(m_image).opaque = fill.alpha() == 0;
    m_fill = fill;
    // The pixels are written later, by settle(), on the first image(), graphics(), setPixel() or
    // applyMask().
    m_fillPending = true;
}

Picture::Picture(const QImage& image)
    : Picture()
{
    if (image.isNull() || !isValidSize(image.width(), image.height()))
        return;
    *m_image = image.convertToFormat(kFormat);
    // An image with no alpha channel has no transparent pixel, so the surface is marked opaque.
    surface(m_image).opaque = !image.hasAlphaChannel();
}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::copy() const
{
    // image() settles the source first, so a pending fill reaches the copy. QImage::copy gives the
    // new picture pixels of its own.
    auto c = std::make_shared<Picture>();
    *c->m_image = image().copy();
    surface(c->m_image).opaque = surface(m_image).opaque;
    return c;
}

void Picture::settle() const
{
    // call_once runs the fill exactly once, even when two const readers settle at the same moment.
    // m_fillPending stays true afterwards, so later calls reach call_once, which then does
    // nothing.
    if (m_fillPending)
        std::call_once(m_fillOnce, [this] { m_image->fill(m_fill.toQColor()); });
}

const QImage& Picture::image() const
{
    settle();
    // The fill is settled before the painter is released, so the image returned already holds its
    // fill colour.
    surface(m_image).release();
    return *m_image;
}

Graphics& Picture::graphics()
{
    settle();
    // The context is made on first use and kept, so font, colour and pen settings survive between
    // calls. It shares m_image with this picture.
    if (!m_graphics)
        m_graphics.reset(new Graphics(m_image));
    return *m_graphics;
}

Color Picture::pixel(int64_t x, int64_t y) const
{
    // The bounds are checked before image(), so a bad coordinate throws without settling the fill.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw OutOfBoundsException(QStringLiteral("pixel (%1, %2) outside the picture").arg(x).arg(y));
    // The stored value is premultiplied, so it is unpremultiplied before its channels are read. A
    // pixel with qAlpha 0 holds zeros and so reads as black.
    const QRgb p = qUnpremultiply(*pixelAt(image(), x, y));
    return Color(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)), uint8_t(255 - qAlpha(p)));
}

void Picture::setPixel(int64_t x, int64_t y, Color color)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw OutOfBoundsException(QStringLiteral("pixel (%1, %2) outside the picture").arg(x).arg(y));
    // The fill must be written before this pixel. Otherwise a fill still pending would later
    // overwrite it.
    settle();
    surface(m_image).release();
    // Any transparency clears the opaque flag, and nothing here sets it back to true.
    if (color.alpha() != 0)
        surface(m_image).opaque = false;
    *pixelAt(*m_image, x, y) = qPremultiply(qRgba(color.red(), color.green(), color.blue(), 255 - color.alpha()));
}

std::shared_ptr<Picture> Picture::mask() const
{
    auto m = std::make_shared<Picture>();
    if (isNull())
        return m;
    const QImage& source = image();
    // qRgb gives alpha 255, so every pixel of the mask is opaque grey.
    QImage grey(source.size(), kFormat);
    for (int y = 0; y < m_image->height(); ++y) {
        const QRgb* src = pixelAt(source, 0, y);
        QRgb* dst = pixelAt(grey, 0, y);
        for (int x = 0; x < m_image->width(); ++x) {
            // For example, a pixel with qAlpha 64 gets t = 191, a light grey. A fully opaque pixel
            // gives black.
            const int t = 255 - qAlpha(src[x]);
            dst[x] = qRgb(t, t, t);
        }
    }
    *m->m_image = std::move(grey);
    surface(m->m_image).opaque = true;
    return m;
}

void Picture::applyMask(const Picture& mask)
{
    if (isNull() || mask.isNull())
        return;
    // The mask is copied into a local QImage, so scaling and converting never change the mask
    // picture itself.
    QImage m = mask.image();
    if (m.size() != m_image->size())
        m = m.scaled(m_image->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m.format() != kFormat)
        m = m.convertToFormat(kFormat);
    // The fill is settled before any pixel is written, so the loop below starts from the fill
    // colour.
    settle();
    surface(m_image).release();
    surface(m_image).opaque = false;
    for (int y = 0; y < m_image->height(); ++y) {
        const QRgb* mp = pixelAt(std::as_const(m), 0, y);
        QRgb* p = pixelAt(*m_image, 0, y);
        for (int x = 0; x < m_image->width(); ++x) {
            // Premultiplied grey over white: the pixel's own contribution plus white where it is clear.
            const int grey = std::min(255, qGray(mp[x]) + 255 - qAlpha(mp[x]));
            const QRgb c = qUnpremultiply(p[x]);
            // A grey of 255 gives qAlpha 0, a clear pixel, and a grey of 0 gives a fully opaque
            // one. The colour is premultiplied again with the new alpha.
            p[x] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), 255 - grey));
        }
    }
}

QByteArray Picture::toPNG() const
{
    QByteArray bytes;
    if (isNull())
        return bytes;
    QBuffer buffer(&bytes);
    // The QBuffer writes straight into `bytes`, so a successful write leaves the PNG there.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed write returns an empty array, the same answer as a null picture, and any partial
    // bytes are dropped.
    if (!writer.write(image()))
        return QByteArray();
    return bytes;
}

std::shared_ptr<Picture> Picture::fromPNG(const QByteArray& png)
{
    return fromData(png, "png");
}

std::shared_ptr<Picture> Picture::fromData(const QByteArray& bytes, const char* format)
{
    if (bytes.isEmpty())
        return nullptr;
    QByteArray data = bytes; // the buffer needs a non-const array; this copy is shallow
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    // With no format named, the reader picks the format from the content. With a format named,
    // only that format is tried.
    reader.setDecideFormatFromContent(format == nullptr);
    // size() reads only the header. An unknown or unreadable header gives an invalid size, which
    // is refused here too.
    const QSize size = reader.size();
    if (!size.isValid() || !isValidSize(size.width(), size.height()))
        return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return nullptr;
    // The Picture constructor can still leave the picture null, for example when converting the
    // format fails to allocate. The next check covers that.
    auto p = std::make_shared<Picture>(image);
    if (p->isNull())
        return nullptr;
    return p;
}

std::shared_ptr<Picture> Picture::indexedImage(int64_t index) const
{
    // imageCount() is signed, so both a negative index and one past the end give a null pointer.
    if (index < 0 || index >= imageCount())
        return nullptr;
    return m_representations[size_t(index)];
}

void Picture::addRepresentation(std::shared_ptr<Picture> representation)
{
    // A null pointer or a null picture is dropped without notice, so every index up to
    // imageCount() - 1 holds a usable picture.
    if (representation != nullptr && !representation->isNull())
        m_representations.push_back(std::move(representation));
}

const Picture& Picture::bestFor(double scale) const
{
    // Requiring a positive width keeps the density division below well defined.
    if (m_representations.empty() || width() <= 0)
        return *this;
    const Picture* best = nullptr;
    const Picture* largest = nullptr;
    for (const auto& r : m_representations) {
        // Density is pixels per point. For example, a representation 200 pixels wide over a
        // picture 100 wide gives 2.0.
        const double density = double(r->width()) / double(width());
        if (largest == nullptr || r->width() > largest->width())
            largest = r.get();
        // The small margin lets a density computed as 1.9999999 still meet scale 2. For example,
        // with widths 100, 200 and 300 over a picture 100 wide, scale 1.5 picks 200, and scale 4
        // matches none, so the largest, 300, is used.
        if (density + 1e-9 >= scale && (best == nullptr || r->width() < best->width()))
            best = r.get();
    }
    return best != nullptr ? *best : *largest;
}
