// One textured rectangle of the GPU renderer: a fixed-size texture that takes a picture in its top-left
// corner and draws the part of it that the clip names, as two triangles in the texture pipeline; or a
// region of a larger texture (a sheet) that many such rectangles share.
#pragma once

#include "MemoryBlock.h"

#include <cstdint>
#include <memory>

class MTLDeviceZNT;
class MTLRenderCommandEncoderZNT;
class MTLTextureZNT;
class Picture;
class QImage;

class MTLTextureHB {
public:
    // A width × height texture (format 70) on the device; with a 0 side, or when the device makes none,
    // the object uploads and draws nothing. A nil device raises NilObjectException.
    MTLTextureHB(int64_t width, int64_t height, const std::shared_ptr<MTLDeviceZNT>& device);
    // A sheet of width × height texels for regions to share: it has no staging memory, so it is filled
    // through its regions, or by its owner straight from pictures (CopyOpaque). Its texture size is 0 × 0
    // when the device makes none. A sheet whose texels are stored blue, green, red, alpha (`bgra`) takes a
    // picture's rows unconverted.
    static std::shared_ptr<MTLTextureHB> MakeSheet(int64_t width, int64_t height,
                                                   const std::shared_ptr<MTLDeviceZNT>& device, bool bgra = false);
    // The width × height region of `sheet`'s texture whose top-left texel is (x, y): it reports width ×
    // height as its texture size, uploads into the region only and draws from it, so it shows what a
    // texture of its own would show wherever a drawn texel covers whole pixels. It shares the sheet's
    // texture and never releases it; the sheet's owner cleans the regions up before the sheet. Without a
    // texture in the sheet, or outside it, the region uploads and draws nothing.
    MTLTextureHB(const MTLTextureHB& sheet, int64_t x, int64_t y, int64_t width, int64_t height);
    virtual ~MTLTextureHB() = default;
    MTLTextureHB(const MTLTextureHB&) = delete;
    MTLTextureHB& operator=(const MTLTextureHB&) = delete;

    // Marks the texture purgeable-empty and releases it; the sizes stay, nothing is drawn afterwards.
    virtual void CleanUp();
    // Binds the six vertices (index 0), the viewport size (index 1) and the texture; draws two triangles.
    // A nil encoder or viewport block raises NilObjectException.
    virtual void Render(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder, const MemoryBlockPtr& viewportSize);
    virtual void ResetClip();
    // In texture pixels from the top-left corner.
    virtual void SetClip(double x, double y, double width, double height);
    // (x, y) is the top-left corner in pixels from the view's centre, y upward; the rectangle extends
    // width to the right and height downward.
    virtual void SetRenderBounds(double x, double y, double width, double height);
    // Uploads the picture to the top-left corner, shrunk (keeping its proportions) when it does not fit;
    // a nil picture only sets the image size to 0 × 0.
    virtual void UpdateImage(const std::shared_ptr<Picture>& picture);
    // Of a sheet stored blue, green, red, alpha: copies the w × h block of `image` whose top-left pixel is
    // (srcX, srcY) to texel (x, y), straight from the image's rows, for a block that OpenGLTextureHB::Opaque
    // finds opaque (one with transparency takes UpdateImage's conversion instead). False, copying nothing,
    // for any other texture, a block reaching outside its image or the sheet, or an image not 32-bit.
    bool CopyOpaque(const QImage& image, int64_t srcX, int64_t srcY, int64_t x, int64_t y, int64_t w, int64_t h);
    // Fills the w × h block of such a sheet at texel (x, y) with an opaque colour; false, as above, otherwise.
    bool FillOpaque(uint32_t rgb, int64_t x, int64_t y, int64_t w, int64_t h);
    // A region its owner filled through the sheet: it takes a w × h image, as UpdateImage of such a picture
    // would.
    void TakeImage(int64_t w, int64_t h);

    int64_t TextureWidth() const { return pTextureWidth; }
    int64_t TextureHeight() const { return pTextureHeight; }
    int64_t ImageWidth() const { return pImageWidth; }
    int64_t ImageHeight() const { return pImageHeight; }
    double ClipX() const { return pClipX; }
    double ClipY() const { return pClipY; }
    double ClipWidth() const { return pClipWidth; }
    double ClipHeight() const { return pClipHeight; }
    double RenderX1() const { return pRenderX1; }
    double RenderY1() const { return pRenderY1; }
    double RenderX2() const { return pRenderX2; }
    double RenderY2() const { return pRenderY2; }
    const std::shared_ptr<MTLTextureZNT>& Texture() const { return pTexture; }
    // The packed vertices as last built (96 bytes), nil after CleanUp or without a texture.
    const MemoryBlockPtr& VertexData() const { return pVertexData; }
    // A region's top-left texel in its sheet; 0, 0 for a texture of its own.
    bool IsRegion() const { return pSheetWidth > 0; }
    int64_t RegionX() const { return pRegionX; }
    int64_t RegionY() const { return pRegionY; }

private:
    MTLTextureHB(int64_t width, int64_t height, const std::shared_ptr<MTLDeviceZNT>& device, bool staging, bool bgra);
    void UpdateVerts();
    bool SheetHolds(int64_t x, int64_t y, int64_t w, int64_t h) const;

    int64_t pTextureWidth = 0;
    int64_t pTextureHeight = 0;
    std::shared_ptr<MTLTextureZNT> pTexture;
    MemoryBlockPtr pMB;
    int64_t pImageWidth = 0;
    int64_t pImageHeight = 0;
    double pClipX = 0;
    double pClipY = 0;
    double pClipWidth = 0;
    double pClipHeight = 0;
    double pRenderX1 = 0;
    double pRenderX2 = 0;
    double pRenderY1 = 0;
    double pRenderY2 = 0;
    MemoryBlockPtr pVertexData;
    bool pDirty = false;
    bool pBGRA = false; // texels stored blue, green, red, alpha (a region's as its sheet's)
    // Of a sheet: the staging memory its regions share (an upload uses it only while it runs).
    mutable MemoryBlockPtr pRegionStaging;
    // A region's sheet size and place; all 0 for a texture of its own.
    int64_t pSheetWidth = 0;
    int64_t pSheetHeight = 0;
    int64_t pRegionX = 0;
    int64_t pRegionY = 0;
};

// A 128 × 128 tile of the text cache; iTileNo names the band image it holds (−1 for none).
class MTLTileHB : public MTLTextureHB {
public:
    using MTLTextureHB::MTLTextureHB;
    int64_t iTileNo = 0;
};
