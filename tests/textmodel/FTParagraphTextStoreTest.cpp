// Tests of how a paragraph holds its text: once, in one store its runs are ranges of, whatever is edited.
#include "FTParagraph.h"

#include "FTDocument.h"
#include "FTParagraphTestFixture.h"
#include "FTStyleRun.h"
#include "Text.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<FTStyleRun*> runsOf(FTParagraph& p)
{
    std::vector<FTStyleRun*> runs;
    for (int64_t i = 0; i < p.getItemCount(); ++i) {
        if (auto* run = dynamic_cast<FTStyleRun*>(p.getItem(i).get()))
            runs.push_back(run);
    }
    return runs;
}

// The units of text of the paragraph's runs, and the room of the distinct stores they lie in.
struct StoreUse {
    size_t live = 0;
    size_t room = 0;
    size_t stores = 0;
};

StoreUse storeUse(FTParagraph& p)
{
    StoreUse use;
    const std::vector<FTStyleRun*> runs = runsOf(p);
    for (size_t i = 0; i < runs.size(); ++i) {
        const RunText& t = runs[i]->textData();
        use.live += t.unitCount();
        if (t.capacity() == 0)
            continue;
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j)
            seen = runs[j]->textData().sharesStore(t);
        if (!seen) {
            use.room += t.capacity();
            ++use.stores;
        }
    }
    return use;
}

} // namespace

TEST(FTParagraphTextStore, ABuiltOrReadParagraphHoldsItsTextOnceInOneStore)
{
    // Built item by item (one run beyond the plane), then written and read back as a document: each
    // paragraph's runs lie in one store exactly as big as their text, and read what they were given.
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("Hello,@12 wide\U0001F600world@14 TAB again@12 @12"));
    StoreUse use = storeUse(*p);
    EXPECT_EQ(use.stores, 1u);
    EXPECT_EQ(use.room, use.live);
    const std::vector<FTStyleRun*> runs = runsOf(*p);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0]->getText(false), U"Hello,");
    EXPECT_EQ(runs[1]->getText(false), U"wide\U0001F600world");
    EXPECT_FALSE(runs[1]->textData().isUtf16());
    EXPECT_TRUE(runs[2]->textData().isUtf16());
    EXPECT_EQ(runs[2]->textData().utf16(), QStringLiteral("again"));
    EXPECT_EQ(runs[3]->getLength(), 0);

    FTDocument& written = *env.document;
    written.clearParagraphs();
    for (const char* text : {"The first paragraph of the script.", "A second one, \xF0\x9F\x98\x80 wide."}) {
        auto q = written.addNewParagraph(nullptr);
        q->clearItems(-1);
        for (const QString& word : QString::fromUtf8(text).split(QLatin1Char(' '))) {
            auto run = std::make_shared<FTStyleRun>(&env.control, Text::toU32(word + QLatin1Char(' ')), true, -1);
            run->setBold(q->getItemCount() % 2 == 1);
            q->addObject(run);
        }
    }
    const QString xml = written.getXML();
    ParagraphEnv other;
    other.document->setXML(xml);
    ASSERT_EQ(other.document->getParagraphCount(), 2);
    for (int64_t i = 0; i < 2; ++i) {
        FTParagraph& read = *other.document->getParagraph(i);
        use = storeUse(read);
        EXPECT_EQ(use.stores, 1u) << "paragraph " << i;
        EXPECT_EQ(use.room, use.live) << "paragraph " << i;
        EXPECT_EQ(read.getText(false), written.getParagraph(i)->getText(false)) << "paragraph " << i;
    }
}

TEST(FTParagraphTextStore, ARunTakenOutKeepsItsTextWhileTheParagraphIsEditedAndGathered)
{
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("alpha@12 beta@14 gamma\U0001F600@12 delta@14"));
    const std::shared_ptr<FTObject> taken = p->getItem(1);
    const std::shared_ptr<FTObject> wide = p->getItem(2);
    // Both runs go whole, between the cut end of "alpha" and the cut front of "delta".
    p->deleteSegment(5, 17);
    EXPECT_EQ(p->getText(false), U"alphlta");
    for (int i = 0; i < 50; ++i) {
        p->insertString(2, U"xy");
        p->optimizeParagraph();
        p->deleteSegment(1, 1);
        p->optimizeParagraph();
    }
    p->clear();
    p.reset();
    EXPECT_EQ(taken->getText(false), U"beta");
    EXPECT_EQ(wide->getText(false), U"gamma\U0001F600");
}

TEST(FTParagraphTextStore, TypingTenThousandTimesReclaimsTheHolesItLeaves)
{
    // Characters typed and deleted at random places of a paragraph of several looks, composed after each
    // keystroke as the editor does: the text stays right, and the stores its runs lie in never hold more
    // than twice its text (and a little): what edits leave behind is given back.
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("The@12 quick@14 brown@12 fox@14 jumps@12 over@14 the@12 lazy@14 dog.@12"));
    std::u32string oracle = p->getText(false);
    std::mt19937 random(7);
    auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
    const std::u32string typed[] = {U"e", U" ", U"\u00e9", U"\U0001F600"};
    for (int step = 0; step < 10000; ++step) {
        const int64_t n = int64_t(oracle.size());
        if (n > 3 && pick(0, 2) == 0) {
            const int64_t at = pick(1, n);
            p->deleteCharacter(at);
            oracle.erase(size_t(at - 1), 1);
        } else {
            // Typing runs on at one place for a while, as it does.
            const int64_t at = step % 16 == 0 ? pick(0, n) : std::min<int64_t>(n, pick(n / 2, n));
            const std::u32string& c = typed[size_t(pick(0, 3))];
            p->insertString(at, c);
            oracle.insert(size_t(at), c);
        }
        p->optimizeParagraph();
        const StoreUse use = storeUse(*p);
        ASSERT_LE(use.room, 2 * use.live + 64) << "step " << step;
        if (step % 100 == 0) {
            ASSERT_EQ(p->getText(false), oracle) << "step " << step;
        }
    }
    EXPECT_EQ(p->getText(false), oracle);
}

TEST(FTParagraphTextStore, TypingOnAtOnePlaceGrowsTheRunsRoomInsteadOfGatheringEveryKeystroke)
{
    // A short run of one look, then a long one of another, composed after each keystroke typed at the
    // long run's end and in its middle: the long run takes room to grow once in a while, as a string
    // does, instead of the whole paragraph being gathered again at every keystroke.
    for (const bool atEnd : {true, false}) {
        ParagraphEnv env;
        QString spec = QStringLiteral("Hi@14");
        for (int i = 0; i < 200; ++i)
            spec += QStringLiteral(" word@12");
        if (!atEnd)
            spec += QStringLiteral(" end@14");
        auto p = env.make(spec);
        p->optimizeParagraph();
        std::u32string oracle = p->getText(false);
        const int64_t at = atEnd ? int64_t(oracle.size()) - 1 : 600;
        int moves = 0;
        size_t room = 0;
        for (int step = 0; step < 200; ++step) {
            p->insertString(at + step, U"e");
            oracle.insert(size_t(at + step), U"e");
            p->optimizeParagraph();
            const FTStyleRun* typed = runsOf(*p)[1];
            moves += typed->textData().capacity() != room ? 1 : 0;
            room = typed->textData().capacity();
            const StoreUse use = storeUse(*p);
            ASSERT_LE(use.room, 2 * use.live + 64) << "step " << step;
        }
        EXPECT_EQ(p->getText(false), oracle);
        EXPECT_LE(moves, 4) << (atEnd ? "at the end" : "in the middle");
    }
}
