// Tests of tab items: text, length, clone, leader examples, width to the stop, RTF, leaders and decorations.

#include "FTTab.h"

#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "Graphics.h"
#include "PaintProbe.h"
#include "Picture.h"
#include "RTFWriter.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

using Leader = FTTab::Tab_Leader_Type;

// A tab counts as one character. Both getText(bool) forms give the tab character itself, but the
// (1, 1) range form gives a single space. A new tab has no leader and a stop of 0.
TEST(FTTab, IsOneTabCharacter)
{
    FakeControl control;
    FTTab tab(&control, true);
    EXPECT_GT(tab.getId(), 0);
    EXPECT_EQ(tab.getLength(), 1);
    EXPECT_EQ(tab.getText(true), U"\t");
    EXPECT_EQ(tab.getText(false), U"\t");
    EXPECT_EQ(tab.getText(1, 1), U" ");
    EXPECT_EQ(tab.seekEndPosition(1, 0), 1);
    EXPECT_EQ(tab.Leader, Leader::None);
    EXPECT_EQ(tab.tabPosition, 0);
}

// The copy keeps the identifier, leader, stop, underline and start position, yet it is its own
// object, so its fields can change apart from the original's.
TEST(FTTab, CloneIsANewTabWithTheSameIdentifierAndFields)
{
    // Sharing one tab between two paragraphs let one paragraph's layout move the other's tab.
    FakeControl control;
    auto tab = std::make_shared<FTTab>(&control, true);
    tab->Leader = Leader::Dots;
    tab->setTabPosition(1.5);
    tab->setUnderline(true);
    tab->setPosition(4);

    const auto copy = std::dynamic_pointer_cast<FTTab>(tab->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, tab);
    EXPECT_EQ(copy->getId(), tab->getId());
    EXPECT_EQ(copy->Leader, Leader::Dots);
    EXPECT_EQ(copy->tabPosition, 1.5);
    EXPECT_TRUE(copy->underline());
    EXPECT_EQ(copy->getStartPosition(), 4);

    // Moving the copy's stop must leave the original at 1.5.
    copy->setTabPosition(3);
    EXPECT_EQ(tab->tabPosition, 1.5);
}

TEST(FTTab, LeaderExamples)
{
    // Only values 0 to 4 have an example. Value 5 and value -1 give empty text, so the reverse
    // lookup is checked only where there is text.
    const std::pair<int64_t, QString> cases[] = {
        {0, QStringLiteral("None")},
        {1, QStringLiteral("..........")},
        {2, QStringLiteral("_______")},
        {3, QStringLiteral("------")},
        {4, QString(10, QChar(0x00B7))},
        {5, QString()},
        {-1, QString()},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FTTab::GetTabLeaderExample(Leader(value)), text) << value;
        if (!text.isEmpty()) {
            EXPECT_EQ(FTTab::GetTabLeaderFromText(text), Leader(value)) << value;
        }
    }
    // Text is matched against the examples exactly. A different case, nine dots instead of ten, or
    // a leader's name all fall back to None.
    EXPECT_EQ(FTTab::GetTabLeaderFromText(QStringLiteral("none")), Leader::None);
    EXPECT_EQ(FTTab::GetTabLeaderFromText(QStringLiteral(".........")), Leader::None); // nine dots
    EXPECT_EQ(FTTab::GetTabLeaderFromText(QStringLiteral("dots")), Leader::None);
}

// Every case fits this rule: stop in inches × pixels per inch × scale ÷ context scale, less x, as
// a whole number. For example, 1.0 × 72 × 2 − 30 = 114 and 0.5 × 144 ÷ 2 − 10.5 = 25.5, which
// gives 26. A start past the stop is not clamped: 36 − 40 = −4.
TEST(FTTab, WidthRunsFromItsStartToTheStop)
{
    struct Case {
        double ppi, contextScale, tabPosition, scale, x;
        double width;
    };
    const Case cases[] = {
        {72, 1, 1.0, 1, 0, 72},      {72, 1, 1.0, 1, 30, 42},     {72, 1, 1.0, 2, 30, 114},
        {144, 2, 0.5, 1, 10.5, 26},  {72, 1, 0.5, 1, 40, -4},     {96, 1, 1.0, 1, 0.2, 96},
    };
    for (const Case& c : cases) {
        FakeControl control;
        control.document.monitorPixelsPerInch = c.ppi;
        control.contextScale = c.contextScale;
        FTTab tab(&control, false);
        tab.setTabPosition(c.tabPosition);
        EXPECT_EQ(tab.getWidth(c.scale, c.x), c.width) << c.tabPosition << " " << c.x;
        // The overload with two leading arguments must give the same width.
        EXPECT_EQ(tab.getWidth(1, 1, c.scale, c.x), c.width);
    }
}

// The underline is written inside a group of the tab's own. The output holds both the tab and the
// underline control word, while the writer's context is plain again afterwards.
TEST(FTTab, RtfIsOneGroupWithTheTabCharacter)
{
    FakeControl control;
    FTTab tab(&control, false);
    tab.setUnderline(true);
    RTFWriter writer;
    writer.newParagraph();
    tab.getRTF(&writer);
    EXPECT_FALSE(writer.getContext().underline); // the group is closed again
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\t"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\ul"))) << rtf.toStdString();
}

// --- measuring and painting ---

using paintprobe::columnRuns;
using paintprobe::paintedBox;

namespace {

// A tab in paragraph 0 that is `width` pixels wide when drawn at x with the given left limit: the
// document has 80 pixels per inch and the stop is at 1 inch, so left = x − 1 − (80 − width).
struct TabFixture {
    explicit TabFixture(int64_t width) : metrics(std::make_shared<FixedTextMetrics>())
    {
        control.document.monitorPixelsPerInch = 80;
        tab = std::make_shared<FTTab>(&control, true);
        tab->setParagraph(&paragraph);
        tab->setPosition(1);
        tab->setTabPosition(1.0);
        // For a width of 40: left = 4 − 1 − (80 − 40) = −37.
        left = x - 1 - (80 - width);
    }

    std::shared_ptr<FixedTextMetrics> metrics;
    // The scope is built from metrics in a default member initializer. This works because metrics
    // is declared first and so is set before the scope, and it outlives the scope on destruction.
    TextMetrics::Scope scope{metrics};
    FakeControl control;
    FakeParagraph paragraph;
    std::shared_ptr<FTTab> tab;
    const int64_t x = 4;
    const int64_t y = 20;
    int64_t left = 0;
};

} // namespace

TEST(FTTab, LineMetricsComeFromTheControlsDefaultFont)
{
    TabFixture f(40);
    // Size 20 gives ascent 16 and height 20, so the descent is the difference, 4. At scale 1.5
    // these become 24 and 30.
    f.control.defaultFontSize = 20;
    // Fixed metrics: ascent 0.8 × size, height = size
    EXPECT_EQ(f.tab->getAscent(1.0), 16);
    EXPECT_EQ(f.tab->getHeight(1.0), 20);
    EXPECT_EQ(f.tab->getDescent(1.0), 4);
    EXPECT_EQ(f.tab->getAscent(1.5), 24);
    EXPECT_EQ(f.tab->getHeight(1.5), 30);
}

// These cases set the leader limits. Dots at width 40 give 7 marks and need at least 16 pixels.
// Hyphens and middle dots give 6 marks and need 20 pixels. Underline gives one mark and gives
// nothing at 10 pixels. None draws nothing.
TEST(FTTab, LeadersFillTheTabsSpace)
{
    struct Case {
        const char* what;
        FTTab::Tab_Leader_Type leader;
        int64_t width;
        int64_t marks; // separate marks drawn
    };
    const Case cases[] = {
        {"dots every 4 pixels from 8 in", FTTab::Tab_Leader_Type::Dots, 40, 7},
        {"one dot at 16 pixels", FTTab::Tab_Leader_Type::Dots, 16, 1},
        {"no dots below 16 pixels", FTTab::Tab_Leader_Type::Dots, 15, 0},
        {"hyphens", FTTab::Tab_Leader_Type::Hyphens, 40, 6},
        {"no hyphens below 20 pixels", FTTab::Tab_Leader_Type::Hyphens, 19, 0},
        {"middle dots", FTTab::Tab_Leader_Type::MiddleDots, 40, 6},
        {"no middle dots below 20 pixels", FTTab::Tab_Leader_Type::MiddleDots, 19, 0},
        {"underline", FTTab::Tab_Leader_Type::Underline, 40, 1},
        {"no underline at 10 pixels", FTTab::Tab_Leader_Type::Underline, 10, 0},
        {"none", FTTab::Tab_Leader_Type::None, 40, 0},
    };
    for (const Case& c : cases) {
        TabFixture f(c.width);
        f.tab->Leader = c.leader;
        f.tab->changeColor(Color::fromRGB(0x0000FF));
        Picture picture(100, 40);
        f.tab->drawForeground(&picture.graphics(), 0, f.x, f.y, f.left, 200, 0, 0, false, 1.0);
        EXPECT_EQ(columnRuns(picture), c.marks) << c.what;
        const auto box = paintedBox(picture);
        // The box only means something when a mark was drawn. Every leader stays at least 5 pixels
        // inside each end of the tab.
        if (c.marks > 0) {
            EXPECT_GE(box.left, f.x + 5) << c.what;
            EXPECT_LE(box.right, f.x + c.width - 5) << c.what;
        }
    }
}

TEST(FTTab, UnderlineLeaderLeavesFivePixelsAtEachEnd)
{
    TabFixture f(40);
    f.tab->Leader = FTTab::Tab_Leader_Type::Underline;
    Picture picture(100, 40);
    f.tab->drawForeground(&picture.graphics(), 0, f.x, f.y, f.left, 200, 0, 0, false, 1.0);
    const auto box = paintedBox(picture);
    EXPECT_EQ(box.left, f.x + 5);
    // At width 40 the line runs from x + 5 and is 40 − 2 × 5 = 30 long.
    EXPECT_EQ(box.width(), 30);
}

TEST(FTTab, DecorationsSpanTheWholeTab)
{
    TabFixture f(30);
    f.tab->setUnderline(true);
    Picture picture(100, 40);
    f.tab->drawForeground(&picture.graphics(), 0, f.x, f.y, f.left, 200, 0, 0, false, 1.0);
    const auto box = paintedBox(picture);
    // The underline decoration uses the tab's full 30 pixels, with no 5-pixel inset as for a
    // leader.
    EXPECT_EQ(box.left, f.x);
    EXPECT_EQ(box.width(), 30);
    EXPECT_EQ(box.top, f.y); // text size 0: one unit thick, 0.75 below the baseline, truncated
    EXPECT_EQ(box.height(), 1);
}

// The tab's invisible-character mark is drawn when invisibles are shown and the output is the
// screen. Printing suppresses it, and so does the default where invisibles are off (the hidden
// fixture).
TEST(FTTab, InvisibleArrowOnlyOnScreen)
{
    for (const bool printing : {false, true}) {
        TabFixture f(40);
        f.control.showInvisibles = true;
        Picture picture(100, 40);
        f.tab->drawForeground(&picture.graphics(), 0, f.x, f.y, f.left, 200, 0, 0, printing, 1.0);
        EXPECT_EQ(paintedBox(picture).empty(), printing) << printing;
    }
    TabFixture hidden(40);
    Picture picture(100, 40);
    hidden.tab->drawForeground(&picture.graphics(), 0, hidden.x, hidden.y, hidden.left, 200, 0, 0, false, 1.0);
    EXPECT_TRUE(paintedBox(picture).empty());
}

TEST(FTTab, SelectedTabFillsItsWidthClippedAtTheRight)
{
    TabFixture f(40);
    // The selection runs from 0 to 1 in paragraph 0, which takes in the tab at position 1.
    f.control.document.select(0, 0, 0, 1);
    Picture picture(100, 40);
    // The right limit is x + 25, so the grey fill is cut to 25 of the tab's 40 pixels. Its top is
    // 5 and it is 12 high.
    f.tab->drawBackground(&picture.graphics(), f.x, 5, f.left, f.x + 25, 5.0, 12, false, 1.0);

    const auto box = paintedBox(picture);
    EXPECT_EQ(box.left, f.x);
    EXPECT_EQ(box.width(), 25);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.height(), 12);
    EXPECT_EQ(picture.pixel(f.x, 6), Color::fromRGB(0xDADADA));
    int64_t x, y, w, h;
    f.tab->getSelectionDimensions(x, y, w, h);
    // The selection size keeps the whole 40 pixels even though only 25 were painted.
    EXPECT_EQ(w, 40); // recorded before clipping

    // Not selected: its own background, or nothing
    f.control.document.select(0, 1, 0, 1);
    Picture plain(100, 40);
    f.tab->drawBackground(&plain.graphics(), f.x, 5, f.left, 200, 5.0, 12, false, 1.0);
    EXPECT_TRUE(paintedBox(plain).empty());
    f.tab->changeBackgroundColor(Color::fromRGB(0x00FF00));
    f.tab->drawBackground(&plain.graphics(), f.x, 5, f.left, 200, 5.0, 12, false, 1.0);
    EXPECT_EQ(paintedBox(plain).width(), 40);
    EXPECT_EQ(plain.pixel(f.x + 1, 6), Color::fromRGB(0x00FF00));
}

TEST(FTTab, LeaderLoopsEndAtTinyPrintScales)
{
    // At a print scale of 0.1 the dot step is 0.1275, which truncation alone would never advance; the
    // loop must still visit each of the 7 places once and end.
    TabFixture f(40);
    f.control.document.monitorPixelsPerInch = 400; // 40 pixels at scale 0.1
    f.tab->Leader = FTTab::Tab_Leader_Type::Dots;
    f.tab->changeColor(Color::black());
    Picture picture(100, 40);
    // The left limit is x − 1 and printing is on at scale 0.1. The test passes only if the loop
    // returns, and it must draw no more than the 7 dots.
    f.tab->drawForeground(&picture.graphics(), 0, f.x, f.y, f.x - 1, 200, 0, 0, true, 0.1);
    EXPECT_LE(columnRuns(picture), 7);
}
