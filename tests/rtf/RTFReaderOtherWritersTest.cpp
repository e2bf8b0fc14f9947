// Tests of what RTF files written by other programs hold: pictures in shapes, the default font, footnote
// marks, hidden text, the symbol fonts, escaped line ends and destinations written without \*.
#include "RTFEncoding.h"
#include "RTFRecorder.h"
#include "RTFUtilities.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<RTFRecorder> read(const QByteArray& rtf)
{
    auto r = std::make_unique<RTFRecorder>();
    r->parse(rtf);
    return r;
}

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray pngHex(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return RTFUtilities::binaryToHex(bytes);
}

} // namespace

TEST(RTFReaderOtherWriters, PicturesInShapesAreReadAndTheirOldStyleCopiesSkipped)
{
    const QByteArray png = pngHex(12, 7);
    const QByteArray other = pngHex(3, 3);
    // As one word processor writes every picture: the picture in a \shppict group, then an old-style copy.
    const QByteArray word = "{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}}\\picscalex100"
                            "\\pngblip\\bliptag1{\\*\\blipuid 0a1b}" + png + "}}{\\nonshppict{\\pict\\wmetafile8 "
                            "0100" + other + "}}";
    struct Case {
        QByteArray rtf;
        QString flat;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi a" + word + "b}", u("a[12×7]b")},
        // A \nonshppict copy alone (from a reader of the old kind) is never shown.
        {"{\\rtf1\\ansi a{\\nonshppict{\\pict\\pngblip " + other + "}}b}", u("ab")},
        // Other ignorable groups that hold pictures stay skipped.
        {"{\\rtf1\\ansi a{\\*\\listpicture{\\pict\\pngblip " + png + "}}b}", u("ab")},
        {"{\\rtf1\\ansi a{\\*\\unknown{\\*\\shppict{\\pict\\pngblip " + png + "}}}b}", u("ab")},
        // In a field result, as before.
        {"{\\rtf1\\ansi{\\field{\\*\\fldinst INCLUDEPICTURE x}{\\fldrslt " + word + "}}}", u("[12×7]")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.rtf)->flat(), c.flat) << c.rtf.left(120).toStdString();
}

TEST(RTFReaderOtherWriters, TextWithoutAFontTakesTheDocumentDefault)
{
    const auto r = read("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Garamond;}}"
                        "a{\\f0 b}c\\f0 d\\plain e{\\f7 f}}");
    const auto fontOf = [&](const char* text) {
        const auto* e = r->textEvent(QString::fromLatin1(text));
        return e ? e->style.font.font : QStringLiteral("<none>");
    };
    EXPECT_EQ(fontOf("a"), "Garamond");
    EXPECT_EQ(fontOf("b"), "Arial");
    EXPECT_EQ(fontOf("c"), "Garamond");
    EXPECT_EQ(fontOf("d"), "Arial");
    EXPECT_EQ(fontOf("e"), "Garamond"); // \plain goes back to the default font, not to none
    EXPECT_EQ(fontOf("f"), "");         // a font the table lacks stays unnamed
    // The default font's character set decodes the text set in it.
    EXPECT_EQ(read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 C;}}\\'cf}")->flat(), u("П"));
    // Without \deff nothing changes.
    const auto plain = read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}x}");
    ASSERT_NE(plain->textEvent("x"), nullptr);
    EXPECT_EQ(plain->textEvent("x")->style.font.font, "");
}

TEST(RTFReaderOtherWriters, PlainEndsSuperscriptAndSubscript)
{
    // A list number after a subscript item: without the fix "2." came out lowered.
    const auto r = read("{\\rtf1\\ansi H{\\sub 2}O\\sub x\\plain 2.\\super y\\plain z}");
    for (const char* text : {"2.", "z"}) {
        ASSERT_NE(r->textEvent(text), nullptr) << text;
        EXPECT_EQ(r->textEvent(text)->style.scriptLevel, 0) << text;
    }
    EXPECT_EQ(r->textEvent("x")->style.scriptLevel, -1);
    EXPECT_EQ(r->textEvent("y")->style.scriptLevel, 1);
}

TEST(RTFReaderOtherWriters, SymbolFontsDecodeToTheCharactersTheyShow)
{
    const QByteArray fonts = "{\\fonttbl{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}"
                             "{\\f3\\fcharset2 Zapf Dingbats;}{\\f4\\fcharset2 ZapfDingbatsITC;}"
                             "{\\f5\\fcharset2 Webdings;}{\\f6\\fcharset2 Wingdings 2;}{\\f7\\fcharset0 Wingdings;}"
                             "{\\f8\\fnil\\fcharset2 Zapf Dingbats{\\*\\falt Monotype Sorts};}}";
    struct Case {
        QByteArray body;
        QString flat;
    };
    const Case cases[] = {
        {"\\f1\\'a7\\'b7\\'61", u("♣•α")},
        // Word's list bullets: without the fix the square bullet came out as a card suit.
        {"\\f2\\'a7\\'6c\\'fc\\'d8\\'76\\'71", u("▪●✔⮚❖❑")},
        {"\\f2\\'41\\'4a\\'28\\'b7", u("✌☺🕿🕐")},
        {"\\f2\\u-3988?\\u61607?", u("●▪")}, // private-range characters map through the same table
        {"\\f3\\'41\\'6c\\'a8\\'33", u("✡●♣✓")},
        {"\\f4\\'48\\'d5", u("★→")},
        // A font named with an alternative: every dingbat came in as its letter without the fix.
        {"\\f8\\'41\\'6c\\'33", u("✡●✓")},
        // An unknown symbol font keeps each character's code; so does its private-range form.
        {"\\f5\\'6c\\'3d", u("l=")},
        {"\\f6\\'97\\u61550?", u("—n")},
        // A font that names another character set is not read as a symbol font, except for the private-range
        // characters of a symbol font known by name.
        {"\\f7\\'6c\\'e9\\u61548?", u("lé●")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read("{\\rtf1\\ansi" + fonts + c.body + "}")->flat(), c.flat) << c.body.toStdString();
}

// A converter writes a symbol font's characters as Unicode: Symbol's list bullet as \u183, or in the private
// range as \u61623 or \u-3913. Without the mend \u183 stayed "·", and the font's other codes theirs, where the
// same byte written \'b7 gave "•".
TEST(RTFReaderOtherWriters, UnicodeCharactersOfASymbolFontDecodeAsItsBytesDo)
{
    const QByteArray fonts = "{\\fonttbl{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}"
                             "{\\f3\\fcharset2 Zapf Dingbats;}{\\f4 Symbol;}{\\f5 Wingdings;}{\\f6 Zapf Dingbats;}"
                             "{\\f7\\froman\\fcharset0 Times New Roman;}{\\f8\\fswiss Arial;}"
                             "{\\f9\\fcharset128 Symbol;}{\\f10\\fcharset2 Webdings;}}";
    struct Case {
        QByteArray body;
        QString flat;
    };
    const Case cases[] = {
        {"\\f1\\'b7", u("•")},
        {"\\f1\\uc1\\u183?", u("•")},
        {"\\f1\\uc0\\u183 ", u("•")},
        {"\\f1\\uc1\\u183\\'b7\\u97?", u("•α")}, // the fallback byte is skipped, not read twice
        {"\\f1\\u-3913?\\u61623?", u("••")},      // the private-range mirror
        {"\\f1\\u945?\\u8226?\\u9?", u("α•\t")}, // outside the font's range: as written
        {"\\f2\\u108?\\u167?\\u-3988?", u("●▪●")},
        {"\\f3\\u65?\\u108?\\u51?", u("✡●✓")},
        // A symbol font known by name is one when the table gives no character set, in both forms.
        {"\\f4\\'b7\\u183?\\u97?", u("••α")},
        {"\\f5\\'6c\\u167?", u("●▪")},
        {"\\f6\\u108?", u("●")},
        // Other fonts keep the character: a Western font, one without a set, and a symbol font's name given
        // another set, whose private-range characters alone map.
        {"\\f7\\u183?", u("·")},
        {"\\f8\\u183?\\'b7", u("··")},
        {"\\f9\\u183?\\u-3913?", u("·•")},
        // A symbol font without a table keeps each code.
        {"\\f10\\u183?\\u108?", u("·l")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read("{\\rtf1\\ansi" + fonts + c.body + "}")->flat(), c.flat) << c.body.toStdString();
}

TEST(RTFReaderOtherWriters, SymbolFontTablesByName)
{
    EXPECT_EQ(RTFEncoding::symbolFont("Symbol"), RTFEncoding::symbol());
    EXPECT_EQ(RTFEncoding::symbolFont("WINGDINGS"), RTFEncoding::wingdings());
    EXPECT_EQ(RTFEncoding::symbolFont("ITC Zapf Dingbats"), RTFEncoding::zapfDingbats());
    EXPECT_EQ(RTFEncoding::symbolFont("Marlett"), RTFEncoding::codePage(1252));
    // Every byte of the tables gives a character, and none a control character other than those below 0x20.
    for (const RTFEncoding& e : {RTFEncoding::symbol(), RTFEncoding::wingdings(), RTFEncoding::zapfDingbats()}) {
        for (int b = 0x20; b <= 0xFF; ++b) {
            const char32_t c = e.character(static_cast<unsigned char>(b));
            EXPECT_TRUE(c >= 0x20 && !(c >= 0x7F && c < 0xA0)) << e.name().constData() << " " << b;
        }
        EXPECT_EQ(e.character(0x20), U' ');
    }
    EXPECT_EQ(RTFEncoding::wingdings().decode("\x9f\x81"), u("•①"));
    EXPECT_EQ(RTFEncoding::zapfDingbats().decode("\xac\xc0\xfe"), u("①➀➾"));
}

TEST(RTFReaderOtherWriters, AFontsOwnCharacterSetWinsOverADoubleByteCodePage)
{
    struct Case {
        QByteArray rtf;
        QString flat;
    };
    const Case cases[] = {
        // Without the fix "\'a9" in the Western font paired up as Big5 and gave U+FFFD.
        {"{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset136 M;}}\\f0\\'a9 \\f1\\'a7\\'da}",
         u("© 我")},
        {"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset0 A;}}\\f0 caf\\'e9}", u("café")},
        {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset0 A;}}\\f0\\'b1}", u("±")},
        {"{\\rtf1\\ansi\\ansicpg949{\\fonttbl{\\f0\\fcharset0 A;}}\\f0\\'ae}", u("®")},
        // The default set (1) and fonts without a set still follow the document's code page.
        {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset1 A;}{\\f1 B;}}\\f0\\'c4\\'e3\\f1\\'c4\\'e3}",
         u("你你")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.rtf)->flat(), c.flat) << c.rtf.toStdString();
}

TEST(RTFReaderOtherWriters, FootnoteMarksStayInTheBody)
{
    struct Case {
        QByteArray body;
        QString flat;
    };
    const Case cases[] = {
        {"Text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} The note.} goes on.", u("Text1 goes on.")},
        // The mark and the note inside one group, the note ignorable (as another word processor writes it).
        {"A{\\super\\chftn{\\*\\footnote\\chftn\\pard note}}B{\\super\\chftn{\\*\\footnote\\chftn x}}C",
         u("A1B2C")},
        // Endnotes are numbered on their own; \ftnstart sets the first number.
        {"\\ftnstart5 a{\\super\\chftn}{\\footnote x}b{\\super\\chftn}{\\footnote\\ftnalt y}"
         "c{\\super\\chftn}{\\footnote z}",
         u("a5b1c6")},
        // A mark written as the note's own number is text as it stands.
        {"see{\\super 3}{\\footnote{\\super 3} n}.", u("see3.")},
        // The document's numbering of the marks: endnotes in Roman numerals were numbered 1, 2, 3 without the fix.
        {"\\aftnnrlc a{\\super\\chftn}{\\footnote\\ftnalt x}b{\\super\\chftn}{\\footnote\\ftnalt y}"
         "c{\\super\\chftn}{\\footnote\\ftnalt z}d{\\super\\chftn}{\\footnote w}",
         u("aibiiciiid1")},
        {"\\ftnnauc\\aftnnruc\\aftnstart4 a{\\super\\chftn}{\\footnote x}b{\\super\\chftn}{\\footnote\\ftnalt y}"
         "c{\\super\\chftn}{\\footnote z}",
         u("aAbIVcB")},
        {"\\ftnnrlc\\ftnnar a{\\super\\chftn}{\\footnote x}", u("a1")},
    };
    for (const Case& c : cases) {
        const auto r = read("{\\rtf1\\ansi " + c.body + "}");
        EXPECT_EQ(r->flat(), c.flat) << c.body.toStdString();
    }
    // The mark carries the formatting in effect.
    const auto r = read("{\\rtf1\\ansi x{\\super\\chftn}{\\footnote n}}");
    ASSERT_NE(r->textEvent("1"), nullptr);
    EXPECT_EQ(r->textEvent("1")->style.scriptLevel, 1);
}

TEST(RTFReaderOtherWriters, ABackslashBeforeAnyLineEndEndsTheParagraph)
{
    for (const QByteArray& end : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
        EXPECT_EQ(read("{\\rtf1\\ansi A\\" + end + "B}")->flat(), u("A¶B")) << end.size();
        EXPECT_EQ(read("{\\rtf1\\ansi A\\" + end + "\\" + end + "B}")->flat(), u("A¶¶B"));
        // Inside an ignorable group it is read as the one before a LF always was.
        EXPECT_EQ(read("{\\rtf1\\ansi A{\\*\\x y\\" + end + "z}B}")->flat(), u("A¶B"));
    }
}

TEST(RTFReaderOtherWriters, HiddenTextIsNotRead)
{
    const QByteArray png = pngHex(4, 4);
    struct Case {
        QByteArray body;
        QString flat;
    };
    const Case cases[] = {
        {"a{\\v hidden}b", u("ab")},
        {"a\\v b\\v0 c", u("ac")},
        {"a\\v1 b\\plain c", u("ac")},
        // Words that stand for characters, escaped characters, tabs and pictures are hidden too.
        {"a{\\v\\tab\\emdash\\~\\\\\\{\\u233?{\\pict\\pngblip " + png + "}}b", u("ab")},
        // Paragraph ends stay, so no paragraph runs into the next.
        {"a{\\v note\\par}b", u("a¶b")},
        // A table-of-contents entry's hidden page reference, as one word processor writes it.
        {"Intro{\\v  PAGEREF _Toc1 \\\\h }\\tab 3", u("Intro\t3")},
        // A table of contents' entry: a link whose text holds a page reference field, its instruction hidden
        // or not.
        {"{\\field{\\*\\fldinst HYPERLINK \\\\l \"_Toc1\"}{\\fldrslt Intro\\tab {\\field{\\*\\fldinst {\\v "
         "PAGEREF _Toc1 \\\\h }}{\\fldrslt 3}}}}.",
         u("Intro\t3.")},
        {"{\\field{\\*\\fldinst HYPERLINK \\\\l \"_Toc2\"}{\\fldrslt Two\\tab {\\field{\\*\\fldinst "
         "PAGEREF _Toc2 \\\\h }{\\fldrslt 4}}}}",
         u("Two\t4")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read("{\\rtf1\\ansi " + c.body + "}")->flat(), c.flat) << c.body.toStdString();
}

TEST(RTFReaderOtherWriters, NoControlCharacterButTheTabIsRead)
{
    // Written as characters, as hexadecimal bytes or raw: a cell mark, field marks, a start of heading, a DEL.
    const auto r = read("{\\rtf1\\ansi a\\u7?b\\'13c\\'14\\'15d\x01\x7f" "e\\tab f"
                        "\\u9?g\\uc0\\u8232 h}");
    EXPECT_EQ(r->flat(), u("abcde\tf\tg¶h"));
}

TEST(RTFReaderOtherWriters, DestinationsWithoutTheirMarkAreSkipped)
{
    // As a damaged file holds them: the destinations' hexadecimal and XML text used to come in as body text.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\themedata 504b030414000600}{\\colorschememapping 3c3f786d6c}"
        "{\\datastore 0105000002000000}{\\latentstyles\\lsdstimax376{\\lsdlockedexcept Normal;heading 1;}}"
        "{\\listtable{\\list{\\listlevel{\\leveltext\\'02\\'00.;}}{\\listname ;}}}{\\listoverridetable x}"
        "{\\rsidtbl\\rsid123}{\\xmlnstbl{\\xmlns1 http://x}}{\\generator Writer 1.0;}"
        "{\\bkmkstart _Toc1}Body{\\bkmkend _Toc1} text}";
    EXPECT_EQ(read(rtf)->flat(), u("Body text"));
    // The word in running text, not opening a group, does not swallow what follows.
    EXPECT_EQ(read("{\\rtf1\\ansi a\\themedata b{\\b c}d}")->flat(), u("abcd"));

    // The mark that lost its backslash: a group opening with "*" and a word the body does not read is
    // ignorable (its hexadecimal came in as text without the fix); a word the body reads keeps the "*" as text.
    struct Case {
        QByteArray body;
        QString flat;
    };
    const Case cases[] = {
        {"a{*\\themedata 504b0304{\\x 1}14000600}b", u("ab")},
        {"a{*\\unknownword 3c3f786d6c}b", u("ab")},
        {"a{*\\footnote note}b", u("ab")},
        {"a{*\\b bold}b", u("a*boldb")},
        {"a{* star}b{*}c", u("a* starb*c")},
        {"a*\\x b", u("a*b")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read("{\\rtf1\\ansi " + c.body + "}")->flat(), c.flat) << c.body.toStdString();
}

TEST(RTFReaderOtherWriters, TheTextOfShapesIsReadWhereTheShapeStands)
{
    // A positioned frame or text box as an office suite writes it: without the fix the text inside the
    // shape's ignorable instructions was lost.
    struct Case {
        QByteArray body;
        QString flat;
    };
    const Case cases[] = {
        {"Before {\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn fillColor}{\\sv 255}}{\\shptxt \\pard Frame {\\b text}\\par "
         "second\\par}}}after",
         u("Before Frame text¶second¶after")},
        // The copy for readers without shapes is not read a second time; a shape without text keeps it.
        {"a{\\shp{\\*\\shpinst{\\shptxt box\\par}}{\\shprslt{\\pard box\\par}}}b", u("abox¶b")},
        {"a{\\shp{\\*\\shpinst{\\sp{\\sn x}{\\sv 1}}}{\\shprslt old}}b", u("aoldb")},
        // Ignorable groups inside the text stay ignorable, and the rest of the instructions after the text too.
        {"a{\\shp{\\*\\shpinst{\\shptxt x{\\*\\bkmkstart y}z}{\\sp{\\sn n}{\\sv v}}}}b", u("axzb")},
        // The text of a shape in a shape.
        {"{\\shp{\\*\\shpinst{\\shptxt o{\\shp{\\*\\shpinst{\\shptxt i}}}p}}}", u("oip")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read("{\\rtf1\\ansi " + c.body + "}")->flat(), c.flat) << c.body.toStdString();
    // The text's own formatting holds in it and ends with it.
    const auto r = read("{\\rtf1\\ansi {\\shp{\\*\\shpinst{\\shptxt \\b in}}}out}");
    ASSERT_NE(r->textEvent("in"), nullptr);
    EXPECT_TRUE(r->textEvent("in")->style.bold);
    EXPECT_FALSE(r->textEvent("out")->style.bold);
}
