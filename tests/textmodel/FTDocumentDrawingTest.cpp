// Tests of drawing the whole document into the control's display: page view (visible pages, page pitch,
// TIC_PageTop, frame, margin guide, text on each page) and normal view (page 0 with its text).
#include "FTDocument.h"

#include "FTPage.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "TextMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const Color kDesk = Color::fromRGB(0xA0ADCD);

// A control whose display is a picture the test reads back.
class DisplayControl : public FakeControl {
public:
    Graphics* getDisplay() override { return display ? &display->graphics() : nullptr; }
    std::unique_ptr<Picture> display;
};

// `top`, whose transparency byte is honoured, drawn over the opaque `below`.
Color over(Color top, Color below)
{
    const double a = (255.0 - top.alpha()) / 255.0;
    const auto mix = [a](uint8_t t, uint8_t b) { return uint8_t(std::lround(t * a + b * (1 - a))); };
    return Color(mix(top.red(), below.red()), mix(top.green(), below.green()), mix(top.blue(), below.blue()));
}

bool near(Color a, Color b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

// The number of pixels in the rectangle (x0, y0)-(x1, y1) dark enough to be text.
int64_t darkPixels(const Picture& p, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    int64_t n = 0;
    for (int64_t y = std::max<int64_t>(y0, 0); y < std::min(y1, p.height()); ++y)
        for (int64_t x = std::max<int64_t>(x0, 0); x < std::min(x1, p.width()); ++x)
            n += p.pixel(x, y).red() < 100 ? 1 : 0;
    return n;
}

// Three pages of 3.25 × 3 in (234 × 216 px at 72 ppi) with 1 in margins, one short paragraph on each:
// a page pitch of 216 + 10 = 226 px.
struct FTDocumentDrawingTest : ::testing::Test {
    FTDocumentDrawingTest()
    {
        control.doc = &doc;
        control.pageView = true;
        control.moved = true;
        control.showMarginGuides = true;
        control.display = std::make_unique<Picture>(300, 700, kDesk);
        doc.setPageSize(3.25, 3);
        for (int i = 0; i < 3; ++i) {
            auto p = doc.addNewParagraph(nullptr);
            p->clearItems(-1);
            p->addObject(std::make_shared<FTStyleRun>(&control, U"HHHHHH", true, -1));
            p->setPageBreak(i > 0);
            p->updatePositions(true);
            p->makeDirty();
        }
        doc.compose();
    }

    std::vector<int64_t> pagesDrawn()
    {
        std::vector<int64_t> pages;
        for (const auto& d : control.pageDraws)
            if (d.pre)
                pages.push_back(d.page->getAbsolutePage());
        control.pageDraws.clear();
        return pages;
    }

    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    DisplayControl control;
    FTDocument doc{&control, control.BackgroundColor()};
};

} // namespace

TEST_F(FTDocumentDrawingTest, PageViewDrawsTheVisiblePagesOnePitchApart)
{
    ASSERT_EQ(doc.getNumberOfPages(), 3);
    const Picture& shown = *control.display;
    doc.draw(20, 0, 700);
    EXPECT_EQ(pagesDrawn(), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(control.TIC_PageTop, 0);
    for (int64_t top : {0, 226, 452}) {
        // The frame's shades lie around the page, the page is white, the margin guide 2 px outside the
        // text column, and the page's line of text inside it.
        EXPECT_TRUE(near(shown.pixel(20 - 1, top + 100), over(doc.getPageBorderColor(1), kDesk))) << top;
        EXPECT_TRUE(near(shown.pixel(20 - 6, top + 100), over(doc.getPageBorderColor(6), kDesk))) << top;
        EXPECT_EQ(shown.pixel(20 + 30, top + 30), Color::white()) << top;
        EXPECT_EQ(shown.pixel(20 + 70, top + 100), control.marginGuideColor) << top;
        EXPECT_GT(darkPixels(shown, 20 + 72, top + 72, 20 + 162, top + 90), 20) << top;
        EXPECT_EQ(darkPixels(shown, 20 + 72, top + 100, 20 + 162, top + 140), 0) << top;
    }
    EXPECT_EQ(shown.pixel(5, 100), kDesk);
}

TEST_F(FTDocumentDrawingTest, ScrolledPageViewStartsAboveTheDisplay)
{
    struct Case {
        int64_t y;
        int64_t height;
        std::vector<int64_t> pages;
        int64_t pageTop;
    };
    const std::vector<Case> cases{
        {-226, 300, {1, 2}, 0},       // one pitch down: page 1 at the top
        {-339, 300, {1, 2}, -113},    // one and a half pitches: page 1 half above the display
        {-339, 2000, {1, 2}, -113},   // a range past the last page stops at it
        {-5000, 300, {}, -28},        // nothing visible: no page, and the top is still written
    };
    for (const Case& c : cases) {
        doc.draw(0, c.y, c.height);
        EXPECT_EQ(pagesDrawn(), c.pages) << c.y;
        EXPECT_EQ(control.TIC_PageTop, c.pageTop) << c.y;
    }
    // Page 2 of the second case stands at -113 + 226: its text line is there.
    doc.draw(0, -339, 300);
    EXPECT_GT(darkPixels(*control.display, 72, 113 + 72, 162, 113 + 90), 20);
}

TEST_F(FTDocumentDrawingTest, NormalViewDrawsPageZeroWithEveryParagraph)
{
    control.pageView = false;
    doc.markAllParagraphsDirty();
    doc.compose();
    doc.adjustClippingPage();
    ASSERT_EQ(doc.getNumberOfPages(), 1);
    doc.draw(10, 0, 700);
    EXPECT_EQ(pagesDrawn(), std::vector<int64_t>{0});
    const Picture& shown = *control.display;
    // Three lines of text one under the other in the text column; the guide at its left edge.
    int64_t bands = 0;
    bool inText = false;
    for (int64_t y = 60; y < 300; ++y) {
        const bool text = darkPixels(shown, 10 + 72, y, 10 + 162, y + 1) > 0;
        bands += text && !inText ? 1 : 0;
        inText = text;
    }
    EXPECT_EQ(bands, 3);
    EXPECT_EQ(shown.pixel(10 + 70, 100), control.marginGuideColor);
}

TEST_F(FTDocumentDrawingTest, DrawingNeedsADisplayAndAComposedPage)
{
    control.display.reset();
    EXPECT_THROW(doc.draw(0, 0, 100), NilObjectException);
    control.display = std::make_unique<Picture>(50, 50, kDesk);
    control.pageView = false;
    doc.clearPages();
    EXPECT_THROW(doc.draw(0, 0, 100), OutOfBoundsException);
}
