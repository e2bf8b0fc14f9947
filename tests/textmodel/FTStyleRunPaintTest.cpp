// Tests of text run measuring and painting: caches, the fitting search, colours, marks, baselines, shadow.
#include "FTStyleRun.h"

#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "Graphics.h"
#include "PaintProbe.h"
#include "Picture.h"

#include <gtest/gtest.h>

using paintprobe::paintedBox;

namespace {

// Fixed metrics that count the widths they measure.
class CountingMetrics : public FixedTextMetrics {
public:
    // Increased in measureWidth, which is const, so it must be mutable. Tests read it before and
    // after a call to tell a cached answer from a new measurement.
    mutable int widths = 0;

protected:
    double measureWidth(const Font& font, QStringView text) const override
    {
        ++widths;
        return FixedTextMetrics::measureWidth(font, text);
    }
};

// Makes the counting metrics current while the fixture lives. The metrics member is built before
// the constructor body runs. The destructor body clears the current metrics before the member is
// released.
struct RunFixture {
    RunFixture() { TextMetrics::setCurrent(metrics); }
    ~RunFixture() { TextMetrics::setCurrent(nullptr); }

    // Builds a run of the given size placed at position 1, so that its positions and its character
    // numbers agree.
    std::shared_ptr<FTStyleRun> run(const std::u32string& text, int64_t size = 12)
    {
        auto r = std::make_shared<FTStyleRun>(&control, text, false, -1);
        r->setFontSize(size);
        r->setPosition(1);
        return r;
    }

    std::shared_ptr<CountingMetrics> metrics = std::make_shared<CountingMetrics>();
    FakeControl control;
};

} // namespace

TEST(FTStyleRunMeasure, AscentHeightAndWidthAtAScale)
{
    RunFixture f;
    const auto r = f.run(U"abcd");
    EXPECT_EQ(r->getAscent(1.0), 9);    // 0.8 × 12, cut
    EXPECT_EQ(r->getHeight(1.0), 12);
    // Four characters of 12 each give 48. At scale 2.0 the ascent is 0.8 × 24 = 19.2, cut to 19,
    // and the width doubles to 96.
    EXPECT_EQ(r->getWidth(1.0, 0), 48);
    // Characters 2 to 3 are two characters, so the width is 24.
    EXPECT_EQ(r->getWidth(2, 3, 1.0, 0), 24);
    EXPECT_EQ(r->getAscent(2.0), 19);
    EXPECT_EQ(r->getWidth(2.0, 0), 96);
    EXPECT_EQ(f.run(U"")->getWidth(1.0, 0), 0);
}

TEST(FTStyleRunMeasure, WidthIsNeverAnsweredFromAnotherScale)
{
    // Cached at 1.0, then asked at 2.0 without an ascent in between: the old cache answered 48.
    RunFixture f;
    const auto r = f.run(U"abcd");
    EXPECT_EQ(r->getWidth(1.0, 0), 48);
    EXPECT_EQ(r->getWidth(2.0, 0), 96);
    // Two characters at scale 2.0 are 48, and the same range at 1.0 is 24, so the cache keeps
    // scales apart.
    EXPECT_EQ(r->getWidth(1, 2, 2.0, 0), 48);
    EXPECT_EQ(r->getWidth(1, 2, 1.0, 0), 24);
}

TEST(FTStyleRunMeasure, WidthCacheHoldsAtMost21Ranges)
{
    RunFixture f;
    const auto r = f.run(U"abcdefghijklmnopqrstuvwxyz");
    // Ranges (1,1) to (1,22) are all new, so each one is measured once, 22 in all.
    for (int64_t end = 1; end <= 22; ++end)
        r->getWidth(1, end, 1.0, 0);
    EXPECT_EQ(f.metrics->widths, 22);

    // The first 21 are answered from the cache; the 22nd is measured each time
    for (int64_t end = 1; end <= 21; ++end)
        EXPECT_EQ(r->getWidth(1, end, 1.0, 0), double(end * 12));
    EXPECT_EQ(f.metrics->widths, 22);
    r->getWidth(1, 22, 1.0, 0);
    r->getWidth(1, 22, 1.0, 0);
    // Both calls for (1,22) measure again, 22 + 2 = 24, because a cache holding 21 ranges takes no
    // more.
    EXPECT_EQ(f.metrics->widths, 24);

    // (3, 7) and (3, 8) are different entries; a reset empties the cache
    r->reset();
    r->getWidth(3, 7, 1.0, 0);
    r->getWidth(3, 8, 1.0, 0);
    r->getWidth(3, 7, 1.0, 0);
    // After the reset, (3,7) and (3,8) are two new measurements, giving 26. The repeat of (3,7) is
    // a hit.
    EXPECT_EQ(f.metrics->widths, 26);
}

TEST(FTStyleRunMeasure, FittingSearch)
{
    struct Case {
        const char* what;
        std::u32string text;
        int64_t start, available, expected;
    };
    // Every character is 10 points wide (size 10)
    const Case cases[] = {
        {"no room", U"abcdef", 2, 0, 2},
        {"negative room", U"abcdef", 2, -5, 2},
        {"room for 4 of abc   def", U"abc   def", 1, 45, 6},
        {"exact fit at the estimate", U"abcdefghij", 1, 70, 7},
        {"exact fit searching down", U"abcdefghij", 1, 50, 5},
        {"searching down", U"abcdefghij", 1, 55, 5},
        {"searching up", U"abcdefghij", 1, 81, 8},
        {"from a later start", U"abcdefghij", 3, 40, 6},
        {"one character always", U"abc", 1, 5, 1},
        {"leading spaces taken", U"  ab", 1, 5, 2},
        {"whole run", U"abc", 1, 30, 3},
        {"wide characters", U"\U0001F600\U0001F600 \U0001F600", 1, 25, 3},
    };
    for (const Case& c : cases) {
        RunFixture f;
        const auto r = f.run(c.text, 10);
        // Each case asks for the last position that fits from start within the width. For
        // "searching down", 5 characters take 50 ≤ 55 and 6 take 60, so the answer is 5. For "room
        // for 4", characters 1 to 4 fit in 45, and the spaces at 5 and 6 that follow the fit are
        // also taken, giving 6. A width below one character still yields one character, and no
        // room yields start itself.
        EXPECT_EQ(r->seekEndPosition(c.start, c.available), c.expected) << c.what;
    }
}

TEST(FTStyleRunPaint, TextColour)
{
    struct Case {
        const char* what;
        Color text;
        double opacity;
        bool link, useDefault;
        Color expected;
    };
    const Color red = Color::fromRGB(0xFF0000);
    const Case cases[] = {
        {"plain", red, 0, false, false, red},
        {"own transparency kept without opacity", red.withAlpha(40), 0, false, false, red.withAlpha(40)},
        {"opacity 50", red, 50, false, false, red.withAlpha(128)},
        {"link colour of the control", red, 0, true, false, Color::fromRGB(0x0000FF)},
        {"link with opacity uses the own link colour", red, 50, true, false, Color::fromRGB(0x0000FF).withAlpha(128)},
        {"document default wins", red, 50, true, true, Color::fromRGB(0x336699)},
    };
    // Each case paints two characters and then reads the fore colour left on the graphics, which
    // is the text colour the run chose.
    for (const Case& c : cases) {
        RunFixture f;
        const auto r = f.run(U"ab");
        r->changeColor(c.text);
        r->ChangeOpacity(c.opacity);
        if (c.link)
            r->ChangeHyperLink(QStringLiteral("https://example.org"), false);
        r->UseDefaultTextColor = c.useDefault;
        Picture picture(60, 30);
        r->drawForeground(&picture.graphics(), 0, 2, 20, 0, 100, 0, 0, false, 1.0);
        // Opacity 50 gives alpha 128, about half of 255, while opacity 0 keeps the colour's own
        // alpha. A link takes the control's link colour with the opacity still applied. With the
        // document default on, that colour wins over both the link and the opacity.
        EXPECT_EQ(picture.graphics().foreColor(), c.expected) << c.what;
    }
}

TEST(FTStyleRunPaint, MisspellingMarkOnScreenOnly)
{
    for (const bool printing : {false, true}) {
        RunFixture f;
        // Spaces paint no glyphs, so any painted pixel belongs to the misspelling mark.
        const auto r = f.run(U"    ");
        r->changeMisspelledWord(true);
        Picture picture(80, 40);
        r->drawForeground(&picture.graphics(), 0, 4, 20, 0, 100, 0, 0, printing, 1.0);
        const auto box = paintedBox(picture);
        if (printing) {
            EXPECT_TRUE(box.empty());
            continue;
        }
        // Drawn at x 4 on baseline 20, the mark is two rows tall and starts one row below the
        // baseline.
        EXPECT_EQ(box.top, 21);
        EXPECT_EQ(box.height(), 2);
        EXPECT_EQ(box.left, 4);
        EXPECT_EQ(picture.pixel(10, 21), Color::fromRGB(0xFF7F7F));
    }
    RunFixture f;
    const auto empty = f.run(U"");
    empty->misspelled = true;
    Picture picture(80, 40);
    // An empty run paints no mark even when it is flagged as misspelled.
    empty->drawMispelledIndicator(&picture.graphics(), 4, 20, false, 1.0);
    EXPECT_TRUE(paintedBox(picture).empty());
}

TEST(FTStyleRunPaint, ScriptLevelsShiftTheBaseline)
{
    struct Case {
        int64_t code; // 0 none, 5 superscript, 6 subscript
        int64_t underlineRow;
    };
    // Baseline 20, 12-point run: the full-size ascent is 9 and descent 3; the underline of the
    // 7-point text sits one row below the shifted baseline: 20 − 2.7 and 20 + 2.1, cut
    const Case cases[] = {{0, 21}, {5, 18}, {6, 23}};
    for (const Case& c : cases) {
        RunFixture f;
        // Spaces again, so the painted box is the underline alone and its top is the underline
        // row.
        const auto r = f.run(U"   ");
        if (c.code != 0)
            r->changeStyle(c.code, true);
        r->underline = true;
        Picture picture(80, 40);
        r->drawForeground(&picture.graphics(), 0, 4, 20, 0, 100, 0, 0, false, 1.0);
        EXPECT_EQ(paintedBox(picture).top, c.underlineRow) << c.code;
    }
}

TEST(FTStyleRunPaint, SoftShadowSitsTwiceTheOffsetAwayAndNotWhenSelected)
{
    // Given a black run with a hard shadow 2 pixels at 90 degrees, the shadow's glyphs land 4 pixels lower.
    // The shadow picture used to be sized by the signed offset, so a downward shadow lost its lower part
    // and showed only 2 pixels.
    auto paint = [](bool shadow, bool selected) {
        // A 20-point "HH" run is given a paragraph so that selection reaches it; select(0, 0, 0,
        // 2) covers both characters.
        RunFixture f;
        FakeParagraph paragraph;
        const auto r = f.run(U"HH", 20);
        r->setParagraph(&paragraph);
        if (selected)
            f.control.document.select(0, 0, 0, 2);
        r->ChangeShadow(shadow, Color::black(), 2, 0, 0, 90);
        Picture picture(100, 60);
        r->drawForeground(&picture.graphics(), 0, 10, 30, 0, 100, 0, 0, false, 1.0);
        return paintedBox(picture);
    };
    const auto plain = paint(false, false);
    const auto shadowed = paint(true, false);
    ASSERT_FALSE(plain.empty());
    // One row of slack is allowed. A selected run paints no shadow, so its box ends where the
    // plain box does.
    EXPECT_NEAR(shadowed.bottom - plain.bottom, 4, 1);
    EXPECT_EQ(paint(true, true).bottom, plain.bottom);
}

TEST(FTStyleRunPaint, BackgroundThenSelection)
{
    RunFixture f;
    FakeParagraph paragraph;
    const auto r = f.run(U"abcd");
    r->setParagraph(&paragraph);
    r->changeBackgroundColor(Color::fromRGB(0x00FF00));
    f.control.document.select(0, 1, 0, 2); // the second character
    Picture picture(100, 40);
    r->drawBackground(&picture.graphics(), 10, 5, 0, 100, 5.0, 14, false, 1.0);
    // The background spans the whole run, 4 × 12 = 48 pixels from x 10. Pixel 11 lies in the first
    // character (10 to 21), and pixel 23 lies in the selected second character (22 to 33).
    EXPECT_EQ(picture.pixel(11, 6), Color::fromRGB(0x00FF00));
    EXPECT_EQ(picture.pixel(23, 6), Color::fromRGB(0xA8A8A8)); // grey less 50 over an own background
    EXPECT_EQ(paintedBox(picture).width(), 48);
}
