// Tests of the styles reader of the Word importer.
#include "WordStyles.h"

#include "FTCharacterStyle.h"
#include "FTParagraphStyle.h"
#include "RuntimeException.h"
#include "WordFixture.h"

#include <gtest/gtest.h>

using namespace wordtest;

namespace {

// Each test parses a styles part into the real document of its own ImportTarget, through a
// WordStyles on that target's control.
class WordStylesTest : public ::testing::Test {
protected:
    void read(const QString& styles)
    {
        VUVImporter::WordStyles reader(&target.control);
        reader.parsePart(QString::fromUtf8(stylesXml(styles)));
    }
    std::shared_ptr<FTParagraphStyle> paragraphStyle(const char* name)
    {
        const QString n = QString::fromUtf8(name);
        // Checks hasParagraphStyle first, so a missing style reads as null.
        return target.document.hasParagraphStyle(n) ? target.document.getParagraphStyle(n) : nullptr;
    }
    std::shared_ptr<FTCharacterStyle> characterStyle(const char* name)
    {
        // Relies on getCharacterStyle itself giving null for an unknown name, which the
        // skipped-definitions test checks with EXPECT_FALSE.
        return target.document.getCharacterStyle(QString::fromUtf8(name));
    }

    ImportTarget target;
};

} // namespace

TEST_F(WordStylesTest, ParagraphStyleTakesSizeAndColourAndNothingElse)
{
    // Heading1 also carries a base, paragraph spacing and a name, none of which the test expects
    // to find on the style.
    read(QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
                        "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"240\"/></w:pPr>"
                        "<w:rPr><w:sz w:val=\"32\"/><w:color w:val=\"2F5496\"/></w:rPr></w:style>"
                        "<w:style w:type=\"paragraph\" w:styleId=\"Small\"><w:rPr><w:sz w:val=\"21\"/></w:rPr></w:style>"));
    auto heading = paragraphStyle("Heading1");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->getStyleName(), QStringLiteral("Heading1"));
    EXPECT_TRUE(heading->isFontSizeDefined());
    // w:sz counts half-points: 32 gives 16, and Small's 21 gives 10, so odd values are truncated.
    EXPECT_EQ(heading->getFontSize(), 16);
    EXPECT_TRUE(heading->isTextColorDefined());
    // The value 2F5496 splits into the bytes 0x2F, 0x54, 0x96, that is 47, 84, 150.
    EXPECT_EQ(heading->getTextColor(), Color(47, 84, 150));
    EXPECT_FALSE(heading->isBoldDefined());
    EXPECT_FALSE(heading->isItalicDefined());
    EXPECT_FALSE(heading->isFontNameDefined());
    EXPECT_FALSE(heading->isAlignmentDefined());
    EXPECT_FALSE(heading->isFirstIndentDefined());
    EXPECT_FALSE(heading->isBeforeSpaceDefined());
    ASSERT_TRUE(paragraphStyle("Small"));
    EXPECT_EQ(paragraphStyle("Small")->getFontSize(), 10);
}

TEST_F(WordStylesTest, OnOffPropertiesReadTheirValue)
{
    // Without reading w:val, w:b w:val="0" turned bold on and a bare w:b left bold undefined.
    read(QStringLiteral("<w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/><w:i w:val=\"1\"/>"
                        "<w:u w:val=\"single\"/><w:strike w:val=\"true\"/></w:rPr></w:style>"
                        "<w:style w:type=\"character\" w:styleId=\"Plain\"><w:rPr><w:b w:val=\"0\"/>"
                        "<w:i w:val=\"false\"/><w:u w:val=\"none\"/><w:strike w:val=\"off\"/></w:rPr></w:style>"));
    auto strong = characterStyle("Strong");
    ASSERT_TRUE(strong);
    // An on/off element with no w:val, or with 1 or true, defines the property as on; w:u single
    // counts as underlined.
    EXPECT_TRUE(strong->isBoldDefined() && strong->getBold());
    EXPECT_TRUE(strong->isItalicDefined() && strong->getItalic());
    EXPECT_TRUE(strong->isUnderlineDefined() && strong->getUnderline());
    EXPECT_TRUE(strong->isStrikeThroughDefined() && strong->getStrikeThrough());
    auto plain = characterStyle("Plain");
    ASSERT_TRUE(plain);
    // Values 0, false and off, and w:u none, still define the property, with the value off, rather
    // than leaving it undefined.
    EXPECT_TRUE(plain->isBoldDefined());
    EXPECT_FALSE(plain->getBold());
    EXPECT_TRUE(plain->isItalicDefined());
    EXPECT_FALSE(plain->getItalic());
    EXPECT_TRUE(plain->isUnderlineDefined());
    EXPECT_FALSE(plain->getUnderline());
    EXPECT_TRUE(plain->isStrikeThroughDefined());
    EXPECT_FALSE(plain->getStrikeThrough());
}

TEST_F(WordStylesTest, ParagraphPropertiesAndCharacterOnlyProperties)
{
    read(QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"Quote\"><w:pPr><w:ind w:firstLine=\"720\"/><w:jc w:val=\"center\"/>"
        "</w:pPr><w:rPr><w:highlight w:val=\"yellow\"/><w:rFonts w:ascii=\"Calibri\" w:cs=\"Arial\"/>"
        "<w:vertAlign w:val=\"superscript\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Body\"><w:pPr><w:ind w:left=\"720\"/></w:pPr>"
        "<w:rPr><w:color w:val=\"auto\"/></w:rPr></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Marked\"><w:pPr><w:jc w:val=\"right\"/></w:pPr>"
        "<w:rPr><w:highlight w:val=\"darkBlue\"/><w:vertAlign w:val=\"subscript\"/></w:rPr></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Unmarked\"><w:rPr><w:highlight w:val=\"none\"/></w:rPr></w:style>"));
    auto quote = paragraphStyle("Quote");
    ASSERT_TRUE(quote);
    EXPECT_TRUE(quote->isFirstIndentDefined());
    // w:firstLine 720 reads as 0.5, that is 720 divided by 1440.
    EXPECT_DOUBLE_EQ(quote->getFirstIndent(), 0.5);
    EXPECT_TRUE(quote->isAlignmentDefined());
    EXPECT_EQ(quote->getAlignment(), FTParagraph::Alignment_Type::Center);
    EXPECT_FALSE(quote->isBackgroundColorDefined()); // highlights belong to character styles
    EXPECT_EQ(quote->getFontName(), QStringLiteral("Calibri")); // Latin text's font, not w:cs
    // Superscript gives script level 1; subscript gives -1 below.
    EXPECT_EQ(quote->getScriptLevel(), 1);

    auto body = paragraphStyle("Body");
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->isFirstIndentDefined()); // w:left alone is not read
    EXPECT_FALSE(body->isTextColorDefined());   // "auto" is no colour of its own

    auto marked = characterStyle("Marked");
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->isBackgroundColorDefined());
    // A named highlight maps to a fixed colour; darkBlue must give exactly this one.
    EXPECT_EQ(marked->getBackgroundColor(), Color(12, 0, 128));
    EXPECT_EQ(marked->getScriptLevel(), -1);
    ASSERT_TRUE(characterStyle("Unmarked"));
    // Highlight none leaves the background undefined rather than setting a colour.
    EXPECT_FALSE(characterStyle("Unmarked")->isBackgroundColorDefined());
}

TEST_F(WordStylesTest, SkippedDefinitionsChangeNothing)
{
    // The document already has a character style named Emphasis: it keeps its definition.
    auto existing = std::make_shared<FTCharacterStyle>(&target.control, QStringLiteral("Emphasis"));
    // Italic on and bold undefined is the state that the part below must not change.
    existing->setItalic(true);
    target.document.addCharacterStyle(existing);

    // Defaults, table, numbering and untyped styles create no style of their own, and the Emphasis
    // definition would set bold and clear italic if it were applied.
    read(QStringLiteral("<w:docDefaults><w:rPrDefault><w:rPr><w:b/><w:sz w:val=\"40\"/></w:rPr></w:rPrDefault>"
                        "</w:docDefaults>"
                        "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:rPr><w:b/><w:color w:val=\"FF0000\"/></w:rPr>"
                        "</w:style>"
                        "<w:style w:type=\"numbering\" w:styleId=\"List1\"><w:rPr><w:b/></w:rPr></w:style>"
                        "<w:style w:type=\"character\" w:styleId=\"Emphasis\"><w:rPr><w:b/><w:i w:val=\"0\"/></w:rPr>"
                        "</w:style>"
                        "<w:style w:styleId=\"Untyped\"><w:rPr><w:b/></w:rPr></w:style>"));
    EXPECT_FALSE(paragraphStyle("Grid"));
    EXPECT_FALSE(characterStyle("Grid"));
    EXPECT_FALSE(characterStyle("List1"));
    EXPECT_FALSE(characterStyle("Untyped"));
    // Same pointer: the existing style is neither replaced nor edited.
    EXPECT_EQ(target.document.getCharacterStyle(QStringLiteral("Emphasis")), existing);
    EXPECT_TRUE(existing->getItalic());
    EXPECT_FALSE(existing->isBoldDefined());
}

TEST_F(WordStylesTest, MalformedPartKeepsTheStylesFinishedBeforeTheFault)
{
    // A separate target keeps the fixture's document untouched, and read() cannot be used because
    // stylesXml always closes the part.
    ImportTarget other;
    VUVImporter::WordStyles reader(&other.control);
    const QString text = QString::fromUtf8(
        stylesXml(QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Done\"><w:rPr><w:b/></w:rPr></w:style>"
                                 "<w:style w:type=\"paragraph\" w:styleId=\"Cut\"><w:rPr><w:b/></w:rPr>")))
                             .replace(QStringLiteral("</w:styles>"), QString());
    // Removing </w:styles> leaves Cut and the root unclosed, so the parse fails at the end of
    // input after Done's end tag has been handled.
    EXPECT_THROW(reader.parsePart(text), XmlException);
    EXPECT_TRUE(other.document.hasParagraphStyle(QStringLiteral("Done")));
    // Cut's element never closes, and it is not added.
    EXPECT_FALSE(other.document.hasParagraphStyle(QStringLiteral("Cut")));
}

TEST_F(WordStylesTest, StylesTakeWhatTheirAncestorsAndTheDefaultsSet)
{
    // As a word processor writes them: the body font in the defaults only, headings based on a "Heading"
    // style that sets the sans face. Without the fix the body style had no face (the text showed in the
    // default sans) and the headings none either.
    VUVImporter::WordStyles reader(&target.control);
    // Heading1 precedes its base Heading, which precedes Standard: the expectations below hold
    // even though each base is read after the style built on it.
    reader.parsePart(QString::fromUtf8(stylesXml(QStringLiteral(
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Serif\" w:hAnsi=\"Liberation Serif\"/>"
        "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:basedOn w:val=\"Heading\"/>"
        "<w:rPr><w:b/><w:sz w:val=\"36\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Standard\"><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
        "</w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:basedOn w:val=\"Standard\"/>"
        "<w:rPr><w:rFonts w:ascii=\"Liberation Sans\"/><w:sz w:val=\"28\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Loop1\"><w:basedOn w:val=\"Loop2\"/><w:rPr><w:i/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Loop2\"><w:basedOn w:val=\"Loop1\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Orphan\"><w:basedOn w:val=\"Missing\"/></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Base\"><w:rPr><w:i/></w:rPr></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:basedOn w:val=\"Base\"/><w:rPr><w:b/></w:rPr>"
        "</w:style>"))));

    // The expected resolved font, size in points and bold of one paragraph style.
    struct Case {
        const char* style;
        QString font;
        int64_t size;
        bool bold;
    };
    // Standard takes Liberation Serif and 24 half-points from the defaults, giving 12; Heading has
    // its own Sans and 28, giving 14; Heading1 inherits Sans and its own 36 gives 18; Orphan's
    // missing base leaves the defaults; Loop2 also ends on the defaults.
    const Case cases[] = {
        {"Standard", QStringLiteral("Liberation Serif"), 12, false},
        {"Heading", QStringLiteral("Liberation Sans"), 14, false},
        {"Heading1", QStringLiteral("Liberation Sans"), 18, true}, // its own size wins over its ancestors'
        {"Orphan", QStringLiteral("Liberation Serif"), 12, false},
        {"Loop2", QStringLiteral("Liberation Serif"), 12, false},
    };
    for (const Case& c : cases) {
        const auto style = paragraphStyle(c.style);
        ASSERT_TRUE(style) << c.style;
        EXPECT_EQ(style->getFontName(), c.font) << c.style;
        EXPECT_EQ(style->getFontSize(), c.size) << c.style;
        EXPECT_EQ(style->getBold(), c.bold) << c.style;
    }
    // Center comes from two levels up, from Standard through Heading.
    EXPECT_EQ(paragraphStyle("Heading1")->getAlignment(), FTParagraph::Alignment_Type::Center);
    // Loop2's base Loop1 sets italic; Loop1's base is Loop2 again, where the walk stops.
    EXPECT_TRUE(paragraphStyle("Loop2")->getItalic()); // a loop of bases ends where it closes
    // A character style takes its base's look, but not the defaults: the paragraph's look shows through.
    const auto strong = characterStyle("Strong");
    ASSERT_TRUE(strong);
    // Italic comes from Base, bold from Strong itself.
    EXPECT_TRUE(strong->getItalic());
    EXPECT_TRUE(strong->getBold());
    EXPECT_FALSE(strong->isFontNameDefined());
    // The style marked w:default="1" becomes DefaultParagraphStyle, the same object the document
    // holds.
    EXPECT_EQ(reader.DefaultParagraphStyle, paragraphStyle("Standard"));

    // Without a default style, a style of the defaults alone stands in, and is not added to the document.
    ImportTarget other;
    // Counted first, so the check below shows that the style built from the defaults was not
    // added.
    const size_t stylesBefore = other.document.getParagraphStyles()->count();
    VUVImporter::WordStyles defaultsOnly(&other.control);
    defaultsOnly.parsePart(QString::fromUtf8(stylesXml(QStringLiteral(
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Mono\"/></w:rPr></w:rPrDefault>"
        "</w:docDefaults>"))));
    ASSERT_TRUE(defaultsOnly.DefaultParagraphStyle);
    // The built style takes its font from w:rFonts w:ascii in the defaults.
    EXPECT_EQ(defaultsOnly.DefaultParagraphStyle->getFontName(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(other.document.getParagraphStyles()->count(), stylesBefore);
}
