// Tests of the RTF writer: document framing, font and colour tables, stylesheet, escaping and page setup.
#include "RTFWriter.h"

#include "RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// The writer's line separator; expected texts below are built from it.
const QString EOL = RTFWriter::EndOfLine;

// The page setup of a writer whose page was never set: one-inch margins of 1440 twips on a page
// 12240 by 15840 twips, which is 8.5 by 11 inches.
QString pageSetup()
{
    return EOL + QStringLiteral("\\margl1440 \\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 ");
}

// The font table of a writer's output: from "{\fonttbl " to the line break after it.
QString fontTable(const QString& rtf)
{
    const qsizetype start = rtf.indexOf(QStringLiteral("{\\fonttbl "));
    return rtf.mid(start, rtf.indexOf(EOL, start) - start);
}

QString colorTable(const QString& rtf)
{
    const qsizetype start = rtf.indexOf(QStringLiteral("{\\colortbl "));
    return rtf.mid(start, rtf.indexOf(EOL, start) - start);
}

} // namespace

TEST(RTFWriter, NewWriterWritesTheEmptyDocument)
{
    RTFWriter writer;
    // Even with no content, the output holds the empty font table, a colour table of an empty
    // entry, black and blue, and the page setup.
    EXPECT_EQ(writer.getRTF(),
              QStringLiteral("{\\rtf1 \\ansi \\deff0 ") + EOL + QStringLiteral("{\\fonttbl }") + EOL
                  + QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}") + pageSetup()
                  + QStringLiteral("}"));
}

TEST(RTFWriter, AskingTwiceGivesTheSameText)
{
    // Without clearing its pieces, the second call answered the whole document twice over.
    RTFWriter writer;
    writer.newParagraph();
    writer.startGroup();
    writer.setFont(QStringLiteral("Times"));
    writer.setText(U"x");
    const QString first = writer.getRTF();
    EXPECT_EQ(writer.getRTF(), first);
}

TEST(RTFWriter, SetTextEscapes)
{
    struct Case {
        std::u32string text;
        const char* rtf;
    };
    const Case cases[] = {
        {U"a\\b{c}", "a\\\\b\\{c\\}"},
        {U"tab\there", "tab\there"},
        {U"\u00E9", "\\'E9"},
        {U"\u00A0\u00FF", "\\'A0\\'FF"},
        // 128 to 159 would read back as the code page's letters (\'80 is the euro sign in code page 1252).
        {U"\u0080\u009F", "\\uc0\\u128 \\uc0\\u159 "},
        {U"\u0100", "\\uc0\\u256 "},
        {U"\u20AC", "\\uc0\\u8364 "},
        {U"\u7FFF", "\\uc0\\u32767 "},
        {U"\u8000", "\\uc0\\u-32768 "},
        {U"\uFF21", "\\uc0\\u-223 "},
        {U"\uFFFF", "\\uc0\\u-1 "},
        // Above U+FFFF: a UTF-16 surrogate pair, each half its own escape.
        {U"\U0001F600", "\\uc0\\u-10179 \\uc0\\u-8704 "},
        {U"\U00010000", "\\uc0\\u-10240 \\uc0\\u-9216 "},
        {U"\U0010FFFF", "\\uc0\\u-9217 \\uc0\\u-8193 "},
        // Values that are no character are written as the replacement character.
        {std::u32string(1, char32_t(0x110000)), "\\uc0\\u-3 "},
        {std::u32string(1, char32_t(0xD800)), "\\uc0\\u-3 "},
        {U"", ""},
    };
    for (const Case& c : cases) {
        RTFWriter writer;
        writer.newParagraph();
        writer.setText(c.text);
        // With no group open, setText sets the paragraph's own text, read back here in its escaped
        // form.
        EXPECT_EQ(writer.getContext().text, QString::fromLatin1(c.rtf)) << c.rtf;
    }
}

TEST(RTFWriter, ParagraphsAreFramedAndItemsAreGroups)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.startGroup();
    writer.setText(U"Hi");
    writer.endGroup();
    writer.startGroup();
    writer.setText(U"\t");
    writer.endGroup();
    writer.newParagraph();
    writer.setAlignment(1);

    const QString content = writer.getRTF().section(pageSetup(), 1);
    // Each paragraph is a {\pard ... \par} group and each item a group on its own line. Alignment
    // 1, set after the second newParagraph, shows as \qc in that paragraph's opening; the final }
    // closes the document.
    EXPECT_EQ(content, EOL + QStringLiteral("{\\pard \\kerning0 ") + EOL + QStringLiteral("{\\kerning0 Hi}") + EOL
                           + QStringLiteral("{\\kerning0 \t}") + EOL + QStringLiteral("\\par}") + EOL
                           + QStringLiteral("{\\pard \\qc \\kerning0 ") + EOL + QStringLiteral("\\par}}"));
}

TEST(RTFWriter, SettersAddressTheOpenGroupThenTheParagraph)
{
    RTFWriter writer;
    writer.setFontSize(9); // default context: no content of its own
    writer.newParagraph();
    writer.startGroup();
    writer.setText(U"one");
    writer.setText(U"two"); // replaces
    writer.setBold();
    writer.startGroup(); // a sibling: the first keeps what it had
    writer.setItalic();
    writer.endGroup();
    writer.endGroup(); // nothing open: no effect
    writer.setUnderline(); // the paragraph
    writer.startGroup();
    writer.newParagraph(); // closes the open group
    writer.setStrikeThrough();

    const QString content = writer.getRTF().section(pageSetup(), 1);
    EXPECT_EQ(content, EOL + QStringLiteral("{\\pard \\kerning0 \\ul ") + EOL + QStringLiteral("{\\b \\kerning0 two}")
                           + EOL + QStringLiteral("{\\kerning0 \\i }") + EOL + QStringLiteral("{\\kerning0 }") + EOL
                           + QStringLiteral("\\par}") + EOL + QStringLiteral("{\\pard \\kerning0 \\strike ") + EOL
                           + QStringLiteral("\\par}}"));
    // The size of 9 set before any paragraph, which would be \fs18 in half points, appears nowhere
    // in the body.
    EXPECT_FALSE(content.contains(QStringLiteral("\\fs18")));
}

TEST(RTFWriter, DefaultFontIsFontZero)
{
    // Given a default font Helvetica and paragraphs in Times and Helvetica
    RTFWriter writer;
    // Set before any paragraph, this becomes the default font and so takes number 0.
    writer.setFont(QStringLiteral("Helvetica"));
    writer.newParagraph();
    writer.setFont(QStringLiteral("Times"));
    writer.newParagraph();
    writer.setFont(QStringLiteral("helvetica")); // names compare without regard to case
    const QString rtf = writer.getRTF();

    EXPECT_EQ(fontTable(rtf), QStringLiteral("{\\fonttbl {\\f0\\fnil Helvetica;}{\\f1\\fnil Times;}}"));
    EXPECT_EQ(writer.getFontNumber(QStringLiteral("Helvetica")), QStringLiteral("\\f0"));
    EXPECT_EQ(writer.getFontNumber(QStringLiteral("TIMES")), QStringLiteral("\\f1"));
    // Each paragraph's font appears as its number in that paragraph's opening.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\pard \\f0 \\kerning0 ")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\pard \\f1 \\kerning0 ")));
}

TEST(RTFWriter, WithoutDefaultFontTheFirstFontIsZero)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.startGroup();
    // With no default font, numbers follow first use: Courier 0, Arial 1, and the later "courier"
    // reuses 0.
    writer.setFont(QStringLiteral("Courier"));
    writer.endGroup();
    writer.startGroup();
    writer.setFont(QStringLiteral("Arial"));
    writer.endGroup();
    writer.startGroup();
    writer.setFont(QStringLiteral("courier"));
    const QString rtf = writer.getRTF();
    EXPECT_EQ(fontTable(rtf), QStringLiteral("{\\fonttbl {\\f0\\fnil Courier;}{\\f1\\fnil Arial;}}"));
    // A font or colour that was never used is not in the tables, and looking it up throws.
    EXPECT_THROW(writer.getFontNumber(QStringLiteral("Nowhere")), OutOfBoundsException);
    EXPECT_THROW(writer.getColorNumber(Color(1, 2, 3)), OutOfBoundsException);
}

TEST(RTFWriter, ColourTableAndLinkColour)
{
    struct Case {
        std::vector<Color> colours;
        const char* table;
        const char* linkColour;
    };
    // Entry 0 is empty and entry 1 is black in each case. Used colours follow in first-use order,
    // and pure blue is appended last for links unless already present. The link colour number is
    // blue's index: 2 when empty, 3 once orange takes 2.
    const Case cases[] = {
        {{}, "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}", "2"},
        {{Color(255, 128, 0)}, "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green128\\blue0;\\red0\\green0\\blue255;}",
         "3"},
        // Pure blue among the colours: no second blue, and links use that entry.
        {{Color(0, 0, 255), Color(9, 9, 9)},
         "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red9\\green9\\blue9;}", "2"},
        // Black again, and a colour differing only in transparency, are not added twice.
        {{Color(0, 0, 0), Color(9, 9, 9), Color(9, 9, 9, 200)},
         "{\\colortbl ;\\red0\\green0\\blue0;\\red9\\green9\\blue9;\\red0\\green0\\blue255;}", "3"},
    };
    for (const Case& c : cases) {
        RTFWriter writer;
        writer.newParagraph();
        for (const Color& colour : c.colours) {
            // Each startGroup opens a new item, so each colour is set on a group of its own.
            writer.startGroup();
            writer.setForegroundColor(colour);
        }
        const QString rtf = writer.getRTF();
        EXPECT_EQ(colorTable(rtf), QString::fromLatin1(c.table)) << c.table;
        EXPECT_EQ(writer.GetHyperLinkColorNumber(), QString::fromLatin1(c.linkColour)) << c.table;
    }
}

TEST(RTFWriter, StylesheetNumbersParagraphStylesThenCharacterStyles)
{
    RTFWriter writer;
    // The character style is added first, yet paragraph styles are numbered first: Normal 0,
    // Heading 1, then Emphasis 2.
    auto emphasis = std::make_shared<RTFCharacterStyle>(QStringLiteral("Emphasis"));
    emphasis->setItalic(true);
    auto normal = std::make_shared<RTFParagraphStyle>(QStringLiteral("Normal"));
    auto heading = std::make_shared<RTFParagraphStyle>(QStringLiteral("Heading"));
    heading->setAlignment(2);
    heading->setBold(true);
    writer.addCharacterStyle(emphasis);
    writer.addParagraphStyle(normal);
    writer.addParagraphStyle(heading);
    writer.newParagraph();
    // Style names are looked up without regard to case, so "heading" finds Heading.
    writer.setParagraphStyle(QStringLiteral("heading"));
    writer.startGroup();
    writer.setCharacterStyle(QStringLiteral("Emphasis"));
    writer.setText(U"x");
    writer.startGroup();
    writer.setCharacterStyle(QStringLiteral("Missing")); // no such style: no reference

    const QString rtf = writer.getRTF();
    // Paragraph styles are written as \sN entries with their attributes before the name; character
    // styles are written as \*\csN with \additive.
    EXPECT_TRUE(rtf.contains(EOL + QStringLiteral("{\\stylesheet ") + EOL + QStringLiteral("{\\s0 \\kerning0 Normal;}")
                             + EOL + QStringLiteral("{\\s1 \\qc \\b \\kerning0 Heading;}") + EOL
                             + QStringLiteral("{\\*\\cs2 \\additive \\kerning0 \\i Emphasis;}}")))
        << qPrintable(rtf);
    EXPECT_EQ(heading->getStyleNumber(), 1);
    EXPECT_EQ(emphasis->getStyleNumber(), 2);
    // The paragraph opening carries the style number followed by that style's attributes, and the
    // item likewise carries \cs2 and its attributes. The group naming a missing style has no \cs
    // at all.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\pard \\s1 \\qc \\b \\kerning0 \\kerning0 ") + EOL
                             + QStringLiteral("{\\cs2 \\kerning0 \\i \\kerning0 x}") + EOL
                             + QStringLiteral("{\\kerning0 }")))
        << qPrintable(rtf);
    // The stylesheet comes after the colour table and before the page setup.
    EXPECT_LT(rtf.indexOf(QStringLiteral("{\\colortbl")), rtf.indexOf(QStringLiteral("{\\stylesheet")));
    EXPECT_LT(rtf.indexOf(QStringLiteral("{\\stylesheet")), rtf.indexOf(QStringLiteral("\\margl")));
    // An unknown paragraph style name gives an empty string, whereas an unknown font lookup
    // throws.
    EXPECT_EQ(writer.getParagraphStyle(QStringLiteral("none")), QString());
}

TEST(RTFWriter, StylesFontsAndColoursReachTheTables)
{
    // A style's colour and font that no paragraph uses must still be in the tables, or the lookup throws.
    RTFWriter writer;
    auto body = std::make_shared<RTFParagraphStyle>(QStringLiteral("Body"));
    body->setTextColor(Color(10, 20, 30));
    auto strong = std::make_shared<RTFCharacterStyle>(QStringLiteral("Strong"));
    strong->setFontName(QStringLiteral("Georgia"));
    strong->setShadow(true);
    strong->setShadowColor(Color(1, 1, 1));
    strong->setBackgroundColor(Color(2, 2, 2));
    writer.addParagraphStyle(body);
    writer.addCharacterStyle(strong);
    // No paragraph is written; adding the styles alone fills both tables.
    const QString rtf = writer.getRTF();
    EXPECT_EQ(fontTable(rtf), QStringLiteral("{\\fonttbl {\\f0\\fnil Georgia;}}"));
    // The character style's background 2,2,2 and shadow 1,1,1 come before the paragraph style's
    // 10,20,30, and link blue is last at entry 5.
    EXPECT_EQ(colorTable(rtf), QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;\\red2\\green2\\blue2;"
                                              "\\red1\\green1\\blue1;\\red10\\green20\\blue30;\\red0\\green0\\blue255;}"));
    // The styles refer to those entries: \cf4 for Body's text colour, \cb2 and \shadc3 for Strong,
    // and \f0 for Georgia.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\s0 \\kerning0 \\cf4 Body;}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\*\\cs1 \\additive \\f0 \\kerning0 \\cb2 \\shad \\shadx0 \\shadc3 Strong;}")));
}

TEST(RTFWriter, InformationGroup)
{
    struct Case {
        QString creator, version;
        const char* group;
    };
    // With both values empty no group is written. With either one present, both keywords are
    // written, an empty value leaving just the space. Braces and backslashes in the creator are
    // escaped.
    const Case cases[] = {
        {QString(), QString(), nullptr},
        {QStringLiteral("Orvela"), QStringLiteral("6.1.0"), "{\\info \\company Orvela \\version 6.1.0}"},
        {QString(), QStringLiteral("6"), "{\\info \\company  \\version 6}"},
        {QStringLiteral("A}{\\b"), QString(), "{\\info \\company A\\}\\{\\\\b \\version }"},
    };
    for (const Case& c : cases) {
        RTFWriter writer;
        writer.setInfoGroup(c.creator, c.version);
        const QString rtf = writer.getRTF();
        if (!c.group) {
            EXPECT_FALSE(rtf.contains(QStringLiteral("\\info")));
            continue;
        }
        // The group sits between a closing brace and the page setup.
        EXPECT_TRUE(rtf.contains(QStringLiteral("}") + EOL + QString::fromLatin1(c.group) + pageSetup()))
            << qPrintable(rtf);
    }
}

TEST(RTFWriter, PageSetupInTwips)
{
    RTFWriter writer;
    // setDocumentMargins takes left, right, top and bottom. 0.7 inches truncates to 1007 twips and
    // 0.35 to 503, and the 8.5 by 14 page becomes 12240 by 20160.
    writer.setPageSize(8.5, 14);
    writer.setDocumentMargins(0.7, 0.5, 0.35, 1);
    EXPECT_TRUE(writer.getRTF().endsWith(
        EOL + QStringLiteral("\\margl1007 \\margr720 \\margt503 \\margb1440 \\paperw12240 \\paperh20160 }")));
}

TEST(RTFWriter, HostileNamesCannotBreakTheGroups)
{
    // Names from imported files were written as they stood, so a brace closed the font table early.
    RTFWriter writer;
    const QString font = QStringLiteral("Bad}{\\b Font\u00E9");
    auto style = std::make_shared<RTFParagraphStyle>(QStringLiteral("S}{\\par"));
    writer.addParagraphStyle(style);
    writer.newParagraph();
    writer.startGroup();
    writer.setFont(font);
    writer.endGroup();
    writer.startGroup();
    writer.setHyperLink(QStringLiteral("http://x/\"a\"}{\\\u20AC"));
    writer.setText(U"Go");
    const QString rtf = writer.getRTF();

    // Braces and the backslash get a backslash each and é becomes \'E9, so the name cannot end the
    // table early.
    EXPECT_EQ(fontTable(rtf), QStringLiteral("{\\fonttbl {\\f0\\fnil Bad\\}\\{\\\\b Font\\'E9;}}"));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\s0 \\kerning0 S\\}\\{\\\\par;}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"http://x/%22a%22\\}\\{\\\\\\uc0\\u8364 \"}}"
                                            "{\\fldrslt \\ul \\cf2 Go}}")))
        << qPrintable(rtf);

    // Every brace that is not escaped is balanced.
    int depth = 0;
    // A backslash skips the character after it, so escaped braces are not counted. Depth never
    // dropping below zero and ending at zero means every group closes.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == QLatin1Char('\\'))
            ++i;
        else if (rtf[i] == QLatin1Char('{'))
            ++depth;
        else if (rtf[i] == QLatin1Char('}')) {
            EXPECT_GE(--depth, 0) << i;
        }
    }
    EXPECT_EQ(depth, 0);
    // Output is plain ASCII.
    for (QChar ch : rtf)
        EXPECT_LT(ch.unicode(), 128);
}

TEST(RTFWriter, ItemBeforeTheFirstParagraphFeedsTheTablesOnly)
{
    RTFWriter writer;
    // A group opened before any paragraph is never written into the body, but its font and colour
    // still enter the tables.
    writer.startGroup();
    writer.setFont(QStringLiteral("Early"));
    writer.setForegroundColor(Color(5, 6, 7));
    writer.setText(U"not written");
    const QString rtf = writer.getRTF();
    EXPECT_EQ(fontTable(rtf), QStringLiteral("{\\fonttbl {\\f0\\fnil Early;}}"));
    EXPECT_TRUE(colorTable(rtf).contains(QStringLiteral("\\red5\\green6\\blue7;")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("not written")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\pard")));
}

TEST(RTFWriter, NullStylesAreRefused)
{
    RTFWriter writer;
    EXPECT_THROW(writer.addCharacterStyle(nullptr), NilObjectException);
    EXPECT_THROW(writer.addParagraphStyle(nullptr), NilObjectException);
}
