// The checker's verdicts: each word looked up in the dictionary once, until the checker's words change.
#include "WordVerdicts.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

TEST(WordVerdicts, EachWordIsLookedUpOnceUntilForgotten)
{
    std::map<std::string, int> lookUps;
    std::set<std::string> known{"the", "script", "reads"};
    WordVerdicts verdicts([&](const std::string& word) {
        ++lookUps[word];
        return known.count(word) != 0;
    });
    // A pass over a text, twice: the words repeat, the dictionary is asked once for each.
    const std::vector<std::string> text{"the", "script", "reads", "the", "zxqv", "script", "zxqv"};
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& word : text)
            EXPECT_EQ(verdicts.isCorrect(word), known.count(word) != 0) << word;
    EXPECT_EQ(lookUps, (std::map<std::string, int>{{"the", 1}, {"script", 1}, {"reads", 1}, {"zxqv", 1}}));

    // The checker learns a word: every verdict is asked again, and the new one holds.
    known.insert("zxqv");
    verdicts.forget();
    EXPECT_TRUE(verdicts.isCorrect("zxqv"));
    EXPECT_TRUE(verdicts.isCorrect("the"));
    EXPECT_EQ(lookUps["zxqv"], 2);
    EXPECT_EQ(lookUps["the"], 2);
}

TEST(WordVerdicts, PastItsLimitItStartsAfresh)
{
    int lookUps = 0;
    WordVerdicts verdicts([&](const std::string&) {
        ++lookUps;
        return true;
    });
    for (size_t i = 0; i < WordVerdicts::kLimit; ++i)
        verdicts.isCorrect(std::to_string(i));
    EXPECT_EQ(verdicts.size(), WordVerdicts::kLimit);
    verdicts.isCorrect("one more");
    EXPECT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(lookUps, int(WordVerdicts::kLimit) + 1);
}
