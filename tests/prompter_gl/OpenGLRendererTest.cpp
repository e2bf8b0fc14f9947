// Tests of the OpenGL renderer: band geometry, the mirrored frame with its markers, time box and toolbar,
// the band cache's uploads while scrolling, texture clean-up, and the sheet's frames against the tiles'.
#include "OpenGLRenderer.h"

#include "FTParagraph.h"
#include "FirstFrameScroll.h"
#include "GLSurfaceFixture.h"
#include "OpenGLTextureHB.h"
#include "QRT_Preferences.h"
#include "mPreferences.h"
#include "RealPane.h"
#include "RendererScene.h"
#include "clsPrompterDirectRenderer.h"

#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <qopengl.h>
#include <set>
#include <vector>

namespace {

struct MirrorCase {
    bool horizontal, vertical;
};
const MirrorCase kMirrors[] = {{false, false}, {true, false}, {false, true}, {true, true}};

class OpenGLRendererTest : public GLSurfaceFixture {
protected:
    void SetUp() override
    {
        QRT_Preferences::setColorValue(QStringLiteral("BackgroundColor"), RendererScene::kBackground);
        GLSurfaceFixture::SetUp();
        renderer = surface->Renderer();
        renderer->setPrompter(scene.prompter);
    }

    QImage frame()
    {
        return surface->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // One frame drawn straight into the current context, as the surface's render event does.
    void render()
    {
        renderer->Render(RendererScene::kW, RendererScene::kH);
    }

    RendererScene scene;
    OpenGLRenderer* renderer = nullptr;
};

} // namespace

TEST(OpenGLRendererGeometry, BandGridAndFirstBand)
{
    struct Grid {
        int64_t W, H, rows, cols;
    };
    for (const Grid& g : {Grid{1000, 600, 6, 8}, Grid{1024, 512, 6, 9}, Grid{400, 300, 4, 4}, Grid{127, 0, 2, 1}}) {
        int64_t rows = 0, cols = 0;
        OpenGLRenderer::GridSize(g.W, g.H, rows, cols);
        EXPECT_EQ(rows, g.rows) << g.W << "x" << g.H;
        EXPECT_EQ(cols, g.cols) << g.W << "x" << g.H;
    }
    struct Band {
        double position;
        int64_t L, K;
    };
    for (const Band& b : {Band{300.4, 2, 44}, Band{0, 0, 0}, Band{127.5, 1, 0}, Band{255.4, 1, 127}}) {
        int64_t L = -1, K = -1;
        OpenGLRenderer::BandOf(b.position, L, K);
        EXPECT_EQ(L, b.L) << b.position;
        EXPECT_EQ(K, b.K) << b.position;
    }
}

TEST_F(OpenGLRendererTest, TextAndMarkersLandWhereTheMirrorPutsThem)
{
    scene.prompter->PointerType = clsPrompter::enPointerType::Arrow;
    scene.prompter->ShowProgress = true;
    scene.prompter->ShowTimeElapsed = true;
    scene.setScriptPosition(1.0);
    scene.prompter->setPosition(0); // the text at the cue; the marker stays at the end

    // The direct renderer's frame of the same scene is the reference for the text.
    QImage reference(RendererScene::kW, RendererScene::kH, QImage::Format_RGB32);
    {
        QPainter painter(&reference);
        Graphics g(&painter);
        clsPrompterDirectRenderer(scene.prompter).RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::Floating);
    }
    const QRect textArea(54, 60, 260, 240); // clear of the arrow, the progress marker and the time box
    int count = 0;
    const QPointF c = frame::centroid(reference, frame::isText, textArea, &count);
    ASSERT_GT(count, 200);

    const Color timeFill = Color::fromRGB(0x242D24);
    for (const MirrorCase& m : kMirrors) {
        renderer->setHorizontalMirror(m.horizontal);
        renderer->setVerticalMirror(m.vertical);
        const QImage image = frame();
        const char* flags = m.horizontal ? (m.vertical ? "both" : "horizontal") : (m.vertical ? "vertical" : "none");
        const QRect area = QRect(frame::mirrored(textArea.topLeft(), m.horizontal, m.vertical, 400, 300),
                                 frame::mirrored(textArea.bottomRight(), m.horizontal, m.vertical, 400, 300))
                               .normalized();
        int n = 0;
        const QPointF got = frame::centroid(image, frame::isText, area, &n);
        const QPointF want = frame::mirrored(c, m.horizontal, m.vertical, 400, 300);
        EXPECT_NEAR(got.x(), want.x(), 1.5) << flags;
        EXPECT_NEAR(got.y(), want.y(), 1.5) << flags;
        EXPECT_NEAR(n, count, count / 10) << flags;

        auto at = [&](int x, int y) { return image.pixel(frame::mirrored(QPoint(x, y), m.horizontal, m.vertical, 400, 300)); };
        EXPECT_TRUE(frame::isColor(at(35, 100), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(30, 107), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(43, 93), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(25, 100), RendererScene::kBackground)) << flags;
        EXPECT_TRUE(frame::isColor(at(1, 291), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(18, 298), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(10, 287), RendererScene::kBackground)) << flags;
        EXPECT_TRUE(frame::isColor(at(22, 295), RendererScene::kBackground)) << flags;
        EXPECT_TRUE(frame::isColor(at(323, 28), timeFill, 8)) << flags;
        EXPECT_TRUE(frame::isColor(at(397, 3), timeFill, 8)) << flags;
        EXPECT_FALSE(frame::isColor(at(317, 28), timeFill, 8)) << flags;
        EXPECT_FALSE(frame::isColor(at(323, 34), timeFill, 8)) << flags;
    }
}

TEST_F(OpenGLRendererTest, ToolbarIsUprightAndUploadedOnlyForANewVersion)
{
    scene.addToolbar();
    scene.prompter->ShowProgress = true;
    scene.prompter->ShowTimeElapsed = true;
    renderer->setShowToolbar(true);
    EXPECT_EQ(renderer->ControlsHeight(), 50);
    const Color red = Color::fromRGB(0xFF0000);
    const Color blue = Color::fromRGB(0x0000FF);
    const Color timeFill = Color::fromRGB(0x242D24);
    for (const MirrorCase& m : kMirrors) {
        renderer->setHorizontalMirror(m.horizontal);
        renderer->setVerticalMirror(m.vertical);
        const QImage image = frame();
        EXPECT_TRUE(frame::isColor(image.pixel(5, 5), red)) << m.horizontal << m.vertical;
        EXPECT_TRUE(frame::isColor(image.pixel(395, 45), blue)) << m.horizontal << m.vertical;
        EXPECT_FALSE(frame::isColor(image.pixel(200, 52), blue)) << m.horizontal << m.vertical;
        auto at = [&](int x, int y) { return image.pixel(frame::mirrored(QPoint(x, y), m.horizontal, m.vertical, 400, 300)); };
        // The progress track starts under the toolbar; the time box sits under it too, except that with
        // vertical mirroring it goes to the bottom edge.
        EXPECT_TRUE(frame::isColor(at(10, 55), RendererScene::kCue)) << m.horizontal << m.vertical;
        EXPECT_TRUE(frame::isColor(at(10, 65), RendererScene::kBackground)) << m.horizontal << m.vertical;
        const int timeTop = m.vertical ? 0 : 50;
        EXPECT_TRUE(frame::isColor(at(323, timeTop + 28), timeFill, 8)) << m.horizontal << m.vertical;
    }

    surface->makeCurrent();
    render();
    const int64_t before = OpenGLTextureHB::UploadCount();
    for (int i = 0; i < 5; ++i)
        render();
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), before) << "nothing changed, nothing uploaded";
    scene.toolbar->version = 2;
    render();
    // A 400 × 50 toolbar fills two 256-pixel tiles.
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), before + 2);

    // Hidden toolbar: no strip, and the progress track starts at the top.
    renderer->setShowToolbar(false);
    renderer->setHorizontalMirror(false);
    renderer->setVerticalMirror(false);
    const QImage image = frame();
    EXPECT_FALSE(frame::isColor(image.pixel(200, 5), red));
    EXPECT_FALSE(frame::isColor(image.pixel(300, 5), blue));
    EXPECT_TRUE(frame::isColor(image.pixel(10, 5), RendererScene::kCue));
}

TEST_F(OpenGLRendererTest, CueAdjustmentMarkerFlipsOnlyOutsideTheTalentWindow)
{
    scene.prompter->MouseX = 10;
    scene.prompter->MouseY = 200;
    renderer->setVerticalMirror(true);
    struct Case {
        OpenGLRenderer::eViewModes mode;
        int y;
    };
    for (const Case& c : {Case{OpenGLRenderer::eViewModes::Floating, 200}, Case{OpenGLRenderer::eViewModes::Talent, 99}}) {
        renderer->ViewMode = c.mode;
        const QImage image = frame();
        EXPECT_TRUE(frame::colorNearRow(image, 200, c.y, RendererScene::kCue)) << int(c.mode);
        EXPECT_TRUE(frame::colorNearRow(image, 35, c.y, RendererScene::kCue)) << int(c.mode);
        EXPECT_FALSE(frame::colorNearRow(image, 200, 299 - c.y, RendererScene::kCue)) << int(c.mode);
    }
}

TEST_F(OpenGLRendererTest, ScrollingUploadsOnlyTheBandsThatEnter)
{
    surface->makeCurrent();
    int64_t rows = 0, cols = 0;
    OpenGLRenderer::GridSize(RendererScene::kW, RendererScene::kH, rows, cols);
    const int64_t start = OpenGLTextureHB::UploadCount();
    for (int y = 0; y < 1000; ++y) {
        scene.prompter->setPosition(y);
        render();
    }
    // The first frame fills every slot; after that one band enters per 128 pixels (at 128, 256 ... 896).
    EXPECT_EQ(OpenGLTextureHB::UploadCount() - start, rows * cols + 7 * cols);

    // A control size that keeps rows and columns redraws nothing; Reset redraws every visible band.
    scene.fixture.control.displayHeight = 310;
    const int64_t mark = OpenGLTextureHB::UploadCount();
    render();
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), mark);
    renderer->Reset();
    render();
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), mark + rows * cols);
    // A size that changes the grid redraws the bands the view shows too: four of the seven rows. The event
    // loop draws the three out of sight when idle (and the band expected next), and the next frame uploads
    // them without drawing, with one tile of the band expected next into the spare set.
    scene.fixture.control.displayHeight = 700;
    render();
    EXPECT_EQ(renderer->TileCount(), 7 * cols);
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), mark + rows * cols + 4 * cols);
    const int64_t drawn = renderer->BandsAhead().drawnCount();
    while (renderer->DrawAhead()) {
    }
    EXPECT_EQ(renderer->BandsAhead().drawnCount(), drawn + 4);
    render();
    EXPECT_EQ(renderer->BandsAhead().drawnCount(), drawn + 4);
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), mark + rows * cols + 7 * cols + 1);
}

TEST_F(OpenGLRendererTest, DroppedTilesFreeTheirTexturesAndCleanUpFreesTheRest)
{
    surface->makeCurrent();
    std::set<GLuint> names;
    for (int i = 0; i < 10000; ++i) {
        // Scroll steadily, and every 500 frames change the document control's height so that the grid
        // grows or shrinks and tiles are made and dropped.
        scene.prompter->setPosition((i * 7) % 5000);
        if (i % 500 == 0)
            scene.fixture.control.displayHeight = (i / 500) % 2 ? 700 : 300;
        render();
        if (i % 500 == 0 || i % 500 == 499)
            for (int64_t t = 0; t < renderer->TileCount(); ++t)
                names.insert(renderer->TextTile(t)->TextureID());
    }
    int live = 0;
    for (GLuint name : names)
        live += glIsTexture(name) ? 1 : 0;
    // Tiles drawn texel for pixel share one sheet; only the current tiles' textures may live.
    std::set<GLuint> current;
    for (int64_t t = 0; t < renderer->TileCount(); ++t)
        current.insert(renderer->TextTile(t)->TextureID());
    EXPECT_EQ(int(current.size()), renderer->TextTilesOnSheet() ? 1 : renderer->TileCount());
    EXPECT_EQ(live, int(current.size())) << "textures of dropped tiles are still alive";

    surface->doneCurrent();
    surface->close(); // hidden, not destroyed: clean up explicitly below
    surface->makeCurrent();
    renderer->CleanUp();
    for (GLuint name : names)
        EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(renderer->TileCount(), 0);
    EXPECT_EQ(renderer->Prompter(), nullptr);
}

TEST_F(OpenGLRendererTest, NothingIsDrawnAfterCleanUpOrWithoutAScrollModel)
{
    surface->makeCurrent();
    renderer->CleanUp();
    QRT_Preferences::setColorValue(QStringLiteral("BackgroundColor"), Color::fromRGB(0x123456));
    const QImage image = frame();
    for (int y = 0; y < image.height(); y += 9)
        for (int x = 0; x < image.width(); x += 9)
            ASSERT_TRUE(frame::isColor(image.pixel(x, y), Color::fromRGB(0x123456), 1)) << x << "," << y;
}

TEST_F(OpenGLRendererTest, TextStepWithoutADocumentLeavesOnlyTheText)
{
    // A scroll model without a document: the text is left out, the other elements are drawn.
    auto bare = std::make_shared<clsPrompter>();
    bare->setWidth(400);
    bare->setHeight(300);
    bare->setCuePosition(100);
    bare->PointerType = clsPrompter::enPointerType::Arrow;
    bare->CueColor = RendererScene::kCue;
    renderer->setPrompter(bare);
    const QImage image = frame();
    EXPECT_TRUE(frame::isColor(image.pixel(35, 100), RendererScene::kCue));
    EXPECT_TRUE(frame::isColor(image.pixel(200, 150), RendererScene::kBackground));
}

TEST_F(OpenGLRendererTest, TimeBoxIsUploadedOnlyWhenTheShownSecondChanges)
{
    surface->makeCurrent();
    scene.prompter->ShowTimeElapsed = true;
    scene.prompter->Speed = 0;
    scene.prompter->Resume(); // the elapsed time runs; the text stays where it is
    render();
    const int64_t start = OpenGLTextureHB::UploadCount();
    scene.prompter->AdvancePrompter(400); // 0.4 s still shows 00:00
    render();
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), start);
    scene.prompter->AdvancePrompter(700); // 1.1 s shows 00:01
    render();
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), start + 1);
    render();
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), start + 1);
    // A new scale factor makes a new picture, which is uploaded at once.
    renderer->setScaleFactor(2);
    render();
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), start + 2);
}

TEST_F(OpenGLRendererTest, ABandDrawnAheadShowsAsADrawnOneAndNeverStale)
{
    int64_t rows = 0, cols = 0;
    OpenGLRenderer::GridSize(RendererScene::kW, RendererScene::kH, rows, cols);
    scene.prompter->Speed = 0.5;
    // Band `rows` scrolls in when the frame moves from band 0 to band 1.
    scene.prompter->setPosition(0);
    frame();
    // First the band the frame left out below the view, which comes into sight first.
    EXPECT_TRUE(renderer->DrawAhead());
    EXPECT_TRUE(renderer->BandsAhead().has(rows - 1));
    EXPECT_TRUE(renderer->DrawAhead());
    EXPECT_TRUE(renderer->BandsAhead().has(rows));
    EXPECT_FALSE(renderer->DrawAhead()) << "nothing more is expected";
    scene.prompter->setPosition(128);
    const int64_t drawn = renderer->BandsAhead().drawnCount();
    const QImage ahead = frame();
    EXPECT_EQ(renderer->BandsAhead().drawnCount(), drawn);
    renderer->Reset();
    EXPECT_TRUE(ahead == frame()) << "the band drawn ahead differs from the band drawn for the frame";

    // Going back, the band above is drawn ahead; an edit before it enters makes it stale.
    scene.prompter->Speed = -0.5;
    scene.prompter->setPosition(300);
    frame();
    EXPECT_TRUE(renderer->DrawAhead());
    EXPECT_TRUE(renderer->BandsAhead().has(1));
    for (int64_t i = 0; i < scene.fixture.doc->getParagraphCount(); ++i)
        scene.fixture.doc->getParagraph(i)->insertString(0, U"edited ");
    scene.fixture.doc->markAllParagraphsDirty();
    scene.fixture.compose();
    EXPECT_FALSE(renderer->DrawAhead()) << "drawn ahead for a layout that is gone";
    scene.prompter->setPosition(250);
    const QImage edited = frame();
    renderer->Reset();
    EXPECT_TRUE(edited == frame()) << "a band from before the edit was shown";
}

TEST_F(OpenGLRendererTest, ABandCutAheadEntersWithoutAnUploadAndNeverStale)
{
    int64_t rows = 0, cols = 0;
    OpenGLRenderer::GridSize(RendererScene::kW, RendererScene::kH, rows, cols);
    // What happens between the band being cut ahead and the frame it enters in.
    struct Change {
        const char* what;
        std::function<void(RendererScene&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](RendererScene&) {}},
        {"the margin", [](RendererScene& s) { s.prompter->Margin = 90; }},
        {"the background", [](RendererScene& s) { s.prompter->BackgroundColor = Color::fromRGB(0xFFFF80); }},
        {"an edit",
         [](RendererScene& s) {
             for (int64_t i = 0; i < s.fixture.doc->getParagraphCount(); ++i)
                 s.fixture.doc->getParagraph(i)->insertString(0, U"edited ");
             s.fixture.doc->markAllParagraphsDirty();
             s.fixture.compose();
         }},
    };
    for (const Change& c : changes) {
        RendererScene local;
        renderer->setPrompter(local.prompter);
        renderer->Reset();
        local.prompter->Speed = 0.5;
        // Scrolled up by 127 of a band: the last row of the ring shows its top 43 pixels.
        local.prompter->setPosition(127);
        frame();
        // The event loop draws band `rows` ahead; the frames after it upload it a column at a time.
        ASSERT_TRUE(renderer->DrawAhead()) << c.what;
        for (int64_t i = 0; i < cols && renderer->SpareBand() != rows; ++i)
            frame();
        ASSERT_EQ(renderer->SpareBand(), rows) << c.what;

        c.apply(local);
        local.prompter->setPosition(128 + 127);
        const int64_t before = OpenGLTextureHB::UploadCount();
        const QImage entered = frame();
        const bool unchanged = std::string(c.what) == "nothing";
        if (unchanged) {
            EXPECT_EQ(OpenGLTextureHB::UploadCount(), before) << "the band entered with an upload";
        }
        renderer->Reset();
        const QImage afresh = frame();
        // The bands shown before stay as they were drawn until the window resets the renderer; the band
        // that entered must show the state of its frame.
        const QRect band(0, int(rows - 1) * 128 - 127, RendererScene::kW, RendererScene::kH);
        EXPECT_TRUE(entered.copy(band) == afresh.copy(band))
            << "after " << c.what << ", the band cut ahead differs from one drawn afresh";
        if (unchanged) {
            EXPECT_TRUE(entered == afresh);
        }
        renderer->setPrompter(scene.prompter);
    }
}

namespace {

// The real pane with its real hidden control and a multi-page script in the real fonts, drawn at 1920 × 1080
// by the surface's renderer and by a second renderer that gives every tile a texture of its own.
class OpenGLRendererSheet : public GLSurfaceFixture {
protected:
    void SetUp() override
    {
        QRT_Preferences::setMyDict(nullptr);
        mPreferences::setShowProgress(true);
        mPreferences::setPrompterCue(PrompterPointerType::Arrow);
        GLSurfaceFixture::SetUp();
        pane = std::make_unique<realpane::Pane>(realpane::scriptRtf(40, true));
        sheet = surface->Renderer();
        tiles = std::make_unique<OpenGLRenderer>();
        tiles->Init();
        tiles->setTexturePerTile(true);
        for (OpenGLRenderer* r : {sheet, tiles.get()})
            r->setPrompter(std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &pane->prompter()));
    }

    void TearDown() override
    {
        surface->makeCurrent();
        buffer.reset();
        tiles->CleanUp();
        tiles.reset();
        pane.reset();
        GLSurfaceFixture::TearDown();
        QRT_Preferences::setMyDict(nullptr);
    }

    // One frame of w × h points at a scale, as the surface draws it, into a frame buffer of its pixels; read
    // back unless `read` is false (a frame drawn only for what drawing it leaves behind).
    QImage draw(OpenGLRenderer& r, int w, int h, double scale, bool read = true)
    {
        surface->makeCurrent();
        // One buffer serves every frame of its size: each frame clears it first.
        const QSize size(int(w * scale), int(h * scale));
        if (!buffer || buffer->size() != size)
            buffer = std::make_unique<QOpenGLFramebufferObject>(size);
        QOpenGLFramebufferObject& fbo = *buffer;
        fbo.bind();
        clsPrompter& p = pane->prompter();
        r.setScaleFactor(scale);
        r.setHorizontalMirror(p.MirrorHorizontal);
        r.setVerticalMirror(p.MirrorVertical);
        r.setShowToolbar(true);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glClearColor(1, 0, 1, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        r.Render(w, h);
        glFinish();
        fbo.release();
        return read ? fbo.toImage() : QImage();
    }

    std::unique_ptr<realpane::Pane> pane;
    OpenGLRenderer* sheet = nullptr;
    std::unique_ptr<OpenGLRenderer> tiles;
    std::unique_ptr<QOpenGLFramebufferObject> buffer;
};

} // namespace

// The sheet draws a band with one quad where the tiles drew one quad each: the frames must not differ by a
// pixel, while scrolling by fractions across band boundaries (bands entering from the spare set), mirrored
// every way, with the toolbar shown; where a texel no longer covers whole pixels (a view narrower than the
// scroll model, a screen of 1.5×) the tiles take textures of their own again, and back.
TEST_F(OpenGLRendererSheet, TheSheetDrawsEveryFrameOfTheTilesPixelForPixel)
{
    ASSERT_TRUE(pane->load(1920, 1080));
    clsPrompter& p = pane->prompter();
    p.ShowControls = true;
    p.Speed = 0.5;
    struct View {
        int w, h;
        double scale;
        bool onSheet;
    };
    const View views[] = {{1920, 1080, 1, true}, {1920, 1080, 2, true}, {1600, 900, 1, false}, {1920, 1080, 1.5, false},
                          {1920, 1080, 1, true}};
    // Large text drawn a second time comes from a cache of its coverage, which may differ from the first
    // drawing by one step of a channel: a first pass draws every band twice, the second compares.
    for (const bool compare : {false, true}) {
        for (const View& v : views) {
            for (const int m : {0, 1, 2, 3}) {
                if (v.scale != 1 && (m == 1 || m == 2))
                    continue;
                p.MirrorHorizontal = m & 1;
                p.MirrorVertical = m & 2;
                p.setPosition(std::round(0.3 * p.ScriptHeight()) + 0.4);
                p.AdvancePrompter(0);
                // 11.3 pixels a frame: fractions of a pixel, and a band boundary within the 12 frames.
                for (int i = 0; i < 12; ++i) {
                    p.setPosition(p.Position() + 11.3);
                    const QImage a = draw(*sheet, v.w, v.h, v.scale, compare);
                    const QImage b = draw(*tiles, v.w, v.h, v.scale, compare);
                    ASSERT_EQ(sheet->TextTilesOnSheet(), v.onSheet) << v.w << "x" << v.h << "@" << v.scale;
                    ASSERT_FALSE(tiles->TextTilesOnSheet());
                    if (compare) {
                        ASSERT_TRUE(a == b) << v.w << "x" << v.h << "@" << v.scale << " mirror " << m << " at "
                                            << p.Position();
                    }
                    // Between frames the event loop draws the next band ahead, as between ticks.
                    QCoreApplication::processEvents();
                }
            }
        }
    }
}

// After a Reset the first frame draws only the bands it shows and leaves the rows out of sight for later:
// every frame that follows must still show what a renderer drawing every band of the frame afresh shows,
// whether the bands left out come into sight before the event loop has drawn them (drawn by the frame that
// shows them) or after (uploaded from the bands drawn ahead), scrolling across band boundaries in every
// mirror mode, full screen and at 4K.
TEST_F(OpenGLRendererSheet, FramesAfterAResetShowWhatBandsDrawnAfreshShow)
{
    OpenGLRenderer& afresh = *tiles;
    afresh.setTexturePerTile(false);
    firstframes::Renderers r;
    r.afresh = [&](int w, int h) {
        afresh.Reset();
        return draw(afresh, w, h, 1);
    };
    r.start = [&] { sheet->Reset(); };
    r.frame = [&](int w, int h) { return draw(*sheet, w, h, 1); };
    r.onSheet = [&] { return sheet->TextTilesOnSheet(); };
    r.leftOut = [&] {
        bool leftOut = false;
        for (int64_t t = 0; t < sheet->TileCount(); ++t)
            leftOut = leftOut || sheet->TextTile(t)->iTileNo == -1;
        return leftOut;
    };
    r.finish = [] {};
    firstframes::ExpectFramesShowWhatBandsDrawnAfreshShow(*pane, r);
}
