// Tests of the reader's control words: character, paragraph and page formatting, tab stops.
#include "RTFRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<RTFRecorder> read(const QByteArray& rtf)
{
    // The recorder parses the whole text and keeps every event. It is returned so the events can
    // be searched after parsing.
    auto r = std::make_unique<RTFRecorder>();
    r->parse(rtf);
    return r;
}

// The table starts with an empty entry, the automatic colour 0, so red is entry 1 and blue entry
// 2.
const QByteArray kColors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
// A table that does not begin with the empty, automatic entry.
const QByteArray kNoAuto = "{\\colortbl\\red0\\green0\\blue255;\\red255\\green0\\blue0;}";
const Color kRed(255, 0, 0);
const Color kBlue(0, 0, 255);

} // namespace

TEST(RTFReaderControlWords, CharacterWordsSetTheFormattingOfTheTextAfterThem)
{
    // Each case parses its own text and tests one condition on the formatting of the "x" that
    // follows.
    struct Case {
        QByteArray rtf; // the text "x" is inspected
        std::function<bool(const RTFStyleAttributes&)> holds;
        const char* what;
    };
    using S = const RTFStyleAttributes&;
    // \fs halves its parameter, so 24 gives 12; the huge parameter clamps to 2147483647 and halves
    // to 1073741824. Any nonzero parameter turns a toggle on, -1 included. \expndtw divides by 2.4
    // and truncates, so -60 gives -25 and 100 gives 41. \sub and \super give -1 or 1 for any
    // nonzero parameter. \shado stores 255 minus the parameter without clamping, so 300 gives -45.
    // \shadr50 and \shadx-30, that is 2.5 and -1.5 twentieths, are expected as 3.0 and -2.0. A \cf
    // past the table gives black.
    const Case cases[] = {
        {"\\fs24 x", [](S s) { return s.fontSize == 12; }, "fs24 is 12 points"},
        {"\\fs x", [](S s) { return s.fontSize == 0; }, "fs alone is 0"},
        {"\\fs99999999999999 x", [](S s) { return s.fontSize == 1073741824; }, "huge size saturates"},
        {"\\b x", [](S s) { return s.bold; }, "b on"},
        {"\\b1 x", [](S s) { return s.bold; }, "b1 on"},
        {"\\b-1 x", [](S s) { return s.bold; }, "b-1 on"},
        {"\\b\\b0 x", [](S s) { return !s.bold; }, "b0 off"},
        {"\\i\\ul\\strike x", [](S s) { return s.italic && s.underline && s.strikeThrough; }, "i ul strike"},
        {"\\ul\\ulnone x", [](S s) { return !s.underline; }, "ulnone"},
        {"\\expndtw-60 x", [](S s) { return s.characterSpacing == -25; }, "expndtw-60"},
        {"\\expndtw100 x", [](S s) { return s.characterSpacing == 41; }, "expndtw100"},
        {"\\super2 x", [](S s) { return s.scriptLevel == 1; }, "super2"},
        {"\\sub x", [](S s) { return s.scriptLevel == -1; }, "sub"},
        {"\\sub5 x", [](S s) { return s.scriptLevel == -1; }, "sub5"},
        {"\\super\\super0 x", [](S s) { return s.scriptLevel == 0; }, "super0"},
        {"\\super\\nosupersub x", [](S s) { return s.scriptLevel == 0; }, "nosupersub"},
        {"\\super\\b\\plain x", [](S s) { return s.scriptLevel == 0 && !s.bold; }, "plain ends script"},
        {"\\uc3\\plain x", [](S s) { return s.unicodeSkipCount == 3; }, "plain keeps uc"},
        {"\\cs7 x", [](S s) { return s.characterStyle == 7; }, "cs"},
        {kColors + "\\cf2 x", [](S s) { return s.textColor == kBlue && s.useForegroundColor; }, "cf2 blue"},
        {kColors + "\\cf1 x", [](S s) { return s.textColor == kRed; }, "cf1 red"},
        {kColors + "\\cf0 x",
         [](S s) { return s.textColor == Color::black() && s.useForegroundColor; }, "cf0 black"},
        {kColors + "\\cf9 x", [](S s) { return s.textColor == Color::black(); }, "cf9 black"},
        {kColors + "\\cb2\\chcbpat2 x",
         [](S s) { return !s.useBackgroundColor && s.backgroundColor == Color::black(); }, "cb no effect"},
        {kColors + "\\cf2\\plain x",
         [](S s) { return s.textColor == Color::black() && !s.useForegroundColor &&
                          s.backgroundColor == Color::white(); }, "plain resets colours"},
        {"\\shad x", [](S s) { return s.shadow; }, "shad"},
        {"\\shado64 x", [](S s) { return s.shadowOpacity == 191; }, "shado64"},
        {"\\shado300 x", [](S s) { return s.shadowOpacity == -45; }, "shado300"},
        {kColors + "\\shadc2 x", [](S s) { return s.shadowColor == kBlue && !s.shadow; }, "shadc"},
        {"\\shadr50\\shadx-30 x", [](S s) { return s.shadowBlur == 3.0 && s.shadowOffset == -2.0; }, "shadr"},
        {"{\\fonttbl{\\f1\\fcharset0 Times;}}\\f1 x",
         [](S s) { return s.font.font == "Times" && s.font.characterSet == 0; }, "f1"},
        {"\\f3 x", [](S s) { return s.font.font.isEmpty() && s.font.characterSet == -1; }, "unknown font"},
        // \pard gives colour number 0, the automatic entry, as \cf0 does (it gave the first colour the
        // table defines, so every paragraph after it took that colour); with or without that entry.
        {kColors + "\\cf2\\pard x",
         [](S s) { return s.textColor == Color::black() && s.backgroundColor == Color::white() && s.useForegroundColor; },
         "pard gives colour 0"},
        {kColors + "\\cf1\\plain\\pard x",
         [](S s) { return s.textColor == Color::black() && !s.useForegroundColor; }, "plain then pard"},
        {kNoAuto + "\\cf1 x", [](S s) { return s.textColor == kBlue; }, "no auto entry: cf1 the first colour"},
        {kNoAuto + "\\cf0 x", [](S s) { return s.textColor == Color::black(); }, "no auto entry: cf0 black"},
        {kNoAuto + "\\cf2\\pard x",
         [](S s) { return s.textColor == Color::black() && s.backgroundColor == Color::white(); },
         "no auto entry: pard as cf0"},
    };
    for (const Case& c : cases) {
        const auto r = read(c.rtf);
        // textEvent looks up the event for the text "x", and the assertion stops the case when
        // there is none.
        const auto* e = r->textEvent("x");
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_TRUE(c.holds(e->style)) << c.what;
    }
}

TEST(RTFReaderControlWords, ParagraphWordsSetTheParagraphAttributes)
{
    struct Case {
        QByteArray rtf;
        std::function<bool(const RTFParagraphAttributes&)> holds;
        const char* what;
    };
    using P = const RTFParagraphAttributes&;
    // The reader numbers alignment 0 to 3 for \ql, \qc, \qr and \qj, and 4 after \pard. \li, \fi,
    // \sl, \ri, \cbpat and \s leave their fields at 0.
    const Case cases[] = {
        {"\\ql x", [](P p) { return p.alignment == 0; }, "ql"},
        {"\\qc x", [](P p) { return p.alignment == 1; }, "qc"},
        {"\\qr x", [](P p) { return p.alignment == 2; }, "qr"},
        {"\\qj x", [](P p) { return p.alignment == 3; }, "qj"},
        {"\\qc\\pard x", [](P p) { return p.alignment == 4; }, "pard: none given"},
        {"\\sa120\\sb240 x", [](P p) { return p.afterspace == 120 && p.beforeSpace == 240; }, "sa sb"},
        {"\\li720\\fi-360\\sl360\\slmult1\\ri5\\cbpat3\\s2 x",
         [](P p) { return p.leftMargin == 0 && p.firstIndent == 0 && p.lineSpacing == 0 && p.rightMargin == 0; },
         "indents not read"},
        {"\\page x", [](P p) { return p.pageBreak; }, "page"},
        {"\\pagebb x", [](P p) { return p.pageBreak; }, "pagebb"},
        {"\\page\\par x", [](P p) { return !p.pageBreak; }, "par clears"},
        {"\\page\\line x", [](P p) { return !p.pageBreak; }, "line clears"},
        {"\\page\\uc1\\u8232? x", [](P p) { return p.pageBreak; }, "line separator keeps"},
    };
    for (const Case& c : cases) {
        const auto r = read(c.rtf);
        const auto* e = r->textEvent(" x") ? r->textEvent(" x") : r->textEvent("x");
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_TRUE(c.holds(e->paragraph)) << c.what;
    }
}

TEST(RTFReaderControlWords, ParagraphEndIsRaisedBeforePageBreakChanges)
{
    // \page raises a paragraph end before it sets the flag, and \par raises one carrying the flag
    // and then clears it, so the flags come out as false and then true.
    const auto r = read("a\\page b\\par c");
    std::vector<bool> breaks;
    for (const auto& e : r->events)
        if (e.kind == "par")
            breaks.push_back(e.paragraph.pageBreak);
    EXPECT_EQ(breaks, (std::vector<bool>{false, true}));
}

TEST(RTFReaderControlWords, TabStopWordsBuildOneEntryPerStop)
{
    struct Case {
        QByteArray rtf;
        std::vector<QString> stops;
    };
    // Each stop is "leader;position", and a leader applies only to the next \tx. \tqr or \tqc puts
    // a 0 ahead of the position digits. \pard drops the earlier stops, and an alignment word with
    // no \tx still makes the entry "0;0".
    const Case cases[] = {
        {"\\tx720\\tx1440 x", {"0;720", "0;1440"}},
        {"\\tldot\\tx1440\\tx2880 x", {"1;1440", "0;2880"}},
        {"\\tx720\\tx1440\\tx2160 x", {"0;720", "0;1440", "0;2160"}},
        {"\\tlul\\tx720 x", {"2;720"}},
        {"\\tlhyph\\tx1\\tlmdot\\tx2 x", {"3;1", "4;2"}},
        {"\\tqr\\tx9360 x", {"0;09360"}},
        {"\\tldot\\tx1440\\pard\\tqc\\tx720 x", {"1;0720"}},
        {"\\tqc x", {"0;0"}},
    };
    for (const Case& c : cases) {
        const auto r = read(c.rtf);
        ASSERT_NE(r->textEvent("x"), nullptr) << c.rtf.toStdString();
        EXPECT_EQ(r->textEvent("x")->paragraph.tabStops, c.stops) << c.rtf.toStdString();
    }
}

TEST(RTFReaderControlWords, PageWordsSetThePageSetup)
{
    // Page words land in the document attributes of the final "end" event, and the negative bottom
    // margin is kept as read.
    const auto r = read("\\paperw11906\\paperh16838\\margl1000\\margr1100\\margt1200\\margb-1300");
    const RTFDocumentAttributes& d = r->events.back().document;
    EXPECT_EQ(r->events.back().kind, "end");
    EXPECT_EQ(d, (RTFDocumentAttributes{11906, 16838, 1000, 1100, 1200, -1300}));
}

TEST(RTFReaderControlWords, ScriptValueReadsTheParameterText)
{
    // scriptValue returns the given direction when the parameter text is empty or blank, 0 when it
    // reads as zero ("-0" included), and the direction for any other number.
    EXPECT_EQ(RTFReader::scriptValue(1, ""), 1);
    EXPECT_EQ(RTFReader::scriptValue(1, " "), 1);
    EXPECT_EQ(RTFReader::scriptValue(1, "0"), 0);
    EXPECT_EQ(RTFReader::scriptValue(-1, "5"), -1);
    EXPECT_EQ(RTFReader::scriptValue(-1, "-0"), 0);
    EXPECT_TRUE(RTFReader::booleanValue(-3));
    EXPECT_FALSE(RTFReader::booleanValue(0));
}
