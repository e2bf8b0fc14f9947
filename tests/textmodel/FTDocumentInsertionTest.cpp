// Tests of the document's insertion: text with paragraph breaks and tabs, pending style runs, cutting text
// into pieces, tabs, page breaks, items and pictures, and fitting pictures to the page.
#include "EditingFixture.h"
#include "FTCharacterStyle.h"
#include "FTMarker.h"
#include "FTSegment.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::u32string>;
using Caret = std::pair<int64_t, int64_t>;

class FTDocumentInsertionTest : public ::testing::Test, public EditingFixture {
protected:
    std::shared_ptr<FTCharacterStyle> boldStyle()
    {
        auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Strong"));
        style->setBold(true);
        return style;
    }
    // The runs of a paragraph with their text and boldness, e.g. "x|ab*|y" for x, bold ab, y.
    QString runs(int64_t paragraph)
    {
        QStringList out;
        FTParagraph& p = *doc.getParagraph(paragraph);
        for (int64_t i = 0; i < p.getItemCount(); ++i) {
            auto* run = dynamic_cast<FTStyleRun*>(p.getItem(i).get());
            if (run == nullptr) {
                out << QStringLiteral("#");
                continue;
            }
            QString t = QString::fromStdU32String(run->getText(false));
            if (run->bold())
                t += QLatin1Char('*');
            if (run->isSaved())
                t += QLatin1Char('!');
            out << t;
        }
        return out.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(FTDocumentInsertionTest, InsertStringMakesParagraphsAndTabsAndLeavesTheCaretAfterTheText)
{
    fill({U"xy"});
    doc.setInsertionPoint(int64_t(0), 1, false);

    doc.insertString(U"a\rb\tc", nullptr);

    EXPECT_EQ(texts(), Texts({U"xa", U"b\tcy"}));
    EXPECT_EQ(caret(), Caret(1, 3));
    EXPECT_NE(dynamic_cast<FTTab*>(doc.getParagraph(1)->getItem(1).get()), nullptr);
    doc.compose();
    expectParagraphInvariants(doc);
}

TEST_F(FTDocumentInsertionTest, InsertStringCases)
{
    struct Case {
        const char* name;
        Texts before;
        Caret at;
        std::pair<Caret, Caret> selection; // an empty pair selects nothing
        std::u32string text;
        Texts after;
        Caret caretAfter;
    };
    const std::vector<Case> cases = {
        {"an empty text changes nothing", {U"abcdef"}, {0, 4}, {{0, 1}, {0, 4}}, U"", {U"abcdef"}, {0, 4}},
        {"typing over a selection", {U"abcdef"}, {0, 4}, {{0, 1}, {0, 4}}, U"X", {U"aXef"}, {0, 2}},
        {"over a selection across paragraphs", {U"abc", U"def"}, {1, 1}, {{0, 2}, {1, 1}}, U"X\rY", {U"abX", U"Yef"},
         {1, 1}},
        {"a break in the middle", {U"1234"}, {0, 2}, {}, U"ab\rcd", {U"12ab", U"cd34"}, {1, 2}},
        {"ending in a break", {U"x"}, {0, 1}, {}, U"ab\r", {U"xab", U""}, {1, 0}},
        {"two breaks make an empty paragraph", {U""}, {0, 0}, {}, U"a\r\rb", {U"a", U"", U"b"}, {2, 1}},
        {"a lone break", {U"abcd"}, {0, 2}, {}, U"\r", {U"ab", U"cd"}, {1, 0}},
        {"a lone tab", {U"abcd"}, {0, 2}, {}, U"\t", {U"ab\tcd"}, {0, 3}},
        {"text ending in a tab", {U"ab"}, {0, 2}, {}, U"c\t", {U"abc\t"}, {0, 4}},
        {"line feeds and CR LF become breaks", {U""}, {0, 0}, {}, U"a\nb\r\nc", {U"a", U"b", U"c"}, {2, 1}},
        {"a lone tab over a selection", {U"abcd"}, {0, 0}, {{0, 1}, {0, 3}}, U"\t", {U"a\td"}, {0, 2}},
        // A paragraph opening with a tab: the text went behind the tab, and a second tab copied the run after it.
        {"typing before an opening tab", {U"\tab"}, {0, 0}, {}, U"x", {U"x\tab"}, {0, 1}},
        {"a tab before an opening tab", {U"\tab"}, {0, 0}, {}, U"\t", {U"\t\tab"}, {0, 1}},
        {"a break before an opening tab, then text", {U"\tab"}, {0, 0}, {}, U"\rx", {U"", U"x\tab"}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.before);
        if (c.selection.first != c.selection.second)
            doc.setSelectionRange(c.selection.first.first, c.selection.first.second, c.selection.second.first,
                                  c.selection.second.second);
        doc.setInsertionPoint(c.at.first, c.at.second, false);

        doc.insertString(c.text, nullptr);

        EXPECT_EQ(texts(), c.after);
        EXPECT_EQ(caret(), c.caretAfter);
        EXPECT_EQ(doc.isSelected(), c.text.empty() && c.selection.first != c.selection.second);
        doc.compose();
        expectParagraphInvariants(doc);
    }
}

TEST_F(FTDocumentInsertionTest, ANewParagraphFromABreakNeverCarriesAPageBreak)
{
    for (const std::u32string text : {U"\r", U"a\rb"}) {
        fill({U"abcd"});
        doc.getParagraph(0)->setPageBreak(true);
        doc.setInsertionPoint(int64_t(0), 2, false);
        doc.insertString(text, nullptr);
        ASSERT_EQ(doc.getParagraphCount(), 2);
        EXPECT_FALSE(doc.getParagraph(1)->getPageBreak());
    }
}

TEST_F(FTDocumentInsertionTest, AStyleGivesTheInsertedTextItsDefinedAttributes)
{
    const auto bold = boldStyle();

    // Typed text takes the style; the text around keeps its look, and the undefined attributes (the size)
    // come from the text before the caret.
    fill({U"xy"});
    doc.getParagraph(0)->getItem(0)->setTextColor(Color::fromRGB(0x112233));
    doc.setInsertionPoint(int64_t(0), 1, false);
    doc.insertString(U"ab", bold.get());
    doc.compose();
    EXPECT_EQ(runs(0), QStringLiteral("x|ab*!|y"));
    auto* styled = dynamic_cast<FTStyleRun*>(doc.getParagraph(0)->getItem(1).get());
    EXPECT_EQ(styled->getFontSize(), 10);
    EXPECT_EQ(styled->textColor(), Color::fromRGB(0x112233));

    // A pending run placed on its own survives composition, and text typed later goes into it.
    fill({U"xy"});
    doc.insertStyleAtInsertion(doc.getParagraph(0).get(), 1, bold.get());
    doc.compose();
    EXPECT_EQ(runs(0), QStringLiteral("x|*!|y"));
    doc.setInsertionPoint(int64_t(0), 1, false);
    doc.insertString(U"Q", nullptr);
    EXPECT_EQ(runs(0), QStringLiteral("x|Q*!|y"));

    // Text that already has the style gets no pending run.
    fill({U"xy"});
    doc.getParagraph(0)->changeStyle(1, true);
    doc.insertStyleAtInsertion(doc.getParagraph(0).get(), 1, bold.get());
    EXPECT_EQ(doc.getParagraph(0)->getItemCount(), 1);

    // After a tab the style is not applied.
    fill({U"x\t"});
    doc.setInsertionPoint(int64_t(0), 2, false);
    doc.insertString(U"z", bold.get());
    EXPECT_EQ(texts(), Texts({U"x\tz"}));
    EXPECT_FALSE(runs(0).contains(QLatin1Char('*')));

    // A lone break ignores the style; a break inside longer text carries it into the new paragraph.
    fill({U"ab"});
    doc.setInsertionPoint(int64_t(0), 1, false);
    doc.insertString(U"\r", bold.get());
    EXPECT_FALSE(runs(1).contains(QLatin1Char('*')));
    fill({U"ab"});
    doc.setInsertionPoint(int64_t(0), 1, false);
    doc.insertString(U"c\r", bold.get());
    EXPECT_EQ(texts(), Texts({U"ac", U"b"}));
    doc.compose();
    EXPECT_EQ(runs(0), QStringLiteral("a|c*!"));
    EXPECT_TRUE(runs(1).contains(QStringLiteral("*!"))) << runs(1).toStdString();
}

TEST_F(FTDocumentInsertionTest, TextIsCutAtBreaksAndTabs)
{
    using Pieces = std::vector<std::u32string>;
    EXPECT_EQ(FTDocument::segmentString(U"ab\r\tc"), Pieces({U"ab", U"\r", U"\t", U"c"}));
    EXPECT_EQ(FTDocument::segmentString(U"ab\tc\rd"), Pieces({U"ab", U"\t", U"c", U"\r", U"d"}));
    EXPECT_EQ(FTDocument::segmentString(U"\r\r"), Pieces({U"\r", U"\r"}));
    EXPECT_EQ(FTDocument::segmentString(U"plain"), Pieces({U"plain"}));

    EXPECT_EQ(FTDocument::splitString(U"a,,b", U","), Pieces({U"a", U",", U",", U"b"}));
    EXPECT_EQ(FTDocument::splitString(U",a", U","), Pieces({U",", U"a"}));
    EXPECT_EQ(FTDocument::splitString(U"a", U","), Pieces({U"a"}));
    EXPECT_EQ(FTDocument::splitString(U"ab\rcd\r", U"\r"), Pieces({U"ab", U"\r", U"cd", U"\r"}));
}

TEST_F(FTDocumentInsertionTest, PicturesAreFittedIntoTheUsablePageArea)
{
    EditingControl host;
    EditDocument page(&host, Color::white());
    host.doc = &page;
    // Pictures are made in a document with a large page, so they keep their own size until fitted.
    EditingControl maker;
    EditDocument large(&maker, Color::white());
    maker.doc = &large;
    large.setPageSize(100, 100);
    struct Case {
        int64_t w, h;
        int64_t expectedW, expectedH;
    };
    // The default page is 8.5 × 11 in with 1 in margins: 468 × 648 points.
    const std::vector<Case> cases = {
        {936, 300, 468, 150}, // by 0.5
        {400, 900, 288, 648}, // by 0.72
        {100, 100, 100, 100}, // fits
        {468, 648, 468, 648}, // exactly fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const Picture source(c.w, c.h);
        FTPicture picture(&maker, &source, true, false);
        page.checkPicture(&picture);
        EXPECT_EQ(std::lround(picture.getWidth(1, 0)), c.expectedW);
        EXPECT_EQ(std::lround(picture.getHeight(1)), c.expectedH);
    }

    // A factor that would leave a side without a pixel is refused: the picture keeps its pixels.
    const Picture thin(5000, 4);
    FTPicture line(&maker, &thin, true, false);
    page.checkPicture(&line);
    EXPECT_EQ(std::lround(line.getWidth(1, 0)), 5000);
    EXPECT_EQ(std::lround(line.getHeight(1)), 4);

    // A host that handles InsertImage keeps the picture at its own size.
    host.hostSizesPictures = true;
    const Picture big(936, 300);
    FTPicture kept(&maker, &big, true, false);
    page.checkPicture(&kept);
    EXPECT_EQ(std::lround(kept.getWidth(1, 0)), 936);
    ASSERT_EQ(host.picturesChecked.size(), 6u);
    EXPECT_EQ(host.picturesChecked.back(), &kept);
}

// Margins wider than the page leave a usable area of 0 or less, which gives a scaling factor of 0 or less:
// the picture stays as it is.
TEST_F(FTDocumentInsertionTest, APageWithoutUsableAreaLeavesPicturesAlone)
{
    fill({U"ab"});
    doc.setPageSize(100, 100);
    const Picture source(936, 300);
    auto picture = std::make_shared<FTPicture>(&control, &source, true, false);
    doc.getParagraph(0)->insertPicture(1, picture);
    doc.setPageSize(8.5, 11);
    for (const auto& [left, right] : {std::pair{4.25, 4.25}, std::pair{5.0, 4.0}}) {
        doc.setLeftMargin(left);
        doc.setRightMargin(right);
        doc.checkPicture(picture.get());
        doc.checkPictureSizes();
        EXPECT_EQ(std::lround(picture->getWidth(1, 0)), 936);
        EXPECT_EQ(std::lround(picture->getHeight(1)), 300);
    }
}

TEST_F(FTDocumentInsertionTest, InsertPictureFitsItAndPlacesItAtTheCaret)
{
    fill({U"abcd"});
    doc.setPageWidth(8.5);
    doc.setPageHeight(11);
    doc.setSelectionRange(0, 1, 0, 3);
    doc.setInsertionPoint(int64_t(0), 3, false);
    const Picture source(936, 300);

    doc.insertPicture(&source);

    EXPECT_EQ(texts(), Texts({std::u32string(U"a") + char32_t(0) + U"d"}));
    EXPECT_EQ(caret(), Caret(0, 2));
    auto* inserted = dynamic_cast<FTPicture*>(doc.getParagraph(0)->getItem(1).get());
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(std::lround(inserted->getWidth(1, 0)), 468);
    doc.compose();
    expectParagraphInvariants(doc);
}

TEST_F(FTDocumentInsertionTest, InsertPageBreakStartsTheSecondHalfOnANewPage)
{
    control.pageView = true;
    fill({U"abcdef"});
    const FTInsertionOffset position = at(0, 3);

    doc.insertPageBreak(&position);
    doc.compose();

    EXPECT_EQ(texts(), Texts({U"abc", U"def"}));
    EXPECT_EQ(caret(), Caret(1, 0));
    EXPECT_TRUE(doc.getParagraph(1)->getPageBreak());
    EXPECT_FALSE(doc.getParagraph(0)->getPageBreak());
    EXPECT_EQ(doc.getParagraph(0)->getLastProxyPage(), 0);
    EXPECT_EQ(doc.getParagraph(1)->getFirstProxyPage(), 1);
    EXPECT_EQ(doc.getNumberOfPages(), 2);

    const FTInsertionOffset beyond = at(5, 0);
    EXPECT_THROW(doc.insertPageBreak(&beyond), NilObjectException);
}

TEST_F(FTDocumentInsertionTest, TabsAndItemsMoveTheCaretOneCharacterOn)
{
    fill({U"abc"});
    const FTInsertionOffset position = at(0, 1);
    doc.insertTabCharacter(&position);
    EXPECT_EQ(texts(), Texts({U"a\tbc"}));
    EXPECT_EQ(caret(), Caret(0, 2));
    const FTInsertionOffset beyond = at(3, 0);
    EXPECT_THROW(doc.insertTabCharacter(&beyond), NilObjectException);

    // A zero-length item still moves the caret one on.
    doc.setInsertionPoint(int64_t(0), 3, false);
    doc.insertObject(std::make_shared<FTMarker>(&control, 1));
    EXPECT_EQ(caret(), Caret(0, 4));
    EXPECT_EQ(doc.getParagraph(0)->getLength(), 4);
    doc.insertObject(nullptr);
    EXPECT_EQ(caret(), Caret(0, 4));
}

TEST_F(FTDocumentInsertionTest, TheCurrentStyleRunIsTheParagraphsOwnRunAtTheCaret)
{
    fill({U"ab"});
    auto picture = std::make_shared<LayoutPicture>(&control, 20, 20);
    doc.getParagraph(0)->insertPicture(2, picture);
    doc.compose();
    ASSERT_EQ(textOf(*doc.getParagraph(0)), std::u32string(U"ab") + char32_t(0));

    doc.setInsertionPoint(int64_t(0), 1, false);
    EXPECT_EQ(doc.getCurrentStyleRun(), doc.getParagraph(0)->getItem(0));
    // Just after a picture that ends the paragraph: the run before the picture.
    doc.setInsertionPoint(int64_t(0), 3, false);
    EXPECT_EQ(doc.getCurrentStyleRun(), doc.getParagraph(0)->getItem(0));

    doc.enterResizeMode(picture, doc.getParagraph(0));
    EXPECT_EQ(doc.getCurrentStyleRun(), nullptr);
}

TEST_F(FTDocumentInsertionTest, ASegmentIsInsertedAtTheCaretJoiningItsEnds)
{
    fill({U"abc", U"def", U"ghi"});
    doc.getParagraph(1)->setAlignment(FTParagraph::Alignment_Type::Right);
    const std::shared_ptr<FTSegment> segment = doc.getSegment(at(0, 1), at(1, 2));
    ASSERT_EQ(segment->getNumberOfParagraphs(), 2);
    doc.setInsertionPoint(int64_t(2), 1, false);

    doc.insertSegment(segment.get());

    EXPECT_EQ(texts(), Texts({U"abc", U"def", U"gbc", U"dehi"}));
    EXPECT_EQ(caret(), Caret(3, 2));
    EXPECT_EQ(doc.getParagraph(3)->getAlignment(), FTParagraph::Alignment_Type::Right)
        << "a paragraph the segment starts takes the copied attributes";
    EXPECT_EQ(textOf(*segment->getParagraph(0)), std::u32string(U"bc")) << "the segment is left as it was";
    doc.compose();
    expectParagraphInvariants(doc);

    // Over a selection, which goes first; an empty segment inserts nothing but still deletes it.
    fill({U"abcd"});
    doc.setSelectionRange(0, 1, 0, 3);
    FTSegment none;
    doc.insertSegment(&none);
    EXPECT_EQ(texts(), Texts({U"ad"}));
    EXPECT_EQ(caret(), Caret(0, 1));
    doc.insertSegment(nullptr);
    EXPECT_EQ(texts(), Texts({U"ad"}));
}
