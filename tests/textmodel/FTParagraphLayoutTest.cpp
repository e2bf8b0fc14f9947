// Tests of a paragraph's layout: line breaking, composition and its restart, page pieces and line geometry.
#include "FTParagraph.h"

#include "FTLine.h"
#include "FTParagraphProxy.h"
#include "LayoutFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Items = std::vector<std::shared_ptr<FTObject>>;
using Align = FTParagraph::Alignment_Type;

// The lines cover the paragraph in order without gap or overlap, each holding what its range names.
void expectContiguous(FTParagraph& p, const std::string& what)
{
    // Paragraph offsets start at 1, so the first line must begin at 1 and the last must end at the
    // paragraph's length.
    int64_t next = 1;
    for (size_t k = 0; k < p.lines.size(); ++k) {
        FTLine& line = *p.lines[k];
        EXPECT_EQ(line.getParagraphOffset(), next) << what << ", line " << k;
        // Every line must hold at least one character; an empty paragraph, whose single line has
        // length 0 as tested below, would fail this check.
        EXPECT_GE(line.getLength(), 1) << what << ", line " << k;
        int64_t sum = 0;
        for (const auto& item : line.items()) {
            // Items sit back to back inside the line, each starting where the previous one ends.
            EXPECT_EQ(item->getStartPosition(), line.getParagraphOffset() + sum) << what << ", line " << k;
            sum += item->getLength();
        }
        EXPECT_EQ(sum, line.getLength()) << what << ", line " << k;
        next += line.getLength();
    }
    EXPECT_EQ(next - 1, p.getLength()) << what;
}

} // namespace

TEST(FTParagraphLayout, LineBreaking)
{
    // Size-10 characters are 10 points wide and the text width is 90 points: nine characters a line.
    struct Case {
        const char* what;
        std::function<Items(LayoutFixture&)> content;
        Align alignment;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {"at a word boundary the space hangs", [](LayoutFixture& f) { return Items{f.run(U"aaaa bbbb cccc")}; },
         Align::Left, {"aaaa bbbb ", "cccc"}},
        {"a word longer than the line is cut where it reaches the width",
         [](LayoutFixture& f) { return Items{f.run(U"abcdefghijkl")}; }, Align::Left, {"abcdefghi", "jkl"}},
        {"an item ending exactly at the width still breaks back to the last space",
         [](LayoutFixture& f) { return Items{f.run(U"aaaa "), f.run(U"bbbb", 10, true), f.run(U" cc")}; },
         Align::Left, {"aaaa ", "bbbb cc"}},
        {"an exact fit at the paragraph's end is one line",
         [](LayoutFixture& f) { return Items{f.run(U"aaaa "), f.run(U"bbbb", 10, true)}; }, Align::Left,
         {"aaaa bbbb"}},
        {"left: every space at the break hangs, also from the next run",
         [](LayoutFixture& f) { return Items{f.run(U"aaaaaaaa "), f.run(U"   bb", 10, true)}; }, Align::Left,
         {"aaaaaaaa    ", "bb"}},
        {"left: spaces running to the paragraph's end do not move the break",
         [](LayoutFixture& f) { return Items{f.run(U"aaaaaaaa "), f.run(U"   ", 10, true)}; }, Align::Left,
         {"aaaaaaaa ", "   "}},
        {"centred: the line ends with the space at the break",
         [](LayoutFixture& f) { return Items{f.run(U"aaaaaaaa "), f.run(U"   bb", 10, true)}; }, Align::Center,
         {"aaaaaaaa ", "   bb"}},
        {"right: the spaces at the break begin the next line",
         [](LayoutFixture& f) { return Items{f.run(U"aaaa   bbbb")}; }, Align::Right, {"aaaa", "   bbbb"}},
        {"left: spaces inside the line stay before the break",
         [](LayoutFixture& f) { return Items{f.run(U"aaaa   bbbb")}; }, Align::Left, {"aaaa   ", "bbbb"}},
        {"a tab takes the next stop and a line may end right after it",
         [](LayoutFixture& f) { return Items{f.run(U"ab"), f.tab(), f.run(U"cd efghij")}; }, Align::Left,
         {"ab<tab-36>cd ", "efghij"}},
        {"a tab passing the right edge stays at the end of its line",
         [](LayoutFixture& f) { return Items{f.run(U"aaaaaaaa"), f.tab(), f.run(U"bb")}; }, Align::Left,
         {"aaaaaaaa<tab-108>", "bb"}},
        {"a picture wider than the line stands alone",
         [](LayoutFixture& f) { return Items{f.picture(200, 20), f.run(U"ab")}; }, Align::Left,
         {"<picture>", "ab"}},
        {"a picture that does not fit begins the next line, even inside a word",
         [](LayoutFixture& f) { return Items{f.run(U"ab cdef"), f.picture(50, 20), f.run(U"gh")}; }, Align::Left,
         {"ab cdef", "<picture>gh"}},
        {"a marker before the text shifts no break",
         [](LayoutFixture& f) { return Items{f.marker(), f.run(U"aaaa bbbb cccc")}; }, Align::Left,
         {"aaaa bbbb ", "cccc"}},
        {"characters above U+FFFF count once",
         [](LayoutFixture& f) { return Items{f.run(U"\U0001F600\U0001F600\U0001F600\U0001F600 bbbb cc")}; },
         Align::Left, {"\U0001F600\U0001F600\U0001F600\U0001F600 bbbb ", "cc"}},
    };
    // Each case gets a fresh fixture, so alignment and stops never carry over between cases.
    for (const Case& c : cases) {
        LayoutFixture f;
        f.defaultStops(0.5);
        auto p = f.paragraph(c.content(f));
        p->setAlignment(c.alignment);
        p->composeLines();
        // Besides the expected text, the lines must tile the paragraph.
        EXPECT_EQ(lineDumps(*p), c.expected) << c.what;
        expectContiguous(*p, c.what);
    }
}

TEST(FTParagraphLayout, MarkersInTheMiddleOfALineAreKeptAndAtTheEndLeftOut)
{
    LayoutFixture f;
    // The items are "ab", a marker, "cd" and a marker; the middle marker stays as item 1 of the
    // line's three items, and the trailing one is not put in the line.
    auto p = f.paragraph({f.run(U"ab"), f.marker(), f.run(U"cd", 10, true), f.marker()});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 1);
    ASSERT_EQ(p->lines[0]->getItemCount(), 3);
    EXPECT_NE(dynamic_cast<FTMarker*>(p->lines[0]->items()[1].get()), nullptr);
}

TEST(FTParagraphLayout, NoRoomBetweenTheMarginsStillLaysOutEveryCharacter)
{
    // Without the mend a wrap width of zero or less stopped composition after the first line, or a first
    // line width of zero or less showed only a copy of the first item.
    struct Case {
        const char* what;
        double leftMargin, rightMargin, firstIndent;
        std::vector<QString> expected;
    };
    // Margins of 0.75 + 0.5 in take all 90 points, so every character gets its own line. A 2 in
    // first indent (144 points) leaves the first line no room, so "a" stands alone and the rest
    // fits the full 90-point wrap width.
    const Case cases[] = {
        {"margins meet", 0.75, 0.5, 0, {"a", "b", " ", "c", "d"}},
        {"margins overlap", 2, 2, 0, {"a", "b", " ", "c", "d"}},
        {"a first indent past the margin", 0, 0, 2, {"a", "b cd"}},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        auto p = f.paragraph({f.run(U"ab cd")});
        p->setLeftMargin(c.leftMargin);
        p->setRightMargin(c.rightMargin);
        p->setFirstIndent(c.firstIndent);
        p->composeLines();
        EXPECT_EQ(lineDumps(*p), c.expected) << c.what;
        expectContiguous(*p, c.what);
    }
}

TEST(FTParagraphLayout, ParseLineAnswersNothingForNoWidthOrPastTheEnd)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"abc")});
    int64_t position = 1;
    // A width of zero or less, or a start past the last offset (3 for "abc"), gives no line.
    EXPECT_EQ(p->parseLine(position, 0, true), nullptr);
    EXPECT_EQ(p->parseLine(position, -5, true), nullptr);
    position = 4;
    EXPECT_EQ(p->parseLine(position, 90, false), nullptr);
    position = 1;
    // A full line moves position past its end, from 1 to 4.
    ASSERT_NE(p->parseLine(position, 90, true), nullptr);
    EXPECT_EQ(position, 4);

    // A paragraph of one empty run gives no line either.
    auto empty = f.paragraph({f.run(U"")});
    position = 1;
    EXPECT_EQ(empty->parseLine(position, 90, true), nullptr);
}

TEST(FTParagraphLayout, SingleViewIsOneLineWhateverTheWidth)
{
    LayoutFixture f;
    // In single view the width is ignored: parseLine returns all 24 characters as one line even at
    // width 0, and position stays at 7.
    f.control.singleView = true;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee")});
    int64_t position = 7;
    auto line = p->parseLine(position, 0, false);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getLength(), 24);
    EXPECT_EQ(position, 7);
    p->composeLines();
    EXPECT_EQ(p->getLineCount(), 1);
    EXPECT_EQ(p->lines[0]->getLineType(), FTLine::Line_Type::Only_Line);
}

TEST(FTParagraphLayout, LineTypesSpacesAndHeight)
{
    struct Case {
        std::u32string text;
        std::vector<FTLine::Line_Type> types;
    };
    using T = FTLine::Line_Type;
    // Even the empty text composes one Only_Line; two and three lines get the First, Middle and
    // Last types.
    const Case cases[] = {
        {U"", {T::Only_Line}},
        {U"short", {T::Only_Line}},
        {U"aaaa bbbb cccc", {T::First_Line, T::Last_Line}},
        {U"aaaa bbbb cccc dddd eeee", {T::First_Line, T::Middle_Line, T::Last_Line}},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        auto p = f.paragraph({f.run(c.text)});
        // The 0.5 in before (36 points) goes on the first line only and the 0.25 in after (18
        // points) on the last line only, so a paragraph is 36 + 18 + 10 points per line high.
        p->setBeforeSpace(0.5);
        p->setAfterSpace(0.25);
        p->composeLines();
        ASSERT_EQ(p->getLineCount(), int64_t(c.types.size()));
        for (size_t i = 0; i < c.types.size(); ++i)
            EXPECT_EQ(p->lines[i]->getLineType(), c.types[i]);
        FTLine& first = *p->lines.front();
        FTLine& last = *p->lines.back();
        EXPECT_EQ(first.beforeSpace(), 0.5);
        EXPECT_EQ(last.afterSpace(), 0.25);
        if (c.types.size() > 1) {
            EXPECT_EQ(first.afterSpace(), 0);
            EXPECT_EQ(last.beforeSpace(), 0);
        }
        EXPECT_DOUBLE_EQ(p->height, 36 + 18 + 10.0 * double(c.types.size()));
        // With no hint set, composition leaves characterInsertionPoint at -1 and the paragraph
        // clean.
        EXPECT_EQ(p->characterInsertionPoint, -1);
        EXPECT_FALSE(p->isDirty());
    }
}

TEST(FTParagraphLayout, AnEmptyParagraphShowsOneLineHoldingACopyOfItsFirstItem)
{
    LayoutFixture f;
    auto first = f.marker();
    // A paragraph whose only item is a marker has no characters: its one line starts at offset 0
    // with length 0, and that line's last item is a copy, not the marker itself.
    auto p = f.paragraph({first});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 1);
    FTLine& line = *p->lines[0];
    EXPECT_EQ(line.getParagraphOffset(), 0);
    EXPECT_EQ(line.getLength(), 0);
    EXPECT_EQ(line.getLineType(), FTLine::Line_Type::Only_Line);
    ASSERT_GE(line.getItemCount(), 1);
    EXPECT_NE(line.items().back(), first);
}

TEST(FTParagraphLayout, ComputeHeightAddsTheSpacesToTheLineHeights)
{
    // Two lines of 14 and 16 points, 0.15 in after: 10.8 + 14 + 16.
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa ", 14), f.run(U"bbbbb", 16)});
    p->setAfterSpace(0.15);
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 2);
    EXPECT_DOUBLE_EQ(p->lines[0]->getHeight(1.0), 14);
    EXPECT_DOUBLE_EQ(p->lines[1]->getHeight(1.0), 16);
    EXPECT_DOUBLE_EQ(p->height, 40.8);
    EXPECT_DOUBLE_EQ(p->getHeight(true, 0, 1, 1.0), p->getHeight(true));
    EXPECT_DOUBLE_EQ(p->getHeight(false, 0, 1, 1.0), p->getHeight(false));
    EXPECT_DOUBLE_EQ(p->getHeight(false, 0, 0, 2.0), 28);   // no space after before the last line
    EXPECT_DOUBLE_EQ(p->getHeight(false, 1, 5, 1.0), 16);   // nor past it
    // A start after the end gives 0.
    EXPECT_DOUBLE_EQ(p->getHeight(true, 1, 0, 1.0), 0);
}

TEST(FTParagraphLayout, CleanParagraphIsNotComposedAgain)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc")});
    p->composeLines();
    const int64_t firstId = p->lines[0]->getId();
    p->setComposeLinesHint(3);
    p->composeLines();
    EXPECT_EQ(p->lines[0]->getId(), firstId);
    EXPECT_EQ(p->characterInsertionPoint, 3);
}

TEST(FTParagraphLayout, TheHintRestartsOneLineBeforeTheEditedLine)
{
    // Eight lines of "aaaa bbbb " with a first indent: the restart line is broken at the wrap width.
    LayoutFixture f;
    std::u32string text;
    for (int i = 0; i < 8; ++i)
        text += U"aaaa bbbb ";
    auto p = f.paragraph({f.run(text)});
    p->setFirstIndent(0.25);
    // With 18 points of first indent the first line holds 72 points, only "aaaa "; then come seven
    // lines of "bbbb aaaa " and a last "bbbb ": 5 + 70 + 5 = 80 characters in nine lines.
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 9);
    std::vector<int64_t> ids;
    for (const auto& line : p->lines)
        ids.push_back(line->getId());

    p->makeDirty();
    p->setComposeLinesHint(p->getLineLength(0, 4) + 2); // inside line 5
    p->composeLines();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p->lines[size_t(i)]->getId(), ids[size_t(i)]) << i;
    for (size_t i = 4; i < p->lines.size(); ++i)
        EXPECT_NE(p->lines[i]->getId(), ids[i]) << i;
    EXPECT_EQ(lineDumps(*p)[4], QStringLiteral("bbbb aaaa "));
    // After a dirty composition the hint is used up and reads -1 again.
    EXPECT_EQ(p->characterInsertionPoint, -1);
    expectContiguous(*p, "restart");
}

TEST(FTParagraphLayout, AHintPastTheRemainingContentComposesEveryLine)
{
    // Most of the text went after the hint was set: the kept lines would lead past the paragraph's end.
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee ffff gggg hhhh")});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 4);
    // Only "aaaa " is left after deleteSegment(6, 39); the hint 38 then lies past the end, so
    // every line is composed from the start.
    p->deleteSegment(6, 39);
    p->makeDirty();
    p->setComposeLinesHint(38);
    p->composeLines();
    EXPECT_EQ(lineDumps(*p), (std::vector<QString>{"aaaa "}));
    expectContiguous(*p, "stale hint");
}

TEST(FTParagraphLayout, RestartingFromTheHintGivesTheLinesOfAFullComposition)
{
    // The fixed seed makes the 100 rounds the same on every run; pick(n) gives 0 to n - 1.
    std::mt19937 random(20261214);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const std::u32string words[] = {U"a", U"bb", U"ccc", U"dddddd", U"eeeeeeeeeeeeee", U"\U0001F600f", U" ", U"  "};
    const Align alignments[] = {Align::Left, Align::Center, Align::Right, Align::None};
    for (int round = 0; round < 100; ++round) {
        LayoutFixture f;
        f.defaultStops(0.25 * double(1 + pick(3)));
        Items content;
        // Each round has one to ten items, each a tab, a picture 10 to 129 points wide, a marker,
        // or a run of one to six words at size 8, 10, 12 or 14.
        const int count = 1 + pick(10);
        for (int i = 0; i < count; ++i) {
            switch (pick(8)) {
            case 0:
                content.push_back(f.tab());
                break;
            case 1:
                content.push_back(f.picture(10 + pick(120), 12));
                break;
            case 2:
                content.push_back(f.marker());
                break;
            default: {
                std::u32string text;
                for (int w = 1 + pick(6); w > 0; --w)
                    text += words[pick(8)] + U" ";
                content.push_back(f.run(text, 8 + 2 * pick(4), pick(2) == 0));
            }
            }
        }
        auto p = f.paragraph(content);
        p->setAlignment(alignments[pick(4)]);
        // The left margin ranges from 0 to 0.625 in, the first indent from -0.25 to 0.625 in, and
        // the page width from 2 to 4.875 in.
        p->setLeftMargin(0.125 * pick(6));
        p->setFirstIndent(0.125 * (pick(8) - 2));
        f.document->setPageWidth(2.0 + 0.125 * pick(24));
        p->composeLines();
        expectContiguous(*p, "full, round " + std::to_string(round));

        // The insertion offset is anywhere from 0 to the length, and the hint names that same
        // offset.
        const int64_t at = pick(int(p->getLength()) + 1);
        p->insertString(at, pick(2) == 0 ? U"xy zz" : U" ");
        p->setComposeLinesHint(at);
        p->composeLines();
        expectContiguous(*p, "restarted, round " + std::to_string(round));

        // A clone composed from scratch with no hint (-1) is the reference: the restarted lines
        // must match it line by line, in offsets and types, and in total height.
        auto fresh = p->clone(false);
        fresh->makeDirty();
        fresh->setComposeLinesHint(-1);
        fresh->composeLines();
        ASSERT_EQ(lineDumps(*p), lineDumps(*fresh)) << "round " << round;
        for (size_t k = 0; k < p->lines.size(); ++k) {
            EXPECT_EQ(p->lines[k]->getParagraphOffset(), fresh->lines[k]->getParagraphOffset()) << round;
            EXPECT_EQ(p->lines[k]->getLineType(), fresh->lines[k]->getLineType()) << round;
        }
        EXPECT_DOUBLE_EQ(p->height, fresh->height) << round;
    }
}

TEST(FTParagraphLayout, RealFontsKeepLinesWithinTheWidthAndNarrowerMeansMoreLines)
{
    TextMetrics::Scope real(nullptr);
    FakeControl control;
    auto document = std::make_unique<FTDocument>(&control, Color::white());
    control.doc = document.get();
    std::u32string text;
    for (int i = 0; i < 40; ++i)
        text += U"The quick brown fox jumps over the lazy dog. ";
    int64_t previous = 0;
    for (double page : {8.5, 5.0, 3.5}) {
        document->setPageWidth(page);
        // Each page width gets a fresh paragraph holding 40 copies of the sentence.
        auto p = std::make_shared<FTParagraph>(&control, 0, int64_t(0));
        p->insertString(0, text);
        p->makeDirty();
        p->composeLines();
        expectContiguous(*p, "real fonts");
        const double wrap = p->getWrapWidth();
        for (const auto& line : p->lines) {
            std::u32string t = line->getText();
            // Hanging spaces are cut off before measuring, since they may pass the wrap width.
            while (!t.empty() && t.back() == U' ')
                t.pop_back();
            // The width of the line without its hanging spaces.
            EXPECT_LE(line->getOffsetWidth(int64_t(t.size()), 1.0), wrap) << QString::fromStdU32String(t).toStdString();
        }
        // Each narrower page, 8.5, then 5, then 3.5 in, must give strictly more lines.
        EXPECT_GT(p->getLineCount(), previous);
        previous = p->getLineCount();
    }
}

TEST(FTParagraphLayout, FindLineAtWrapPoints)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee ffff gggg")});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 4); // 10, 10, 10 and 4 characters
    struct Case {
        int64_t start, offset;
        bool bias;
        int64_t line, inLine;
    };
    const Case cases[] = {
        {0, 0, false, 0, 0},   {0, 0, true, 0, 0},    {0, 5, true, 0, 5},     {0, 20, false, 1, 10},
        {0, 20, true, 2, 0},   {0, 34, false, 3, 4},  {0, 34, true, 3, 4},    {0, 99, false, 3, 4},
        {2, 5, false, 3, 4},   {-3, 12, false, 1, 2},
    };
    for (const Case& c : cases) {
        int64_t line = -9;
        int64_t inLine = -9;
        p->findLine(c.start, c.offset, c.bias, line, inLine);
        EXPECT_EQ(line, c.line) << c.offset << " " << c.bias;
        EXPECT_EQ(inLine, c.inLine) << c.offset << " " << c.bias;
    }
    int64_t inLine = 0;
    EXPECT_EQ(p->getInsertionLine(20, true, inLine), 2);
    EXPECT_EQ(p->getCaretOffset(23, true), 30);
    f.control.displayScale = 2.0;
    EXPECT_EQ(p->getCaretOffset(23, true), 60);

    auto bare = f.paragraph({f.run(U"x")});
    int64_t line = -1;
    bare->findLine(0, 1, true, line, inLine);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(inLine, 0);
}

TEST(FTParagraphLayout, LineLengthsAndBaselines)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa "), f.run(U"bbbb ", 20), f.run(U"dd")});
    p->setAlignment(Align::Left);
    p->composeLines();
    ASSERT_EQ(lineDumps(*p), (std::vector<QString>{"aaaa ", "bbbb ", "dd"}));
    // getLineLength sums the lines of an inclusive range, 5 + 5 = 10; a start after the end gives
    // 0, and an end past the last line throws.
    EXPECT_EQ(p->getLineLength(0, 1), 10);
    EXPECT_EQ(p->getLineLength(2, 1), 0);
    EXPECT_THROW(p->getLineLength(0, 3), OutOfBoundsException);
    // getLine answers nullptr outside 0 to 2.
    EXPECT_EQ(p->getLine(3), nullptr);
    EXPECT_EQ(p->getLine(-1), nullptr);
    // Descent of line 0 (2) and ascent of line 1 (16); then descent 4 and ascent 8.
    EXPECT_DOUBLE_EQ(p->getBaseLineOffset(1, 1), 18);
    EXPECT_DOUBLE_EQ(p->getBaseLineOffset(1, 2), 30);
    EXPECT_DOUBLE_EQ(p->getBaseLineOffset(0, 0), 8);
    EXPECT_DOUBLE_EQ(p->getBaseLineOffset(2, 1), 0);
    EXPECT_THROW(p->getBaseLineOffset(1, 3), OutOfBoundsException);
    EXPECT_EQ(p->findOffsetInLine(2, 25, 1.0), 3);
}

TEST(FTParagraphLayout, PagePieces)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee ffff")});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 3);
    p->addPartialProxy(1, 0, 0, 10);
    p->addPartialProxy(2, 1, 1, 0);
    p->addPartialProxy(3, 2, 2, 0);
    p->clearProxies(2);
    ASSERT_EQ(p->proxies.size(), 1u);
    EXPECT_EQ(p->proxies[0]->getAbsolutePage(), 1);

    p->addPartialProxy(2, 1, 2, 0);
    p->addFullProxy(4, 25.5);
    ASSERT_EQ(p->proxies.size(), 1u);
    const auto full = p->proxies[0];
    EXPECT_EQ(full->getLineStart(), 0);
    EXPECT_EQ(full->getLineEnd(), 2);
    EXPECT_EQ(full->getAbsolutePage(), 4);
    EXPECT_EQ(full->getComposePosition(), 25.5);
    EXPECT_EQ(full->getParent(), p.get());

    // An unknown id removes nothing.
    p->removeProxy(full->getProxyId() + 1000);
    EXPECT_EQ(p->proxies.size(), 1u);
    p->makeDirty();
    // Composing a dirty paragraph drops every piece and clears each one's parent.
    p->composeLines();
    EXPECT_TRUE(p->proxies.empty());
    EXPECT_EQ(full->getParent(), nullptr);

    // A negative page reads back as 0, and each piece gets its own id.
    FTParagraphProxy negative(&f.control, p.get(), -1, 0, 0, 0);
    EXPECT_EQ(negative.getPage(), 0);
    EXPECT_NE(negative.getProxyId(), full->getProxyId());

    p->addFullProxy(0, 0);
    // clear() empties both the pieces and the lines.
    p->clear();
    EXPECT_TRUE(p->proxies.empty());
    EXPECT_TRUE(p->lines.empty());
}

TEST(FTParagraphLayout, ClearLinesKeepsTheGivenPrefix)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee ffff")});
    p->composeLines();
    p->clearLines(5);
    EXPECT_EQ(p->getLineCount(), 3);
    p->clearLines(0);
    EXPECT_EQ(p->getLineCount(), 1);
    p->clearLines(-7);
    EXPECT_EQ(p->getLineCount(), 0);
}

TEST(FTParagraphLayout, PicturesLargerThanThePageAreaAreFitted)
{
    // The usable area is 90 × 648 points.
    LayoutFixture f;
    // A picture exactly 90 wide is left alone; one a point wider is scaled to 90 wide, and one 700
    // high is brought down to 648, each marked as resized.
    auto exact = f.picture(90, 40);
    auto wide = f.picture(91, 40);
    auto tall = f.picture(20, 700);
    auto p = f.paragraph({f.run(U"a"), exact, wide, tall});
    p->checkPictureSizes();
    EXPECT_EQ(exact->resized, 0);
    EXPECT_EQ(wide->resized, 1);
    EXPECT_EQ(wide->pictureWidth, 90);
    EXPECT_EQ(tall->resized, 1);
    EXPECT_EQ(tall->pictureHeight, 648);
}

TEST(FTParagraphLayout, WidthsAndSpacing)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"abc"), f.tab(), f.picture(30, 5)});
    p->setLeftMargin(0.25);
    p->setRightMargin(0.125);
    p->setFirstIndent(0.5);
    p->setBeforeSpace(0.5);
    p->setAfterSpace(1.0);
    // 0.25 in left (18 points) and 0.125 in right (9 points) leave 90 - 18 - 9 = 63 points. The
    // first line also loses the 0.5 in indent, 36 points: (63 - 36) × 2 = 54 at scale 2, and the
    // indent alone is 36 × 2 = 72.
    EXPECT_DOUBLE_EQ(p->getWrapWidth(), 63);
    EXPECT_DOUBLE_EQ(p->getFirstLineWidth(2.0), 54);
    EXPECT_DOUBLE_EQ(p->getFirstIndentWidth(2.0), 72);
    EXPECT_DOUBLE_EQ(p->getLeftMarginWidth(), 18);
    EXPECT_DOUBLE_EQ(p->getRightMarginWidth(), 9);
    // 0.5 in before is 36 points, and 1 in after is 72.
    EXPECT_DOUBLE_EQ(p->getBeforeParagraphSpaceLength(), 36);
    EXPECT_DOUBLE_EQ(p->getAfterParagraphSpaceLength(), 72);
    // A tab never laid out ends where it starts.
    EXPECT_DOUBLE_EQ(p->getSingleLineWidth(), 30 + 0 + 30);
    // An empty string, a tab and a NUL count as space; "!" does not.
    EXPECT_TRUE(FTParagraph::isSpace(U""));
    EXPECT_TRUE(FTParagraph::isSpace(U"\t"));
    EXPECT_TRUE(FTParagraph::isSpace(std::u32string(1, U'\0')));
    EXPECT_FALSE(FTParagraph::isSpace(U"!"));
}

TEST(FTParagraphLayout, DumpLines)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"ab")});
    p->composeLines();
    // The dump's lines are a rule of 39 dashes followed by labelled fields, and the final newline
    // leaves an empty last entry.
    const QStringList dump = p->dumpLines().split(QLatin1Char('\n'));
    ASSERT_GE(dump.size(), 10);
    EXPECT_EQ(dump[0], QString(39, QLatin1Char('-')));
    EXPECT_EQ(dump[1], QStringLiteral("Paragraph index: 0"));
    EXPECT_EQ(dump[5], QStringLiteral("Line index: 0"));
    EXPECT_EQ(dump[8], QStringLiteral("Paragraph offset: 1"));
    EXPECT_EQ(dump.last(), QString());
}
