// Tests of the drawing context: pixel-sized text, pens, fills, pictures, clipping and scale.
#include "Graphics.h"
#include "Picture.h"
#include "QtTextMetrics.h"
#include "RuntimeException.h"

#include <QBuffer>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {
const Color kRed(255, 0, 0);
const Color kWhite = Color::white();

// The horizontal extent of the non-white pixels of a picture: (first column, last column), or (-1, -1).
std::pair<int64_t, int64_t> inkColumns(const Picture& p)
{
    int64_t first = -1, last = -1;
    for (int64_t x = 0; x < p.width(); ++x)
        for (int64_t y = 0; y < p.height(); ++y)
            if (p.pixel(x, y) != kWhite) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Which of the listed pixels carry `color`; compared with the expectation as one string for clear output.
std::string coloured(const Picture& p, const std::vector<std::pair<int, int>>& pixels, Color color)
{
    std::string s;
    for (auto [x, y] : pixels)
        s += p.pixel(x, y) == color ? '#' : '.';
    return s;
}
} // namespace

TEST(Graphics, TextIsSizedInPixelsTimesTheScale)
{
    struct Case {
        double scale;
        double points;
        int pixels;
    };
    // 12 points at scale 1 is a 12-pixel font, not Qt's 16 pixels at 96 dpi.
    const Case cases[] = {{1, 12, 12}, {2, 12, 24}, {1.5, 10, 15}, {1, 0, 12}, {2, 0, 24}};
    for (const Case& c : cases) {
        Picture pic(10, 10);
        Graphics& g = pic.graphics();
        g.setTextFont("Arial");
        g.setTextSize(c.points);
        g.setScaleX(c.scale);
        g.setScaleY(c.scale);
        EXPECT_EQ(g.font().pixelSize(), c.pixels) << c.scale << " " << c.points;
        EXPECT_EQ(QFontInfo(g.font()).pixelSize(), c.pixels) << c.scale << " " << c.points;
    }
}

TEST(Graphics, TextAtScaleTwoCoversTwiceThePixels)
{
    int64_t widths[2];
    for (int i = 0; i < 2; ++i) {
        const double scale = i + 1;
        Picture pic(200, 60);
        Graphics& g = pic.graphics();
        g.setTextFont("Arial");
        g.setTextSize(12);
        g.setScaleX(scale);
        g.setScaleY(scale);
        g.drawString(QStringLiteral("MMMM"), 2, 20);
        const auto [first, last] = inkColumns(pic);
        ASSERT_GE(first, 0) << "scale " << scale << " drew nothing";
        widths[i] = last - first + 1;
        // In the context's units the string keeps its width at every scale.
        g.setScaleX(1);
        g.setScaleY(1);
        const double unscaled = g.stringWidth(QStringLiteral("MMMM"));
        g.setScaleX(scale);
        g.setScaleY(scale);
        EXPECT_NEAR(g.stringWidth(QStringLiteral("MMMM")), unscaled, 0.02 * unscaled);
    }
    EXPECT_NEAR(double(widths[1]), 2.0 * double(widths[0]), 3.0);
}

TEST(Graphics, MeasuresLikeTheQtTextMetrics)
{
    Picture pic(10, 10);
    Graphics& g = pic.graphics();
    const QtTextMetrics metrics;
    struct Case {
        QString face;
        double size;
        bool bold;
        bool italic;
        double spacing;
    };
    const Case cases[] = {{"Arial", 12, false, false, 0},
                          {"Times New Roman", 17, true, false, 0},
                          {"Arial", 9, false, true, 3},
                          {"System", 0, false, false, 0}};
    for (const Case& c : cases) {
        g.setTextFont(c.face);
        g.setTextSize(c.size);
        g.setBold(c.bold);
        g.setItalic(c.italic);
        g.setCharacterSpacing(c.spacing);
        const TextMetrics::Font f{c.face, c.size, c.bold, c.italic, c.spacing};
        EXPECT_DOUBLE_EQ(g.stringWidth(QStringLiteral("Teleprompter")), metrics.width(f, QStringLiteral("Teleprompter")));
        EXPECT_DOUBLE_EQ(g.textAscent(), metrics.ascent(f));
        EXPECT_DOUBLE_EQ(g.textHeight(), metrics.height(f));
    }
    g.setUnderline(true);
    EXPECT_TRUE(g.font().underline());
}

TEST(Graphics, DrawStringPutsTheGlyphsAboveTheBaseline)
{
    Picture pic(40, 40);
    Graphics& g = pic.graphics();
    g.setTextFont("Arial");
    g.setTextSize(20);
    g.setForeColor(Color::black());
    g.drawString(std::u32string(U"H"), 5, 30);
    int inkAbove = 0, inkBelow = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (pic.pixel(x, y).red() < 128)
                (y < 30 ? inkAbove : inkBelow)++;
    EXPECT_GT(inkAbove, 20);
    EXPECT_EQ(inkBelow, 0) << "an H has no descender";
    EXPECT_EQ(pic.pixel(4, 20), kWhite) << "nothing left of x";

    // A fully transparent colour draws nothing.
    Picture clear(40, 40);
    clear.graphics().setForeColor(Color(0, 0, 0, 255));
    clear.graphics().drawString(QStringLiteral("H"), 5, 30);
    EXPECT_EQ(inkColumns(clear).first, -1);
}

TEST(Graphics, FillsHonourTheColourAndItsTransparency)
{
    Picture pic(20, 20);
    Graphics& g = pic.graphics();
    g.setForeColor(kRed);
    g.fillRect(5, 5, 10, 10);
    EXPECT_EQ(coloured(pic, {{5, 5}, {14, 14}, {4, 5}, {15, 14}, {10, 4}}, kRed), "##...");

    g.setForeColor(Color(0, 0, 255, 255)); // clear: nothing changes
    g.fillRect(0, 0, 20, 20);
    EXPECT_EQ(pic.pixel(5, 5), kRed);
    EXPECT_EQ(pic.pixel(0, 0), kWhite);

    g.setForeColor(Color(0, 0, 0, 128)); // half transparent black over white
    g.fillRect(0, 0, 2, 2);
    EXPECT_NEAR(pic.pixel(0, 0).red(), 128, 2);
    EXPECT_EQ(pic.pixel(0, 0).alpha(), 0);

    g.setForeColor(kRed);
    g.fillRect(0, 16, 0, 3); // empty and negative sizes draw nothing
    g.fillRect(0, 16, -3, 3);
    EXPECT_EQ(pic.pixel(0, 17), kWhite);
}

// Whole-pixel rectangles are filled directly rather than as paths; the pixels must be exactly those of the
// path fill, opaque or translucent, inside or across the edges, in a clipped context too.
TEST(Graphics, WholePixelFillsMatchTheirPathPixelForPixel)
{
    QImage background(24, 24, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            background.setPixel(x, y, qRgb(x * 10, y * 10, (x * y) % 256));
    struct Case {
        double x, y, w, h;
        Color colour;
        bool clipped;
    };
    const Case cases[] = {
        {2, 3, 10, 7, kRed, false},
        {-5, -5, 100, 100, Color(10, 200, 30), false},
        {4, 4, 6, 6, Color(0, 0, 0, 128), false},
        {20, 1, 10, 5, Color(40, 80, 250, 200), false},
        {1, 1, 30, 30, Color(0, 0, 0, 77), true},
        {-2, 3, 5, 5, kRed, true},
    };
    for (const Case& c : cases) {
        Picture pic(background);
        Graphics& g = pic.graphics();
        std::unique_ptr<Graphics> clip = c.clipped ? g.clip(3, 5, 11, 9) : nullptr;
        Graphics& target = clip ? *clip : g;
        target.setForeColor(c.colour);
        target.fillRect(c.x, c.y, c.w, c.h);

        QImage expected = background.copy();
        {
            QPainter p(&expected);
            if (c.clipped) {
                p.setClipRect(QRectF(3, 5, 11, 9));
                p.translate(3, 5);
            }
            QPainterPath path;
            path.addRect(c.x, c.y, c.w, c.h);
            p.fillPath(path, c.colour.toQColor());
        }
        EXPECT_EQ(pic.image(), expected) << "rectangle " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

// Pictures copied at their own size to whole-pixel places blend without smoothing; the pixels must be
// exactly those of the smoothed drawing, translucent pixels and clipped contexts included.
TEST(Graphics, UnscaledPicturesDrawLikeSmoothedOnes)
{
    QImage background(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            background.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    QImage sprite(12, 9, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            sprite.setPixelColor(x, y, QColor(x * 20, 255 - y * 25, 90, (x * 37 + y * 11) % 256));
    const Picture picture(sprite);
    struct Case {
        double x, y, sx, sy, sw, sh;
        bool clipped;
    };
    const Case cases[] = {
        {3, 4, 0, 0, 12, 9, false},
        {-5, 25, 0, 0, 12, 9, false},
        {10, 2, 2, 3, 7, 5, false},
        {1, 1, 0, 0, 12, 9, true},
    };
    for (const Case& c : cases) {
        Picture pic(background);
        Graphics& g = pic.graphics();
        std::unique_ptr<Graphics> clip = c.clipped ? g.clip(6, 5, 9, 7) : nullptr;
        Graphics& target = clip ? *clip : g;
        target.drawPicture(picture, c.x, c.y, c.sw, c.sh, c.sx, c.sy, c.sw, c.sh);

        QImage expected = background.copy();
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            if (c.clipped) {
                p.setClipRect(QRectF(6, 5, 9, 7));
                p.translate(6, 5);
            }
            p.drawImage(QRectF(c.x, c.y, c.sw, c.sh), picture.image(), QRectF(c.sx, c.sy, c.sw, c.sh));
        }
        EXPECT_EQ(pic.image(), expected) << "at " << c.x << "," << c.y;
    }
}

TEST(Graphics, LinesAreThePathOfThePenRectangle)
{
    struct Case {
        double penWidth, penHeight;
        double x1, y1, x2, y2;
        std::vector<std::pair<int, int>> probes;
        std::string expected;
    };
    const Case cases[] = {
        // A mark line: pen height 2 below y, from x to x + width + the pen width.
        {1, 2, 2, 3, 10, 3, {{2, 3}, {10, 4}, {11, 3}, {2, 5}, {1, 3}, {5, 2}}, "##...."},
        // A caret: a vertical line one pen wide, drawn bottom to top.
        {1, 1, 5, 10, 5, 2, {{5, 2}, {5, 10}, {5, 11}, {4, 6}, {6, 6}, {5, 1}}, "##...."},
        // A diagonal with a 2 × 2 pen.
        {2, 2, 0, 0, 10, 10, {{0, 0}, {11, 11}, {5, 5}, {6, 5}, {0, 10}, {10, 0}}, "####.."},
        // No pen, no line.
        {0, 2, 2, 3, 10, 3, {{2, 3}, {5, 3}}, ".."},
    };
    for (const Case& c : cases) {
        Picture pic(16, 16);
        Graphics& g = pic.graphics();
        g.setForeColor(kRed);
        g.setPenWidth(c.penWidth);
        g.setPenHeight(c.penHeight);
        g.drawLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(coloured(pic, c.probes, kRed), c.expected)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
    }
}

TEST(Graphics, OutlinesLieInsideTheirBounds)
{
    Picture pic(30, 30);
    Graphics& g = pic.graphics();
    g.setForeColor(kRed);
    g.drawRect(2, 2, 10, 10);
    EXPECT_EQ(coloured(pic, {{2, 2}, {11, 11}, {11, 5}, {5, 11}, {3, 3}, {12, 12}, {1, 1}, {6, 6}}, kRed),
              "####....");

    g.setPenWidth(2);
    g.setPenHeight(2);
    g.drawRect(15, 15, 10, 10);
    EXPECT_EQ(coloured(pic, {{15, 15}, {16, 16}, {24, 24}, {23, 23}, {17, 17}, {22, 22}}, kRed), "####..");

    Picture ovals(40, 20);
    Graphics& o = ovals.graphics();
    o.setForeColor(kRed);
    o.fillOval(0, 0, 20, 20);
    o.drawOval(20, 0, 20, 20);
    // Filled: centre in, corners out. Outline: edge midpoints in, centre and corners out.
    EXPECT_EQ(coloured(ovals, {{10, 10}, {0, 0}, {19, 19}}, kRed), "#..");
    EXPECT_EQ(coloured(ovals, {{20, 10}, {39, 10}, {30, 0}, {30, 10}, {20, 0}}, kRed), "###..");
}

TEST(Graphics, DrawsPicturesStretchedFromASourceRectangle)
{
    Picture src(2, 2);
    src.setPixel(0, 0, kRed);
    src.setPixel(1, 0, Color(0, 255, 0));
    src.setPixel(0, 1, Color(0, 0, 255));
    src.setPixel(1, 1, Color(0, 0, 0, 255)); // clear: the destination shows through

    Picture dst(30, 30, Color(9, 9, 9));
    Graphics& g = dst.graphics();
    g.drawPicture(src, 0, 0, 20, 20, 0, 0, 2, 2);
    EXPECT_EQ(dst.pixel(2, 2), kRed);
    EXPECT_EQ(dst.pixel(17, 2), Color(0, 255, 0));
    EXPECT_EQ(dst.pixel(2, 17), Color(0, 0, 255));
    EXPECT_EQ(dst.pixel(17, 17), Color(9, 9, 9));
    EXPECT_EQ(dst.pixel(25, 25), Color(9, 9, 9)) << "nothing beyond the destination rectangle";

    // Only the source rectangle is drawn: the green pixel alone, over 10 × 10.
    Picture one(10, 10);
    one.graphics().drawPicture(src, 0, 0, 10, 10, 1, 0, 1, 1);
    EXPECT_EQ(one.pixel(5, 5), Color(0, 255, 0));
    EXPECT_EQ(one.pixel(0, 9), Color(0, 255, 0));

    // At its own size, and into itself without reading what it writes.
    Picture self(4, 4);
    self.setPixel(0, 0, kRed);
    self.graphics().drawPicture(self, 1, 1);
    EXPECT_EQ(self.pixel(1, 1), kRed);
    EXPECT_EQ(self.pixel(2, 2), kWhite);

    // A source rectangle reaching past the picture reads only the picture's pixels.
    Picture edge(10, 10);
    edge.graphics().drawPicture(src, 0, 0, 10, 10, -1, -1, 4, 4);
    edge.graphics().drawPicture(src, 0, 0, 10, 10, 5, 5, 4, 4); // wholly outside: nothing
    EXPECT_EQ(edge.pixel(0, 0), kWhite);
    EXPECT_EQ(edge.pixel(3, 3), kRed);
    EXPECT_EQ(edge.pixel(9, 9), kWhite);

    g.drawPicture(Picture(), 0, 0); // a null picture draws nothing
    g.drawPicture(src, 0, 0, 0, 10, 0, 0, 2, 2);
    EXPECT_EQ(dst.pixel(2, 2), kRed);
}

TEST(Graphics, ClippedContextsDrawOnlyInsideTheirRectangle)
{
    Picture pic(30, 30);
    Graphics& g = pic.graphics();
    g.setForeColor(kRed);
    auto c = g.clip(5, 5, 10, 10);
    EXPECT_EQ(c->width(), 10);
    EXPECT_EQ(c->height(), 10);
    EXPECT_EQ(c->foreColor(), kRed) << "state is copied";
    c->fillRect(-100, -100, 300, 300);
    EXPECT_EQ(coloured(pic, {{5, 5}, {14, 14}, {4, 4}, {15, 15}, {15, 5}}, kRed), "##...");

    // The origin moves to the clip's corner, and a nested clip stays inside its parent.
    auto inner = c->clip(8, 8, 10, 10);
    inner->setForeColor(Color(0, 0, 255));
    inner->fillRect(0, 0, 100, 100);
    EXPECT_EQ(coloured(pic, {{13, 13}, {14, 14}, {15, 15}, {12, 12}}, Color(0, 0, 255)), "##..");
    EXPECT_EQ(g.foreColor(), kRed) << "a child's state is its own";

    // A clip outlives the picture's own context without harm.
    auto empty = g.clip(3, 3, 0, 5);
    empty->fillRect(0, 0, 30, 30);
    EXPECT_EQ(pic.pixel(3, 3), kWhite);
}

// Drawing a whole scene through a context limited to an area repaints that area as the full drawing does and
// leaves every other pixel alone, also with a scale and under a mirroring frame.
TEST(Graphics, ContextsWithinAnAreaRepaintJustThatArea)
{
    const auto scene = [](Graphics& g) {
        g.setForeColor(Color::fromRGB(0xE0E0F0));
        g.fillRect(0, 0, 60, 40);
        g.setForeColor(kRed);
        g.setPenWidth(2);
        g.setPenHeight(2);
        g.drawLine(3, 35, 50, 4);
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(14);
        g.setForeColor(Color(0, 0, 0));
        g.drawString(QStringLiteral("Hg"), 10, 25);
    };
    for (const bool mirrored : {false, true}) {
        for (const double scale : {1.0, 2.0}) {
            Picture full(120, 80);
            Picture part(120, 80);
            for (Picture* p : {&full, &part}) {
                if (mirrored)
                    p->graphics().concatTransform(QTransform(-1, 0, 0, 1, 120, 0));
                p->graphics().setScaleX(scale);
                p->graphics().setScaleY(scale);
            }
            scene(full.graphics());
            std::unique_ptr<Graphics> within = part.graphics().within(8, 10, 12, 9);
            EXPECT_EQ(within->width(), part.graphics().width());
            EXPECT_EQ(within->height(), part.graphics().height());
            EXPECT_TRUE(within->sharesSurface(part.graphics()));
            EXPECT_FALSE(within->sharesSurface(full.graphics()));
            scene(*within);
            // The area in the picture's pixels: scaled, then mirrored.
            QRect area(int(8 * scale), int(10 * scale), int(12 * scale), int(9 * scale));
            if (mirrored)
                area.moveLeft(120 - area.right() - 1);
            int changed = 0;
            for (int y = 0; y < 80; ++y) {
                for (int x = 0; x < 120; ++x) {
                    const bool inside = area.contains(x, y);
                    ASSERT_EQ(part.pixel(x, y), inside ? full.pixel(x, y) : kWhite)
                        << x << "," << y << " mirrored " << mirrored << " scale " << scale;
                    changed += inside && full.pixel(x, y) != kWhite ? 1 : 0;
                }
            }
            EXPECT_EQ(changed, area.width() * area.height()) << "the whole area is drawn";
        }
    }
}

TEST(Graphics, ScaleMultipliesCoordinatesAndPens)
{
    Picture pic(20, 20);
    Graphics& g = pic.graphics();
    g.setForeColor(kRed);
    g.setScaleX(2);
    g.setScaleY(3);
    g.fillRect(1, 1, 2, 2); // pixels 2..5 across, 3..8 down
    EXPECT_EQ(coloured(pic, {{2, 3}, {5, 8}, {1, 3}, {6, 8}, {5, 9}}, kRed), "##...");
    g.drawLine(0, 4, 3, 4); // pen 1 × 1 becomes 2 × 3
    EXPECT_EQ(coloured(pic, {{0, 12}, {7, 14}, {8, 12}, {0, 15}}, kRed), "##..");
}

TEST(Graphics, NullPicturesAndStoppedPaintersDrawNothing)
{
    Picture none(0, 0);
    Graphics& g = none.graphics();
    EXPECT_EQ(g.width(), 0);
    g.fillRect(0, 0, 10, 10);
    g.drawString(QStringLiteral("x"), 0, 10);
    g.drawLine(0, 0, 5, 5);
    EXPECT_FALSE(g.nextPage());
    EXPECT_GT(g.stringWidth(QStringLiteral("x")), 0) << "measuring needs no surface";

    QPainter idle; // never begun
    Graphics overIdle(&idle);
    overIdle.fillRect(0, 0, 1, 1);
    EXPECT_THROW(Graphics{static_cast<QPainter*>(nullptr)}, NilObjectException);
    EXPECT_THROW(Graphics{static_cast<QPaintDevice*>(nullptr)}, NilObjectException);
}

TEST(Graphics, DrawsThroughACallersPainterAndLeavesItsStateAlone)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(5, 5); // the caller's own transform applies beneath the context
        painter.setPen(Qt::green);
        Graphics g(&painter);
        EXPECT_EQ(g.width(), 20);
        g.setForeColor(kRed);
        g.setScaleX(2);
        g.fillRect(0, 0, 1, 1);
        g.drawString(QStringLiteral("x"), 0, 10);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
        EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(5, 5));
        EXPECT_FALSE(g.nextPage());
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(6, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(7, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white));
}

TEST(Graphics, StartsNewPagesOnPagedDevices)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&out);
        Graphics g(&pdf);
        EXPECT_GT(g.width(), 0);
        g.drawString(QStringLiteral("one"), 10, 20);
        EXPECT_TRUE(g.nextPage());
        g.drawString(QStringLiteral("two"), 10, 20);
    }
    EXPECT_TRUE(out.data().contains("/Count 2")) << "the document has two pages";
}

TEST(Graphics, ConcatenatedTransformsMirrorLaterDrawingAndClippedContexts)
{
    Picture pic(40, 20);
    Graphics& g = pic.graphics();
    g.setForeColor(kRed);
    // Mirror left–right: x → 40 − x. The scale applies before the mirror.
    g.concatTransform(QTransform(-1, 0, 0, 1, 40, 0));
    g.fillRect(0, 0, 5, 5); // lands at x 35..39
    EXPECT_EQ(coloured(pic, {{35, 0}, {39, 4}, {34, 0}, {0, 0}}, kRed), "##..");
    g.setScaleX(2);
    g.fillRect(0, 10, 2, 2); // 4 pixels wide before the mirror: x 36..39
    g.setScaleX(1);
    EXPECT_EQ(coloured(pic, {{36, 10}, {39, 11}, {35, 10}}, kRed), "##.");

    // A clip taken after the mirror is mirrored with its contents, and keeps the parent's clip.
    auto c = g.clip(10, 0, 5, 20);
    c->setForeColor(Color(0, 0, 255));
    c->fillRect(-10, 15, 100, 5);
    EXPECT_EQ(coloured(pic, {{25, 15}, {29, 19}, {24, 15}, {30, 15}}, Color(0, 0, 255)), "##..");

    // A second concatenation of the same mirror undoes it.
    g.concatTransform(QTransform(-1, 0, 0, 1, 40, 0));
    EXPECT_TRUE(g.frameTransform().isIdentity());
    g.setForeColor(Color(0, 255, 0));
    g.fillRect(0, 5, 2, 2);
    EXPECT_EQ(pic.pixel(0, 5), Color(0, 255, 0));
}

TEST(Graphics, FillsPolygonsAndIgnoresDegenerateOnes)
{
    Picture pic(20, 20);
    Graphics& g = pic.graphics();
    g.setForeColor(kRed);
    g.fillPolygon({{0, 0}, {10, 0}, {0, 10}}); // a right triangle
    EXPECT_EQ(coloured(pic, {{1, 1}, {7, 1}, {1, 7}, {8, 8}, {12, 1}}, kRed), "###..");
    g.fillPolygon({{15, 15}, {19, 19}}); // fewer than three points: nothing
    EXPECT_EQ(pic.pixel(17, 17), kWhite);
}

// An opaque picture is copied without blending; a picture that gained transparency (a pixel, a mask) or
// was read with it still blends, so what lies under its clear pixels shows.
TEST(Graphics, OnlyOpaquePicturesReplaceWhatTheyCover)
{
    auto drawn = [](Picture& source) {
        Picture target(6, 6, kRed);
        target.graphics().drawPicture(source, 1, 1);
        return target.pixel(2, 2);
    };
    Picture opaque(4, 4, Color(0, 0, 255));
    opaque.graphics().setForeColor(Color(0, 0, 0, 128));
    opaque.graphics().fillRect(0, 0, 4, 4); // drawing over an opaque picture keeps it opaque
    const Color blended = drawn(opaque);
    EXPECT_EQ(blended.alpha(), 0);
    EXPECT_EQ(blended, opaque.pixel(1, 1));

    Picture withPixel(4, 4, Color(0, 0, 255));
    withPixel.setPixel(1, 1, Color(0, 0, 0, 255));
    EXPECT_EQ(drawn(withPixel), kRed);

    Picture masked(4, 4, Color(0, 0, 255));
    masked.applyMask(Picture(4, 4, Color::white()));
    EXPECT_EQ(drawn(masked), kRed);

    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    Picture fromImage(clear);
    EXPECT_EQ(drawn(fromImage), kRed);
    EXPECT_EQ(drawn(*Picture::fromPNG(fromImage.toPNG())), kRed);
    EXPECT_EQ(drawn(*fromImage.copy()), kRed);

    Picture seeThrough(4, 4, Color(0, 0, 255, 255));
    EXPECT_EQ(drawn(seeThrough), kRed);
}

// Text far from the picture is left out before it is shaped; text whose glyphs reach into the picture
// from a baseline outside it, or into a clipped context, still draws exactly as before.
TEST(Graphics, TextReachingIntoThePictureFromOutsideStillDraws)
{
    auto ink = [](const Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                n += p.pixel(x, y) != kWhite;
        return n;
    };
    struct Case {
        double x, y;
        bool clipped;
        bool inked;
    };
    const Case cases[] = {
        {2, 45, false, true},    // baseline below the bottom, cap tops inside
        {2, -2, false, true},    // descender of a g hangs into the top
        {-30, 30, false, true},  // starts left of the picture
        {2, 400, false, false},  // far below
        {2, -400, false, false}, // far above
        {500, 30, false, false}, // far right
        {2, 45, true, true},     // the same near misses through a clipped context
        {2, 400, true, false},
    };
    for (const Case& c : cases) {
        Picture pic(60, 40);
        Graphics& g = pic.graphics();
        std::unique_ptr<Graphics> clip = c.clipped ? g.clip(0, 10, 60, 30) : nullptr;
        Graphics& target = clip ? *clip : g;
        target.setTextFont("Arial");
        target.setTextSize(24);
        target.setForeColor(Color::black());
        target.drawString(QStringLiteral("Hgjq"), c.x, c.clipped ? c.y - 10 : c.y);

        QImage expected(60, 40, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            if (c.clipped)
                p.setClipRect(0, 10, 60, 30);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setFont(target.font());
            p.setPen(Qt::black);
            p.drawText(QPointF(c.x, c.y), QStringLiteral("Hgjq"));
        }
        EXPECT_EQ(ink(pic) > 0, c.inked) << c.x << "," << c.y;
        EXPECT_EQ(pic.image(), expected) << c.x << "," << c.y;
    }
}
