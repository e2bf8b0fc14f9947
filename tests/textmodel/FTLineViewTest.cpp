// Tests of composed lines naming the parts of their paragraph's items: nothing copied, trimming kept in the
// line, each line's own record of its last draw, kept lines after an edit that cuts their runs, and a long
// paragraph in the real fonts.
#include "FTLine.h"

#include "LayoutFixture.h"
#include "Picture.h"
#include "QtTextMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Align = FTParagraph::Alignment_Type;

// Every piece of every line names an item the paragraph holds, and the lines show the paragraph's text.
void expectPiecesOfTheParagraph(FTParagraph& p, const std::string& what)
{
    std::u32string shown;
    for (size_t k = 0; k < p.lines.size(); ++k) {
        FTLine& line = *p.lines[k];
        for (const FTLine::Piece& piece : line.getPieces()) {
            EXPECT_FALSE(piece.own) << what << ", line " << k;
            EXPECT_NE(std::find(p.items.begin(), p.items.end(), piece.item()), p.items.end()) << what << ", line " << k;
        }
        shown += line.getText();
    }
    std::u32string text;
    for (const auto& item : p.items)
        text += item->getText(false);
    EXPECT_EQ(shown, text) << what;
}

} // namespace

TEST(FTLinePieces, TrimmingStaysInTheLineAndTheRunIsLeftAlone)
{
    // Nine size-10 characters a line: "aaaa bbbb " and "cccc". The spaces ending the first line lose the
    // underline in that line only.
    LayoutFixture f;
    auto run = f.run(U"aaaa bbbb cccc");
    run->setUnderline(true);
    auto p = f.paragraph({run});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 2);
    expectPiecesOfTheParagraph(*p, "underlined run");
    EXPECT_TRUE(run->underline());
    EXPECT_EQ(run->getText(false), U"aaaa bbbb cccc");

    FTLine& first = *p->lines[0];
    ASSERT_EQ(first.getItemCount(), 2);
    const auto words = first.getItem(0);
    const auto spaces = first.getItem(1);
    EXPECT_EQ(words->getText(false), U"aaaa bbbb");
    EXPECT_TRUE(words->underline());
    EXPECT_EQ(words->getStartPosition(), 1);
    EXPECT_EQ(spaces->getText(false), U" ");
    EXPECT_FALSE(spaces->underline());
    EXPECT_EQ(spaces->getStartPosition(), 10);
    EXPECT_NE(words, run) << "a piece of a run is answered as an object of its own";
    // Trimming a composed line again changes nothing.
    first.trim(Align::Left);
    EXPECT_EQ(first.getItemCount(), 2);
    EXPECT_DOUBLE_EQ(first.getWidth(1.0), 100);
}

TEST(FTLinePieces, EachLineRecordsItsOwnDraw)
{
    // One run over two lines: each line's piece of it keeps where that line drew it and its selection box.
    LayoutFixture f;
    auto run = f.run(U"aaaa bbbb cccc");
    auto p = f.paragraph({run});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 2);
    f.control.doc = &f.control.document;
    f.control.document.select(0, 0, 0, 14);
    Picture canvas(200, 100);
    p->lines[0]->draw(nullptr, &canvas.graphics(), false, 0, 3, 5, 10, 0, 200, Align::Left, false, 1.0, false, false);
    p->lines[1]->draw(nullptr, &canvas.graphics(), false, 0, 4, 7, 40, 0, 200, Align::Left, false, 1.0, false, false);

    const int64_t expected[][3] = {{3, 5, 18}, {4, 7, 48}}; // page, x, baseline y
    for (int64_t k = 0; k < 2; ++k) {
        int64_t page = -1, x = -1, y = -1;
        p->lines[size_t(k)]->getItem(0)->getLastDrawnCoordinates(page, x, y);
        EXPECT_EQ(page, expected[k][0]) << "line " << k;
        EXPECT_EQ(x, expected[k][1]) << "line " << k;
        EXPECT_EQ(y, expected[k][2]) << "line " << k;
        int64_t bx = 0, by = 0, bw = 0, bh = 0;
        ASSERT_TRUE(p->lines[size_t(k)]->getSelectionDimensions(bx, by, bw, bh)) << "line " << k;
        EXPECT_EQ(bx, expected[k][1]) << "line " << k;
        EXPECT_EQ(by, k == 0 ? 10 : 40) << "line " << k;
        EXPECT_EQ(bh, 10) << "line " << k;
    }
    int64_t page = -1, x = -1, y = -1;
    run->getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(x, -11) << "the paragraph's run itself was never drawn";
}

TEST(FTLinePieces, KeptLinesWhoseRunAnEditCutAreComposedAgain)
{
    // Three lines; a change of look cuts the run inside the first, then composition restarts from a hint in
    // the last line. The first line no longer shows what its pieces named and is composed again.
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee ffff")});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 3);
    p->changeStyle(2, 3, 1, true);
    p->setComposeLinesHint(27);
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 3);
    expectPiecesOfTheParagraph(*p, "after the cut");
    FTLine& first = *p->lines[0];
    ASSERT_GE(first.getItemCount(), 3);
    EXPECT_EQ(first.getItem(0)->getText(false), U"a");
    auto bold = std::dynamic_pointer_cast<FTStyleRun>(first.getItem(1));
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->getText(false), U"aa");
    EXPECT_TRUE(bold->bold());

    // Typing at the end keeps the earlier lines as they are.
    const FTLine* kept = p->lines[0].get();
    std::dynamic_pointer_cast<FTStyleRun>(p->items.back())->appendText(U"f");
    p->makeDirty();
    p->setComposeLinesHint(30);
    p->composeLines();
    EXPECT_EQ(p->lines[0].get(), kept);
    expectPiecesOfTheParagraph(*p, "after typing");
}

TEST(FTLinePieces, ALongParagraphInTheRealFontsNamesItsOneRun)
{
    // 120,000 characters in one run, a 7 in page with 1 in margins, Liberation Sans 12: every line is a
    // piece of the run, and the lines cover the text in order.
    LayoutFixture f;
    TextMetrics::Scope real{std::make_shared<QtTextMetrics>()};
    f.document->setPageSize(7, 11);
    const std::u32string sentence = U"The quick brown fox jumps over the lazy dog while wizards box jackets. ";
    std::u32string text;
    while (text.size() < 120000)
        text += sentence;
    auto run = f.run(text, 12);
    run->setFont(QStringLiteral("Arial"));
    auto p = f.paragraph({run});
    p->composeLines();
    ASSERT_GT(p->getLineCount(), 1000);
    int64_t next = 1;
    for (const auto& line : p->lines) {
        ASSERT_EQ(line->getPieces().size(), 1u);
        const FTLine::Piece& piece = line->getPieces().front();
        ASSERT_EQ(piece.item(), run);
        ASSERT_EQ(piece.first, next);
        next += piece.count;
    }
    EXPECT_EQ(next - 1, int64_t(text.size()));
    EXPECT_EQ(run->getText(false), text);
}

TEST(FTLinePieces, ALineReadBeforeTheNextCompositionReachesTheItemsItWasMadeOf)
{
    // The lines hold no share of the runs they show: an edit that drops a run leaves the line answering from
    // that run until the paragraph composes again (no run is held here but by the paragraph).
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aa "), f.run(U"bb", 20, true)});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 1);
    FTLine& line = *p->lines[0];
    ASSERT_EQ(line.getItemCount(), 2);
    const double ascent = line.getOffsetAscent(5, 1.0);
    const double width = line.getOffsetWidth(5, 2.0);
    EXPECT_GT(ascent, line.getOffsetAscent(1, 1.0)) << "the larger run answers the larger ascent";

    p->clearItems(0);
    p->makeDirty();
    EXPECT_EQ(line.getText(), U"aa bb");
    EXPECT_DOUBLE_EQ(line.getOffsetAscent(5, 1.0), ascent);
    EXPECT_DOUBLE_EQ(line.getOffsetWidth(5, 2.0), width);
    EXPECT_TRUE(std::dynamic_pointer_cast<FTStyleRun>(line.getItem(1))->bold());

    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 1);
    EXPECT_EQ(p->lines[0]->getText(), U"aa ");
    expectPiecesOfTheParagraph(*p, "after the run went");
}

TEST(FTLinePieces, EveryEditThatTakesItemsOutLeavesTheLinesReadable)
{
    // Each edit takes items out of a composed paragraph (no share of them is held here): until the next
    // composition every line still answers from the items it was made of, and reads no freed memory. An edit
    // that also changes runs in place (`changesRuns`) changes what the lines over those runs show.
    struct Edit {
        const char* what;
        std::function<void(FTParagraph&)> apply;
        bool changesRuns = false;
    };
    // Positions: "aaaa " 1-5, tab 6, "bbbb " 7-11, "cc" 12-13, picture 14, marker, "dd dd dd dd" 15-25, " ee" 26-28.
    const std::vector<Edit> edits = {
        {"delete across items", [](FTParagraph& p) { p.deleteSegment(3, 26); }, true},
        {"delete a picture", [](FTParagraph& p) { p.deleteSegment(14, 14); }},
        {"delete a tab", [](FTParagraph& p) { p.deleteCharacter(6); }},
        {"delete from a tab to a picture", [](FTParagraph& p) { p.deleteSegment(6, 14); }},
        {"cut the list", [](FTParagraph& p) { p.clearItems(1); }},
        {"drop the markers", [](FTParagraph& p) { p.removeMarkers(); }},
        {"merge runs of one look",
         [](FTParagraph& p) {
             std::dynamic_pointer_cast<FTStyleRun>(p.getItem(3))->setFontSize(12);
             p.optimizeParagraph();
         },
         true},
    };
    for (const Edit& edit : edits) {
        LayoutFixture f;
        auto p = f.paragraph({f.run(U"aaaa "), f.tab(), f.run(U"bbbb ", 12), f.run(U"cc", 14), f.picture(20, 10),
                              f.marker(), f.run(U"dd dd dd dd"), f.run(U" ee", 16)});
        p->composeLines();
        ASSERT_GT(p->getLineCount(), 1) << edit.what;
        std::vector<std::u32string> texts;
        std::vector<double> widths;
        std::vector<std::shared_ptr<FTLine>> held;
        for (const auto& line : p->lines) {
            texts.push_back(line->getText());
            widths.push_back(line->getOffsetWidth(line->getLength(), 2.0));
            held.push_back(line);
        }

        edit.apply(*p);
        for (size_t k = 0; k < held.size(); ++k) {
            FTLine& line = *held[k];
            const std::u32string text = line.getText();
            const double width = line.getOffsetWidth(line.getLength(), 2.0);
            if (!edit.changesRuns) {
                EXPECT_EQ(text, texts[k]) << edit.what << ", line " << k;
                EXPECT_DOUBLE_EQ(width, widths[k]) << edit.what << ", line " << k;
            }
            for (int64_t i = 0; i < line.getItemCount(); ++i)
                EXPECT_NE(line.getItem(i), nullptr) << edit.what << ", line " << k;
            (void)line.dump();
            (void)line.isEmpty(false);
        }

        p->makeDirty();
        p->composeLines();
        expectPiecesOfTheParagraph(*p, edit.what);
        // The lines held across the composition were left without pieces: nothing they answer reaches an item.
        for (const auto& line : held)
            EXPECT_EQ(line->getItemCount(), 0) << edit.what;
    }
}

TEST(FTLinePieces, APieceListKeepsItsOrderInPlaceAndInABlock)
{
    // Each step inserts the piece numbered `first` at `at`; the list must read as the model does, through the
    // move from the one piece held in place to a block and through the block's growth.
    struct Step {
        size_t at;
        int32_t first;
    };
    const std::vector<std::vector<Step>> cases = {
        {{0, 1}},
        {{0, 2}, {0, 1}},
        {{0, 1}, {1, 3}, {1, 2}},
        {{0, 3}, {0, 1}, {1, 2}, {3, 5}, {3, 4}, {0, 0}, {6, 6}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        for (const bool reserved : {false, true}) {
            FTLine::PieceList list;
            if (reserved)
                list.reserve(3);
            std::vector<int32_t> model;
            for (const Step& step : cases[c]) {
                FTLine::Piece piece;
                piece.first = step.first;
                piece.count = step.first + 10;
                piece.trimmed = step.first % 2 == 1;
                list.insert(step.at, piece);
                model.insert(model.begin() + int64_t(step.at), step.first);
            }
            ASSERT_EQ(list.size(), model.size()) << "case " << c;
            size_t k = 0;
            for (const FTLine::Piece& piece : list) {
                EXPECT_EQ(piece.first, model[k]) << "case " << c << ", piece " << k;
                EXPECT_EQ(piece.count, model[k] + 10) << "case " << c << ", piece " << k;
                EXPECT_EQ(piece.trimmed, model[k] % 2 == 1) << "case " << c << ", piece " << k;
                EXPECT_FALSE(piece.own);
                ++k;
            }
            EXPECT_EQ(list.front().first, model.front());
            EXPECT_EQ(list.back().first, model.back());
            list.clear();
            EXPECT_TRUE(list.empty());
            FTLine::Piece again;
            again.first = 9;
            list.push_back(again);
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].first, 9);
        }
    }
}

TEST(FTLinePieces, ALineNeverDrawnAnswersTheInitialRecord)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa bbbb cccc")});
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 2);
    Picture canvas(200, 100);
    p->lines[0]->draw(nullptr, &canvas.graphics(), false, 0, 2, 5, 10, 0, 200, Align::Left, false, 1.0, false, false);
    EXPECT_EQ(p->lines[0]->drawnRecord(0).x, 5);
    EXPECT_EQ(p->lines[0]->drawnRecord(0).page, 2);
    const FTDrawRecord& never = p->lines[1]->drawnRecord(0);
    EXPECT_EQ(never.x, -11);
    int64_t page = -1, x = 0, y = -1;
    p->lines[1]->getItem(0)->getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(x, -11);
    EXPECT_EQ(page, 0);
}

TEST(FTLinePieces, ALineHeldAcrossACompositionStaysAValidObject)
{
    // A paragraph holds its lines in one block; a line answered as a shared object shares that block. A
    // reader that holds lines while the paragraph composes again keeps valid (if emptied) lines: under the
    // address sanitizer a line left in freed memory fails here.
    struct Case {
        const char* what;
        std::function<void(FTParagraph&)> recompose;
    };
    const std::vector<Case> cases{
        {"every line composed again",
         [](FTParagraph& p) {
             std::dynamic_pointer_cast<FTStyleRun>(p.items.front())->insertText(1, U"zz ");
             p.makeDirty();
             p.setComposeLinesHint(-1);
             p.composeLines();
         }},
        {"the first lines kept, more lines after them",
         [](FTParagraph& p) {
             std::dynamic_pointer_cast<FTStyleRun>(p.items.back())->appendText(U" gggg hhhh iiii");
             p.makeDirty();
             p.setComposeLinesHint(40);
             p.composeLines();
         }},
        {"the lines cleared", [](FTParagraph& p) { p.clearLines(-1); }},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        auto p = f.paragraph({f.run(U"aaaa bbbb cccc dddd eeee ffff")});
        p->composeLines();
        ASSERT_EQ(p->getLineCount(), 3) << c.what;
        std::vector<std::shared_ptr<FTLine>> held;
        std::vector<std::u32string> texts;
        for (int64_t i = 0; i < p->getLineCount(); ++i) {
            held.push_back(p->getLine(i));
            texts.push_back(held.back()->getText());
        }
        c.recompose(*p);
        for (size_t i = 0; i < held.size(); ++i) {
            // Either the line as it was or a line without pieces: never a mix.
            const std::u32string text = held[i]->getText();
            EXPECT_EQ(int64_t(text.size()), held[i]->getLength()) << c.what << ", line " << i;
            EXPECT_TRUE(text == texts[i] || text.empty()) << c.what << ", line " << i;
            EXPECT_GE(held[i]->getWidth(1.0), 0) << c.what << ", line " << i;
        }
        if (p->getLineCount() > 0)
            expectPiecesOfTheParagraph(*p, c.what);
    }
}
