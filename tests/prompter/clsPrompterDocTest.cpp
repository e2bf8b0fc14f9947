// Tests of the prompter document's band drawing: which lines a scroll position shows and where, the
// alignments, and the band drawn through a mirrored context as the renderers set it up.
#include "clsPrompterDoc.h"

#include "Graphics.h"
#include "PrompterFixture.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

struct Box {
    int top = -1, bottom = -1, left = -1, right = -1;
    bool empty() const { return top < 0; }
};

// The bounds of the pixels of exactly this colour.
Box colourBox(const QImage& image, Color colour)
{
    const QRgb want = qRgb(int(colour.red()), int(colour.green()), int(colour.blue()));
    Box b;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != want)
                continue;
            if (b.empty()) {
                b = {y, y, x, x};
                continue;
            }
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
        }
    }
    return b;
}

// One distinct colour per paragraph.
Color colourOf(int i)
{
    return Color::fromRGB(uint32_t(i + 1) * 0x050A0F);
}

// 46 one-line paragraphs "aaaa" of size 20 (80 × 20 pixels each), each painted solid in its own colour, on
// a 240-pixel-wide page; the cue (TextStartOffset) is 50 pixels down.
struct BandFixture : PrompterFixture {
    BandFixture()
    {
        for (int i = 0; i < 46; ++i) {
            auto p = add(U"aaaa");
            auto run = std::dynamic_pointer_cast<FTStyleRun>(p->getItem(0));
            run->changeBackgroundColor(colourOf(i));
            run->setTextColor(colourOf(i));
        }
        compose();
        doc->TextStartOffset = 50;
    }

    // The band of `height` pixels at `position`, drawn through a context mirrored as the prompter says.
    QImage band(int64_t position, const clsPrompter& p = clsPrompter(), int64_t offset = 0, int width = 240,
                int height = 128)
    {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QTransform t;
        if (p.MirrorHorizontal)
            t = t * QTransform(-1, 0, 0, 1, width, 0);
        if (p.MirrorVertical)
            t = t * QTransform(1, 0, 0, -1, 0, height);
        painter.setTransform(t);
        Graphics g(&painter);
        doc->DrawText(&g, position, offset, height);
        painter.end();
        return image;
    }
};

} // namespace

TEST(clsPrompterDoc, BandShowsTheLinesOfItsScrollPosition)
{
    BandFixture f;
    struct Case {
        const char* what;
        int64_t position;
        std::vector<std::pair<int, int>> shown; // paragraph, top in the band (each 20 high, cut at 127)
        std::vector<int> absent;
    };
    const Case cases[] = {
        {"at 0 the script starts at the cue", 0, {{0, 50}, {1, 70}, {2, 90}, {3, 110}}, {4}},
        {"one line further", 20, {{0, 30}, {1, 50}, {4, 110}}, {5}},
        {"a page further", 792, {{37, -2}, {38, 18}, {42, 98}, {43, 118}}, {36, 44}},
        {"past the last paragraph", 900, {{42, -10}, {45, 50}}, {41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = f.band(c.position);
        for (const auto& [paragraph, top] : c.shown) {
            const Box b = colourBox(image, colourOf(paragraph));
            ASSERT_FALSE(b.empty()) << "paragraph " << paragraph;
            EXPECT_EQ(b.top, std::max(top, 0)) << "paragraph " << paragraph;
            EXPECT_EQ(b.bottom, std::min(top + 19, 127)) << "paragraph " << paragraph;
            EXPECT_EQ(b.left, 0);
            EXPECT_EQ(b.right, 79);
        }
        for (int paragraph : c.absent)
            EXPECT_TRUE(colourBox(image, colourOf(paragraph)).empty()) << "paragraph " << paragraph;
    }
    // Below the end of the script the band stays empty.
    const QImage end = f.band(900);
    EXPECT_EQ(end.pixel(10, 70), qRgb(255, 255, 255));
    EXPECT_EQ(end.pixel(10, 127), qRgb(255, 255, 255));
}

TEST(clsPrompterDoc, BandThroughAMirroredContextIsMirroredAsTheRendererSets)
{
    BandFixture f;
    struct Case {
        bool horizontal, vertical;
        Box first; // paragraph 0 at position 0: rows 50..69, columns 0..79 unmirrored
    };
    const Case cases[] = {
        {false, false, {50, 69, 0, 79}},
        {true, false, {50, 69, 160, 239}},
        {false, true, {58, 77, 0, 79}},
        {true, true, {58, 77, 160, 239}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << " vertical " << c.vertical);
        clsPrompter p;
        p.MirrorHorizontal = c.horizontal;
        p.MirrorVertical = c.vertical;
        const Box b = colourBox(f.band(0, p), colourOf(0));
        EXPECT_EQ(b.top, c.first.top);
        EXPECT_EQ(b.bottom, c.first.bottom);
        EXPECT_EQ(b.left, c.first.left);
        EXPECT_EQ(b.right, c.first.right);
    }
}

TEST(clsPrompterDoc, AlignmentsPlaceLinesAndUnknownCodesDrawAsLeft)
{
    struct Case {
        FTParagraph::Alignment_Type alignment;
        int left; // with a horizontal offset of 30
    };
    const Case cases[] = {
        {FTParagraph::Alignment_Type::Left, 30},
        {FTParagraph::Alignment_Type::Center, 30 + (240 - 80) / 2},
        {FTParagraph::Alignment_Type::Right, 30 + 240 - 80},
        // Without drawing these as left, such paragraphs vanished from the prompter.
        {FTParagraph::Alignment_Type::None, 30},
        {FTParagraph::Alignment_Type(7), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        BandFixture f;
        f.doc->getParagraph(1)->setAlignment(c.alignment);
        f.compose();
        const QImage image = f.band(0, clsPrompter(), 30, 400);
        const Box b = colourBox(image, colourOf(1));
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b.left, c.left);
        EXPECT_EQ(b.top, 70);
        // The paragraphs after it keep their places.
        EXPECT_EQ(colourBox(image, colourOf(2)).top, 90);
    }
}

TEST(clsPrompterDoc, WithoutAPageNothingIsDrawn)
{
    PrompterFixture f;
    f.add(U"aaaa");
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(&painter);
    f.doc->DrawText(&g, 0, 0, 100); // never composed: no page
    painter.end();
    EXPECT_EQ(colourBox(image, Color::white()).bottom, 99);
    EXPECT_EQ(colourBox(image, Color::white()).right, 99);
}

TEST(clsPrompterDoc, ABandDrawsOnlyTheLinesThatCanReachItAndKnowsWhenItIsBlank)
{
    // Paragraph 1 wraps into 31 lines of two words, 20 pixels each (document y 20 to 640); the cue is 50
    // pixels down, so its line k lies at 70 + 20k − position in a band.
    BandFixture f;
    std::u32string words;
    for (int i = 0; i < 60; ++i)
        words += U"aaaa ";
    f.doc->getParagraph(1)->insertString(0, words);
    f.compose();
    FTParagraph& tall = *f.doc->getParagraph(1);
    ASSERT_EQ(tall.getLineCount(), 31);
    struct Case {
        int64_t position;
        int firstDrawn, lastDrawn; // of the tall paragraph's lines; −1 for none
    };
    // A line is drawn when its box lies within its own height (20) of the band [0, 128).
    const Case cases[] = {
        {0, 0, 3},     // lines at 70, 90, 110 and 130, the last within reach below the band
        {300, 10, 18}, // from line 10 at −30 (reaching −10) to line 18 at 130
        {1000, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        for (int64_t j = 0; j < tall.getLineCount(); ++j)
            tall.getLine(j)->setTop(-777);
        const QImage drawn = f.band(c.position);
        int first = -1, last = -1;
        for (int64_t j = 0; j < tall.getLineCount(); ++j) {
            if (tall.getLine(j)->top() == -777)
                continue;
            if (first < 0)
                first = int(j);
            last = int(j);
        }
        EXPECT_EQ(first, c.firstDrawn);
        EXPECT_EQ(last, c.lastDrawn);
        // What it shows is the same rows of a band drawn ten times as tall, which draws every line.
        QImage whole = f.band(c.position, clsPrompter(), 0, 240, 1280).copy(0, 0, 240, 128);
        EXPECT_TRUE(drawn == whole);
    }

    struct Blank {
        int64_t position, height;
        bool draws;
    };
    // The script's first line lies at 50 − position in a band, its last (document y 1500) at
    // 1550 − position; a line within its own height of the band still counts.
    const Blank blanks[] = {{-200, 128, false}, {-97, 128, true}, {-98, 128, false},
                            {1560, 128, true},  {1700, 128, false}, {400, 1, true}};
    for (const Blank& b : blanks)
        EXPECT_EQ(f.doc->DrawsInto(b.position, b.height), b.draws) << b.position << " " << b.height;
}
