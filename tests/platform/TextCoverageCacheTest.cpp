// Tests of large text drawn again from its kept coverage: the painter's own pixels in every case, which
// cases are kept, the memory budget, and one cache per thread.
#include "TextCoverageCache.h"

#include "Graphics.h"
#include "Picture.h"
#include "TestSupport.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 320;

using testsupport::Lcg;

enum class Ground { White, Clear, Noise, Gradient };

// The surface drawn on: uniform, transparent, random premultiplied pixels with any transparency, or an
// opaque gradient.
QImage background(Ground ground, uint32_t seed)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    Lcg rng{seed};
    for (int y = 0; y < kHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            switch (ground) {
            case Ground::White:
                row[x] = 0xFFFFFFFFu;
                break;
            case Ground::Clear:
                row[x] = 0;
                break;
            case Ground::Noise: {
                const uint32_t a = rng.next() & 0xFF;
                row[x] = qRgba(int(rng.next() % (a + 1)), int(rng.next() % (a + 1)), int(rng.next() % (a + 1)),
                               int(a));
                break;
            }
            case Ground::Gradient:
                row[x] = qRgb(x * 255 / kWidth, y * 255 / kHeight, (x + y) & 0xFF);
                break;
            }
        }
    }
    return image;
}

struct Text {
    const char16_t* text;
    bool fits; // ASCII that every face here holds, within the picture at up to 100 pixels from x 20
    bool neverKept;
    // A character that comes from a fallback face when the face asked for lacks it (0: none): the text is
    // never kept with such a face, and may be with one that holds the character.
    char32_t fallback = 0;
};

const Text kTexts[] = {
    {u"Prompter headline", true, false},
    {u"AV Ta fi WAVE", true, false}, // kerning pairs and a ligature
    {u"office flow AV Ta WAVE fi", false, false},
    {u"na\u00efve caf\u00e9 \u2014 \u201cquoted\u201d 1,234.5%", false, false},
    {u"e\u0301tude re\u0301sume\u0301", false, false}, // combining marks
    {u"   ", true, false},                              // no ink at all
    {u"\u05e9\u05dc\u05d5\u05dd world", false, true},   // right to left
    {u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", false, true},
    {u"smile \U0001F600 now", false, true, U'\U0001F600'},
    {u"tab\there", false, true},
};

const char* const kFaces[] = {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "DejaVu Serif",
                              "Nimbus Roman",    "URW Gothic",       "Arial",       "Times New Roman"};

struct Size {
    double points;
    double scale;
};
// Pixel sizes 40, 64 (both cached as bitmaps by Qt: drawn directly), 65, 72, 100, 180, and at scale 2,
// 36 and 30 points (72 and 60 pixels).
const Size kSizes[] = {{40, 1}, {64, 1}, {65, 1}, {72, 1}, {100, 1}, {180, 1}, {36, 2}, {30, 2}};

const Color kColours[] = {Color::black(), Color(200, 20, 30), Color(20, 40, 200, 100), Color(255, 255, 0, 220),
                          Color::white()};

struct Place {
    double x, y; // in device pixels
    bool inside;
};
// Inside, cut by the left, top, right and bottom edges, off the pixel grid, and wholly above and right of
// the picture (near enough to it to be drawn at all).
const Place kPlaces[] = {{20, 200, true},    {-30, 200, false},   {12, 40, false},      {1200, 200, false},
                         {20, 310, false},   {20.5, 200, false},  {20, 199.25, false},  {20, -120, false},
                         {1405, 200, false}};

struct Clip {
    bool on;
    double x, y, w, h; // in device pixels
    bool whole;
};
const Clip kClips[] = {{false, 0, 0, 0, 0, true},
                       {true, 60, 150, 300, 70, true},
                       {true, 0, 0, 1400, 170, true},
                       {true, 40.5, 60, 150, 70, false}};

struct Case {
    Text text;
    const char* face;
    Size size;
    bool bold, italic, underline, antialias;
    double spacing;
    Color colour;
    Place place;
    Clip clip;
    Ground ground;

    std::string describe() const
    {
        return QString::fromUtf16(text.text).toStdString() + " / " + face + " " + std::to_string(size.points) +
               "pt ×" + std::to_string(size.scale) + (bold ? " bold" : "") + (italic ? " italic" : "") +
               (underline ? " underlined" : "") + (antialias ? " aa" : "") + " spacing " + std::to_string(spacing) +
               " colour " + std::to_string(colour.rgba()) + " at " + std::to_string(place.x) + "," +
               std::to_string(place.y) + (clip.on ? " clipped " + std::to_string(clip.x) : "") + " ground " +
               std::to_string(int(ground));
    }

    // Whether the kept coverage must be used: outlines filled (more than 64 pixels), whole-pixel places
    // and clip, no decoration, and characters every face here holds, wholly inside the picture.
    bool mustKeep() const
    {
        const double pixels = size.points * size.scale;
        return pixels > 64 && pixels <= 100 && !underline && text.fits && place.inside && clip.whole;
    }
};

std::unique_ptr<Picture> draw(const Case& c, const QImage& ground)
{
    auto picture = std::make_unique<Picture>(ground);
    Graphics& g = picture->graphics();
    g.setScaleX(c.size.scale);
    g.setScaleY(c.size.scale);
    std::unique_ptr<Graphics> clipped;
    Graphics* target = &g;
    const double k = c.size.scale;
    if (c.clip.on) {
        clipped = g.clip(c.clip.x / k, c.clip.y / k, c.clip.w / k, c.clip.h / k);
        target = clipped.get();
    }
    target->setTextFont(QString::fromLatin1(c.face));
    target->setTextSize(c.size.points);
    target->setBold(c.bold);
    target->setItalic(c.italic);
    target->setUnderline(c.underline);
    target->setCharacterSpacing(c.spacing);
    target->setAntiAlias(c.antialias);
    target->setForeColor(c.colour);
    const double dx = c.clip.on ? c.clip.x : 0;
    const double dy = c.clip.on ? c.clip.y : 0;
    target->drawString(QStringView(c.text.text), (c.place.x - dx) / k, (c.place.y - dy) / k);
    return picture;
}

} // namespace

TEST(TextCoverageCache, KeptTextGivesThePaintersOwnPixels)
{
    // Given seeded combinations of faces, sizes, styles, colours with and without transparency, places on
    // and off the pixel grid and across every edge, clips, and uniform, transparent and non-uniform grounds,
    // when the same text is drawn a first time (directly, by the painter), a second time (its coverage
    // rendered and blended) and a third (blended from what was kept), then all three pictures are the same
    // to the last bit, and exactly the eligible cases come from the kept coverage.
    Lcg rng{20261215};
    size_t kept = 0;
    size_t keptOutsideAscii = 0;
    size_t fallbackCases = 0;
    for (int i = 0; i < 300; ++i) {
        Case c{kTexts[rng.pick(std::size(kTexts))],
               kFaces[rng.pick(std::size(kFaces))],
               kSizes[rng.pick(std::size(kSizes))],
               rng.pick(2) == 0,
               rng.pick(2) == 0,
               rng.pick(6) == 0,
               rng.pick(2) == 0,
               rng.pick(4) == 0 ? 3.0 : 0.0,
               kColours[rng.pick(std::size(kColours))],
               kPlaces[rng.pick(2) == 0 ? 0 : rng.pick(std::size(kPlaces))], // half of them inside
               kClips[rng.pick(std::size(kClips))],
               Ground(rng.pick(4))};
        const QImage ground = background(c.ground, uint32_t(i));
        TextCoverageCache::clear();
        const size_t before = TextCoverageCache::hits();
        const std::unique_ptr<Picture> direct = draw(c, ground);
        EXPECT_EQ(TextCoverageCache::hits(), before) << "a first drawing is always direct: " << c.describe();
        const std::unique_ptr<Picture> second = draw(c, ground);
        const std::unique_ptr<Picture> third = draw(c, ground);
        const size_t hits = TextCoverageCache::hits() - before;
        ASSERT_TRUE(direct->image() == second->image()) << c.describe();
        ASSERT_TRUE(direct->image() == third->image()) << c.describe();
        if (c.mustKeep()) {
            EXPECT_EQ(hits, 2u) << c.describe();
        }
        // Which faces hold the fallback character depends on the fonts installed (a face that is missing
        // resolves to another, which may hold it).
        bool neverKept = c.text.neverKept;
        if (c.text.fallback != 0) {
            QFont font(QString::fromLatin1(c.face));
            font.setPixelSize(int(c.size.points * c.size.scale));
            neverKept = !QRawFont::fromFont(font).supportsCharacter(uint(c.text.fallback));
            fallbackCases += neverKept ? 1 : 0;
        }
        if (neverKept || c.underline) {
            EXPECT_EQ(hits, 0u) << c.describe();
        }
        if (hits > 0) {
            ++kept;
            keptOutsideAscii += c.text.fits ? 0 : 1;
        }
    }
    EXPECT_GT(kept, 20u) << "the kept path is exercised";
    EXPECT_GT(keptOutsideAscii, 3u) << "longer strings, accents, marks and punctuation are kept too";
    EXPECT_GT(fallbackCases, 0u) << "a glyph from a fallback face is drawn directly";
}

TEST(TextCoverageCache, TheBudgetDropsTheLeastRecentlyDrawn)
{
    // Given strings whose coverage together outgrows the budget, when each is drawn twice, then the bytes
    // kept stay within the budget, the first strings are forgotten (drawn directly again) and the last
    // ones are still kept.
    TextCoverageCache::clear();
    Picture picture(kWidth, kHeight);
    Graphics& g = picture.graphics();
    g.setTextFont(QStringLiteral("Liberation Sans"));
    g.setTextSize(200);
    const int n = 260; // some 80 kB of coverage each
    auto text = [](int i) { return QStringLiteral("W%1").arg(i); };
    for (int i = 0; i < n; ++i) {
        g.drawString(text(i), 20, 250);
        g.drawString(text(i), 20, 250);
        ASSERT_LE(TextCoverageCache::bytesInUse(), TextCoverageCache::kBudgetBytes);
    }
    EXPECT_GT(TextCoverageCache::bytesInUse(), TextCoverageCache::kBudgetBytes * 3 / 4);
    EXPECT_LT(TextCoverageCache::entryCount(), size_t(n));
    const size_t before = TextCoverageCache::hits();
    g.drawString(text(n - 1), 20, 250);
    EXPECT_EQ(TextCoverageCache::hits(), before + 1) << "the most recent string is kept";
    g.drawString(text(0), 20, 250);
    EXPECT_EQ(TextCoverageCache::hits(), before + 1) << "the oldest string was dropped";
    TextCoverageCache::clear();
    EXPECT_EQ(TextCoverageCache::bytesInUse(), 0u);
    EXPECT_EQ(TextCoverageCache::entryCount(), 0u);
}

TEST(TextCoverageCache, EachThreadKeepsItsOwnStrings)
{
    // Given a string kept on this thread, when another thread draws it, then that thread starts with an
    // empty cache of its own, gives the same pixels directly and from its own kept coverage, and this
    // thread's cache is left as it was.
    TextCoverageCache::clear();
    const size_t hitsBefore = TextCoverageCache::hits();
    auto drawOnce = [] {
        auto picture = std::make_unique<Picture>(kWidth, kHeight, Color::fromRGB(0xE0E0FF));
        picture->graphics().setTextFont(QStringLiteral("Liberation Serif"));
        picture->graphics().setTextSize(90);
        picture->graphics().drawString(u"Threaded", 5, 120);
        return picture->image();
    };
    const QImage here = drawOnce();
    EXPECT_EQ(drawOnce(), here);
    const size_t entries = TextCoverageCache::entryCount();
    const size_t hits = TextCoverageCache::hits();
    ASSERT_EQ(hits, hitsBefore + 1);
    size_t workerEntriesAtStart = 99;
    size_t workerHits = 0;
    QImage first, second;
    std::thread worker([&] {
        workerEntriesAtStart = TextCoverageCache::entryCount();
        first = drawOnce();
        second = drawOnce();
        workerHits = TextCoverageCache::hits();
        TextCoverageCache::clear();
    });
    worker.join();
    EXPECT_EQ(workerEntriesAtStart, 0u);
    EXPECT_EQ(workerHits, 1u);
    EXPECT_EQ(first, here);
    EXPECT_EQ(second, here);
    EXPECT_EQ(TextCoverageCache::entryCount(), entries);
    EXPECT_EQ(TextCoverageCache::hits(), hits);
}

namespace {

// The painter's own drawing of `text` at (x, y) in `font`, over white.
QImage paintersDrawing(const QFont& font, const QString& text, int x, int y)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(x, y);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPointF(0, 0), text);
    return image;
}

// A string kept at 72 pixels at (x, y), which takes `drawsToKeep` drawings, then drawn again after small
// text of the same face changed the outlines the font engine hands out, and again after it changed them
// back: each drawing is the painter's own of that moment, from kept coverage filled again when needed.
void checkOutlinesHintedOtherwise(int x, int y, int drawsToKeep)
{
    TextCoverageCache::clear();
    const QString text = QStringLiteral("studio in what ");
    Picture picture(kWidth, kHeight);
    Graphics& g = picture.graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(72);
    const QFont font = g.font();
    auto drawnNow = [&] {
        Picture p(kWidth, kHeight);
        p.graphics().setTextFont(QStringLiteral("Arial"));
        p.graphics().setTextSize(72);
        p.graphics().drawString(text, x, y);
        return p.image();
    };
    auto smallText = [&](double points) {
        Picture scratch(kWidth, kHeight);
        scratch.graphics().setTextFont(QStringLiteral("Arial"));
        scratch.graphics().setTextSize(points);
        scratch.graphics().drawString(QStringLiteral("the script reads"), 10, 100);
    };
    smallText(36);
    const QImage before = paintersDrawing(font, text, x, y);
    const size_t hits = TextCoverageCache::hits();
    for (int i = 0; i < drawsToKeep; ++i) {
        EXPECT_EQ(drawnNow(), before);
    }
    EXPECT_EQ(TextCoverageCache::hits(), hits + 1) << "kept after its last drawing";

    smallText(12);
    const QImage after = paintersDrawing(font, text, x, y);
    ASSERT_NE(after, before) << "the small text no longer changes the large outlines: this test shows nothing";
    EXPECT_EQ(drawnNow(), after);
    EXPECT_EQ(drawnNow(), after);
    smallText(36);
    EXPECT_EQ(drawnNow(), paintersDrawing(font, text, x, y));
    EXPECT_EQ(TextCoverageCache::hits(), hits + 4) << "each drawing came from coverage, filled again when needed";
}

} // namespace

TEST(TextCoverageCache, OutlinesHintedOtherwiseSinceAreFilledAgain)
{
    // Given a string kept at 72 pixels, inside the picture and cut by its bottom edge (kept apart, once its
    // whole coverage is kept), when a small text of the same face is drawn in between (after which the font
    // engine hands out slightly different outlines for some large glyphs) and the string is drawn again,
    // then it still gives exactly the painter's drawing of that moment; without the outlines' fingerprint
    // it gave the drawing of the earlier outlines. Each place runs on a thread of its own, whose font
    // engine has loaded no glyph of the small text yet.
    struct Place {
        int x, y, drawsToKeep;
    };
    for (const Place place : {Place{20, 200, 2}, Place{20, 340, 3}}) {
        std::thread([&] {
            SCOPED_TRACE(place.y);
            checkOutlinesHintedOtherwise(place.x, place.y, place.drawsToKeep);
        }).join();
    }
}

TEST(TextCoverageCache, LinesAcrossAndBeyondABandsEdgesGiveThePaintersOwnPixels)
{
    // Given a band of a 1920-pixel-wide frame, 128 pixels tall, and a 72-pixel line drawn at baselines
    // sweeping across its top and bottom edges pixel by pixel and at baselines wholly above and below it,
    // when the line is drawn three times at each place on a fresh band, then every drawing equals the
    // painter's own, and the third comes from kept coverage: cut where the painter cuts it, or nothing
    // where the outlines stay off the band.
    constexpr int kBandWidth = 1920;
    constexpr int kBandHeight = 128;
    const QString text = QStringLiteral("Gypsy jumped quickly, fjord by fjord");
    std::vector<int> baselines;
    for (int y = -40; y <= 75; ++y) // the top edge: descenders alone, then the whole line
        baselines.push_back(y);
    for (int y = 100; y <= 200; y += 1) // the bottom edge: the whole line, then capitals' tops alone
        baselines.push_back(y);
    for (const int y : {-200, -90, 230, 330}) // wholly off the band, near enough to be drawn at all
        baselines.push_back(y);
    TextCoverageCache::clear();
    size_t keptOnThird = 0;
    QFont font;
    for (const int y : baselines) {
        auto draw = [&] {
            Picture band(kBandWidth, kBandHeight, Color::fromRGB(0xF0F0E0));
            band.graphics().setTextFont(QStringLiteral("Liberation Sans"));
            band.graphics().setTextSize(72);
            band.graphics().setForeColor(Color(30, 30, 90));
            band.graphics().drawString(text, 40, y);
            font = band.graphics().font();
            return band.image();
        };
        const QImage first = draw();
        QImage painters(kBandWidth, kBandHeight, QImage::Format_ARGB32_Premultiplied);
        painters.fill(QColor(0xF0, 0xF0, 0xE0));
        {
            QPainter p(&painters);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.translate(40, y);
            p.setFont(font);
            p.setPen(QColor(30, 30, 90));
            p.drawText(QPointF(0, 0), text);
        }
        ASSERT_EQ(first, painters) << "baseline " << y;
        ASSERT_EQ(draw(), painters) << "baseline " << y;
        const size_t hits = TextCoverageCache::hits();
        ASSERT_EQ(draw(), painters) << "baseline " << y;
        keptOnThird += TextCoverageCache::hits() - hits;
    }
    EXPECT_EQ(keptOnThird, baselines.size()) << "every place is drawn from what was kept by its third drawing";
}
