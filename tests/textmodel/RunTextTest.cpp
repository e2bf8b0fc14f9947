// Tests of a run's character store: every character keeps its position and value, whichever way it is held.

#include "RunText.h"

#include "Text.h"

#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// Three texts moved into one store, as a paragraph gathers its runs.
struct SharedTexts {
    explicit SharedTexts(const std::u32string (&texts)[3])
    {
        for (size_t i = 0; i < 3; ++i)
            t[i].assign(texts[i]);
        RunText* all[] = {&t[0], &t[1], &t[2]};
        RunText::gather(all, 3);
    }
    RunText t[3];
};

} // namespace

TEST(RunText, AnEditOfOneTextOfASharedStoreLeavesItsNeighboursAlone)
{
    // Each edit at the front, in the middle and at the end of the first, middle and last text of a store
    // (the last one can grow into the store's free room, the others cannot); then one more insertion, which
    // grows the edited text where it now lies. Cuts at either end of a text only narrow its range.
    struct Case {
        const char* what;
        std::function<void(RunText&, std::u32string&)> edit;
        bool staysInPlace;
    };
    const Case cases[] = {
        {"erase the front", [](RunText& t, std::u32string& o) { t.erase(0, 2); o.erase(0, 2); }, true},
        {"truncate", [](RunText& t, std::u32string& o) { t.truncate(3); o.resize(3); }, true},
        {"erase the middle", [](RunText& t, std::u32string& o) { t.erase(2, 3); o.erase(2, 3); }, true},
        {"erase everything", [](RunText& t, std::u32string& o) { t.erase(0); o.clear(); }, false},
        {"insert at the front", [](RunText& t, std::u32string& o) { t.insert(0, U"<<"); o.insert(0, U"<<"); },
         false},
        {"insert in the middle", [](RunText& t, std::u32string& o) { t.insert(3, U"--"); o.insert(3, U"--"); },
         false},
        {"append", [](RunText& t, std::u32string& o) { t.append(U">>"); o += U">>"; }, false},
        {"insert beyond the plane", [](RunText& t, std::u32string& o) {
             t.insert(2, U"\U0001F600");
             o.insert(2, U"\U0001F600");
         }, false},
        {"append another text's part", [](RunText& t, std::u32string& o) {
             const RunText other(U"0123456789");
             t.append(other, 4, 3);
             o += U"456";
         }, false},
        {"assign shorter", [](RunText& t, std::u32string& o) { t.assign(U"ab"); o = U"ab"; }, true},
        {"assign longer", [](RunText& t, std::u32string& o) {
             t.assign(U"a much longer text than before");
             o = U"a much longer text than before";
         }, false},
        {"clear", [](RunText& t, std::u32string& o) { t.clear(); o.clear(); }, false},
    };
    const std::u32string texts[3] = {U"first text ", U"mid\U0001F600dle text ", U"last text"};
    for (const Case& c : cases) {
        for (size_t target = 0; target < 3; ++target) {
            SCOPED_TRACE(std::string(c.what) + ", text " + std::to_string(target));
            SharedTexts s(texts);
            ASSERT_TRUE(s.t[0].sharesStore(s.t[1]) && s.t[1].sharesStore(s.t[2]));
            std::u32string oracle = texts[target];
            c.edit(s.t[target], oracle);
            EXPECT_EQ(s.t[target].str(), oracle);
            if (c.staysInPlace) {
                EXPECT_TRUE(s.t[target].sharesStore(s.t[(target + 1) % 3]));
            }
            s.t[target].insert(1, U"+");
            oracle.insert(std::min<size_t>(1, oracle.size()), U"+");
            EXPECT_EQ(s.t[target].str(), oracle);
            for (size_t other = 0; other < 3; ++other) {
                if (other != target) {
                    EXPECT_EQ(s.t[other].str(), texts[other]) << "neighbour " << other;
                }
            }
            EXPECT_EQ(s.t[1].isUtf16(), target == 1 && oracle.find(U'\U0001F600') == std::u32string::npos);
        }
    }
}

TEST(RunText, TextsOfOneStoreEditedInAnyOrderMatchPlainStrings)
{
    // Random edits of four texts that share a store, gathered again now and then, with copies taken on
    // the way: every text and every copy keeps reading exactly its own characters.
    const std::u32string pool = {U'a', U'b', U' ', U'\u00e9', U'\U0001F600'};
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(random); };
        auto someText = [&] {
            std::u32string s;
            for (size_t n = pick(0, 6); n > 0; --n)
                s.push_back(pool[pick(0, pool.size() - 1)]);
            return s;
        };
        std::u32string oracles[4] = {U"one ", U"two ", U"three ", U"four"};
        RunText texts[4];
        for (size_t i = 0; i < 4; ++i)
            texts[i].assign(oracles[i]);
        RunText* all[] = {&texts[0], &texts[1], &texts[2], &texts[3]};
        std::vector<std::pair<RunText, std::u32string>> copies;
        for (int step = 0; step < 400; ++step) {
            const size_t k = pick(0, 3);
            RunText& t = texts[k];
            std::u32string& o = oracles[k];
            const size_t n = o.size();
            switch (pick(0, 5)) {
            case 0: {
                const size_t at = pick(0, n);
                const std::u32string s = someText();
                t.insert(at, s);
                o.insert(at, s);
                break;
            }
            case 1: {
                const size_t at = pick(0, n), count = pick(0, 4);
                t.erase(at, count);
                o.erase(at, std::min(count, n - at));
                break;
            }
            case 2: {
                const std::u32string s = someText();
                t.assign(s);
                o = s;
                break;
            }
            case 3:
                copies.emplace_back(t, o);
                break;
            case 4:
                RunText::gather(all, 4);
                break;
            default: {
                const size_t keep = pick(0, n);
                t.truncate(keep);
                o.resize(keep);
                break;
            }
            }
            for (size_t i = 0; i < 4; ++i)
                ASSERT_EQ(texts[i].str(), oracles[i]) << "seed " << seed << " step " << step << " text " << i;
        }
        for (const auto& [copy, oracle] : copies)
            EXPECT_EQ(copy.str(), oracle) << "seed " << seed;
    }
}
