// Screen geometry: the snapshot's properties, the look-ups by index and by window, placing a window on a
// screen, and the check of a saved window rectangle.
#include "ScreenHB.h"

#include "RuntimeException.h"

#include <gtest/gtest.h>

namespace {

struct Screens {
    explicit Screens(std::vector<ScreenHB> list) { ScreenHB::SetScreens(std::move(list)); }
    ~Screens() { ScreenHB::SetScreens(std::nullopt); }
};

struct FakeWindow : IScreenWindow {
    explicit FakeWindow(QRect g) : geometry(g) {}
    QRect screenWindowGeometry() const override { return geometry; }
    void setScreenWindowGeometry(const QRect& rect) override { geometry = rect; }
    void setScreenWindowHasBorder(bool on) override { border = on; }
    QRect geometry;
    bool border = true;
};

// A window whose centre (left + width ÷ 2) falls at x, 100 points high.
FakeWindow centredAt(int x, int y = 450)
{
    return FakeWindow(QRect(x - 50, y - 50, 100, 100));
}

} // namespace

TEST(ScreenHB, GeometryLookUpsAndPlacement)
{
    // Given two screens side by side, the right one dense.
    Screens screens({ScreenHB(QRect(0, 0, 1440, 900), 1.0), ScreenHB(QRect(1440, 0, 1920, 1080), 2.0)});

    EXPECT_DOUBLE_EQ(ScreenHB::GetScreenByIndex(1)->DPI, 144.0);
    EXPECT_EQ(ScreenHB::GetScreenByIndex(1)->Index(), 1);
    EXPECT_EQ(ScreenHB::GetScreenByIndex(-1), nullptr);
    EXPECT_EQ(ScreenHB::GetScreenByIndex(ScreenHB::ScreenCount()), nullptr);

    const auto all = ScreenHB::GetAllScreens();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], nullptr);
    EXPECT_EQ(all[1]->Index(), 0);
    EXPECT_EQ(all[2]->Index(), 1);
    EXPECT_EQ(all[2]->Right(), 3360);
    EXPECT_EQ(all[2]->Bottom(), 1080);

    // A centre on the shared edge belongs to the lower index; one point further to the next screen.
    struct Case {
        int centreX;
        int64_t index;
    };
    for (const Case& c : {Case{1440, 0}, Case{1441, 1}, Case{0, 0}, Case{3360, 1}, Case{3361, 0}, Case{-5, 0}}) {
        const FakeWindow w = centredAt(c.centreX);
        EXPECT_EQ(ScreenHB::GetScreenIndexByWindow(&w), c.index) << c.centreX;
    }
    // An odd width: the centre is truncated (left 1391 + 99 ÷ 2 = 1440.5 → 1440).
    const FakeWindow odd(QRect(1391, 0, 99, 99));
    EXPECT_EQ(ScreenHB::GetScreenIndexByWindow(&odd), 0);
    EXPECT_EQ(ScreenHB::GetScreenIndexByWindow(nullptr), 0);
    EXPECT_EQ(ScreenHB::GetScreenByWindow(nullptr), nullptr);
    const FakeWindow right = centredAt(2000);
    EXPECT_EQ(ScreenHB::GetScreenByWindow(&right)->Index(), 1);
    EXPECT_TRUE(all[2]->ContainsWindow(&right, true));
    EXPECT_FALSE(all[1]->ContainsWindow(&right, false));
    EXPECT_THROW(all[1]->ContainsWindow(nullptr, true), NilObjectException);

    // A window wider than the screen is shrunk to it and centred; filling gives the whole rectangle.
    FakeWindow wide(QRect(10, 10, 2000, 300));
    all[1]->CenterInWindow(&wide);
    EXPECT_EQ(wide.geometry, QRect(0, 300, 1440, 300));
    FakeWindow fill(QRect(10, 10, 200, 300));
    all[2]->FillWindow(&fill);
    EXPECT_EQ(fill.geometry, QRect(1440, 0, 1920, 1080));
    EXPECT_FALSE(fill.border);
    all[2]->CenterInWindow(nullptr);
    all[2]->FillWindow(nullptr);
}

TEST(ScreenHB, OneScreenAndNegativeCentres)
{
    {
        Screens one({ScreenHB(QRect(0, 0, 1920, 1080), 1.0)});
        const FakeWindow far = centredAt(5000, 5000);
        EXPECT_EQ(ScreenHB::GetScreenIndexByWindow(&far), 0);
    }
    Screens left({ScreenHB(QRect(-1920, 0, 1281, 1081), 1.0)});
    const auto screen = ScreenHB::GetScreenByIndex(0);
    EXPECT_EQ(screen->CenterX(), -1279); // −1279.5 truncated toward zero
    EXPECT_EQ(screen->CenterY(), 540);
    EXPECT_EQ(ScreenHB::GetScreenByIndex(0)->ScreenWidth(), 1281);
}

TEST(ScreenHB, ValidateLocation)
{
    Screens screens({ScreenHB(QRect(0, 0, 1440, 900), 1.0), ScreenHB(QRect(1440, 0, 1920, 1080), 1.0)});
    struct Case {
        std::optional<QRect> rect;
        bool valid;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {QRect(100, 100, 20, 400), false},
        {QRect(100, 100, 400, 20), false},
        {QRect(100, 100, 0, 0), false},
        {QRect(100, 100, 21, 21), true},
        {QRect(1040, 100, 400, 300), true},  // right edge on the screen's Right
        {QRect(1041, 100, 400, 300), false}, // one point beyond it, straddling two screens
        {QRect(1440, 0, 1920, 1080), true},  // the whole second screen
        {QRect(3000, 800, 400, 300), false}, // partly off every screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenHB::ValidateLocation(c.rect), c.valid) << (c.rect ? c.rect->x() : -1);
}

TEST(ScreenHB, ValidateLocationWithOneScreenRejectsOnePointBeyond)
{
    Screens one({ScreenHB(QRect(0, 0, 1440, 900), 1.0)});
    EXPECT_TRUE(ScreenHB::ValidateLocation(QRect(1040, 600, 400, 300)));
    EXPECT_FALSE(ScreenHB::ValidateLocation(QRect(1041, 600, 400, 300)));
    EXPECT_FALSE(ScreenHB::ValidateLocation(QRect(1040, 601, 400, 300)));
}
