// One RGB texture that takes its image from a picture and draws it as a clipped, textured quad; or a region
// of a shared sheet texture that many such tiles fill and one quad draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Picture;
class QImage;

// Every call must be made with the owning surface's OpenGL context current. A texture released without
// CleanUp keeps its GL name alive: whoever drops one calls CleanUp first, with the context current.
//
// A sheet holds its texels as 8-bit BGRA with opaque alpha, the layout of an opaque 32-bit picture's
// memory, so an upload is a plain copy of the picture's rows; it has no picture of its own and is filled
// through the regions made on it, or by its owner straight from pictures (CopyOpaque). A region shares its
// sheet's GL name and never deletes it: the sheet's owner cleans the regions up before the sheet. A region
// draws and samples exactly the texels an RGB texture of its size would.
class OpenGLTextureHB {
public:
    // Allocates a width × height texture once; without a GL name (size 0, or none could be made) the
    // texture's size is 0 × 0 and it uploads and draws nothing.
    OpenGLTextureHB(int64_t width, int64_t height);
    // A sheet of width × height texels (see above); 0 × 0 when none could be made.
    static std::unique_ptr<OpenGLTextureHB> MakeSheet(int64_t width, int64_t height);
    // The width × height region of `sheet` whose top-left texel is (x, y); it reports width × height as
    // its texture size. Nothing when the sheet has no name or the region lies outside it.
    OpenGLTextureHB(const OpenGLTextureHB& sheet, int64_t x, int64_t y, int64_t width, int64_t height);
    virtual ~OpenGLTextureHB() = default;
    OpenGLTextureHB(const OpenGLTextureHB&) = delete;
    OpenGLTextureHB& operator=(const OpenGLTextureHB&) = delete;

    // Deletes the GL texture and the pixel buffer; afterwards the texture uploads and draws nothing.
    virtual void CleanUp();
    virtual void Render();
    virtual void ResetClip();
    // In texture pixels.
    virtual void SetClip(double x, double y, double width, double height);
    // In the projection's units.
    virtual void SetRenderBounds(double x, double y, double width, double height);
    // Puts the picture in the texture's top-left corner, shrunk to fit (keeping its proportions) when it
    // is larger; a null picture only sets the image size to 0 × 0.
    virtual void UpdateImage(const std::shared_ptr<Picture>& picture);

    int64_t TextureWidth() const { return pTextureWidth; }
    int64_t TextureHeight() const { return pTextureHeight; }
    int64_t ImageWidth() const { return pImageWidth; }
    int64_t ImageHeight() const { return pImageHeight; }
    double ClipWidth() const { return pClipWidth; }
    double ClipHeight() const { return pClipHeight; }
    // The quad's corners as last set: left, top, right, bottom.
    double RenderX1() const { return pRenderX1; }
    double RenderY1() const { return pRenderY1; }
    double RenderX2() const { return pRenderX2; }
    double RenderY2() const { return pRenderY2; }
    // The GL texture name; 0 when there is none (a region gives its sheet's).
    uint32_t TextureID() const { return pTextureID; }
    // A region's top-left texel in its sheet; 0, 0 for a texture of its own.
    int64_t RegionX() const { return pRegionX; }
    int64_t RegionY() const { return pRegionY; }
    bool IsRegion() const { return pSheetWidth > 0; }
    // Whether every pixel of the w × h block of `image` at (x, y) is opaque, the image 32-bit and the block
    // inside it.
    static bool Opaque(const QImage& image, int64_t x, int64_t y, int64_t w, int64_t h);
    // Whether `image` is 32-bit and holds the w × h block at (x, y): what a sheet copies straight from rows.
    static bool Holds32BitBlock(const QImage& image, int64_t x, int64_t y, int64_t w, int64_t h);
    // `count` pixels of the opaque colour `rgb`, in memory of this thread's reused from call to call.
    static const uint32_t* OpaqueFill(uint32_t rgb, int64_t count);
    // Copies the w × h block of `image` whose top-left pixel is (srcX, srcY) into this sheet at texel (x, y),
    // straight from the image's rows, for a block that Opaque finds opaque (one with transparency takes the RGB
    // conversion of UpdateImage instead). Answers false, copying nothing, when this is no sheet, either block
    // reaches outside its image or sheet, or the image is not 32-bit.
    bool CopyOpaque(const QImage& image, int64_t srcX, int64_t srcY, int64_t x, int64_t y, int64_t w, int64_t h);
    // Fills the w × h block of this sheet at texel (x, y) with an opaque colour; false, as above, otherwise.
    bool FillOpaque(uint32_t rgb, int64_t x, int64_t y, int64_t w, int64_t h);
    // A region its owner filled through the sheet: it takes a w × h image, as UpdateImage of such a picture
    // would, and counts as one upload.
    void TakeImage(int64_t w, int64_t h);
    // Whether the largest texture the current context allows holds width × height texels.
    static bool Fits(int64_t width, int64_t height);

    // The size a w × h picture is shrunk to for a textureWidth × textureHeight texture (unchanged when it
    // fits), keeping its proportions.
    static void FitSize(int64_t w, int64_t h, int64_t textureWidth, int64_t textureHeight, int64_t& fitWidth,
                        int64_t& fitHeight);
    // `image` as a texture of textureWidth × textureHeight takes it: unchanged when it fits, else shrunk by
    // FitSize (at least 1 × 1). w × h is the size taken.
    static QImage FitImage(const QImage& image, int64_t textureWidth, int64_t textureHeight, int64_t& w, int64_t& h);

    // Images uploaded on this thread since the program started, one per texture or region filled (several
    // regions side by side may take theirs in one copy): what scrolling costs.
    static int64_t UploadCount();

    // The band and column of the image the owner keeps here; −1 for nothing valid.
    int64_t iTileNo = 0;

private:
    OpenGLTextureHB() = default;
    // Copies the fitted image into a region of the sheet as opaque BGRA.
    void UploadRegion(const QImage& image, int64_t w, int64_t h);
    // Whether (x, y, w, h) lies within this sheet.
    bool SheetHolds(int64_t x, int64_t y, int64_t w, int64_t h) const;

    int64_t pTextureWidth = 0;
    int64_t pTextureHeight = 0;
    uint32_t pTextureID = 0;
    std::vector<unsigned char> pMB; // RGB staging copy, pTextureWidth × 3 bytes a row; empty when none
    int64_t pImageWidth = 0;
    int64_t pImageHeight = 0;
    double pClipX = 0;
    double pClipY = 0;
    double pClipWidth = 0;
    double pClipHeight = 0;
    double pRenderX1 = 0;
    double pRenderY1 = 0;
    double pRenderX2 = 0;
    double pRenderY2 = 0;
    // A region's sheet size and place (0 for a texture of its own); a sheet owns its name but no buffer.
    int64_t pSheetWidth = 0;
    int64_t pSheetHeight = 0;
    int64_t pRegionX = 0;
    int64_t pRegionY = 0;
    bool pIsSheet = false;
};
