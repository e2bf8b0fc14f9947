// Tests of reading the named styles of an RTF stylesheet.
#include "RTFReader.h"

#include "RTFWriter.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// A reader that keeps the text it is given, so a test can see where reading resumed after the stylesheet.
class TextReader : public RTFReader {
public:
    // Collects plain text and escaped characters in the order they arrive. An empty string means
    // no style name was read as document text.
    QString text;

protected:
    // Only these two callbacks are overridden. Other events go to RTFReader's own handling.
    void TextSegment(const QString& t) override { text += t; }
    void EscapedCharacter(const QString& t) override { text += t; }
};

// Returns the first paragraph style whose name matches exactly, or nullptr when none does.
std::shared_ptr<RTFParagraphStyle> paragraphStyle(const RTFReader& reader, const QString& name)
{
    for (const auto& style : reader.getParagraphStyles())
        if (style->getStyleName() == name)
            return style;
    return nullptr;
}

// Gives the paragraph style names in the order the reader holds them. A case compares this list as
// a whole, order included.
QStringList paragraphNames(const RTFReader& reader)
{
    QStringList names;
    for (const auto& style : reader.getParagraphStyles())
        names << style->getStyleName();
    return names;
}

// Gives the character style names, in the same order-sensitive form as paragraphNames.
QStringList characterNames(const RTFReader& reader)
{
    QStringList names;
    for (const auto& style : reader.getCharacterStyles())
        names << style->getStyleName();
    return names;
}

} // namespace

TEST(RTFReaderStyleSheet, TwoParagraphStyles)
{
    TextReader reader;
    reader.parse("{\\rtf1{\\stylesheet{\\s0\\ql\\fs24 Normal;}{\\s1\\qc\\b\\fs32 Heading 1;}}after}");
    const auto normal = paragraphStyle(reader, QStringLiteral("Normal"));
    const auto heading = paragraphStyle(reader, QStringLiteral("Heading 1"));
    ASSERT_TRUE(normal && heading);
    EXPECT_EQ(reader.getParagraphStyles().size(), 2u);
    EXPECT_TRUE(reader.getCharacterStyles().empty());

    EXPECT_EQ(normal->getStyleNumber(), 0);
    // The alignment numbers in these tests are 1 for \ql, 2 for \qc and 3 for \qr.
    EXPECT_EQ(normal->getAlignment(), 1);
    // \fs counts half-points: \fs24 gives 12 here and \fs32 gives 16 below.
    EXPECT_EQ(normal->getFontSize(), 12);
    EXPECT_FALSE(normal->isBoldDefined());

    EXPECT_EQ(heading->getStyleNumber(), 1);
    EXPECT_EQ(heading->getAlignment(), 2);
    EXPECT_EQ(heading->getFontSize(), 16);
    EXPECT_TRUE(heading->isBoldDefined());
    EXPECT_TRUE(heading->getBold());

    // Reading goes on after the stylesheet, and no name leaks out as text.
    EXPECT_EQ(reader.text, QStringLiteral("after"));
    // The lookup ignores case, so "normal" finds "Normal". An unknown name gives an empty QString.
    EXPECT_EQ(reader.LookUpStyle(QStringLiteral("normal")), QStringLiteral("Normal"));
    EXPECT_EQ(reader.LookUpStyle(QStringLiteral("Missing")), QString());
}

TEST(RTFReaderStyleSheet, CharacterStyleEntry)
{
    TextReader reader;
    // The colour table starts with an empty entry. Colour 1 is therefore red and colour 2 is blue,
    // which is why \cf2 gives Color(0, 0, 255).
    reader.parse("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                 "{\\stylesheet{\\s0 Normal;}{\\*\\cs10 \\additive \\i\\cf2\\ql\\cb1 Emphasis;}}x}");
    ASSERT_EQ(reader.getCharacterStyles().size(), 1u);
    const auto emphasis = reader.getCharacterStyles().front();
    EXPECT_EQ(emphasis->getStyleName(), QStringLiteral("Emphasis"));
    EXPECT_EQ(emphasis->getStyleNumber(), 10);
    EXPECT_TRUE(emphasis->isItalicDefined());
    EXPECT_TRUE(emphasis->getItalic());
    EXPECT_TRUE(emphasis->isTextColorDefined());
    EXPECT_EQ(emphasis->getTextColor(), Color(0, 0, 255));
    EXPECT_FALSE(emphasis->isBackgroundColorDefined()); // \cb has no effect in a character style
    // The \cs entry is not also a paragraph style.
    EXPECT_EQ(paragraphNames(reader), QStringList({QStringLiteral("Normal")}));
    EXPECT_EQ(reader.text, QStringLiteral("x"));
}

TEST(RTFReaderStyleSheet, EntryValues)
{
    struct Case {
        const char* entry;
        const char* name;
        std::function<void(const RTFParagraphStyle&)> check;
    };
    // Lengths are in twips, 1440 to the inch: \li720 gives 0.5, \fi-360 gives -0.25 and \ri-1440
    // gives -1.0. \sl360 with \slmult1 gives 360 / 240 = 1.5. \shadr30 and \shadx45 are divided by
    // 20, giving 1.5 and 2.25. For \expndtw the expected values are the argument times 5/12: -48
    // gives -20 and 120 gives 50.
    const Case cases[] = {
        {"{\\s2\\li720\\fi-360\\sb120\\ri-1440\\sa240 List;}", "List",
         [](const RTFParagraphStyle& s) {
             EXPECT_TRUE(s.isLeftMarginDefined() && s.isFirstIndentDefined() && s.isBeforeSpaceDefined());
             EXPECT_DOUBLE_EQ(s.getLeftMargin(), 0.5);
             EXPECT_DOUBLE_EQ(s.getFirstIndent(), -0.25);
             EXPECT_DOUBLE_EQ(s.getBeforeSpace(), 120.0 / 1440.0);
             EXPECT_DOUBLE_EQ(s.getRightMargin(), -1.0);
             EXPECT_DOUBLE_EQ(s.getAfterSpace(), 240.0 / 1440.0);
             EXPECT_EQ(s.getStyleNumber(), 2);
         }},
        {"{\\s3\\b0 Plain;}", "Plain",
         [](const RTFParagraphStyle& s) { EXPECT_TRUE(s.isBoldDefined() && s.getBold()); }},
        {"{\\s4\\f9 Odd;}", "Odd",
         [](const RTFParagraphStyle& s) {
             EXPECT_TRUE(s.isFontNameDefined());
             EXPECT_TRUE(s.getFontName().isEmpty());
         }},
        {"{\\s5\\expndtw-48 Tight;}", "Tight",
         [](const RTFParagraphStyle& s) { EXPECT_EQ(s.getCharacterSpacing(), -20); }},
        {"{\\s6\\expndtw120\\f0\\fs23 Wide;}", "Wide",
         [](const RTFParagraphStyle& s) {
             EXPECT_EQ(s.getCharacterSpacing(), 50);
             EXPECT_EQ(s.getFontName(), QStringLiteral("Helvetica"));
             EXPECT_EQ(s.getFontSize(), 12); // 11.5 rounds away from zero
         }},
        {"{\\s7\\sl360\\slmult1 Loose;}", "Loose",
         [](const RTFParagraphStyle& s) {
             EXPECT_TRUE(s.isLineSpacingDefined());
             EXPECT_DOUBLE_EQ(s.getLineSpacing(), 1.5);
         }},
        {"{\\s8\\sl0 Auto;}", "Auto", [](const RTFParagraphStyle& s) { EXPECT_DOUBLE_EQ(s.getLineSpacing(), 1.0); }},
        {"{\\s9\\shad\\shadc1\\shado200\\shadr30\\shadx45\\super\\strike\\ul\\cb1 Shadowed;}", "Shadowed",
         [](const RTFParagraphStyle& s) {
             EXPECT_TRUE(s.isShadowDefined() && s.getShadow());
             EXPECT_EQ(s.getShadowColor(), Color(255, 0, 0));
             EXPECT_EQ(s.getShadowOpacity(), 200); // as stored, not inverted
             EXPECT_DOUBLE_EQ(s.getShadowBlur(), 1.5);
             EXPECT_DOUBLE_EQ(s.getShadowOffset(), 2.25);
             EXPECT_EQ(s.getScriptLevel(), 1);
             EXPECT_TRUE(s.getStrikeThrough() && s.getUnderline());
             // In a paragraph style \cb does take effect, unlike in the character style tested
             // above.
             EXPECT_EQ(s.getBackgroundColor(), Color(255, 0, 0));
         }},
        {"{\\s10\\qr\\sub0 Right;}", "Right",
         [](const RTFParagraphStyle& s) {
             EXPECT_EQ(s.getAlignment(), 3);
             EXPECT_TRUE(s.isScriptLevelDefined());
             EXPECT_EQ(s.getScriptLevel(), 0);
         }},
    };
    for (const Case& c : cases) {
        TextReader reader;
        // Each entry is read on its own, after a font table where \f0 is Helvetica and a colour
        // table whose colour 1 is red. The entry is followed by braces that close both the
        // stylesheet and the document.
        reader.parse(QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil Helvetica;}}{\\colortbl;\\red255\\green0\\blue0;}"
                                "{\\stylesheet")
                     + c.entry + "}}");
        const auto style = paragraphStyle(reader, QString::fromLatin1(c.name));
        ASSERT_TRUE(style) << c.entry;
        EXPECT_EQ(reader.getParagraphStyles().size(), 1u) << c.entry;
        // Every failure raised inside the check lambda is tagged with the entry being tested.
        SCOPED_TRACE(c.entry);
        c.check(*style);
    }
}

TEST(RTFReaderStyleSheet, Names)
{
    struct Case {
        const char* rtf;
        QStringList paragraphStyles;
        QStringList characterStyles;
    };
    const Case cases[] = {
        {"{\\stylesheet}", {}, {}},
        {"{\\stylesheet{\\s0\\fs20 Normal;}{\\s1\\fs40 Normal;}}", {"Normal"}, {}},
        // Escaped characters are part of the name.
        {"{\\stylesheet{\\s0 S\\}\\{\\\\par;}{\\*\\cs1 \\additive A\\{B;}}", {"S}{\\par"}, {"A{B"}},
        {"{\\stylesheet{\\s0 Caf\\'e9;}{\\s1 \\uc0\\u8364 uro;}{\\s2 x\\uc1\\u233?y;}}",
         {QStringLiteral("Caf\u00E9"), QStringLiteral("\u20ACuro"), QStringLiteral("x\u00E9y")},
         {}},
        {"{\\stylesheet{\\s0 \\uc0\\u-10179 \\uc0\\u-8704 ;}}", {QString::fromUtf8("\xF0\x9F\x98\x80")}, {}},
        {"{\\stylesheet{\\s0 \\uc0\\u-10179 x;}}", {QStringLiteral("\uFFFDx")}, {}},
        // A name broken by a line break is one name.
        {"{\\stylesheet{\\s0 Heading\r\n 1;}}", {"Heading 1"}, {}},
        // Text of a group inside the entry is not part of the name.
        {"{\\stylesheet{\\s1{\\*\\keycode \\shift n}heading 1;}}", {"heading 1"}, {}},
        // An entry without ";" still has its name; entries written without braces are separate styles.
        {"{\\stylesheet{\\s0 Bare}}", {"Bare"}, {}},
        {"{\\stylesheet\\s0 One;\\s1 Two;}", {"One", "Two"}, {}},
        // The data ends inside the stylesheet: what was read is kept.
        {"{\\stylesheet{\\s0 Cut", {"Cut"}, {}},
        {"{\\stylesheet{\\*\\cs3 Cut", {}, {"Cut"}},
        // Hostile numbers and skip counts.
        {"{\\stylesheet{\\s99999999999999999999\\fs-99999999999 \\u99999999 A\\uc-5\\u66 B;}}",
         {QStringLiteral("\uFFFDBB")}, {}},
        {"{\\stylesheet{\\s0 \\uc2147483647\\u67 never;}}", {QStringLiteral("C")}, {}},
    };
    for (const Case& c : cases) {
        TextReader reader;
        reader.parse(QByteArray("{\\rtf1") + c.rtf + "}");
        EXPECT_EQ(paragraphNames(reader), c.paragraphStyles) << c.rtf;
        EXPECT_EQ(characterNames(reader), c.characterStyles) << c.rtf;
        EXPECT_TRUE(reader.text.isEmpty()) << c.rtf;
    }
}

TEST(RTFReaderStyleSheet, UngroupedCharacterStyleEndsWithTheStylesheet)
{
    // The character style reads to the stylesheet's closing brace; reading must not go on past it.
    TextReader reader;
    reader.parse("{\\rtf1{\\stylesheet\\s0 One;\\cs1 Two;}{\\b after}}");
    EXPECT_EQ(paragraphNames(reader), QStringList({QStringLiteral("One")}));
    EXPECT_EQ(characterNames(reader), QStringList({QStringLiteral("Two")}));
    EXPECT_EQ(reader.text, QStringLiteral("after"));
}

TEST(RTFReaderStyleSheet, DeepNestingEndsCleanly)
{
    // Given a stylesheet that opens groups until the data ends
    const QByteArray rtf = "{\\rtf1{\\stylesheet{\\s0 A;}" + QByteArray(100000, '{') + "\\cs1 x";
    // The 100000 unclosed groups must neither stop the read with a failure nor lose the styles
    // read before and inside them.
    TextReader reader;
    reader.parse(rtf);
    EXPECT_EQ(paragraphNames(reader), QStringList({QStringLiteral("A")}));
    EXPECT_EQ(characterNames(reader), QStringList({QStringLiteral("x")}));
}

// Styles are written by RTFWriter and read back. The paragraph style gets number 0 and the
// character style number 1. A name containing braces and a backslash must survive the writer's
// escaping.
TEST(RTFReaderStyleSheet, ReadsTheWritersStylesheet)
{
    RTFWriter writer;
    auto body = std::make_shared<RTFParagraphStyle>(QStringLiteral("Body"));
    body->setAlignment(2);
    body->setLeftMargin(0.5);
    body->setFirstIndent(-0.25);
    body->setBeforeSpace(0.125);
    body->setAfterSpace(0.25);
    body->setLineSpacing(1.5);
    body->setFontName(QStringLiteral("Georgia"));
    body->setFontSize(14);
    body->setTextColor(Color(10, 20, 30));
    auto strong = std::make_shared<RTFCharacterStyle>(QStringLiteral("Strong {\\x}"));
    strong->setBold(true);
    strong->setCharacterSpacing(50);
    strong->setUnderline(true);
    writer.addParagraphStyle(body);
    writer.addCharacterStyle(strong);

    TextReader reader;
    // parse takes bytes, so the writer's QString is converted with toLatin1 first.
    reader.parse(writer.getRTF().toLatin1());
    ASSERT_EQ(reader.getParagraphStyles().size(), 1u);
    ASSERT_EQ(reader.getCharacterStyles().size(), 1u);
    const auto p = reader.getParagraphStyles().front();
    const auto c = reader.getCharacterStyles().front();
    EXPECT_EQ(p->getStyleName(), QStringLiteral("Body"));
    EXPECT_EQ(p->getStyleNumber(), 0);
    EXPECT_EQ(p->getAlignment(), 2);
    EXPECT_DOUBLE_EQ(p->getLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(p->getFirstIndent(), -0.25);
    EXPECT_DOUBLE_EQ(p->getBeforeSpace(), 0.125);
    EXPECT_DOUBLE_EQ(p->getAfterSpace(), 0.25);
    EXPECT_DOUBLE_EQ(p->getLineSpacing(), 1.5);
    EXPECT_EQ(p->getFontName(), QStringLiteral("Georgia"));
    EXPECT_EQ(p->getFontSize(), 14);
    EXPECT_EQ(p->getTextColor(), Color(10, 20, 30));
    EXPECT_EQ(c->getStyleName(), QStringLiteral("Strong {\\x}"));
    EXPECT_EQ(c->getStyleNumber(), 1);
    EXPECT_TRUE(c->getBold() && c->getUnderline());
    EXPECT_EQ(c->getCharacterSpacing(), 50);
    EXPECT_TRUE(reader.text.isEmpty());
}
