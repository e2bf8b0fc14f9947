// Tests of the text helpers: code points, the leading-number parse, number text and Base64.
#include "Text.h"

#include <QList>

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(Text, LeadingNumberParseReadsTheLeadingNumberOnly)
{
    // Each case gives the text and the integer and double that the two parses must return for it.
    struct Case {
        const char16_t* text;
        int64_t integer;
        double real;
    };
    // Blanks before the number are skipped, as the framework does; anything after it is ignored.
    const Case cases[] = {
        {u"12.9", 12, 12.9},   {u"-7.9", -7, -7.9}, {u"7abc", 7, 7.0},   {u"abc", 0, 0.0},
        {u"", 0, 0.0},         {u" 5", 5, 5.0},     {u"\t-3", -3, -3.0}, {u"+4", 4, 4.0},
        {u"1.5e2x", 150, 150}, {u"2e", 2, 2.0},     {u".5", 0, 0.5},     {u"-", 0, 0.0},
        {u"1,5", 1, 1.0},      {u"0x10", 0, 0.0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // The integer answers match the double cut toward zero: -7.9 gives -7, 1.5e2x gives 150
        // and .5 gives 0. So leadingInteger reads the full number form, exponent included, not
        // only the leading digits.
        EXPECT_EQ(Text::leadingInteger(text), c.integer) << text.toStdString();
        EXPECT_DOUBLE_EQ(Text::leadingDouble(text), c.real) << text.toStdString();
    }
}

TEST(Text, LeadingIntegerSaturatesInsteadOfOverflowing)
{
    // Values past the int64 range clamp to its ends instead of wrapping; -1e400 lies even beyond
    // the double range and still yields the minimum.
    EXPECT_EQ(Text::leadingInteger(u"99999999999999999999999"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Text::leadingInteger(u"-1e400"), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(std::isfinite(Text::leadingDouble(u"1e999")));
}

TEST(Text, CodePointHelpersCountCharactersAboveTheBasicPlaneOnce)
{
    // "a😀b": U+1F600 is one code point but two UTF-16 units and four UTF-8 bytes.
    const QString q = QStringLiteral("a\U0001F600b");
    // QString::size counts UTF-16 units, so the emoji counts twice here, while Text::length counts
    // 3 code points.
    ASSERT_EQ(q.size(), 4);
    EXPECT_EQ(Text::length(q), 3);

    const std::u32string u = Text::toU32(q);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(u[1], U'\U0001F600');
    EXPECT_EQ(Text::fromU32(u), q);
    EXPECT_EQ(Text::fromUtf8(q.toUtf8()), u);
    EXPECT_EQ(Text::toUtf8(u), q.toUtf8());
    // mid counts in code points, so index 1 is the whole emoji and not half of a surrogate pair.
    EXPECT_EQ(Text::mid(u, 1, 1), std::u32string(U"\U0001F600"));
    EXPECT_EQ(Text::mid(u, 1), std::u32string(U"\U0001F600b"));
    // A start past the end gives an empty string; a start of -1 with length 2 covers indices -1
    // and 0, and only index 0 ("a") is kept.
    EXPECT_EQ(Text::mid(u, 5, 2), std::u32string());
    EXPECT_EQ(Text::mid(u, -1, 2), std::u32string(U"a"));
}

TEST(Text, IllFormedInputBecomesReplacementCharacters)
{
    QString lone;
    lone.append(QChar(0xD83D)); // a high surrogate with nothing after it
    // A lone surrogate, a value above U+10FFFF and a stray 0xFF byte are each replaced by U+FFFD
    // rather than dropped or passed through.
    EXPECT_EQ(Text::toU32(lone), std::u32string(U"\uFFFD"));
    EXPECT_EQ(Text::fromU32(std::u32string(1, char32_t(0x110000))), QString(QChar(0xFFFD)));
    EXPECT_EQ(Text::fromUtf8(QByteArray("a\xFF")), std::u32string(U"a\uFFFD"));
}

TEST(Text, CaseChangesNeverChangeTheLength)
{
    const std::u32string s = U"straße \U00010428x"; // U+10428 is a Deseret small letter
    const std::u32string upper = Text::toUpper(s);
    EXPECT_EQ(upper.size(), s.size());
    // ß stays as it is because its full upper form "SS" would add a character; the letter above
    // the basic plane maps to U+10400, so the helpers handle the whole code point.
    EXPECT_EQ(upper, std::u32string(U"STRAßE \U00010400X"));
    EXPECT_EQ(Text::toLower(upper), std::u32string(U"straße \U00010428x"));
    EXPECT_TRUE(Text::equalsIgnoreCase(std::u32string(U"Arial"), std::u32string(U"ARIAL")));
    // Strings of different lengths never compare equal, even when one starts with the other.
    EXPECT_FALSE(Text::equalsIgnoreCase(std::u32string(U"Arial"), std::u32string(U"Arials")));
}

TEST(Text, DoubleTextIsShortestRoundTripWithADot)
{
    // Each value must print without a comma, whatever the locale, and read back to exactly the
    // same double.
    for (double d : {0.0, 1.0, 0.1, 1.5, -2.25, 1.0 / 3.0, 72.0, 1e21, 1e-7}) {
        const QString t = Text::doubleText(d);
        EXPECT_FALSE(t.contains(u',')) << t.toStdString();
        EXPECT_EQ(Text::leadingDouble(t), d) << t.toStdString();
    }
    EXPECT_EQ(Text::doubleText(1.5), "1.5");
    // Whole values print with no ".0" suffix.
    EXPECT_EQ(Text::doubleText(2.0), "2");
    EXPECT_EQ(Text::doubleText(0.1), "0.1");
}

TEST(Text, Base64RoundTripsInOneLineOrInLinesOf76)
{
    QByteArray data;
    // The 200 bytes run from 0 to 199, so the encoder sees every byte value in that range,
    // including zero.
    for (int i = 0; i < 200; ++i)
        data.append(char(i));
    const QByteArray flat = Text::toBase64(data);
    EXPECT_FALSE(flat.contains('\n'));
    const QByteArray wrapped = Text::toBase64(data, true);
    for (const QByteArray& line : wrapped.split('\n'))
        EXPECT_LE(line.size(), 76);
    // 200 bytes make 67 groups of 4 characters, 268 in all, which wraps as 76, 76, 76 and 40; the
    // first line being full shows that wrapping took place.
    EXPECT_EQ(wrapped.split('\n').first().size(), 76);

    bool ok = false;
    EXPECT_EQ(Text::fromBase64(flat, &ok), data);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Text::fromBase64(wrapped, &ok), data);
    EXPECT_TRUE(ok);

    // Input that is not Base64 gives an empty result and clears ok, rather than returning partly
    // decoded bytes.
    EXPECT_TRUE(Text::fromBase64("@@@not base64", &ok).isEmpty());
    EXPECT_FALSE(ok);
}
