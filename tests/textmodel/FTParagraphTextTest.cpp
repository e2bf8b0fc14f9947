// Tests of a paragraph's plain text, whole and of a range, its RTF form, and the sample content builder.
#include "FTParagraph.h"

#include "FTParagraphStyle.h"
#include "FTParagraphTestFixture.h"
#include "FTTabStop.h"
#include "FTUtilities.h"
#include "Picture.h"
#include "RTFContext.h"
#include "RTFWriter.h"

#include <gtest/gtest.h>

using Alignment = FTParagraph::Alignment_Type;

namespace {

// The sentences addTestItems builds from; kFirst ends in one space and kSecond in two.
const std::u32string kFirst = U"Now is the time for all good men to come to the aid of their country. ";
const std::u32string kSecond = U"These are the times that try men's souls.  ";

FTStyleRun* runAt(FTParagraph& p, int64_t i)
{
    // Null when item i is not a run.
    return dynamic_cast<FTStyleRun*>(p.getItem(i).get());
}

std::shared_ptr<FTPicture> picture(FTControl* control)
{
    Picture image(2, 2);
    return std::make_shared<FTPicture>(control, &image, true, false);
}

} // namespace

TEST(FTParagraphText, RangeText)
{
    ParagraphEnv env;
    // Positions 1 to 3 hold abc, 4 the tab and 5 to 7 def.
    auto p = env.make(QStringLiteral("abc@12 TAB def@12"));
    struct Case {
        int64_t from, to;
        std::u32string expected;
    };
    // Ranges are 1-based and inclusive: {2, 6} takes b, c, the tab, d and e; an end past the
    // paragraph stops at its end, and a start past it gives nothing.
    const Case cases[] = {
        {2, 6, U"bc\tde"}, {4, 4, U"\t"}, {1, 100, U"abc\tdef"}, {8, 9, U""}, {2, 3, U"bc"}, {5, 7, U"def"},
        {3, 4, U"c\t"},   {4, 5, U"\td"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p->getText(c.from, c.to), c.expected) << c.from << ".." << c.to;
    // A paragraph whose only item is empty has no position.
    EXPECT_EQ(env.make(QStringLiteral("@12"))->getText(0, 5), U"");
}

TEST(FTParagraphText, WholeTextShowsPicturesAsCodeZeroOrASpace)
{
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("ab@12 MRK"));
    p->insertObject(0, picture(&env.control), true);
    // With true the item in front and the one at the end read as code zero; with false the same
    // places read as spaces, so the length is the same.
    EXPECT_EQ(p->getText(true), std::u32string(1, U'\0') + U"ab" + std::u32string(1, U'\0'));
    EXPECT_EQ(p->getText(false), U" ab ");
}

TEST(FTParagraphText, WholeTextIsCachedUntilTheParagraphIsDirty)
{
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("ab@12"));
    EXPECT_EQ(p->getText(false), U"ab");
    // A change behind the paragraph's back is not seen until it is marked dirty.
    runAt(*p, 0)->setText(U"xyz", -1);
    EXPECT_EQ(p->getText(false), U"ab");
    p->makeDirty();
    EXPECT_EQ(p->getText(false), U"xyz");
}

TEST(FTParagraphText, RtfAlignment)
{
    ParagraphEnv env;
    struct Case {
        Alignment alignment;
        int64_t expected; // 4: the writer was not told any alignment
    };
    for (const Case& c : {Case{Alignment::Left, 0}, Case{Alignment::Center, 1}, Case{Alignment::Right, 2},
                          Case{Alignment::None, 4}}) {
        auto p = env.make(QStringLiteral("abc@12"));
        p->setAlignment(c.alignment);
        // A fresh writer for each case, so the alignment read is the one this paragraph wrote.
        RTFWriter writer;
        p->getRTF(&writer);
        EXPECT_EQ(writer.getContext().alignment, c.expected) << int64_t(c.alignment);
    }
}

TEST(FTParagraphText, RtfParagraphSettings)
{
    ParagraphEnv env;
    // The style is registered with id 5, so a paragraph whose style is 5 writes the name Heading.
    auto heading = std::make_shared<FTParagraphStyle>(&env.control, QStringLiteral("Heading"));
    heading->setId(5);
    env.document->addParagraphStyle(heading);
    auto p = env.make(QStringLiteral("abc@12"));
    FTUtilities::ParagraphAttributes a = p->getParagraphAttributes();
    a.pageBreak = true;
    a.paragraphStyle = 5;
    a.beforeSpace = 0.5;
    a.afterSpace = 0.25;
    a.lineSpacing = 1.5;
    a.leftMargin = 1;
    a.rightMargin = 0.75;
    a.firstIndent = -0.25;
    a.backgroundColor = Color::fromRGB(0x123456);
    p->setParagraphAttributes(a);
    // One own stop of type 3 with a Dots leader at 1.5, and one default stop at 2.0.
    p->tabStops = {std::make_shared<FTTabStop>(&env.control, 3, 1.5, false, FTTab::Tab_Leader_Type::Dots),
                   std::make_shared<FTTabStop>(&env.control, 1, 2.0, true, FTTab::Tab_Leader_Type::None)};
    RTFWriter writer;
    p->getRTF(&writer);
    const RTFContext& c = writer.getContext();
    EXPECT_TRUE(c.pageBreak);
    EXPECT_EQ(c.paragraphStyleName, QStringLiteral("Heading"));
    EXPECT_DOUBLE_EQ(c.beforeSpace, 0.5);
    EXPECT_DOUBLE_EQ(c.afterSpace, 0.25);
    EXPECT_DOUBLE_EQ(c.lineSpacing, 1.5);
    EXPECT_DOUBLE_EQ(c.leftMargin, 1);
    EXPECT_DOUBLE_EQ(c.rightMargin, 0.75);
    EXPECT_DOUBLE_EQ(c.firstIndent, -0.25);
    EXPECT_EQ(c.paragraphBackgroundColor, Color::fromRGB(0x123456));
    // Own stops only, by leader and position.
    RTFContext expected;
    // The own stop goes as leader 1 (Dots) at 1.5; its type is not passed, and the default stop
    // does not appear.
    expected.addTabStop(1, 1.5);
    EXPECT_EQ(c.tabstops, expected.tabstops);
    // The text itself went to the writer too.
    EXPECT_TRUE(writer.getRTF().contains(QStringLiteral("abc")));

    // Style id 0 names no style.
    auto plain = env.make(QStringLiteral("abc@12"));
    RTFWriter second;
    // A paragraph left with style id 0 and no page break writes neither.
    plain->getRTF(&second);
    EXPECT_TRUE(second.getContext().paragraphStyleName.isEmpty());
    EXPECT_FALSE(second.getContext().pageBreak);
}

TEST(FTParagraphText, OnlyAnEmptyParagraphGivesItsRunsLookToTheParagraph)
{
    ParagraphEnv env;
    // The same look is given to the run of an empty paragraph and to the run of one holding abc.
    for (const char* notation : {"@20", "abc@20"}) {
        SCOPED_TRACE(notation);
        auto p = env.make(QString::fromLatin1(notation));
        FTStyleRun* run = runAt(*p, 0);
        run->setBold(true);
        run->setItalic(true);
        run->setUnderline(true);
        run->setStrikeThrough(true);
        run->changeFont(QStringLiteral("Courier"));
        // The fractional opacity reaches the context as the integer 127.
        run->ChangeShadow(true, Color::fromRGB(0x010203), 2, 3, 127.9, 0);
        run->setScriptLevel(-1);
        RTFWriter writer;
        p->getRTF(&writer);
        const RTFContext& c = writer.getContext();
        // For the paragraph with text every look field must stay at the context's default.
        const bool empty = p->getLength() == 0;
        EXPECT_EQ(c.font, empty ? QStringLiteral("Courier") : QString());
        EXPECT_EQ(c.fontSize, empty ? 20 : 0);
        EXPECT_EQ(c.bold, empty);
        EXPECT_EQ(c.italic, empty);
        EXPECT_EQ(c.underline, empty);
        EXPECT_EQ(c.strikeThrough, empty);
        EXPECT_EQ(c.shadow, empty);
        EXPECT_EQ(c.shadowOpacity, empty ? 127 : 0);
        EXPECT_EQ(c.shadowColor, empty ? Color::fromRGB(0x010203) : Color());
    }
}

TEST(FTParagraphText, PlainSampleContent)
{
    ParagraphEnv env;
    struct Case {
        int64_t count;
        int64_t repeats;
    };
    // A count of zero or below gives six copies of kFirst; 1 and 2 give that many.
    for (const Case& c : {Case{0, 6}, Case{-3, 6}, Case{1, 1}, Case{2, 2}}) {
        auto p = env.make(QStringLiteral("@12"));
        p->addTestItems(true, QStringLiteral("Go: "), c.count);
        std::u32string expected = U"Go: ";
        for (int64_t i = 0; i < c.repeats; ++i)
            expected += kFirst;
        expected += kSecond;
        EXPECT_EQ(p->getText(false), expected) << c.count;
        // The plain sample is built as a single run.
        EXPECT_EQ(p->getItemCount(), 1);
    }
}

TEST(FTParagraphText, StyledSampleContent)
{
    ParagraphEnv env;
    struct Run {
        int64_t size;
        bool bold, italic, underline;
        std::u32string text;
    };
    const Run expected[] = {
        {12, false, false, false, U"So: " + kFirst}, {20, true, false, false, kFirst},
        {12, false, true, false, kFirst},            {12, false, false, true, kSecond},
        {12, false, false, false, U" "},             {12, true, true, false, kSecond},
        {12, false, false, false, U" "},             {12, false, true, true, kSecond},
        {12, false, false, false, kFirst},
    };
    // An empty run of another look, which the first sample run replaces rather than joins.
    auto p = env.make(QStringLiteral("@30"));
    // The empty @30 run is replaced, so the first run has size 12 and nine runs follow in all.
    p->addTestItems(false, QStringLiteral("So: "), 3);
    ASSERT_EQ(p->getItemCount(), 9);
    for (int64_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        FTStyleRun* r = runAt(*p, i);
        ASSERT_NE(r, nullptr);
        const Run& e = expected[i];
        // Every sample run uses the arial font whatever the run it replaced.
        EXPECT_EQ(r->font(), QStringLiteral("arial"));
        EXPECT_EQ(r->fontSize(), e.size);
        EXPECT_EQ(r->bold(), e.bold);
        EXPECT_EQ(r->italic(), e.italic);
        EXPECT_EQ(r->underline(), e.underline);
        EXPECT_EQ(r->getText(false), e.text);
    }
    // Without a prefix the first run is the first sentence alone.
    auto q = env.make(QStringLiteral("@12"));
    // An empty prefix and a count of zero.
    q->addTestItems(false, QString(), 0);
    EXPECT_EQ(runAt(*q, 0)->getText(false), kFirst);
}
