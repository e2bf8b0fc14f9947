// A row of square textures that together show one picture wider than a single texture (the toolbar).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class OpenGLTextureHB;
class Picture;

// Every call must be made with the owning surface's OpenGL context current. The tile list only grows:
// tiles past the current picture keep their last image and are still drawn.
class OpenGLTextureRowHB {
public:
    // Tiles of size × size pixels.
    explicit OpenGLTextureRowHB(int64_t size);
    virtual ~OpenGLTextureRowHB();
    OpenGLTextureRowHB(const OpenGLTextureRowHB&) = delete;
    OpenGLTextureRowHB& operator=(const OpenGLTextureRowHB&) = delete;

    // Deletes every tile's texture; afterwards the row uploads and draws nothing.
    virtual void CleanUp();
    virtual void Render();
    // Lays the tiles out from (x, y), scaled alike both ways so that the picture is `width` wide; the
    // height is not used.
    virtual void SetRenderBounds(double x, double y, double width, double height);
    // Splits the picture across the tiles (fitted into one tile's height first when taller) and uploads it.
    virtual void UpdateImage(const std::shared_ptr<Picture>& picture);

    int64_t TextureWidth() const { return pTextureWidth; }
    int64_t TextureHeight() const { return pTextureHeight; }
    int64_t ImageWidth() const { return pImageWidth; }
    int64_t ImageHeight() const { return pImageHeight; }
    int64_t TileCount() const { return int64_t(pTiles.size()); }
    // The tile at index i, left to right; none outside the list.
    OpenGLTextureHB* Tile(int64_t i) const;

private:
    int64_t pTextureWidth = 0;
    int64_t pTextureHeight = 0;
    std::vector<std::unique_ptr<OpenGLTextureHB>> pTiles;
    std::shared_ptr<Picture> pClipped; // one tile's part of the picture
    int64_t pImageWidth = 0;
    int64_t pImageHeight = 0;
    double pRenderX1 = 0;
    double pRenderY1 = 0;
    double pRenderX2 = 0;
    double pRenderY2 = 0;
};
