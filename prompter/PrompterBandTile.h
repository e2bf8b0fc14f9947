// The text tiles of the GPU renderers: one band of the document, drawn cols × 128 wide, is cut into
// 128 × 128 tiles shifted right by the left margin, which leaves room for the cue arrow.
#pragma once

#include <cstdint>

class Color;
class Graphics;
class Picture;

namespace PrompterBandTile {

constexpr int64_t kBand = 128;

// Draws tile `column` of `band` (a picture kBand high) through `g`, the graphics of a kBand × kBand tile
// picture. A tile reaching left of the band's start shows `background` (all of it when wholly left of it).
void Draw(Graphics& g, const Picture& band, int64_t column, double leftMargin, const Color& background);

} // namespace PrompterBandTile
