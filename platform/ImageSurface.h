// The pixels of a picture together with the one painter that draws on them (internal to the picture and
// its drawing context).
#pragma once

#include <QImage>
#include <QPainter>
#include <QThread>

#include <optional>

// A picture's pixels are drawn through one painter, begun at the first drawing and kept while further
// drawings follow, so that a frame of many small drawings does not begin and end a painter for each.
// The painter ends whenever the pixels are handed out (the picture's image, its pixels, its PNG form),
// and when the drawing moves to another thread. The raster painter writes straight into the pixels, so
// they are always up to date; ending it only frees the image for whoever copies or replaces it.
class ImageSurface : public QImage {
public:
    ImageSurface() = default;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;
    ~ImageSurface() override { release(); }

    using QImage::operator=;

    // The painter over these pixels, begun if it was not; null for a null image or a failed begin. The
    // caller sets up every state it draws with (transform, clip, hints, pen, font): the previous drawing
    // left its own.
    QPainter* painter()
    {
        if (m_painter && m_thread != QThread::currentThread())
            release();
        if (!m_painter) {
            if (isNull())
                return nullptr;
            m_painter.emplace();
            if (!m_painter->begin(this)) {
                m_painter.reset();
                return nullptr;
            }
            m_thread = QThread::currentThread();
        }
        return &*m_painter;
    }

    // Ends the painter, if one is drawing.
    void release() { m_painter.reset(); }

    // Every pixel is known to be opaque: then copying the picture needs no blending. Drawing over an opaque
    // picture keeps it opaque; only writing a pixel with transparency or a mask clears this.
    bool opaque = false;

private:
    std::optional<QPainter> m_painter;
    QThread* m_thread = nullptr;
};
