#include "PrompterBandTile.h"

#include "Color.h"
#include "Graphics.h"
#include "Picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int64_t kB = PrompterBandTile::kBand;
const Color kBackground = Color::fromRGB(0x0000FF);
const Color kLeft = Color::fromRGB(0xFF0000);  // band pixels 0 .. kB - 1
const Color kRight = Color::fromRGB(0x00FF00); // band pixels kB .. 2 kB - 1

// A band two tiles wide, each half a colour of its own.
void paintTwoColourBand(Picture& band)
{
    band.graphics().setForeColor(kRight);
    band.graphics().fillRect(double(kB), 0, double(kB), double(kB));
}

// Tile `column` of the band drawn over a white tile.
Color tilePixel(const Picture& band, int64_t column, double margin, int64_t x)
{
    Picture tile(kB, kB, Color::white());
    PrompterBandTile::Draw(tile.graphics(), band, column, margin, kBackground);
    return tile.pixel(x, kB / 2);
}

} // namespace

TEST(PrompterBandTile, TilesShiftTheBandRightByTheMarginOverTheBackground)
{
    Picture band(2 * kB, kB, kLeft);
    paintTwoColourBand(band);
    struct Case {
        int64_t column;
        double margin;
        int64_t x;
        Color expected;
    };
    const Case cases[] = {
        {0, 0, 0, kLeft},         {1, 0, 0, kRight},        // no margin: the band as it is
        {0, 20, 19, kBackground}, {0, 20, 20, kLeft},       // the margin shows the background
        {1, 20, 19, kLeft},       {1, 20, 20, kRight},      // a later tile takes the previous tile's end
        {0, 200, kB - 1, kBackground},                      // wholly left of the band: all background
        {1, 200, 71, kBackground}, {1, 200, 72, kLeft},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tilePixel(band, c.column, c.margin, c.x).rgb(), c.expected.rgb())
            << "column " << c.column << " margin " << c.margin << " x " << c.x;
}

namespace {

struct FakeTile {
    explicit FakeTile(int* cleaned) : cleaned(cleaned) {}
    void CleanUp() { ++*cleaned; }
    int* cleaned;
    int64_t iTileNo = 7;
};

} // namespace

TEST(PrompterBandTile, TheRingIsRebuiltOnlyOnANewSizeOrAResetAndDropsTilesCleanly)
{
    int cleaned = 0;
    int made = 0;
    const auto make = [&] {
        ++made;
        return std::make_unique<FakeTile>(&cleaned);
    };
    std::vector<std::unique_ptr<FakeTile>> ring;
    PrompterBandTile::ResizeRing(ring, 4, false, make);
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_EQ(made, 4);
    for (const auto& tile : ring)
        EXPECT_EQ(tile->iTileNo, -1);

    ring[0]->iTileNo = 3;
    PrompterBandTile::ResizeRing(ring, 4, false, make);
    EXPECT_EQ(ring[0]->iTileNo, 3) << "same size, no reset: the ring keeps its images";

    PrompterBandTile::ResizeRing(ring, 4, true, make);
    EXPECT_EQ(ring[0]->iTileNo, -1);
    EXPECT_EQ(made, 4) << "a reset keeps the tiles themselves";

    PrompterBandTile::ResizeRing(ring, 2, false, make);
    EXPECT_EQ(ring.size(), 2u);
    EXPECT_EQ(cleaned, 2) << "dropped tiles are cleaned up";
    PrompterBandTile::ResizeRing(ring, 3, false, make);
    EXPECT_EQ(made, 5);
    EXPECT_EQ(cleaned, 2);
}

namespace {

// A band cache whose bands show which band and key they were drawn for: band b is filled with a grey
// of b, and the count of draws is kept.
struct CountingDraw {
    int64_t draws = 0;
    PrompterBandCache::Draw fn()
    {
        return [this](Graphics& g, int64_t position) {
            ++draws;
            const int v = int(position / kB) * 10 % 256;
            g.setForeColor(Color::fromRGB(uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v)));
            g.fillRect(0, 0, 4, double(kB)); // the left edge only: the rest keeps the background
        };
    }
};

PrompterBandCache::Key baseKey()
{
    static int document = 0;
    PrompterBandCache::Key key;
    key.document = &document;
    key.layout = 3;
    key.width = 16;
    key.offset = 5;
    key.textStart = 100;
    key.background = kBackground;
    return key;
}

} // namespace

TEST(PrompterBandTile, BandAtRoundsDownAlsoBelowZero)
{
    struct Case {
        int64_t y, band;
    };
    for (const Case& c : {Case{0, 0}, Case{127, 0}, Case{128, 1}, Case{-1, -1}, Case{-128, -1}, Case{-129, -2}})
        EXPECT_EQ(PrompterBandTile::BandAt(c.y), c.band) << c.y;
}

TEST(PrompterBandCache, KeepsBandsForTheirKeyOnlyAndAnyRunOfSlotsConsecutiveBands)
{
    PrompterBandCache cache;
    CountingDraw counter;
    cache.setKey(baseKey(), 4);
    for (int64_t b = 2; b < 6; ++b)
        cache.band(b, counter.fn());
    EXPECT_EQ(counter.draws, 4);
    for (int64_t b = 2; b < 6; ++b) {
        EXPECT_TRUE(cache.has(b)) << b;
        // Held: drawn again never, whatever the draw would do.
        EXPECT_EQ(cache.band(b, counter.fn()).pixel(0, 0), Color::fromRGB(uint32_t(b * 10) * 0x010101)) << b;
        EXPECT_EQ(cache.band(b, counter.fn()).pixel(10, 0), kBackground) << b;
    }
    EXPECT_EQ(counter.draws, 4);
    // Band 6 takes band 2's slot.
    cache.band(6, counter.fn());
    EXPECT_FALSE(cache.has(2));
    EXPECT_TRUE(cache.has(3));
    EXPECT_FALSE(cache.has(-2)) << "a band below zero has a slot of its own, not band 2's";

    // Every part of the key makes the bands drawn for another one stale.
    struct Change {
        const char* what;
        std::function<void(PrompterBandCache::Key&)> apply;
    };
    static int otherDocument = 0;
    const Change changes[] = {
        {"document", [](PrompterBandCache::Key& k) { k.document = &otherDocument; }},
        {"layout", [](PrompterBandCache::Key& k) { ++k.layout; }},
        {"width", [](PrompterBandCache::Key& k) { k.width = 20; }},
        {"offset", [](PrompterBandCache::Key& k) { k.offset = 6; }},
        {"cue", [](PrompterBandCache::Key& k) { k.textStart = 90; }},
        {"background", [](PrompterBandCache::Key& k) { k.background = kRight; }},
        {"scale", [](PrompterBandCache::Key& k) { k.scale = 2; }},
        {"flip", [](PrompterBandCache::Key& k) { k.flipX = true; }},
    };
    for (const Change& c : changes) {
        cache.setKey(baseKey(), 4);
        cache.band(3, counter.fn());
        PrompterBandCache::Key key = baseKey();
        c.apply(key);
        cache.setKey(key, 4);
        EXPECT_FALSE(cache.has(3)) << c.what;
        const Picture& band = cache.band(3, counter.fn());
        EXPECT_EQ(band.width(), key.width) << c.what;
        EXPECT_EQ(band.pixel(key.flipX ? key.width - 1 : key.width / 2 + 1, 0),
                  key.flipX ? Color::fromRGB(0x1E1E1E) : key.background)
            << c.what;
    }
    // So does a new number of slots.
    cache.setKey(baseKey(), 4);
    cache.band(3, counter.fn());
    cache.setKey(baseKey(), 5);
    EXPECT_FALSE(cache.has(3));
}

TEST(PrompterBandCache, AFlippedBandIsTheUprightBandMirrored)
{
    // The upright band: a mark in its top-left corner.
    const auto mark = [](Graphics& g, int64_t) {
        g.setForeColor(kLeft);
        g.fillRect(0, 0, 3, 2);
    };
    struct Case {
        bool x, y;
        int markX, markY;
    };
    for (const Case& c : {Case{false, false, 0, 0}, Case{true, false, 15, 0}, Case{false, true, 0, kB - 1},
                          Case{true, true, 15, kB - 1}}) {
        PrompterBandCache cache;
        PrompterBandCache::Key key = baseKey();
        key.flipX = c.x;
        key.flipY = c.y;
        cache.setKey(key, 2);
        const Picture& band = cache.band(0, mark);
        EXPECT_EQ(band.pixel(c.markX, c.markY), kLeft) << c.x << c.y;
        EXPECT_EQ(band.pixel(c.x ? 12 : 3, c.markY), kBackground) << c.x << c.y;
        EXPECT_EQ(band.pixel(c.markX, c.y ? kB - 3 : 2), kBackground) << c.x << c.y;
    }
}
