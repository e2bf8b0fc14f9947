// Tests of the Word importer's shared helpers: name suffixes and the readings of attribute values.
#include "VUVImporter.h"

#include <gtest/gtest.h>

using namespace VUVImporter;

// The suffix is taken after the last dot of the whole path, so "document.xml.rels" gives "rels"; a
// name with no dot, or one that ends in a dot, gives an empty string.
TEST(VUVImporterTest, SuffixIsTheTextAfterTheLastDot)
{
    EXPECT_EQ(GetSuffix(QStringLiteral("styles.xml")), QStringLiteral("xml"));
    EXPECT_EQ(GetSuffix(QStringLiteral("document.xml.rels")), QStringLiteral("rels"));
    EXPECT_EQ(GetSuffix(QStringLiteral("media/image1.jpeg")), QStringLiteral("jpeg"));
    EXPECT_EQ(GetSuffix(QStringLiteral("mimetype")), QString());
    EXPECT_EQ(GetSuffix(QStringLiteral("name.")), QString());
}

// An empty value counts as on, as for an element written without w:val; the words are matched
// without regard to case, as "TRUE" and "False" show.
TEST(VUVImporterTest, OnOffAndUnderlineValues)
{
    // Without the reading of w:val, <w:b w:val="0"/> (Word cancelling a style's bold) turned bold on.
    for (const char* on : {"", "1", "true", "on", "TRUE"})
        EXPECT_TRUE(onOffValue(QString::fromUtf8(on))) << on;
    for (const char* off : {"0", "false", "off", "False"})
        EXPECT_FALSE(onOffValue(QString::fromUtf8(off))) << off;
    // Any underline kind except "none" counts as underlined, and so does a missing value.
    EXPECT_TRUE(underlineValue(QStringLiteral("single")));
    EXPECT_TRUE(underlineValue(QString()));
    EXPECT_FALSE(underlineValue(QStringLiteral("none")));
}

TEST(VUVImporterTest, ColoursFromHexadecimalTextAndHighlightNames)
{
    // Six hexadecimal digits are read as red, green and blue pairs: 2F is 47, 54 is 84, 96 is 150.
    Color c = Color::white();
    EXPECT_TRUE(hexColor(QStringLiteral("2F5496"), c));
    EXPECT_EQ(c, Color(47, 84, 150));
    // Every bad value must fail and leave c untouched: too short, too long, a non-hex digit, a
    // sign, a 0x prefix, or "auto".
    for (const char* bad : {"auto", "", "FF00", "FF00001", "GG0000", "+F0000", "0xFF00"}) {
        c = Color::white();
        EXPECT_FALSE(hexColor(QString::fromUtf8(bad), c)) << bad;
        EXPECT_EQ(c, Color::white()) << bad;
    }

    struct Case {
        const char* name;
        Color color;
    } cases[] = {{"darkBlue", Color(12, 0, 128)},   {"darkCyan", Color(1, 128, 129)},
                 {"darkGreen", Color(2, 128, 1)},   {"darkMagenta", Color(127, 0, 128)},
                 {"yellow", Color(255, 255, 0)},    {"lightGray", Color(170, 170, 170)},
                 {"DARKRED", Color(128, 0, 0)}};
    // Highlight names are matched without regard to case, as "DARKRED" shows; "none" gives no
    // colour.
    for (const Case& k : cases) {
        EXPECT_TRUE(highlightColor(QString::fromUtf8(k.name), c)) << k.name;
        EXPECT_EQ(c, k.color) << k.name;
    }
    EXPECT_FALSE(highlightColor(QStringLiteral("none"), c));
}

TEST(VUVImporterTest, UnitsAlignmentsAndLeaders)
{
    // Half-points are halved with the remainder dropped, so 21 gives 10.
    EXPECT_EQ(halfPointsToPoints(QStringLiteral("32")), 16);
    EXPECT_EQ(halfPointsToPoints(QStringLiteral("21")), 10);
    // 1440 twips make an inch. The fraction of "2880.9" is dropped, so it gives exactly 2.0 rather
    // than 2.000625, and an empty value gives 0.
    EXPECT_DOUBLE_EQ(twipsToInches(QStringLiteral("720")), 0.5);
    EXPECT_DOUBLE_EQ(twipsToInches(QStringLiteral("2880.9")), 2.0);
    EXPECT_DOUBLE_EQ(twipsToInches(QString()), 0.0);

    using A = FTParagraph::Alignment_Type;
    // Word's "both" (justified) has no matching alignment and maps to None.
    EXPECT_EQ(alignmentValue(QStringLiteral("start")), A::Left);
    EXPECT_EQ(alignmentValue(QStringLiteral("center")), A::Center);
    EXPECT_EQ(alignmentValue(QStringLiteral("end")), A::Right);
    EXPECT_EQ(alignmentValue(QStringLiteral("both")), A::None);

    using L = FTTab::Tab_Leader_Type;
    EXPECT_EQ(leaderValue(QStringLiteral("dot")), L::Dots);
    EXPECT_EQ(leaderValue(QStringLiteral("underscore")), L::Underline);
    EXPECT_EQ(leaderValue(QStringLiteral("hyphen")), L::Hyphens);
    EXPECT_EQ(leaderValue(QStringLiteral("middleDot")), L::MiddleDots);
    // A leader kind the control lacks, such as "heavy", gives no leader.
    EXPECT_EQ(leaderValue(QStringLiteral("heavy")), L::None);
}
