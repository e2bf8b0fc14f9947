// Tests of word and hyperlink bounds: the caret's walk to a word boundary, the word around a position,
// two positions in one word, and the extent of a link across runs, tabs and paragraph ends.
#include "FTTab.h"
#include "LayoutFixture.h"
#include "PositionsFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A 10 by 10 layout picture on the fixture's control, shared so it can sit in an item list between
// runs.
std::shared_ptr<LayoutPicture> pictureFor(PositionsFixture& f)
{
    return std::make_shared<LayoutPicture>(&f.control, 10, 10);
}

} // namespace

TEST(FTDocumentWords, TheCaretWalksToTheNextWordBoundary)
{
    // Each case gives a caret, a direction, whether the dividers next to the word are skipped too,
    // and the expected position.
    struct Case {
        const char* what;
        std::vector<std::u32string> texts;
        Pos caret;
        bool forward;
        bool skipDividers;
        Pos want;
    };
    // In "abc defgh", "abc" covers offsets 0 to 3, the space is at 3, and "defgh" runs from 4 to
    // 9.
    const std::vector<std::u32string> words{U"abc defgh"};
    // Traced on "abc defgh": from 1 forward the walk stops at 3, or at 4 once the space is
    // skipped. From 6 backward it stops at 4, or at 3 with skipping. From 3 forward the space is
    // passed and the walk stops at 9, the end of "defgh".
    const Case cases[] = {
        {"forward to the word's end", words, {0, 1, false}, true, false, {0, 3, false}},
        {"forward past the dividers after it", words, {0, 1, false}, true, true, {0, 4, true}},
        {"backward to the word's start", words, {0, 6, false}, false, false, {0, 4, false}},
        {"backward past the dividers before it", words, {0, 6, false}, false, true, {0, 3, false}},
        {"forward from a word's end skips the space first", words, {0, 3, false}, true, false, {0, 9, false}},
        {"forward from a paragraph end into the next word", {U"abc", U"def ghi"}, {0, 3, false}, true, false,
         {1, 3, false}},
        {"backward from a paragraph start into the previous word", {U"ab cde", U"fg"}, {1, 0, true}, false, false,
         {0, 3, false}},
        {"backward stops in an empty paragraph", {U"abc", U"", U"def"}, {2, 0, true}, false, false, {1, 0, true}},
        {"forward stops in an empty paragraph", {U"abc", U"", U"def"}, {0, 3, false}, true, false, {1, 0, true}},
        {"backward over leading spaces to the start", {U"  abc"}, {0, 2, false}, false, false, {0, 0, true}},
        {"backward from inside leading spaces", {U"  abc"}, {0, 1, false}, false, false, {0, 0, true}},
        {"backward at the document start", {U"  abc"}, {0, 0, true}, false, false, {0, 0, true}},
        {"forward at the document end", {U"ab", U"cd"}, {1, 2, false}, true, true, {1, 2, false}},
    };
    for (const Case& c : cases) {
        PositionsFixture f;
        f.fill(c.texts);
        f.place(c.caret.paragraph, c.caret.offset, c.caret.bias);
        // Only paragraph and offset of the result are compared below; the bias written in want is
        // not checked.
        const Pos got = posOf(f.doc.findWordBoundaryAtInsertion(c.forward, c.skipDividers));
        EXPECT_EQ(got.paragraph, c.want.paragraph) << c.what;
        EXPECT_EQ(got.offset, c.want.offset) << c.what;
        // The whole caret, bias included, must be unchanged: the call only reports a position and
        // does not move the caret.
        EXPECT_EQ(f.caretPos(), c.caret) << c.what << ": the caret stays";
    }
}

TEST(FTDocumentWords, APictureInsideAWordDoesNotEndTheCaretWalk)
{
    PositionsFixture f;
    // Offsets are a 0, b 1, picture 2, c 3, d 4, space 5. Walking forward from 0 reaches 5 and
    // walking back from 5 reaches 0, so for the caret walk the picture sits inside the word
    // "ab?cd".
    f.add({f.run(U"ab"), pictureFor(f), f.run(U"cd ef")});
    f.layout();
    f.place(0, 0, true);
    EXPECT_EQ(f.doc.findWordBoundaryAtInsertion(true, false).offset, 5);
    f.place(0, 5);
    EXPECT_EQ(f.doc.findWordBoundaryAtInsertion(false, false).offset, 0);
}

TEST(FTDocumentWords, TheWordAroundAPosition)
{
    // Expected start and end are checked only when inside is true; otherwise only the paragraph is
    // checked.
    struct Case {
        const char* what;
        std::u32string text;
        int64_t offset;
        bool inside;
        int64_t start, end;
    };
    // Traced: offset 2 of "hello world" lies in "hello", giving 0 to 5; offset 8 lies in "world",
    // giving 6 to 11. Offsets 0, 5 and 11 touch a word only at its edge and give false. In
    // "ab_cd", offset 4 gives 3 to 5.
    const Case cases[] = {
        {"inside a five-letter word", U"hello world", 2, true, 0, 5},
        {"just before the space", U"hello world", 5, false, 0, 0},
        {"at the paragraph's start", U"hello world", 0, false, 0, 0},
        {"at the paragraph's last offset", U"hello world", 11, false, 0, 0},
        {"inside the last word", U"hello world", 8, true, 6, 11},
        {"an apostrophe does not divide", U"don't go", 2, true, 0, 5},
        {"a hyphen divides", U"ab-cd", 1, true, 0, 2},
        {"an underscore divides", U"ab_cd", 4, true, 3, 5},
        {"letters above code 128 are word characters", U"caf\u00e9s x", 2, true, 0, 5},
        {"next to a tab", U"ab\tcd", 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        PositionsFixture f;
        f.fill({c.text});
        // Both start empty. The assertion below requires the call to fill them even when it
        // returns false.
        std::optional<FTInsertionOffset> start;
        std::optional<FTInsertionOffset> end;
        const FTInsertionOffset at = f.at(0, c.offset);
        EXPECT_EQ(f.doc.findWordBoundaryAtOffset(&at, start, end), c.inside) << c.what;
        ASSERT_TRUE(start && end) << c.what << ": empty variables are filled with clones";
        EXPECT_EQ(start->paragraph, 0) << c.what;
        if (c.inside) {
            EXPECT_EQ(start->offset, c.start) << c.what;
            EXPECT_EQ(end->offset, c.end) << c.what;
        }
    }

    PositionsFixture f;
    // Here "ab" covers 0 to 2, the picture sits at 2 and "cd" covers 3 to 5. Unlike the caret
    // walk, this lookup treats the picture as a divider.
    f.add({f.run(U"ab"), pictureFor(f), f.run(U"cd")});
    f.layout();
    std::optional<FTInsertionOffset> start;
    std::optional<FTInsertionOffset> end;
    const FTInsertionOffset nextToPicture = f.at(0, 2);
    EXPECT_FALSE(f.doc.findWordBoundaryAtOffset(&nextToPicture, start, end)) << "a picture reads as a space";
    EXPECT_FALSE(f.doc.findWordBoundaryAtOffset(nullptr, start, end));
    // The caret inside "cd" gives that word, 3 to 5, through the overload that reads the caret.
    f.place(0, 4);
    // Emptied so that the caret overload has to fill them again.
    start.reset();
    end.reset();
    EXPECT_TRUE(f.doc.findWordBoundaryAtInsertion(start, end)) << "the caret's word";
    EXPECT_EQ(start->offset, 3);
    EXPECT_EQ(end->offset, 5);
}

TEST(FTDocumentWords, SameWord)
{
    PositionsFixture f;
    // Paragraph 1 "xabcd" is one word; paragraph 2 "xab d" has a space at offset 3, which splits
    // it.
    f.fill({U"first", U"xabcd", U"xab d", U"x"});
    struct Case {
        const char* what;
        FTInsertionOffset a, b;
        bool want;
    };
    // A position made on the document and then cleared, so it refers to nothing.
    FTInsertionOffset unset = f.at(0, 0);
    unset.clear();
    const Case cases[] = {
        {"letters between", f.at(1, 2), f.at(1, 4), true},
        {"either order", f.at(1, 4), f.at(1, 2), true},
        {"a space between", f.at(2, 2), f.at(2, 4), false},
        {"other paragraphs", f.at(1, 2), f.at(2, 2), false},
        {"a position and itself", f.at(2, 3), f.at(2, 3), true},
        {"an unset position", unset, f.at(1, 2), false},
        {"a click after the end mark (length + 1) reads no character there", f.at(1, 3), f.at(1, 6), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.doc.inSameWord(c.a, c.b), c.want) << c.what;
    // Paragraph 7 does not exist among the four, and the call throws instead of returning false.
    EXPECT_THROW(f.doc.inSameWord(f.at(7, 1), f.at(7, 2)), OutOfBoundsException);
}

TEST(FTDocumentWords, TheExtentOfAHyperlink)
{
    const QString a = QStringLiteral("https://a.example/");
    const QString b = QStringLiteral("https://b.example/");
    using Link = std::pair<Pos, Pos>;
    // Each run pairs its text with a link target, where an empty QString means no link; want is
    // the link's start and end, or nullopt when there is none.
    struct Case {
        const char* what;
        // Paragraphs of (text, link) runs; a text of "\t" is a tab.
        std::vector<std::vector<std::pair<std::u32string, QString>>> paragraphs;
        Pos caret;
        std::optional<Link> want;
    };
    // Traced: "ab " covers 0 to 3 and "link" 3 to 7, so a caret at 5 gives 3 to 7. In the tab case
    // "ab" covers 0 to 2, the tab is at 2 and "cd" covers 3 to 5, so the link spans 0 to 5. Across
    // paragraphs it runs from (0, 2) to (1, 2).
    const Case cases[] = {
        {"the linked run of three", {{{U"ab ", {}}, {U"link", a}, {U" cd", {}}}}, {0, 5, false},
         Link{{0, 3, false}, {0, 7, false}}},
        {"two runs of one target in other colours are one link", {{{U"ab", a}, {U"cd", a}, {U"e", {}}}},
         {0, 1, false}, Link{{0, 0, false}, {0, 4, false}}},
        {"two targets are two links", {{{U"ab", a}, {U"cd", b}}}, {0, 1, false}, Link{{0, 0, false}, {0, 2, false}}},
        {"a tab between runs of one target belongs to the link", {{{U"ab", a}, {U"\t", {}}, {U"cd", a}}},
         {0, 1, false}, Link{{0, 0, false}, {0, 5, false}}},
        {"a link runs on into the next paragraph", {{{U"x ", {}}, {U"ab", a}}, {{U"cd", a}, {U" y", {}}}},
         {0, 3, false}, Link{{0, 2, false}, {1, 2, false}}},
        {"the look-ahead finds a link just after the caret", {{{U"xy", {}}, {U"ab", a}}}, {0, 2, false},
         Link{{0, 2, false}, {0, 4, false}}},
        {"the look-behind finds a link three characters back", {{{U"ab", a}, {U"c d", {}}}}, {0, 4, false},
         Link{{0, 0, false}, {0, 2, false}}},
        {"no link near the caret", {{{U"abc def", {}}, {U"gh", a}}}, {0, 2, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        PositionsFixture f;
        for (const auto& runs : c.paragraphs) {
            std::vector<std::shared_ptr<FTObject>> items;
            for (const auto& [text, link] : runs) {
                // A text of exactly "\t" builds a tab item instead of a run.
                if (text == U"\t")
                    items.push_back(std::make_shared<FTTab>(&f.control, true));
                else
                    items.push_back(f.run(text, link));
            }
            f.add(items);
        }
        // Only the colours case is picked out, by its name. Its second run (item 1) gets red text,
        // so two runs with one target differ in colour.
        if (c.paragraphs.size() == 1 && std::string(c.what).find("colours") != std::string::npos)
            f.doc.getParagraph(0)->getItem(1)->ChangeHyperLinkColor(Color::fromRGB(0xFF0000), Color::black(),
                                                                     Color::black(), Color::black(), true, true,
                                                                     true, true);
        f.layout();
        f.place(c.caret.paragraph, c.caret.offset, c.caret.bias);
        const FTInsertionOffset caret = f.doc.getInsertionOffset();
        // Both are preset to (0, 1), so the not-found case can show that the call leaves them
        // unchanged.
        std::optional<FTInsertionOffset> start = f.at(0, 1);
        std::optional<FTInsertionOffset> end = f.at(0, 1);
        const bool found = f.doc.findHyperLinkBoundaryAtOffset(caret, start, end);
        EXPECT_EQ(found, c.want.has_value()) << c.what;
        if (c.want) {
            EXPECT_EQ(posOf(*start).paragraph, c.want->first.paragraph) << c.what;
            EXPECT_EQ(posOf(*start).offset, c.want->first.offset) << c.what;
            EXPECT_EQ(posOf(*end).paragraph, c.want->second.paragraph) << c.what;
            EXPECT_EQ(posOf(*end).offset, c.want->second.offset) << c.what;
        } else {
            EXPECT_EQ(posOf(*start), (Pos{0, 1, false})) << c.what << ": the variables are left alone";
            EXPECT_EQ(posOf(*end), (Pos{0, 1, false})) << c.what;
        }
    }
}
