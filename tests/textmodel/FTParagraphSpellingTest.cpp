// Tests of a paragraph's spelling marks, set through the host's spell-check hook, and of its word count.
#include "FTParagraph.h"

#include "FTParagraphHostFixture.h"
#include "FTParagraphTestFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

FTStyleRun* runAt(FTParagraph& p, int64_t i)
{
    return dynamic_cast<FTStyleRun*>(p.getItem(i).get());
}

// Each run's text, with "*" after a run flagged as misspelled; T for a tab.
std::string marks(FTParagraph& p)
{
    QStringList out;
    for (int64_t i = 0; i < p.getItemCount(); ++i) {
        FTStyleRun* r = runAt(p, i);
        out << (r ? Text::fromU32(r->getText(false)) + (r->misspelled ? "*" : "") : QStringLiteral("T"));
    }
    return out.join(QLatin1Char('|')).toStdString();
}

} // namespace

TEST(FTParagraphSpelling, WordCount)
{
    ParagraphEnv env;
    struct Case {
        std::vector<std::u32string> runs; // U"\t" stands for a tab item
        int64_t expected;
    };
    const Case cases[] = {
        {{U"don't stop"}, 2}, {{U"e-mail"}, 2},  {{U"café"}, 1},        {{U""}, 0},
        {{U"a", U"\t", U"b"}, 2}, {{U"  x  "}, 1}, {{U"wo", U"rd"}, 1}, {{U"12 34"}, 2},
        // Every character from code 128 on is a word character, punctuation included.
        {{U"a\u00BFb"}, 1},   {{U"a_b[c]"}, 3},
    };
    for (const Case& c : cases) {
        auto p = env.make(QString());
        for (const auto& text : c.runs) {
            if (text == U"\t")
                p->addObjectFast(std::make_shared<FTTab>(&env.control, true));
            else
                p->addObjectFast(std::make_shared<FTStyleRun>(&env.control, text, true, -1));
        }
        p->updatePositions(true);
        EXPECT_EQ(p->getWordCount(), c.expected) << Text::fromU32(p->getText(false)).toStdString();
    }
}

TEST(FTParagraphSpelling, WordCountIsCachedUntilTheParagraphIsDirty)
{
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("one@12"));
    EXPECT_EQ(p->getWordCount(), 1);
    runAt(*p, 0)->setText(U"one two", -1);
    EXPECT_EQ(p->getWordCount(), 1);
    p->makeDirty();
    EXPECT_EQ(p->getWordCount(), 2);
}

TEST(FTParagraphSpelling, ReportedWordsBecomeFlaggedRunsOfTheirOwn)
{
    HostEnv env;
    for (bool refresh : {false, true}) {
        SCOPED_TRACE(refresh);
        env.control.updates.clear();
        env.control.checkedTexts.clear();
        env.control.misspelled = {FTSpellCheckWord(3, 5)};
        auto p = env.make({U"a bcd e"});
        p->spellingDirty = true;
        p->spellCheckParagraph(refresh);
        EXPECT_EQ(marks(*p), "a |bcd*| e");
        ASSERT_EQ(env.control.checkedTexts.size(), 1u);
        EXPECT_EQ(env.control.checkedTexts[0], U"a bcd e");
        EXPECT_FALSE(p->spellingDirty);
        EXPECT_TRUE(p->dirty);
        EXPECT_EQ(env.control.updates, refresh ? QStringList{QStringLiteral("1 1")} : QStringList{});
    }
}

TEST(FTParagraphSpelling, CheckingReplacesEarlierMarks)
{
    HostEnv env;
    struct Case {
        const char* name;
        std::vector<FTSpellCheckWord> words;
        const char* expected;
        bool dirty;
    };
    const Case cases[] = {
        // The host finds nothing: every flag goes, and the paragraph waits for its next composition.
        {"no words", {}, "ab|cd", false},
        {"a word covering a whole run is not cut", {FTSpellCheckWord(3, 4)}, "ab|cd*", true},
        {"a word over two runs", {FTSpellCheckWord(2, 3)}, "a|b*|c*|d", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.control.misspelled = c.words;
        env.control.updates.clear();
        auto p = env.make({U"ab", U"cd"});
        runAt(*p, 0)->changeBackgroundColor(Color::fromRGB(0x00FF00)); // keeps the runs from merging
        runAt(*p, 0)->misspelled = true;
        p->spellCheckParagraph(true);
        EXPECT_EQ(marks(*p), c.expected);
        EXPECT_EQ(p->dirty, c.dirty);
        EXPECT_EQ(env.control.updates.size(), c.dirty ? 1 : 0);
    }
}

TEST(FTParagraphSpelling, NothingToCheck)
{
    HostEnv env;
    env.control.misspelled = {FTSpellCheckWord(1, 1)};
    // No characters: the paragraph stays due and the host is not asked.
    auto empty = env.make({U""});
    empty->spellingDirty = true;
    empty->spellCheckParagraph(true);
    EXPECT_TRUE(empty->spellingDirty);

    // Blanks only: no longer due, the host is not asked and the marks stay.
    auto blank = env.make({});
    blank->addObjectFast(std::make_shared<FTStyleRun>(&env.control, U" ", true, -1));
    blank->addObjectFast(std::make_shared<FTTab>(&env.control, true));
    blank->addObjectFast(std::make_shared<FTStyleRun>(&env.control, U"  ", true, -1));
    blank->updatePositions(true);
    runAt(*blank, 2)->misspelled = true;
    blank->spellingDirty = true;
    blank->spellCheckParagraph(true);
    EXPECT_FALSE(blank->spellingDirty);
    EXPECT_EQ(marks(*blank), " |T|  *");
    EXPECT_TRUE(env.control.checkedTexts.empty());
    EXPECT_TRUE(env.control.updates.isEmpty());
}

TEST(FTParagraphSpelling, ChangeMisspelledWordCutsOnlyWhereAFlagChanges)
{
    HostEnv env;
    auto p = env.make({U"abcdef"});
    runAt(*p, 0)->misspelled = true;
    // Every run from the word on already carries the flag: nothing is cut and nothing marked.
    p->changeMisspelledWord(2, 3, true);
    EXPECT_EQ(marks(*p), "abcdef*");
    EXPECT_FALSE(p->dirty);

    p->changeMisspelledWord(2, 3, false);
    EXPECT_EQ(marks(*p), "a*|bc|def*");
    EXPECT_TRUE(p->dirty);

    // A start past the paragraph names no run.
    p->dirty = false;
    p->changeMisspelledWord(9, 12, false);
    EXPECT_FALSE(p->dirty);
}

TEST(FTParagraphSpelling, ClearMisspelledIndicators)
{
    HostEnv env;
    auto p = env.make({U"ab", U"cd"});
    runAt(*p, 0)->misspelled = runAt(*p, 1)->misspelled = true;
    p->clearMisspelledIndicators();
    EXPECT_EQ(marks(*p), "ab|cd");
    EXPECT_TRUE(p->dirty);

    // Marked dirty even without items.
    p->clearItems(-1);
    p->dirty = false;
    p->clearMisspelledIndicators();
    EXPECT_TRUE(p->dirty);
}
