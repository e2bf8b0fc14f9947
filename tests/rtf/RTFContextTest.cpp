// Tests of one writer context: how its fields render as RTF and which fonts and colours it reports.
#include "RTFContext.h"

#include "RTFWriter.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

const QString EOL = RTFWriter::EndOfLine;

// The RTF of the context that the setters address after `setup`, once the writer has built its tables.
QString contextRTF(RTFWriter& writer)
{
    writer.getRTF();
    return writer.getContext().getRTF(writer);
}

} // namespace

TEST(RTFContext, RendersItsFields)
{
    struct Case {
        const char* name;
        std::function<void(RTFWriter&)> setup;
        const char* rtf;
    };
    // Context alignments map 0 to \ql, 2 to \qr and 3 to \qf, and 7 matches none and writes
    // nothing. Line spacing is multiplied by 240 and rounded, so 1.5 gives 360 and 1.15 gives 276.
    // Character spacing is multiplied by 2.4, so 10 gives 24, and it replaces \kerning0.
    const Case cases[] = {
        {"fresh", [](RTFWriter&) {}, "\\kerning0 "},
        {"alignments",
         [](RTFWriter& w) { w.setAlignment(3); }, "\\qf \\kerning0 "},
        {"left", [](RTFWriter& w) { w.setAlignment(0); }, "\\ql \\kerning0 "},
        {"unknown alignment", [](RTFWriter& w) { w.setAlignment(7); }, "\\kerning0 "},
        {"line spacing 1.5", [](RTFWriter& w) { w.setLineSpacing(1.5); }, "\\sl360 \\slmult1 \\kerning0 "},
        {"line spacing 1.15 rounds", [](RTFWriter& w) { w.setLineSpacing(1.15); }, "\\sl276 \\slmult1 \\kerning0 "},
        {"line spacing 0 and negative spacing are not written",
         [](RTFWriter& w) {
             w.setLineSpacing(0);
             w.setBeforeSpace(-0.5);
             w.setAfterSpace(-1);
         },
         "\\kerning0 "},
        {"paragraph lengths in truncated twips",
         [](RTFWriter& w) {
             // Lengths in inches are multiplied by 1440 and truncated, so 0.7 and 0.35 give 1007
             // and 503 because the products fall just under 1008 and 504 in floating point. 0.57
             // gives 820 from 820.8, and negative margins and indents are kept.
             w.setBeforeSpace(0.7);
             w.setAfterSpace(0.35);
             w.setLeftMargin(-0.5);
             w.setRightMargin(0.57);
             w.setFirstIndent(-0.25);
         },
         "\\sb1007 \\sa503 \\li-720 \\ri820 \\fi-360 \\kerning0 "},
        {"page break first",
         [](RTFWriter& w) {
             // \page is written first with no trailing blank, so it runs straight into \qr, which
             // alignment 2 gives.
             w.setPageBreak();
             w.setAlignment(2);
         },
         "\\page\\qr \\kerning0 "},
        {"paragraph background",
         [](RTFWriter& w) { w.setParagraphBackgroundColor(Color(0, 0, 0)); }, "\\cbpat1 \\kerning0 "},
        {"character words in order",
         [](RTFWriter& w) {
             // The setters run in the reverse of the output order. Black is the only colour
             // collected here, so it is \cf1.
             w.setUnderline();
             w.setStrikeThrough();
             w.setItalic();
             w.setBold();
             w.setFontSize(12);
             w.setFont(QStringLiteral("F"));
             w.setForegroundColor(Color(0, 0, 0));
         },
         "\\f0 \\fs24 \\b \\kerning0 \\i \\ul \\strike \\cf1 "},
        {"character spacing 10", [](RTFWriter& w) { w.setCharacterSpacing(10); }, "\\expndtw24 "},
        {"character spacing -50", [](RTFWriter& w) { w.setCharacterSpacing(-50); }, "\\expndtw-120 "},
        {"plain shadow",
         [](RTFWriter& w) {
             // Opacity is written inverted, so 255 gives \shado0. An offset of zero writes no
             // \shadx here, unlike the style record.
             w.setShadow();
             w.setShadowOpacity(255);
         },
         "\\kerning0 \\shad \\shadc1 \\shado0 "},
        {"shadow details",
         [](RTFWriter& w) {
             // Offset 2 and blur 1.5 are written in twentieths, as \shadx40 and \shadr30. Opacity
             // 128 becomes 255 - 128 = 127, and the blue shadow colour is entry 2.
             w.setShadow();
             w.setShadowOffset(2);
             w.setShadowBlur(1.5);
             w.setShadowOpacity(128);
             w.setShadowColor(Color(0, 0, 255));
         },
         "\\kerning0 \\shad \\shadx40 \\shadr30 \\shadc2 \\shado127 "},
        {"superscript takes the size",
         [](RTFWriter& w) {
             // The script size replaces the font size, so 9 gives \fs18 and not the \fs24 of size
             // 12.
             w.setFontSize(12);
             w.setSuperscript(9);
         },
         "\\fs18 \\kerning0 \\super "},
        {"subscript", [](RTFWriter& w) { w.setSubscript(10); }, "\\fs20 \\kerning0 \\sub "},
        {"background colour twice",
         [](RTFWriter& w) { w.setBackgroundColor(Color(0, 0, 0)); }, "\\kerning0 \\chshdng0\\chcbpat1 \\cb1 "},
        {"tab stops",
         [](RTFWriter& w) {
             // Stops keep the order they were added in, not the order of their positions. Leader
             // kind 1 writes \tldot, 2 \tlul, 3 \tlhyph and 4 \tlmdot, while 0 and 9 write none.
             // Positions are multiplied by 1440 and truncated, so 1.25 gives 1800 and 0.7 gives
             // 1007.
             w.addTabStop(1, 1.25);
             w.addTabStop(0, 0.7);
             w.addTabStop(2, 1);
             w.addTabStop(3, 2);
             w.addTabStop(4, 3);
             w.addTabStop(9, 0.5);
         },
         "\\kerning0 \\tldot\\tx1800 \\tx1007 \\tlul\\tx1440 \\tlhyph\\tx2880 \\tlmdot\\tx4320 \\tx720 "},
        {"text last",
         [](RTFWriter& w) {
             // The text is written after the tab stops even though it was set before them.
             w.setText(U"Hi");
             w.addTabStop(0, 1);
         },
         "\\kerning0 \\tx1440 Hi"},
        {"picture wins over text",
         [](RTFWriter& w) {
             w.setText(U"Hi");
             // The picture bytes are written as given and the text is not written at all.
             w.setPicture(QByteArrayLiteral("\\pict \\pngblip \\picw2 \\pich3 00"));
         },
         "\\kerning0 \\pict \\pngblip \\picw2 \\pich3 00"},
        {"link ignores the character formatting",
         [](RTFWriter& w) {
             w.setBold();
             w.setFont(QStringLiteral("F"));
             w.setHyperLink(QStringLiteral("x"));
             w.setText(U"Go");
             w.setSuperscript(8);
         },
         "{\\field{\\*\\fldinst{HYPERLINK \"x\"}}{\\fldrslt \\ul \\cf2 Go}}\\super "},
    };
    // Each case opens a paragraph in a new writer, so the setters address that paragraph's
    // context.
    for (const Case& c : cases) {
        RTFWriter writer;
        writer.newParagraph();
        c.setup(writer);
        EXPECT_EQ(contextRTF(writer), QString::fromLatin1(c.rtf)) << c.name;
    }
}

TEST(RTFContext, LinkItemInTheLinkColour)
{
    // Given three colours ahead of it, the link colour is entry 5.
    RTFWriter writer;
    writer.newParagraph();
    writer.setForegroundColor(Color(1, 0, 0));
    writer.setBackgroundColor(Color(2, 0, 0));
    writer.setParagraphBackgroundColor(Color(3, 0, 0));
    // startGroup makes the link an item inside the paragraph, so the paragraph's three colours are
    // collected ahead of the link colour.
    writer.startGroup();
    writer.setHyperLink(QStringLiteral("example-address"));
    writer.setText(U"Go");
    EXPECT_EQ(contextRTF(writer),
              QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"example-address\"}}{\\fldrslt \\ul \\cf5 Go}}"));
}

TEST(RTFContext, ParagraphWithAnItem)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.setAlignment(1);
    writer.setBeforeSpace(0.5);
    // Setters called before startGroup fill the paragraph, and those after it fill the item. The
    // paragraph's words come first, then EndOfLine, then the item in its own braces; alignment 1
    // gives \qc here and 0.5 inch gives \sb720.
    writer.startGroup();
    writer.setFont(QStringLiteral("F"));
    writer.setFontSize(12);
    writer.setText(U"Hi");
    writer.endGroup();
    EXPECT_EQ(contextRTF(writer), QStringLiteral("\\qc \\sb720 \\kerning0 ") + EOL + QStringLiteral("{\\f0 \\fs24 \\kerning0 Hi}"));
}

TEST(RTFContext, ReportsFontsAndColoursOfItsItems)
{
    RTFContext paragraph;
    paragraph.font = QStringLiteral("A");
    paragraph.shadow = true;
    paragraph.shadowColor = Color(4, 4, 4);
    paragraph.useParagraphBackgroundColor = true;
    paragraph.paragraphBackgroundColor = Color(3, 3, 3);
    RTFContext& item = paragraph.newSubcontext();
    item.font = QStringLiteral("B");
    item.useForegroundColor = true;
    item.foregroundColor = Color(2, 2, 2);
    item.useBackgroundColor = true;
    item.backgroundColor = Color(1, 1, 1);
    item.foregroundColor = Color(2, 2, 2);
    RTFContext& unused = paragraph.newSubcontext();
    unused.foregroundColor = Color(9, 9, 9); // not in use: not reported

    RTFWriterTable fonts;
    RTFWriterTable colors;
    // Fonts come from the paragraph first, then its items. Colours come in this order: paragraph
    // background, paragraph shadow, then the item's background before its foreground. A colour is
    // reported only when its use flag, or shadow, is set.
    paragraph.findFontNames(fonts);
    paragraph.findColors(colors);
    EXPECT_EQ(fonts.keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(colors.keys(), QStringList({QStringLiteral("3 3 3"), QStringLiteral("4 4 4"), QStringLiteral("1 1 1"),
                                          QStringLiteral("2 2 2")}));
}

TEST(RTFContext, CopyCompareAndDump)
{
    RTFContext a;
    a.bold = true;
    a.font = QStringLiteral("F");
    a.leftMargin = 1;
    a.shadowOpacity = 7;
    a.text = QStringLiteral("abc");

    RTFContext b;
    // Operator_Compare returns -1 when the attributes differ and 0 when they match.
    EXPECT_EQ(b.Operator_Compare(a), -1);
    // copyAttributes takes formatting fields such as bold and shadow opacity but leaves margins
    // and text alone. That is enough for b to compare equal to a.
    b.copyAttributes(a);
    EXPECT_TRUE(b.bold);
    EXPECT_EQ(b.shadowOpacity, 7);
    EXPECT_EQ(b.leftMargin, 0); // indents are not copied
    EXPECT_TRUE(b.text.isEmpty());
    EXPECT_EQ(b.Operator_Compare(a), 0);
    b.italic = true;
    EXPECT_EQ(b.Operator_Compare(a), -1);

    // Two one-character texts, one a tab, count as equal whatever their formatting.
    RTFContext tab;
    tab.text = QStringLiteral("\t");
    RTFContext letter;
    letter.text = QStringLiteral("x");
    letter.bold = true;
    EXPECT_EQ(tab.Operator_Compare(letter), 0);

    // The dump names bold without a value and lists a fixed set of fields; alignment 4 is what a
    // new context holds.
    EXPECT_EQ(a.dump(), QStringLiteral("  bold\n  character spacing = 0\n  font = F\n  font size = 0\n"
                                       "  before space = 0\n  after space = 0\n  alignment = 4\n"
                                       "  character style name = \n  paragraph style name = \n  text = abc\n"));
}
