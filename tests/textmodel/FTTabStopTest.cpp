// Tests of tab stops: the stop itself, a paragraph's own stops merged with the document's defaults, the
// search for the stop a tab reaches, and the list operations.
#include "FTTabStop.h"

#include "LayoutFixture.h"

#include <gtest/gtest.h>

namespace {

using Leader = FTTab::Tab_Leader_Type;

std::vector<double> positions(const std::vector<std::shared_ptr<FTTabStop>>& stops)
{
    std::vector<double> out;
    for (const auto& stop : stops)
        out.push_back(stop->getTabStop());
    return out;
}

// A letter-size page (6.5 in between the margins) with default stops every half inch.
struct StopsFixture : LayoutFixture {
    StopsFixture()
    {
        document->setPageWidth(8.5);
        defaultStops(0.5);
    }
};

} // namespace

TEST(FTTabStop, CloneIsASeparateEqualStop)
{
    LayoutFixture f;
    FTTabStop stop(&f.control, 3, 1.25, false, Leader::Dots);
    const auto copy = std::dynamic_pointer_cast<FTTabStop>(stop.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &stop);
    EXPECT_EQ(copy->getTabType(), 3);
    EXPECT_EQ(copy->getTabStop(), 1.25);
    EXPECT_FALSE(copy->isDefault);
    EXPECT_EQ(copy->GetTabLeader(), Leader::Dots);
}

TEST(FTTabStop, OwnStopsAreFollowedByTheDefaultsBeyondTheLastOne)
{
    struct Case {
        const char* what;
        std::vector<double> own;
        std::vector<double> expectedStart;
        size_t expectedCount;
    };
    const Case cases[] = {
        {"no own stops", {}, {0.5, 1.0, 1.5}, 16},
        {"own stops at 1.0 and 2.5", {1.0, 2.5}, {1.0, 2.5, 3.0, 3.5}, 13},
        {"one own stop at 2.0", {2.0}, {2.0, 2.5, 3.0}, 13},
    };
    for (const Case& c : cases) {
        StopsFixture f;
        auto p = f.paragraph({f.run(U"a")});
        for (double at : c.own)
            p->addTabStop(2, at, Leader::None);
        const auto& stops = p->getTabStops();
        ASSERT_EQ(stops.size(), c.expectedCount) << c.what;
        const std::vector<double> all = positions(stops);
        EXPECT_EQ(std::vector<double>(all.begin(), all.begin() + std::ptrdiff_t(c.expectedStart.size())),
                  c.expectedStart)
            << c.what;
        EXPECT_EQ(all.back(), 8.0) << c.what;
        EXPECT_FALSE(p->addDefaultTabStops) << c.what;
        // The defaults are the document's own stops, and a second request merges nothing more.
        EXPECT_EQ(stops.back(), f.document->getDefaultTabStops().back()) << c.what;
        EXPECT_EQ(p->getTabStops().size(), c.expectedCount) << c.what;
    }
}

TEST(FTTabStop, ATabReachesTheFirstStopStrictlyBeyondIt)
{
    StopsFixture f;
    auto p = f.paragraph({f.run(U"a")});
    p->addTabStop(2, 1.0, Leader::Hyphens);
    p->addTabStop(2, 2.5, Leader::Dots);
    struct Case {
        double x;
        double stop;
        Leader leader;
    };
    const Case cases[] = {
        {0, 1.0, Leader::Hyphens},   {72, 2.5, Leader::Dots}, {100, 2.5, Leader::Dots},
        {180, 3.0, Leader::None},    {575, 8.0, Leader::None},
        {576, 6.5, Leader::None}, // past the last stop: the margin width, no leader
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p->findTabStop(c.x), c.stop) << c.x;
        EXPECT_EQ(p->findTabStopLeader(c.x), c.leader) << c.x;
    }
}

TEST(FTTabStop, LayoutGivesEachTabItsStopAndLeader)
{
    // A tab at the start goes to the first stop (72 points); after 108 more points of text, at 180 points
    // (2.5 in, a stop but not beyond), to 3.0 in.
    StopsFixture f;
    auto first = f.tab();
    auto second = f.tab();
    auto p = f.paragraph({first, f.run(U"aaaaaaaaa", 12), second, f.run(U"b")});
    p->addTabStop(2, 1.0, Leader::Underline);
    p->addTabStop(2, 2.5, Leader::Dots);
    p->composeLines();
    EXPECT_EQ(first->tabPosition, 1.0);
    EXPECT_EQ(first->Leader, Leader::Underline);
    EXPECT_EQ(second->tabPosition, 3.0);
    EXPECT_EQ(second->Leader, Leader::None);
    ASSERT_EQ(p->getLineCount(), 1);
    EXPECT_DOUBLE_EQ(p->lines[0]->getWidth(1.0), 72 + 108 + 36 + 10);
}

TEST(FTTabStop, AddingAStopKeepsTheOrderAndDropsTheDefaults)
{
    struct Case {
        double position;
        std::vector<double> expected;
        size_t newIndex;
    };
    const Case cases[] = {
        {1.5, {1.0, 1.5, 2.0}, 1},
        {0.5, {0.5, 1.0, 2.0}, 0},
        {2.5, {1.0, 2.0, 2.5}, 2},
        {2.0, {1.0, 2.0, 2.0}, 1}, // before the existing stop at 2.0
    };
    for (const Case& c : cases) {
        StopsFixture f;
        auto p = f.paragraph({f.run(U"a")});
        p->addTabStop(2, 1.0, Leader::None);
        p->addTabStop(2, 2.0, Leader::None);
        p->getTabStops(); // merges the defaults
        p->addTabStop(3, c.position, Leader::MiddleDots);
        EXPECT_EQ(positions(p->tabStops), c.expected) << c.position;
        EXPECT_EQ(p->tabStops[c.newIndex]->getTabType(), 3) << c.position;
        EXPECT_EQ(p->tabStops[c.newIndex]->GetTabLeader(), Leader::MiddleDots) << c.position;
        EXPECT_FALSE(p->tabStops[c.newIndex]->isDefault) << c.position;
        EXPECT_TRUE(p->addDefaultTabStops) << c.position;
    }
}

TEST(FTTabStop, ClearingMarksTheParagraphDirtyOnlyWhenThereWereStops)
{
    StopsFixture f;
    auto p = f.paragraph({f.run(U"a")});
    p->composeLines();
    p->addDefaultTabStops = false;
    p->clearTabStops();
    EXPECT_FALSE(p->isDirty());
    EXPECT_FALSE(p->addDefaultTabStops);

    p->addTabStop(2, 1.0, Leader::None);
    p->clearTabStops();
    EXPECT_TRUE(p->tabStops.empty());
    EXPECT_TRUE(p->isDirty());
    EXPECT_TRUE(p->addDefaultTabStops);
}

TEST(FTTabStop, SettingTheList)
{
    StopsFixture f;
    auto p = f.paragraph({f.run(U"a")});
    p->addTabStop(2, 1.0, Leader::None);
    p->addTabStop(2, 2.0, Leader::None);
    // Without the mend emptying the list first emptied the list handed in, when it was the same list.
    p->SetTabStops(p->tabStops);
    EXPECT_EQ(positions(p->tabStops), (std::vector<double>{1.0, 2.0}));

    const std::vector<std::shared_ptr<FTTabStop>> other{
        std::make_shared<FTTabStop>(&f.control, 2, 0.75, false, Leader::None)};
    p->SetTabStops(other);
    EXPECT_EQ(p->tabStops, other);
}

TEST(FTTabStop, DefaultStopsAtAnInterval)
{
    struct Case {
        double interval;
        size_t expected; // 2 own stops left alone when the interval is refused
    };
    // Without the mend an interval of 0 or less never reached the page width and looped for ever.
    const Case cases[] = {{0.5, 16}, {2.0, 4}, {8.5, 0}, {0, 2}, {-1, 2}};
    for (const Case& c : cases) {
        StopsFixture f;
        auto p = f.paragraph({f.run(U"a")});
        p->addTabStop(2, 1.0, Leader::None);
        p->addTabStop(2, 2.0, Leader::None);
        p->SetDefaultTabStops(c.interval);
        ASSERT_EQ(p->tabStops.size(), c.expected) << c.interval;
        if (c.interval > 0 && c.expected > 0) {
            EXPECT_EQ(p->tabStops.front()->getTabStop(), c.interval);
            EXPECT_EQ(p->tabStops.back()->getTabStop(), c.interval * double(c.expected));
            EXPECT_TRUE(p->tabStops.back()->isDefault);
            EXPECT_EQ(p->tabStops.back()->getTabType(), 1);
        }
    }
}
