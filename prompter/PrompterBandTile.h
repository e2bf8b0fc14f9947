// The text bands of the renderers: one band of the document, drawn cols × 128 wide, is cut into
// 128 × 128 tiles shifted right by the left margin, which leaves room for the cue arrow; and the bands
// kept between frames so that scrolling moves the text instead of drawing it again.
#pragma once

#include "Color.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Color;
class Graphics;
class QImage;
class QTimer;
class Picture;
class clsPrompterDoc;

namespace PrompterBandTile {

constexpr int64_t kBand = 128;

// Draws tile `column` of `band` (a picture kBand high) through `g`, the graphics of a kBand × kBand tile
// picture. A tile reaching left of the band's start shows `background` (all of it when wholly left of it).
void Draw(Graphics& g, const Picture& band, int64_t column, double leftMargin, const Color& background);

// Draws band `band` of the document into `row` (kBand high) over `background`.
void DrawBand(Picture& row, clsPrompterDoc& doc, int64_t band, const Color& background);

// The band that scroll position y lies in (y rounded down to a multiple of kBand, also below 0).
int64_t BandAt(int64_t y);

// A run of `w` columns at (x, y) of a sheet the tiles are regions of: copied from column `src` of a band
// picture's rows, or filled with the background.
struct SheetBlock {
    int64_t src, x, y, w;
};
// What Draw puts into tiles `from` … `to` − 1 of a band picture, for tiles that are regions of one sheet,
// tile k's top-left texel at place(k): the copies of the picture's columns (tiles whose parts follow on
// both in the picture and in the sheet in one block) and the fills of background left of the band's start.
// False where copying does not give what Draw gives: a tile reaching past the picture (Draw leaves that part
// as the tile picture held it), a copied pixel that is not opaque, a picture not kBand high.
bool PlanSheetCopies(const QImage& picture, double leftMargin, int64_t from, int64_t to,
                     const std::function<void(int64_t k, int64_t& x, int64_t& y)>& place,
                     std::vector<SheetBlock>& copies, std::vector<SheetBlock>& fills);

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

// Band pictures kept from frame to frame. Band b is what `draw` puts into a strip kBand high and `width`
// wide at scroll position kBand × b, over the background, flipped as the key says. A band is valid only for
// the key it was drawn at: a new layout, document, width, text offset, cue position, background, display
// scale or flip forgets every band. Band b lives in slot b mod count, so any run of `count` consecutive
// bands is held at once.
class PrompterBandCache {
public:
    struct Key {
        const void* document = nullptr;
        int64_t layout = -1;     // the document's layout version
        int64_t width = 0;       // of a band, in pixels
        int64_t offset = 0;      // the x every line is shifted by
        int64_t textStart = 0;   // the document's TextStartOffset
        Color background;
        double scale = 1.0;      // the document control's display scale
        bool flipX = false;      // stored mirrored left to right
        bool flipY = false;      // stored mirrored top to bottom
        bool operator==(const Key&) const = default;
    };
    // Draws band content through `g` (a picture kBand high, already filled with the background) for the
    // scroll position kBand × band.
    using Draw = std::function<void(Graphics& g, int64_t position)>;
    // Whether the band at a scroll position would show nothing but the background.
    using Blank = std::function<bool(int64_t position)>;

    // Makes `key` the current key with room for `count` bands; any band drawn for another key or slot
    // count is forgotten.
    void setKey(const Key& key, int64_t count);
    const Key& key() const { return m_key; }
    int64_t slotCount() const { return int64_t(m_slots.size()); }

    // Whether band b is held for the current key.
    bool has(int64_t band) const;
    // Band b for the current key, drawn through `draw` now unless held.
    const Picture& band(int64_t band, const Draw& draw);
    // The same, except that a band `blank` finds empty is held without a picture: null for it.
    const Picture* bandOrBlank(int64_t band, const Draw& draw, const Blank& blank);
    // Forgets every band.
    void clear();

    // How many bands have been drawn so far (for inspection).
    int64_t drawnCount() const { return m_drawn; }

private:
    struct Slot {
        int64_t band = -1;
        bool valid = false;
        bool blank = false; // held as the background alone; the picture is kept for the next band
        std::shared_ptr<Picture> picture;
    };
    Slot& slotOf(int64_t band);

    Key m_key;
    std::vector<Slot> m_slots;
    std::shared_ptr<Picture> m_work; // the drawing picture of flipped bands
    int64_t m_drawn = 0;
};

// Work a renderer leaves to the event loop after a frame: `step` runs when the loop is idle (after the frame
// has been shown), once a pass, for as long as it answers true. A step that fails ends the run; the frame
// that needs the work does it and reports the failure.
class PrompterIdleSteps {
public:
    explicit PrompterIdleSteps(std::function<bool()> step);
    ~PrompterIdleSteps();
    PrompterIdleSteps(const PrompterIdleSteps&) = delete;
    PrompterIdleSteps& operator=(const PrompterIdleSteps&) = delete;
    // Starts a run unless one is waiting; nothing without an application.
    void request();

private:
    std::function<bool()> m_step;
    std::unique_ptr<QTimer> m_timer;
};

// The bands a frame leaves to the event loop, in the order they are drawn there: those of the frame's ring it
// left undrawn out of sight (after a reset, the first frame draws only the rows it shows), and the band
// expected to enter next. Going forward the bands left out lie below the view and come into sight before
// the band expected next; going back they come last.
class PrompterIdleBands {
public:
    // A new frame's list: nothing left out, nothing expected.
    void clear();
    void leaveOut(int64_t band) { m_leftOut.push_back(band); }
    void expect(int64_t band) { m_ahead.push_back(band); }
    void setBackward(bool backward) { m_backward = backward; }
    bool empty() const { return m_leftOut.empty() && m_ahead.empty(); }
    // The bands expected next, first the one that enters first.
    const std::vector<int64_t>& expected() const { return m_ahead; }
    // Takes the band to draw next; false when none is left. `leftOut` tells whether the frame left it out.
    bool take(int64_t& band, bool& leftOut);

private:
    std::vector<int64_t> m_leftOut;
    std::vector<int64_t> m_ahead;
    bool m_backward = false;
};
