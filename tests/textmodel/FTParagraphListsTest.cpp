// The small lists a paragraph keeps of its page pieces and its own tab stops, and its 32-bit numbers.
#include "FTParagraphProxy.h"
#include "FTParagraphTestFixture.h"
#include "FTTabStop.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Piece = std::shared_ptr<FTParagraphProxy>;

std::vector<FTParagraphProxy*> held(const FTParagraph::ProxyList& list)
{
    std::vector<FTParagraphProxy*> out;
    for (const Piece& piece : list)
        out.push_back(piece.get());
    return out;
}

} // namespace

TEST(FTParagraphProxyList, KeepsOrderThroughGrowthErasureAndCopies)
{
    ParagraphEnv env;
    FTParagraph p(&env.control, 0, int64_t(0));
    std::vector<Piece> made;
    for (int i = 0; i < 4; ++i)
        made.push_back(std::make_shared<FTParagraphProxy>(&env.control, &p, i, i, i, 0.0));

    FTParagraph::ProxyList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.push_back(made[0]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front(), made[0]);
    EXPECT_EQ(list.back(), made[0]);

    // A second piece moves the first into the block, in front.
    FTParagraph::ProxyList one = list;
    for (int i = 1; i < 4; ++i)
        list.push_back(made[size_t(i)]);
    EXPECT_EQ(held(list), (std::vector<FTParagraphProxy*>{made[0].get(), made[1].get(), made[2].get(), made[3].get()}));
    EXPECT_EQ(held(one), (std::vector<FTParagraphProxy*>{made[0].get()})) << "a copy is a list of its own";
    EXPECT_EQ(std::vector<Piece>(list.rbegin(), list.rend()), (std::vector<Piece>{made[3], made[2], made[1], made[0]}));

    // A copy outlives changes to the list it came from and keeps its pieces alive.
    const FTParagraph::ProxyList snapshot = list;
    list.erase(list.begin() + 1);
    EXPECT_EQ(held(list), (std::vector<FTParagraphProxy*>{made[0].get(), made[2].get(), made[3].get()}));
    EXPECT_EQ(list[1], made[2]);
    list.clear();
    EXPECT_TRUE(list.empty());
    made.clear();
    ASSERT_EQ(snapshot.size(), 4u);
    EXPECT_EQ(snapshot[3]->getLineStart(), 3);

    // The single place: erasing its piece empties the list; a piece that is none still counts.
    one.erase(one.begin());
    EXPECT_TRUE(one.empty());
    one.push_back(nullptr);
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front(), nullptr);
}

TEST(FTParagraphTabStopList, HoldsNoBlockWhileEmptyAndReadsAsTheList)
{
    ParagraphEnv env;
    FTParagraph p(&env.control, 0, int64_t(0));
    EXPECT_TRUE(p.tabStops.empty());
    EXPECT_EQ(p.tabStops.size(), 0u);
    // An empty list reads as one shared empty list, so handing it back to the paragraph keeps it.
    const std::vector<std::shared_ptr<FTTabStop>>& empty = p.tabStops;
    EXPECT_TRUE(empty.empty());
    p.SetTabStops(p.tabStops);
    EXPECT_TRUE(p.tabStops.empty());
    // Looking a stop up merges the document's default stops in: without any, the paragraph gets no list.
    ASSERT_TRUE(env.document->getDefaultTabStops().empty());
    EXPECT_EQ(p.findTabStop(0), env.document->getMarginWidth());
    EXPECT_FALSE(p.addDefaultTabStops);
    EXPECT_TRUE(p.tabStops.empty());
    env.document->addDefaultTabStops(FTTabStop::TabStopType(1), 0.5);
    p.addDefaultTabStops = true;
    EXPECT_EQ(p.findTabStop(40), 1.0) << "the first default stop right of 40 points";
    EXPECT_FALSE(p.tabStops.empty());
    p.clearTabStops();

    p.addTabStop(FTTabStop::TabStopType(2), 2.0, FTTab::Tab_Leader_Type::Dots);
    p.addTabStop(FTTabStop::TabStopType(1), 1.0, FTTab::Tab_Leader_Type::None);
    ASSERT_EQ(p.tabStops.size(), 2u);
    EXPECT_EQ(p.tabStops.front()->getTabStop(), 1.0);
    EXPECT_EQ(p.tabStops.back()->getTabStop(), 2.0);

    // Copies share the stops as a list of shared stops would, and are lists of their own.
    FTParagraph::TabStopList copy = p.tabStops;
    EXPECT_TRUE(copy == p.tabStops.list());
    p.clearTabStops();
    EXPECT_TRUE(p.tabStops.empty());
    ASSERT_EQ(copy.size(), 2u);
    copy = std::vector<std::shared_ptr<FTTabStop>>{};
    EXPECT_TRUE(copy.empty());
}

TEST(FTParagraph, NumbersHeldIn32BitsSaturate)
{
    ParagraphEnv env;
    FTParagraph p(&env.control, 0, int64_t(0));
    struct Case {
        int64_t value;
        int64_t expected;
    };
    const int64_t big = std::numeric_limits<int32_t>::max();
    for (const Case c : {Case{-1, -1}, Case{7, 7}, Case{big, big}, Case{big + 1, big}, Case{int64_t(1) << 40, big}}) {
        p.setAbsoluteIndex(c.value);
        EXPECT_EQ(p.getAbsoluteIndex(), c.expected) << c.value;
        p.setComposeLinesHint(c.value);
        EXPECT_EQ(p.characterInsertionPoint, c.expected) << c.value;
    }
    // A piece's line range and page take the same clamp; its line count is counted in 64 bits.
    FTParagraphProxy piece(&env.control, &p, big + 5, 0, big + 5, 0.0);
    EXPECT_EQ(piece.getPage(), big);
    EXPECT_EQ(piece.getLineEnd(), big);
    EXPECT_EQ(piece.getLineCount(), big + 1);
}
