// Prompter frames of 1920 × 1080 while the script scrolls: the OpenGL renderer and the direct renderer beside
// QTextDocument drawing the same scrolled viewport of the same script with a painter.
#include "BenchScript.h"
#include "FakeControl.h"
#include "Graphics.h"
#include "OpenGLRenderer.h"
#include "OpenGLTextureHB.h"
#include "Picture.h"
#include "clsPrompter.h"
#include "clsPrompterDirectRenderer.h"
#include "clsPrompterDoc.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <qopengl.h>

#include <memory>

namespace {

constexpr int64_t kFrameWidth = 1920;
constexpr int64_t kFrameHeight = 1080;
constexpr int64_t kMargin = 40;
constexpr int64_t kWords = 10000;
// Pixels the script moves each frame: about 100 pixels a second at 50 frames a second.
constexpr double kStep = 2;

// The script laid out as the prompter lays out its copy: one tall page as wide as the frame less the margins.
struct PrompterScript {
    PrompterScript()
    {
        control.displayWidth = kFrameWidth;
        control.displayHeight = kFrameHeight;
        doc = std::make_shared<clsPrompterDoc>(&control, Color::white());
        control.doc = doc.get();
        doc->clearParagraphs();
        buildModel(BenchScript::generate(kWords), &control, *doc);
        doc->setMargins(0, 0, 0, 0);
        doc->setPageWidth(double(kFrameWidth - 2 * kMargin) / 72.0);
        doc->markAllParagraphsDirty();
        doc->compose();

        prompter = std::make_shared<clsPrompter>();
        prompter->SetDocument(doc);
        prompter->setWidth(kFrameWidth);
        prompter->setHeight(kFrameHeight);
        prompter->setCuePosition(kFrameHeight / 3);
        prompter->Margin = kMargin;
        prompter->MouseX = -1;
        prompter->MouseY = -1;
        prompter->AdvancePrompter(0);
    }

    // Scrolls the model by one frame's step, from the top again near the end.
    void advance()
    {
        double next = prompter->Position() + kStep;
        if (next > prompter->ScriptHeight() - double(kFrameHeight))
            next = 0;
        prompter->setPosition(next);
    }

    FakeControl control;
    std::shared_ptr<clsPrompterDoc> doc;
    std::shared_ptr<clsPrompter> prompter;
};

PrompterScript& sharedScript()
{
    static PrompterScript script;
    return script;
}

// An OpenGL context current on an off-screen surface with a 1920 × 1080 frame buffer bound.
struct GLTarget {
    GLTarget()
    {
        surface.create();
        if (!context.create())
            return;
        if (!context.makeCurrent(&surface))
            return;
        fbo = std::make_unique<QOpenGLFramebufferObject>(int(kFrameWidth), int(kFrameHeight));
        if (!fbo->isValid() || !fbo->bind())
            fbo.reset();
    }
    ~GLTarget()
    {
        if (fbo)
            fbo.reset();
        context.doneCurrent();
    }
    bool ok() const { return fbo != nullptr; }

    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
};

// Steady scrolling: most frames redraw only the band that scrolls in. Counts texture uploads per frame.
void PrompterFrameGL(benchmark::State& state)
{
    PrompterScript& s = sharedScript();
    GLTarget target;
    if (!target.ok()) {
        state.SkipWithError("no OpenGL context on this display");
        return;
    }
    OpenGLRenderer renderer;
    renderer.Init();
    renderer.setPrompter(s.prompter);
    s.prompter->setPosition(0);
    renderer.Render(kFrameWidth, kFrameHeight); // the cold frame fills the band ring
    glFinish();
    const int64_t uploadsBefore = OpenGLTextureHB::UploadCount();
    for (auto _ : state) {
        s.advance();
        renderer.Render(kFrameWidth, kFrameHeight);
        glFinish();
    }
    state.counters["uploads_per_frame"] =
        double(OpenGLTextureHB::UploadCount() - uploadsBefore) / double(state.iterations());
    renderer.CleanUp();
}

// A frame after Reset: every band drawn and uploaded again, as after a font change or a resize.
void PrompterFrameGLCold(benchmark::State& state)
{
    PrompterScript& s = sharedScript();
    GLTarget target;
    if (!target.ok()) {
        state.SkipWithError("no OpenGL context on this display");
        return;
    }
    OpenGLRenderer renderer;
    renderer.Init();
    renderer.setPrompter(s.prompter);
    s.prompter->setPosition(0);
    for (auto _ : state) {
        renderer.Reset();
        renderer.Render(kFrameWidth, kFrameHeight);
        glFinish();
    }
    renderer.CleanUp();
}

// The direct renderer: the whole frame drawn with the painter every time.
void PrompterFrameDirect(benchmark::State& state)
{
    PrompterScript& s = sharedScript();
    clsPrompterDirectRenderer renderer(s.prompter);
    QImage image(int(kFrameWidth), int(kFrameHeight), QImage::Format_RGB32);
    s.prompter->setPosition(0);
    for (auto _ : state) {
        s.advance();
        QPainter painter(&image);
        Graphics g(&painter);
        renderer.RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::FullScreen);
    }
}

// The counterpart: QTextDocument draws the same script's scrolled viewport at the same width.
void PrompterFrameText(benchmark::State& state)
{
    QTextDocument document;
    buildTextDocument(BenchScript::generate(kWords), document);
    document.setTextWidth(double(kFrameWidth - 2 * kMargin));
    const double height = document.size().height();
    QImage image(int(kFrameWidth), int(kFrameHeight), QImage::Format_RGB32);
    double position = 0;
    for (auto _ : state) {
        position += kStep;
        if (position > height - double(kFrameHeight))
            position = 0;
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.translate(double(kMargin), -position);
        document.drawContents(&painter, QRectF(0, position, double(kFrameWidth - 2 * kMargin), double(kFrameHeight)));
    }
}

} // namespace

void registerPrompterBenchmarks()
{
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("PrompterFrame/1920x1080/model", PrompterFrameGL)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("PrompterFrame/1920x1080/QTextDocument", PrompterFrameText)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("PrompterFrameCold/1920x1080/model", PrompterFrameGLCold)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("PrompterFrameDirect/1920x1080/model", PrompterFrameDirect)->Unit(benchmark::kMicrosecond);
}
