// Tests of the RTF import into a document: content at the caret, the paragraph and character state it
// applies, the page setup and named styles, whole-document loads and the hand-written corpus.
#include "FTCharacterStyle.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "ImportControl.h"
#include "QtTextMetrics.h"
#include "RTFUtilities.h"
#include "RuntimeException.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <functional>
#include <string>
#include <vector>

namespace {

// A reader that changes the paragraph state just before each paragraph end, as RTF words this reader
// does not take from the body would.
class StateReader : public VuvRtfReader {
public:
    using VuvRtfReader::VuvRtfReader;
    std::function<void(RTFParagraphAttributes&)> change;

protected:
    void NewParagraph() override
    {
        if (change)
            change(getCurrentParagraphAttributes());
        VuvRtfReader::NewParagraph();
    }
};

class VuvRtfReaderTest : public ::testing::Test {
protected:
    VuvRtfReaderTest()
    {
        control.doc = &doc;
        doc.addNewParagraph(nullptr);
        doc.setInsertionPoint(int64_t(0), int64_t(0), false);
    }

    // The first paragraph holds `text`, right-aligned with double spacing, and the caret stands at `offset`.
    void start(const std::u32string& text, int64_t offset)
    {
        const auto p = doc.getParagraph(0);
        p->insertString(0, text);
        p->setAlignment(FTParagraph::Alignment_Type::Right);
        p->setLineSpacing(2.0);
        doc.setInsertionPoint(int64_t(0), offset, false);
    }
    void insert(const QByteArray& rtf)
    {
        VuvRtfReader reader(&doc, false, false);
        reader.parse(rtf);
    }
    std::vector<std::u32string> texts()
    {
        std::vector<std::u32string> v;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            v.push_back(doc.getParagraph(i)->getText(false));
        return v;
    }
    std::pair<int64_t, int64_t> caret()
    {
        const FTInsertionOffset c = doc.getInsertionOffset();
        return {c.paragraph, c.offset};
    }
    // The first run of the paragraph holding exactly `text`.
    FTStyleRun* run(int64_t paragraph, const std::u32string& text)
    {
        const auto p = doc.getParagraph(paragraph);
        for (int64_t i = 0; i < p->getItemCount(); ++i)
            if (auto* r = dynamic_cast<FTStyleRun*>(p->getItem(i).get()); r && r->getText(false) == text)
                return r;
        return nullptr;
    }
    std::vector<std::shared_ptr<FTTabStop>> ownStops(int64_t paragraph)
    {
        std::vector<std::shared_ptr<FTTabStop>> v;
        for (const auto& stop : doc.getParagraph(paragraph)->getTabStops())
            if (!stop->isDefault)
                v.push_back(stop);
        return v;
    }

    ImportControl control;
    FTDocument doc{&control, control.BackgroundColor()};
};

using Alignment = FTParagraph::Alignment_Type;

} // namespace

TEST_F(VuvRtfReaderTest, TextWithoutParagraphEndJoinsTheCaretParagraph)
{
    start(U"Hello World", 6);
    insert("{\\rtf1\\ansi\\qc A}");
    EXPECT_EQ(texts(), std::vector<std::u32string>{U"Hello AWorld"});
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(7)));
    // Inserted into the middle of a paragraph with content: its own attributes stay.
    EXPECT_EQ(doc.getParagraph(0)->getAlignment(), Alignment::Right);
    EXPECT_EQ(doc.getParagraph(0)->getLineSpacing(), 2.0);
    EXPECT_EQ(control.updates, 1);
}

TEST_F(VuvRtfReaderTest, ParagraphEndsSplitAtTheCaret)
{
    struct Case {
        std::u32string text;
        int64_t offset;
        QByteArray rtf;
        std::vector<std::u32string> paragraphs;
        std::pair<int64_t, int64_t> caret;
        Alignment first, last;
    };
    const Case cases[] = {
        // The first paragraph keeps its attributes, the second takes the RTF's state.
        {U"Hello World", 6, "{\\rtf1\\ansi\\qc A\\par B}", {U"Hello A", U"BWorld"}, {1, 1}, Alignment::Right,
         Alignment::Center},
        // At a paragraph's start, or into an empty one, the first paragraph takes the RTF's state too.
        {U"Hello World", 0, "{\\rtf1\\ansi\\qc A\\par B}", {U"A", U"BHello World"}, {1, 1}, Alignment::Center,
         Alignment::Center},
        {U"", 0, "{\\rtf1\\ansi\\qc A\\par B}", {U"A", U"B"}, {1, 1}, Alignment::Center, Alignment::Center},
        // Ending with a paragraph mark, the text after the caret stands alone in a copy of the last state.
        {U"Hello World", 6, "{\\rtf1\\ansi A\\par\\qc B\\par}", {U"Hello A", U"B", U"World"}, {2, 0},
         Alignment::Right, Alignment::Center},
        // A line break and a page break end a paragraph as a paragraph mark does.
        {U"", 0, "{\\rtf1\\ansi A\\line B\\page C}", {U"A", U"B", U"C"}, {2, 1}, Alignment::Left, Alignment::Left},
    };
    for (const Case& c : cases) {
        doc.clearParagraphs();
        doc.addNewParagraph(nullptr);
        start(c.text, c.offset);
        insert(c.rtf);
        EXPECT_EQ(texts(), c.paragraphs) << c.rtf.toStdString();
        EXPECT_EQ(caret(), c.caret) << c.rtf.toStdString();
        EXPECT_EQ(doc.getParagraph(0)->getAlignment(), c.first) << c.rtf.toStdString();
        EXPECT_EQ(doc.getParagraph(doc.getParagraphCount() - 1)->getAlignment(), c.last) << c.rtf.toStdString();
    }
    // After a page break the next paragraph starts a page.
    EXPECT_FALSE(doc.getParagraph(1)->getPageBreak());
    EXPECT_TRUE(doc.getParagraph(2)->getPageBreak());
}

TEST_F(VuvRtfReaderTest, CharacterStateBecomesTheRunsLook)
{
    insert("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}{\\f1 System;}}\\f0\\fs24 a{\\super b}{\\fs2\\super c}\\~\\_"
           "{\\b\\i\\ul\\strike d}{\\f1 e}x\\tab y}");
    const auto p = doc.getParagraph(0);
    // Non-breaking space and hyphen arrive as ordinary ones; a tab is a tab item between two runs.
    EXPECT_EQ(p->getText(false), U"abc -dex\ty");
    ASSERT_NE(run(0, U"a"), nullptr);
    EXPECT_EQ(run(0, U"a")->font(), QStringLiteral("Courier"));
    EXPECT_EQ(run(0, U"a")->getFontSize(), 12);
    // A superscript at 12 points is 7 points; at 1 point it is 0, which means the control's default.
    ASSERT_NE(run(0, U"b"), nullptr);
    EXPECT_EQ(run(0, U"b")->getFontSize(), 7);
    ASSERT_NE(run(0, U"c"), nullptr);
    EXPECT_EQ(run(0, U"c")->getFontSize(), control.DefaultFontSize());
    ASSERT_NE(run(0, U"d"), nullptr);
    EXPECT_TRUE(run(0, U"d")->bold() && run(0, U"d")->italic() && run(0, U"d")->underline() && run(0, U"d")->strikeThrough());
    // "System" becomes the control's font.
    ASSERT_NE(run(0, U"e"), nullptr);
    EXPECT_EQ(run(0, U"e")->font(), QStringLiteral("Arial"));
    int64_t tabs = 0;
    for (int64_t i = 0; i < p->getItemCount(); ++i)
        tabs += dynamic_cast<FTTab*>(p->getItem(i).get()) != nullptr;
    EXPECT_EQ(tabs, 1);
}

// Given RTF whose colour table names colours, when a paragraph after \pard sets no colour, then its text is
// in the default colour, as after \cf0, with or without the table's empty automatic entry and after \plain
// (before, \pard gave the first colour of the table, so a file turned that colour after its first paragraph).
TEST_F(VuvRtfReaderTest, TextAfterPardIsInTheDefaultColour)
{
    const Color red(200, 0, 0);
    const Color blue(0, 0, 255);
    const struct Case {
        const char* rtf;
        std::vector<std::pair<std::u32string, Color>> runs; // paragraph 0, then paragraph 1
    } cases[] = {
        {"{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}One \\cf1 red\\cf0 black.\\par\\pard Two}",
         {{U"red", red}, {U"Two", Color::black()}}},
        {"{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}\\pard\\cf1 red\\par\\pard Two}",
         {{U"red", red}, {U"Two", Color::black()}}},
        {"{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}\\cf1 red\\plain\\par\\pard Two}",
         {{U"red", red}, {U"Two", Color::black()}}},
        // A table without the automatic entry: its colours are still numbered from 1, and 0 is the default.
        {"{\\rtf1{\\colortbl\\red0\\green0\\blue255;\\red200\\green0\\blue0;}\\cf2 red\\cf0 black"
         "\\par\\pard Two\\cf1 blue}",
         {{U"red", red}, {U"black", Color::black()}, {U"Two", Color::black()}, {U"blue", blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        doc.clearParagraphs();
        doc.addNewParagraph(nullptr);
        doc.setInsertionPoint(int64_t(0), int64_t(0), false);
        insert(c.rtf);
        for (const auto& [text, colour] : c.runs) {
            const int64_t paragraph = run(0, text) ? 0 : 1;
            ASSERT_NE(run(paragraph, text), nullptr) << Text::fromU32(text).toStdString();
            EXPECT_EQ(run(paragraph, text)->textColor(), colour) << Text::fromU32(text).toStdString();
        }
    }
}

TEST_F(VuvRtfReaderTest, ParagraphStateBecomesTheParagraphsAttributes)
{
    struct Case {
        QByteArray words;
        std::function<void(RTFParagraphAttributes&)> change;
        std::function<void(FTParagraph&)> check;
    };
    const auto stops = [this](int64_t p) { return ownStops(p); };
    const Case cases[] = {
        {"\\sb240\\sa360", nullptr, [](FTParagraph& p) {
             EXPECT_DOUBLE_EQ(p.getBeforeParagraphSpace(), 1.0 / 6);
             EXPECT_DOUBLE_EQ(p.getAfterParagraphSpace(), 0.25);
         }},
        {"", [](RTFParagraphAttributes& a) { a.lineSpacing = 360; },
         [](FTParagraph& p) { EXPECT_DOUBLE_EQ(p.getLineSpacing(), 1.5); }},
        {"", [](RTFParagraphAttributes& a) { a.lineSpacing = 0; },
         [](FTParagraph& p) { EXPECT_DOUBLE_EQ(p.getLineSpacing(), 1.0); }},
        {"\\ql", nullptr, [](FTParagraph& p) { EXPECT_EQ(p.getAlignment(), Alignment::Left); }},
        {"\\qc", nullptr, [](FTParagraph& p) { EXPECT_EQ(p.getAlignment(), Alignment::Center); }},
        {"\\qr", nullptr, [](FTParagraph& p) { EXPECT_EQ(p.getAlignment(), Alignment::Right); }},
        {"\\qj", nullptr, [](FTParagraph& p) { EXPECT_EQ(p.getAlignment(), Alignment::Left); }},
        {"\\qc\\pard", nullptr, [](FTParagraph& p) { EXPECT_EQ(p.getAlignment(), Alignment::Left); }},
        {"", [](RTFParagraphAttributes& a) { a.alignment = 17; },
         [](FTParagraph& p) { EXPECT_EQ(p.getAlignment(), Alignment::Left); }},
        {"\\tldot\\tx2880", nullptr, [&stops](FTParagraph& p) {
             const auto s = stops(p.getAbsoluteIndex());
             ASSERT_EQ(s.size(), 1u);
             EXPECT_EQ(s[0]->getTabType(), 1);
             EXPECT_DOUBLE_EQ(s[0]->getTabStop(), 2.0);
             EXPECT_EQ(s[0]->GetTabLeader(), FTTab::Tab_Leader_Type::Dots);
         }},
        // The fraction of a position is dropped before it turns into inches; an unknown leader is none.
        {"", [](RTFParagraphAttributes& a) { a.tabStops = {"0;720.9", "9;1440"}; }, [&stops](FTParagraph& p) {
             const auto s = stops(p.getAbsoluteIndex());
             ASSERT_EQ(s.size(), 2u);
             EXPECT_DOUBLE_EQ(s[0]->getTabStop(), 0.5);
             EXPECT_EQ(s[1]->GetTabLeader(), FTTab::Tab_Leader_Type::None);
         }},
    };
    for (const Case& c : cases) {
        doc.clearParagraphs();
        doc.addNewParagraph(nullptr);
        doc.setInsertionPoint(int64_t(0), int64_t(0), false);
        StateReader reader(&doc, false, false);
        reader.change = c.change;
        reader.parse("{\\rtf1\\ansi " + c.words + " x\\par}");
        SCOPED_TRACE(c.words.toStdString());
        c.check(*doc.getParagraph(0));
    }
}

TEST_F(VuvRtfReaderTest, EmptyParagraphsKeepTheirLookForLaterTyping)
{
    insert("{\\rtf1\\ansi{\\fs36\\b \\par}x\\par}");
    ASSERT_GE(doc.getParagraphCount(), 2);
    FTStyleRun* empty = run(0, U"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getText(false), U"");
    EXPECT_EQ(empty->getFontSize(), 18);
    EXPECT_TRUE(empty->bold());
    // A paragraph with content is not restyled at its end.
    ASSERT_NE(run(1, U"x"), nullptr);
    EXPECT_FALSE(run(1, U"x")->bold());
}

TEST_F(VuvRtfReaderTest, PageSetupOnlyForAWholeDocument)
{
    const QByteArray withPage = "{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl720\\margr1080\\margt360\\margb2880 x}";
    struct Case {
        QByteArray rtf;
        bool whole;
        double width, height, left, right, top, bottom;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi x}", true, 8.5, 11, 1, 1, 1, 1},
        {"", true, 8.5, 11, 1, 1, 1, 1},
        {withPage, true, 11906 / 1440.0, 16838 / 1440.0, 0.5, 0.75, 0.25, 2},
        // Inserted RTF never changes the page setup.
        {withPage, false, 4, 5, 0.1, 0.2, 0.3, 0.4},
    };
    for (const Case& c : cases) {
        doc.setPageSize(4, 5);
        doc.setLeftMargin(0.1);
        doc.setRightMargin(0.2);
        doc.setTopMargin(0.3);
        doc.setBottomMargin(0.4);
        VuvRtfReader reader(&doc, c.whole, c.whole);
        reader.parse(c.rtf);
        SCOPED_TRACE(c.rtf.toStdString());
        EXPECT_DOUBLE_EQ(doc.getPageWidth(), c.width);
        EXPECT_DOUBLE_EQ(doc.getPageHeight(), c.height);
        EXPECT_DOUBLE_EQ(doc.getLeftMargin(), c.left);
        EXPECT_DOUBLE_EQ(doc.getRightMargin(), c.right);
        EXPECT_DOUBLE_EQ(doc.getTopMargin(), c.top);
        EXPECT_DOUBLE_EQ(doc.getBottomMargin(), c.bottom);
    }
}

TEST_F(VuvRtfReaderTest, NamedStylesJoinTheDocumentInBothModes)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\stylesheet{\\s1\\qc\\fs40 Heading;}{\\*\\cs7\\b Strong;}}x}";
    insert(rtf);
    ASSERT_TRUE(doc.hasParagraphStyle(QStringLiteral("Heading")));
    ASSERT_NE(doc.getCharacterStyle(7), nullptr);
    EXPECT_EQ(doc.getCharacterStyle(7)->getStyleName(), QStringLiteral("Strong"));
    // A second import replaces the style of the same name and the one of the same number.
    insert("{\\rtf1\\ansi{\\stylesheet{\\s3\\qr Heading;}{\\*\\cs7\\i Em;}}y}");
    EXPECT_EQ(doc.getCharacterStyle(7)->getStyleName(), QStringLiteral("Em"));
    EXPECT_EQ(doc.getParagraphStyle(QStringLiteral("Heading"))->getId(), 3);
}

TEST_F(VuvRtfReaderTest, PicturesTakeLinesAndTheCaretCountsOnlyWhatWasInserted)
{
    const QByteArray png = RTFUtilities::convertPNG(Picture(6, 3, Color(0, 255, 0)));
    const QByteArray rtf = "{\\rtf1\\ansi a{\\ul\\strike " + png + "}b\\par c}";
    start(U"XY", 1);
    insert(rtf);
    EXPECT_EQ(texts(), (std::vector<std::u32string>{U"Xa b", U"cY"}));
    auto* picture = dynamic_cast<FTPicture*>(doc.getParagraph(0)->getItem(2).get());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->underline());
    EXPECT_TRUE(picture->strikeThrough());

    // Without pictures the paragraph drops them; without the fix the caret went one place too far and the
    // split cut "Y" off the first paragraph.
    control.allowPictures = false;
    doc.clearParagraphs();
    doc.addNewParagraph(nullptr);
    start(U"XY", 1);
    insert(rtf);
    EXPECT_EQ(texts(), (std::vector<std::u32string>{U"Xab", U"cY"}));
    EXPECT_EQ(caret(), std::make_pair(int64_t(1), int64_t(1)));
}

TEST_F(VuvRtfReaderTest, WithoutACaretParagraphThereIsNoReader)
{
    doc.clearParagraphs();
    EXPECT_THROW(VuvRtfReader(&doc, false, false), NilObjectException);
    EXPECT_THROW(VuvRtfReader(nullptr, false, false), NilObjectException);
}

TEST_F(VuvRtfReaderTest, CorpusBodyTextArrivesInOrder)
{
    // The reader's hand-written corpus read as whole documents: the body text in order, nothing else.
    const QDir dir(QStringLiteral(ORVELA_RTF_CORPUS));
    const QStringList files = dir.entryList({"*.rtf"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 10);
    for (const QString& name : files) {
        QFile rtf(dir.filePath(name));
        QFile txt(dir.filePath(QString(name).replace(".rtf", ".txt")));
        ASSERT_TRUE(rtf.open(QIODevice::ReadOnly) && txt.open(QIODevice::ReadOnly)) << name.toStdString();
        QString expected = QString::fromUtf8(txt.readAll());
        expected.replace(QStringLiteral("¶"), QStringLiteral("\r"));
        expected.replace(QRegularExpression(QStringLiteral("\\[\\d+×\\d+\\]")), QStringLiteral(" "));

        doc.clearParagraphs();
        doc.addNewParagraph(nullptr);
        doc.setRTF(rtf.readAll());
        EXPECT_EQ(Text::fromU32(doc.getText()), expected) << name.toStdString();
        EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(0))) << name.toStdString();
    }
}

TEST_F(VuvRtfReaderTest, FailedLoadLeavesOneEmptyParagraph)
{
    start(U"keep", 0);
    // A stray brace fails; what was read goes.
    EXPECT_THROW(doc.setRTF("x}} more"), OutOfBoundsException);
    ASSERT_EQ(doc.getParagraphCount(), 1);
    EXPECT_EQ(doc.getParagraph(0)->getLength(), 0);

    FakeControl plain;
    FTDocument other(&plain, plain.BackgroundColor());
    plain.doc = &other;
    other.addNewParagraph(nullptr)->insertString(0, U"text");
    EXPECT_THROW(other.setRTF("{\\rtf1 x}"), UnsupportedOperationException);
    ASSERT_EQ(other.getParagraphCount(), 1);
    EXPECT_EQ(other.getParagraph(0)->getLength(), 0);
}

TEST_F(VuvRtfReaderTest, AWordProcessorsListPictureAndNoteArriveWhole)
{
    // Shaped as one word processor writes a document: a default font, a symbol-font list bullet, a picture
    // in a shape group with its old-style copy, hidden text and a footnote.
    const QByteArray pict = RTFUtilities::convertPNG(Picture(5, 4, Color(0, 0, 255)));
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
        "{\\f1\\fnil\\fcharset2 Wingdings;}}{\\*\\themedata 504b03}\r\n"
        "\\pard{\\listtext\\f1\\'a7\\tab}Point{\\v  hidden}\\par\r\n"
        "\\pard See{\\*\\shppict{" + pict + "}}{\\nonshppict{\\pict\\wmetafile8 0100ff}} it"
        "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Note.}\\sub x\\plain .\\par}";
    insert(rtf);
    ASSERT_EQ(doc.getParagraphCount(), 3);
    EXPECT_EQ(doc.getParagraph(0)->getText(false), U"▪\tPoint");
    EXPECT_EQ(doc.getParagraph(1)->getText(false), U"See  it1x.");
    int64_t pictures = 0;
    for (int64_t i = 0; i < doc.getParagraph(1)->getItemCount(); ++i)
        if (auto* picture = dynamic_cast<FTPicture*>(doc.getParagraph(1)->getItem(i).get()))
            pictures += picture->getPicture() && picture->getPicture()->width() == 5 ? 1 : 100;
    EXPECT_EQ(pictures, 1);
    ASSERT_NE(run(0, U"Point"), nullptr);
    EXPECT_EQ(run(0, U"Point")->font(), QStringLiteral("Times New Roman"));
    ASSERT_NE(run(1, U"."), nullptr);
    EXPECT_EQ(run(1, U".")->getFontSize(), run(1, U"See")->getFontSize()); // not lowered after \plain
}

TEST_F(VuvRtfReaderTest, FontsKeepTheirNamesAndMissingFacesShowInTheirFamily)
{
    // Font-table entries with alternatives, as an office suite writes them, and faces this system lacks.
    // Without the fix the first three had no name (the text showed in the default sans face), every dingbat
    // came in as its letter, and a missing serif or monospace face showed sans.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}"
        "{\\f1\\fmodern\\fprq1\\fcharset0 Liberation Mono{\\*\\falt Courier New};}"
        "{\\f2\\fnil\\fcharset2 Zapf Dingbats{\\*\\falt Monotype Sorts};}"
        "{\\f3\\froman Orvela Missing Serif Face;}{\\f4\\fmodern Orvela Missing Mono Face;}"
        "{\\f5\\fswiss Orvela Missing Sans Face;}}"
        "\\f0 Serif \\f1 Mono \\f2 4l\\f3  Roman \\f4 Fixed \\f5 Swiss\\par}";
    insert(rtf);
    const auto face = [](const QString& name) {
        return QFontInfo(QtTextMetrics::qfont(TextMetrics::Font{name, 12})).family();
    };
    const auto generic = [](QFont::StyleHint hint, const char* family) {
        QFont f(QString::fromLatin1(family));
        f.setStyleHint(hint);
        return QFontInfo(f).family();
    };
    struct Case {
        std::u32string text;
        QString name;  // what the font box shows
        QString shown; // the face the text is drawn in
    };
    const Case cases[] = {
        {U"Serif ", QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Serif")},
        {U"Mono ", QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Mono")},
        {U"✔●", QStringLiteral("Zapf Dingbats"), QString()},
        {U" Roman ", QStringLiteral("Orvela Missing Serif Face"), generic(QFont::Serif, "serif")},
        {U"Fixed ", QStringLiteral("Orvela Missing Mono Face"), generic(QFont::Monospace, "monospace")},
        {U"Swiss", QStringLiteral("Orvela Missing Sans Face"), generic(QFont::SansSerif, "sans-serif")},
    };
    ASSERT_NE(generic(QFont::Serif, "serif"), generic(QFont::SansSerif, "sans-serif"));
    for (const Case& c : cases) {
        FTStyleRun* r = run(0, c.text);
        ASSERT_NE(r, nullptr) << Text::fromU32(c.text).toStdString();
        EXPECT_EQ(r->font(), c.name);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(face(r->font()), c.shown) << c.name.toStdString();
        }
    }
}
