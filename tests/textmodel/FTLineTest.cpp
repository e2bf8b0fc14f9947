// Tests of a laid-out line: building, metrics and their caches, offsets, trimming, pictures' descent, dumps.
#include "FTLine.h"

#include "LayoutFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Builds a line bound to the fixture's control and to no paragraph, at spacing 1.0, adding the
// items in order; the first item added takes the place of the placeholder a new line holds.
std::shared_ptr<FTLine> lineOf(LayoutFixture& f, const std::vector<std::shared_ptr<FTObject>>& content,
                               int64_t offset = 1)
{
    auto line = std::make_shared<FTLine>(&f.control, nullptr, offset, 1.0);
    for (const auto& item : content)
        line->addObject(item);
    return line;
}

// Underlined runs let the trim cases show which pieces lose the underline when spaces are split
// off.
std::shared_ptr<FTStyleRun> underlined(LayoutFixture& f, const std::u32string& text)
{
    auto r = f.run(text);
    r->setUnderline(true);
    return r;
}

} // namespace

TEST(FTLine, ANewLineHoldsAPlaceholderThatTheFirstItemReplaces)
{
    LayoutFixture f;
    // Starts at paragraph offset 7 with spacing 1.5; before anything is added it counts one item
    // yet has length 0 and is empty even under the strict test.
    FTLine line(&f.control, nullptr, 7, 1.5);
    EXPECT_EQ(line.getItemCount(), 1);
    EXPECT_EQ(line.getLength(), 0);
    EXPECT_EQ(line.getLineType(), FTLine::Line_Type::Middle_Line);
    EXPECT_EQ(line.getLineSpacing(), 1.5);
    EXPECT_TRUE(line.isEmpty(true));
    EXPECT_GT(line.getId(), 0);

    // "abc" covers offsets 7 to 9, the empty run adds no characters and the tab sits at 10, so
    // three adds give three items and a length of 4.
    line.addObject(f.run(U"abc"));
    line.addObject(f.run(U""));
    line.addObject(f.tab());
    ASSERT_EQ(line.getItemCount(), 3);
    EXPECT_EQ(line.getText(), U"abc\t");
    EXPECT_EQ(line.getLength(), 4);
    EXPECT_EQ(line.getItem(2)->getStartPosition(), 10);
    EXPECT_FALSE(line.isEmpty(true));
    EXPECT_TRUE(line.hasTabs());
    EXPECT_THROW(line.getItem(3), OutOfBoundsException);
    EXPECT_THROW(line.getItem(-1), OutOfBoundsException);
    // Offset 8 lies inside "abc"; 11 is one past the tab, the last offset the line covers, so no
    // item is found.
    EXPECT_EQ(line.getItemFromOffset(8), line.getItem(0));
    EXPECT_EQ(line.getItemFromOffset(10), line.getItem(2));
    EXPECT_EQ(line.getItemFromOffset(11), nullptr);
}

TEST(FTLine, BlankTextIsEmptyOnlyWhenNotStrict)
{
    LayoutFixture f;
    // Two spaces count as content under the strict test but as empty under the loose one.
    auto line = lineOf(f, {f.run(U"  ")});
    EXPECT_FALSE(line->isEmpty(true));
    EXPECT_TRUE(line->isEmpty(false));
}

TEST(FTLine, MetricsAreCachedPerScale)
{
    LayoutFixture f;
    auto r = f.run(U"ab");
    // The ascent follows the larger "ab" run: 8 at size 10 and scale 1.
    auto line = lineOf(f, {r, f.run(U"c", 5)});
    EXPECT_EQ(line->getAscent(1.0), 8);
    r->setFontSize(20);
    EXPECT_EQ(line->getAscent(1.0), 8); // still the cached value
    // Scale 2 has no cached value yet, so it is measured with the new size 20: 32. Setting the
    // size back to 10 then leaves that cached 32 in place.
    EXPECT_EQ(line->getAscent(2.0), 32);
    r->setFontSize(10);
    EXPECT_EQ(line->getAscent(2.0), 32);

    auto spaced = lineOf(f, {f.run(U"ab"), f.run(U"c", 5)});
    // Height 15 is 1.5 times the run height of 10; the extra 5 goes under the baseline, so the
    // descent of 2 grows to 7. Width 25 is "ab" (20) plus "c" at size 5 (5).
    spaced->setLineSpacing(1.5);
    EXPECT_DOUBLE_EQ(spaced->getHeight(1.0), 15);
    EXPECT_DOUBLE_EQ(spaced->getDescent(1.0), 7); // the spacing's room lies below the baseline
    EXPECT_DOUBLE_EQ(spaced->getWidth(1.0), 25);
    EXPECT_DOUBLE_EQ(spaced->getWidth(2.0), 50);
    EXPECT_DOUBLE_EQ(spaced->width, 25);
}

TEST(FTLine, LineHeightAddsTheParagraphSpaces)
{
    LayoutFixture f;
    auto line = lineOf(f, {f.run(U"ab")});
    // Before 0.5 in and after 0.25 in come to 36 and 18 points; without the before space only 18
    // is added, with it 54, and at scale 2 both height and spaces double.
    line->setLineType(FTLine::Line_Type::Only_Line, 0.5, 0.25);
    EXPECT_DOUBLE_EQ(line->getLineHeight(false, 1.0), line->getHeight(1.0) + 18);
    EXPECT_DOUBLE_EQ(line->getLineHeight(true, 1.0), line->getHeight(1.0) + 54);
    EXPECT_DOUBLE_EQ(line->getLineHeight(true, 2.0), 20 + 108);
}

TEST(FTLine, OffsetWidthsAndMetrics)
{
    // "ab" at size 10, a tab to 0.5 in, "cd" at size 20.
    LayoutFixture f;
    // The tab ends at 0.5 in, which is 36 points.
    auto tab = f.tab();
    tab->setTabPosition(0.5);
    auto line = lineOf(f, {f.run(U"ab"), tab, f.run(U"cd", 20)});
    struct Case {
        int64_t offset;
        double width, ascent;
    };
    // Offsets count characters from the line's start: 10 per size-10 character, the tab reaching
    // 36, then 20 per size-20 character up to 76. Offsets below 0 give 0, and offsets past the end
    // give the full width with the first run's ascent.
    const Case cases[] = {{-2, 0, 8}, {0, 0, 8}, {1, 10, 8}, {2, 20, 8}, {3, 36, 9}, {4, 56, 16}, {5, 76, 16},
                          {99, 76, 8}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(line->getOffsetWidth(c.offset, 1.0), c.width) << c.offset;
        EXPECT_DOUBLE_EQ(line->getOffsetAscent(c.offset, 1.0), c.ascent) << c.offset;
    }
    // At offset 4 the size-20 run has ascent 16, so its descent is 4.
    EXPECT_DOUBLE_EQ(line->getOffsetDecent(4, 1.0), 4);
    EXPECT_DOUBLE_EQ(line->getWidth(1.0), 76);

    // A default line has no items, so asking for the ascent or descent at an offset throws.
    FTLine bare;
    EXPECT_THROW(bare.getOffsetAscent(0, 1.0), OutOfBoundsException);
    EXPECT_THROW(bare.getOffsetDecent(0, 1.0), OutOfBoundsException);
}

TEST(FTLine, FindOffset)
{
    // Five characters of 10 points: gaps at 0, 10, ... 50.
    struct Case {
        const char* what;
        std::u32string text;
        FTLine::Line_Type type;
        double x;
        int64_t expected;
    };
    using T = FTLine::Line_Type;
    // An x short of a character's middle gives the gap before it, an x at or past the middle gives
    // the gap after it. For x 27, the third character spans 20 to 30 with its middle at 25, so the
    // answer is 3.
    const Case cases[] = {
        {"start", U"abcde", T::Middle_Line, 0, 0},
        {"left of the first character's middle", U"abcde", T::Middle_Line, 4.9, 0},
        {"at the first character's middle", U"abcde", T::Middle_Line, 5, 1},
        {"inside the third character", U"abcde", T::Middle_Line, 27, 3},
        {"past the end of a middle line", U"abcde", T::Middle_Line, 80, 5},
        {"past the end of a last line", U"abcde", T::Last_Line, 80, 6},
        {"past the end of an only line", U"abcde", T::Only_Line, 50, 6},
        {"left of the line", U"abcde", T::Last_Line, -3, -1},
        {"an empty last line", U"", T::Last_Line, 0, 1},
        {"an empty last line, further right", U"", T::Last_Line, 40, 1},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        // A fresh fixture for each case, so no line shares cached metrics with another.
        auto line = lineOf(f, {f.run(c.text)});
        line->setLineType(c.type, 0, 0);
        EXPECT_EQ(line->findOffset(c.x, 1.0), c.expected) << c.what;
    }
}

TEST(FTLine, RealFontsFindTheGapAtEachMeasuredOffset)
{
    LayoutFixture f;
    TextMetrics::Scope real(nullptr);
    auto line = lineOf(f, {f.run(U"Wide and narrow: iiiMMM", 12), f.run(U" bold", 14, true)});
    double previous = 0;
    // Every offset must be wider than the one before it. Flooring a measured gap moves x left by
    // less than a point, and that must not cross back past the middle of character k.
    for (int64_t k = 1; k <= line->getLength(); ++k) {
        const double w = line->getOffsetWidth(k, 1.0);
        EXPECT_GT(w, previous) << k;
        EXPECT_EQ(line->findOffset(std::floor(w), 1.0), k) << k;
        previous = w;
    }
    EXPECT_DOUBLE_EQ(line->getWidth(1.0), previous);
    // At or past the end of a paragraph's last line: one more than the length.
    line->setLineType(FTLine::Line_Type::Last_Line, 0, 0);
    // On a last line a click at the full width lands after the paragraph's end mark.
    EXPECT_EQ(line->findOffset(previous, 1.0), line->getLength() + 1);
}

TEST(FTLine, TrimSeparatesEndSpacesFromTheirLines)
{
    struct Piece {
        std::u32string text;
        bool underline;
        bool operator==(const Piece&) const = default;
    };
    struct Case {
        const char* what;
        // Content is made inside each loop pass so that every case gets items from its own
        // fixture.
        std::function<std::vector<std::shared_ptr<FTObject>>(LayoutFixture&)> content;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"leading spaces",
         [](LayoutFixture& f) { return std::vector<std::shared_ptr<FTObject>>{underlined(f, U"  word")}; },
         {{U"  ", false}, {U"word", true}}},
        {"trailing spaces before a marker",
         [](LayoutFixture& f) { return std::vector<std::shared_ptr<FTObject>>{underlined(f, U"word  "), f.marker()}; },
         {{U"word", true}, {U"  ", false}, {U"<marker>", false}}},
        {"only spaces",
         [](LayoutFixture& f) { return std::vector<std::shared_ptr<FTObject>>{underlined(f, U"   ")}; },
         {{U"   ", false}}},
        {"the leading pass looks past a plain run",
         [](LayoutFixture& f) { return std::vector<std::shared_ptr<FTObject>>{f.run(U"ab"), underlined(f, U"  cd")}; },
         {{U"ab", false}, {U"  ", false}, {U"cd", true}}},
        {"the trailing pass stops at a plain run",
         [](LayoutFixture& f) { return std::vector<std::shared_ptr<FTObject>>{underlined(f, U"ab  "), f.run(U"cd")}; },
         {{U"ab  ", true}, {U"cd", false}}},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        // The line starts at paragraph offset 12. After trimming, the items must still run on from
        // 12 with no gaps and keep the total length, so spaces are only split into items of their
        // own, never dropped.
        auto line = lineOf(f, c.content(f), 12);
        const int64_t length = line->getLength();
        line->trim(FTParagraph::Alignment_Type::Center);
        std::vector<Piece> pieces;
        int64_t position = 12;
        for (const auto& item : line->items()) {
            const bool marker = dynamic_cast<FTMarker*>(item.get()) != nullptr;
            pieces.push_back({marker ? U"<marker>" : item->getText(false), item->underline()});
            EXPECT_EQ(item->getStartPosition(), position) << c.what;
            position += item->getLength();
        }
        EXPECT_EQ(pieces, c.expected) << c.what;
        EXPECT_EQ(line->getLength(), length) << c.what;
        EXPECT_EQ(line->alignment(), FTParagraph::Alignment_Type::Center) << c.what;
    }
}

TEST(FTLine, PicturesTakeTheDescentOfTheText)
{
    struct Case {
        const char* what;
        std::vector<double> pictureHeights;
        int64_t runSize; // 0: no run
        double expected;
    };
    // Size 20 with ascent 16 gives each picture a descent of 4; with no text, 5 % of the tallest
    // picture (100) gives 5 to every picture, the 40-high one included.
    const Case cases[] = {
        {"a run's descent", {100}, 20, 4},
        {"without text, 5 % of the tallest picture", {40, 100}, 0, 5},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        std::vector<std::shared_ptr<FTObject>> content;
        std::vector<std::shared_ptr<LayoutPicture>> pictures;
        if (c.runSize > 0)
            content.push_back(f.run(U"ab", c.runSize));
        for (double h : c.pictureHeights) {
            pictures.push_back(f.picture(10, h));
            content.push_back(pictures.back());
        }
        lineOf(f, content)->computeDecent();
        for (const auto& picture : pictures)
            EXPECT_DOUBLE_EQ(picture->descent, c.expected) << c.what;
    }
    LayoutFixture f;
    // A line holding only a marker has no text and no picture, and computing its descent must not
    // throw.
    EXPECT_NO_THROW(lineOf(f, {f.marker()})->computeDecent());
}

TEST(FTLine, PicturesAreFoundById)
{
    LayoutFixture f;
    auto shown = f.picture(10, 10);
    auto line = lineOf(f, {f.run(U"a"), shown});
    EXPECT_TRUE(line->containsPicture(shown.get()));
    // A second picture of the same size is not counted, so matching goes by the picture itself and
    // not by its size.
    EXPECT_FALSE(line->containsPicture(f.picture(10, 10).get()));
}

TEST(FTLine, Dumps)
{
    LayoutFixture f;
    auto tab = f.tab();
    tab->setTabPosition(0.5);
    auto line = lineOf(f, {f.run(U"ab"), tab, f.picture(5, 5)}, 12);
    // At display scale 1 the tab shows its width, 36 points.
    EXPECT_EQ(line->dump(), QStringLiteral("ab<tab-36><picture>"));
    std::vector<QString> list;
    line->dumpRuns(list);
    ASSERT_GE(list.size(), 3u);
    // The dump starts with the line's paragraph offset, then a blank entry.
    EXPECT_EQ(list[0], QStringLiteral("Paragraph offset: 12"));
    EXPECT_EQ(list[1], QString());

    auto r = f.run(U"old");
    auto changing = lineOf(f, {r});
    EXPECT_EQ(changing->getText(), U"old");
    // The line shows the run's new text without being rebuilt, so it reads the run rather than a
    // copy of its text.
    r->setText(U"new!", -1);
    EXPECT_EQ(changing->getText(), U"new!");
}

TEST(FTLine, DrawsForItsParagraphsControlUnlessGivenAnother)
{
    // The control shows in a dump through its display scale: a tab's width at that scale.
    LayoutFixture f;
    FakeControl other;
    // Display scale 2 doubles the tab's dumped width to 72, which shows which control the line
    // draws for.
    other.displayScale = 2.0;
    auto paragraph = f.paragraph({f.run(U"x")});
    struct Case {
        const char* what;
        FTControl* control;
        FTParagraph* paragraph;
        QString dump;
    };
    const std::vector<Case> cases = {
        {"the paragraph's control", &f.control, paragraph.get(), QStringLiteral("<tab-36>")},
        {"another control than the paragraph's", &other, paragraph.get(), QStringLiteral("<tab-72>")},
        {"no paragraph", &other, nullptr, QStringLiteral("<tab-72>")},
    };
    for (const Case& c : cases) {
        FTLine line(c.control, c.paragraph, 1, 1.0);
        auto tab = f.tab();
        tab->setTabPosition(0.5);
        line.addObject(tab);
        EXPECT_EQ(line.dump(), c.dump) << c.what;
        // Bound to the other control, then to none: the line is left without one.
        line.bindTo(c.control == &other ? &f.control : &other);
        // Rebinding swaps the control: a line made for the other control now dumps 36, any other
        // line dumps 72.
        EXPECT_EQ(line.dump(), c.control == &other ? QStringLiteral("<tab-36>") : QStringLiteral("<tab-72>")) << c.what;
        EXPECT_THROW(line.bindTo(nullptr), NilObjectException) << c.what;
        EXPECT_THROW(line.dump(), NilObjectException) << c.what;
    }
}

TEST(FTLine, KeepsAnyAlignmentItWasTrimmedFor)
{
    LayoutFixture f;
    // Values at the 8-bit and 32-bit limits come back unchanged after trimming and after moving
    // the line.
    for (const int64_t value : std::vector<int64_t>{0, 3, 127, 128, -128, -129, 2147483647, -2147483648LL}) {
        auto line = lineOf(f, {f.run(U"ab")});
        line->trim(FTParagraph::Alignment_Type(value));
        EXPECT_EQ(int64_t(line->alignment()), value);
        FTLine moved(std::move(*line));
        EXPECT_EQ(int64_t(moved.alignment()), value);
    }
    auto line = lineOf(f, {f.run(U"ab")});
    // 2^40 would wrap to 0 in 32 bits; it reads back as the largest 32-bit value instead.
    line->trim(FTParagraph::Alignment_Type(int64_t(1) << 40));
    EXPECT_EQ(int64_t(line->alignment()), 2147483647) << "held to 32 bits";
}

TEST(FTLine, AnswersTheSpacesItWasGiven)
{
    LayoutFixture f;
    // Six words of four characters, with spaces, wrap into three lines.
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee ffff")});
    p->setBeforeSpace(0.5);
    p->setAfterSpace(0.25);
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 3);
    // The before space belongs to the first line only and the after space to the last line only.
    const std::vector<std::pair<double, double>> composed = {{0.5, 0.0}, {0.0, 0.0}, {0.0, 0.25}};
    for (size_t i = 0; i < composed.size(); ++i) {
        EXPECT_EQ(p->lines[i]->beforeSpace(), composed[i].first) << "line " << i;
        EXPECT_EQ(p->lines[i]->afterSpace(), composed[i].second) << "line " << i;
    }
    // Counting the before space adds 0.5 in, which is 36 points, to the first line.
    EXPECT_DOUBLE_EQ(p->lines[0]->getLineHeight(true, 1.0), p->lines[0]->getHeight(1.0) + 36);

    // Spaces other than the paragraph's, and spaces of a line without a paragraph, are the line's own.
    struct Case {
        const char* what;
        FTParagraph* paragraph;
        double before, after;
    };
    for (const Case& c : std::vector<Case>{{"the paragraph's after only", p.get(), 0.75, 0.25},
                                           {"neither the paragraph's", p.get(), 0.125, 1.5},
                                           {"no paragraph", nullptr, 0.5, 0.25}}) {
        FTLine line(&f.control, c.paragraph, 1, 1.0);
        line.setLineType(FTLine::Line_Type::Only_Line, c.before, c.after);
        EXPECT_EQ(line.beforeSpace(), c.before) << c.what;
        EXPECT_EQ(line.afterSpace(), c.after) << c.what;
        // A middle line drops both spaces, whatever values it is given.
        line.setLineType(FTLine::Line_Type::Middle_Line, 0, 0);
        EXPECT_EQ(line.beforeSpace(), 0) << c.what;
        EXPECT_EQ(line.afterSpace(), 0) << c.what;
    }
}

TEST(FTLine, AnswersTheLineSpacingItWasGiven)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee ffff")});
    p->setLineSpacing(1.5);
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 3);
    for (const auto& line : p->lines) {
        EXPECT_EQ(line->getLineSpacing(), 1.5);
        // Line height is the spacing times the run height of 10.
        EXPECT_DOUBLE_EQ(line->getHeight(1.0), 1.5 * 10);
    }
    for (const double spacing : {1.0, 1.5, 2.25, 0.5}) {
        for (FTParagraph* paragraph : {p.get(), static_cast<FTParagraph*>(nullptr)}) {
            FTLine line(&f.control, paragraph, 1, spacing);
            line.addObject(f.run(U"ab"));
            EXPECT_EQ(line.getLineSpacing(), spacing);
            EXPECT_DOUBLE_EQ(line.getHeight(1.0), spacing * 10);
            // Setting the spacing directly replaces the value the line was built with, with or
            // without a paragraph.
            line.setLineSpacing(3);
            EXPECT_EQ(line.getLineSpacing(), 3);
        }
    }
}
