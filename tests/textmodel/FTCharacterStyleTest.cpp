// Tests of named character styles: defined flags, XML attributes, size steps, plain and copy.

#include "FTCharacterStyle.h"

#include "FakeControl.h"
#include "FTUtilities.h"
#include "RTFCharacterStyle.h"
#include "RTFParagraphStyle.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// Collects the keys of xmlAttributes() in the order the style lists them, so tests can compare
// that order with the order the writer uses.
QStringList keysOf(const FTCharacterStyle& style)
{
    QStringList keys;
    for (const auto& [key, value] : style.xmlAttributes())
        keys << key;
    return keys;
}

// Builds an attribute list from Latin-1 names and UTF-8 values, so the reading constructor can be
// fed without an XML element.
XmlAttributeList attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    XmlAttributeList list;
    for (const auto& [k, v] : pairs)
        list.append(QString::fromLatin1(k), QString::fromUtf8(v));
    return list;
}

} // namespace

TEST(FTCharacterStyle, NamedStyleGetsAFreshIdentifierAndDefinesNothing)
{
    FakeControl control;
    FTCharacterStyle a(&control, QStringLiteral("Heading"));
    FTCharacterStyle b(&control, QStringLiteral("Heading"));
    EXPECT_EQ(a.getStyleName(), "Heading");
    EXPECT_GT(a.getId(), 0);
    EXPECT_NE(a.getId(), b.getId());
    // A fresh style lists only the name and identifier; every other key appears only once its
    // attribute is defined.
    EXPECT_EQ(keysOf(a), (QStringList{"n", "sid"}));
    EXPECT_THROW(FTCharacterStyle(nullptr, QStringLiteral("x")), NilObjectException);
}

TEST(FTCharacterStyle, WritesOnlyDefinedAttributesInTheirOrder)
{
    // Given a style with every attribute defined
    FakeControl control;
    FTCharacterStyle style(&control, QStringLiteral("All"));
    // The setters run in a scrambled order, yet the keys below come out in one fixed order, so the
    // written order does not depend on the order of setting.
    style.setId(42);
    style.setUnderline(true);
    style.setTextColor(Color::fromRGB(0x102030));
    // Setting false still defines the attribute: it is written as "false", not left out.
    style.setStrikeThrough(false);
    style.setScriptLevel(-1);
    style.setMarkColor(Color::fromRGB(0xFFFF00));
    style.setItalic(true);
    style.setFontSize(14);
    style.setFontName(QStringLiteral("Times New Roman"));
    style.setCharacterSpacing(3);
    style.setBold(true);
    style.setBackgroundColor(Color::fromRGB(0xFF8000));

    // When it is written
    XmlDocument xml;
    XmlElement element = xml.setRoot(QStringLiteral("FTCharacterStyle"));
    style.getXML(&element);

    // Then the keys come in the writer's order with their text forms
    EXPECT_EQ(keysOf(style),
              (QStringList{"n", "sid", "bc", "b", "ts", "f", "s", "i", "mc", "sl", "st", "tc", "u"}));
    // Colours are written as decimal "r g b", e.g. 0x102030 gives "16 32 48"; the attribute count
    // check below makes sure nothing beyond these thirteen is written.
    const std::pair<const char*, const char*> expected[] = {
        {"n", "All"},   {"sid", "42"},          {"bc", "255 128 0"}, {"b", "true"},   {"ts", "3"},
        {"f", "Times New Roman"}, {"s", "14"},  {"i", "true"},       {"mc", "255 255 0"}, {"sl", "-1"},
        {"st", "false"}, {"tc", "16 32 48"},    {"u", "true"},
    };
    EXPECT_EQ(element.attributeCount(), int64_t(std::size(expected)));
    for (const auto& [key, value] : expected)
        EXPECT_EQ(element.getAttribute(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
}

TEST(FTCharacterStyle, ReadsWhatItWrites)
{
    FakeControl control;
    FTCharacterStyle style(&control, QStringLiteral("Round"));
    style.setBold(false);
    style.setFontSize(30);
    style.setMarkColor(Color::fromRGB(0x00FF00));
    style.setTextColor(Color::fromRGB(0xABCDEF));

    XmlDocument xml;
    XmlElement element = xml.setRoot(QStringLiteral("cs"));
    style.getXML(&element);
    // Reads the element back through the constructor that takes an element pointer; a bold defined
    // as false must survive the round trip.
    const FTCharacterStyle back(&control, &element);

    EXPECT_EQ(back.xmlAttributes(), style.xmlAttributes());
    // isMarkDefined answers whether the mark is defined and sets its argument to whether the mark
    // is on.
    bool on = false;
    EXPECT_TRUE(back.isMarkDefined(on));
    EXPECT_TRUE(on);
}

TEST(FTCharacterStyle, ReadingAttributes)
{
    FakeControl control;

    // "sid" is truncated; a missing one is 0
    const XmlAttributeList sid = attributes({{"sid", "12.9"}});
    EXPECT_EQ(FTCharacterStyle(&control, &sid).getId(), 12);
    const XmlAttributeList none = attributes({});
    const FTCharacterStyle empty(&control, &none);
    EXPECT_EQ(empty.getId(), 0);
    EXPECT_EQ(empty.getStyleName(), "");
    EXPECT_EQ(keysOf(empty), (QStringList{"n", "sid"}));

    // An empty value leaves the attribute undefined; a Boolean other than "true" defines false
    const XmlAttributeList list = attributes({{"n", "S"}, {"f", ""}, {"b", "yes"}, {"u", "TRUE"}, {"s", "abc"}});
    const FTCharacterStyle read(&control, &list);
    EXPECT_FALSE(read.isFontNameDefined());
    EXPECT_TRUE(read.isBoldDefined());
    EXPECT_FALSE(read.getBold());
    EXPECT_TRUE(read.getUnderline());
    EXPECT_TRUE(read.isFontSizeDefined());
    EXPECT_EQ(read.getFontSize(), 0);

    // A mark defined as off is written white and reads back on
    FTCharacterStyle off(&control, QStringLiteral("Off"));
    off.setMarkColor();
    XmlDocument xml;
    XmlElement element = xml.setRoot(QStringLiteral("cs"));
    off.getXML(&element);
    EXPECT_EQ(element.getAttribute(QStringLiteral("mc")), "255 255 255");
    // An off mark therefore does not survive a round trip: it comes back as a white mark that is
    // on.
    const FTCharacterStyle again(&control, &element);
    bool on = false;
    EXPECT_TRUE(again.isMarkDefined(on));
    EXPECT_TRUE(on);
    EXPECT_EQ(again.getMarkColor(), Color::white());

    // The casts pick each reading overload; a null source of either kind throws.
    EXPECT_THROW(FTCharacterStyle(&control, static_cast<const XmlAttributeList*>(nullptr)), NilObjectException);
    EXPECT_THROW(FTCharacterStyle(&control, static_cast<const XmlElement*>(nullptr)), NilObjectException);
}

TEST(FTCharacterStyle, BackgroundCanBeUndefinedAgain)
{
    FakeControl control;
    FTCharacterStyle style(&control, QStringLiteral("B"));
    style.setBackgroundColor(Color::fromRGB(0x112233));
    // The call without a colour undefines the background; the getter then falls back to white, and
    // "bc" drops out of the attributes.
    style.setBackgroundColor();
    EXPECT_FALSE(style.isBackgroundColorDefined());
    EXPECT_EQ(style.getBackgroundColor(), Color::white());
    EXPECT_FALSE(keysOf(style).contains("bc"));
}

TEST(FTCharacterStyle, FontSizeStepsStayWithinOneToAThousand)
{
    struct Case {
        int64_t from;
        int64_t bigger;
        int64_t smaller;
    };
    // Bigger adds 1 and caps at 1000, smaller subtracts 1 and floors at 1: 5000 grows to 1000 but
    // shrinks to 4999, and -4 grows to -3 but shrinks to 1.
    const Case cases[] = {{0, 1, 1}, {1000, 1000, 999}, {1, 2, 1}, {5000, 1000, 4999}, {12, 13, 11}, {-4, -3, 1}};
    for (const Case& c : cases) {
        FTCharacterStyle up;
        up.setFontSize(c.from);
        up.makeFontBigger();
        EXPECT_EQ(up.getFontSize(), c.bigger) << c.from;
        FTCharacterStyle down;
        down.setFontSize(c.from);
        down.makeFontSmaller();
        EXPECT_EQ(down.getFontSize(), c.smaller) << c.from;
    }
    FTCharacterStyle undefinedSize;
    // With no size defined, a step leaves the size undefined instead of starting from some value.
    undefinedSize.makeFontBigger();
    EXPECT_FALSE(undefinedSize.isFontSizeDefined());
}

TEST(FTCharacterStyle, PlainDefinesTheCharacterLookAndKeepsFaceSizeAndMark)
{
    FTCharacterStyle style;
    style.setFontName(QStringLiteral("Courier"));
    style.setFontSize(20);
    style.setMarkColor(Color::fromRGB(0xFF0000));
    style.setBold(true);
    style.setTextColor(Color::fromRGB(0x00FF00));

    // setPlain resets the colours to black on white, clears bold and defines script level and
    // spacing, but keeps font name, size and mark as they were.
    style.setPlain();

    EXPECT_EQ(style.getFontName(), "Courier");
    EXPECT_EQ(style.getFontSize(), 20);
    EXPECT_EQ(style.getMarkColor(), Color::fromRGB(0xFF0000));
    EXPECT_TRUE(style.isBackgroundColorDefined());
    EXPECT_EQ(style.getBackgroundColor(), Color::white());
    EXPECT_TRUE(style.isTextColorDefined());
    EXPECT_EQ(style.getTextColor(), Color::black());
    EXPECT_FALSE(style.getBold());
    EXPECT_TRUE(style.isScriptLevelDefined());
    EXPECT_TRUE(style.isCharacterSpacingDefined());
}

TEST(FTCharacterStyle, CloneHasANewIdentifierTheSameFlagsAndNoTag)
{
    FakeControl control;
    FTCharacterStyle style(&control, QStringLiteral("Source"));
    style.setStrikeThrough(true);
    style.setMarkColor();
    style.setItalic(false);
    style.setTag(5);

    // clone answers a base pointer; the cast checks that the copy really is a character style
    // before its fields are compared.
    const auto copy = std::dynamic_pointer_cast<FTCharacterStyle>(style.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getStyleName(), "Source");
    EXPECT_NE(copy->getId(), style.getId());
    EXPECT_FALSE(copy->tag().has_value());
    // Starts true so the check sees isMarkDefined turn it to false for a mark defined as off.
    bool on = true;
    EXPECT_TRUE(copy->isMarkDefined(on));
    EXPECT_FALSE(on);
    EXPECT_TRUE(copy->isStrikeThroughDefined());
    EXPECT_TRUE(copy->getStrikeThrough());
    EXPECT_TRUE(copy->isItalicDefined());
    EXPECT_FALSE(copy->isBoldDefined());
    EXPECT_EQ(copy->parentControl, &control);
}

// --- RTF ---

TEST(FTCharacterStyle, FromAnRtfStyleAlwaysDefinesStrikeThroughAndNeverTheMark)
{
    FakeControl control;
    RTFCharacterStyle rtf(QStringLiteral("Quote"));
    rtf.setStyleNumber(17);
    rtf.setItalic(true);
    rtf.setFontSize(9);
    rtf.setCharacterSpacing(40);

    // The RTF style number becomes the identifier; strike-through is defined as false although the
    // RTF style never set it, and the spacing of 40 is not taken over.
    const FTCharacterStyle style(&control, &rtf);

    EXPECT_EQ(style.getId(), 17);
    EXPECT_EQ(style.getStyleName(), "Quote");
    EXPECT_TRUE(style.isItalicDefined() && style.getItalic());
    EXPECT_TRUE(style.isFontSizeDefined());
    EXPECT_EQ(style.getFontSize(), 9);
    EXPECT_FALSE(style.isBoldDefined());
    EXPECT_TRUE(style.isStrikeThroughDefined());
    EXPECT_FALSE(style.getStrikeThrough());
    EXPECT_FALSE(style.isCharacterSpacingDefined()); // spacing is not taken over
    // Starts true; only the answer of false is checked, since the mark is never defined from RTF.
    bool on = true;
    EXPECT_FALSE(style.isMarkDefined(on));
}

TEST(FTCharacterStyle, RtfOutputHandsOverTheLookAndOnlyDefinedColours)
{
    // Given a style with nothing defined, when it fills an RTF style
    FTCharacterStyle plain;
    RTFWriter writer;
    RTFParagraphStyle target(QStringLiteral("t"));
    // With a target given, the style only fills that target: its look is defined at initial values
    // there while undefined colours stay undefined.
    plain.getRTF(&writer, &target);

    // Then the look is defined there at its initial values and no colour is
    EXPECT_TRUE(target.isBoldDefined() && !target.getBold());
    EXPECT_TRUE(target.isCharacterSpacingDefined());
    EXPECT_TRUE(target.isFontNameDefined());
    EXPECT_EQ(target.getFontName(), "");
    EXPECT_TRUE(target.isFontSizeDefined());
    EXPECT_TRUE(target.isItalicDefined() && target.isStrikeThroughDefined() && target.isUnderlineDefined());
    EXPECT_FALSE(target.isBackgroundColorDefined());
    EXPECT_FALSE(target.isTextColorDefined());
    EXPECT_FALSE(target.isScriptLevelDefined());
    EXPECT_EQ(writer.getCharacterStyle(QStringLiteral("t")), ""); // a given target is not added

    // A style with colours, given no target, adds its own character style to the writer
    FakeControl control;
    FTCharacterStyle coloured(&control, QStringLiteral("Loud"));
    coloured.setTextColor(Color::fromRGB(0xFF0000));
    coloured.setFontName(QStringLiteral("Arial"));
    // With no target, the style adds a character style of its own to the writer, so its name and
    // its red colour entry appear in the RTF.
    coloured.getRTF(&writer, nullptr);
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("Loud"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\red255\\green0\\blue0"))) << rtf.toStdString();
    // A null writer throws even when no target is given.
    EXPECT_THROW(coloured.getRTF(nullptr, nullptr), NilObjectException);
}
