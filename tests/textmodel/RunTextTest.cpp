// Tests of a run's character store: every character keeps its position and value, whichever way it is held.

#include "RunText.h"

#include "Text.h"

#include <gtest/gtest.h>
#include <random>

TEST(RunText, HoldsEveryCharacterAsGiven)
{
    struct Case {
        const char* what;
        std::u32string text;
        bool utf16;
    };
    const Case cases[] = {
        {"empty", U"", true},
        {"plain", U"Hello, world", true},
        {"accents and the last unit", U"\u00e9t\u00e9 \uFFFF\uE000", true},
        {"beyond the plane", U"a\U0001F600b", false},
        {"a lone surrogate value", std::u32string{U'a', char32_t(0xD800), U'b'}, false},
        {"past the last code point", std::u32string{char32_t(0x110000), U'x'}, false},
    };
    for (const Case& c : cases) {
        const RunText t(c.text);
        EXPECT_EQ(t.size(), c.text.size()) << c.what;
        EXPECT_EQ(t.str(), c.text) << c.what;
        EXPECT_EQ(t.isUtf16(), c.utf16) << c.what;
        for (size_t i = 0; i < c.text.size(); ++i)
            EXPECT_EQ(t[i], c.text[i]) << c.what << " at " << i;
        EXPECT_EQ(t.toQString(), Text::fromU32(c.text)) << c.what;
        if (c.utf16) {
            EXPECT_EQ(t.utf16(), Text::fromU32(c.text)) << c.what;
        }
    }
}

TEST(RunText, RandomEditsMatchAPlainString)
{
    // Insertions, erasures, truncations and appends of mixed characters against a plain string: the store
    // widens when a character needs it and narrows again once none is left, never changing a character.
    const std::u32string pool = {U'a', U'b', U' ', U'\u00e9', U'\U0001F600', char32_t(0xDC00), U'\t'};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(random); };
        auto someText = [&] {
            std::u32string s;
            for (size_t n = pick(0, 4); n > 0; --n)
                s.push_back(pool[pick(0, pool.size() - 1)]);
            return s;
        };
        std::u32string oracle = U"start";
        RunText t(oracle);
        for (int step = 0; step < 200; ++step) {
            const size_t n = oracle.size();
            switch (pick(0, 4)) {
            case 0: {
                const size_t at = pick(0, n);
                const std::u32string s = someText();
                t.insert(at, s);
                oracle.insert(at, s);
                break;
            }
            case 1: {
                const size_t at = pick(0, n), count = pick(0, 5);
                t.erase(at, count);
                oracle.erase(at, std::min(count, n - at));
                break;
            }
            case 2: {
                const size_t keep = pick(0, n + 2);
                t.truncate(keep);
                oracle.resize(std::min(keep, n));
                break;
            }
            case 3: {
                const RunText other(someText());
                const size_t from = pick(0, other.size()), count = pick(0, 3);
                t.append(other, from, count);
                oracle += other.substr(from, count);
                break;
            }
            default: {
                const size_t from = pick(0, n);
                const size_t found = t.find(U'\U0001F600', from);
                EXPECT_EQ(found, oracle.find(U'\U0001F600', from));
                break;
            }
            }
            ASSERT_EQ(t.str(), oracle) << "seed " << seed << " step " << step;
            bool fits = true;
            for (char32_t c : oracle)
                fits = fits && (c < 0xD800 || (c >= 0xE000 && c <= 0xFFFF));
            ASSERT_EQ(t.isUtf16(), fits) << "seed " << seed << " step " << step;
        }
    }
}

TEST(RunText, CopiesMovesAndSelfAppendsKeepEveryCharacter)
{
    // Copies and moves carry the characters and the way they are held; appending a text's own characters
    // reads them after the room for them is made; a cleared text holds nothing and is held one unit a
    // character again; trimming the room keeps every character.
    const std::u32string texts[] = {U"", U"plain words", U"a\U0001F600b", std::u32string(300, U'x')};
    for (const std::u32string& text : texts) {
        const RunText original(text);
        RunText copy(original);
        EXPECT_EQ(copy, original);
        EXPECT_EQ(copy.str(), text);
        RunText assigned(U"\U0001F600 something else entirely, longer than the original");
        assigned = original;
        EXPECT_EQ(assigned.str(), text);
        EXPECT_EQ(assigned.isUtf16(), original.isUtf16());
        RunText moved(std::move(copy));
        EXPECT_EQ(moved.str(), text);
        EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved-from text is left empty
        moved.append(moved);
        moved.append(moved, 1, 2);
        EXPECT_EQ(moved.str(), text + text + (text + text).substr(std::min<size_t>(1, 2 * text.size()), 2));
        moved.shrinkToFit();
        EXPECT_EQ(moved.capacity(), moved.isUtf16() ? moved.size() : 2 * moved.size());
        EXPECT_EQ(moved.str(), text + text + (text + text).substr(std::min<size_t>(1, 2 * text.size()), 2));
        moved.clear();
        EXPECT_TRUE(moved.empty());
        EXPECT_TRUE(moved.isUtf16());
        EXPECT_EQ(moved, RunText());
        moved.insert(0, U"again");
        EXPECT_EQ(moved.str(), U"again");
    }
}
