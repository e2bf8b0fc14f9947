#include "PrompterBandTile.h"

#include "Color.h"
#include "Graphics.h"
#include "Picture.h"

#include <gtest/gtest.h>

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
