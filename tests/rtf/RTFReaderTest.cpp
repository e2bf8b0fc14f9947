// Tests of the RTF reader core: events, groups, ignorable groups, decoding of text, \'hh and \u runs.
#include "RTFRecorder.h"
#include "RuntimeException.h"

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

} // namespace

TEST(RTFReader, EmptyTextRaisesStartThenEndWithTheDefaultPageSetup)
{
    const auto r = read("");
    ASSERT_EQ(r->events.size(), 2u);
    EXPECT_EQ(r->events[0].kind, "start");
    EXPECT_EQ(r->events[1].kind, "end");
    const RTFDocumentAttributes& d = r->events[1].document;
    EXPECT_EQ(d.pageWidth, 12240);
    EXPECT_EQ(d.pageHeight, 15840);
    EXPECT_EQ(d.leftMargin, 1440);
    EXPECT_EQ(d.rightMargin, 1440);
    EXPECT_EQ(d.topMargin, 1440);
    EXPECT_EQ(d.bottomMargin, 1440);
}

TEST(RTFReader, RaisesTheContentOfTheText)
{
    struct Case {
        QByteArray rtf;
        QString flat;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi x}", "x"},
        {"{\\*\\generator abc;}text", "text"},
        {"{\\*\\foo {\\bar x} y} z", " z"},
        // Header, footer, footnote and annotation groups are destinations even without \\*; without the
        // fix their text was read into the body.
        {"{\\header page x}", ""},
        {"a{\\footnote {\\chftn} note\\par}b{\\headerl L}{\\footerf F}{\\atnid ME}{\\annotation n}c", "abc"},
        // Tables: a cell ends with a tab, a row and a section with a paragraph end; without the fix the cells
        // ran together ("1:1Cell"). The text for readers without nested tables is not read.
        {"\\trowd\\cellx100\\cellx200\\intbl 1:1\\cell Cell\\cell\\row x\\sect y", u("1:1\tCell\t¶x¶y")},
        {"a\\nestcell b\\nestrow{\\nonesttables dup\\par}c", u("a\tb¶c")},
        // A word written with capitals is one word: without the fix the letters after the first were text.
        {"a\\ApplyBrkRules b\\Par c", u("ab¶c")},
        // A NUL in the text never reaches the document.
        {QByteArray("a\0b\\u0?c", 8), "abc"},
        // Unicode: the fallback is skipped, \uc0 has none, negative values are 16-bit.
        {"\\uc1\\u233?", u("é")},
        {"\\uc0\\u233?", u("é?")},
        {"\\u-3913?", QString(QChar(0xF0B7))},
        {"\\u233?\\u234?", u("éê")},
        {"\\uc1\\u8232?", u("¶")},
        {"\\uc1\\u8233?", QString(QChar(0x2029))},
        // The characters past the fallback follow the Unicode character.
        {"it\\uc1\\u8217?s", u("it’s")},
        {"\\uc1\\u233?abc", u("éabc")},
        {"\\uc1\\u233\\'e9", u("é")},
        {"{\\uc2\\u233 x}y", u("éy")},
        {"\\u233", u("é")},
        {"\\u233 \\uc1", u("é")},
        // Surrogate pairs are joined; lone surrogates and values outside Unicode give U+FFFD.
        {"\\u-10179?\\u-8704?", u("😀")},
        {"x\\uc0\\u-10179 \\uc0\\u-8704 y", u("x😀y")},
        {"\\u233?\\uc0 x", u("éx")},
        {"\\u-10179?x", u("\xEF\xBF\xBDx")},
        {"\\u-8704?", u("\xEF\xBF\xBD")},
        {"\\u-70000?", u("\xEF\xBF\xBD")},
        {"\\u1114112?", u("\xEF\xBF\xBD")},
        {"\\u99999999999999999999?", u("\xEF\xBF\xBD")},
        // Characters that control words stand for.
        {"\\tab\\lquote\\rquote\\ldblquote\\rdblquote", "\t''\"\""},
        {"\\bullet\\endash\\emdash\\emspace\\enspace\\qmspace",
         QString::fromStdU32String(U"\u2022\u2013\u2014\u2003\u2002\u2001")},
        {"a\\par b\\line c\\page d\\pagebb e\\pAR f", u("a¶b¶c¶d¶e¶f")},
        {"a\\\nb", u("a¶b")},
        {"a\\\rb", u("a¶b")}, // a backslash before a CR ends a paragraph as one before a LF does
        {"{\\*\\generator x\\par}", ""},
        {"{\\*\\generator x\\\n}", u("¶")},
        {"a\\~b\\_c\\-d", "a~b_c-d"},
        {"{\\*\\x \\~\\_\\-\\\\}", ""},
        {"\\\\\\{\\}", "\\{}"},
        {"\\bin4 abcd", ""},
        {"\\ansicpg1251\\up6 x", "x"},
        {"a\\'", "a"},
        {"a\\'zz b", "az b"},
        // Math destinations are skipped to the end of their group.
        {"{\\mmath{\\ml x}y}z", "z"},
        {"{\\info{\\title My script}{\\author someone}}after", "after"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.rtf)->flat(), c.flat) << c.rtf.toStdString();
}

TEST(RTFReader, UnicodeRunAndTheTextAfterItAreSeparateSegments)
{
    const auto r = read("\\uc0\\u233?");
    std::vector<QString> texts;
    for (const auto& e : r->events)
        if (e.kind == "text")
            texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<QString>{u("é"), "?"}));
}

TEST(RTFReader, UnicodeFallbackAndItsRestKeepTheFormatting)
{
    // Without the fix, the rest after the fallback reset the character formatting.
    const auto r = read("{\\b it\\uc1\\u8217?s more}");
    const auto* rest = r->textEvent("s more");
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(rest->style.bold);
    EXPECT_EQ(r->flat(), u("it’s more"));
}

TEST(RTFReader, DecodesTextWithTheFontOrDocumentCharacterSet)
{
    struct Case {
        QByteArray rtf;
        QString flat;
    };
    const QByteArray fonts = "{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset128 M;}{\\f2\\fcharset204 C;}"
                             "{\\f3\\fcharset238 E;}{\\f4\\fcharset161 G;}{\\f5\\fcharset5 X;}"
                             "{\\f6\\fcharset77 R;}{\\f7\\fcharset134 S;}{\\f8\\fcharset162 T;}{\\f9 N;}}";
    const Case cases[] = {
        {"{\\rtf1\\ansi \\'e9}", u("é")},
        {"{\\rtf1 \\'e9t\\'e9}", u("été")}, // no character set word: code page 1252
        {"{\\rtf1\\mac \\'8e}", u("é")},
        {"{\\rtf1\\pc \\'82}", u("é")},
        {"{\\rtf1\\pca \\'82}", u("é")},
        {"{\\rtf1\\ansi " + fonts + "\\f0\\'e9}", u("é")},
        {"{\\rtf1\\ansi " + fonts + "\\f1\\'82\\'a0}", u("あ")},
        {"{\\rtf1\\ansi " + fonts + "\\f2\\'cf\\'f0\\'e8}", u("При")},
        {"{\\rtf1\\ansi " + fonts + "\\f3\\'b9}", u("ą")},
        {"{\\rtf1\\ansi " + fonts + "\\f4\\'e1}", u("α")},
        // A character set without a decoder reads in the document's: without the fix the text was dropped.
        {"{\\rtf1\\ansi " + fonts + "\\f5\\'e9x}", u("éx")},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset255 T;}{\\f1\\fcharset256 M;}}\\f0\\'e9\\f1\\'e8}", u("éè")},
        {"{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset256 M;}}\\f0\\'8e}", u("é")},
        // \\ansicpg sets the code page of fonts that name none, or the ANSI or default set; without the fix
        // "\\'d3" gave "Ó".
        {"{\\rtf1\\ansi\\ansicpg1251 \\'d3}", u("У")},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset1 B;}}\\f0\\'d3\\f1\\'d3}",
         u("УУ")},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset238 E;}}\\f0\\'b9}", u("ą")},
        {"{\\rtf1\\ansi\\ansicpg99999 \\'e9}", u("é")},
        // The Symbol font's own characters: without the fix the list bullet "\\'b7" came out as "·".
        {"{\\rtf1\\ansi{\\fonttbl{\\f3\\fcharset2 Symbol;}}\\f3\\'b7\\'61\\'a3 \\u-3913?}", u("•α≤ •")},
        {"{\\rtf1\\ansi " + fonts + "\\f6\\'8e}", u("é")},
        {"{\\rtf1\\ansi " + fonts + "\\f7\\'c4\\'e3}", u("你")},
        {"{\\rtf1\\ansi " + fonts + "\\f8\\'fe}", u("ş")},
        {"{\\rtf1\\ansi " + fonts + "\\f9\\'e9}", u("é")},
        // Raw bytes in text runs decode the same way as \'hh.
        {"{\\rtf1\\ansi " + fonts + "\\f2 \xcf}", u("П")},
        // The hex run is decoded as a whole, across line breaks.
        {"{\\rtf1\\ansi " + fonts + "\\f1\\'82\r\n\\'a0}", u("あ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.rtf)->flat(), c.flat) << c.rtf.toStdString();
}

TEST(RTFReader, GroupsRestoreTheCharacterFormatting)
{
    auto r = read("{\\rtf1\\ansi {\\b bold} plain}");
    ASSERT_NE(r->textEvent("bold"), nullptr);
    EXPECT_TRUE(r->textEvent("bold")->style.bold);
    ASSERT_NE(r->textEvent(" plain"), nullptr);
    EXPECT_FALSE(r->textEvent(" plain")->style.bold);

    r = read("{\\rtf1\\ansi\\super x{\\b y}z}");
    ASSERT_NE(r->textEvent("z"), nullptr);
    EXPECT_EQ(r->textEvent("z")->style.scriptLevel, 1);
    EXPECT_FALSE(r->textEvent("z")->style.bold);
}

TEST(RTFReader, ParagraphFormattingIsNotRestoredByGroups)
{
    const auto r = read("{\\qc a}b");
    ASSERT_NE(r->textEvent("b"), nullptr);
    EXPECT_EQ(r->textEvent("b")->paragraph.alignment, RTFUtilities::AlignCenter);
}

TEST(RTFReader, StrayClosingBraceFailsAfterTheContentBeforeIt)
{
    RTFRecorder r;
    EXPECT_THROW(r.parse("{a}b}c"), OutOfBoundsException);
    EXPECT_EQ(r.flat(), "ab");
    EXPECT_NE(r.events.back().kind, "end");
}

TEST(RTFReader, DeepNestingIsReadWithoutRecursionOrUnboundedState)
{
    const int depth = 200000;
    const QByteArray rtf = QByteArray(depth, '{') + "\\b x" + QByteArray(depth, '}') + "y";
    const auto r = read(rtf);
    EXPECT_EQ(r->flat(), "xy");
    ASSERT_NE(r->textEvent("y"), nullptr);
    EXPECT_FALSE(r->textEvent("y")->style.bold);

    // Unclosed groups end with the data, not with a failure.
    EXPECT_EQ(read(QByteArray(depth, '{') + "z")->flat(), "z");
}

TEST(RTFReader, ConsumeGroupPassesOverOneWholeGroupOrOneToken)
{
    struct Exposed : RTFRecorder {
        using RTFReader::ConsumeGroup;
        using RTFReader::iGroupLevel;
    };
    struct Case {
        QByteArray rtf;
        QByteArray next; // the data of the token read after ConsumeGroup; empty at the end
    };
    const Case cases[] = {{"{a{b}c}d", "d"}, {"\\b x", "x"}, {"{a{b", ""}};
    for (const Case& c : cases) {
        Exposed reader;
        RTFLexer lexer(c.rtf);
        reader.ConsumeGroup(lexer);
        RTFLexer::Token t;
        const bool more = lexer.NextToken(t);
        EXPECT_EQ(more ? lexer.GetData(t.data) : QByteArray(), c.next) << c.rtf.toStdString();
        EXPECT_EQ(reader.iGroupLevel, 0);
    }
}
