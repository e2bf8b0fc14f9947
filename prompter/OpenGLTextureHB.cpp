// A texture of packed 8-bit RGB, nearest-neighbour filtered, drawn with the fixed-function pipeline.
#include "OpenGLTextureHB.h"

#include "Picture.h"

#include <QImage>
#include <qopengl.h>

#include <algorithm>
#include <cmath>

namespace {
thread_local int64_t uploads = 0;
}

int64_t OpenGLTextureHB::UploadCount()
{
    return uploads;
}

OpenGLTextureHB::OpenGLTextureHB(int64_t width, int64_t height)
    : pTextureWidth(width)
    , pTextureHeight(height)
{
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
    pMB.assign(size_t(width) * size_t(height) * 3, 0);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Rows of width × 3 bytes are packed without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, GLsizei(width), GLsizei(height), 0, GL_RGB, GL_UNSIGNED_BYTE, pMB.data());
}

void OpenGLTextureHB::FitSize(int64_t w, int64_t h, int64_t textureWidth, int64_t textureHeight, int64_t& fitWidth,
                              int64_t& fitHeight)
{
    fitWidth = w;
    fitHeight = h;
    if ((w <= textureWidth && h <= textureHeight) || w <= 0 || h <= 0)
        return;
    const double ratio = double(w) / double(h);
    fitWidth = std::min(textureWidth, w);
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
    if (w <= textureWidth && h <= textureHeight)
        return image;
    FitSize(image.width(), image.height(), textureWidth, textureHeight, w, h);
    w = std::clamp<int64_t>(w, 1, textureWidth);
    h = std::clamp<int64_t>(h, 1, textureHeight);
    return image.scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void OpenGLTextureHB::UpdateImage(const std::shared_ptr<Picture>& picture)
{
    if (pTextureWidth == 0 || pTextureHeight == 0)
        return;
    if (!picture || picture->isNull()) {
        pImageWidth = 0;
        pImageHeight = 0;
        return;
    }
    if (pMB.empty())
        return;
    int64_t w = 0;
    int64_t h = 0;
    const QImage image = FitImage(picture->image(), pTextureWidth, pTextureHeight, w, h);
    if (w != pImageWidth || h != pImageHeight) {
        pImageWidth = w;
        pImageHeight = h;
        ResetClip();
    }
    // Opaque RGB: a picture pixel with transparency gives the colour it stores over black.
    const QImage rgb = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    const size_t rowBytes = size_t(pTextureWidth) * 3;
    for (int64_t y = 0; y < h; ++y)
        std::copy_n(rgb.constScanLine(int(y)), size_t(w) * 3, pMB.data() + size_t(y) * rowBytes);
    glBindTexture(GL_TEXTURE_2D, pTextureID);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(pTextureWidth), GLsizei(pTextureHeight), GL_RGB, GL_UNSIGNED_BYTE,
                    pMB.data());
    ++uploads;
}

void OpenGLTextureHB::ResetClip()
{
    pClipX = 0;
    pClipY = 0;
    pClipWidth = double(pImageWidth) / double(pTextureWidth);
    pClipHeight = double(pImageHeight) / double(pTextureHeight);
}

void OpenGLTextureHB::SetClip(double x, double y, double width, double height)
{
    if (pTextureWidth == 0 || pTextureHeight == 0)
        return;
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
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, pTextureID);
    const float s1 = float(pClipX);
    const float t1 = float(pClipY);
    const float s2 = float(pClipX + pClipWidth);
    const float t2 = float(pClipY + pClipHeight);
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
    if (pTextureID >= 1) {
        GLuint name = pTextureID;
        glDeleteTextures(1, &name);
        pTextureID = 0;
    }
    pMB.clear();
    pMB.shrink_to_fit();
}
