// The longest hold of the main thread while the real pane starts prompting, changes to the next script and
// reloads, at 40,000 and 200,000 words; and the processor time of an untouched editor window holding a
// 40,000-word script, over 60 seconds (ORVELA_BENCH_IDLE_SECONDS shortens it for a quick look).
#include "AppColors.h"
#include "BenchScript.h"
#include "FTDocument.h"
#include "FormattedText.h"
#include "FakePrompterHosts.h"
#include "IScript.h"
#include "PluginQRTSpellChecker.h"
#include "PrompterTextControl.h"
#include "QRTSC.h"
#include "Timer.h"
#include "QRT_Preferences.h"
#include "ScreenHB.h"
#include "ScriptWindows.h"
#include "FileTypes.h"
#include "ccScriptPrompter.h"
#include "clsMacColorPicker.h"
#include "clsPrompterDoc.h"
#include "clsScript.h"
#include "clsScriptManager.h"
#include "winScriptEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace {

class HoldScript : public IScript {
public:
    explicit HoldScript(QString title)
        : m_title(std::move(title))
    {
    }
    QString Title() override { return m_title; }
    IScriptEditorWindow* Editor() override { return nullptr; }
    IPrompterWindow* Prompter() override { return nullptr; }
    void setPrompter(IPrompterWindow*) override {}
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override {}

private:
    QString m_title;
};

// The real pane, with what tells a finished load from one under way.
class HoldPane : public ccScriptPrompter {
public:
    using ccScriptPrompter::ccScriptPrompter;
    bool settled() { return !loading() && PrompterTimer() != nullptr && prompterDoc().getParagraphCount() > 1; }
};

// Runs `step` and then the event loop until `done`; the longest single stretch the main thread was held
// (the step itself, or one pass of the event loop), in milliseconds.
double longestHold(const std::function<void()>& step, const std::function<bool()>& done)
{
    QElapsedTimer all;
    all.start();
    QElapsedTimer t;
    t.start();
    step();
    double hold = double(t.nsecsElapsed()) / 1e6;
    while (!done() && all.elapsed() < 300000) {
        t.restart();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        hold = std::max(hold, double(t.nsecsElapsed()) / 1e6);
        QThread::usleep(200);
    }
    if (!done())
        return -1;
    return hold;
}

// One pane on its real hidden control at 1920 × 1080 prompts a script of `words` words from a real editor
// control: starting to prompt, a change to the next script, and a reload after a settings change.
void PrompterHold(benchmark::State& state, int64_t words)
{
    FormattedText editor;
    editor.Mode = FormattedText::Display_Mode::EditView;
    editor.Event_Open();
    editor.getDoc()->clearParagraphs();
    buildModel(BenchScript::generate(words), &editor, *editor.getDoc());
    editor.getDoc()->markAllParagraphsDirty();
    editor.getDoc()->compose();
    FakePrompterWindow host;
    host.width = 1920;
    auto first = std::make_shared<HoldScript>(QStringLiteral("First"));
    auto second = std::make_shared<HoldScript>(QStringLiteral("Second"));
    double start = 0;
    double next = 0;
    double reload = 0;
    bool failed = false;
    for (auto _ : state) {
        PrompterTextControl control;
        HoldPane pane(&control);
        control.Event_Open();
        pane.SetPrompterWindow(&host);
        pane.Event_Open();
        const auto settled = [&] { return pane.settled(); };
        const double a = longestHold(
            [&] {
                pane.DisplayScript(first, editor.getDoc(), 0);
                pane.PrompterResized(1920, 1080);
            },
            settled);
        const double b = longestHold([&] { pane.DisplayScript(second, editor.getDoc(), 0); }, settled);
        const double c = longestHold([&] { pane.Reload(); }, settled);
        failed = failed || a < 0 || b < 0 || c < 0;
        start = std::max(start, a);
        next = std::max(next, b);
        reload = std::max(reload, c);
        pane.StopAnimation();
    }
    if (failed) {
        state.SkipWithError("a load did not finish");
        return;
    }
    state.counters["start_hold_ms"] = start;
    state.counters["next_hold_ms"] = next;
    state.counters["reload_hold_ms"] = reload;
}

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Reaches the document's spell-check pass, to see it end.
struct PassPeek : FTDocument {
    using FTDocument::spellCheckTimer;
};

// Runs the event loop for `ms` milliseconds.
void runFor(int64_t ms)
{
    QEventLoop loop;
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

// The real editor window of a real script manager, with the spelling plug-in, a 40,000-word script and its
// editing page active, left alone: the share of one core the whole process uses. The first pass over the
// script the opening asks for is let finish first (its length is known: one paragraph every 40 ms).
void IdleEditor(benchmark::State& state)
{
    int64_t seconds = 60;
    if (const char* s = std::getenv("ORVELA_BENCH_IDLE_SECONDS"); s != nullptr && std::atoi(s) > 0)
        seconds = std::atoi(s);
    QTemporaryDir support;
    // The editor closes its colour panel when its page changes.
    clsMacColorPicker picker;
    AppColors::MacColorPicker = &picker;
    QRT_Preferences::setMyDict(nullptr);
    QRT_Preferences::TestSetup();
    _InitFileTypes();
    QRTSC::Reset();
    QRTSC::setFactory(std::make_shared<PluginQRTSpellCheckerFactory>(QStringLiteral(ORVELA_BENCH_PLUGIN), true));
    QRTSC::setApplicationSupportFolder([&support] { return support.path(); });
    ScriptWindows::setEditorFactory([] { return winScriptEditor::Create(); });
    clsScriptManager manager;
    manager.FileNewAction();
    auto* window = dynamic_cast<winScriptEditor*>(manager.ScriptList().Item(0)->Editor());
    if (window == nullptr) {
        state.SkipWithError("no editor window");
        return;
    }
    window->resize(1920, 1080);
    window->Show();
    FTDocument& doc = *window->getDoc();
    doc.clearParagraphs();
    const BenchScript script = BenchScript::generate(40000);
    buildModel(script, window->vuvScript, doc);
    doc.markAllParagraphsDirty();
    window->vuvScript->update(true, true);
    window->SetTabPanel(EditorPage::Edit);
    window->activateWindow();
    window->Event_Activate();
    // The passes the opening asks for (one paragraph a tick) run to their end first, and the window's own
    // timer has had its tick; a pass that never ends is measured as it goes on after 3 minutes.
    Timer& pass = *(doc.*(&PassPeek::spellCheckTimer));
    QElapsedTimer warm;
    warm.start();
    do
        runFor(2500);
    while ((pass.isRunning() || window->tmrSpellCheck->isRunning()) && warm.elapsed() < 180000);
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double before = processSeconds();
        runFor(seconds * 1000);
        const double used = processSeconds() - before;
        state.counters["cpu_percent"] = 100.0 * used / (double(wall.nsecsElapsed()) / 1e9);
        state.counters["seconds"] = double(seconds);
    }
    manager.ScriptList().Item(0)->setModified(false);
    window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScriptWindows::setEditorFactory({});
    QRTSC::Reset();
    AppColors::MacColorPicker = nullptr;
}

} // namespace

void registerPrompterHoldBenchmarks()
{
    using benchmark::RegisterBenchmark;
    for (const int64_t words : {int64_t(40000), int64_t(200000)}) {
        const std::string name = "PrompterHold/" + std::to_string(words / 1000) + "k";
        RegisterBenchmark(name.c_str(), [words](benchmark::State& st) { PrompterHold(st, words); })
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    }
    // Measured again after the prompter benchmarks, beside the fresh program's figure registered first.
    RegisterBenchmark("Idle/40k/editor/after_prompting", IdleEditor)->Iterations(1)->Unit(benchmark::kSecond);
}

void registerIdleBenchmark()
{
    benchmark::RegisterBenchmark("Idle/40k/editor", IdleEditor)->Iterations(1)->Unit(benchmark::kSecond);
}
