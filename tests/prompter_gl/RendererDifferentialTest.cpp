// One scroll model, three renderers: the OpenGL and the GPU frame must equal the direct renderer's frame up
// to anti-aliasing, at real frame sizes and pixel ratios, at the script's start, middle and end, mirrored
// every way, with and without the toolbar, and after resizes, reloads and a change of screen scale. Driven
// through the real pane, its real hidden control and a real multi-page script with the real fonts.
#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "MetalGL.h"
#include "MetalRuntime.h"
#include "OpenGLRenderer.h"
#include "RealPane.h"
#include "clsPrompterDirectRenderer.h"
#include "GLSurfaceFixture.h"
#include "Graphics.h"

#include <QOpenGLFramebufferObject>
#include <cstdio>
#include <qopengl.h>

#include <gtest/gtest.h>

namespace {

// Two frames count as the same picture when at most kAllowance of their pixels (or this share of a very
// large frame) differ by more than kTolerance in some channel: the band renderers draw the cue arrow
// without anti-aliasing (8 pixels of its edge differ) and sample their 1× bands onto a 2× screen (compared
// at the frame's size in points), nothing else may differ. A misplaced overlay (the progress marker alone
// is 20 × 10, the time box 80 × 32) or a stretched or shifted text fails it.
constexpr int kTolerance = 64;
constexpr double kShare = 0.00001;
constexpr int64_t kAllowance = 120;

struct Frame {
    int w, h;
    double scale;
};

int64_t differing(const QImage& a, const QImage& b, QPoint* firstAt)
{
    int64_t n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            if (d > kTolerance) {
                if (n == 0 && firstAt)
                    *firstAt = QPoint(x, y);
                ++n;
            }
        }
    }
    return n;
}

class RendererDifferential : public GLSurfaceFixture {
protected:
    void SetUp() override
    {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::setBooleanValue(QStringLiteral("ShowProgress"), true);
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterCue"), 1);
        GLSurfaceFixture::SetUp();
        gl = surface->Renderer();
        pane = std::make_unique<realpane::Pane>(realpane::scriptRtf(40, true));
        if (MTLDeviceZNT::Instance()) {
            canvas = std::make_unique<MTLCanvas>();
            canvas->resize(64, 64);
            canvas->Open();
            gpu = canvas->Renderer();
        }
    }

    void TearDown() override
    {
        if (canvas && canvas->Renderer())
            canvas->Close();
        canvas.reset();
        pane.reset();
        // The buffer goes in the context that made it.
        surface->makeCurrent();
        buffer.reset();
        GLSurfaceFixture::TearDown();
        QRT_Preferences::setMyDict(nullptr);
    }

    // The pane's own scroll model, as a window hands it to its renderers (the pane owns it).
    std::shared_ptr<clsPrompter> model()
    {
        return std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &pane->prompter());
    }

    QImage direct(const Frame& f)
    {
        QImage image(int(f.w * f.scale), int(f.h * f.scale), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painter.scale(f.scale, f.scale);
        Graphics outer(&painter);
        std::unique_ptr<Graphics> g = outer.clip(0, 0, f.w, f.h);
        clsPrompterDirectRenderer(model()).RenderDirectlyInto_Mac(g.get(),
                                                                  clsPrompterDirectRenderer::eViewModes::Floating);
        painter.end();
        return image;
    }

    // As the surface's paint does, into a frame buffer of the frame's pixel size.
    QImage opengl(const Frame& f)
    {
        surface->makeCurrent();
        // One buffer serves every frame of its size: each frame clears it first.
        const QSize size(int(f.w * f.scale), int(f.h * f.scale));
        if (!buffer || buffer->size() != size)
            buffer = std::make_unique<QOpenGLFramebufferObject>(size);
        QOpenGLFramebufferObject& fbo = *buffer;
        fbo.bind();
        clsPrompter& p = pane->prompter();
        gl->setPrompter(model());
        gl->setScaleFactor(f.scale);
        gl->setHorizontalMirror(p.MirrorHorizontal);
        gl->setVerticalMirror(p.MirrorVertical);
        gl->setShowToolbar(true);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const Color background = p.BackgroundColor;
        glClearColor(float(background.red()) / 255.0f, float(background.green()) / 255.0f,
                     float(background.blue()) / 255.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gl->Render(f.w, f.h);
        glFinish();
        fbo.release();
        return fbo.toImage().convertToFormat(QImage::Format_RGB32);
    }

    QImage metal(const Frame& f)
    {
        clsPrompter& p = pane->prompter();
        gpu->setPrompter(model());
        gpu->setScaleFactor(f.scale);
        gpu->setHorizontalMirror(p.MirrorHorizontal);
        gpu->setVerticalMirror(p.MirrorVertical);
        gpu->setShowToolbar(true);
        canvas->View()->setDrawableSize({f.w * f.scale, f.h * f.scale});
        auto& view = *MetalRuntime::as<MetalGL::View>(canvas->View()->getHandle());
        view.draw();
        return view.presentedImage.convertToFormat(QImage::Format_RGB32);
    }

    // Compares both band renderers with the direct one; at a pixel ratio above 1 at the frame's size in
    // points, where the bands' 1× sampling is no longer seen.
    void expectSame(const Frame& f, const QString& what)
    {
        QImage reference = direct(f);
        std::vector<std::pair<const char*, QImage>> frames{{"OpenGL", opengl(f)}};
        if (gpu)
            frames.emplace_back("GPU", metal(f));
        if (f.scale != 1.0)
            reference = reference.scaled(f.w, f.h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int64_t allowed = std::max<int64_t>(kAllowance, int64_t(kShare * f.w * f.h));
        for (auto& [name, image] : frames) {
            if (f.scale != 1.0)
                image = image.scaled(f.w, f.h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            ASSERT_EQ(image.size(), reference.size()) << name;
            QPoint at(-1, -1);
            const int64_t n = differing(reference, image, &at);
            if (qEnvironmentVariableIsSet("ORVELA_DIFF_VERBOSE"))
                std::fprintf(stderr, "%s %s: %lld differ\n", name, qPrintable(what), (long long)n);
            EXPECT_LE(n, allowed) << name << " " << what.toStdString() << ": " << n << " pixels differ, first at ("
                                  << at.x() << ", " << at.y() << ")";
            if (n > allowed && qEnvironmentVariableIsSet("ORVELA_DIFF_DIR")) {
                const QString base = qEnvironmentVariable("ORVELA_DIFF_DIR") + "/" + what + "-" + name;
                reference.save(base + "-direct.png");
                image.save(base + ".png");
            }
        }
    }

    // The scroll model at a share of the script, paused at a speed so the time box shows a remaining time.
    void placeAt(double share)
    {
        clsPrompter& p = pane->prompter();
        p.AdvancePrompter(0);
        if (share >= 1)
            p.GotoEnd();
        else
            p.setPosition(std::round(share * p.ScriptHeight()));
        p.Speed = 0.5;
        p.MouseX = -1;
        p.MouseY = -1;
        p.AdvancePrompter(0);
    }

    OpenGLRenderer* gl = nullptr;
    std::unique_ptr<realpane::Pane> pane;
    std::unique_ptr<MTLCanvas> canvas;
    std::shared_ptr<MTLRenderer> gpu;
    std::unique_ptr<QOpenGLFramebufferObject> buffer;
};

QString label(const Frame& f, double share, bool h, bool v, bool toolbar)
{
    return QStringLiteral("%1x%2@%3-at%4-%5%6-%7")
        .arg(f.w)
        .arg(f.h)
        .arg(f.scale)
        .arg(share)
        .arg(h ? "H" : "")
        .arg(v ? "V" : "")
        .arg(toolbar ? "toolbar" : "bare");
}

} // namespace

TEST_F(RendererDifferential, EveryRendererDrawsTheDirectFrameAtEverySizePlaceMirrorAndToolbar)
{
    ASSERT_TRUE(pane->load(1280, 720));
    const Frame frames[] = {{1280, 720, 1}, {1920, 1080, 1}, {1920, 1080, 2}, {3840, 2160, 1}, {3840, 2160, 2}};
    for (const Frame& f : frames) {
        // The host is resized to the frame while prompting: the pane follows it once.
        pane->pane.PrompterResized(f.w, f.h);
        const bool large = f.w > 2000;
        for (const double share : {0.0, 0.5, 1.0}) {
            placeAt(share);
            for (const bool toolbar : {true, false}) {
                pane->prompter().ShowControls = toolbar;
                for (int m = 0; m < 4; ++m) {
                    const bool h = m & 1, v = m & 2;
                    // The largest frames: the unmirrored and the doubly mirrored frame suffice.
                    if (large && (m == 1 || m == 2 || !toolbar))
                        continue;
                    pane->prompter().MirrorHorizontal = h;
                    pane->prompter().MirrorVertical = v;
                    expectSame(f, label(f, share, h, v, toolbar));
                }
            }
        }
    }
}

TEST_F(RendererDifferential, ResizesReloadsAndAScaleChangeWhilePromptingKeepTheFramesEqual)
{
    ASSERT_TRUE(pane->load(1280, 720));
    placeAt(0.3);
    pane->prompter().ShowControls = true;
    for (const Frame& f : {Frame{1280, 720, 1}, Frame{1920, 1080, 1}, Frame{800, 600, 1}}) {
        pane->pane.PrompterResized(f.w, f.h);
        placeAt(0.3);
        expectSame(f, label(f, 0.3, false, false, true) + "-resized");
    }
    const Frame f{1920, 1080, 1};
    pane->pane.PrompterResized(f.w, f.h);
    placeAt(0.4);
    struct Change {
        const char* key;
        int64_t value;
    };
    for (const Change& c : {Change{"PrompterFontSize", 80}, Change{"PrompterMargin", 90}, Change{"HorizontalMirror", 0},
                            Change{"VerticalMirror", 1}}) {
        if (QByteArray(c.key).endsWith("Mirror"))
            QRT_Preferences::setBooleanValue(QString::fromLatin1(c.key), c.value != 0);
        else
            QRT_Preferences::setIntegerValue(QString::fromLatin1(c.key), c.value);
        pane->pane.Reload();
        // A reload formats the shown text again on the loading thread: the frames are compared once it is in.
        ASSERT_TRUE(testsupport::waitUntil([&] { return pane->pane.PrompterTimer() != nullptr; }, 60000));
        pane->prompter().Speed = 0.5;
        pane->prompter().AdvancePrompter(0);
        expectSame(f, QStringLiteral("reload-%1").arg(QString::fromLatin1(c.key)));
    }
    // The window moves to a screen of another scale.
    expectSame(Frame{1920, 1080, 2}, QStringLiteral("rescaled"));
    expectSame(Frame{1920, 1080, 1}, QStringLiteral("rescaled-back"));
}
