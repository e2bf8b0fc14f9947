// A texture of packed 8-bit RGB, or a region of a BGRA sheet, nearest-neighbour filtered, drawn with the
// fixed-function pipeline.
#include "OpenGLTextureHB.h"

#include "Picture.h"

#include <QImage>
#include <qopengl.h>

#include <algorithm>
#include <cmath>

namespace {
// The per-thread count behind UploadCount. UpdateImage, UploadRegion and TakeImage each add one;
// CopyOpaque and FillOpaque add nothing.
thread_local int64_t uploads = 0;

// Acts on whichever texture is bound, so callers bind first. Nearest sampling gives each fragment
// one texel and never blends neighbours.
void setNearestClamped()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}
} // namespace

// A thread sees only its own count.
int64_t OpenGLTextureHB::UploadCount()
{
    return uploads;
}

OpenGLTextureHB::OpenGLTextureHB(int64_t width, int64_t height)
    : pTextureWidth(width)
    , pTextureHeight(height)
{
    // A non-positive size leaves a 0 × 0 texture with no name, and UpdateImage and Render test for
    // that and return.
    if (width <= 0 || height <= 0) {
        pTextureWidth = 0;
        pTextureHeight = 0;
        return;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    pTextureID = name;
    if (name == 0) {
        pTextureWidth = 0;
        pTextureHeight = 0;
        return;
    }
    // The buffer starts zeroed, so the texture starts black. Later uploads overwrite only the
    // image's top-left w × h, so bytes outside it keep what an earlier, larger image put there,
    // and ResetClip keeps drawing inside the current image. Example: 256 × 256 takes 196608 bytes.
    pMB.assign(size_t(width) * size_t(height) * 3, 0);
    glBindTexture(GL_TEXTURE_2D, name);
    setNearestClamped();
    // Rows of width × 3 bytes are packed without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Allocates the GL storage and fills it from the zeroed buffer; later uploads replace it whole
    // with glTexSubImage2D.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, GLsizei(width), GLsizei(height), 0, GL_RGB, GL_UNSIGNED_BYTE, pMB.data());
}

// Returns an object even on failure: 0 × 0, no name and not a sheet, so SheetHolds and the region
// constructor refuse it.
std::unique_ptr<OpenGLTextureHB> OpenGLTextureHB::MakeSheet(int64_t width, int64_t height)
{
    // new and not make_unique, because the default constructor is private and make_unique cannot
    // reach it.
    std::unique_ptr<OpenGLTextureHB> sheet(new OpenGLTextureHB());
    if (width <= 0 || height <= 0)
        return sheet;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
        return sheet;
    sheet->pTextureID = name;
    sheet->pTextureWidth = width;
    sheet->pTextureHeight = height;
    // It is marked a sheet only once it has a name. pMB stays empty, so UpdateImage on a sheet
    // returns at its cleaned-up test.
    sheet->pIsSheet = true;
    glBindTexture(GL_TEXTURE_2D, name);
    setNearestClamped();
    // Storage only: every region is uploaded before it is drawn. An unsized format given with the layout of
    // a 32-bit picture's pixels lets the driver keep them in that layout, so an upload is a plain copy.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width), GLsizei(height), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
    return sheet;
}

OpenGLTextureHB::OpenGLTextureHB(const OpenGLTextureHB& sheet, int64_t x, int64_t y, int64_t width, int64_t height)
{
    // Any failure leaves every field at its default: name 0, size 0 × 0 and pSheetWidth 0, so
    // IsRegion is false and nothing is drawn. Example: in a 1024-wide sheet, x = 960 with width 64
    // fits, and width 65 does not.
    if (!sheet.pIsSheet || sheet.pTextureID == 0 || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > sheet.pTextureWidth || y + height > sheet.pTextureHeight)
        return;
    pTextureID = sheet.pTextureID;
    pTextureWidth = width;
    pTextureHeight = height;
    // Keeping the sheet's size makes IsRegion true and lets Render turn the region's clip into
    // sheet coordinates.
    pSheetWidth = sheet.pTextureWidth;
    pSheetHeight = sheet.pTextureHeight;
    pRegionX = x;
    pRegionY = y;
}

bool OpenGLTextureHB::Fits(int64_t width, int64_t height)
{
    // Stays 0 if the query gives nothing, so Fits then answers false.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return width > 0 && height > 0 && width <= largest && height <= largest;
}

// Two cases for a 256 × 256 texture. 800 × 200 has ratio 4, so it becomes width 256 and height
// round(256 / 4) = 64. 200 × 800 has ratio 0.25: width 200 gives height 800, which is too tall, so
// it becomes height 256 and width round(0.25 × 256) = 64.
void OpenGLTextureHB::FitSize(int64_t w, int64_t h, int64_t textureWidth, int64_t textureHeight, int64_t& fitWidth,
                              int64_t& fitHeight)
{
    fitWidth = w;
    fitHeight = h;
    if ((w <= textureWidth && h <= textureHeight) || w <= 0 || h <= 0)
        return;
    const double ratio = double(w) / double(h);
    fitWidth = std::min(textureWidth, w);
    // A very wide picture can round to 0: 10000 × 1 into 256 gives round(0.0256) = 0, which
    // FitImage lifts to 1.
    fitHeight = int64_t(std::round(double(fitWidth) / ratio));
    if (fitHeight > textureHeight) {
        fitHeight = textureHeight;
        fitWidth = int64_t(std::round(ratio * double(textureHeight)));
    }
}

QImage OpenGLTextureHB::FitImage(const QImage& image, int64_t textureWidth, int64_t textureHeight, int64_t& w,
                                 int64_t& h)
{
    w = image.width();
    h = image.height();
    // A fitting image comes back as it is, unscaled.
    if (w <= textureWidth && h <= textureHeight)
        return image;
    FitSize(image.width(), image.height(), textureWidth, textureHeight, w, h);
    // Rounding may land outside 1 … texture size, so both sides are clamped before scaling.
    w = std::clamp<int64_t>(w, 1, textureWidth);
    h = std::clamp<int64_t>(h, 1, textureHeight);
    // IgnoreAspectRatio because w × h already keeps the proportions; FastTransformation picks
    // pixels without smoothing.
    return image.scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void OpenGLTextureHB::UpdateImage(const std::shared_ptr<Picture>& picture)
{
    // A texture without a size does nothing, and does not even update the image size.
    if (pTextureWidth == 0 || pTextureHeight == 0)
        return;
    // Nothing is uploaded, and the clip and texels are left as they were.
    if (!picture || picture->isNull()) {
        pImageWidth = 0;
        pImageHeight = 0;
        return;
    }
    // Cleaned up: no buffer of its own, or a region without its sheet's name.
    if ((pMB.empty() && !IsRegion()) || pTextureID == 0)
        return;
    int64_t w = 0;
    int64_t h = 0;
    const QImage image = FitImage(picture->image(), pTextureWidth, pTextureHeight, w, h);
    // The clip is reset only when the fitted size changes, so a clip set with SetClip survives
    // uploads of same-size pictures.
    if (w != pImageWidth || h != pImageHeight) {
        pImageWidth = w;
        pImageHeight = h;
        ResetClip();
    }
    if (IsRegion()) {
        UploadRegion(image, w, h);
        return;
    }
    // Opaque RGB: a picture pixel with transparency gives the colour it stores over black.
    const QImage rgb = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    // Example: a 256-wide texture has 768-byte rows in pMB, and only w × 3 bytes of the first h
    // rows are overwritten.
    const size_t rowBytes = size_t(pTextureWidth) * 3;
    for (int64_t y = 0; y < h; ++y)
        std::copy_n(rgb.constScanLine(int(y)), size_t(w) * 3, pMB.data() + size_t(y) * rowBytes);
    glBindTexture(GL_TEXTURE_2D, pTextureID);
    // Unpack alignment is context state that the sheet uploads set to 4, so it is set to 1 before
    // every packed RGB upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The whole texture goes up, not just w × h.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(pTextureWidth), GLsizei(pTextureHeight), GL_RGB, GL_UNSIGNED_BYTE,
                    pMB.data());
    ++uploads;
}

void OpenGLTextureHB::UploadRegion(const QImage& image, int64_t w, int64_t h)
{
    // The colours an RGB texture would take, each texel made opaque. One staging buffer serves every region.
    thread_local std::vector<QRgb> staging;
    // resize keeps the vector's capacity, so once the largest region has been staged the buffer is
    // not allocated again.
    staging.resize(size_t(w) * size_t(h));
    QRgb* out = staging.data();
    // An opaque picture is read as it stands; any other through the RGB conversion.
    const QImage::Format format = image.format();
    const bool noAlpha = format == QImage::Format_RGB32;
    bool opaque = noAlpha || format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32;
    // Stops at the first pixel whose alpha is not 0xFF; the pixels written so far are then
    // overwritten below.
    for (int64_t y = 0; y < h && opaque; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
        for (int64_t x = 0; x < w && opaque; ++x, ++out) {
            // RGB32 holds 0xFF in its top byte. The or forces it for the ARGB formats, whose
            // opaque pixels have the same colour whether premultiplied or not.
            opaque = noAlpha || qAlpha(in[x]) == 0xFF;
            *out = in[x] | 0xFF000000u;
        }
    }
    // The slow path rewrites the whole block, and qRgb gives alpha 0xFF.
    if (!opaque) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        out = staging.data();
        for (int64_t y = 0; y < h; ++y) {
            const unsigned char* in = rgb.constScanLine(int(y));
            for (int64_t x = 0; x < w; ++x, in += 3, ++out)
                *out = qRgb(in[0], in[1], in[2]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, pTextureID);
    // Rows of QRgb are 4 × w bytes, so alignment 4 adds no padding. Row length is taken as 0,
    // which CopyOpaque restores after each use.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // BGRA with 8_8_8_8_REV reads each 32-bit word as 0xAARRGGBB, the layout of a QRgb, on any
    // byte order. The block lands at the region's texel.
    glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(pRegionX), GLint(pRegionY), GLsizei(w), GLsizei(h), GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, staging.data());
    ++uploads;
}

// Example: in a 2048 × 2048 sheet, x = 1984 with w = 64 fits, and w = 65 does not. A region or a
// plain texture fails on pIsSheet.
bool OpenGLTextureHB::SheetHolds(int64_t x, int64_t y, int64_t w, int64_t h) const
{
    return pIsSheet && pTextureID != 0 && w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= pTextureWidth &&
           y + h <= pTextureHeight;
}

namespace {
// These are the three formats whose every pixel is one QRgb, the word a sheet upload reads.
bool is32Bit(const QImage& image)
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ||
           format == QImage::Format_ARGB32;
}

// Empty or negative blocks fail, as do blocks that reach past the right or bottom edge.
bool holds(const QImage& image, int64_t x, int64_t y, int64_t w, int64_t h)
{
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= image.width() && y + h <= image.height();
}
} // namespace

bool OpenGLTextureHB::Holds32BitBlock(const QImage& image, int64_t x, int64_t y, int64_t w, int64_t h)
{
    return is32Bit(image) && holds(image, x, y, w, h);
}

const uint32_t* OpenGLTextureHB::OpaqueFill(uint32_t rgb, int64_t count)
{
    thread_local std::vector<uint32_t> fill;
    // Alpha is forced to 0xFF, and a negative count gives an empty buffer. The pointer holds only
    // until the next call on this thread, since assign may reallocate.
    fill.assign(size_t(std::max<int64_t>(count, 0)), rgb | 0xFF000000u);
    return fill.data();
}

bool OpenGLTextureHB::Opaque(const QImage& image, int64_t x, int64_t y, int64_t w, int64_t h)
{
    if (!Holds32BitBlock(image, x, y, w, h))
        return false;
    // RGB32 is opaque by format, so no pixel is read.
    if (image.format() == QImage::Format_RGB32)
        return true;
    // Every alpha is 0xFF exactly when their bitwise and is.
    QRgb all = 0xFFFFFFFFu;
    for (int64_t row = y; row < y + h; ++row) {
        // Offset by x to the block's first pixel in the row.
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(int(row))) + x;
        for (int64_t i = 0; i < w; ++i)
            all &= in[i];
    }
    // Example: one pixel with alpha 0xFE makes the and's alpha 0xFE, and the answer false.
    return qAlpha(all) == 0xFF;
}

bool OpenGLTextureHB::CopyOpaque(const QImage& image, int64_t srcX, int64_t srcY, int64_t x, int64_t y, int64_t w,
                                 int64_t h)
{
    // Opacity is not checked here: the block goes up as it stands, alpha included, and no upload
    // is counted.
    if (!SheetHolds(x, y, w, h) || !Holds32BitBlock(image, srcX, srcY, w, h))
        return false;
    // Rows of 32-bit pixels are whole pixels apart.
    const int64_t stride = image.bytesPerLine() / 4;
    glBindTexture(GL_TEXTURE_2D, pTextureID);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length makes GL step a whole image row between the w pixels it reads, so no staging copy
    // is needed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(stride));
    glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(y), GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    reinterpret_cast<const QRgb*>(image.constBits()) + srcY * stride + srcX);
    // Row length is context state. If it were left set, it would skew the tightly packed uploads
    // of UploadRegion and FillOpaque.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

bool OpenGLTextureHB::FillOpaque(uint32_t rgb, int64_t x, int64_t y, int64_t w, int64_t h)
{
    if (!SheetHolds(x, y, w, h))
        return false;
    // w × h pixels of one colour come from the reused per-thread buffer, and no upload is counted.
    const uint32_t* fill = OpaqueFill(rgb, w * h);
    glBindTexture(GL_TEXTURE_2D, pTextureID);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(y), GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    fill);
    return true;
}

void OpenGLTextureHB::TakeImage(int64_t w, int64_t h)
{
    // Only a region that still has its sheet's name. Its texels are already in the sheet, so
    // nothing is sent to GL.
    if (!IsRegion() || pTextureID == 0)
        return;
    // Example: w = 300 on a 256-wide region is taken as 256.
    w = std::clamp<int64_t>(w, 0, pTextureWidth);
    h = std::clamp<int64_t>(h, 0, pTextureHeight);
    if (w != pImageWidth || h != pImageHeight) {
        pImageWidth = w;
        pImageHeight = h;
        ResetClip();
    }
    // Counted even when the size did not change: one for each region filled.
    ++uploads;
}

void OpenGLTextureHB::ResetClip()
{
    pClipX = 0;
    pClipY = 0;
    // Example: a 200 × 64 image in a 256 × 256 texture gives a clip of 0.78125 × 0.25.
    pClipWidth = double(pImageWidth) / double(pTextureWidth);
    pClipHeight = double(pImageHeight) / double(pTextureHeight);
}

void OpenGLTextureHB::SetClip(double x, double y, double width, double height)
{
    if (pTextureWidth == 0 || pTextureHeight == 0)
        return;
    // Pixels become shares of the texture: x = 64 in a 256-wide texture is 0.25.
    pClipX = x / double(pTextureWidth);
    pClipY = y / double(pTextureHeight);
    pClipWidth = width / double(pTextureWidth);
    pClipHeight = height / double(pTextureHeight);
}

void OpenGLTextureHB::SetRenderBounds(double x, double y, double width, double height)
{
    pRenderX1 = x;
    pRenderY1 = y;
    pRenderX2 = x + width;
    pRenderY2 = y + height;
}

void OpenGLTextureHB::Render()
{
    if (pTextureID == 0 || pTextureWidth == 0 || pTextureHeight == 0)
        return;
    glEnable(GL_TEXTURE_2D);
    // REPLACE takes the texel's colour as it is and ignores the current colour. Texturing is left
    // enabled afterwards.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, pTextureID);
    // A region's clip, a share of the region, becomes a share of its sheet.
    double x1 = pClipX;
    double y1 = pClipY;
    double x2 = pClipX + pClipWidth;
    double y2 = pClipY + pClipHeight;
    if (IsRegion()) {
        // Example: a 256 × 256 region at (256, 0) of a 1024 × 1024 sheet, with a full-width,
        // quarter-height clip, gives s 0.25 … 0.5 and t 0 … 0.0625.
        const double w = double(pTextureWidth) / double(pSheetWidth);
        const double h = double(pTextureHeight) / double(pSheetHeight);
        const double ox = double(pRegionX) / double(pSheetWidth);
        const double oy = double(pRegionY) / double(pSheetHeight);
        x1 = ox + x1 * w;
        x2 = ox + x2 * w;
        y1 = oy + y1 * h;
        y2 = oy + y2 * h;
    }
    const float s1 = float(x1);
    const float t1 = float(y1);
    const float s2 = float(x2);
    const float t2 = float(y2);
    // Corners go left-top, right-top, right-bottom, left-bottom. t = 0 is the first row uploaded,
    // the image's top, and is drawn at RenderY1.
    glBegin(GL_QUADS);
    glTexCoord2f(s1, t1);
    glVertex3f(float(pRenderX1), float(pRenderY1), 0);
    glTexCoord2f(s2, t1);
    glVertex3f(float(pRenderX2), float(pRenderY1), 0);
    glTexCoord2f(s2, t2);
    glVertex3f(float(pRenderX2), float(pRenderY2), 0);
    glTexCoord2f(s1, t2);
    glVertex3f(float(pRenderX1), float(pRenderY2), 0);
    glEnd();
}

void OpenGLTextureHB::CleanUp()
{
    // A region forgets its sheet's name; the sheet deletes it.
    if (IsRegion()) {
        pTextureID = 0;
        return;
    }
    // Deletes only a name of its own and then frees the buffer. The size is kept, but with name 0
    // both Render and UpdateImage return early.
    if (pTextureID >= 1) {
        GLuint name = pTextureID;
        glDeleteTextures(1, &name);
        pTextureID = 0;
    }
    pMB.clear();
    pMB.shrink_to_fit();
}
