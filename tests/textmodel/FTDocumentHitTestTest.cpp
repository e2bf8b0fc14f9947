// Tests of hit testing: clicks to positions in both view modes and at two display scales, offsets on a line,
// line starts, the character and item at a position, and flat offsets and heights of paragraphs.
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "LayoutFixture.h"
#include "PositionsFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// p0 "abcdefghi" (one full line), p1 "aaaaaaa " / "bbbbbbb " / "ccc", p2 "xyz", then ten paragraphs "kk".
// In page view seven lines fill a page: p0..p4 on page 0, p5..p11 on page 1, p12 on page 2.
void fillMixed(PositionsFixture& f)
{
    // p0's nine letters fill exactly one line. The page space is set before fill so that
    // composition lays the pages out with it.
    std::vector<std::u32string> texts{U"abcdefghi", U"aaaaaaa bbbbbbb ccc", U"xyz"};
    for (int i = 0; i < 10; ++i)
        texts.push_back(U"kk");
    f.doc.setPageSpace(20);
    f.fill(texts);
}

// Maps an absent result to nullopt, so the optionals can be compared and printed directly.
std::optional<Pos> posOrNone(const std::optional<FTInsertionOffset>& p)
{
    return p ? std::optional<Pos>(posOf(*p)) : std::nullopt;
}

} // namespace

TEST(FTDocumentHitTest, ClicksLandOnTheNearestPosition)
{
    // Points are given on a page in points at scale 1 (the text starts at 72, 72; a line is 10 high); the
    // test turns them into display points for the view and the scale.
    // The page's begin and end positions carry bias false; the caret placed at (0, 0) takes bias true.
    enum Views { Both, PageOnly, NormalOnly };
    // No real case uses y = −1, so it is free to mark the gap. Its y is the page top plus the page
    // height 216 × scale plus half the page space.
    constexpr int64_t kGap = -1; // a y in the middle of the space below the page, whatever the scale
    struct Case {
        const char* what;
        Views views;
        int64_t page, x, y;
        Pos want;
    };
    const Case cases[] = {
        {"left of a wrapped line: its start, shown on it", Both, 0, 10, 97, {1, 8, true}},
        {"right of a wrapped line: the wrap offset, shown on the upper line", Both, 0, 200, 87, {1, 8, false}},
        {"right of a paragraph's last line: after its end mark", Both, 0, 200, 117, {2, 4, false}},
        {"inside a line: the nearest character boundary", Both, 0, 72 + 34, 75, {0, 3, false}},
        {"above the text: the start of the first piece", Both, 0, 100, 10, {0, 0, false}},
        {"below the text: the end of the last piece", NormalOnly, 0, 100, 400, {12, 2, false}},
        {"below the text of a page: the end of its last piece", PageOnly, 0, 100, 200, {4, 2, false}},
        {"between two pages: below the upper page's last piece", PageOnly, 0, 100, kGap, {4, 2, false}},
        {"above the text of page 1: the start of its first piece", PageOnly, 1, 100, 20, {5, 0, false}},
        {"below the last page", PageOnly, 2, 100, 500, {12, 2, false}},
    };
    // Every combination of view and scale gets a fresh fixture. Page view must make three pages
    // and normal view one.
    for (const bool pageView : {false, true}) {
        for (const double scale : {1.0, 2.0}) {
            PositionsFixture f(pageView, scale);
            fillMixed(f);
            ASSERT_EQ(f.doc.getNumberOfPages(), pageView ? 3 : 1);
            for (const Case& c : cases) {
                if ((c.views == PageOnly && !pageView) || (c.views == NormalOnly && pageView))
                    continue;
                const std::string what = std::string(c.what) + (pageView ? " (page view" : " (normal view")
                                         + ", scale " + std::to_string(int(scale)) + ")";
                // In normal view there is one continuous page at 0. In page view each page's top
                // depends on the scale.
                const int64_t top = pageView ? f.doc.getPageTop(c.page, scale) : 0;
                // Page points become display points by scaling and truncating: 72 + 34 = 106 at
                // scale 2 gives 212.
                const int64_t x = Numeric::truncToInt64(double(c.x) * scale);
                const int64_t y = c.y == kGap ? top + Numeric::truncToInt64(216 * scale) + f.doc.getPageSpace() / 2
                                              : top + Numeric::truncToInt64(double(c.y) * scale);
                const std::optional<FTInsertionOffset> p = f.doc.findInsertionOffset(x, y);
                ASSERT_TRUE(p.has_value()) << what;
                EXPECT_EQ(posOf(*p), c.want) << what;

                // Seeded with the opposite of the expected bias, so the equality check proves
                // findInsertionPoint wrote it.
                bool bias = !p->bias;
                ASSERT_TRUE(f.doc.findInsertionPoint(x, y, bias)) << what;
                EXPECT_EQ(bias, p->bias) << what;
                EXPECT_EQ(f.caretPos().paragraph, c.want.paragraph) << what;
                EXPECT_EQ(f.caretPos().offset, c.want.offset) << what;
            }
        }
    }
}

// findCharacterOffset and findXYOffset agree inside the text and both refuse below it. Past the
// page width only the pointer lookup refuses; the character lookup still returns the wrap offset.
TEST(FTDocumentHitTest, CharacterAndPointerLookupsRefuseWhatLiesOutsideThePieces)
{
    PositionsFixture f;
    fillMixed(f);
    struct Case {
        const char* what;
        int64_t x, y;
        std::optional<Pos> character; // findCharacterOffset
        std::optional<Pos> pointer;   // findXYOffset
    };
    const Case cases[] = {
        {"inside a line", 72 + 34, 75, Pos{0, 3, false}, Pos{0, 3, false}},
        {"below the text", 100, 400, std::nullopt, std::nullopt},
        {"right of the page width", 240, 87, Pos{1, 8, false}, std::nullopt},
        {"left of the page", -30, 97, Pos{1, 8, true}, Pos{1, 8, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(posOrNone(f.doc.findCharacterOffset(c.x, c.y)), c.character) << c.what;
        EXPECT_EQ(posOrNone(f.doc.findXYOffset(c.x, c.y)), c.pointer) << c.what;
    }
    // Neither lookup reports a caret change to the control.
    EXPECT_TRUE(f.control.caretChanges.empty()) << "the pointer lookup's own caret reports nothing";
}

// Nothing is filled, so there are no pages: the click fails and leaves the bias untouched.
TEST(FTDocumentHitTest, AClickOnADocumentWithoutPagesPlacesNothing)
{
    PositionsFixture f;
    bool bias = true;
    EXPECT_FALSE(f.doc.findInsertionPoint(10, 10, bias));
    EXPECT_TRUE(bias);
    EXPECT_FALSE(f.doc.findCharacterOffset(10, 10).has_value());
}

TEST(FTDocumentHitTest, OffsetsOnALine)
{
    PositionsFixture f;
    fillMixed(f);
    FTParagraph* wrapped = f.doc.getParagraph(1).get();
    struct Case {
        const char* what;
        int64_t x, line;
        int64_t want;
    };
    const Case cases[] = {
        {"a line above the first", 30, -1, 0},
        {"a line index equal to the line count", 30, 3, 20},
        {"x at the last line's width", 30, 2, 20},
        {"x past the last line's width", 500, 2, 20},
        {"inside the last line", 14, 2, 17},
        {"inside a wrapped line", 26, 1, 11},
        {"past a wrapped line's end stays on it", 500, 0, 8},
        {"at a line's start", 0, 1, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.doc.findLineOffset(wrapped, c.x, c.line, 1.0), c.want) << c.what;
    // At scale 2, x 52 corresponds to 26 points, so the answer is again 11.
    EXPECT_EQ(f.doc.findLineOffset(wrapped, 52, 1, 2.0), 11) << "x and widths at the display scale";
    EXPECT_THROW(f.doc.findLineOffset(nullptr, 0, 0, 1.0), NilObjectException);
}

TEST(FTDocumentHitTest, LineStarts)
{
    PositionsFixture f;
    f.fill({U"aaaaaaa bbbbbbb ccc", U""});
    // Offsets 0, 8 and 16 start lines. 3 is mid-line, and 19 and 20, at and after the end, are not
    // line starts.
    const std::pair<int64_t, bool> cases[] = {{0, true}, {3, false}, {8, true}, {16, true}, {19, false}, {20, false}};
    for (const auto& [offset, want] : cases)
        EXPECT_EQ(f.doc.isOffsetBetweenLines(f.at(0, offset)), want) << "offset " << offset;
    EXPECT_TRUE(f.doc.isOffsetBetweenLines(f.at(1, 0))) << "an empty paragraph";
    // Paragraph 5 does not exist: offset 0 is answered without looking it up, and offset 1 throws.
    EXPECT_TRUE(f.doc.isOffsetBetweenLines(f.at(5, 0))) << "offset 0 answers before any lookup";
    EXPECT_THROW(f.doc.isOffsetBetweenLines(f.at(5, 1)), NilObjectException);
}

TEST(FTDocumentHitTest, TheCharacterAndTheItemAtAPosition)
{
    PositionsFixture f;
    auto picture = std::make_shared<LayoutPicture>(&f.control, 20, 10);
    auto tab = std::make_shared<FTTab>(&f.control, true);
    // "ab", a tab, "cd", a picture, "e": offsets 0..7.
    f.add({f.run(U"ab"), tab, f.run(U"cd"), picture, f.run(U"e")});
    f.layout();

    struct Case {
        int64_t offset;
        std::u32string character;
    };
    // Offsets: "ab" 0–1, tab 2, "cd" 3–4, picture 5, "e" 6, end 7. The picture reads as code point
    // 0, the end as an empty string.
    const Case characters[] = {{0, U"a"}, {2, U"\t"}, {5, std::u32string(1, char32_t(0))}, {6, U"e"}, {7, U""}};
    for (const Case& c : characters)
        EXPECT_EQ(f.doc.getCharacter(f.at(0, c.offset)), c.character) << "offset " << c.offset;
    EXPECT_THROW(f.doc.getCharacter(f.at(3, 0)), OutOfBoundsException);

    // getObjectAtOffset returns a copy of the item just before the position. At offset 0 that is
    // an empty copy of the first run; a tab comes back whole with its id. A paragraph past the end
    // gives nullptr.
    auto first = std::dynamic_pointer_cast<FTStyleRun>(f.doc.getObjectAtOffset(f.at(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLength(), 0) << "at offset 0 the first run's copy is empty";
    auto inside = std::dynamic_pointer_cast<FTStyleRun>(f.doc.getObjectAtOffset(f.at(0, 5)));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->getText(false), U"d") << "the character before the position";
    EXPECT_EQ(f.doc.getParagraph(0)->getText(false), U"ab\tcd e") << "the paragraph is not changed";
    const std::shared_ptr<FTObject> tabCopy = f.doc.getObjectAtOffset(f.at(0, 3));
    ASSERT_NE(std::dynamic_pointer_cast<FTTab>(tabCopy), nullptr);
    EXPECT_EQ(tabCopy->getId(), tab->getId()) << "a tab is copied whole";
    EXPECT_EQ(f.doc.getObjectAtOffset(f.at(4, 1)), nullptr);

    // The picture itself is returned, with the same pointer, only when it lies just before the
    // position. A paragraph past the end throws here, whereas getObjectAtOffset returned nullptr
    // for it.
    EXPECT_EQ(f.doc.getPictureAtOffset(f.at(0, 6)).get(), picture.get()) << "the picture just before";
    EXPECT_EQ(f.doc.getPictureAtOffset(f.at(0, 5)), nullptr);
    EXPECT_EQ(f.doc.getPictureAtOffset(f.at(0, 7)), nullptr);
    EXPECT_THROW(f.doc.getPictureAtOffset(f.at(4, 1)), NilObjectException);
}

TEST(FTDocumentHitTest, FlatOffsetsAndHeights)
{
    PositionsFixture f;
    f.fill({U"abc", U"", U"aaaaaaa bbbbbbb ccc", U"xy"});
    FTParagraph& second = *f.doc.getParagraph(2);
    // End marks are not counted: "abc" and "" make paragraph 2 start at 3, and paragraph 3 at 3 +
    // 19.
    EXPECT_EQ(f.doc.getParagraphStart(&second), 3);
    EXPECT_EQ(f.doc.getParagraphStart(int64_t(3)), 3 + 19);
    EXPECT_EQ(f.doc.getParagraphStart(int64_t(0)), 0);
    EXPECT_THROW(f.doc.getParagraphStart(int64_t(9)), OutOfBoundsException);
    EXPECT_EQ(f.doc.findParagraphOffset(second.getId()), 3);
    EXPECT_EQ(f.doc.findParagraphOffset(-99), -1);

    struct Case {
        int64_t paragraph, offset, want;
    };
    // Negative paragraphs and offsets clamp to 0, and an offset past the length clamps to it: (2,
    // 20) and (2, 24) give 3 + 19. Paragraphs past the last count from the total 24, plus the
    // offset.
    const Case cases[] = {
        {-1, 5, 0}, {0, -4, 0}, {0, 2, 2}, {2, 19, 22}, {2, 20, 22}, {2, 24, 22}, {4, 3, 24 + 3}, {9, 0, 24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.doc.insertionPointToOffset(c.paragraph, c.offset), c.want)
            << "(" << c.paragraph << ", " << c.offset << ")";

    // Each paragraph is 10 points per line; the first counts without its space before.
    EXPECT_EQ(f.doc.findParagraphHeightOffset(f.doc.getParagraph(0)->getId()), 0);
    // The heights of paragraphs 0–2: one line for "abc", one line for the empty paragraph, and
    // three wrapped lines.
    EXPECT_EQ(f.doc.findParagraphHeightOffset(f.doc.getParagraph(3)->getId()), 10 + 10 + 30);
    EXPECT_EQ(f.doc.findParagraphHeightOffset(-99), -1);
}
