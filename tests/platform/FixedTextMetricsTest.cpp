// Tests of the fixed-advance text metrics that make layout numbers exact.
#include "FixedTextMetrics.h"
#include "Text.h"

#include <gtest/gtest.h>

TEST(FixedTextMetrics, EveryCharacterAdvancesTheSameAmount)
{
    struct Case {
        double size;
        double factor;
        double spacing;
        QString text;
        double width;
    };
    const Case cases[] = {
        {12, 1.0, 0, "abc", 36},
        {10, 0.5, 0, "abcd", 20},
        {12, 1.0, 2, "ab", 28},     // spacing after every character
        {12, 1.0, -1, "ab", 22},
        {0, 1.0, 0, "ab", 24},      // size 0 is the system size, 12
        {10, 1.0, 0, QString::fromUtf8("a\U0001F600"), 20}, // a character above U+FFFF is one character
        {10, 1.0, 0, "", 0},
    };
    for (const Case& c : cases) {
        const FixedTextMetrics m(c.factor);
        TextMetrics::Font f;
        f.size = c.size;
        f.characterSpacing = c.spacing;
        EXPECT_DOUBLE_EQ(m.width(f, c.text), c.width) << c.text.toStdString() << " size " << c.size;
        EXPECT_DOUBLE_EQ(m.width(f, Text::toU32(c.text)), c.width) << c.text.toStdString();
    }
}

TEST(FixedTextMetrics, AscentAndHeightFollowTheSize)
{
    FixedTextMetrics m;
    TextMetrics::Font f;
    f.size = 20;
    f.bold = true; // the look does not change fixed metrics
    EXPECT_DOUBLE_EQ(m.ascent(f), 16);
    EXPECT_DOUBLE_EQ(m.height(f), 20);
    f.size = -4;
    EXPECT_DOUBLE_EQ(m.height(f), 12);

    m.setAdvanceFactor(0.6);
    f.size = 10;
    EXPECT_DOUBLE_EQ(m.width(f, QStringLiteral("abcde")), 30);
}
