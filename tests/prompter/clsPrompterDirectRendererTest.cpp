// Tests of the direct renderer: a known script drawn in each mirror and view mode, and where its markers,
// time box and toolbar land.
#include "clsPrompterDirectRenderer.h"

#include "FTParagraph.h"
#include "Picture.h"
#include "RealPane.h"
#include "RendererScene.h"
#include "TextCoverageCache.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using Mode = clsPrompterDirectRenderer::eViewModes;

const Color kUntouched = Color::fromRGB(0x808080);

// One frame of w × h drawn into a grey image through a painter, as a canvas's paint event does.
QImage paint(clsPrompterDirectRenderer& renderer, Mode mode, int w = RendererScene::kW, int h = RendererScene::kH)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kUntouched.toQColor());
    QPainter painter(&image);
    Graphics g(&painter);
    renderer.RenderDirectlyInto_Mac(&g, mode);
    painter.end();
    return image;
}

struct MirrorCase {
    bool horizontal, vertical;
};
const MirrorCase kMirrors[] = {{false, false}, {true, false}, {false, true}, {true, true}};

} // namespace

TEST(clsPrompterDirectRenderer, MirrorTransformsAreTheirOwnInverse)
{
    for (const MirrorCase& m : kMirrors) {
        const QTransform t = clsPrompterDirectRenderer::MirrorTransform(m.horizontal, m.vertical, 400, 300);
        EXPECT_EQ(t.map(QPointF(10, 20)), QPointF(m.horizontal ? 390 : 10, m.vertical ? 280 : 20));
        EXPECT_TRUE((t * t).isIdentity()) << m.horizontal << m.vertical;
    }
}

TEST(clsPrompterDirectRenderer, ZeroWidthScrollModelOnlyFillsTheBackground)
{
    RendererScene scene;
    scene.prompter->setWidth(0);
    scene.prompter->PointerType = clsPrompter::enPointerType::Arrow;
    scene.prompter->ShowTimeElapsed = true;
    scene.prompter->BackgroundColor = Color::fromRGB(0x123456);
    clsPrompterDirectRenderer renderer(scene.prompter);
    const QImage image = paint(renderer, Mode::Floating);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixel(x, y), QColor(0x12, 0x34, 0x56).rgb()) << x << "," << y;
}

TEST(clsPrompterDirectRenderer, TextLandsWhereTheMirrorPutsIt)
{
    RendererScene scene;
    clsPrompterDirectRenderer renderer(scene.prompter);
    const QImage plain = paint(renderer, Mode::Floating);
    int count = 0;
    const QPointF c = frame::centroid(plain, frame::isText, plain.rect(), &count);
    // The script starts at the cue line, right of the left margin.
    ASSERT_GT(count, 200);
    const QRect text = QRect(0, 0, 400, 300);
    int top = 300, left = 400;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (frame::isText(plain.pixel(x, y))) {
                top = std::min(top, y);
                left = std::min(left, x);
            }
    EXPECT_GE(top, 100);
    EXPECT_LE(top, 106);
    EXPECT_GE(left, 60);
    EXPECT_LE(left, 64);

    for (const MirrorCase& m : kMirrors) {
        scene.prompter->MirrorHorizontal = m.horizontal;
        scene.prompter->MirrorVertical = m.vertical;
        for (Mode mode : {Mode::Floating, Mode::FullScreen, Mode::Talent}) {
            const QImage image = paint(renderer, mode);
            int n = 0;
            const QPointF got = frame::centroid(image, frame::isText, text, &n);
            const QPointF want = frame::mirrored(c, m.horizontal, m.vertical, 400, 300);
            EXPECT_NEAR(got.x(), want.x(), 1.5) << m.horizontal << m.vertical << int(mode);
            EXPECT_NEAR(got.y(), want.y(), 1.5) << m.horizontal << m.vertical << int(mode);
            EXPECT_NEAR(n, count, count / 10) << m.horizontal << m.vertical << int(mode);
        }
        // The mini prompter and the operator's letter-boxed view are never mirrored.
        for (Mode mode : {Mode::MiniPrompter, Mode::FullScreenWithTalent}) {
            const QPointF got = frame::centroid(paint(renderer, mode), frame::isText, text, nullptr);
            EXPECT_NEAR(got.x(), c.x(), 0.01) << int(mode);
            EXPECT_NEAR(got.y(), c.y(), 0.01) << int(mode);
        }
    }
}

TEST(clsPrompterDirectRenderer, MarkersAndTimeBoxFollowTheMirror)
{
    RendererScene scene;
    scene.prompter->PointerType = clsPrompter::enPointerType::Arrow;
    scene.prompter->ShowProgress = true;
    scene.prompter->ShowTimeElapsed = true;
    scene.setScriptPosition(1.0);
    clsPrompterDirectRenderer renderer(scene.prompter);
    const Color timeFill = Color::fromRGB(0x242D24);
    for (const MirrorCase& m : kMirrors) {
        scene.prompter->MirrorHorizontal = m.horizontal;
        scene.prompter->MirrorVertical = m.vertical;
        const QImage image = paint(renderer, Mode::Floating);
        auto at = [&](int x, int y) { return image.pixel(frame::mirrored(QPoint(x, y), m.horizontal, m.vertical, 400, 300)); };
        const char* flags = m.horizontal ? (m.vertical ? "both" : "horizontal") : (m.vertical ? "vertical" : "none");
        // Cue arrow: two chevrons at x 20..40 and 33..53 around the cue line y 100.
        EXPECT_TRUE(frame::isColor(at(35, 100), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(30, 107), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(43, 107), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(25, 100), RendererScene::kBackground)) << flags; // between the arms
        // Progress marker at the end of the script: (0, 290, 20, 10).
        EXPECT_TRUE(frame::isColor(at(0, 290), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(19, 299), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(10, 289), RendererScene::kBackground)) << flags;
        EXPECT_TRUE(frame::isColor(at(20, 295), RendererScene::kBackground)) << flags;
        // Time box: 80 × 32 against the right edge at the top, filled dark inside its frame.
        EXPECT_TRUE(frame::isColor(at(323, 28), timeFill, 8)) << flags;
        EXPECT_TRUE(frame::isColor(at(397, 3), timeFill, 8)) << flags;
        EXPECT_FALSE(frame::isColor(at(318, 28), timeFill, 8)) << flags;
        EXPECT_FALSE(frame::isColor(at(323, 33), timeFill, 8)) << flags;
    }
}

TEST(clsPrompterDirectRenderer, ProgressMarkerSlidesDownItsTrack)
{
    // A track of 410 starting at y 0, half way: the marker is filled at (0, 200, 20, 10).
    RendererScene scene;
    scene.prompter->setHeight(410);
    scene.prompter->ShowProgress = true;
    scene.setScriptPosition(0.5);
    ASSERT_DOUBLE_EQ(scene.prompter->ScriptPosition(), 0.5);
    clsPrompterDirectRenderer renderer(scene.prompter);
    const QImage image = paint(renderer, Mode::Floating, 400, 410);
    for (int y = 195; y < 215; ++y)
        for (int x = 0; x < 25; ++x) {
            const bool inside = x < 20 && y >= 200 && y < 210;
            EXPECT_EQ(frame::isColor(image.pixel(x, y), RendererScene::kCue), inside) << x << "," << y;
        }
}

TEST(clsPrompterDirectRenderer, ToolbarStaysUprightAndOnlyInOperatorModes)
{
    RendererScene scene;
    scene.addToolbar();
    clsPrompterDirectRenderer renderer(scene.prompter);
    const Color red = Color::fromRGB(0xFF0000);
    const Color blue = Color::fromRGB(0x0000FF);
    for (const MirrorCase& m : kMirrors) {
        scene.prompter->MirrorHorizontal = m.horizontal;
        scene.prompter->MirrorVertical = m.vertical;
        for (Mode mode : {Mode::Floating, Mode::FullScreen}) {
            const QImage image = paint(renderer, mode);
            EXPECT_TRUE(frame::isColor(image.pixel(5, 5), red)) << m.horizontal << m.vertical << int(mode);
            EXPECT_TRUE(frame::isColor(image.pixel(395, 45), blue)) << m.horizontal << m.vertical << int(mode);
        }
        for (Mode mode : {Mode::MiniPrompter, Mode::Talent}) {
            const QImage image = paint(renderer, mode);
            EXPECT_FALSE(frame::isColor(image.pixel(5, 5), red)) << int(mode);
            EXPECT_FALSE(frame::isColor(image.pixel(395, 45), blue)) << int(mode);
        }
    }
    // Hidden controls: no toolbar in any mode.
    scene.prompter->ShowControls = false;
    for (Mode mode : {Mode::Floating, Mode::FullScreen, Mode::FullScreenWithTalent}) {
        const QImage image = paint(renderer, mode, 600, 300);
        EXPECT_FALSE(frame::isColor(image.pixel(105, 5), red)) << int(mode);
        EXPECT_FALSE(frame::isColor(image.pixel(5, 5), red)) << int(mode);
    }
}

TEST(clsPrompterDirectRenderer, CueAdjustmentMarkerFollowsTheMouse)
{
    RendererScene scene;
    scene.prompter->MouseX = 10;
    scene.prompter->MouseY = 200;
    scene.prompter->MirrorVertical = true;
    clsPrompterDirectRenderer renderer(scene.prompter);
    // Floating and full screen flip it back under the mouse; the talent window flips it with the text.
    struct Case {
        Mode mode;
        int y;
    };
    for (const Case& c : {Case{Mode::Floating, 200}, Case{Mode::FullScreen, 200}, Case{Mode::Talent, 99}}) {
        const QImage image = paint(renderer, c.mode);
        EXPECT_TRUE(frame::colorNearRow(image, 200, c.y, RendererScene::kCue)) << int(c.mode);
        EXPECT_TRUE(frame::colorNearRow(image, 35, c.y, RendererScene::kCue)) << int(c.mode);
        EXPECT_FALSE(frame::colorNearRow(image, 200, 299 - c.y, RendererScene::kCue)) << int(c.mode);
    }
    // Outside the cue band (right of the left margin) there is no marker.
    scene.prompter->MouseX = 100;
    const QImage image = paint(renderer, Mode::Floating);
    EXPECT_FALSE(frame::colorNearRow(image, 200, 200, RendererScene::kCue));
}

TEST(clsPrompterDirectRenderer, OperatorViewIsLetterBoxedAndCentred)
{
    RendererScene scene;
    scene.addToolbar();
    scene.prompter->ShowTimeElapsed = true;
    scene.prompter->MirrorHorizontal = true;
    clsPrompterDirectRenderer renderer(scene.prompter);
    // The text without the time box (right of x 300) and the toolbar (above y 90).
    const QPointF plain = frame::centroid(paint(renderer, Mode::MiniPrompter), frame::isText, QRect(0, 90, 300, 210),
                                          nullptr);

    // A canvas wider than the scroll model: shifted by half the difference, unscaled, upright.
    QImage wide = paint(renderer, Mode::FullScreenWithTalent, 600, 300);
    EXPECT_EQ(renderer.OperatorViewOffsetX, 100);
    const QPointF shifted = frame::centroid(wide, frame::isText, QRect(100, 90, 300, 210), nullptr);
    EXPECT_NEAR(shifted.x(), plain.x() + 100, 0.01);
    EXPECT_NEAR(shifted.y(), plain.y(), 0.01);
    EXPECT_TRUE(frame::isColor(wide.pixel(50, 150), kUntouched)); // the letter-box bars are not painted
    EXPECT_TRUE(frame::isColor(wide.pixel(105, 5), Color::fromRGB(0xFF0000)));
    // The time box starts below the toolbar.
    EXPECT_TRUE(frame::isColor(wide.pixel(100 + 323, 50 + 28), Color::fromRGB(0x242D24), 8));

    // A canvas as wide as the scroll model: no offset.
    paint(renderer, Mode::FullScreenWithTalent, 400, 300);
    EXPECT_EQ(renderer.OperatorViewOffsetX, 0);

    // A canvas half as large: scaled by one half, no offset; the script starts at half its place (60, 100).
    scene.prompter->ShowTimeElapsed = false;
    QImage half = paint(renderer, Mode::FullScreenWithTalent, 200, 150);
    EXPECT_EQ(renderer.OperatorViewOffsetX, 0);
    int top = 150, left = 200;
    for (int y = 30; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (frame::isText(half.pixel(x, y))) {
                top = std::min(top, y);
                left = std::min(left, x);
            }
    EXPECT_NEAR(left, 30, 2);
    EXPECT_NEAR(top, 50, 3);

    // A canvas narrower but flat: the height limits the box, which is then centred.
    paint(renderer, Mode::FullScreenWithTalent, 300, 150);
    EXPECT_EQ(renderer.OperatorViewOffsetX, 50);
}

TEST(clsPrompterDirectRenderer, WithTheToolbarShownTheTimeBoxAndProgressTrackStartBelowIt)
{
    // Without the fix both were placed from y 0 in the floating and full-screen windows: the time box lay
    // under the toolbar, and the marker stayed hidden there for the first part of the script.
    for (const Mode mode : {Mode::Floating, Mode::FullScreen}) {
        RendererScene scene;
        scene.addToolbar();
        scene.prompter->ShowTimeElapsed = true;
        scene.prompter->ShowProgress = true;
        scene.setScriptPosition(0);
        clsPrompterDirectRenderer renderer(scene.prompter);
        const QImage image = paint(renderer, mode);
        const Color fill = Color::fromRGB(0x242D24);
        // The time box fills (320, 50)–(400, 82) at the right edge, right under the 50-high toolbar.
        EXPECT_TRUE(frame::isColor(image.pixel(330, 70), fill, 8)) << int(mode);
        EXPECT_TRUE(frame::isColor(image.pixel(330, 30), Color::fromRGB(0x0000FF), 8)) << int(mode);
        // The progress marker at position 0 sits at the top of its track, just under the toolbar.
        EXPECT_TRUE(frame::isColor(image.pixel(10, 55), RendererScene::kCue)) << int(mode);
        EXPECT_FALSE(frame::isColor(image.pixel(10, 45), RendererScene::kCue)) << int(mode);
    }
}

TEST(clsPrompterDirectRenderer, TheToolbarItDrawsGreysSettingsAndFitToTimeWhileRunning)
{
    RendererScene scene;
    scene.addToolbar();
    clsPrompterDirectRenderer renderer(scene.prompter);
    scene.prompter->Resume();
    paint(renderer, Mode::Floating);
    EXPECT_FALSE(scene.toolbar->settingsEnabled);
    EXPECT_FALSE(scene.toolbar->fitEnabled);
    scene.prompter->Pause();
    paint(renderer, Mode::Floating);
    EXPECT_TRUE(scene.toolbar->settingsEnabled);
    EXPECT_TRUE(scene.toolbar->fitEnabled);
}

namespace {

// The real pane prompting a real multi-page script at full screen, with a renderer of its scroll model.
struct FullScreenPane {
    FullScreenPane()
        : pane(realpane::scriptRtf(160))
    {
    }
    bool load() { return pane.load(kW, kH); }
    std::shared_ptr<clsPrompter> model() { return std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &pane.prompter()); }
    QImage frame(clsPrompterDirectRenderer& renderer, Mode mode) { return paint(renderer, mode, kW, kH); }

    static constexpr int kW = 1920;
    static constexpr int kH = 1080;
    realpane::Settings settings;
    realpane::Pane pane;
};

int64_t colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            seen.insert(image.pixel(x, y));
    return int64_t(seen.size());
}

} // namespace

TEST(clsPrompterDirectRendererFullScreen, AScrolledFrameEqualsAFreshlyDrawnOnePixelForPixel)
{
    FullScreenPane f;
    ASSERT_TRUE(f.load());
    clsPrompter& p = f.pane.prompter();
    struct Case {
        Mode mode;
        bool h, v;
        double speed;
    };
    const Case cases[] = {{Mode::FullScreen, false, false, 0.5}, {Mode::Floating, true, false, 0.5},
                          {Mode::Talent, false, true, 0.5},      {Mode::FullScreen, true, true, -0.5},
                          {Mode::FullScreenWithTalent, true, true, 0.5}};
    for (const Case& c : cases) {
        p.MirrorHorizontal = c.h;
        p.MirrorVertical = c.v;
        p.Speed = c.speed;
        const bool flips = c.mode != Mode::FullScreenWithTalent;
        clsPrompterDirectRenderer moving(f.model());
        const int start = c.speed < 0 ? 1400 : 200;
        QImage moved;
        // Uneven steps across several bands, drawing ahead as the idle event loop does after some frames.
        for (int i = 0, y = 0; y < 700; ++i, y += 17 + i % 23) {
            p.setPosition(c.speed < 0 ? start - y : start + y);
            moved = f.frame(moving, c.mode);
            if (i % 3 == 0)
                moving.DrawAhead();
        }
        clsPrompterDirectRenderer fresh(f.model());
        const QImage drawn = f.frame(fresh, c.mode);
        const char* what = c.h ? (c.v ? "both" : "horizontal") : (c.v ? "vertical" : "none");
        ASSERT_GT(colours(drawn), 8) << what << ": the frame shows text";
        EXPECT_TRUE(moved == drawn) << what << " mode " << int(c.mode);
        // The text was moved: the first frame's bands, those scrolled into, and a few drawn ahead.
        const PrompterBandCache& bands = moving.Bands(flips && c.h, flips && c.v);
        EXPECT_LE(bands.drawnCount(), (FullScreenPane::kH / 128 + 2) + 700 / 128 + 1 + 3) << what;
    }
}

TEST(clsPrompterDirectRendererFullScreen, FirstFramesDrawnAgainTakeTheLinesAcrossBandsFromKeptCoverage)
{
    // Given the real pane at full screen, when first frames are drawn by fresh renderers again and again
    // (as after each new layout), then every one equals the first, which the painter drew but for text
    // drawn twice within it, and the third keeps the coverage of the lines that cross a band's edge, cut as
    // the painter cuts them, after which nothing more is kept and every frame is drawn alike.
    FullScreenPane f;
    ASSERT_TRUE(f.load());
    f.pane.prompter().setPosition(300);
    TextCoverageCache::clear();
    std::vector<size_t> kept;
    std::vector<size_t> bytes;
    std::vector<QImage> frames;
    for (int i = 0; i < 4; ++i) {
        clsPrompterDirectRenderer fresh(f.model());
        const size_t before = TextCoverageCache::hits();
        frames.push_back(f.frame(fresh, Mode::FullScreen));
        kept.push_back(TextCoverageCache::hits() - before);
        bytes.push_back(TextCoverageCache::bytesInUse());
    }
    ASSERT_GT(colours(frames[0]), 8) << "the frame shows text";
    EXPECT_GT(kept[1], kept[0]);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_TRUE(frames[i] == frames[0]) << "frame " << i;
    }
    EXPECT_GT(bytes[2], bytes[1]) << "the coverage of lines across bands' edges is kept in the third frame";
    EXPECT_GT(kept[2], kept[1]);
    EXPECT_EQ(kept[3], kept[2]);
    EXPECT_EQ(bytes[3], bytes[2]);
}

TEST(clsPrompterDirectRendererFullScreen, NothingIsDrawnFromAStaleBand)
{
    FullScreenPane f;
    ASSERT_TRUE(f.load());
    clsPrompter& p = f.pane.prompter();
    p.Speed = 0.5;
    p.setPosition(600);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"an edit of the line under the cue",
         [&] {
             const clsPrompterDoc::LineBox box = f.pane.lineAtCue();
             ASSERT_GE(box.paragraph, 0);
             f.pane.page()->getParagraph(box.paragraph)->getParent()->insertString(0, U"Changed words here ");
             f.pane.doc().markAllParagraphsDirty();
             f.pane.doc().compose();
         }},
        {"a narrower frame", [&] { f.pane.pane.PrompterResized(1500, 1080); }},
        {"a new background", [&] { p.BackgroundColor = Color::fromRGB(0x203040); }},
        {"a new margin", [&] { p.Margin = p.Margin + 30; }},
    };
    for (const Mode mode : {Mode::FullScreen, Mode::Talent}) {
        p.MirrorHorizontal = mode == Mode::Talent;
        clsPrompterDirectRenderer kept(f.model());
        for (const Change& c : changes) {
            const QImage before = f.frame(kept, mode);
            // Every band ahead drawn too, so that stale ones are there to be taken.
            while (kept.DrawAhead()) {
            }
            c.apply();
            const QImage after = f.frame(kept, mode);
            clsPrompterDirectRenderer fresh(f.model());
            EXPECT_FALSE(after == before) << c.what << ": the change shows";
            EXPECT_TRUE(after == f.frame(fresh, mode)) << c.what << " mode " << int(mode);
        }
        f.pane.pane.PrompterResized(FullScreenPane::kW, FullScreenPane::kH);
        p.BackgroundColor = Color::fromRGB(0x000000);
    }
}

TEST(clsPrompterDirectRendererFullScreen, BandsOutsideTheScriptAreTheBackgroundItsBandsWouldShow)
{
    realpane::Settings settings;
    realpane::Pane pane(realpane::scriptRtf(160));
    clsPrompter& p = pane.prompter();
    const auto model = std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &p);
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        ASSERT_TRUE(pane.load(w, h));
        // The text alone: no marker, progress, time box, toolbar or mirror.
        p.PointerType = clsPrompter::enPointerType::None;
        p.ShowProgress = false;
        p.ShowTimeElapsed = false;
        p.ShowTimeRemaining = false;
        p.ShowControls = false;
        for (const bool atEnd : {false, true}) {
            SCOPED_TRACE(testing::Message() << w << " x " << h << (atEnd ? " at the end" : " at the start"));
            p.MirrorHorizontal = false;
            p.MirrorVertical = false;
            if (atEnd)
                p.GotoEnd();
            else
                p.setPosition(0);
            clsPrompterDirectRenderer renderer(model);
            const QImage frame = paint(renderer, Mode::FullScreen, w, h);
            // Every band drawn into a picture of its own and moved into place, as any other band is.
            const int64_t position = int64_t(std::round(p.Position()));
            const int64_t offset = int64_t(p.LeftMarginWidth());
            QImage expected(w, h, QImage::Format_RGB32);
            {
                QPainter painter(&expected);
                Graphics g(&painter);
                g.setForeColor(p.BackgroundColor);
                g.fillRect(0, 0, w, h);
                const int64_t first = PrompterBandTile::BandAt(position);
                const int64_t last = PrompterBandTile::BandAt(position + h - 1);
                for (int64_t b = first; b <= last; ++b) {
                    Picture band(w, PrompterBandTile::kBand, p.BackgroundColor);
                    p.DrawText(&band.graphics(), b * PrompterBandTile::kBand, offset, PrompterBandTile::kBand);
                    g.drawPicture(band, 0, double(b * PrompterBandTile::kBand - position));
                }
            }
            ASSERT_GT(colours(frame), 8) << "the frame shows text";
            EXPECT_TRUE(frame == expected);
            // Only the bands with text took a picture.
            const int64_t shown = PrompterBandTile::BandAt(position + h - 1) - PrompterBandTile::BandAt(position) + 1;
            EXPECT_LT(renderer.Bands(false, false).drawnCount(), shown - 1);
            EXPECT_GT(renderer.Bands(false, false).drawnCount(), 0);
            // Mirrored both ways, the background lands where the flipped bands would have been.
            p.MirrorHorizontal = true;
            p.MirrorVertical = true;
            EXPECT_TRUE(paint(renderer, Mode::FullScreen, w, h) == expected.mirrored(true, true)) << "mirrored";
        }
    }
}
