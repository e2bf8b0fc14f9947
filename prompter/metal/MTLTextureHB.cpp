// A textured rectangle of the GPU renderer, with a texture of its own or a region of a sheet's.
#include "MTLTextureHB.h"

#include "MetalBindings.h"
#include "MetalKitModule.h"
#include "OpenGLTextureHB.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <QImage>
#include <algorithm>

using namespace MetalKitModule;

// A texture of its own with a staging block for UpdateImage, in RGBA order.
MTLTextureHB::MTLTextureHB(int64_t width, int64_t height, const std::shared_ptr<MTLDeviceZNT>& device)
    : MTLTextureHB(width, height, device, true, false)
{
}

// A sheet gets no staging block, so UpdateImage does nothing on it; that missing block is what
// lets SheetHolds accept it for CopyOpaque and FillOpaque.
std::shared_ptr<MTLTextureHB> MTLTextureHB::MakeSheet(int64_t width, int64_t height,
                                                      const std::shared_ptr<MTLDeviceZNT>& device, bool bgra)
{
    return std::shared_ptr<MTLTextureHB>(new MTLTextureHB(width, height, device, false, bgra));
}

MTLTextureHB::MTLTextureHB(int64_t width, int64_t height, const std::shared_ptr<MTLDeviceZNT>& device, bool staging,
                           bool bgra)
    : pTextureWidth(width), pTextureHeight(height), pDirty(true), pBGRA(bgra)
{
    // A non-positive size gives no texture and a size of 0, so UpdateImage and Render then return
    // at once.
    if (width <= 0 || height <= 0) {
        pTextureWidth = std::max<int64_t>(width, 0);
        pTextureHeight = std::max<int64_t>(height, 0);
        return;
    }
    auto descriptor = std::make_shared<MTLTextureDescriptorZNT>();
    descriptor->setPixelFormat(bgra ? MTLPixelFormatBGRA8Unorm : MTLPixelFormatRGBA8Unorm);
    descriptor->setWidth(width);
    descriptor->setHeight(height);
    pTexture = requireObject(device, "device")->newTextureWithDescriptor(descriptor);
    // A texture the device would not make leaves the size at 0, with the same effect as a zero
    // size.
    if (!pTexture) {
        pTextureWidth = 0;
        pTextureHeight = 0;
        return;
    }
    // Four bytes a texel: a 128 × 128 tile stages 65,536 bytes.
    if (staging)
        pMB = std::make_shared<MemoryBlock>(size_t(width * height * 4), 0);
    // Room for six vertices, the two triangles of one quad.
    pVertexData = std::make_shared<MemoryBlock>(6 * size_t(kTexturedVertexStride), 0);
}

MTLTextureHB::MTLTextureHB(const MTLTextureHB& sheet, int64_t x, int64_t y, int64_t width, int64_t height)
    : pDirty(true)
{
    // A region of a region, or a rectangle reaching past the sheet, is refused and left without a
    // texture, so Render draws nothing for it.
    if (!sheet.pTexture || sheet.IsRegion() || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > sheet.pTextureWidth || y + height > sheet.pTextureHeight)
        return;
    pTextureWidth = width;
    pTextureHeight = height;
    pTexture = sheet.pTexture;
    pSheetWidth = sheet.pTextureWidth;
    pSheetHeight = sheet.pTextureHeight;
    pRegionX = x;
    pRegionY = y;
    pBGRA = sheet.pBGRA;
    // Every region of a sheet shares one staging block, grown to the largest region asked for.
    // Sharing works because UpdateImage fills the block and uploads it within one call.
    const size_t staging = size_t(width * height * 4);
    if (!sheet.pRegionStaging || sheet.pRegionStaging->size() < staging)
        sheet.pRegionStaging = std::make_shared<MemoryBlock>(staging, 0);
    pMB = sheet.pRegionStaging;
    pVertexData = std::make_shared<MemoryBlock>(6 * size_t(kTexturedVertexStride), 0);
}

void MTLTextureHB::UpdateImage(const std::shared_ptr<Picture>& picture)
{
    // Checked before the picture so that a texture that was never made keeps its image size.
    if (pTextureWidth == 0 || pTextureHeight == 0)
        return;
    // A null picture clears the image size but leaves the texels as they were.
    if (!picture || picture->isNull()) {
        pImageWidth = 0;
        pImageHeight = 0;
        return;
    }
    if (!pMB || !pTexture)
        return;
    int64_t w = 0;
    int64_t h = 0;
    const QImage image = OpenGLTextureHB::FitImage(picture->image(), pTextureWidth, pTextureHeight, w, h);
    // The clip is reset only when the fitted size changes, so a clip set by SetClip survives
    // updates of the same size.
    if (w != pImageWidth || h != pImageHeight) {
        pImageWidth = w;
        pImageHeight = h;
        ResetClip();
    }
    // Rows packed from the top in the texture's order of channels; the picture's colours shown opaque.
    const QImage rgba = image.convertToFormat(pBGRA ? QImage::Format_RGB32 : QImage::Format_RGBX8888);
    const size_t rowBytes = size_t(w) * 4;
    // Copied row by row so that the upload's row pitch is exactly w × 4 bytes, whatever the
    // image's own bytesPerLine is.
    for (int64_t y = 0; y < h; ++y)
        std::copy_n(rgba.constScanLine(int(y)), rowBytes, pMB->data() + size_t(y) * rowBytes);
    // Lands at the region's offset on the sheet, and only the fitted w × h part is written.
    pTexture->replaceRegionMipmapLevelWithBytesBytesPerRow(MTLRegion{pRegionX, pRegionY, 0, w, h, 1}, 0, pMB->data(),
                                                           w * 4);
}

bool MTLTextureHB::SheetHolds(int64_t x, int64_t y, int64_t w, int64_t h) const
{
    // Only a BGRA sheet takes direct writes, and only for a rectangle inside it. For example,
    // column 3 at x = 384 with w = 128 fits a sheet at least 512 texels wide.
    return pBGRA && pTexture && !pMB && !IsRegion() && w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= pTextureWidth &&
           y + h <= pTextureHeight;
}

bool MTLTextureHB::CopyOpaque(const QImage& image, int64_t srcX, int64_t srcY, int64_t x, int64_t y, int64_t w,
                              int64_t h)
{
    // False with nothing written, so the caller can fall back to another path.
    if (!SheetHolds(x, y, w, h) || !OpenGLTextureHB::Holds32BitBlock(image, srcX, srcY, w, h))
        return false;
    // A 32-bit pixel is blue, green, red, alpha in memory: the sheet's order.
    pTexture->replaceRegionMipmapLevelWithBytesBytesPerRow(MTLRegion{x, y, 0, w, h, 1}, 0,
                                                           image.constScanLine(int(srcY)) + srcX * 4,
                                                           image.bytesPerLine());
    return true;
}

bool MTLTextureHB::FillOpaque(uint32_t rgb, int64_t x, int64_t y, int64_t w, int64_t h)
{
    // One colour over the whole rectangle, from an OpaqueFill buffer of w × h pixels.
    if (!SheetHolds(x, y, w, h))
        return false;
    pTexture->replaceRegionMipmapLevelWithBytesBytesPerRow(MTLRegion{x, y, 0, w, h, 1}, 0,
                                                           OpenGLTextureHB::OpaqueFill(rgb, w * h), w * 4);
    return true;
}

void MTLTextureHB::TakeImage(int64_t w, int64_t h)
{
    // For a region whose texels were written on the sheet directly. It only records the image
    // size; nothing is uploaded.
    if (!IsRegion() || !pTexture)
        return;
    // Clamped to the region: w = 200 on a 128-wide region gives 128.
    w = std::clamp<int64_t>(w, 0, pTextureWidth);
    h = std::clamp<int64_t>(h, 0, pTextureHeight);
    if (w != pImageWidth || h != pImageHeight) {
        pImageWidth = w;
        pImageHeight = h;
        ResetClip();
    }
}

void MTLTextureHB::ResetClip()
{
    pClipX = 0;
    pClipY = 0;
    // The clip as a share of the texture. An image 100 texels wide in a 128-wide texture gives
    // 0.78125.
    pClipWidth = double(pImageWidth) / double(pTextureWidth);
    pClipHeight = double(pImageHeight) / double(pTextureHeight);
    pDirty = true;
}

void MTLTextureHB::SetClip(double x, double y, double width, double height)
{
    // Takes texels and stores shares of the texture.
    pClipX = x / double(pTextureWidth);
    pClipY = y / double(pTextureHeight);
    pClipWidth = width / double(pTextureWidth);
    pClipHeight = height / double(pTextureHeight);
    pDirty = true;
}

void MTLTextureHB::SetRenderBounds(double x, double y, double width, double height)
{
    pRenderX1 = x;
    pRenderY1 = y;
    pRenderX2 = x + width;
    // The rectangle extends downward from (x, y), so y grows upward here.
    pRenderY2 = y - height;
    pDirty = true;
}

void MTLTextureHB::UpdateVerts()
{
    if (!pDirty || !pVertexData)
        return;
    pDirty = false;
    double cx = pClipX, cy = pClipY, cw = pClipWidth, ch = pClipHeight;
    // Example: a full clip (cx 0, cw 1) on a 128-wide region at x = 256 of a 1024-wide sheet gives
    // w = 0.125, cx = 0.25 and cw = 0.125.
    if (IsRegion()) {
        // The clip, a share of the region, becomes a share of the sheet.
        const double w = double(pTextureWidth) / double(pSheetWidth);
        const double h = double(pTextureHeight) / double(pSheetHeight);
        cx = double(pRegionX) / double(pSheetWidth) + cx * w;
        cy = double(pRegionY) / double(pSheetHeight) + cy * h;
        cw *= w;
        ch *= h;
    }
    // Two triangles: top-right, top-left, bottom-left, then top-right, bottom-left, bottom-right.
    // The texture's v runs from cy at the top to cy + ch at the bottom.
    vertex_pos_tex_ToMemoryBlock({MakeVertex_pos_tex(pRenderX2, pRenderY1, cx + cw, cy),
                                  MakeVertex_pos_tex(pRenderX1, pRenderY1, cx, cy),
                                  MakeVertex_pos_tex(pRenderX1, pRenderY2, cx, cy + ch),
                                  MakeVertex_pos_tex(pRenderX2, pRenderY1, cx + cw, cy),
                                  MakeVertex_pos_tex(pRenderX1, pRenderY2, cx, cy + ch),
                                  MakeVertex_pos_tex(pRenderX2, pRenderY2, cx + cw, cy + ch)},
                                 pVertexData, 0);
}

void MTLTextureHB::Render(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder, const MemoryBlockPtr& viewportSize)
{
    if (!pTexture || pTextureWidth == 0 || pTextureHeight == 0)
        return;
    requireObject(encoder, "encoder");
    requireObject(viewportSize, "viewport size");
    UpdateVerts();
    // The quad goes to vertex buffer 0, the viewport size to buffer 1 and the texture to fragment
    // slot 0, which is the layout the pipeline's shaders read.
    encoder->setVertexBytes_length_atIndex(pVertexData, int64_t(pVertexData->size()), 0);
    encoder->setVertexBytes_length_atIndex(viewportSize, int64_t(viewportSize->size()), 1);
    encoder->setFragmentTexture_AtIndex(pTexture, 0);
    encoder->drawPrimitives_VertexStart_VertexCount(MTLPrimitiveTypeTriangle, 0, 6);
}

void MTLTextureHB::CleanUp()
{
    // A region drops only its reference; the sheet's own CleanUp marks the texture purgeable and
    // releases it.
    if (IsRegion()) {
        pTexture.reset(); // the sheet's, released with it
    } else if (pTexture) {
        pTexture->setPurgeableState(MTLPurgeableStateEmpty);
        pTexture->release();
        pTexture.reset();
    }
    pMB.reset();
    // On a sheet, this drops its hold on the staging block its regions share.
    pRegionStaging.reset();
    pVertexData.reset();
}
