// Tests of the GPU renderer on our OpenGL 3.3 layer: the delegate machinery, the drawable's geometry and the
// mirrored viewport, the ring of text tiles, the markers, time box and toolbar, set-up failures, and frames
// read back from the drawable against the direct renderer's frame of the same scene.
#include "MTLRenderer.h"

#include "FirstFrameScroll.h"
#include "MTLCanvas.h"
#include "MessageDialogService.h"
#include "MetalGL.h"
#include "QRT_Preferences.h"
#include "RealPane.h"
#include "RendererScene.h"
#include "RuntimeException.h"
#include "clsPrompterDirectRenderer.h"
#include "mPreferences.h"

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>
#include <gtest/gtest.h>

namespace {

struct MirrorCase {
    bool horizontal, vertical;
};
const MirrorCase kMirrors[] = {{false, false}, {true, false}, {false, true}, {true, true}};

class RecordingDialogs : public MessageDialogService {
public:
    Button ShowModal(const Request& request) override
    {
        messages.push_back(request.message);
        return Button::Action;
    }
    QStringList messages;
};

class MTLRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MTLDeviceZNT::Instance())
            GTEST_SKIP() << "no OpenGL 3.3 core context";
        QRT_Preferences::setColorValue(QStringLiteral("BackgroundColor"), RendererScene::kBackground);
        dialogs = std::make_shared<RecordingDialogs>();
        MessageDialogService::setInstance(dialogs);
        canvas.resize(RendererScene::kW, RendererScene::kH);
        canvas.Open();
        renderer = canvas.Renderer();
        renderer->setPrompter(scene.prompter);
    }

    void TearDown() override
    {
        if (canvas.Renderer())
            canvas.Close();
        MessageDialogService::setInstance(nullptr);
    }

    MetalGL::View& nativeView() { return *MetalRuntime::as<MetalGL::View>(canvas.View()->getHandle()); }

    // One frame as the view's display cadence asks for it, read back from the presented drawable.
    QImage drawFrame()
    {
        nativeView().draw();
        return nativeView().presentedImage.convertToFormat(QImage::Format_RGB32);
    }

    RendererScene scene;
    std::shared_ptr<RecordingDialogs> dialogs;
    MTLCanvas canvas;
    std::shared_ptr<MTLRenderer> renderer;
};

// A renderer whose colour program does not compile.
class BrokenRenderer : public MTLRenderer {
protected:
    QString PrimitiveSource() const override { return QStringLiteral("#function vertex vertexShader\nvoid main() { x; }\n"); }
    QString TextureSource() const override
    {
        return QString(TextureShaderSource()).replace(QStringLiteral("vertexShader"), QStringLiteral("otherName"));
    }
};

} // namespace

TEST_F(MTLRendererTest, DrawableGeometryAndMirroredViewports)
{
    canvas.View()->setDrawableSize({1001, 601.5});
    EXPECT_EQ(renderer->ViewWidth(), 1001);
    EXPECT_EQ(renderer->ViewHeight(), 601);
    EXPECT_EQ(renderer->ViewCenterX(), 500.5);
    EXPECT_EQ(renderer->ViewCenterY(), 300.5);
    EXPECT_EQ(*renderer->ViewPointMB(), (MemoryBlock{0xE9, 0x03, 0, 0, 0x59, 0x02, 0, 0}));

    canvas.View()->setDrawableSize({400, 300});
    struct Case {
        bool h, v;
        double x, y, w, hh;
    };
    const Case cases[] = {{false, false, 0, 0, 400, 300},
                          {true, false, 400, 0, -400, 300},
                          {false, true, 0, 300, 400, -300},
                          {true, true, 400, 300, -400, -300}};
    for (const Case& c : cases) {
        renderer->setHorizontalMirror(c.h);
        renderer->setVerticalMirror(c.v);
        const MetalKitModule::MTLViewport vp = renderer->FrameViewport();
        EXPECT_EQ(vp.originX, c.x);
        EXPECT_EQ(vp.originY, c.y);
        EXPECT_EQ(vp.width, c.w);
        EXPECT_EQ(vp.height, c.hh);
        EXPECT_EQ(vp.znear, -1);
        EXPECT_EQ(vp.zfar, 1);
    }
    // Resizing a window's canvases resizes their views, and each renderer follows its drawable.
    QWidget window;
    auto* inner = new MTLCanvas(&window);
    inner->resize(100, 80);
    inner->Open();
    EXPECT_EQ(inner->Renderer()->ViewWidth(), 100);
    inner->resize(320, 200);
    MTLCanvas::ResizeMetalViews(&window);
    EXPECT_EQ(inner->Renderer()->ViewWidth(), 320);
    EXPECT_EQ(inner->Renderer()->ViewHeight(), 200);
    inner->Close();
}

TEST_F(MTLRendererTest, DelegateClassIsBuiltOnceAndCallbacksFindOnlyLiveWrappers)
{
    EXPECT_TRUE(renderer->HasPipelines());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(QLatin1Char('|')).toStdString();
    const int64_t cls = MTLViewDelegateZNT::RegisterClass(QStringLiteral("MyMTLRender"));
    EXPECT_NE(cls, 0);
    auto second = std::make_shared<MTLRenderer>();
    EXPECT_EQ(second->GetClass(), cls);
    EXPECT_NE(second->getHandle(), renderer->getHandle());
    EXPECT_EQ(MTLViewDelegateZNT::GetInstance(second->getHandle()), second.get());
    const int64_t gone = second->getHandle();
    second.reset();
    EXPECT_EQ(MTLViewDelegateZNT::GetInstance(gone), nullptr);
    EXPECT_EQ(MTLViewDelegateZNT::GetInstance(0), nullptr);
    // A name the run time already knows is used as it is.
    EXPECT_EQ(MTLViewDelegateZNT::RegisterClass(QStringLiteral("NSObject")),
              MetalRuntime::NSClassFromString(QStringLiteral("NSObject")));

    struct EmptyName : MTLViewDelegateZNT {
        EmptyName() : MTLViewDelegateZNT(QString()) {}
    };
    try {
        EmptyName e;
        FAIL() << "an empty class name registered";
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Failed to register new class  with Objective C Runtime"));
    }
}

TEST_F(MTLRendererTest, SetUpFailuresAreShownAndTheFrameStaysClear)
{
    auto broken = std::make_shared<BrokenRenderer>();
    broken->AttachView(canvas.View());
    EXPECT_EQ(dialogs->messages,
              QStringList({QStringLiteral("Failed to load shader library"), QStringLiteral("Failed to create vertex function")}));
    EXPECT_FALSE(broken->HasPipelines());
    broken->setPrompter(scene.prompter);
    scene.prompter->PointerType = clsPrompter::enPointerType::Arrow;
    const QImage image = drawFrame(); // the view's delegate is now the broken renderer: clear colour only
    EXPECT_TRUE(frame::isColor(image.pixel(35, 100), RendererScene::kBackground));
    EXPECT_TRUE(frame::isColor(image.pixel(200, 20), RendererScene::kBackground));
    broken->CleanUp();
}

TEST_F(MTLRendererTest, TileRingPlacesAndReusesBands)
{
    scene.fixture.control.displayWidth = 500;
    canvas.View()->setDrawableSize({500, 300});
    scene.prompter->setPosition(1000);
    drawFrame();
    ASSERT_EQ(renderer->Tiles().size(), 16u);
    const auto& tiles = renderer->Tiles();
    EXPECT_EQ(tiles[12]->iTileNo, 7 * 4) << "band 7 in slot 3";
    EXPECT_EQ(tiles[13]->iTileNo, 7 * 4 + 1);
    EXPECT_EQ(tiles[0]->iTileNo, 8 * 4) << "band 8 in slot 0";
    // Band 7 is row 0: its top edge is 104 points above the view's top (y upward from the centre).
    EXPECT_EQ(tiles[12]->RenderY1(), 150.0 + 104.0);
    EXPECT_EQ(tiles[12]->RenderX1(), -250.0);
    EXPECT_EQ(tiles[13]->RenderX1(), -250.0 + 128.0);

    const int64_t before = renderer->BandsDrawn();
    scene.prompter->setPosition(1130);
    drawFrame();
    EXPECT_EQ(renderer->BandsDrawn() - before, 1) << "only band 11 enters the ring";
    EXPECT_EQ(tiles[12]->iTileNo, 11 * 4) << "band 11 takes slot 3";

    struct Pos {
        double position;
        int64_t slotOfTopBand, topBand;
        double topY;
    };
    const Pos positions[] = {{127.6, 1, 1, 150.0}, {127.4, 0, 0, 150.0 + 127.0}};
    for (const Pos& p : positions) {
        renderer->Reset();
        scene.prompter->setPosition(p.position);
        drawFrame();
        const MTLTileHB& top = *renderer->Tiles()[size_t(p.slotOfTopBand * 4)];
        EXPECT_EQ(top.iTileNo, p.topBand * 4) << p.position;
        EXPECT_EQ(top.RenderY1(), p.topY) << p.position;
    }

    // Scrolled above the script's start: every band gets a slot inside the ring (a negative slot would
    // index before the ring's start).
    const struct {
        double position;
        int64_t K;
    } above[] = {{-10.0, 0}, {-300.0, -2}, {-1000.0, -7}};
    for (const auto& a : above) {
        scene.prompter->setPosition(a.position);
        drawFrame();
        // The bands out of sight come when the event loop is idle.
        while (renderer->DrawAhead()) {
        }
        std::set<int64_t> held;
        for (size_t slot = 0; slot < 4; ++slot)
            held.insert(renderer->Tiles()[slot * 4]->iTileNo);
        EXPECT_EQ(held, (std::set<int64_t>{4 * a.K, 4 * (a.K + 1), 4 * (a.K + 2), 4 * (a.K + 3)})) << a.position;
    }
}

TEST_F(MTLRendererTest, TilesWhollyOutsideTheDrawableAreNotDrawn)
{
    // 512 points wide: the ring's fifth column starts at the drawable's right edge; its four rows cover the
    // 300 rows of the drawable, the fourth only when the top band is partly scrolled out. Tiles of their own
    // are drawn one by one; on the sheet a band's tiles are one quad.
    scene.fixture.control.displayWidth = 512;
    canvas.View()->setDrawableSize({512, 300});
    struct Case {
        double position;
        int64_t drawnRows;
    };
    const Case cases[] = {{0, 3}, {100, 4}, {128, 3}, {-200, 2}};
    for (const bool perTile : {true, false}) {
        renderer->setTexturePerTile(perTile);
        for (const bool mirrored : {false, true}) {
            renderer->setHorizontalMirror(mirrored);
            renderer->setVerticalMirror(mirrored);
            for (const Case& c : cases) {
                scene.prompter->setPosition(c.position);
                const int64_t before = MetalGL::RenderCommandEncoder::draws;
                const QImage frame = drawFrame();
                EXPECT_EQ(renderer->TextTilesOnSheet(), !perTile);
                EXPECT_EQ(MetalGL::RenderCommandEncoder::draws - before, c.drawnRows * (perTile ? 4 : 1))
                    << c.position << " " << mirrored << " " << perTile;
                ASSERT_EQ(renderer->Tiles().size(), 20u);
                // Every ring tile is still placed, the undrawn ones beyond the edges.
                EXPECT_EQ(renderer->Tiles()[4]->RenderX1(), 256.0);
                EXPECT_EQ(frame.size(), QSize(512, 300));
            }
        }
    }
}

TEST_F(MTLRendererTest, TimeBoxFollowsTheScaleAndItsSecond)
{
    const struct {
        int64_t secs;
        const char* text;
    } times[] = {{59, "00:59"}, {60, "01:00"}, {6000, "100:00"}, {3725, "62:05"}};
    for (const auto& t : times)
        EXPECT_EQ(clsPrompter::FormatTimeBox(t.secs), QString::fromLatin1(t.text));

    scene.prompter->ShowTimeElapsed = true;
    renderer->setScaleFactor(2);
    canvas.View()->setDrawableSize({800, 600});
    drawFrame();
    ASSERT_NE(renderer->TimePicture(), nullptr);
    EXPECT_EQ(renderer->TimePicture()->width(), 160);
    EXPECT_EQ(renderer->TimePicture()->height(), 64);
    EXPECT_EQ(renderer->TimeTexture()->ImageWidth(), 160);

    renderer->setScaleFactor(1);
    canvas.View()->setDrawableSize({400, 300});
    const QImage image = drawFrame();
    EXPECT_EQ(renderer->TimePicture()->width(), 80);
    const Color fill = Color::fromRGB(0x242D24);
    const Color border = Color::fromRGB(0xE2DFD6);
    EXPECT_TRUE(frame::isColor(image.pixel(323, 28), fill, 8));
    EXPECT_TRUE(frame::isColor(image.pixel(320, 16), border, 40)) << "left border " << std::hex << image.pixel(320, 16);
    EXPECT_FALSE(frame::isColor(image.pixel(317, 28), fill, 8));
    EXPECT_FALSE(frame::isColor(image.pixel(323, 34), fill, 8));
}

TEST_F(MTLRendererTest, TextAndMarkersMatchTheDirectRendererMirroredOrNot)
{
    scene.prompter->PointerType = clsPrompter::enPointerType::Arrow;
    scene.prompter->ShowProgress = true;
    scene.setScriptPosition(1.0);
    scene.prompter->setPosition(0); // the text at the cue; the progress marker stays at the end

    QImage reference(RendererScene::kW, RendererScene::kH, QImage::Format_RGB32);
    {
        QPainter painter(&reference);
        Graphics g(&painter);
        clsPrompterDirectRenderer(scene.prompter).RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::Floating);
    }
    const QRect textArea(60, 0, 300, 300); // the script's tiles, clear of the markers
    for (const MirrorCase& m : kMirrors) {
        renderer->setHorizontalMirror(m.horizontal);
        renderer->setVerticalMirror(m.vertical);
        const QImage image = drawFrame();
        const char* flags = m.horizontal ? (m.vertical ? "both" : "horizontal") : (m.vertical ? "vertical" : "none");
        int differing = 0;
        int textPixels = 0;
        for (int y = textArea.top(); y <= textArea.bottom(); ++y)
            for (int x = textArea.left(); x <= textArea.right(); ++x) {
                const QRgb want = reference.pixel(x, y);
                const QRgb got = image.pixel(frame::mirrored(QPoint(x, y), m.horizontal, m.vertical, 400, 300));
                textPixels += frame::isText(want);
                if (std::abs(qRed(got) - qRed(want)) > 40 || std::abs(qGreen(got) - qGreen(want)) > 40 ||
                    std::abs(qBlue(got) - qBlue(want)) > 40)
                    ++differing;
            }
        ASSERT_GT(textPixels, 200);
        EXPECT_LT(differing, textArea.width() * textArea.height() / 200) << flags;

        auto at = [&](int x, int y) { return image.pixel(frame::mirrored(QPoint(x, y), m.horizontal, m.vertical, 400, 300)); };
        // The chevrons: tips on the cue line at 40 and 53 points, arms 14 points above and below.
        EXPECT_TRUE(frame::isColor(at(38, 100), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(51, 100), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(22, 113), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(22, 87), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(41, 100), RendererScene::kBackground)) << flags;
        EXPECT_TRUE(frame::isColor(at(20, 100), RendererScene::kBackground)) << flags;
        // The progress marker at the end: 20 × 10 points, its top 10 points above the bottom.
        EXPECT_TRUE(frame::isColor(at(1, 291), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(18, 298), RendererScene::kCue)) << flags;
        EXPECT_TRUE(frame::isColor(at(10, 288), RendererScene::kBackground)) << flags;
        EXPECT_TRUE(frame::isColor(at(22, 295), RendererScene::kBackground)) << flags;
    }
}

TEST_F(MTLRendererTest, ToolbarStaysUprightAndTheProgressTravelsBelowIt)
{
    scene.addToolbar();
    scene.prompter->ShowProgress = true;
    renderer->setShowToolbar(true);
    scene.setScriptPosition(0);
    for (const MirrorCase& m : kMirrors) {
        renderer->setHorizontalMirror(m.horizontal);
        renderer->setVerticalMirror(m.vertical);
        const QImage image = drawFrame();
        EXPECT_TRUE(frame::isColor(image.pixel(10, 10), Color::fromRGB(0xFF0000))) << m.horizontal << m.vertical;
        EXPECT_TRUE(frame::isColor(image.pixel(390, 40), Color::fromRGB(0x0000FF))) << m.horizontal << m.vertical;
        auto at = [&](int x, int y) { return image.pixel(frame::mirrored(QPoint(x, y), m.horizontal, m.vertical, 400, 300)); };
        if (!m.vertical) { // mirrored vertically, the marker's place is under the upright toolbar
            EXPECT_TRUE(frame::isColor(at(10, 55), RendererScene::kCue)) << m.horizontal << m.vertical;
            EXPECT_TRUE(frame::isColor(at(10, 65), RendererScene::kBackground)) << m.horizontal << m.vertical;
        }
    }
}

TEST_F(MTLRendererTest, CleanUpReleasesEverythingAndLaterFramesDrawNothing)
{
    drawFrame();
    ASSERT_FALSE(renderer->Tiles().empty());
    const auto tile = renderer->Tiles()[0];
    const auto texture = tile->Texture();
    ASSERT_NE(texture, nullptr);
    const int64_t view = canvas.View()->getHandle();
    canvas.Close();
    EXPECT_EQ(MetalRuntime::as<MetalGL::View>(view), nullptr) << "the native view and its drawables are released";
    EXPECT_EQ(canvas.Renderer(), nullptr);
    EXPECT_EQ(renderer->Tiles().size(), 0u);
    EXPECT_EQ(tile->Texture(), nullptr);
    EXPECT_EQ(texture->width(), 0) << "the tile's native texture is released";
    EXPECT_EQ(renderer->Prompter(), nullptr);
    const int64_t handle = renderer->getHandle();
    renderer.reset();
    EXPECT_EQ(MTLViewDelegateZNT::GetInstance(handle), nullptr);
    EXPECT_THROW(canvas.Close(), NilObjectException);
}

// A prompter window opened and closed again, as a user does many times in a session, leaves none of the
// GPU layer's heavy objects behind: shader libraries and their functions, pipelines (the driver keeps each
// program's compiled code while it lives), their descriptors, textures.
TEST_F(MTLRendererTest, OpeningAndClosingAgainLeavesNoProgramOrTextureBehind)
{
    const auto heavy = [] {
        return MetalRuntime::liveObjects([](const MetalRuntime::Object& o) {
            return dynamic_cast<const MetalGL::Library*>(&o) || dynamic_cast<const MetalGL::Function*>(&o) ||
                   dynamic_cast<const MetalGL::RenderPipelineState*>(&o) ||
                   dynamic_cast<const MetalGL::RenderPipelineDescriptor*>(&o) ||
                   dynamic_cast<const MetalGL::ColorAttachment*>(&o) || dynamic_cast<const MetalGL::Texture*>(&o);
        });
    };
    canvas.Close();
    MetalRuntime::drainAutoreleasePool();
    const size_t closed = heavy();
    for (int i = 0; i < 3; ++i) {
        MTLCanvas other;
        other.resize(RendererScene::kW, RendererScene::kH);
        other.Open();
        ASSERT_TRUE(other.Renderer()->HasPipelines());
        other.Renderer()->setPrompter(scene.prompter);
        MetalRuntime::as<MetalGL::View>(other.View()->getHandle())->draw();
        EXPECT_GT(heavy(), closed + 3) << "an open window holds its pipelines and tiles";
        other.Close();
        MetalRuntime::drainAutoreleasePool();
        EXPECT_EQ(heavy(), closed) << "after opening " << i + 1;
    }
}

TEST_F(MTLRendererTest, CueAdjustmentMarkerFlipsOnlyOutsideTheTalentWindow)
{
    scene.prompter->MouseX = 10;
    scene.prompter->MouseY = 200;
    renderer->setVerticalMirror(true);
    struct Case {
        int64_t mode;
        int y;
    };
    for (const Case& c : {Case{MTLRenderer::Floating, 200}, Case{MTLRenderer::Talent, 99}}) {
        renderer->ViewMode = c.mode;
        const QImage image = drawFrame();
        EXPECT_TRUE(frame::colorNearRow(image, 200, c.y, RendererScene::kCue)) << c.mode; // the line
        EXPECT_TRUE(frame::colorNearRow(image, 35, c.y, RendererScene::kCue)) << c.mode;  // its chevron
        EXPECT_FALSE(frame::colorNearRow(image, 200, 299 - c.y, RendererScene::kCue)) << c.mode;
    }
}

TEST_F(MTLRendererTest, ResetRedrawsEveryBandAndTheTimePictureOnlyWhenAsked)
{
    scene.prompter->ShowTimeElapsed = true;
    drawFrame();
    const int64_t bands = renderer->BandsDrawn();
    const Picture* picture = renderer->TimePicture().get();
    drawFrame();
    EXPECT_EQ(renderer->BandsDrawn(), bands) << "a still script draws no band again";
    renderer->Reset();
    renderer->Reset();
    drawFrame();
    EXPECT_EQ(renderer->BandsDrawn(), 2 * bands) << "Reset, twice or once, redraws each band once";
    EXPECT_EQ(renderer->TimePicture().get(), picture) << "the time picture is redrawn in place";
}

TEST_F(MTLRendererTest, SourceRendererDrawsTheTextLayer)
{
    // The talent view's renderer draws the script; this renderer shows its text layer with its own markers.
    MTLCanvas talentCanvas;
    talentCanvas.resize(RendererScene::kW, RendererScene::kH);
    talentCanvas.Open();
    auto talent = talentCanvas.Renderer();
    talent->setPrompter(scene.prompter);
    renderer->SetupSource(talent);
    renderer->ViewMode = MTLRenderer::FullScreenWithTalent;
    const QImage image = drawFrame();
    EXPECT_TRUE(renderer->Tiles().empty()) << "this renderer keeps no tiles of its own";
    EXPECT_EQ(talent->Tiles().size(), 16u);
    int n = 0;
    frame::centroid(image, frame::isText, QRect(60, 0, 300, 300), &n);
    EXPECT_GT(n, 200);
    talentCanvas.Close();
}

TEST_F(MTLRendererTest, APipelineThatCannotBeBuiltIsReported)
{
    struct StageMixUp : MTLRenderer {
        QString TextureSource() const override
        {
            // "vertexShader" compiles, but as a fragment stage: no pipeline can be made of it.
            return QString(TextureShaderSource())
                .replace(QStringLiteral("#function vertex vertexShader"), QStringLiteral("#function vertex unused"))
                + QStringLiteral("#function fragment vertexShader\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
        }
    };
    auto r = std::make_shared<StageMixUp>();
    r->AttachView(canvas.View());
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("failed to create pipeline state")});
    EXPECT_FALSE(r->HasPipelines());
    r->CleanUp();
}

TEST_F(MTLRendererTest, TheShownFrameIsReadBackOnceWhenAskedForAndStaysWhileTheNextIsDrawn)
{
    scene.prompter->PointerType = clsPrompter::enPointerType::Arrow;
    nativeView().draw();
    const int64_t readBacks = MetalGL::Drawable::readBacks;
    EXPECT_FALSE(nativeView().presentedImage.isNull());

    // A pass that is not presented goes into another drawable: the frame shown is still the last presented.
    canvas.View()->setClearColor({1, 0, 1, 1});
    const auto buffer = canvas.View()->CommandQueue()->commandBuffer();
    const auto encoder = buffer->renderCommandEncoderWithDescriptor(canvas.View()->currentRenderPassDescriptor());
    ASSERT_NE(encoder, nullptr);
    encoder->endEncoding();
    buffer->commit();
    MetalRuntime::drainAutoreleasePool();
    const QImage shown = nativeView().presentedImage.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(frame::isColor(shown.pixel(38, 100), RendererScene::kCue));
    EXPECT_TRUE(frame::isColor(shown.pixel(20, 100), RendererScene::kBackground)) << "not the pass's magenta";
    EXPECT_EQ(MetalGL::Drawable::readBacks, readBacks + 1);
    EXPECT_EQ(nativeView().presentedImage.convertToFormat(QImage::Format_RGB32), shown);
    EXPECT_EQ(MetalGL::Drawable::readBacks, readBacks + 1) << "a frame is read back once";

    // Frames nobody shows or asks for stay on the GPU; the one asked for is read back.
    scene.prompter->setPosition(200);
    nativeView().draw();
    nativeView().draw();
    EXPECT_EQ(MetalGL::Drawable::readBacks, readBacks + 1);
    const QImage moved = drawFrame();
    EXPECT_EQ(MetalGL::Drawable::readBacks, readBacks + 2);
    EXPECT_NE(moved, shown) << "the script moved";
}

TEST_F(MTLRendererTest, TheViewDrawsOnItsOwnCadenceWhileShown)
{
    ASSERT_TRUE(nativeView().presentedImage.isNull()) << "no frame before the canvas is shown";
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !nativeView().presentedImage.isNull(); }, 2000));
    canvas.hide();
}

namespace {

// The real pane with its real hidden control and a multi-page script in the real fonts, drawn at 1920 × 1080
// by a canvas's renderer, which puts its tiles on the sheet where it can, and by a second canvas's renderer
// that gives every tile a texture of its own.
class MTLRendererSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MTLDeviceZNT::Instance())
            GTEST_SKIP() << "no OpenGL 3.3 core context";
        QRT_Preferences::setMyDict(nullptr);
        mPreferences::setShowProgress(true);
        mPreferences::setPrompterCue(PrompterPointerType::Arrow);
        pane = std::make_unique<realpane::Pane>(realpane::scriptRtf(40, true));
        for (MTLCanvas* c : {&sheetCanvas, &tilesCanvas}) {
            c->resize(64, 64);
            c->Open();
            c->Renderer()->setPrompter(std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &pane->prompter()));
            c->Renderer()->setShowToolbar(true);
        }
        sheet = sheetCanvas.Renderer();
        tiles = tilesCanvas.Renderer();
        tiles->setTexturePerTile(true);
    }

    void TearDown() override
    {
        for (MTLCanvas* c : {&sheetCanvas, &tilesCanvas})
            if (c->Renderer())
                c->Close();
        pane.reset();
        QRT_Preferences::setMyDict(nullptr);
    }

    // One frame of w × h points at a scale, as the view's display cadence asks for it; read back unless
    // `read` is false (a frame drawn only for what drawing it leaves behind).
    QImage draw(MTLCanvas& canvas, int w, int h, double scale, bool read = true)
    {
        const clsPrompter& p = pane->prompter();
        MTLRenderer& r = *canvas.Renderer();
        r.setScaleFactor(scale);
        r.setHorizontalMirror(p.MirrorHorizontal);
        r.setVerticalMirror(p.MirrorVertical);
        canvas.View()->setDrawableSize({w * scale, h * scale});
        auto& view = *MetalRuntime::as<MetalGL::View>(canvas.View()->getHandle());
        view.draw();
        return read ? view.presentedImage.image().copy() : QImage();
    }

    std::unique_ptr<realpane::Pane> pane;
    MTLCanvas sheetCanvas;
    MTLCanvas tilesCanvas;
    std::shared_ptr<MTLRenderer> sheet;
    std::shared_ptr<MTLRenderer> tiles;
};

} // namespace

// The sheet draws a band with one quad where the tiles drew one quad each: the frames must not differ by a
// pixel, while scrolling by fractions across band boundaries (bands entering from the spare row), mirrored
// every way, with the toolbar shown; at a screen of 1.5× a texel no longer covers one pixel and the tiles
// take textures of their own, and back. So do they once an operator's view of another size shows the text.
TEST_F(MTLRendererSheet, TheSheetDrawsEveryFrameOfTheTilesPixelForPixel)
{
    ASSERT_TRUE(pane->load(1920, 1080));
    clsPrompter& p = pane->prompter();
    p.ShowControls = true;
    p.Speed = 0.5;
    struct View {
        double scale;
        bool onSheet;
    };
    const View views[] = {{1, true}, {1.5, false}, {1, true}};
    // Large text drawn a second time comes from a cache of its coverage, which may differ from the first
    // drawing by one step of a channel: a first pass draws every band twice, the second compares.
    const auto scroll = [&](bool compare, bool everyMirror, const std::function<void(int)>& frame) {
        for (int m = 0; m < 4; ++m) {
            if (!everyMirror && (m == 1 || m == 2))
                continue;
            p.MirrorHorizontal = m & 1;
            p.MirrorVertical = m & 2;
            p.setPosition(std::round(0.3 * p.ScriptHeight()) + 0.4);
            p.AdvancePrompter(0);
            // 11.3 pixels a frame: fractions of a pixel, and a band boundary within the 12 frames.
            for (int i = 0; i < 12; ++i) {
                p.setPosition(p.Position() + 11.3);
                frame(compare ? m : -1);
                // Between frames the event loop draws the next band ahead, as between ticks.
                QCoreApplication::processEvents();
            }
        }
    };
    for (const bool compare : {false, true}) {
        for (const View& v : views) {
            scroll(compare, v.scale == 1, [&](int m) {
                const QImage a = draw(sheetCanvas, 1920, 1080, v.scale, m >= 0);
                const QImage b = draw(tilesCanvas, 1920, 1080, v.scale, m >= 0);
                ASSERT_EQ(sheet->TextTilesOnSheet(), v.onSheet) << "@" << v.scale;
                ASSERT_FALSE(tiles->TextTilesOnSheet());
                if (m >= 0) {
                    ASSERT_EQ(a.size(), QSize(int(1920 * v.scale), int(1080 * v.scale)));
                    ASSERT_TRUE(a == b) << "@" << v.scale << " mirror " << m << " at " << p.Position();
                }
            });
        }
    }

    // Dual-screen: an operator's view of 960 × 540 shows the talent renderer's text, scaled down. From
    // then on the talent's tiles keep textures of their own, and both views stay what the tiles show.
    MTLCanvas operatorOfSheet;
    MTLCanvas operatorOfTiles;
    for (auto [view, source] : {std::pair{&operatorOfSheet, sheet}, std::pair{&operatorOfTiles, tiles}}) {
        view->resize(64, 64);
        view->Open();
        view->Renderer()->setPrompter(sheet->Prompter());
        view->Renderer()->setShowToolbar(true);
        view->Renderer()->ViewMode = MTLRenderer::FullScreenWithTalent;
        view->Renderer()->SetupSource(source);
    }
    p.MirrorHorizontal = false;
    p.MirrorVertical = false;
    for (const bool compare : {false, true}) {
        p.setPosition(std::round(0.3 * p.ScriptHeight()) + 0.4);
        for (int i = 0; i < 12; ++i) {
            p.setPosition(p.Position() + 11.3);
            const QImage talentA = draw(sheetCanvas, 1920, 1080, 1);
            const QImage talentB = draw(tilesCanvas, 1920, 1080, 1);
            const QImage operatorA = draw(operatorOfSheet, 960, 540, 1);
            const QImage operatorB = draw(operatorOfTiles, 960, 540, 1);
            EXPECT_FALSE(sheet->TextTilesOnSheet());
            if (compare) {
                ASSERT_TRUE(talentA == talentB) << "talent at " << p.Position();
                ASSERT_TRUE(operatorA == operatorB) << "operator at " << p.Position();
            }
            QCoreApplication::processEvents();
        }
    }
    operatorOfSheet.Close();
    operatorOfTiles.Close();
}

// A new renderer's first frame draws only the bands it shows and leaves the rows out of sight for later: every
// frame that follows must still show what a renderer drawing every band of the frame afresh shows, whether
// the bands left out come into sight before the event loop has drawn them (drawn by the frame that shows
// them) or after (drawn into their slots between frames), scrolling across band boundaries in every mirror
// mode, full screen and at 4K.
TEST_F(MTLRendererSheet, FramesOfANewRendererShowWhatBandsDrawnAfreshShow)
{
    MTLRenderer& afresh = *tiles;
    afresh.setTexturePerTile(false);
    std::unique_ptr<MTLCanvas> opened;
    firstframes::Renderers r;
    r.afresh = [&](int w, int h) {
        afresh.Reset();
        QImage frame = draw(tilesCanvas, w, h, 1);
        EXPECT_TRUE(afresh.TextTilesOnSheet());
        return frame;
    };
    r.start = [&] {
        opened = std::make_unique<MTLCanvas>();
        opened->resize(64, 64);
        opened->Open();
        opened->Renderer()->setPrompter(sheet->Prompter());
        opened->Renderer()->setShowToolbar(true);
    };
    r.frame = [&](int w, int h) { return draw(*opened, w, h, 1); };
    r.onSheet = [&] { return opened->Renderer()->TextTilesOnSheet(); };
    r.leftOut = [&] {
        const auto& ring = opened->Renderer()->Tiles();
        return std::any_of(ring.begin(), ring.end(), [](const auto& t) { return t->iTileNo == -1; });
    };
    r.finish = [&] {
        opened->Close();
        opened.reset();
    };
    firstframes::ExpectFramesShowWhatBandsDrawnAfreshShow(*pane, r);
    if (opened)
        opened->Close();
}
