// Large text painted again without filling its glyph outlines again: each string's coverage, kept once
// rendered and blended the way the raster painter blends a solid fill (internal to the drawing context).
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringView>
#include <cstddef>
#include <cstdint>

// The raster painter keeps glyph bitmaps only for fonts of up to 64 pixels; larger text is filled as
// outlines on every paint, which is most of the cost of drawing a page of headings or a prompter's text.
// For such text, drawn in a font of more than that size at a whole-pixel place with no rotation or
// scaling, the painter's fill over a pixel d with coverage c of a premultiplied colour s gives
//     d' = BYTE_MUL(s, c) + BYTE_MUL(d, 255 − alpha(BYTE_MUL(s, c))),
// and the coverage of a string does not depend on the whole-pixel place it is drawn at. So the coverage,
// rendered once on transparency, gives the same pixels wherever and in whatever colour the string is drawn
// later, as long as the font engine hands out the same glyph outlines as when it was rendered (it does not
// always: see the fingerprint in the source), which is checked on every use. The painter cuts outlines
// that cross the surface's edge before filling them, which changes the coverage along the cut: such text
// is kept apart for each surface size and place it is drawn at, and text whose outlines stay well off the
// pixels drawn on is not drawn at all. Text that Qt would not fill in one pass of outlines (several
// scripts, right-to-left runs, glyphs from a fallback font, bitmap or colour fonts, decorations) is left
// to the painter.
//
// A string is only kept the second time it is drawn: text drawn once (a frame scrolled past, a page
// printed) costs no more than drawing it directly.
class TextCoverageCache {
public:
    // Each thread keeps its own strings (fonts belong to the thread that uses them), at most this many
    // bytes of coverage and keys, least recently drawn dropped first.
    static constexpr size_t kBudgetBytes = size_t(16) * 1024 * 1024;

    // Whether Qt fills glyphs of `font` as outlines under a transform that only moves by whole pixels.
    static bool fillsOutlines(const QFont& font);

    // Draws `text` with its left end and baseline at `origin` (device pixels) into `target`, within `clip`
    // (device pixels, inside the target), in `color` (a QColor's ARGB, not premultiplied), as a painter with
    // `font`, text antialiasing on and that antialiasing hint would draw it onto a premultiplied ARGB image
    // under a translation by `origin`. Answers false, drawing nothing, when the string must be drawn by the
    // painter instead (not seen before, not eligible, or not fitting the budget).
    static bool draw(QImage& target, const QRect& clip, QPoint origin, const QFont& font, bool antialias,
                     QStringView text, QRgb color);

    // The bytes held by this thread's strings, and how many strings those are.
    static size_t bytesInUse();
    static size_t entryCount();
    // How many drawings on this thread came from kept coverage.
    static size_t hits();
    // Forgets this thread's strings.
    static void clear();
};
