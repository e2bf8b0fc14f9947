// A picture: 32-bit pixels with transparency, its drawing context, its mask and its PNG form.
#pragma once

#include "Color.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class Graphics;

// The pixels are a QImage in Format_ARGB32_Premultiplied. A picture is null when it has no pixels:
// a size of 0 or below, or beyond the limits below, makes a null picture rather than failing, and
// drawing into a null picture does nothing.
class Picture {
public:
    // No picture is made larger than this: at most kMaxSide pixels a side and kMaxPixels in all.
    static constexpr int64_t kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(64) * 1024 * 1024;

    Picture();
    // A picture of width × height pixels, every pixel `fill` (opaque white unless told otherwise).
    Picture(int64_t width, int64_t height, Color fill = Color::white());
    // A picture holding a copy of `image`'s pixels; null when the image is null or too large.
    explicit Picture(const QImage& image);
    ~Picture();

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // A new picture with the same pixels; its drawing context starts afresh.
    std::shared_ptr<Picture> copy() const;

    bool isNull() const { return m_image->isNull(); }
    int64_t width() const { return m_image->width(); }
    int64_t height() const { return m_image->height(); }
    // The pixels, free of any painter (drawing again begins one).
    const QImage& image() const;

    // The drawing context of this picture; it keeps its state (font, colour, pens) between calls.
    Graphics& graphics();

    // One pixel, its transparency included. Reading gives the colour stored: a pixel with transparency
    // keeps its red, green and blue only as far as premultiplied storage allows, and a fully
    // transparent pixel reads as black. Raises OutOfBoundsException outside the picture.
    Color pixel(int64_t x, int64_t y) const;
    void setPixel(int64_t x, int64_t y, Color color);

    // The mask as grey levels: each pixel's grey is its transparency (black opaque, white clear).
    // The mask is an opaque picture of the same size; a null picture gives a null mask.
    std::shared_ptr<Picture> mask() const;
    // Makes each pixel's transparency the grey level of the mask pixel over it (the mask stretched to
    // this picture's size when it differs); the colours stay. The grey of a mask pixel is its luminance
    // (qGray) as seen over white, so a transparent mask pixel counts as white. A pixel that was fully
    // transparent has no colour left to keep and becomes black where the mask makes it visible.
    void applyMask(const Picture& mask);

    // The PNG encoding; empty for a null picture.
    QByteArray toPNG() const;
    // A picture from PNG bytes; null pointer when the bytes are not a PNG picture within the limits.
    static std::shared_ptr<Picture> fromPNG(const QByteArray& png);
    // A picture from encoded bytes in any format Qt reads (PNG, JPEG, GIF, BMP ...), or only in `format`
    // when one is named; null pointer when they do not decode to a picture within the limits. The size is
    // checked from the header before any pixel is decoded.
    static std::shared_ptr<Picture> fromData(const QByteArray& bytes, const char* format = nullptr);

    // The size a picture read from outside input gets: a side of 0 or below becomes 1, and a size beyond
    // the limits shrinks, keeping its proportions as far as whole pixels allow, until it fits.
    static QSize clampedSize(int64_t width, int64_t height);
    // Whether a picture of that size can be made.
    static bool isValidSize(int64_t width, int64_t height);

    // --- representations for several display scales ---
    //
    // A picture read from a resource may carry the same image drawn for several display scales; its own
    // pixels are then the first representation (scale 1) and its size in points is its own size. A plain
    // bitmap has an image count of 0.
    int64_t imageCount() const { return int64_t(m_representations.size()); }
    // The representation with that index, or none outside 0 .. imageCount() - 1.
    std::shared_ptr<Picture> indexedImage(int64_t index) const;
    // Appends a representation; the first one added should be the scale-1 image.
    void addRepresentation(std::shared_ptr<Picture> representation);
    // The representation drawn best on a display of `scale` pixels per point: the smallest whose pixels per
    // point reach the scale, else the largest; this picture itself when it has no representations.
    const Picture& bestFor(double scale) const;

private:
    // Writes the fill colour a new picture still owes its pixels.
    void settle() const;

    std::shared_ptr<QImage> m_image; // shared with the drawing context, which may outlive this picture
    Color m_fill;
    bool m_fillPending = false;
    mutable std::once_flag m_fillOnce;
    std::unique_ptr<Graphics> m_graphics;
    std::vector<std::shared_ptr<Picture>> m_representations;
};
