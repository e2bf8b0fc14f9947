// Tests of the named character style record: defined flags and its RTF attribute text.
#include "RTFCharacterStyle.h"

#include "RTFWriter.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The attribute text of a style registered with a writer whose tables have been built.
QString attributes(const std::shared_ptr<RTFCharacterStyle>& style)
{
    RTFWriter writer;
    writer.addCharacterStyle(style);
    // getRTF is called only for its side effect of filling the writer's tables; its text is
    // dropped, and getAttributes then reads the font and colour numbers from that writer.
    writer.getRTF();
    return style->getAttributes(writer);
}

} // namespace

TEST(RTFCharacterStyle, AttributeText)
{
    struct Case {
        const char* name;
        std::function<void(RTFCharacterStyle&)> setup;
        const char* rtf;
    };
    // Sizes are written in half points, so 12 gives \fs24. Character spacing is multiplied by 2.4
    // and truncated, so -50 gives -120 and 1 gives 2.4, written as 2. A defined spacing replaces
    // the \kerning0 that ends every other case.
    const Case cases[] = {
        {"name only", [](RTFCharacterStyle&) {}, "\\kerning0 "},
        {"size 12", [](RTFCharacterStyle& s) { s.setFontSize(12); }, "\\fs24 \\kerning0 "},
        {"spacing -50", [](RTFCharacterStyle& s) { s.setCharacterSpacing(-50); }, "\\expndtw-120 "},
        {"spacing 1", [](RTFCharacterStyle& s) { s.setCharacterSpacing(1); }, "\\expndtw2 "},
        {"false flags write nothing",
         [](RTFCharacterStyle& s) {
             s.setBold(false);
             s.setItalic(false);
             s.setUnderline(false);
             s.setStrikeThrough(false);
             // A setter marks its flag defined even with false or zero, but only a true flag or a
             // nonzero size adds a word, so this text equals that of a bare style.
             s.setFontSize(0);
         },
         "\\kerning0 "},
        {"everything in order",
         [](RTFCharacterStyle& s) {
             // The setters run in the reverse of the output order, so the word order comes from
             // getAttributes and not from the calls. Colours are numbered in the order the style
             // reports them: black text is entry 1, the background 2 and the blue shadow 3. Offset
             // 1.5 is written in twentieths, giving \shadx30.
             s.setShadow(true);
             s.setShadowOffset(1.5);
             s.setShadowBlur(4);      // never written by a style
             s.setShadowOpacity(100); // never written by a style
             s.setShadowColor(Color(0, 0, 255));
             s.setBackgroundColor(Color(7, 8, 9));
             s.setTextColor(Color(0, 0, 0));
             s.setStrikeThrough(true);
             s.setUnderline(true);
             s.setItalic(true);
             s.setBold(true);
             s.setFontSize(10);
             s.setFontName(QStringLiteral("Serif"));
         },
         "\\f0 \\fs20 \\b \\kerning0 \\i \\ul \\strike \\cf1 \\cb2 \\shad \\shadx30 \\shadc3 "},
        {"shadow offset 0 still written",
         [](RTFCharacterStyle& s) { s.setShadow(true); }, "\\kerning0 \\shad \\shadx0 \\shadc1 "},
    };
    // Each case gets a new style and writer, so no defined flag carries over from an earlier case.
    for (const Case& c : cases) {
        auto style = std::make_shared<RTFCharacterStyle>(QStringLiteral("S"));
        c.setup(*style);
        EXPECT_EQ(attributes(style), QString::fromLatin1(c.rtf)) << c.name;
    }
}

TEST(RTFCharacterStyle, FlagsFollowTheSetters)
{
    RTFCharacterStyle style(QStringLiteral("Emphasis"));
    EXPECT_EQ(style.getStyleName(), QStringLiteral("Emphasis"));
    EXPECT_FALSE(style.isBoldDefined());
    EXPECT_FALSE(style.isFontNameDefined());

    // Defined means the setter was called at least once, whatever value it was given.
    style.setBold(false);
    EXPECT_TRUE(style.isBoldDefined());
    EXPECT_FALSE(style.getBold());

    // Shadow details, name and number carry no flag.
    style.setShadowColor(Color(1, 2, 3));
    style.setStyleNumber(4);
    style.SetStyleName(QStringLiteral("Other"));
    EXPECT_FALSE(style.isShadowDefined());
    EXPECT_EQ(style.getShadowColor(), Color(1, 2, 3));
    EXPECT_EQ(style.getStyleNumber(), 4);
    EXPECT_EQ(style.getStyleName(), QStringLiteral("Other"));

    style.setShadow(false);
    EXPECT_TRUE(style.isShadowDefined());
}

TEST(RTFCharacterStyle, ReportsOnlyDefinedColours)
{
    RTFCharacterStyle style;
    style.setShadowColor(Color(5, 5, 5)); // no shadow: not reported
    style.setTextColor(Color(1, 1, 1));
    style.setBackgroundColor(Color(2, 2, 2));
    RTFWriterTable colors;
    style.findColors(colors);
    // Colours are keyed by their "r g b" text, and the background is reported ahead of the text
    // colour although it was set after it.
    EXPECT_EQ(colors.keys(), QStringList({QStringLiteral("2 2 2"), QStringLiteral("1 1 1")}));
    style.setShadow(true);
    // Reporting into the same table a second time adds only the shadow colour; the two colours
    // already present are not counted again, so the count is 3 and not 5.
    style.findColors(colors);
    EXPECT_EQ(colors.count(), 3);
}

TEST(RTFCharacterStyle, FromReaderFormatting)
{
    RTFStyleAttributes attributes;
    attributes.font.font = QStringLiteral("Times");
    attributes.fontSize = 14;
    attributes.italic = true;
    attributes.characterSpacing = -20;
    attributes.scriptLevel = 1;
    attributes.textColor = Color(1, 2, 3); // not in use
    attributes.backgroundColor = Color(4, 5, 6);
    attributes.useBackgroundColor = true;
    attributes.shadow = true;
    attributes.hyperlink = QStringLiteral("x");

    const RTFCharacterStyle style(attributes);
    EXPECT_TRUE(style.getStyleName().isEmpty());
    EXPECT_EQ(style.getStyleNumber(), 0);
    EXPECT_EQ(style.getFontName(), QStringLiteral("Times"));
    EXPECT_EQ(style.getFontSize(), 14);
    EXPECT_EQ(style.getCharacterSpacing(), -20);
    EXPECT_EQ(style.getScriptLevel(), 1);
    EXPECT_TRUE(style.getItalic());
    EXPECT_EQ(style.getBackgroundColor(), Color(4, 5, 6));
    // Always defined, even when off.
    for (bool defined : {style.isBoldDefined(), style.isCharacterSpacingDefined(), style.isFontNameDefined(),
                         style.isFontSizeDefined(), style.isItalicDefined(), style.isScriptLevelDefined(),
                         style.isStrikeThroughDefined(), style.isUnderlineDefined(), style.isBackgroundColorDefined()})
        EXPECT_TRUE(defined);
    // Bold was never set on the attributes, yet its flag is defined with the value false.
    EXPECT_FALSE(style.getBold());
    EXPECT_FALSE(style.isTextColorDefined());
    EXPECT_FALSE(style.isShadowDefined()); // the shadow is not taken over
}
