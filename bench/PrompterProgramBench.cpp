// The program itself prompting at full screen: the real script manager, editor window and prompter windows
// (the operator's, and the talent's in dual-screen mode) of each renderer, showing the 40,000-word script at
// 1920 × 1080 on real X windows, composed and shown as the program shows them. Over the run, the processor
// time of the whole process (every thread: the OpenGL library's rasterizer threads too) against the wall
// time, and on each screen the changes of the picture a second, the longest wait between two changes and
// the largest step. ORVELA_BENCH_PROGRAM_SECONDS sets the length of a run (10 s).
#include "AppColors.h"
#include "BenchScript.h"
#include "FTDocument.h"
#include "IMetalDeviceProbe.h"
#include "MetalBindings.h"
#include "ProgramPrompterWindows.h"
#include "PrompterFullScreenWindow.h"
#include "QRT_Preferences.h"
#include "ScreenHB.h"
#include "ScriptWindows.h"
#include "TalentWindowBase.h"
#include "ccScriptPrompter.h"
#include "clsPrompter.h"
#include "clsMacColorPicker.h"
#include "clsPrompterTimer.h"
#include "clsScript.h"
#include "clsScriptManager.h"
#include "mPreferences.h"
#include "winScriptEditor.h"
#include "FileTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

enum class Renderer { Direct, OpenGL, GPU };

double processSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

void runFor(int64_t ms)
{
    QEventLoop loop;
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's answer to "is there a Metal device": the drawing layer's.
class DeviceProbe final : public IMetalDeviceProbe {
public:
    bool HasMetalDevice() override { return MTLDeviceZNT::Instance() != nullptr; }
};

// Watches the paints of one screen's drawing control (and what it holds): each paint that shows another
// scroll position than the one before is a change of the picture.
class ScreenWatch : public QObject {
public:
    ScreenWatch(QWidget* drawing, const clsPrompter& prompter)
        : m_prompter(prompter)
    {
        drawing->installEventFilter(this);
        for (QWidget* child : drawing->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    void start()
    {
        m_changes = 0;
        m_longestMs = 0;
        m_largestStep = 0;
        m_clock.start();
        m_lastChangeMs = -1;
        m_last = m_prompter.Position();
    }

    int64_t changes() const { return m_changes; }
    double longestMs() const { return m_longestMs; }
    double largestStep() const { return m_largestStep; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !m_clock.isValid())
            return false;
        const double position = m_prompter.Position();
        if (position == m_last)
            return false;
        const double now = double(m_clock.nsecsElapsed()) / 1e6;
        if (m_lastChangeMs >= 0)
            m_longestMs = std::max(m_longestMs, now - m_lastChangeMs);
        m_largestStep = std::max(m_largestStep, std::abs(position - m_last));
        m_lastChangeMs = now;
        m_last = position;
        ++m_changes;
        return false;
    }

private:
    const clsPrompter& m_prompter;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_lastChangeMs = -1;
    int64_t m_changes = 0;
    double m_longestMs = 0;
    double m_largestStep = 0;
};

// One run of the program prompting with `renderer`, on one screen or on two side by side.
void ProgramPrompting(benchmark::State& state, Renderer renderer, bool dual)
{
    // The windows are shown and composed as on a desktop: not on the offscreen platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs an X display");
        return;
    }
    int64_t seconds = 10;
    if (const char* s = std::getenv("ORVELA_BENCH_PROGRAM_SECONDS"); s != nullptr && std::atoi(s) > 0)
        seconds = std::atoi(s);
    // The editor closes its colour panel when prompting starts.
    clsMacColorPicker picker;
    AppColors::MacColorPicker = &picker;
    const auto restore = qScopeGuard([] {
        ScriptWindows::setEditorFactory({});
        ScriptWindows::setPrompterFactory({});
        ScreenHB::SetScreens(std::nullopt);
        AppColors::MacColorPicker = nullptr;
    });
    QRT_Preferences::setMyDict(nullptr);
    QRT_Preferences::TestSetup();
    _InitFileTypes();
    mPreferences::setMetalDeviceProbe(std::make_shared<DeviceProbe>());
    mPreferences::setFullScreenMode(true);
    mPreferences::setDualScreenMode(dual);
    mPreferences::setMetal(renderer == Renderer::GPU);
    mPreferences::setOpenGL(renderer == Renderer::OpenGL);
    if (renderer == Renderer::GPU && !MTLDeviceZNT::Instance()) {
        state.SkipWithError("no OpenGL 3.3 core context on this display");
        return;
    }
    std::vector<ScreenHB> screens{ScreenHB(QRect(0, 0, 1920, 1080), 1.0)};
    if (dual)
        screens.emplace_back(QRect(1920, 0, 1920, 1080), 1.0);
    ScreenHB::SetScreens(screens);
    ScriptWindows::setEditorFactory([] { return winScriptEditor::Create(); });
    ScriptWindows::setPrompterFactory(ProgramPrompterWindows::Make);
    {
        clsScriptManager manager;
        manager.FileNewAction();
        auto* editor = dynamic_cast<winScriptEditor*>(manager.ScriptList().Item(0)->Editor());
        if (editor == nullptr) {
            state.SkipWithError("no editor window");
            return;
        }
        editor->setGeometry(100, 100, 1200, 800);
        editor->Show();
        FTDocument& doc = *editor->getDoc();
        doc.clearParagraphs();
        buildModel(BenchScript::generate(40000), editor->vuvScript, doc);
        doc.markAllParagraphsDirty();
        editor->vuvScript->update(true, true);
        editor->SetTabPanel(EditorPage::Operator);
        editor->BeginPrompting();
        auto* window = dynamic_cast<PrompterFullScreenWindow*>(manager.ScriptList().Item(0)->Prompter());
        if (window == nullptr) {
            state.SkipWithError("no full-screen prompter window");
            return;
        }
        ccScriptPrompter& pane = *window->ccPrompter();
        QElapsedTimer wait;
        wait.start();
        while ((pane.PrompterTimer() == nullptr || pane.prompterDoc().getParagraphCount() < 2) && wait.elapsed() < 120000)
            runFor(50);
        if (pane.PrompterTimer() == nullptr) {
            state.SkipWithError("the prompter did not start");
            return;
        }
        // About 100 pixels a second, as a talent reads.
        clsPrompter& prompter = pane.oPrompter;
        prompter.Speed = 100.0 / (144 + 288 * prompter.OverallSpeed);
        if (!prompter.IsRunning())
            prompter.Resume();
        // The first bands are drawn and the caches filled before the run.
        runFor(2000);
        std::vector<std::unique_ptr<ScreenWatch>> watches;
        watches.push_back(std::make_unique<ScreenWatch>(window->drawingControl(), prompter));
        if (auto* talent = dynamic_cast<TalentWindowBase*>(window->talentWindow()))
            watches.push_back(std::make_unique<ScreenWatch>(talent->drawingControl(), prompter));
        for (auto _ : state) {
            for (auto& w : watches)
                w->start();
            QElapsedTimer wall;
            wall.start();
            const double before = processSeconds();
            runFor(seconds * 1000);
            const double used = processSeconds() - before;
            const double elapsed = double(wall.nsecsElapsed()) / 1e9;
            state.counters["cores"] = used / elapsed;
            double fewest = 1e9;
            double longest = 0;
            double largest = 0;
            for (auto& w : watches) {
                fewest = std::min(fewest, double(w->changes()) / elapsed);
                longest = std::max(longest, w->longestMs());
                largest = std::max(largest, w->largestStep());
            }
            state.counters["changes_per_s"] = fewest;
            state.counters["longest_wait_ms"] = longest;
            state.counters["largest_step_px"] = largest;
            state.counters["load"] = 0;
            double load[1] = {0};
            if (getloadavg(load, 1) == 1)
                state.counters["load"] = load[0];
        }
        watches.clear();
        window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        manager.ScriptList().Item(0)->setModified(false);
        editor->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

void registerPrompterProgramBenchmarks()
{
    struct Run {
        const char* name;
        Renderer renderer;
        bool dual;
    };
    for (const Run& r : {Run{"PrompterProgram/1920x1080/direct", Renderer::Direct, false},
                         Run{"PrompterProgram/1920x1080/opengl", Renderer::OpenGL, false},
                         Run{"PrompterProgram/1920x1080/gpu", Renderer::GPU, false},
                         Run{"PrompterProgramDual/1920x1080/opengl", Renderer::OpenGL, true},
                         Run{"PrompterProgramDual/1920x1080/gpu", Renderer::GPU, true}}) {
        const Renderer renderer = r.renderer;
        const bool dual = r.dual;
        benchmark::RegisterBenchmark(r.name, [renderer, dual](benchmark::State& st) {
            ProgramPrompting(st, renderer, dual);
        })->Iterations(1)->Unit(benchmark::kSecond);
    }
}
