// The window contract shared by the prompter windows: menu commands, keys, starting speed, frames and
// resets, pointer input with its coordinate mappings, activation and closing.
#include "PrompterWindowBase.h"

#include "FakePrompterHosts.h"
#include "OpenGLSurfaceHB.h"
#include "PrompterWindowFixture.h"
#include "SystemActivity.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterMetalFloating.h"
#include "winPrompterOpenGLFloating.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using testsupport::waitUntil;

// Counts the paint events of a control.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A direct window whose pointer mapping is one of the full-screen kinds', as those windows will map.
struct MappedWindow : winPrompterDirectRenderFloating {
    using winPrompterDirectRenderFloating::winPrompterDirectRenderFloating;
    std::function<std::optional<PrompterPointerPoints>(int64_t, int64_t)> map;
    bool pauses = true;

protected:
    std::optional<PrompterPointerPoints> pointerPoints(int64_t x, int64_t y) override
    {
        return map ? map(x, y) : winPrompterDirectRenderFloating::pointerPoints(x, y);
    }
    bool pausesOnDeactivate() const override { return pauses; }
};

// A move with no button held, as the pointer passes over the control.
void moveTo(QWidget* control, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), control->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(control, &e);
}

void wheel(QWidget* control, QPoint angle, QPoint pixels = {})
{
    QWheelEvent e(QPointF(100, 100), control->mapToGlobal(QPointF(100, 100)), pixels, angle, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &e);
}

struct ShownWindow {
    explicit ShownWindow(int width = 800, int height = 600)
    {
        window = new MappedWindow(spy.factory());
        window->resize(width, height);
        window->Show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // A fake toolbar shows which presses the toolbar tracks.
        toolbar = std::make_shared<FakeToolbar>();
        toolbar->width = 400;
        spy.pane->oPrompter.SetToolbar(toolbar);
        spy.pane->oPrompter.Margin = 40;
        spy.pane->oPrompter.ShowControls = true;
    }
    ~ShownWindow()
    {
        if (window) {
            window->Close();
            waitDeleted(window.data());
        }
    }
    RecordingPane& pane() { return *spy.pane; }
    QWidget* control() { return window->drawingControl(); }

    WindowSettings settings;
    PaneSpy spy;
    QPointer<MappedWindow> window;
    std::shared_ptr<FakeToolbar> toolbar;
};

} // namespace

TEST(PrompterWindowContract, MenuCommandsKeysAndClose)
{
    ShownWindow w;
    EXPECT_FALSE(w.window->callMenuHandler("WindowZoom"));
    EXPECT_FALSE(w.window->callMenuHandler("WindowMinimize"));
    QApplication::processEvents();
    w.window->showNormal();
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window));
    ASSERT_FALSE(w.window->menuWidget()) << "a prompter window shows no menu bar";

    // Every key reaches the pane as its code; the field never shows text.
    PrompterKeyField* field = w.window->efKeyPress();
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_A);
    QTest::keyClick(field, Qt::Key_Space);
    QTest::keyClick(field, 'Q', Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Up);
    ASSERT_EQ(w.pane().keys.size(), 4u);
    EXPECT_EQ(w.pane().keys[0], 'a');
    EXPECT_EQ(w.pane().keys[1], 32);
    EXPECT_EQ(w.pane().keys[2], 'Q');
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(w.window->efKeyPress_KeyDown('z')) << "handled, bound or not";

    // The shared Close shortcut still reaches the window, which closes once.
    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(waitDeleted(w.window.data()));
}

TEST(PrompterWindowContract, FileCloseIsHandledAndTheCloseBoxClosesOnce)
{
    ShownWindow w;
    auto script = std::make_shared<EndingScript>();
    script->setPrompter(w.window);
    w.pane().DisplayScript(script, nullptr, 0);
    RecordingPane* pane = w.spy.pane;
    // Close box: the pane's close runs once, the script's report asks the window to close again, which
    // does nothing; the editor is left on its Edit page and not brought forward.
    w.window->close();
    EXPECT_EQ(pane->closes, 1);
    EXPECT_EQ(script->closeReports, 1);
    EXPECT_EQ(script->stops, 0);
    EXPECT_EQ(script->editor.tabs, std::vector<EditorPage>{EditorPage::Edit});
    w.window->Close();
    EXPECT_EQ(pane->closes, 1);
    ASSERT_TRUE(waitDeleted(w.window.data()));

    // FileClose closes and is handled; StopPrompting → Close → the pane's close → report → Close again.
    ShownWindow v;
    auto other = std::make_shared<EndingScript>();
    other->setPrompter(v.window);
    v.pane().DisplayScript(other, nullptr, 0);
    RecordingPane* second = v.spy.pane;
    v.pane().onStopPrompting();
    EXPECT_EQ(other->stops, 1);
    EXPECT_EQ(second->closes, 1);
    ASSERT_TRUE(waitDeleted(v.window.data()));

    ShownWindow u;
    RecordingPane* third = u.spy.pane;
    EXPECT_TRUE(u.window->callMenuHandler("FileClose"));
    EXPECT_EQ(third->closes, 1);
    ASSERT_TRUE(waitDeleted(u.window.data()));
}

TEST(PrompterWindowContract, StartingSpeedPauseFramesAndResets)
{
    ShownWindow w;
    w.window->SetStartingSpeed(1.5);
    EXPECT_DOUBLE_EQ(w.pane().oPrompter.Speed, 1.5);
    w.window->SetStartingSpeed(-0.25);
    EXPECT_DOUBLE_EQ(w.pane().oPrompter.Speed, -0.25);

    w.pane().oPrompter.Resume();
    ASSERT_TRUE(w.pane().oPrompter.IsRunning());
    w.window->PausePrompting();
    EXPECT_TRUE(w.pane().oPrompter.IsRunning());
    w.pane().oPrompter.Pause();

    // ReRenderNow: the kind's frame, then one keep-awake report per tick.
    int awake = 0;
    PrompterWindowBase::setKeepAwakeHook([&] { ++awake; });
    struct Case {
        const char* kind;
        PrompterWindowBase* window;
        bool repaints;
    };
    PaneSpy glSpy, metalSpy;
    QPointer<winPrompterOpenGLFloating> gl = new winPrompterOpenGLFloating(glSpy.factory());
    QPointer<winPrompterMetalFloating> metal = new winPrompterMetalFloating(metalSpy.factory());
    gl->Show();
    metal->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gl));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(metal));
    testsupport::pump(50);
    for (const Case& c : {Case{"direct", w.window, true}, Case{"OpenGL", gl, true}, Case{"Metal", metal, false}}) {
        PaintCounter counter;
        c.window->drawingControl()->installEventFilter(&counter);
        testsupport::pump(30);
        counter.paints = 0;
        awake = 0;
        c.window->ResetDisplay(); // direct: nothing; OpenGL and Metal: the renderer drops its caches
        c.window->AdvancePrompter(20);
        c.window->ReRenderNow();
        EXPECT_EQ(awake, 1) << c.kind;
        if (c.repaints) {
            EXPECT_TRUE(waitUntil([&] { return counter.paints > 0; })) << c.kind;
        }
        c.window->drawingControl()->removeEventFilter(&counter);
    }
    gl->Close();
    metal->Close();
    ASSERT_TRUE(waitDeleted(gl.data()));
    ASSERT_TRUE(waitDeleted(metal.data()));

    // The real keep-awake report goes to the desktop's activity service and starts no process.
    struct CountingBackend : SystemActivity::Backend {
        int* reports;
        explicit CountingBackend(int* r) : reports(r) {}
        std::optional<uint32_t> inhibit(const QString&, const QString&) override { return std::nullopt; }
        void uninhibit(uint32_t) override {}
        bool simulateUserActivity() override
        {
            ++*reports;
            return true;
        }
    };
    int reports = 0;
    SystemActivity::instance().setBackend(std::make_unique<CountingBackend>(&reports));
    PrompterWindowBase::setKeepAwakeHook(nullptr);
    w.window->ReRenderNow();
    w.window->ReRenderNow();
    EXPECT_LE(reports, 1) << "reported at most once per interval";
    SystemActivity::instance().setBackend(nullptr);
}

TEST(PrompterWindowPointer, MappingsOfTheWindowKinds)
{
    struct Case {
        const char* what;
        std::optional<PrompterPointerPoints> got;
        std::optional<PrompterPointerPoints> expected;
    };
    auto pts = [](int64_t xt, int64_t yt, int64_t xv, int64_t yv) {
        return std::optional<PrompterPointerPoints>(PrompterPointerPoints{xt, yt, xv, yv});
    };
    const Case cases[] = {
        {"floating", PrompterWindowBase::MapFloating(30, 40, 5, 10), pts(30, 40, 25, 30)},
        {"full screen 540 → 1000", PrompterWindowBase::MapFullScreen(12, 333, 540, 1000), pts(12, 333, 12, 616)},
        {"full screen, no height", PrompterWindowBase::MapFullScreen(12, 333, 0, 1000), std::nullopt},
        {"direct s = 0.75", PrompterWindowBase::MapDirectFullScreen(300, 110, 0, 10, 1440, 1920, 200),
         pts(100, 110, 100, 133)},
        {"direct wider control: s = 1", PrompterWindowBase::MapDirectFullScreen(300, 110, 0, 10, 2000, 1920, 0),
         pts(300, 110, 300, 100)},
        {"direct, no prompter width", PrompterWindowBase::MapDirectFullScreen(300, 110, 0, 10, 1440, 0, 0),
         std::nullopt},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.got.has_value(), c.expected.has_value()) << c.what;
        if (!c.got)
            continue;
        EXPECT_EQ(c.got->xt, c.expected->xt) << c.what;
        EXPECT_EQ(c.got->yt, c.expected->yt) << c.what;
        EXPECT_EQ(c.got->xv, c.expected->xv) << c.what;
        EXPECT_EQ(c.got->yv, c.expected->yv) << c.what;
    }
}

TEST(PrompterWindowPointer, WheelClicksCueBandAndToolbar)
{
    ShownWindow w;
    RecordingPane& pane = w.pane();
    QWidget* control = w.control();

    // The wheel: a turn toward the user is code 3, away code 4, a horizontal turn nothing; a touchpad's
    // small steps add up to whole notches.
    struct WheelCase {
        QPoint angle, pixels;
        std::vector<int64_t> codes;
    };
    const WheelCase wheels[] = {
        {{0, -360}, {}, {3}},   // three notches toward the user: deltaY +3, one command
        {{0, 120}, {}, {4}},    // one notch away: deltaY −1
        {{120, 0}, {}, {}},     // horizontal only
        {{0, -60}, {}, {}},     // half a notch waits for the rest
        {{0, -60}, {}, {3}},    // and fires with it
        {{0, 0}, {0, 60}, {4}}, // a pixel step of one notch of the desktop (3 lines of 20)
    };
    for (const WheelCase& c : wheels) {
        pane.mouse.clear();
        wheel(control, c.angle, c.pixels);
        EXPECT_EQ(pane.mouse, c.codes) << c.angle.x() << "," << c.angle.y() << " " << c.pixels.y();
    }
    EXPECT_FALSE(w.window->PointerWheel(0, 0, 0, 3));

    // A press in the toolbar goes to it alone: tracked, dragged and released, no code, no cue move.
    pane.mouse.clear();
    const int64_t cue = pane.oPrompter.CuePosition();
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mouseMove(control, QPoint(110, 22));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(110, 22));
    EXPECT_TRUE(pane.mouse.empty());
    EXPECT_EQ(pane.oPrompter.CuePosition(), cue);
    ASSERT_GE(w.toolbar->events.size(), 3u);
    EXPECT_EQ(w.toolbar->events[0], "down 100 20");
    EXPECT_NE(std::find(w.toolbar->events.begin(), w.toolbar->events.end(), "up 110 22"), w.toolbar->events.end());

    // While paused a press in the cue band moves the cue line and is not tracked: no drag, no release.
    pane.oPrompter.Pause();
    w.toolbar->events.clear();
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 200));
    QTest::mouseMove(control, QPoint(6, 210));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(6, 210));
    EXPECT_EQ(pane.oPrompter.CuePosition(), 200);
    EXPECT_TRUE(pane.mouse.empty());
    for (const QString& e : w.toolbar->events)
        EXPECT_FALSE(e.startsWith("drag") || e.startsWith("up") || e.startsWith("down")) << e.toStdString();
    // At xv 0 it is no cue press: code 1. A right press is the contextual click.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(0, 300));
    QTest::mouseClick(control, Qt::RightButton, {}, QPoint(500, 300));
    EXPECT_EQ(pane.mouse, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(pane.oPrompter.CuePosition(), 200);

    // A vertical mirror outside dual-screen mode stores Height − yv.
    QRT_Preferences::setBooleanValue("DualScreenMode", false);
    pane.oPrompter.Pause();
    pane.oPrompter.MirrorVertical = true;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 250));
    EXPECT_EQ(pane.oPrompter.CuePosition(), pane.oPrompter.Height() - 250);
    pane.oPrompter.MirrorVertical = false;

    // While running a press in the band is an ordinary click.
    pane.mouse.clear();
    pane.oPrompter.Resume();
    ASSERT_TRUE(pane.oPrompter.IsRunning());
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_EQ(pane.mouse, std::vector<int64_t>{1});

    // Moves record the view point; leaving the control forgets it.
    moveTo(control, QPoint(30, 333));
    EXPECT_EQ(pane.oPrompter.MouseY, 333);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control, &leave);
    EXPECT_EQ(pane.oPrompter.MouseX, -1);
    EXPECT_EQ(pane.oPrompter.MouseY, -1);
}

TEST(PrompterWindowPointer, FullScreenMappingsThroughTheWindow)
{
    ShownWindow w(800, 540);
    RecordingPane& pane = w.pane();
    QWidget* control = w.control();
    ASSERT_EQ(control->height(), 540);

    // Metal and OpenGL full screen: y scaled from the control's 540 to the prompter's 1000.
    w.window->map = [&](int64_t x, int64_t y) {
        return PrompterWindowBase::MapFullScreen(x, y, control->height(), 1000);
    };
    pane.oPrompter.setHeight(1000);
    moveTo(control, QPoint(30, 333));
    EXPECT_EQ(pane.oPrompter.MouseY, 616);
    EXPECT_EQ(pane.oPrompter.MouseX, 30);
    pane.oPrompter.Pause();
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 333));
    EXPECT_EQ(pane.oPrompter.CuePosition(), 616);

    // Direct full screen at s = 0.75 with the view letter-boxed 100 points in.
    w.window->map = [&](int64_t x, int64_t y) {
        return PrompterWindowBase::MapDirectFullScreen(x, y, 0, 0, 1440, 1920, 100);
    };
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(105, 100));
    EXPECT_EQ(pane.oPrompter.CuePosition(), 133);
    pane.mouse.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(50, 300)); // left of the view, below the toolbar
    EXPECT_TRUE(pane.mouse.empty());
    EXPECT_EQ(pane.oPrompter.CuePosition(), 133);

    // An event while the prompter has no width does nothing.
    w.window->map = [&](int64_t x, int64_t y) {
        return PrompterWindowBase::MapDirectFullScreen(x, y, 0, 0, 1440, 0, 100);
    };
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(pane.mouse.empty());
}

TEST(PrompterWindowActivation, DeactivationPausesAndActivationNeverResumes)
{
    ShownWindow w;
    RecordingPane& pane = w.pane();
    pane.oPrompter.Resume();
    ASSERT_TRUE(pane.oPrompter.IsRunning());
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(pane.oPrompter.IsRunning());
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window));
    EXPECT_FALSE(pane.oPrompter.IsRunning());

    // The direct full-screen window goes on prompting when it loses the focus.
    w.window->pauses = false;
    pane.oPrompter.Resume();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(pane.oPrompter.IsRunning());
}
