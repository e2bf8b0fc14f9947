// The text tiles of the GPU renderers: one band of the document, drawn cols × 128 wide, is cut into
// 128 × 128 tiles shifted right by the left margin, which leaves room for the cue arrow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Color;
class Graphics;
class Picture;
class clsPrompterDoc;

namespace PrompterBandTile {

constexpr int64_t kBand = 128;

// Draws tile `column` of `band` (a picture kBand high) through `g`, the graphics of a kBand × kBand tile
// picture. A tile reaching left of the band's start shows `background` (all of it when wholly left of it).
void Draw(Graphics& g, const Picture& band, int64_t column, double leftMargin, const Color& background);

// Draws band `band` of the document into `row` (kBand high) over `background`.
void DrawBand(Picture& row, clsPrompterDoc& doc, int64_t band, const Color& background);

// Brings the ring to `count` tiles, every one marked empty (iTileNo −1), when its size changed or `reset`
// is set; otherwise leaves it alone. Tiles past the new end are cleaned up at once, new ones come from
// `make()`.
template <class TilePtr, class Make>
void ResizeRing(std::vector<TilePtr>& tiles, int64_t count, bool reset, Make make)
{
    if (count == int64_t(tiles.size()) && !reset)
        return;
    for (size_t i = size_t(count); i < tiles.size(); ++i)
        if (tiles[i])
            tiles[i]->CleanUp();
    tiles.resize(size_t(count));
    for (TilePtr& tile : tiles) {
        if (!tile)
            tile = make();
        tile->iTileNo = -1;
    }
}

} // namespace PrompterBandTile
