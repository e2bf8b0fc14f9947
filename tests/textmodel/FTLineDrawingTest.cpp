// Tests of a line's drawing (placement, recorded geometry, end mark) and its hit-testing answers.
#include "FTLine.h"

#include "LayoutFixture.h"
#include "PaintProbe.h"
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

namespace {

using Align = FTParagraph::Alignment_Type;

// A control whose end-mark setting a test chooses.
class PilcrowControl : public FakeControl {
public:
    // Answers the field below, so each case can turn the end mark setting on or off.
    bool ShowPilcrows() override { return showPilcrows; }
    bool showPilcrows = true;
};

struct DrawFixture : LayoutFixture {
    // Points the pilcrow control at the fixture's document, so paragraphs made in that control
    // reach a document.
    DrawFixture() { pilcrowControl.doc = document.get(); }

    // Two lines, "aaaa " and "aaaa", of size-20 characters, in the given control.
    std::shared_ptr<FTParagraph> twoLines(FTControl* owner)
    {
        auto p = std::make_shared<FTParagraph>(owner, 0, int64_t(0));
        // Removes the paragraph's starting items, so the 20-point run is its only content. The run
        // "aaaa aaaa" then breaks after the space into two lines.
        p->clearItems(-1);
        auto r = std::make_shared<FTStyleRun>(owner, U"aaaa aaaa", true, -1);
        r->setFontSize(20);
        p->addObjectFast(r);
        // Zero space before and after makes the drawn heights and baselines depend only on the
        // font.
        p->setAfterSpace(0);
        p->setBeforeSpace(0);
        p->setAlignment(Align::Left);
        p->updatePositions(true);
        // Marks the paragraph dirty so that composeLines breaks the lines again instead of keeping
        // older ones.
        p->makeDirty();
        p->composeLines();
        return p;
    }

    PilcrowControl pilcrowControl;
};

} // namespace

TEST(FTLineDrawing, PlacementOfTheFirstItemAndTheRecordedX)
{
    struct Case {
        const char* what;
        Align alignment;
        int64_t line;
        double x;
        int64_t expectedX;
    };
    // The fifth argument of draw, 20, is the first-line indent. Only a first line aligned Left
    // takes it (72 + 20 = 92), and alignment None or an unknown value behaves as Left.
    const Case cases[] = {
        {"a left first line adds the indent", Align::Left, 0, 72, 92},
        {"a middle or last line does not", Align::Left, 1, 72, 72},
        {"a centred first line is placed by the caller", Align::Center, 0, 100, 100},
        {"a right first line is placed by the caller", Align::Right, 0, 100, 100},
        {"alignment 0 indents as Left", Align::None, 0, 72, 92},
        {"an unknown alignment indents as Left", Align(9), 0, 72, 92},
    };
    for (const Case& c : cases) {
        DrawFixture f;
        auto p = f.twoLines(&f.control);
        Picture canvas(300, 100);
        FTLine& line = *p->lines[size_t(c.line)];
        line.draw(nullptr, &canvas.graphics(), false, 20, 0, c.x, 10, 0, 300, c.alignment, false, 1.0, false, false);
        int64_t page = -1, x = -1, y = -1;
        line.items()[0]->getLastDrawnCoordinates(page, x, y);
        EXPECT_EQ(x, c.expectedX) << c.what;
        EXPECT_EQ(line.xPos(), c.expectedX) << c.what;
        // The first item's baseline lies 16 points, the ascent of this 20-point run, below the top
        // y of 10.
        EXPECT_EQ(y, 10 + 16) << c.what << ": baseline at the ascent";
    }
}

TEST(FTLineDrawing, SpaceBeforeLowersTheBaselineAndAddsToTheHeight)
{
    DrawFixture f;
    auto p = f.twoLines(&f.control);
    p->setBeforeSpace(0.5);
    p->makeDirty();
    p->composeLines();
    Picture canvas(300, 100);
    FTLine& line = *p->lines[0];
    // The third argument of draw chooses whether the space before is included. 0.5 of space before
    // adds 36 points, both to the returned height and to the baseline.
    const int64_t without = line.draw(nullptr, &canvas.graphics(), false, 0, 0, 0, 0, 0, 300, Align::Left, false,
                                      1.0, false, false);
    const int64_t baseline = line.yPos();
    const int64_t with =
        line.draw(nullptr, &canvas.graphics(), true, 0, 0, 0, 0, 0, 300, Align::Left, false, 1.0, false, false);
    EXPECT_EQ(with - without, 36);
    EXPECT_EQ(line.yPos() - baseline, 36);
}

TEST(FTLineDrawing, RecordedTopAndBottomFollowTheView)
{
    struct Case {
        bool pageView;
        int64_t top;
    };
    // The y of 10.7 is recorded as 10. In normal view the recorded top also removes the display
    // position of -500, giving 510; in page view it stays 10.
    for (const Case c : {Case{false, 510}, Case{true, 10}}) {
        DrawFixture f;
        f.control.pageView = c.pageView;
        f.control.yDisplayPosition = -500;
        auto p = f.twoLines(&f.control);
        Picture canvas(300, 100);
        FTLine& line = *p->lines[1];
        const int64_t h = line.draw(nullptr, &canvas.graphics(), false, 0, 0, 0, 10.7, 0, 300, Align::Left, false,
                                    1.0, false, false);
        EXPECT_EQ(h, 20);
        EXPECT_EQ(line.top(), c.top);
        EXPECT_EQ(line.bottom(), c.top + h);
        // The top and bottom edges both count as inside the line.
        EXPECT_TRUE(line.isPointInLine(0, c.top, true));
        EXPECT_TRUE(line.isPointInLine(0, c.top + h, true));
        EXPECT_FALSE(line.isPointInLine(0, c.top - 1, true));
        EXPECT_FALSE(line.isPointInLine(-1, c.top, false)) << "left of the recorded x";
    }
}

TEST(FTLineDrawing, EndMark)
{
    // The last line "aaaa" ends at x 80; the end mark's glyph is drawn in red, its selection box in grey.
    struct Case {
        const char* what;
        bool showPilcrows, showInvisibles, selected, endOfDoc, printing;
        bool glyph, box;
    };
    const Case cases[] = {
        {"shown with invisibles", true, true, false, false, false, true, false},
        {"pilcrows without invisibles: only while selected", true, false, false, false, false, false, false},
        {"selected: glyph and box", true, false, true, false, false, true, true},
        {"pilcrows off: a selected mark shows only its box", false, true, true, false, false, false, true},
        {"never on the document's last paragraph", true, true, true, true, false, false, false},
        {"never when printing", true, true, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        DrawFixture f;
        f.pilcrowControl.showPilcrows = c.showPilcrows;
        f.pilcrowControl.showInvisibles = c.showInvisibles;
        f.pilcrowControl.invisiblesColor = Color::fromRGB(0xFF0000);
        auto p = f.twoLines(&f.pilcrowControl);
        Picture canvas(200, 40);
        FTLine& line = *p->lines[1];
        line.draw(nullptr, &canvas.graphics(), false, 0, 0, 0, 0, 0, 200, Align::Left, c.printing, 1.0, c.endOfDoc,
                  c.selected);
        bool red = false;
        for (int64_t y = 0; y < 40; ++y)
            for (int64_t x = 80; x < 100; ++x) {
                const QColor px = canvas.pixel(x, y).toQColor();
                // A loose test for red accepts pixels blended by anti-aliasing.
                red = red || (px.red() > 150 && px.green() < 100);
            }
        EXPECT_EQ(red, c.glyph) << c.what;
        EXPECT_EQ(canvas.pixel(80, 1) == Color::fromRGB(0xDADADA), c.box) << c.what;
        if (c.glyph) {
            EXPECT_EQ(canvas.graphics().textFont(), QStringLiteral("Arial")) << c.what;
        }
    }
}

TEST(FTLineDrawing, EndMarkSizeFollowsTheScale)
{
    DrawFixture f;
    f.pilcrowControl.showInvisibles = true;
    f.pilcrowControl.displayScale = 2;
    auto p = f.twoLines(&f.pilcrowControl);
    // With the marker as the only item, the font and size left in the graphics are those of the
    // end mark. At display scale 2 its size is 20.
    p->lines[1]->items().clear(); // only the end mark is painted
    p->lines[1]->items().push_back(std::make_shared<FTMarker>(&f.pilcrowControl, 1));
    Picture canvas(200, 80);
    p->lines[1]->draw(nullptr, &canvas.graphics(), false, 0, 0, 0, 0, 0, 200, Align::Left, false, 1.0, false, true);
    EXPECT_EQ(canvas.graphics().textFont(), QStringLiteral("Arial"));
    EXPECT_EQ(canvas.graphics().textSize(), 20);
}

TEST(FTLineDrawing, SelectionOfTheLine)
{
    DrawFixture f;
    auto p = f.twoLines(&f.control);
    // Points the control at its document, so the line's selection queries read the selection made
    // by select.
    f.control.doc = &f.control.document;
    FTLine& last = *p->lines[1];
    int64_t x = 0, y = 0, w = 0, h = 0;
    f.control.document.select(0, 0, 0, 0);
    EXPECT_FALSE(last.getSelectionDimensions(x, y, w, h));
    // With nothing selected, x and y keep the largest 32-bit value, the start value that a minimum
    // search never lowered.
    EXPECT_EQ(x, 2147483647);
    EXPECT_EQ(y, 2147483647);
    EXPECT_FALSE(last.isLineSelected());
    last.setSelectPilcrow(true);
    EXPECT_TRUE(last.isLineSelected()) << "the last line's selected end mark";
    EXPECT_FALSE(p->lines[0]->isLineSelected());
    p->lines[0]->setSelectPilcrow(true);
    EXPECT_FALSE(p->lines[0]->isLineSelected()) << "a first line holds no end mark";

    // Two selected items with saved boxes.
    auto a = std::make_shared<FTStyleRun>(&f.control, U"ab", true, -1);
    auto b = std::make_shared<FTStyleRun>(&f.control, U"cd", true, -1);
    FTLine line(&f.control, p.get(), 1, 1.0);
    line.addObject(a);
    line.addObject(b);
    a->saveSelectDimensions(10, 5, 30, 12);
    b->saveSelectDimensions(40, 3, 20, 15);
    f.control.document.select(0, 0, 0, 4);
    w = 0;
    h = 0;
    EXPECT_TRUE(line.getSelectionDimensions(x, y, w, h));
    // The union of the two boxes: the left is min(10, 40) = 10 and the top is min(5, 3) = 3. The
    // right is max(40, 60) = 60, so the width is 50; the bottom is max(17, 18) = 18, so the height
    // is 15.
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 15);
    EXPECT_TRUE(line.isFirstPositionSelected());
    EXPECT_TRUE(line.isLastPositionSelected());
    line.items().clear();
    // A line with no items throws when asked about its first position.
    EXPECT_THROW(line.isFirstPositionSelected(), OutOfBoundsException);
}

TEST(FTLineDrawing, PictureCoordinatesOfTheLastDraw)
{
    DrawFixture f;
    auto picture = f.picture(10, 10);
    auto p = f.paragraph({f.run(U"ab"), picture});
    p->composeLines();
    int64_t x = -3, y = -3;
    auto other = f.picture(5, 5);
    // A picture that is not on the line is not found, and the outputs keep their earlier values.
    EXPECT_FALSE(p->lines[0]->findPictureCoordinates(other.get(), x, y));
    EXPECT_EQ(x, -3);
    Picture canvas(200, 60);
    p->lines[0]->draw(nullptr, &canvas.graphics(), false, 0, 2, 30, 5, 0, 200, Align::Left, false, 1.0, false, false);
    EXPECT_TRUE(p->lines[0]->findPictureCoordinates(picture.get(), x, y));
    // The picture follows the two-character run, so it lands 20 points right of the line's x of
    // 30, on the line's recorded y.
    EXPECT_EQ(x, 30 + 20);
    EXPECT_EQ(y, p->lines[0]->yPos());
}
