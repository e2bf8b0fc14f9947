// The toolbar's texture row: a picture cut into tiles of one size, drawn side by side.
#include "OpenGLTextureRowHB.h"

#include "Graphics.h"
#include "OpenGLTextureHB.h"
#include "Picture.h"

#include <QImage>
#include <algorithm>
#include <cmath>

// A non-positive size leaves the row 0 × 0 with no scratch picture, so UpdateImage returns at
// once. The scratch picture is one tile in size, so a tile takes it without fitting.
OpenGLTextureRowHB::OpenGLTextureRowHB(int64_t size)
{
    if (size <= 0)
        return;
    pTextureWidth = size;
    pTextureHeight = size;
    pClipped = std::make_shared<Picture>(size, size, Color::black());
}

OpenGLTextureRowHB::~OpenGLTextureRowHB() = default;

OpenGLTextureHB* OpenGLTextureRowHB::Tile(int64_t i) const
{
    return i >= 0 && i < int64_t(pTiles.size()) ? pTiles[size_t(i)].get() : nullptr;
}

void OpenGLTextureRowHB::UpdateImage(const std::shared_ptr<Picture>& picture)
{
    const int64_t T = pTextureWidth;
    const int64_t U = pTextureHeight;
    if (T == 0 || U == 0 || !pClipped)
        return;
    if (!picture || picture->isNull()) {
        pImageWidth = 0;
        pImageHeight = 0;
        return;
    }
    pImageWidth = picture->width();
    pImageHeight = picture->height();

    std::shared_ptr<Picture> source = picture;
    if (pImageHeight > U) {
        int64_t w = 0;
        int64_t h = 0;
        OpenGLTextureHB::FitSize(pImageWidth, pImageHeight, T, U, w, h);
        source = std::make_shared<Picture>(picture->image().scaled(int(std::max<int64_t>(w, 1)),
                                                                   int(std::max<int64_t>(h, 1)),
                                                                   Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    const int64_t P = source->width();
    // There are P / T + 1 tiles: 1000 pixels in 64-wide tiles gives 16 tiles, the last 40 wide.
    const int64_t n = P / T + 1;
    while (int64_t(pTiles.size()) < n)
        pTiles.push_back(std::make_unique<OpenGLTextureHB>(T, U));
    const int64_t h = std::min(U, source->height());
    Graphics& g = pClipped->graphics();
    for (int64_t i = 0; i < n; ++i) {
        const int64_t x0 = i * T;
        const int64_t w = std::min(T, P - x0);
        // Each tile's part is drawn into the shared scratch picture, and the tile's UpdateImage
        // copies it out before the next part overwrites it.
        g.drawPicture(*source, 0, 0, double(w), double(h), double(x0), 0, double(w), double(h));
        OpenGLTextureHB& tile = *pTiles[size_t(i)];
        tile.UpdateImage(pClipped);
        // Set after UpdateImage, which may reset the clip, so the clip narrows to the part
        // actually drawn.
        tile.SetClip(0, 0, double(w), double(h));
    }
}

void OpenGLTextureRowHB::SetRenderBounds(double x, double y, double width, double height)
{
    pRenderX1 = x;
    pRenderY1 = y;
    pRenderX2 = x + width;
    pRenderY2 = y + height;
    // One scale both ways keeps the picture's proportions; no picture yet, nothing to lay out.
    if (pImageWidth == 0)
        return;
    // Example: a 1000-wide image laid out 500 wide gives s = 0.5, so a full 64-wide tile is 32
    // units.
    const double s = width / double(pImageWidth);
    double cx = x;
    for (const std::unique_ptr<OpenGLTextureHB>& tile : pTiles) {
        const double tw = std::round(tile->ClipWidth() * double(tile->TextureWidth()) * s);
        const double th = std::round(tile->ClipHeight() * double(tile->TextureHeight()) * s);
        tile->SetRenderBounds(cx, y, tw, th);
        // Rounded widths are summed, so each tile starts exactly where the previous one ended.
        cx += tw;
    }
}

void OpenGLTextureRowHB::Render()
{
    for (const std::unique_ptr<OpenGLTextureHB>& tile : pTiles)
        tile->Render();
}

void OpenGLTextureRowHB::CleanUp()
{
    for (const std::unique_ptr<OpenGLTextureHB>& tile : pTiles)
        tile->CleanUp();
    pTiles.clear();
    // A zero size and no scratch picture make later UpdateImage calls return at once.
    pTextureWidth = 0;
    pTextureHeight = 0;
    pClipped.reset();
}
