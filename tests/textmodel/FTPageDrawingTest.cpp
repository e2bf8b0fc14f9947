// Tests of a page's drawing: visible range, frame, margin guides, hooks, copying, and a reference page.
#include "FTPage.h"

#include "FTLine.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "PageDrawingFixture.h"
#include "TextCoverageCache.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const Color displayGrey = Color::fromRGB(0x808080);
const Color guide = Color::fromRGB(0xFF00FF);

// n one-line paragraphs of size-20 text, 20 pixels each, on page 0.
struct StackFixture : DrawFixture {
    explicit StackFixture(int64_t n)
    {
        std::vector<std::shared_ptr<FTParagraph>> content;
        for (int64_t i = 0; i < n; ++i) {
            auto p = paragraph({run(U"a", 20)});
            p->setAbsoluteIndex(i);
            content.push_back(p);
        }
        paragraphs = content;
        page = pageOf(content);
    }

    // The pieces drawn by the last draw: drawing sets each piece's x position.
    std::vector<int64_t> drawnPieces()
    {
        std::vector<int64_t> out;
        for (int64_t i = 0; i < page->getParagraphCount(); ++i) {
            if (page->getParagraph(i)->xPos >= 0)
                out.push_back(i);
        }
        return out;
    }
    void forgetDrawing()
    {
        for (int64_t i = 0; i < page->getParagraphCount(); ++i)
            page->getParagraph(i)->setXPosition(-1);
    }

    std::vector<std::shared_ptr<FTParagraph>> paragraphs;
    std::shared_ptr<FTPage> page;
};

// The shade as it shows over the grey display: the page-frame shades are partly transparent.
Color overGrey(Color shade)
{
    Picture probe(1, 1, displayGrey);
    probe.graphics().setForeColor(shade);
    probe.graphics().fillRect(0, 0, 1, 1);
    return probe.pixel(0, 0);
}

std::vector<int64_t> range(int64_t first, int64_t last)
{
    std::vector<int64_t> out;
    for (int64_t i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

} // namespace

TEST(FTPageDrawing, NormalViewDrawsTheVisibleRangeFromTheBlockIndex)
{
    // A view 100 pixels tall under a top margin of 72; piece i spans (20i, 20i + 20] below the margin.
    struct Case {
        const char* what;
        int64_t scroll;
        int64_t start, end;
        int64_t firstTop; // page y at which the first drawn piece's line is recorded
    };
    const Case cases[] = {
        {"at the top", 0, 0, 3, 72},
        {"scrolled past the margin: the piece at offset 228 first", 300, 11, 18, 72 + 220},
        {"the margin taller than two pieces still shows", 50, 0, 5, 72},
        {"the range ends at the last piece", 600, 26, 29, 72 + 520},
    };
    for (const Case& c : cases) {
        StackFixture f(30);
        f.control.displayHeight = 100;
        f.view(false);
        f.control.yDisplayPosition = -c.scroll;
        f.forgetDrawing();
        Picture display(800, 100, displayGrey);
        f.page->drawNormalViewMode(&display.graphics(), f.doc, 0, -c.scroll, nullptr);
        EXPECT_EQ(f.page->startParagraphNormalMode, c.start) << c.what;
        EXPECT_EQ(f.page->endParagraphNormalMode, c.end) << c.what;
        EXPECT_EQ(f.drawnPieces(), range(c.start, c.end)) << c.what;
        EXPECT_EQ(f.paragraphs[size_t(c.start)]->lines[0]->top(), c.firstTop) << c.what;
        EXPECT_EQ(f.page->getParagraph(c.start)->xPos, 72) << c.what;
    }
}

TEST(FTPageDrawing, NormalViewOfAnEmptyPageDrawsNothingButTheBackground)
{
    StackFixture f(0);
    f.view(false);
    Picture display(800, 600, displayGrey);
    f.page->drawNormalViewMode(&display.graphics(), f.doc, 0, 0, nullptr);
    EXPECT_EQ(f.page->endParagraphNormalMode, -1);
    EXPECT_EQ(countColour(display, Color::white()), 800 * 600) << "the page background fills the display";
}

TEST(FTPageDrawing, NormalViewMarginGuides)
{
    // Text area from x 72, 90 wide: the guide's side lines lie at x 70 and 163.
    struct Case {
        const char* what;
        double pageInches;
        int64_t scroll;
        bool top, bottom;
        int64_t topRow, bottomRow;
    };
    const Case cases[] = {
        {"a page shorter than the view: the whole frame", 2, 0, true, true, 70, 70 + 148 - 1},
        {"a taller page scrolled past its top: the sides only", 10, 100, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        StackFixture f(3);
        f.control.displayHeight = 300;
        f.control.showMarginGuides = true;
        f.control.marginGuideColor = guide;
        f.doc->setNormalViewLength(c.pageInches);
        f.view(false);
        Picture display(800, 300, displayGrey);
        f.page->drawNormalViewMode(&display.graphics(), f.doc, 0, -c.scroll, nullptr);
        EXPECT_EQ(display.pixel(70, 150), guide) << c.what;
        EXPECT_EQ(display.pixel(163, 150), guide) << c.what;
        EXPECT_NE(display.pixel(164, 150), guide) << c.what;
        EXPECT_NE(display.pixel(69, 150), guide) << c.what;
        if (c.top) {
            EXPECT_EQ(display.pixel(120, c.topRow), guide) << c.what;
        }
        if (c.bottom) {
            EXPECT_EQ(display.pixel(120, c.bottomRow), guide) << c.what;
        }
        if (!c.top && !c.bottom) {
            for (int64_t x = 71; x < 163; ++x) {
                ASSERT_NE(display.pixel(x, 0), guide) << c.what << ": no top edge at x " << x;
                ASSERT_NE(display.pixel(x, 299), guide) << c.what << ": no bottom edge at x " << x;
            }
        }
    }
}

TEST(FTPageDrawing, NormalViewLeavesNothingOfWhatTheDisplayHeld)
{
    // The display as large as the off-screen page (covered by it) and larger (the rest filled), at two
    // scroll positions: drawn over grey or over red, the display ends up the same and without red.
    struct Case {
        int64_t width, height, scroll;
    };
    const Case cases[] = {{800, 600, 0}, {800, 600, 30}, {1000, 700, 0}};
    const Color red = Color::fromRGB(0xFF0000);
    for (const Case& c : cases) {
        StackFixture f(5);
        f.view(false);
        Picture overGreyDisplay(c.width, c.height, displayGrey);
        Picture overRedDisplay(c.width, c.height, red);
        f.page->drawNormalViewMode(&overGreyDisplay.graphics(), f.doc, 0, -c.scroll, nullptr);
        f.page->drawNormalViewMode(&overRedDisplay.graphics(), f.doc, 0, -c.scroll, nullptr);
        EXPECT_EQ(overRedDisplay.image(), overGreyDisplay.image()) << c.width << "x" << c.height;
        EXPECT_EQ(countColour(overRedDisplay, red), 0) << c.width << "x" << c.height;
        EXPECT_GT(countColour(overRedDisplay, Color::white()), 0) << "the page background shows";
    }
}

TEST(FTPageDrawing, PageViewMarginGuideLiesTwoPixelsOutsideTheTextArea)
{
    // (L − 2, T − 2, W + 4, H + 4) with the text area at the display scale.
    for (const double scale : {1.0, 2.0}) {
        StackFixture f(1);
        f.control.displayScale = scale;
        f.control.showMarginGuides = true;
        f.control.marginGuideColor = guide;
        f.view(true);
        Picture display(int64_t(234 * scale), int64_t(216 * scale), displayGrey);
        f.page->drawPageViewMode(&display.graphics(), f.doc, 0, 0, nullptr, false, 1.0);
        const paintprobe::Box box = colourBox(display, guide);
        EXPECT_EQ(box.left, int64_t(72 * scale) - 2) << scale;
        EXPECT_EQ(box.top, int64_t(72 * scale) - 2) << scale;
        EXPECT_EQ(box.width(), int64_t(90 * scale) + 4) << scale;
        EXPECT_EQ(box.height(), int64_t(72 * scale) + 4) << scale;
        EXPECT_NE(display.pixel(int64_t(72 * scale) - 1, int64_t(100 * scale)), guide) << "an outline only";
    }
}

TEST(FTPageDrawing, PageFrameIsSevenShadesOnlyWhenMovedAndNeverWhenPrinting)
{
    // The page (234 × 216) is copied to (20, 30) of a grey display; the shades lie around it.
    struct Case {
        const char* what;
        bool moved, shadow, printing;
        bool framed;
    };
    const Case cases[] = {
        {"moved with page shadows", true, true, false, true},
        {"not moved", false, true, false, false},
        {"without page shadows", true, false, false, false},
        {"printing", true, true, true, false},
    };
    for (const Case& c : cases) {
        StackFixture f(1);
        f.view(true);
        f.control.moved = c.moved;
        f.control.usePageShadow = c.shadow;
        Picture display(300, 300, displayGrey);
        Graphics& g = display.graphics();
        f.page->drawPageViewMode(&g, f.doc, 20, 30, nullptr, c.printing, 1.0);
        for (int64_t i = 1; i <= 6; ++i) {
            // Shade 0 lies on the page edge, under the copied page.
            const Color shade = overGrey(f.doc->getPageBorderColor(i));
            EXPECT_EQ(display.pixel(20 - i, 100) == shade, c.framed) << c.what << ", shade " << i << " left";
            EXPECT_EQ(display.pixel(20 + 234 - 1 + i, 100) == shade, c.framed) << c.what << ", shade " << i;
            EXPECT_EQ(display.pixel(100, 30 - i) == shade, c.framed) << c.what << ", shade " << i << " top";
        }
        if (c.framed) {
            EXPECT_EQ(display.pixel(20 - 7, 100), displayGrey) << "seven rectangles, no more";
            EXPECT_NE(overGrey(f.doc->getPageBorderColor(1)), overGrey(f.doc->getPageBorderColor(2)));
            EXPECT_EQ(g.penWidth(), 1);
            EXPECT_EQ(g.penHeight(), 1);
        }
    }
}

TEST(FTPageDrawing, PageHooksAroundEveryPage)
{
    struct Case {
        const char* what;
        bool pageView, printing;
        double printScale;
    };
    const Case cases[] = {
        {"normal view", false, false, 1.0},
        {"page view", true, false, 1.0},
        {"printing", true, true, 2.0},
    };
    for (const Case& c : cases) {
        StackFixture f(2);
        f.view(c.pageView);
        Picture display(500, 500);
        if (c.pageView)
            f.page->drawPageViewMode(&display.graphics(), f.doc, 0, 0, nullptr, c.printing, c.printScale);
        else
            f.page->drawNormalViewMode(&display.graphics(), f.doc, 0, 0, nullptr);
        ASSERT_EQ(f.control.pageDraws.size(), 2u) << c.what;
        EXPECT_TRUE(f.control.pageDraws[0].pre);
        EXPECT_FALSE(f.control.pageDraws[1].pre);
        for (const auto& d : f.control.pageDraws) {
            EXPECT_EQ(d.page, f.page.get()) << c.what;
            EXPECT_EQ(d.printing, c.printing) << c.what;
            EXPECT_EQ(d.scale, c.printScale) << c.what;
        }
    }
}

TEST(FTPageDrawing, PrintingDrawsStraightIntoTheGraphicsAtThePrintScale)
{
    StackFixture f(1);
    f.view(true);
    f.control.moved = true;
    f.control.showMarginGuides = true;
    f.control.marginGuideColor = guide;
    const Color red = Color::fromRGB(0xFF0000);
    Graphics& clip = f.doc->getClippingPage()->graphics();
    clip.setForeColor(red);
    clip.fillRect(0, 0, 234, 216);

    Picture paper(468, 432, displayGrey);
    f.page->drawPageViewMode(&paper.graphics(), f.doc, 0, 0, nullptr, true, 2.0);
    EXPECT_EQ(countColour(paper, guide), 0) << "no margin guides on paper";
    EXPECT_EQ(countColour(paper, red), 0) << "the off-screen page is not copied";
    EXPECT_EQ(paper.pixel(0, 0), Color::white()) << "the paper is filled with the page background";
    EXPECT_EQ(paper.pixel(467, 431), Color::white());
    EXPECT_EQ(f.doc->getClippingPage()->pixel(100, 100), red) << "the off-screen page is left alone";
    const paintprobe::Box ink = paintprobe::paintedBox(paper);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 144) << "the text starts at the left margin at scale 2";
    EXPECT_GE(ink.top, 144);
    EXPECT_LE(ink.bottom, 144 + 40);
}

TEST(FTPageDrawing, CopyingThePageToTheDisplay)
{
    // A 100 × 80 red page copied at (10, 20); normal view ignores y and fills the display first.
    struct Case {
        const char* what;
        bool pageView;
        double scale;
        int64_t left, top, width, height;
    };
    const Case cases[] = {
        {"page view at zoom 1", true, 1.0, 10, 20, 100, 80},
        {"page view at zoom 2 copies unscaled", true, 2.0, 10, 20, 100, 80},
        {"page view at zoom 0.5 halves it", true, 0.5, 10, 20, 50, 40},
        {"normal view at zoom 1", false, 1.0, 10, 0, 100, 80},
        {"normal view at zoom 0.5 stretches over the display", false, 0.5, 10, 0, 190, 150},
    };
    const Color red = Color::fromRGB(0xFF0000);
    for (const Case& c : cases) {
        DrawFixture f;
        f.control.pageView = c.pageView;
        f.doc->setPageBackgroundColor(Color::fromRGB(0x00FF00));
        Picture page(100, 80, red);
        Picture display(200, 150, displayGrey);
        FTPage onPage(&f.control);
        onPage.drawPage(&display.graphics(), &page, 10, 20, c.scale);
        const paintprobe::Box box = colourBox(display, red);
        EXPECT_EQ(box.left, c.left) << c.what;
        EXPECT_EQ(box.top, c.top) << c.what;
        EXPECT_EQ(box.width(), c.width) << c.what;
        EXPECT_EQ(box.height(), c.height) << c.what;
        EXPECT_EQ(display.pixel(0, 149) == Color::fromRGB(0x00FF00), !c.pageView) << c.what;
    }
}

TEST(FTPageDrawing, CaretToThePagesFirstOrLastPlace)
{
    // Five lines of "aaaa " (the last "aaaa"); this page shows lines 2 and 3 of paragraph 3.
    DrawFixture f;
    auto p = f.paragraph({f.run(U"aaaa aaaa aaaa aaaa aaaa", 20)});
    p->setAbsoluteIndex(3);
    p->composeLines();
    FTPage page(&f.control);
    page.addParagraph(std::make_shared<FTParagraphProxy>(&f.control, p.get(), 0, 2, 3, 0));
    page.setInsertionPointToEnd(true);
    page.setInsertionPointToEnd(false);
    ASSERT_EQ(f.doc->placements.size(), 2u);
    EXPECT_EQ(f.doc->placements[0].first.paragraph, 3);
    EXPECT_EQ(f.doc->placements[0].first.offset, 10);
    EXPECT_EQ(f.doc->placements[1].first.offset, 19) << "one before the page break";
    EXPECT_TRUE(f.doc->placements[0].second);
    EXPECT_TRUE(f.doc->placements[1].second);
}

namespace {

// A page of mixed content drawn with the real fonts, compared with a reference picture the project drew.
// Set ORVELA_UPDATE_REFERENCE=1 to draw the reference again (after an intended change of the drawing); a
// failing comparison leaves the drawn page as page-reference-actual.png in the build directory.
const QString referencePath = QStringLiteral(ORVELA_TEST_DATA "/page-reference.png");
const QString actualPath = QStringLiteral(ORVELA_BINARY_DIR "/page-reference-actual.png");

std::shared_ptr<FTStyleRun> styled(FTControl* control, const std::u32string& text, const QString& font,
                                   int64_t size, bool bold, bool italic, Color colour)
{
    auto r = std::make_shared<FTStyleRun>(control, text, true, -1);
    r->setFont(font);
    r->setFontSize(size);
    r->setBold(bold);
    r->setItalic(italic);
    r->changeColor(colour);
    return r;
}

// A small picture of three coloured bands.
std::unique_ptr<Picture> bands()
{
    auto p = std::make_unique<Picture>(48, 30, Color::fromRGB(0xE03030));
    Graphics& g = p->graphics();
    g.setForeColor(Color::fromRGB(0x30A030));
    g.fillRect(16, 0, 16, 30);
    g.setForeColor(Color::fromRGB(0x3050E0));
    g.fillRect(32, 0, 16, 30);
    return p;
}

// A left-aligned paragraph of `items` at the document's end, with a small space after it.
std::shared_ptr<FTParagraph> addLeftParagraph(FTDocument& document, const std::vector<std::shared_ptr<FTObject>>& items)
{
    auto p = document.addNewParagraph(nullptr);
    p->clearItems(-1);
    for (const auto& item : items)
        p->addObject(item);
    p->setBeforeSpace(0);
    p->setAfterSpace(0.08);
    p->setAlignment(FTParagraph::Alignment_Type::Left);
    p->updatePositions(true);
    p->makeDirty();
    return p;
}

// Page view of a 4 × 3.5 in page with 0.5 in margins, at scale 1, with the margin guides shown.
struct MixedPage {
    MixedPage()
    {
        control.doc = &document;
        control.pageView = true;
        control.showMarginGuides = true;
        // Without the focus a selection is grey, not the desktop theme's highlight.
        control.focus = false;
        document.setPageSize(4, 3.5);
        document.setMargins(0.5, 0.5, 0.5, 0.5);
        document.clearParagraphs();

        // Runs in three faces, sizes and looks.
        paragraph({styled(&control, U"Orvela ", QStringLiteral("Arial"), 18, true, false, Color::black()),
                   styled(&control, U"prompts ", QStringLiteral("Times New Roman"), 14, false, true,
                          Color::fromRGB(0x1F4E9A)),
                   styled(&control, U"every script, line by line.", QStringLiteral("Arial"), 10, false, false,
                          Color::fromRGB(0xA02020))});
        // A tab to a stop at 2.25 in, filled with a dotted leader.
        auto tabbed = paragraph({styled(&control, U"Chapter", QStringLiteral("Arial"), 12, false, false,
                                        Color::black()),
                                 std::make_shared<FTTab>(&control, true),
                                 styled(&control, U"12", QStringLiteral("Arial"), 12, false, false, Color::black())});
        tabbed->addTabStop(2, 2.25, FTTab::Tab_Leader_Type::Dots);
        // A picture between two words.
        auto withPicture = paragraph({styled(&control, U"Cue ", QStringLiteral("Arial"), 12, false, false,
                                             Color::black())});
        const std::unique_ptr<Picture> picture = bands();
        withPicture->insertPicture(4, picture.get());
        withPicture->addObject(styled(&control, U" here", QStringLiteral("Arial"), 12, false, false, Color::black()));
        // A centred paragraph on a coloured background.
        auto centred = paragraph({styled(&control, U"Centred on colour", QStringLiteral("Times New Roman"), 16,
                                         false, false, Color::black())});
        centred->setAlignment(FTParagraph::Alignment_Type::Center);
        centred->setBackgroundColor(Color::fromRGB(0xFFF2B0));

        document.compose();
        // From "prompts" in the first paragraph to the end of "Chapter" in the second.
        document.setSelectionRange(0, 7, 1, 7);
    }

    std::shared_ptr<FTParagraph> paragraph(const std::vector<std::shared_ptr<FTObject>>& items)
    {
        return addLeftParagraph(document, items);
    }

    std::unique_ptr<Picture> draw()
    {
        auto display = std::make_unique<Picture>(288, 252, Color::fromRGB(0x808080));
        document.getPage(0)->drawPageViewMode(&display->graphics(), &document, 0, 0, nullptr, false, 1.0);
        return display;
    }

    FakeControl control;
    FTDocument document{&control, control.BackgroundColor()};
};

// The share of pixels whose red, green or blue differ by more than `tolerance`.
double differingShare(const Picture& a, const Picture& b, int tolerance)
{
    int64_t differing = 0;
    for (int64_t y = 0; y < a.height(); ++y) {
        for (int64_t x = 0; x < a.width(); ++x) {
            const Color p = a.pixel(x, y);
            const Color q = b.pixel(x, y);
            if (std::abs(int(p.red()) - int(q.red())) > tolerance ||
                std::abs(int(p.green()) - int(q.green())) > tolerance ||
                std::abs(int(p.blue()) - int(q.blue())) > tolerance)
                ++differing;
        }
    }
    return double(differing) / double(a.width() * a.height());
}

void save(const Picture& picture, const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(picture.toPNG());
}

} // namespace

TEST(FTPageReference, MixedPageMatchesTheReference)
{
    MixedPage page;
    ASSERT_EQ(page.document.getParagraphCount(), 4);
    const std::unique_ptr<Picture> drawn = page.draw();

    const char* update = std::getenv("ORVELA_UPDATE_REFERENCE");
    if (update != nullptr && QByteArray(update) == "1") {
        save(*drawn, referencePath);
        GTEST_SKIP() << "reference drawn again: " << referencePath.toStdString();
    }

    QFile file(referencePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no reference at " << referencePath.toStdString();
    const std::shared_ptr<Picture> reference = Picture::fromPNG(file.readAll());
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(reference->width(), drawn->width());
    ASSERT_EQ(reference->height(), drawn->height());

    // Anti-aliased glyph edges may shift a little between font renderer versions; layout changes move
    // whole glyphs and blocks, which is far more than this.
    const double share = differingShare(*drawn, *reference, 24);
    if (share > 0.005)
        save(*drawn, actualPath);
    EXPECT_LE(share, 0.005) << "the drawn page differs from " << referencePath.toStdString() << "; see "
                            << actualPath.toStdString();
}

namespace {

// A 1920 × 1080 normal view of a script with 72- and 36-point headings (whose glyphs the painter fills as
// outlines), body text, an underlined and a coloured run, and a selection.
struct Headlines {
    Headlines()
    {
        control.doc = &document;
        control.pageView = false;
        control.displayWidth = 1920;
        control.displayHeight = 1080;
        control.focus = false;
        document.setMargins(1, 1, 1, 1);
        document.clearParagraphs();
        paragraph({styled(&control, U"Tonight's headlines", QStringLiteral("Arial"), 72, true, false,
                          Color::black())});
        paragraph({styled(&control, U"Weather: a wet and windy week ahead", QStringLiteral("Times New Roman"), 36,
                          false, true, Color::fromRGB(0x1F4E9A))});
        for (int i = 0; i < 4; ++i) {
            auto underlined = styled(&control, U"live from the studio", QStringLiteral("Arial"), 24, false, false,
                                     Color::fromRGB(0xA02020));
            underlined->setUnderline(true);
            paragraph({styled(&control, U"The talent reads every word to camera while the prompt moves on ",
                              QStringLiteral("Arial"), 24, false, false, Color::black()),
                       underlined,
                       styled(&control, U" and pauses for breath between lines of news.",
                              QStringLiteral("Times New Roman"), 24, false, false, Color::black())});
            paragraph({styled(&control, U"Sport tonight", QStringLiteral("Times New Roman"), 72, false, false,
                              Color::fromRGB(0x207020))});
        }
        document.adjustClippingPage();
        document.compose();
        document.setSelectionRange(1, 3, 2, 10);
    }

    void paragraph(const std::vector<std::shared_ptr<FTObject>>& items) { addLeftParagraph(document, items); }

    FakeControl control;
    FTDocument document{&control, control.BackgroundColor()};
};

} // namespace

TEST(FTPageReference, StraightOntoTheDisplayAsTheCopyOfTheOffScreenPage)
{
    // Given a page drawn whole onto a picture of its own size (what the off-screen page holds), when the
    // page is drawn onto a larger display at an offset, straight and again (its large text then drawn
    // from kept coverage), then each drawing equals, pixel for pixel, that picture copied to the offset
    // over the display's earlier contents, in normal view at 1920 × 1080 and in page view.
    struct Case {
        const char* what;
        bool pageView;
        int64_t width, height, x, y;
    };
    const Case cases[] = {
        {"normal view scrolled sideways", false, 1920, 1080, -40, 0},
        {"normal view scrolled down", false, 1920, 1080, 0, -300},
        {"page view at an offset", true, 400, 320, 37, 23},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Picture> alone;
        std::unique_ptr<Picture> reference;
        std::vector<std::unique_ptr<Picture>> straight;
        const size_t keptBefore = TextCoverageCache::hits();
        if (c.pageView) {
            MixedPage page;
            alone = page.draw(); // 288 × 252: the page's own size
            ASSERT_EQ(alone->width(), page.document.getClippingPage()->width()) << c.what;
            for (int i = 0; i < 3; ++i) {
                straight.push_back(std::make_unique<Picture>(c.width, c.height, Color::fromRGB(0x808080)));
                page.document.getPage(0)->drawPageViewMode(&straight.back()->graphics(), &page.document, c.x, c.y,
                                                           nullptr, false, 1.0);
            }
        } else {
            Headlines view;
            ASSERT_GT(view.document.getPage(0)->getParagraphCount(), 6) << c.what;
            alone = std::make_unique<Picture>(c.width, c.height, Color::fromRGB(0x808080));
            view.document.getPage(0)->drawNormalViewMode(&alone->graphics(), &view.document, 0, c.y, nullptr);
            for (int i = 0; i < 3; ++i) {
                straight.push_back(std::make_unique<Picture>(c.width, c.height, Color::fromRGB(0x808080)));
                view.document.getPage(0)->drawNormalViewMode(&straight.back()->graphics(), &view.document, c.x,
                                                             c.y, nullptr);
            }
        }
        reference = std::make_unique<Picture>(c.width, c.height, Color::fromRGB(0x808080));
        if (!c.pageView) {
            // The copy fills what the page leaves of the display with the page background first.
            reference->graphics().setForeColor(Color::white());
            reference->graphics().fillRect(0, 0, double(c.width), double(c.height));
        }
        reference->graphics().drawPicture(*alone, double(c.x), c.pageView ? double(c.y) : 0);
        EXPECT_GT(paintprobe::paintedBox(*alone).width(), 200) << c.what << ": the page has ink";
        for (size_t i = 0; i < straight.size(); ++i)
            EXPECT_TRUE(straight[i]->image() == reference->image()) << c.what << ", drawing " << i;
        if (!c.pageView) {
            EXPECT_GT(TextCoverageCache::hits(), keptBefore) << c.what << ": the headings came from kept coverage";
        }
    }
}
