// Seeded random edits of a paragraph checked step by step against a plain code-point string.
#include "FTParagraph.h"

#include "FTParagraphTestFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The character the oracle holds for each picture item; spell writes the same value, so the two
// strings compare directly.
constexpr char32_t kPicture = U'\uFFFC';

// The paragraph's characters as the oracle spells them: a tab is '\t', a picture U+FFFC, a marker nothing.
std::u32string spell(FTParagraph& p)
{
    std::u32string s;
    // Items are told apart by dynamic_cast, and getText(false) adds a run's text in code points,
    // so an emoji counts as one character, as it does in the oracle.
    for (int64_t i = 0; i < p.getItemCount(); ++i) {
        FTObject* item = p.getItem(i).get();
        if (auto* run = dynamic_cast<FTStyleRun*>(item))
            s += run->getText(false);
        else if (dynamic_cast<FTTab*>(item))
            s += U'\t';
        else if (dynamic_cast<FTPicture*>(item))
            s += kPicture;
    }
    return s;
}

std::string printable(const std::u32string& s)
{
    // Both sides go through std::string so that gtest can print a mismatch readably.
    return Text::fromU32(s).toStdString();
}

// Positions contiguous from 1, each item owned by the paragraph, the length cache right.
void checkPositions(FTParagraph& p, const std::u32string& oracle)
{
    // The text is compared first, so a wrong edit fails with the item list described before any
    // position is checked.
    ASSERT_EQ(printable(spell(p)), printable(oracle)) << ParagraphEnv::describe(p);
    ASSERT_EQ(p.getLength(), int64_t(oracle.size()));
    // Positions are 1-based: each item starts one past the previous item's end, and an empty item
    // ends one before it starts, so the next item starts where it does.
    int64_t next = 1;
    for (int64_t i = 0; i < p.getItemCount(); ++i) {
        const auto item = p.getItem(i);
        ASSERT_EQ(item->getParagraph(), &p) << "item " << i << " of " << ParagraphEnv::describe(p);
        ASSERT_EQ(item->getStartPosition(), next) << "item " << i << " of " << ParagraphEnv::describe(p);
        ASSERT_EQ(item->getEndPosition(), next + item->getLength() - 1);
        next = item->getEndPosition() + 1;
    }
}

// The normal form: never empty, a run beside a picture at either end, no seam between runs of one look,
// no unsaved empty run between two runs or beside a run of its own look.
void checkNormalForm(FTParagraph& p)
{
    const std::string items = ParagraphEnv::describe(p);
    ASSERT_GT(p.getItemCount(), 0);
    // A picture may not stand first or last; a run has to lie beside it.
    ASSERT_EQ(dynamic_cast<FTPicture*>(p.getItem(0).get()), nullptr) << items;
    ASSERT_EQ(dynamic_cast<FTPicture*>(p.getItem(p.getItemCount() - 1).get()), nullptr) << items;
    for (int64_t i = 0; i < p.getItemCount(); ++i) {
        auto* run = dynamic_cast<FTStyleRun*>(p.getItem(i).get());
        if (run == nullptr)
            continue;
        // At the first and last items these indexes fall outside the paragraph.
        auto* before = dynamic_cast<FTStyleRun*>(p.getItem(i - 1).get());
        auto* after = dynamic_cast<FTStyleRun*>(p.getItem(i + 1).get());
        if (before != nullptr) {
            // Neighbouring runs of one style should have been merged into one; a pair left side by
            // side is a seam.
            ASSERT_FALSE(run->isSameStyle(before)) << "seam at " << i << " of " << items;
        }
        // A saved empty run, such as the pending style of edit 1, is exempt from both rules.
        if (run->getLength() == 0 && !run->isSaved()) {
            ASSERT_FALSE(before != nullptr && after != nullptr) << "empty run " << i << " of " << items;
            ASSERT_FALSE(after != nullptr && after->isSameStyle(run)) << "empty run " << i << " of " << items;
        }
    }
}

class RandomEditor {
public:
    // One seed gives one sequence of edits, so a failing seed replays exactly.
    explicit RandomEditor(unsigned seed) : random(seed) {}

    void run(int steps)
    {
        // The paragraph starts as a single empty run of size 12, which matches the empty oracle.
        auto p = env.make("@12");
        std::u32string oracle;
        for (int step = 0; step < steps; ++step) {
            // The distribution's bounds are inclusive: op covers all eleven edits, and k may equal
            // the oracle's length, so an edit can land at the very end.
            const int op = int(pick(0, 10));
            const int64_t k = pick(0, int64_t(oracle.size()));
            // The trace describes the paragraph as it was before this step's edit.
            SCOPED_TRACE(testing::Message() << "step " << step << ", edit " << op << " at " << k << " of "
                                            << ParagraphEnv::describe(*p));
            edit(p, oracle, op, k);
            // Positions are brought up to date after every edit, before checkPositions reads them.
            p->updatePositions(false);
            checkPositions(*p, oracle);
            // A fatal ASSERT inside a helper only leaves that helper, so the run stops here
            // instead of stacking failures.
            if (testing::Test::HasFatalFailure())
                return;
        }
    }

private:
    int64_t pick(int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); }

    std::u32string someText()
    {
        // The pool mixes ASCII, a two-byte letter, a character beyond the BMP and a space; each
        // adds one or more code points to the oracle.
        static const std::u32string pool[] = {U"ab", U"\u00e9", U"\U0001F600", U"xyz", U" ", U"q"};
        return pool[size_t(pick(0, 5))];
    }

    std::shared_ptr<FTStyleRun> someRun(const std::u32string& text)
    {
        auto r = std::make_shared<FTStyleRun>(&env.control, text, true, -1);
        // Sizes 10 and 20 make a new run sometimes share its neighbour's look and sometimes not,
        // so both merges and seams are exercised.
        r->changeSize(pick(0, 1) ? 10 : 20);
        return r;
    }

    // Edit `op` at insertion offset k; the oracle follows.
    void edit(std::shared_ptr<FTParagraph>& p, std::u32string& oracle, int op, int64_t k)
    {
        // n is the oracle's length before this edit.
        const int64_t n = int64_t(oracle.size());
        switch (op) {
        case 0: { // typing
            const auto text = someText();
            p->insertString(k, text);
            oracle.insert(size_t(k), text);
            break;
        }
        case 1: { // typing in a pending style
            const auto text = someText();
            auto pending = someRun(U"");
            // A saved empty run stays in place until text is typed into it; positions are updated
            // so that insertString at k finds it.
            pending->setSaveState(true);
            p->insertObjects(k, {pending});
            p->updatePositions(false);
            p->insertString(k, text);
            oracle.insert(size_t(k), text);
            break;
        }
        case 2:
            p->insertTabCharacter(k);
            oracle.insert(size_t(k), 1, U'\t');
            break;
        case 3:
            p->insertPicture(k, std::make_shared<TestPicture>(&env.control));
            oracle.insert(size_t(k), 1, kPicture);
            break;
        case 4: {
            const auto text = someText();
            // The marker adds no text, so the oracle gains only the run's text.
            p->insertObjects(k, {std::make_shared<FTMarker>(&env.control, 1), someRun(text)});
            oracle.insert(size_t(k), text);
            break;
        }
        case 5:
        case 6: { // a range deletion as the document makes it
            // b lies in [k, n]; the 1-based range k+1..b covers offsets k..b-1, so with k = 2 and
            // b = 4 positions 3 and 4 go and the oracle loses two characters at index 2; b = k
            // deletes nothing.
            const int64_t b = pick(k, n);
            p->deleteSegment(k + 1, b);
            p->makeDirty();
            p->optimizeParagraph();
            oracle.erase(size_t(k), size_t(b - k));
            checkNormalForm(*p);
            break;
        }
        case 7:
            if (n == 0)
                break;
            // The argument is a 1-based position, so k = 0 is raised to 1 and deletes the first
            // character; an empty paragraph is skipped.
            p->deleteCharacter(std::max<int64_t>(k, 1));
            oracle.erase(size_t(std::max<int64_t>(k, 1) - 1), 1);
            break;
        case 8:
            p->optimizeParagraph();
            checkNormalForm(*p);
            break;
        case 9: { // Return at k, then the two paragraphs joined again
            // next is cleared and then given the items from position k+1 on; once both halves
            // match the oracle, addParagraph joins them again, so the oracle is left unchanged.
            p->updatePositions(true);
            auto next = std::make_shared<FTParagraph>(&env.control, int64_t(1), p.get());
            next->clearItems(-1);
            next->addObjects(p->getLeftOvers(k + 1));
            p->optimizeParagraph();
            next->optimizeParagraph();
            ASSERT_EQ(printable(spell(*p)), printable(oracle.substr(0, size_t(k))));
            ASSERT_EQ(printable(spell(*next)), printable(oracle.substr(size_t(k))));
            p->addParagraph(next.get());
            break;
        }
        case 10: { // a copy of a range
            const int64_t b = pick(k, n);
            // Only the copy is checked against the oracle's slice; the next checkPositions shows
            // whether the source was disturbed.
            auto copy = p->clone(k + 1, b);
            copy->optimizeParagraph();
            ASSERT_EQ(printable(spell(*copy)), printable(oracle.substr(size_t(k), size_t(b - k))));
            break;
        }
        }
    }

    ParagraphEnv env;
    std::mt19937 random;
};

} // namespace

TEST(FTParagraphRandom, EditsMatchAPlainStringOracle)
{
    // Four seeds of 500 steps each; the first seed with a fatal failure ends the test.
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomEditor(seed).run(500);
        if (HasFatalFailure())
            return;
    }
}
