// Tests of the colour with a transparency byte.
#include "Color.h"

#include <gtest/gtest.h>

// Transparency 0 is opaque and 255 is clear, so Qt's alpha is 255 minus it: 55 becomes 200. The
// conversion round-trips at the extremes and in between.
TEST(Color, TransparencyAlphaIsTheInverseOfQtAlpha)
{
    EXPECT_EQ(Color(10, 20, 30, 0).toQColor().alpha(), 255);   // opaque
    EXPECT_EQ(Color(10, 20, 30, 255).toQColor().alpha(), 0);   // clear
    EXPECT_EQ(Color(10, 20, 30, 55).toQColor().alpha(), 200);

    for (int a : {0, 1, 128, 254, 255}) {
        const Color c(1, 2, 3, uint8_t(a));
        EXPECT_EQ(Color::fromQColor(c.toQColor()), c) << a;
    }
    EXPECT_EQ(Color::fromQColor(QColor(Qt::transparent)).alpha(), 255);
}

// fromRGB leaves transparency at 0. rgba puts transparency in the low byte, so 0xFF8000 with 0x40
// gives 0xFF800040. fromComponents clamps 300 to 255 and -5 to 0.
TEST(Color, ComponentsAndNotation)
{
    const Color orange = Color::fromRGB(0xFF8000);
    EXPECT_EQ(orange.red(), 255);
    EXPECT_EQ(orange.green(), 128);
    EXPECT_EQ(orange.blue(), 0);
    EXPECT_EQ(orange.alpha(), 0);
    EXPECT_EQ(orange.rgb(), 0xFF8000u);
    EXPECT_EQ(orange.withAlpha(0x40).rgba(), 0xFF800040u);
    EXPECT_EQ(Color::fromComponents(300, -5, 128), Color(255, 0, 128));
}
