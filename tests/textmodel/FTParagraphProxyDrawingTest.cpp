// Tests of a page piece's drawing: background, line placement by alignment, end mark, caret and its hint.
#include "FTParagraphProxy.h"

#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "PageDrawingFixture.h"

#include <gtest/gtest.h>

namespace {

using Align = FTParagraph::Alignment_Type;

const Color grey = Color::fromRGB(0x808080);
const Color caretRed = Color::fromRGB(0xFF0000);

// A control that shows paragraph end marks.
class PilcrowControl : public FakeControl {
public:
    bool ShowPilcrows() override { return true; }
};

// The caret's column: the rows of `colour` in column x.
int64_t rowsInColumn(const Picture& p, int64_t x, Color colour)
{
    int64_t n = 0;
    for (int64_t y = 0; y < p.height(); ++y)
        n += p.pixel(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

TEST(FTParagraphProxyDrawing, WhiteBackgroundPaintsNothingAndAnyOtherColourPaints)
{
    // One piece alone on its page, drawn at y 72 onto grey: the text area is (72, 72, 90, 20).
    struct Case {
        uint32_t rgb;
        bool painted;
    };
    for (const Case c : {Case{0xFFFFFF, false}, Case{0xFFFFFE, true}, Case{0x3366CC, true}}) {
        DrawFixture f;
        auto p = f.paragraph({f.run(U"aaa", 20)});
        p->setBackgroundColor(Color::fromRGB(c.rgb));
        auto page = f.pageOf({p});
        Picture canvas(300, 200, grey);
        const int64_t h = page->getParagraph(0)->drawPageView(&canvas.graphics(), false, 72, nullptr, false, 1.0);
        EXPECT_EQ(h, 20);
        const paintprobe::Box box = colourBox(canvas, Color::fromRGB(c.rgb));
        EXPECT_EQ(!box.empty(), c.painted) << std::hex << c.rgb;
        if (c.painted) {
            EXPECT_EQ(box.left, 72);
            EXPECT_EQ(box.top, 72);
            EXPECT_EQ(box.width(), 90);
            EXPECT_EQ(box.height(), 20);
        }
    }
}

TEST(FTParagraphProxyDrawing, HangingFirstIndentWidensTheBackgroundToTheLeft)
{
    // At display scale 2 the text edge is at 144 and the wrap width 90 points; an indent of −0.25 in moves
    // the left edge 36 pixels and widens the area by 18 points before scaling.
    struct Case {
        double firstIndent;
        int64_t left, width;
    };
    for (const Case c : {Case{0, 144, 180}, Case{-0.25, 108, 216}}) {
        DrawFixture f;
        f.control.displayScale = 2;
        auto p = f.paragraph({f.run(U"aaa", 10)});
        p->setFirstIndent(c.firstIndent);
        p->setBackgroundColor(Color::fromRGB(0x3366CC));
        auto page = f.pageOf({p});
        Picture canvas(500, 300, grey);
        page->getParagraph(0)->drawPageView(&canvas.graphics(), false, 144, nullptr, false, 1.0);
        const paintprobe::Box box = colourBox(canvas, Color::fromRGB(0x3366CC));
        EXPECT_EQ(box.left, c.left) << c.firstIndent;
        EXPECT_EQ(box.width(), c.width) << c.firstIndent;
        EXPECT_EQ(box.height(), 20) << c.firstIndent;
    }
}

TEST(FTParagraphProxyDrawing, SingleViewBackgroundSpansTheDisplayFromTheDocumentMargin)
{
    DrawFixture f;
    f.control.singleView = true;
    f.control.displayWidth = 500;
    auto p = f.paragraph({f.run(U"aaa", 20)});
    p->setBackgroundColor(Color::fromRGB(0x3366CC));
    auto page = f.pageOf({p});
    Picture canvas(700, 100, grey);
    page->getParagraph(0)->drawPageView(&canvas.graphics(), false, 10, nullptr, false, 1.0);
    const paintprobe::Box box = colourBox(canvas, Color::fromRGB(0x3366CC));
    EXPECT_EQ(box.left, 72);
    EXPECT_EQ(box.width(), 500);
}

TEST(FTParagraphProxyDrawing, PiecesNeverCarryTheHorizontalScroll)
{
    // A piece draws at page coordinates on screen and on paper: the document's copy of the page onto the
    // display is what moves the text sideways, and it must do so once.
    for (const bool printing : {false, true}) {
        DrawFixture f;
        f.control.xDisplayPosition = 50;
        auto p = f.paragraph({f.run(U"aa", 10)});
        auto page = f.pageOf({p});
        Picture canvas(300, 100);
        page->getParagraph(0)->drawPageView(&canvas.graphics(), false, 0, nullptr, printing, 1.0);
        EXPECT_EQ(page->getParagraph(0)->xPos, 72) << printing;
    }
}

TEST(FTParagraphProxyDrawing, WordStyleBackgroundLeavesTheSpacingBetweenParagraphsUnpainted)
{
    // Three one-line paragraphs of height 20 with 18 points before and 9 after, each its own colour, drawn
    // down the page from the top margin: piece tops at 72, 101 (72 + 20 + 9) and 148 (101 + 18 + 20 + 9).
    struct Case {
        bool wordBackground;
        int64_t top[3], height[3];
    };
    const Case cases[] = {
        {true, {72, 119, 166}, {20, 20, 29}},  // the last on the page keeps its space after
        {false, {72, 101, 148}, {29, 47, 47}}, // the spacing is painted too
    };
    const Color colours[] = {Color::fromRGB(0xCC0000), Color::fromRGB(0x00CC00), Color::fromRGB(0x0000CC)};
    const double pieceTops[] = {72, 101, 148};
    for (const Case& c : cases) {
        DrawFixture f;
        f.control.wordParagraphBackground = c.wordBackground;
        f.view(true);
        std::vector<std::shared_ptr<FTParagraph>> content;
        for (const Color colour : colours) {
            auto p = f.paragraph({f.run(U"aaa", 20)});
            p->setBeforeSpace(0.25);
            p->setAfterSpace(0.125);
            p->setBackgroundColor(colour);
            content.push_back(p);
        }
        auto page = f.pageOf(content);
        Picture display(234, 216, grey);
        page->drawPageViewMode(&display.graphics(), f.doc, 0, 0, nullptr, false, 1.0);
        for (size_t i = 0; i < 3; ++i) {
            const paintprobe::Box box = colourBox(display, colours[i]);
            EXPECT_EQ(box.top, c.top[i]) << c.wordBackground << ", paragraph " << i;
            EXPECT_EQ(box.height(), c.height[i]) << c.wordBackground << ", paragraph " << i;
            EXPECT_EQ(page->getParagraph(int64_t(i))->getYPosition(), pieceTops[i])
                << "page view records where each piece was drawn";
        }
    }
}

TEST(FTParagraphProxyDrawing, LinesArePlacedByAlignment)
{
    // The text edge is at 72 and the wrap width 90. Size-10 characters are 10 wide.
    struct Case {
        const char* what;
        Align alignment;
        double firstIndent;
        double pictureWidth; // 0: the text "aa"
        int64_t expectedX;
    };
    const Case cases[] = {
        {"left", Align::Left, 0, 0, 72},
        {"left adds the first indent", Align::Left, 0.25, 0, 90},
        {"alignment 0 draws as Left", Align::None, 0.25, 0, 90},
        {"an unknown alignment draws as Left", Align(9), 0.25, 0, 90},
        {"centre", Align::Center, 0, 0, 72 + 35},
        {"centre in the first line's width after the indent", Align::Center, 0.25, 0, 72 + 18 + 26},
        {"a centred line wider than the wrap starts at the text edge", Align::Center, 0, 120, 72},
        {"right", Align::Right, 0, 0, 72 + 70},
        {"a right line wider than the wrap starts left of the text edge", Align::Right, 0, 120, 72 - 30},
    };
    for (const Case& c : cases) {
        DrawFixture f;
        std::shared_ptr<FTObject> item;
        if (c.pictureWidth > 0)
            item = f.picture(c.pictureWidth, 20);
        else
            item = f.run(U"aa", 10);
        auto p = f.paragraph({item});
        p->setAlignment(c.alignment);
        p->setFirstIndent(c.firstIndent);
        auto page = f.pageOf({p});
        Picture canvas(300, 100);
        page->getParagraph(0)->drawPageView(&canvas.graphics(), false, 0, nullptr, false, 1.0);
        EXPECT_EQ(p->lines[0]->xPos(), c.expectedX) << c.what;
        EXPECT_EQ(page->getParagraph(0)->xPos, 72) << c.what;
    }
}

TEST(FTParagraphProxyDrawing, ACentredParagraphContinuedOnANewPageIsCentredWithoutTheIndent)
{
    // "aaaaaa aaaaaa" at size 10 with a 0.25 in indent: line 0 holds "aaaaaa " in 72 points, line 1
    // "aaaaaa". On the second page line 1 is centred in the full 90 points: 72 + (90 − 60) / 2.
    DrawFixture f;
    auto p = f.paragraph({f.run(U"aaaaaa aaaaaa", 10)});
    p->setAlignment(Align::Center);
    p->setFirstIndent(0.25);
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 2);
    ASSERT_EQ(p->lines[1]->getWidth(1.0), 60);
    FTParagraphProxy second(&f.control, p.get(), 1, 1, 1, 0);
    Picture canvas(300, 100);
    EXPECT_EQ(second.drawPageView(&canvas.graphics(), false, 0, nullptr, false, 1.0), 10);
    EXPECT_EQ(p->lines[1]->xPos(), 87);
}

TEST(FTParagraphProxyDrawing, APieceWithoutLinesDrawsNothing)
{
    DrawFixture f;
    auto p = f.paragraph({f.run(U"aa", 10)});
    p->composeLines();
    p->setBackgroundColor(Color::fromRGB(0x3366CC));
    FTParagraphProxy noLines(&f.control, p.get(), 0, 0, -1, 0);
    Picture canvas(300, 100, grey);
    EXPECT_EQ(noLines.drawPageView(&canvas.graphics(), false, 0, nullptr, false, 1.0), 0);
    EXPECT_EQ(countColour(canvas, grey), 300 * 100);
}

TEST(FTParagraphProxyDrawing, EndMarkIsAPilcrowInArialAtTenTimesTheScale)
{
    // An empty paragraph draws only its end mark, right at the text edge on the line's baseline.
    TextMetrics::Scope fixed(std::make_shared<FixedTextMetrics>());
    PilcrowControl control;
    control.showInvisibles = true;
    control.invisiblesColor = Color::black();
    control.displayScale = 2;
    FTDocument document(&control, Color::white());
    control.doc = &document;
    auto p = std::make_shared<FTParagraph>(&control, 0, int64_t(0));
    p->makeDirty();
    p->composeLines();
    FTParagraphProxy piece(&control, p.get(), 0, 0, 0, 0);
    Picture drawn(400, 100);
    piece.drawPageView(&drawn.graphics(), false, 10, nullptr, false, 1.0);

    Picture expected(400, 100);
    Graphics& g = expected.graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(20);
    g.setForeColor(Color::black());
    g.drawString(QStringLiteral("\u00B6"), 144, 10 + p->lines[0]->getAscent(2.0));
    ASSERT_FALSE(paintprobe::paintedBox(expected).empty());
    EXPECT_EQ(drawn.image(), expected.image());
}

namespace {

// A composed one-paragraph document in normal view with the caret in it, drawn into an 800 × 200 display.
// The page is 9.33 in wide: the right edge of the text lies at x 600.
struct CaretFixture : DrawFixture {
    CaretFixture()
    {
        control.focus = true;
        control.caretColor = caretRed;
        control.displayHeight = 200;
        doc->setPageWidth(672.0 / 72);
        view(false);
        // 26 characters of 20 points: 520 wide; the line's baseline lies at 72 + 16.
        p = append({run(U"aaaaaaaaaaaaaaaaaaaaaaaaaa", 20)});
        doc->compose();
        caret = doc->getInsertionPoint();
        caret->setInsertionPoint(p.get(), 26, true, false);
        caret->setCaretState(true);
    }

    void draw(Picture& display) { doc->getPage(0)->drawNormalViewMode(&display.graphics(), doc, 0, 0, caret.get()); }

    std::shared_ptr<FTParagraph> p;
    std::shared_ptr<FTInsertionPoint> caret;
};

} // namespace

TEST(FTParagraphProxyDrawing, CaretIsDrawnAtItsPlaceAndClampedAtTheRightEdge)
{
    struct Case {
        const char* what;
        int64_t indent; // pushes the text, not the right edge
        int64_t offset;
        int64_t column;
    };
    const Case cases[] = {
        {"at the line's start", 0, 0, 72},
        {"after two characters", 0, 2, 112},
        {"at the line's end", 0, 26, 592},
        {"pushed to 650 it stops at the right edge 600", 58, 26, 599},
    };
    for (const Case& c : cases) {
        CaretFixture f;
        f.p->setLeftMargin(double(c.indent) / 72.0);
        f.caret->setInsertionPoint(f.p.get(), c.offset, true, false);
        Picture display(800, 200);
        f.draw(display);
        // The pen's path from the descent (92) to the ascent (72), both ends included.
        EXPECT_EQ(rowsInColumn(display, c.column, caretRed), 21) << c.what;
        EXPECT_EQ(display.pixel(c.column, 72), caretRed) << c.what;
        EXPECT_EQ(display.pixel(c.column, 92), caretRed) << c.what;
        EXPECT_EQ(countColour(display, caretRed), 21) << c.what << ": one pixel wide";
        EXPECT_EQ(f.control.TIC_xCaret, c.column) << c.what;
        EXPECT_EQ(f.control.TIC_yCaret, 72) << c.what << ": the caret's top";
        EXPECT_EQ(f.control.autoCompleteWindow, std::make_pair(c.column, int64_t(72))) << c.what;
    }
}

TEST(FTParagraphProxyDrawing, CaretIsNotDrawnWhereItMustNotShow)
{
    struct Case {
        const char* what;
        std::function<void(CaretFixture&)> set;
        bool placed; // the text-input position is still kept
    };
    const Case cases[] = {
        {"read-only", [](CaretFixture& f) { f.control.readOnly = true; }, false},
        {"without focus", [](CaretFixture& f) { f.control.focus = false; }, false},
        {"with a selection", [](CaretFixture& f) { f.doc->selected = true; }, false},
        {"in picture resize mode", [](CaretFixture& f) { f.doc->resizeMode = true; }, false},
        {"no caret (printing)", [](CaretFixture& f) { f.caret = nullptr; }, false},
        {"in the hidden blink phase", [](CaretFixture& f) { f.caret->setCaretState(false); }, true},
    };
    for (const Case& c : cases) {
        CaretFixture f;
        f.control.TIC_xCaret = -1;
        c.set(f);
        Picture display(800, 200);
        f.draw(display);
        EXPECT_EQ(countColour(display, caretRed), 0) << c.what;
        EXPECT_EQ(f.control.TIC_xCaret != -1, c.placed) << c.what;
    }

    // A caret in the second paragraph: the first paragraph's piece draws none.
    CaretFixture f;
    auto second = f.append({f.run(U"bb", 20)});
    f.doc->compose();
    f.caret->setInsertionPoint(second.get(), 1, true, false);
    Picture canvas(800, 200);
    f.p->getProxyItem(0)->drawNormalView(&canvas.graphics(), false, 72, f.caret.get());
    EXPECT_EQ(countColour(canvas, caretRed), 0);
    second->getProxyItem(0)->drawNormalView(&canvas.graphics(), true, 92, f.caret.get());
    EXPECT_EQ(countColour(canvas, caretRed), 21) << "its own piece draws it";
}

TEST(FTParagraphProxyDrawing, AutoCompleteHintAtTheEndOfALine)
{
    // "..." in grey follows the caret when completions exist for the word before it at a line's end.
    struct Case {
        const char* what;
        bool autoComplete;
        int64_t offset;
        std::vector<QString> options;
        bool hint;
    };
    const Case cases[] = {
        {"completions at the line's end", true, 10, {QStringLiteral("aardvark")}, true},
        {"no completions", true, 10, {}, false},
        {"not at the line's end", true, 5, {QStringLiteral("aardvark")}, false},
        {"auto-complete off", false, 10, {QStringLiteral("aardvark")}, false},
    };
    for (const Case& c : cases) {
        CaretFixture f;
        f.control.autoComplete = c.autoComplete;
        f.control.autoCompleteOptions = c.options;
        auto q = f.append({f.run(U"aaaaaaaaaa", 20)});
        f.doc->compose();
        f.caret->setInsertionPoint(q.get(), c.offset, true, false);
        Picture display(800, 200);
        f.draw(display);
        // Right of the caret at the end of the 200-wide line, on the second line's rows 92..112.
        int64_t ink = 0;
        for (int64_t y = 92; y < 112; ++y) {
            for (int64_t x = 72 + 201; x < 72 + 240; ++x)
                ink += display.pixel(x, y) != Color::white() ? 1 : 0;
        }
        EXPECT_EQ(ink > 0, c.hint) << c.what;
        if (c.hint) {
            const paintprobe::Box box = paintprobe::paintedBox(display);
            EXPECT_GE(box.right, 72 + 201) << c.what;
        }
    }
}

TEST(FTParagraphProxyDrawing, ACentredLineWiderThanTheWrapWidthIsDrawnCaretedAndHitAtTheTextEdge)
{
    // A 120-point picture alone in a centred paragraph with 90 points of wrap width. Drawing starts it at the
    // text edge (72); the caret after it and a click on it must agree with that, not with a line pushed
    // 15 points left of the edge. Without the guard the caret stood at 72 + 105 and a click at 72 + 50 (left
    // of the picture's middle) answered the offset after it.
    DrawFixture f;
    f.control.focus = true;
    f.view(false);
    auto picture = f.picture(120, 20);
    auto p = f.append({picture});
    p->setAlignment(Align::Center);
    f.doc->compose();
    Picture display(800, 600);
    f.doc->getPage(0)->drawNormalViewMode(&display.graphics(), f.doc, 0, 0, nullptr);
    int64_t page = 0, drawnX = 0, drawnY = 0;
    picture->getLastDrawnCoordinates(page, drawnX, drawnY);
    EXPECT_EQ(drawnX, 72);

    auto caret = f.doc->getInsertionPoint();
    caret->setInsertionPoint(p.get(), 1, false, false);
    double x = 0, y = 0, ascent = 0, descent = 0;
    p->getInsertionPoint(0, caret.get(), x, y, ascent, descent);
    EXPECT_EQ(x, 120);

    auto piece = p->getProxyItem(0);
    bool bias = true;
    EXPECT_EQ(piece->findOffset(72 + 50, 80, 0, 0, bias), 0);
    EXPECT_EQ(piece->findOffset(72 + 70, 80, 0, 0, bias), 1);
}

TEST(FTParagraphProxyDrawing, APieceKnowsItsPlaceOnItsPageAndLeavesItWhenCleared)
{
    DrawFixture f;
    f.view(false);
    auto first = f.append({f.run(U"aa", 10)});
    auto second = f.append({f.run(U"bb", 10)});
    f.doc->compose();
    const auto page = f.doc->getPage(0);
    ASSERT_EQ(page->getParagraphCount(), 2);
    const auto a = first->getProxyItem(0);
    const auto b = second->getProxyItem(0);
    EXPECT_TRUE(a->isFirstParagraphOnPage());
    EXPECT_FALSE(a->isLastParagraphOnPage());
    EXPECT_FALSE(b->isFirstParagraphOnPage());
    EXPECT_TRUE(b->isLastParagraphOnPage());

    b->clear();
    EXPECT_EQ(second->getProxyItemCount(), 0) << "the paragraph let go of it";
    ASSERT_EQ(page->getParagraphCount(), 1) << "and so did its page";
    EXPECT_EQ(page->getParagraph(0), a);
    EXPECT_EQ(b->getParent(), nullptr);

    // A piece on a page the document does not have leaves its paragraph only.
    FTParagraphProxy stray(&f.control, first.get(), 5, 0, 0, 0);
    EXPECT_FALSE(stray.isFirstParagraphOnPage());
    EXPECT_FALSE(stray.isLastParagraphOnPage());
    stray.clear();
    EXPECT_EQ(page->getParagraphCount(), 1);
}

TEST(FTParagraphProxyDrawing, ACaretWhosePieceIsGoneRecomposesSafelyWhileThePageDraws)
{
    // The caret names a piece that no longer exists and its paragraph waits for composition: looking the
    // piece up while drawing composes the document again, which releases the page and the piece being
    // drawn. Both must stay alive until their drawing returns (the sanitizer build checks this).
    CaretFixture f;
    auto second = f.append({f.run(U"bb", 20)});
    f.doc->compose();
    f.caret->setInsertionPoint(f.p.get(), 2, true, false);
    f.caret->currentProxyParagraph = 999999;
    f.p->makeDirty();
    FTPage* page = f.doc->getPage(0).get();
    Picture display(800, 200);
    page->drawNormalViewMode(&display.graphics(), f.doc, 0, 0, f.caret.get());
    EXPECT_NE(f.doc->getPage(0).get(), page) << "the document made its page anew";
    EXPECT_EQ(f.caret->getCurrentProxyParagraph(), f.p->getProxyItem(0));
}
