// Prompter frames while the script scrolls, at 1920 × 1080 and 3840 × 2160: the OpenGL, the GPU and the
// direct renderer beside QTextDocument drawing the same scrolled viewport of the same 40,000-word script,
// each as the median and the 99th percentile of 600 frames (300 of the largest), upright and mirrored, in the floating and the
// full-screen window, and both views of dual-screen prompting a tick. The event loop runs between frames
// (untimed), as it does between the animation timer's ticks. Also the first frame after a reset or of a new
// renderer, the memory a GPU canvas leaves once closed, the memory and the processor time a prompting run
// costs, and the longest hold of the main thread while the real pane loads that script.
#include "BenchScript.h"
#include "FakeControl.h"
#include "FormattedText.h"
#include "Graphics.h"
#include "NullPrompterWindow.h"
#include "IScript.h"
#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "MTLViewZNT.h"
#include "MetalGL.h"
#include "MetalRuntime.h"
#include "OpenGLRenderer.h"
#include "OpenGLTextureHB.h"
#include "Picture.h"
#include "PrompterTextControl.h"
#include "ccScriptPrompter.h"
#include "clsPrompter.h"
#include "clsPrompterDirectRenderer.h"
#include "clsPrompterDoc.h"
#include "clsPrompterToolbar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <qopengl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>
#include <vector>

#include <fstream>
#include <memory>

namespace {

constexpr int64_t kMargin = 40;
constexpr int64_t kWords = 40000;
constexpr int64_t kFrames = 600;
// Pixels the script moves each frame: about 100 pixels a second at 50 frames a second.
constexpr double kStep = 2;

struct FrameSize {
    int64_t w, h;
};

// The script laid out as the prompter lays out its copy: one tall page as wide as the frame less the margins.
struct PrompterScript {
    explicit PrompterScript(FrameSize size)
        : frame(size)
    {
        control.displayWidth = size.w;
        control.displayHeight = size.h;
        doc = std::make_shared<clsPrompterDoc>(&control, Color::white());
        control.doc = doc.get();
        doc->clearParagraphs();
        buildModel(BenchScript::generate(kWords), &control, *doc);
        doc->setMargins(0, 0, 0, 0);
        doc->setPageWidth(double(size.w - 2 * kMargin) / 72.0);
        doc->markAllParagraphsDirty();
        doc->compose();

        prompter = std::make_shared<clsPrompter>();
        prompter->SetDocument(doc);
        prompter->setWidth(size.w);
        prompter->setHeight(size.h);
        prompter->setCuePosition(size.h / 3);
        prompter->Margin = kMargin;
        prompter->MouseX = -1;
        prompter->MouseY = -1;
        prompter->AdvancePrompter(0);
    }

    // Scrolls the model by one frame's step, from the top again near the end.
    void advance()
    {
        double next = prompter->Position() + kStep;
        if (next > prompter->ScriptHeight() - double(frame.h))
            next = 0;
        prompter->setPosition(next);
    }

    FrameSize frame;
    FakeControl control;
    std::shared_ptr<clsPrompterDoc> doc;
    std::shared_ptr<clsPrompter> prompter;
};

// The scripts of one benchmark's run, one for each frame width, shared by the renderers it makes. Each run
// frees them at its end (freeScripts, its teardown): nothing a benchmark made stays alive under the ones
// after it (the idle editor's processor time grows with the memory the process holds).
std::map<int64_t, std::unique_ptr<PrompterScript>>& scripts()
{
    static std::map<int64_t, std::unique_ptr<PrompterScript>> made;
    return made;
}

PrompterScript& sharedScript(FrameSize size)
{
    std::unique_ptr<PrompterScript>& s = scripts()[size.w];
    if (!s)
        s = std::make_unique<PrompterScript>(size);
    return *s;
}

void freeScripts(const benchmark::State&)
{
    scripts().clear();
}

// The work a window leaves to the event loop after a frame, as between two ticks of the animation timer.
void idle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Times each of kFrames frames and reports their median and 99th percentile in microseconds; the event
// loop runs after each frame, untimed.
void timeFrames(benchmark::State& state, const std::function<void()>& frame)
{
    std::vector<double> us;
    us.reserve(size_t(kFrames));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        idle();
        state.ResumeTiming();
    }
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, size_t(double(us.size()) * 0.99))];
}

// An OpenGL context current on an off-screen surface with a frame buffer of the frame's size bound.
struct GLTarget {
    explicit GLTarget(FrameSize size)
    {
        surface.create();
        if (!context.create())
            return;
        if (!context.makeCurrent(&surface))
            return;
        fbo = std::make_unique<QOpenGLFramebufferObject>(int(size.w), int(size.h));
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

// How a window shows the frame: mirrored both ways or upright, and as the floating window (its operator
// toolbar shown over the text) or full screen (no toolbar).
struct View {
    bool mirrored = false;
    bool floating = false;
};

// Sets the scroll model up for a view for the lifetime of this object.
struct ViewSetup {
    ViewSetup(PrompterScript& s, View v)
        : prompter(*s.prompter)
    {
        prompter.MirrorHorizontal = v.mirrored;
        prompter.MirrorVertical = v.mirrored;
        if (v.floating) {
            prompter.SetToolbar(std::make_shared<clsPrompterToolbar>(&prompter, false));
            prompter.ShowControls = true;
        }
    }
    ~ViewSetup()
    {
        prompter.MirrorHorizontal = false;
        prompter.MirrorVertical = false;
        prompter.ShowControls = false;
        prompter.SetToolbar(nullptr);
    }
    clsPrompter& prompter;
};

void applyView(OpenGLRenderer& renderer, View v)
{
    renderer.setHorizontalMirror(v.mirrored);
    renderer.setVerticalMirror(v.mirrored);
    renderer.setShowToolbar(v.floating);
    renderer.ViewMode = v.floating ? OpenGLRenderer::eViewModes::Floating : OpenGLRenderer::eViewModes::FullScreen;
}

// An OpenGL renderer drawing the shared script into a frame buffer of the frame's size, made ready as a
// surface's open event makes its renderer; cleaned up with the context still current.
struct GLFrames {
    explicit GLFrames(FrameSize size)
        : frame(size)
        , script(sharedScript(size))
        , target(size)
    {
        if (!target.ok())
            return;
        renderer.Init();
        renderer.setPrompter(script.prompter);
    }
    ~GLFrames()
    {
        if (target.ok())
            renderer.CleanUp();
    }
    // Skips the benchmark when the display gives no OpenGL context.
    bool unavailable(benchmark::State& state) const
    {
        if (target.ok())
            return false;
        state.SkipWithError("no OpenGL context on this display");
        return true;
    }
    // One frame, finished as the surface finishes it.
    void draw()
    {
        renderer.Render(frame.w, frame.h);
        glFinish();
    }

    FrameSize frame;
    PrompterScript& script;
    GLTarget target;
    OpenGLRenderer renderer; // after the target: it goes first, while the context is there
};

// Steady scrolling: most frames redraw only the band that scrolls in. Counts texture uploads per frame.
void PrompterFrameGL(benchmark::State& state, FrameSize size, View v)
{
    GLFrames gl(size);
    if (gl.unavailable(state))
        return;
    PrompterScript& s = gl.script;
    ViewSetup setup(s, v);
    applyView(gl.renderer, v);
    s.prompter->setPosition(0);
    gl.draw(); // the cold frame fills the band ring
    idle();
    const int64_t uploadsBefore = OpenGLTextureHB::UploadCount();
    timeFrames(state, [&] {
        s.advance();
        gl.draw();
    });
    state.counters["uploads_per_frame"] =
        double(OpenGLTextureHB::UploadCount() - uploadsBefore) / double(state.iterations());
}

// A frame after Reset: every band drawn and uploaded again, as after a font change or a resize.
void PrompterFrameGLCold(benchmark::State& state, FrameSize size)
{
    GLFrames gl(size);
    if (gl.unavailable(state))
        return;
    gl.script.prompter->setPosition(0);
    for (auto _ : state) {
        gl.renderer.Reset();
        gl.draw();
    }
}

// The floor of any OpenGL frame on this display: one textured quad covering the whole frame, as much
// texturing as a frame of text needs, and nothing else.
void PrompterFloorGL(benchmark::State& state, FrameSize size)
{
    GLTarget target(size);
    if (!target.ok()) {
        state.SkipWithError("no OpenGL context on this display");
        return;
    }
    OpenGLTextureHB texture(size.w, size.h);
    texture.UpdateImage(std::make_shared<Picture>(size.w, size.h, Color::white()));
    glViewport(0, 0, GLsizei(size.w), GLsizei(size.h));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, double(size.w), double(size.h), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    texture.SetRenderBounds(0, 0, double(size.w), double(size.h));
    timeFrames(state, [&] {
        texture.Render();
        glFinish();
    });
    texture.CleanUp();
}

// The GPU renderer on its OpenGL 3.3 layer, in the view's own mode and mirroring; each frame is also read
// back from the drawable, as the shown view's paint does.
void PrompterFrameGPU(benchmark::State& state, FrameSize size, View v)
{
    PrompterScript& s = sharedScript(size);
    if (!MTLDeviceZNT::Instance()) {
        state.SkipWithError("no OpenGL 3.3 core context on this display");
        return;
    }
    ViewSetup setup(s, v);
    MTLCanvas canvas;
    canvas.resize(int(size.w), int(size.h));
    canvas.Open();
    std::shared_ptr<MTLRenderer> renderer = canvas.Renderer();
    renderer->setPrompter(s.prompter);
    renderer->setHorizontalMirror(v.mirrored);
    renderer->setVerticalMirror(v.mirrored);
    renderer->setShowToolbar(v.floating);
    renderer->ViewMode = v.floating ? MTLRenderer::Floating : MTLRenderer::FullScreen;
    canvas.View()->setDrawableSize({double(size.w), double(size.h)});
    auto& view = *MetalRuntime::as<MetalGL::View>(canvas.View()->getHandle());
    s.prompter->setPosition(0);
    view.draw();
    timeFrames(state, [&] {
        s.advance();
        view.draw();
        benchmark::DoNotOptimize(view.presentedImage.image().constBits());
    });
    canvas.Close();
}

// The first frame of a GPU renderer that has drawn nothing yet, as after opening: the bands in sight drawn
// and uploaded, the frame read back. Making the canvas and its renderer (the programs compiled) is not timed.
// A canvas opened again finds the textures the last one let go of kept for it; with `newStorage` the device
// lets them go first (untimed), as at the first opening in a session, so that every texture is made anew.
void PrompterFrameGPUCold(benchmark::State& state, FrameSize size, bool newStorage)
{
    PrompterScript& s = sharedScript(size);
    if (!MTLDeviceZNT::Instance()) {
        state.SkipWithError("no OpenGL 3.3 core context on this display");
        return;
    }
    s.prompter->setPosition(0);
    for (auto _ : state) {
        state.PauseTiming();
        MTLCanvas canvas;
        canvas.resize(int(size.w), int(size.h));
        canvas.Open();
        std::shared_ptr<MTLRenderer> renderer = canvas.Renderer();
        renderer->setPrompter(s.prompter);
        renderer->ViewMode = MTLRenderer::FullScreen;
        canvas.View()->setDrawableSize({double(size.w), double(size.h)});
        auto& view = *MetalRuntime::as<MetalGL::View>(canvas.View()->getHandle());
        if (newStorage)
            MetalRuntime::as<MetalGL::Device>(MTLDeviceZNT::Instance()->getHandle())->dropKeptStorage();
        state.ResumeTiming();
        view.draw();
        benchmark::DoNotOptimize(view.presentedImage.image().constBits());
        state.PauseTiming();
        canvas.Close();
        state.ResumeTiming();
    }
}

// The direct renderer into a window's backing store (an image of the frame's size).
void PrompterFrameDirect(benchmark::State& state, FrameSize size, View v)
{
    PrompterScript& s = sharedScript(size);
    ViewSetup setup(s, v);
    clsPrompterDirectRenderer renderer(s.prompter);
    QImage image(int(size.w), int(size.h), QImage::Format_RGB32);
    const auto mode = v.floating ? clsPrompterDirectRenderer::eViewModes::Floating
                                 : clsPrompterDirectRenderer::eViewModes::FullScreen;
    s.prompter->setPosition(0);
    timeFrames(state, [&] {
        s.advance();
        QPainter painter(&image);
        Graphics g(&painter);
        renderer.RenderDirectlyInto_Mac(&g, mode);
    });
}

// Dual-screen prompting, one tick: the talent's mirrored view and the operator's upright, letter-boxed
// copy with the toolbar, both at the frame's size and from one scroll model.
void PrompterDualDirect(benchmark::State& state, FrameSize size)
{
    PrompterScript& s = sharedScript(size);
    ViewSetup setup(s, View{true, true});
    clsPrompterDirectRenderer renderer(s.prompter);
    QImage talent(int(size.w), int(size.h), QImage::Format_RGB32);
    QImage operatorView(int(size.w), int(size.h), QImage::Format_RGB32);
    s.prompter->setPosition(0);
    timeFrames(state, [&] {
        s.advance();
        {
            QPainter painter(&talent);
            Graphics g(&painter);
            renderer.RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::Talent);
        }
        QPainter painter(&operatorView);
        painter.fillRect(operatorView.rect(), Qt::black);
        Graphics g(&painter);
        renderer.RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::FullScreenWithTalent);
    });
}

// The same with the OpenGL pair: the talent's surface and the operator's, each with its own renderer.
void PrompterDualGL(benchmark::State& state, FrameSize size)
{
    PrompterScript& s = sharedScript(size);
    GLTarget target(size);
    if (!target.ok()) {
        state.SkipWithError("no OpenGL context on this display");
        return;
    }
    ViewSetup setup(s, View{true, true});
    QOpenGLFramebufferObject talentBuffer(int(size.w), int(size.h));
    OpenGLRenderer talent;
    OpenGLRenderer operatorView;
    talent.Init();
    operatorView.Init();
    talent.setPrompter(s.prompter);
    operatorView.setPrompter(s.prompter);
    talent.setHorizontalMirror(true);
    talent.setVerticalMirror(true);
    talent.ViewMode = OpenGLRenderer::eViewModes::Talent;
    operatorView.setShowToolbar(true);
    operatorView.ViewMode = OpenGLRenderer::eViewModes::FullScreenWithTalent;
    s.prompter->setPosition(0);
    const auto tick = [&] {
        talentBuffer.bind();
        talent.Render(size.w, size.h);
        target.fbo->bind();
        operatorView.Render(size.w, size.h);
        glFinish();
    };
    tick();
    idle();
    timeFrames(state, [&] {
        s.advance();
        tick();
    });
    talent.CleanUp();
    operatorView.CleanUp();
}

// The first frame of a direct renderer that has drawn nothing yet, as after opening or a new layout.
void PrompterFrameDirectCold(benchmark::State& state, FrameSize size)
{
    PrompterScript& s = sharedScript(size);
    QImage image(int(size.w), int(size.h), QImage::Format_RGB32);
    s.prompter->setPosition(0);
    for (auto _ : state) {
        clsPrompterDirectRenderer renderer(s.prompter);
        QPainter painter(&image);
        Graphics g(&painter);
        renderer.RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::FullScreen);
    }
}

// The resident set of this process in megabytes.
double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double cpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// What a GPU canvas leaves behind once closed: the resident set grown per canvas opened, drawn into once
// (its frame read back, as the shown view's paint does) and closed, over 100 openings after 10 that fill
// the caches every canvas shares (ORVELA_BENCH_REOPENINGS changes the 100, for a run under a heap profiler).
// The event loop runs after each closing, as a window's would. Flat when a closed canvas frees what it made.
void PrompterCanvasGPUReopen(benchmark::State& state, FrameSize size)
{
    PrompterScript& s = sharedScript(size);
    if (!MTLDeviceZNT::Instance()) {
        state.SkipWithError("no OpenGL 3.3 core context on this display");
        return;
    }
    int openings = 100;
    if (const char* n = std::getenv("ORVELA_BENCH_REOPENINGS"); n != nullptr && std::atoi(n) > 0)
        openings = std::atoi(n);
    s.prompter->setPosition(0);
    const auto openDrawClose = [&] {
        auto* canvas = new MTLCanvas;
        canvas->resize(int(size.w), int(size.h));
        canvas->Open();
        canvas->Renderer()->setPrompter(s.prompter);
        canvas->Renderer()->ViewMode = MTLRenderer::FullScreen;
        canvas->View()->setDrawableSize({double(size.w), double(size.h)});
        auto& view = *MetalRuntime::as<MetalGL::View>(canvas->View()->getHandle());
        view.draw();
        benchmark::DoNotOptimize(view.presentedImage.image().constBits());
        MTLCanvas::Release(canvas); // as a GPU window's farewell to its canvas
        idle();
    };
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            openDrawClose();
        const double before = residentMB();
        for (int i = 0; i < openings; ++i)
            openDrawClose();
        const double after = residentMB();
        state.counters["openings"] = openings;
        state.counters["rss_before_MB"] = before;
        state.counters["rss_after_MB"] = after;
        state.counters["growth_kB_per_opening"] = (after - before) * 1024.0 / openings;
    }
}

// A prompting run of `ticks` ticks at 50 a second, each advancing the script and drawing one frame, the
// event loop running in between: the processor time of the whole process (drawing threads included) over
// the wall time gives the cores prompting takes; the resident set before (the script open) and after gives
// the memory it costs.
void promptingRun(benchmark::State& state, const std::function<void()>& frame)
{
    constexpr int kTicks = 500;
    for (auto _ : state) {
        const double before = residentMB();
        const double cpu0 = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        for (int i = 0; i < kTicks; ++i) {
            frame();
            idle();
            next += std::chrono::milliseconds(20);
            std::this_thread::sleep_until(next);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cores"] = (cpuSeconds() - cpu0) / wall;
        state.counters["rss_before_MB"] = before;
        state.counters["rss_after_MB"] = residentMB();
        state.counters["rss_ratio"] = residentMB() / before;
    }
}

void PrompterRunDirect(benchmark::State& state, FrameSize size)
{
    PrompterScript& s = sharedScript(size);
    s.prompter->setPosition(0);
    QImage image(int(size.w), int(size.h), QImage::Format_RGB32);
    clsPrompterDirectRenderer renderer(s.prompter);
    promptingRun(state, [&] {
        s.advance();
        QPainter painter(&image);
        Graphics g(&painter);
        renderer.RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::FullScreen);
    });
}

void PrompterRunGL(benchmark::State& state, FrameSize size)
{
    GLFrames gl(size);
    if (gl.unavailable(state))
        return;
    PrompterScript& s = gl.script;
    s.prompter->setPosition(0);
    promptingRun(state, [&] {
        s.advance();
        gl.draw();
    });
}

// The counterpart: QTextDocument draws the same script's scrolled viewport at the same width.
void PrompterFrameText(benchmark::State& state, FrameSize size)
{
    QTextDocument document;
    buildTextDocument(BenchScript::generate(kWords), document);
    document.setTextWidth(double(size.w - 2 * kMargin));
    const double height = document.size().height();
    QImage image(int(size.w), int(size.h), QImage::Format_RGB32);
    double position = 0;
    timeFrames(state, [&] {
        position += kStep;
        if (position > height - double(size.h))
            position = 0;
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.translate(double(kMargin), -position);
        document.drawContents(&painter, QRectF(0, position, double(size.w - 2 * kMargin), double(size.h)));
    });
}

// The pane's host while it loads: a window that does nothing.
using LoadHost = testsupport::NullPrompterWindow;

class LoadScript : public IScript {
public:
    QString Title() override { return QStringLiteral("Bench"); }
    IScriptEditorWindow* Editor() override { return nullptr; }
    IPrompterWindow* Prompter() override { return nullptr; }
    void setPrompter(IPrompterWindow*) override {}
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override {}
};

// The real pane on its real hidden control loads the 40,000-word script as a 1920 × 1080 window starts
// prompting it, then again as a next-script change replaces the script it shows: DisplayScript, the window's sizing, then the event loop until the pane animates the copy. Reports the
// longest single stretch the main thread was held (one call, or one pass of the event loop).
void PrompterLoadHold(benchmark::State& state)
{
    FormattedText editor;
    editor.Mode = FormattedText::Display_Mode::EditView;
    editor.Event_Open();
    buildModel(BenchScript::generate(kWords), &editor, *editor.getDoc());
    editor.getDoc()->markAllParagraphsDirty();
    editor.getDoc()->compose();
    LoadHost host;
    auto script = std::make_shared<LoadScript>();
    double longest = 0;
    double total = 0;
    // One pane throughout: the first load starts prompting, every later one is a next-script change.
    PrompterTextControl control;
    ccScriptPrompter pane(&control);
    control.Event_Open();
    pane.SetPrompterWindow(&host);
    pane.Event_Open();
    for (auto _ : state) {
        QElapsedTimer all;
        all.start();
        QElapsedTimer t;
        t.start();
        pane.DisplayScript(script, editor.getDoc(), 0);
        pane.PrompterResized(1920, 1080);
        double hold = double(t.nsecsElapsed()) / 1e6;
        // Until the copy has been taken in and the pane animates it.
        const auto shown = [&] {
            return pane.PrompterTimer() != nullptr && pane.prompterDoc().getParagraphCount() > 1;
        };
        while (!shown() && all.elapsed() < 120000) {
            t.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            hold = std::max(hold, double(t.nsecsElapsed()) / 1e6);
            QThread::usleep(200);
        }
        total += double(all.nsecsElapsed()) / 1e6;
        longest = std::max(longest, hold);
        pane.StopAnimation();
    }
    state.counters["longest_hold_ms"] = longest;
    state.counters["load_ms"] = total / double(state.iterations());
}

} // namespace

void registerPrompterBenchmarks()
{
    using benchmark::RegisterBenchmark;
    const FrameSize hd{1920, 1080};
    // Each run lays out the script it draws before it measures (the memory runs' resident set before is the
    // script's) and frees it at its end.
    for (const FrameSize size : {hd, FrameSize{3840, 2160}}) {
        const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
        const bool large = size.w > 2000;
        // Half as many of the largest frames, which take longest, keep a run of them within minutes.
        const auto frames = [&](const std::string& name, auto fn) {
            RegisterBenchmark(name.c_str(), [fn, size](benchmark::State& st) { fn(st, size); })
                ->Teardown(freeScripts)
                ->Iterations(large ? kFrames / 2 : kFrames)
                ->Unit(benchmark::kMicrosecond);
        };
        const auto views = [&](const std::string& name, void (*fn)(benchmark::State&, FrameSize, View)) {
            for (const bool mirrored : {false, true}) {
                for (const bool floating : {false, true}) {
                    // The largest frames: full screen only.
                    if (large && floating)
                        continue;
                    const View v{mirrored, floating};
                    const std::string suffix = std::string(floating ? "/floating" : "") + (mirrored ? "/mirrored" : "");
                    frames(name + suffix, [fn, v](benchmark::State& st, FrameSize sz) { fn(st, sz, v); });
                }
            }
        };
        views("PrompterFrame/" + tag + "/model", PrompterFrameGL);
        frames("PrompterFrame/" + tag + "/QTextDocument", PrompterFrameText);
        views("PrompterFrameGPU/" + tag + "/model", PrompterFrameGPU);
        views("PrompterFrameDirect/" + tag + "/model", PrompterFrameDirect);
        RegisterBenchmark(("PrompterFrameCold/" + tag + "/model").c_str(),
                          [size](benchmark::State& st) { PrompterFrameGLCold(st, size); })
            ->Teardown(freeScripts)
            ->Unit(benchmark::kMicrosecond);
        frames("PrompterFloorGL/" + tag + "/quad", PrompterFloorGL);
        RegisterBenchmark(("PrompterFrameColdDirect/" + tag + "/model").c_str(),
                          [size](benchmark::State& st) { PrompterFrameDirectCold(st, size); })
            ->Teardown(freeScripts)
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark(("PrompterFrameColdGPU/" + tag + "/model").c_str(),
                          [size](benchmark::State& st) { PrompterFrameGPUCold(st, size, false); })
            ->Teardown(freeScripts)
            ->Unit(benchmark::kMicrosecond);
        RegisterBenchmark(("PrompterFrameColdGPUNewStorage/" + tag + "/model").c_str(),
                          [size](benchmark::State& st) { PrompterFrameGPUCold(st, size, true); })
            ->Teardown(freeScripts)
            ->Unit(benchmark::kMicrosecond);
    }
    RegisterBenchmark("PrompterCanvasGPU/1920x1080/reopen", [hd](benchmark::State& st) { PrompterCanvasGPUReopen(st, hd); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("PrompterDual/1920x1080/direct", [hd](benchmark::State& st) { PrompterDualDirect(st, hd); })
        ->Teardown(freeScripts)
        ->Iterations(kFrames)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("PrompterDual/1920x1080/opengl", [hd](benchmark::State& st) { PrompterDualGL(st, hd); })
        ->Teardown(freeScripts)
        ->Iterations(kFrames)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("PrompterRun/1920x1080/direct", [hd](benchmark::State& st) { PrompterRunDirect(st, hd); })
        ->Teardown(freeScripts)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("PrompterRun/1920x1080/opengl", [hd](benchmark::State& st) { PrompterRunGL(st, hd); })
        ->Teardown(freeScripts)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("PrompterLoad/40k/main_thread_hold", PrompterLoadHold)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
}
