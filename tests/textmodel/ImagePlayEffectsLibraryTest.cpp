// Tests of the picture effects: blur, resizing and averaged scaling.
#include "ImagePlayEffectsLibrary.h"

#include "Graphics.h"
#include "Picture.h"

#include <gtest/gtest.h>

using namespace ImagePlayEffectsLibrary;

namespace {

// A white picture with one black pixel at (x, y).
PicturePtr dot(int64_t w, int64_t h, int64_t x, int64_t y)
{
    auto p = std::make_shared<Picture>(w, h);
    p->setPixel(x, y, Color::black());
    return p;
}

bool samePixels(const Picture& a, const Picture& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int64_t y = 0; y < a.height(); ++y)
        for (int64_t x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

TEST(ImagePlayEffectsLibrary, BlurRadiusZeroAnswersThePictureItself)
{
    const auto p = dot(10, 10, 5, 5);
    EXPECT_EQ(Blur(p, 0, 0), p);
    EXPECT_EQ(Blur(nullptr, 2, 0), nullptr);

    // Below one pixel no step runs, but the answer is a new picture
    const auto copy = Blur(p, 0.9, 0);
    EXPECT_NE(copy, p);
    EXPECT_TRUE(samePixels(*copy, *p));
}

TEST(ImagePlayEffectsLibrary, BlurSpreadsAndKeepsTheSize)
{
    const auto p = dot(21, 21, 10, 10);
    const auto blurred = Blur(p, 3, 0);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->width(), 21);
    EXPECT_EQ(blurred->height(), 21);
    EXPECT_NE(blurred->pixel(10, 10), Color::black());                 // the dot faded
    EXPECT_NE(blurred->pixel(7, 7), Color::white());                   // and spread along a diagonal
    EXPECT_TRUE(samePixels(*Blur(p, -3, 0), *blurred));                // a negative radius blurs alike
    EXPECT_EQ(p->pixel(10, 10), Color::black());                       // the given picture is unchanged

    // Mode 1 spreads along rows and columns instead
    const auto straight = Blur(p, 3, 0, 1, false);
    EXPECT_NE(straight->pixel(10, 7), Color::white());

    // The scaled paths give the same size back
    for (int64_t type : {1, 2}) {
        const auto scaled = Blur(dot(40, 30, 20, 15), 10, type);
        EXPECT_EQ(scaled->width(), 40) << type;
        EXPECT_EQ(scaled->height(), 30) << type;
    }
}

TEST(ImagePlayEffectsLibrary, BlurGrowPadsByThreePointThreeRadii)
{
    const auto p = dot(20, 10, 5, 5);
    const auto grown = Blur(p, 10, 0, 0, false, true);
    EXPECT_EQ(grown->width(), 20 + 66);
    EXPECT_EQ(grown->height(), 10 + 66);
}

TEST(ImagePlayEffectsLibrary, BlurOverlayKeepsTheOriginalShowing)
{
    const auto p = dot(21, 21, 10, 10);
    const Color plain = Blur(p, 2, 0)->pixel(10, 10);
    const Color overlaid = Blur(p, 2, 0, 0, true)->pixel(10, 10);
    EXPECT_LT(overlaid.red(), plain.red());
}

TEST(ImagePlayEffectsLibrary, ResizeByPercent)
{
    const auto p = std::make_shared<Picture>(101, 51);
    EXPECT_EQ(Resize(p, 100.0), p);
    const auto half = Resize(p, 50.0);
    EXPECT_EQ(half->width(), 50);
    EXPECT_EQ(half->height(), 25);
    EXPECT_EQ(Resize(p, 0.0), p);
    EXPECT_EQ(Resize(nullptr, 50.0), nullptr);
    for (int64_t method : {0, 1, 2, 3, 4}) {
        const auto r = Resize(p, 30.0, method, false);
        EXPECT_EQ(r->width(), 30) << method;
        EXPECT_EQ(r->height(), 15) << method;
    }
}

TEST(ImagePlayEffectsLibrary, NearestNeighbourAtTenPercent)
{
    // Every source pixel has its own colour, so a sampled pixel shows where it was taken
    auto p = std::make_shared<Picture>(50, 30);
    for (int64_t y = 0; y < 30; ++y)
        for (int64_t x = 0; x < 50; ++x)
            p->setPixel(x, y, Color(uint8_t(x * 5), uint8_t(y * 8), 7));
    const auto r = Resize(p, 10.0, 1, false);
    ASSERT_EQ(r->width(), 5);
    ASSERT_EQ(r->height(), 3);
    for (int64_t i = 0; i < 3; ++i)
        for (int64_t k = 0; k < 5; ++k)
            EXPECT_EQ(r->pixel(k, i), p->pixel(k * 10, i * 10)) << k << "," << i;
}

TEST(ImagePlayEffectsLibrary, EnlargingInPlace)
{
    // Method 2 draws the enlargement centred into the given picture and answers it
    auto p = std::make_shared<Picture>(10, 10, Color::black());
    EXPECT_EQ(Resize(p, 200.0, 2, true), p);
    EXPECT_EQ(p->width(), 10);

    // Other methods answer a new picture of the original size
    auto q = std::make_shared<Picture>(10, 10, Color::black());
    const auto r = Resize(q, 200.0, 0, true);
    EXPECT_NE(r, q);
    EXPECT_EQ(r->width(), 10);
    EXPECT_EQ(r->pixel(5, 5), Color::black());
}

TEST(ImagePlayEffectsLibrary, ResizeToASize)
{
    QString alerted;
    setAlert([&](const QString& message) { alerted = message; });
    const auto p = std::make_shared<Picture>(400, 200);
    struct Case {
        int64_t width, height, mode;
        int64_t w, h; // -1: the picture itself; 0: none
    };
    const Case cases[] = {
        {100, 100, 2, 100, 50}, {50, 50, 1, 200, 100}, {30, 20, 0, 30, 20},
        {500, 500, 2, 400, 200}, {100, 100, 3, -1, -1}, {100, 100, 4, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = Resize(p, c.width, c.height, c.mode);
        if (c.w == -1) {
            EXPECT_EQ(r, p) << c.mode;
        } else if (c.w == 0) {
            EXPECT_EQ(r, nullptr) << c.mode;
        } else {
            ASSERT_TRUE(r) << c.mode;
            EXPECT_EQ(r->width(), c.w) << c.mode;
            EXPECT_EQ(r->height(), c.h) << c.mode;
        }
    }
    EXPECT_EQ(alerted, "kResizeModeRestrictToPercent not implemented.");
    setAlert({});
}

TEST(ImagePlayEffectsLibrary, ScalePictureAveragesTwoByTwoAtHalfSize)
{
    auto p = std::make_shared<Picture>(4, 2);
    const uint8_t values[2][4] = {{0, 40, 200, 100}, {80, 120, 3, 1}};
    for (int64_t y = 0; y < 2; ++y)
        for (int64_t x = 0; x < 4; ++x)
            p->setPixel(x, y, Color(values[y][x], values[y][x], values[y][x], 0));
    p->setPixel(3, 1, Color(1, 1, 1, 255)); // fully clear: reads black

    const auto r = ScalePicture(p, 2, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pixel(0, 0), Color(60, 60, 60));             // (0 + 40 + 80 + 120) / 4
    EXPECT_EQ(r->pixel(1, 0), Color(75, 75, 75));             // (200 + 100 + 3 + 0) / 4, rounded down
    EXPECT_EQ(r->pixel(1, 0).alpha(), 0);                      // opaque
    EXPECT_EQ(ScalePicture(nullptr, 2, 2), nullptr);
}
