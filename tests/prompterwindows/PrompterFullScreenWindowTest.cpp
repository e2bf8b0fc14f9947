// The full-screen prompter windows and their talent windows on injected screens: the choice of screens,
// the letter-box, design and placing, the renderers' settings, the order of frames, show and close beside
// the standby window, and input on the talent screen.
#include "PrompterFullScreenWindow.h"

#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "MetalBindings.h"
#include "MetalGL.h"
#include "MetalRuntime.h"
#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "PrompterFixture.h"
#include "PrompterWindowFixture.h"
#include "QRT_Preferences.h"
#include "clsPrompterDirectRenderer.h"
#include "mPrompter.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterDirectRenderFullScreen.h"
#include "winPrompterMetalFullScreen.h"
#include "winPrompterOpenGLFullScreen.h"
#include "winTalentDirectRenderFullScreen.h"
#include "winTalentMetalFullScreen.h"
#include "winTalentOpenGLFullScreen.h"
#include "winTalentStandby.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::waitUntil;

enum class Kind { Metal, OpenGL, Direct };
const Kind kinds[] = {Kind::Metal, Kind::OpenGL, Kind::Direct};

PrompterFullScreenWindow* makeWindow(Kind kind, PaneSpy& spy)
{
    switch (kind) {
    case Kind::Metal: return new winPrompterMetalFullScreen(spy.factory());
    case Kind::OpenGL: return new winPrompterOpenGLFullScreen(spy.factory());
    case Kind::Direct: return new winPrompterDirectRenderFullScreen(spy.factory());
    }
    return nullptr;
}

// Screens side by side, each w × h at scale 1 unless given.
std::vector<ScreenHB> sideBySide(const std::vector<QSize>& sizes, const std::vector<double>& scales = {})
{
    std::vector<ScreenHB> list;
    int left = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        list.emplace_back(QRect(left, 0, sizes[i].width(), sizes[i].height()), i < scales.size() ? scales[i] : 1.0);
        left += sizes[i].width();
    }
    return list;
}

// The editor window, as the screen look-ups see it: a hidden window whose centre is on screen `index`.
struct Editor {
    explicit Editor(int64_t index)
    {
        const std::shared_ptr<ScreenHB> s = ScreenHB::GetScreenByIndex(index);
        widget.setGeometry(int(s->Left()) + 100, int(s->Top()) + 100, 800, 600);
    }
    QWidget widget;
};

struct FullScreenFixture : WindowSettings {
    ~FullScreenFixture()
    {
        mPrompter::CloseStandBy();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void closeAndWait(PrompterFullScreenWindow* w)
{
    QPointer<QWidget> p(w);
    w->Close();
    ASSERT_TRUE(waitDeleted(p));
}

// Records the show, hide and close events of the watched windows, in order, as "name event".
struct EventLog : QObject {
    void watch(QWidget* w, const QString& name)
    {
        names[w] = name;
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto it = names.find(o);
        if (it != names.end()) {
            if (e->type() == QEvent::Show)
                log << it->second + " show";
            else if (e->type() == QEvent::Hide)
                log << it->second + " hide";
            else if (e->type() == QEvent::Close)
                log << it->second + " close";
            else if (e->type() == QEvent::UpdateRequest)
                log << it->second + " update";
        }
        return false;
    }
    qsizetype first(const QString& entry) const { return log.indexOf(entry); }
    qsizetype last(const QString& entry) const { return log.lastIndexOf(entry); }
    std::map<QObject*, QString> names;
    QStringList log;
};

} // namespace

TEST(PrompterFullScreenWindow, DualScreenModeChoosesTheOperatorAndTalentScreens)
{
    struct Case {
        int screens;
        int64_t editorScreen;
        bool fullScreenMode;
        int64_t operatorScreen, talentScreen;
        bool talent;
    };
    const Case cases[] = {
        {2, 0, true, 0, 1, true},   {2, 1, true, 1, 0, true},   {3, 2, true, 2, 0, true},
        {1, 0, true, 0, 0, false},  {2, 1, false, 1, 1, false}, // "FullScreenMode" off: not dual-screen mode
    };
    for (Kind kind : kinds) {
        for (const Case& c : cases) {
            FullScreenFixture settings;
            ScreenHB::SetScreens(sideBySide(std::vector<QSize>(size_t(c.screens), QSize(1920, 1080))));
            QRT_Preferences::setBooleanValue("FullScreenMode", c.fullScreenMode);
            Editor editor(c.editorScreen);
            PaneSpy spy;
            PrompterFullScreenWindow* w = makeWindow(kind, spy);
            w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
            const std::string at = "kind " + std::to_string(int(kind)) + ", " + std::to_string(c.screens)
                                   + " screens, editor on " + std::to_string(c.editorScreen);
            EXPECT_EQ(w->pOperatorScreenIndex, c.operatorScreen) << at;
            EXPECT_EQ(w->pTalentScreenIndex, c.talentScreen) << at;
            EXPECT_EQ(w->talentWindow() != nullptr, c.talent) << at;
            EXPECT_EQ(spy.pane->oPrompter.ShowControls, c.talent) << at;
            EXPECT_EQ(spy.pane->oPrompter.AutoHide, !c.talent) << at;
            EXPECT_EQ(w->geometry(), ScreenHB::GetScreenByIndex(c.operatorScreen)->Rect()) << at;
            if (QWidget* talent = w->talentWindow()) {
                EXPECT_EQ(talent->geometry(), ScreenHB::GetScreenByIndex(c.talentScreen)->Rect()) << at;
                EXPECT_TRUE(talent->windowFlags().testFlag(Qt::FramelessWindowHint));
            }
            // The pane lays the text out for the talent screen's width, or the operator's.
            EXPECT_EQ(spy.pane->displayWidths, std::vector<int64_t>{1920}) << at;
            closeAndWait(w);
        }
    }
}

TEST(PrompterFullScreenWindow, TheOperatorViewIsLetterBoxedToTheTalentScreen)
{
    struct Case {
        QSize operatorScreen, talentScreen; // an empty talent size: one screen
        QRect control;
    };
    const Case cases[] = {
        {{1440, 900}, {1920, 1080}, {0, 0, 1440, 810}},    {{1680, 1050}, {1920, 1080}, {0, 0, 1680, 945}},
        {{1366, 768}, {1920, 1080}, {0, 0, 1366, 768}},    {{1920, 1080}, {1080, 1920}, {656, 0, 608, 1080}},
        {{2560, 1440}, {1920, 1080}, {320, 0, 1920, 1080}}, {{1920, 1200}, {1280, 1024}, {320, 0, 1280, 1024}},
        {{1920, 1080}, {}, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        const QSize t = c.talentScreen.isEmpty() ? c.operatorScreen : c.talentScreen;
        EXPECT_EQ(PrompterFullScreenWindow::LetterBox(c.operatorScreen.width(), c.operatorScreen.height(), t.width(),
                                                      t.height()),
                  c.control);
        for (Kind kind : {Kind::Metal, Kind::OpenGL}) {
            FullScreenFixture settings;
            ScreenHB::SetScreens(c.talentScreen.isEmpty() ? sideBySide({c.operatorScreen})
                                                          : sideBySide({c.operatorScreen, c.talentScreen}));
            Editor editor(0);
            PaneSpy spy;
            PrompterFullScreenWindow* w = makeWindow(kind, spy);
            w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
            EXPECT_EQ(w->drawingControl()->geometry(), c.control) << c.operatorScreen.width() << " / " << t.width();
            EXPECT_EQ(w->size(), c.operatorScreen);
            EXPECT_EQ(spy.pane->oPrompter.Width(), t.width()) << "the pane is laid out for the prompter area";
            EXPECT_EQ(spy.pane->oPrompter.Height(), t.height());
            if (c.control.height() == 810) {
                // A press in the cue strip is scaled from the control's height to the prompter's.
                w->PositionControls();
                spy.pane->oPrompter.Pause();
                w->PointerDown(5, 333, false);
                EXPECT_EQ(spy.pane->oPrompter.CuePosition(), 444) << "333 ÷ 810 × 1080";
            }
            closeAndWait(w);
        }
    }
}

TEST(PrompterFullScreenWindow, DesignSizesGiveWayToTheScreensAndTheViewsAreSetUp)
{
    FullScreenFixture settings;
    // Design sizes, before anything is placed.
    for (auto [kind, size] : {std::pair{Kind::Metal, QSize(600, 400)}, std::pair{Kind::OpenGL, QSize(600, 400)},
                              std::pair{Kind::Direct, QSize(550, 466)}}) {
        PaneSpy spy;
        PrompterFullScreenWindow* w = makeWindow(kind, spy);
        EXPECT_EQ(w->size(), size);
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(w->windowTitle(), "Untitled");
        closeAndWait(w);
    }
    EXPECT_EQ(winTalentMetalFullScreen().size(), QSize(600, 400));
    EXPECT_EQ(winTalentOpenGLFullScreen().size(), QSize(600, 400));
    EXPECT_EQ(winTalentDirectRenderFullScreen().size(), QSize(416, 396));

    // Alone: view mode 1, mirrored as set, with the toolbar.
    {
        PaneSpy spy;
        auto* w = new winPrompterMetalFullScreen(spy.factory());
        Editor editor(0);
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
        EXPECT_EQ(w->Renderer()->ViewMode, MTLRenderer::FullScreen);
        EXPECT_TRUE(w->Renderer()->HorizontalMirror());
        EXPECT_FALSE(w->Renderer()->VerticalMirror());
        EXPECT_TRUE(w->Renderer()->ShowToolbar());
        EXPECT_EQ(w->Renderer()->Prompter().get(), &spy.pane->oPrompter);
        closeAndWait(w);
    }

    // Beside a talent screen at scale 2: the operator upright at its own scale 1 with the toolbar, the
    // talent at 2 with both mirror settings and no toolbar.
    ScreenHB::SetScreens(sideBySide({{1920, 1080}, {1920, 1080}}, {1.0, 2.0}));
    QRT_Preferences::setBooleanValue("VerticalMirror", true);
    Editor editor(0);
    {
        PaneSpy spy;
        auto* w = new winPrompterMetalFullScreen(spy.factory());
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
        winTalentMetalFullScreen* talent = w->pTalentWindow();
        ASSERT_NE(talent, nullptr);
        MTLRenderer& op = *w->Renderer();
        MTLRenderer& tr = *talent->GetRenderer();
        EXPECT_EQ(op.ViewMode, MTLRenderer::FullScreenWithTalent);
        EXPECT_FALSE(op.HorizontalMirror());
        EXPECT_FALSE(op.VerticalMirror());
        EXPECT_TRUE(op.ShowToolbar());
        EXPECT_EQ(op.ScaleFactor(), 1.0);
        EXPECT_EQ(tr.ViewMode, MTLRenderer::Talent);
        EXPECT_TRUE(tr.HorizontalMirror());
        EXPECT_TRUE(tr.VerticalMirror());
        EXPECT_FALSE(tr.ShowToolbar());
        EXPECT_EQ(tr.ScaleFactor(), 2.0);
        EXPECT_EQ(tr.Prompter().get(), &spy.pane->oPrompter);
        EXPECT_EQ(talent->geometry(), QRect(1920, 0, 1920, 1080));

        // The next script reuses the talent window as it is.
        QPointer<winTalentMetalFullScreen> first(talent);
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
        EXPECT_EQ(w->pTalentWindow(), first.data());
        EXPECT_EQ(spy.pane->displayWidths, (std::vector<int64_t>{1920, 1920}));

        // Resetting the display resets only the talent renderer, whose tiles both views draw.
        w->ResetDisplay();
        EXPECT_TRUE(tr.TextResetPending());
        EXPECT_FALSE(op.TextResetPending());
        closeAndWait(w);
        EXPECT_TRUE(first.isNull()) << "the talent window goes with the operator window";
    }
    {
        PaneSpy spy;
        auto* w = new winPrompterOpenGLFullScreen(spy.factory());
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
        w->Show();
        w->PositionControls();
        ASSERT_NE(w->pTalentWindow(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return w->Renderer() && w->pTalentWindow()->GetRenderer(); }, 5000));
        OpenGLRenderer& op = *w->Renderer();
        OpenGLRenderer& tr = *w->pTalentWindow()->GetRenderer();
        EXPECT_EQ(op.ViewMode, OpenGLRenderer::eViewModes::FullScreenWithTalent);
        EXPECT_FALSE(op.HorizontalMirror());
        EXPECT_TRUE(op.ShowToolbar());
        EXPECT_EQ(op.ScaleFactor(), 1.0);
        EXPECT_EQ(op.Prompter().get(), &spy.pane->oPrompter);
        EXPECT_EQ(tr.ViewMode, OpenGLRenderer::eViewModes::Talent);
        EXPECT_TRUE(tr.HorizontalMirror());
        EXPECT_TRUE(tr.VerticalMirror());
        EXPECT_FALSE(tr.ShowToolbar());
        EXPECT_EQ(tr.ScaleFactor(), 2.0);
        EXPECT_EQ(tr.Prompter().get(), &spy.pane->oPrompter);
        closeAndWait(w);
    }
    {
        PaneSpy spy;
        auto* w = new winPrompterDirectRenderFullScreen(spy.factory());
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
        ASSERT_NE(w->m_wTalentScreen(), nullptr);
        EXPECT_EQ(w->m_wTalentScreen()->m_oRenderer, w->m_oRenderer()) << "one renderer paints both";
        EXPECT_EQ(w->m_wTalentScreen()->ccPrompter(), w->ccPrompter());
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_EQ(w->cvPrompter()->geometry(), w->rect()) << "the canvas always covers the window";
        closeAndWait(w);
    }
}

TEST(PrompterFullScreenWindow, ShowAndCloseHandTheTalentScreenOverFromAndBackToTheStandbyWindow)
{
    for (Kind kind : kinds) {
        FullScreenFixture settings;
        ScreenHB::SetScreens(sideBySide({{1920, 1080}, {1920, 1080}}));
        Editor editor(0);
        mPrompter::ShowStandBy(&editor.widget);
        QPointer<winTalentStandby> standby = mPrompter::StandBy();
        ASSERT_TRUE(standby && standby->isVisible());

        PaneSpy spy;
        PrompterFullScreenWindow* w = makeWindow(kind, spy);
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
        QPointer<QWidget> talent = w->talentWindow();
        ASSERT_TRUE(talent);
        EventLog events;
        events.watch(talent, "talent");
        events.watch(standby, "standby");
        events.watch(w, "operator");
        w->Show();
        ASSERT_GE(events.first("talent show"), 0) << events.log.join(", ").toStdString();
        EXPECT_LT(events.first("talent show"), events.last("standby hide")) << events.log.join(", ").toStdString();
        EXPECT_LT(events.last("standby hide"), events.first("operator show")) << events.log.join(", ").toStdString();
        EXPECT_FALSE(standby->isVisible());
        EXPECT_TRUE(talent->isVisible());

        events.log.clear();
        closeAndWait(w);
        EXPECT_TRUE(standby->isVisible()) << "the standby window covers the talent screen again";
        ASSERT_GE(events.first("standby show"), 0) << events.log.join(", ").toStdString();
        EXPECT_LT(events.first("standby show"), events.first("talent close")) << events.log.join(", ").toStdString();
        EXPECT_TRUE(talent.isNull());
    }
    // One screen: no talent window, and Show leaves the standby window alone.
    FullScreenFixture settings;
    ScreenHB::SetScreens(sideBySide({{1920, 1080}, {1920, 1080}}));
    Editor editor(0);
    mPrompter::ShowStandBy(&editor.widget);
    ASSERT_NE(mPrompter::StandBy(), nullptr);
    ScreenHB::SetScreens(sideBySide({{1920, 1080}}));
    PaneSpy spy;
    PrompterFullScreenWindow* w = makeWindow(Kind::Direct, spy);
    w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
    w->Show();
    EXPECT_EQ(w->talentWindow(), nullptr);
    EXPECT_TRUE(mPrompter::StandBy()->isVisible());
    closeAndWait(w);
}

TEST(PrompterFullScreenWindow, OnlyTheDirectWindowGoesOnPromptingWhenItLosesTheFocus)
{
    for (Kind kind : kinds) {
        FullScreenFixture settings;
        Editor editor(0);
        PaneSpy spy;
        PrompterFullScreenWindow* w = makeWindow(kind, spy);
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
        spy.pane->oPrompter.Resume();
        ASSERT_TRUE(spy.pane->oPrompter.IsRunning());
        w->Event_Deactivate();
        EXPECT_EQ(spy.pane->oPrompter.IsRunning(), kind == Kind::Direct) << int(kind);
        closeAndWait(w);
    }
}

TEST(PrompterFullScreenWindow, EachFrameServesTheTalentScreenFirstThenKeepsTheDisplayAwake)
{
    for (Kind kind : {Kind::OpenGL, Kind::Direct}) {
        FullScreenFixture settings;
        ScreenHB::SetScreens(sideBySide({{1920, 1080}, {1280, 720}}));
        Editor editor(0);
        PaneSpy spy;
        PrompterFullScreenWindow* w = makeWindow(kind, spy);
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
        w->Show();
        w->PositionControls();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->talentWindow()));
        // Only this test's frame: the pane's own animation stands still, and what showing the windows asked
        // for (late on a busy machine) is drawn before the log starts: it starts once they are quiet.
        spy.pane->StopAnimation();
        EventLog events;
        events.watch(w->talentWindow(), "talent");
        events.watch(w, "operator");
        ASSERT_TRUE(waitUntil([&] {
            const qsizetype seen = events.log.size();
            testsupport::pump(300);
            return events.log.size() == seen;
        }));
        events.log.clear();
        PrompterWindowBase::setKeepAwakeHook([&] { events.log << "awake"; });
        w->ReRenderNow();
        EXPECT_EQ(events.log.join(", "), "awake") << "the frames are asked for, then the display kept awake";
        ASSERT_TRUE(waitUntil([&] { return events.log.size() >= 3; }));
        testsupport::pump(100); // nothing more follows
        EXPECT_EQ(events.log.join(", ").toStdString(), "awake, talent update, operator update");
        closeAndWait(w);
    }
}

TEST(PrompterFullScreenWindow, TheOpenGLPairResetsBothRenderers)
{
    FullScreenFixture settings;
    ScreenHB::SetScreens(sideBySide({{1920, 1080}, {1280, 720}}));
    Editor editor(0);
    PrompterFixture script;
    script.add(U"A line to prompt");
    PaneSpy spy;
    spy.loads = true;
    auto* w = new winPrompterOpenGLFullScreen(spy.factory());
    w->DisplayScript(std::make_shared<EndingScript>(), script.doc.get(), &editor.widget);
    w->Show();
    w->PositionControls();
    ASSERT_NE(w->pTalentWindow(), nullptr);
    // Prompting draws the text: both renderers have drawn every band they show.
    ASSERT_TRUE(waitUntil(
        [&] {
            return w->Renderer() && w->pTalentWindow()->GetRenderer() && !w->Renderer()->TextResetPending()
                   && !w->pTalentWindow()->GetRenderer()->TextResetPending();
        },
        20000));
    spy.pane->StopAnimation();
    w->ResetDisplay();
    EXPECT_TRUE(w->Renderer()->TextResetPending());
    EXPECT_TRUE(w->pTalentWindow()->GetRenderer()->TextResetPending());
    closeAndWait(w);
}

// Prompting on two 1920 × 1080 screens, the GPU pair shows every position of the script on both screens
// with one frame a tick: between two ticks of the prompter's own timer the talent's view and the
// operator's each draw one frame, which shows the first tick's position. Their views drew on a 16 ms
// cadence of their own, five frames to four ticks: one frame in five repeated a picture already shown,
// and where a frame came late two ticks passed with none between them.
TEST(PrompterFullScreenWindow, TheGPUPairDrawsOneFrameATickOnBothScreens)
{
    if (!MTLDeviceZNT::Instance())
        GTEST_SKIP() << "no OpenGL 3.3 core context";
    FullScreenFixture settings;
    ScreenHB::SetScreens(sideBySide({{1920, 1080}, {1920, 1080}}));
    Editor editor(0);
    PrompterFixture script;
    for (int i = 0; i < 200; ++i)
        script.add(U"A line to prompt");
    PaneSpy spy;
    spy.loads = true;
    auto* w = new winPrompterMetalFullScreen(spy.factory());
    w->DisplayScript(std::make_shared<EndingScript>(), script.doc.get(), &editor.widget);
    w->Show();
    w->PositionControls();
    ASSERT_NE(w->pTalentWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->pTalentWindow()));
    ASSERT_EQ(w->MTLCanvas1()->size(), QSize(1920, 1080));
    ASSERT_EQ(w->pTalentWindow()->MTLCanvas1()->size(), QSize(1920, 1080));
    ASSERT_TRUE(waitUntil([&] { return spy.pane->PrompterTimer() != nullptr; }, 20000));
    clsPrompter& model = spy.pane->oPrompter;
    model.Resume();
    const MetalGL::View* views[] = {
        MetalRuntime::as<MetalGL::View>(w->pTalentWindow()->MTLCanvas1()->View()->getHandle()),
        MetalRuntime::as<MetalGL::View>(w->MTLCanvas1()->View()->getHandle())};
    ASSERT_TRUE(views[0] && views[1]);

    // At each tick, once it has asked for its frames: when, the position and the frames each view has drawn.
    struct Tick {
        int64_t ms;
        double position;
        int64_t frames[2];
    };
    std::vector<Tick> ticks;
    constexpr size_t kTicks = 50;
    QElapsedTimer clock;
    clock.start();
    PrompterWindowBase::setKeepAwakeHook([&] {
        if (ticks.size() <= kTicks)
            ticks.push_back({clock.elapsed(), model.Position(), {views[0]->framesDrawn, views[1]->framesDrawn}});
    });
    ASSERT_TRUE(waitUntil([&] { return ticks.size() > kTicks; }, 30000));
    PrompterWindowBase::setKeepAwakeHook(nullptr);

    EXPECT_GT(ticks.back().position, ticks.front().position) << "the script scrolls";
    const char* const names[] = {"talent", "operator"};
    // A tick held up on a busy machine past the time after which a view goes back to its own cadence lets
    // that cadence draw frames of its own meanwhile: repeats are counted between ticks that came in time.
    constexpr int64_t kInTimeMs = MetalGL::View::kOwnCadenceAfterMs - 20;
    for (int v = 0; v < 2; ++v) {
        int64_t unshown = 0, repeated = 0, inTime = 0;
        for (size_t i = 1; i < ticks.size(); ++i) {
            const int64_t frames = ticks[i].frames[v] - ticks[i - 1].frames[v];
            unshown += frames == 0;
            if (ticks[i].ms - ticks[i - 1].ms < kInTimeMs) {
                ++inTime;
                repeated += frames > 1;
            }
        }
        EXPECT_EQ(unshown, 0) << names[v] << ": ticks whose position no frame showed";
        ASSERT_GE(inTime, int64_t(kTicks / 2)) << names[v] << ": ticks that came in time";
        EXPECT_LE(repeated, 2) << names[v] << ": frames that repeated a position, of " << inTime;
    }
    closeAndWait(w);
}

TEST(PrompterFullScreenWindow, TheTalentWindowHandsKeysAndClicksToTheOperatorsPane)
{
    FullScreenFixture settings;
    ScreenHB::SetScreens(sideBySide({{1920, 1080}, {1280, 720}}));
    Editor editor(0);
    PaneSpy spy;
    auto* w = new winPrompterDirectRenderFullScreen(spy.factory());
    w->DisplayScript(std::make_shared<EndingScript>(), nullptr, &editor.widget);
    w->Show();
    w->PositionControls();
    winTalentDirectRenderFullScreen* talent = w->m_wTalentScreen();
    ASSERT_NE(talent, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(talent));
    std::vector<int64_t>& mouse = spy.pane->mouse;

    // Both far edges are inside; a negative x is not.
    talent->DrawingControl_MouseDown(talent->width(), talent->height(), false);
    EXPECT_EQ(mouse, std::vector<int64_t>{1});
    talent->DrawingControl_MouseDown(-1, 300, false);
    EXPECT_EQ(mouse, std::vector<int64_t>{1});

    // A right click sends code 2; in the cue strip while paused it moves the cue instead.
    QTest::mouseClick(talent->cvPrompter(), Qt::RightButton, {}, QPoint(600, 300));
    EXPECT_EQ(mouse, (std::vector<int64_t>{1, 2}));
    spy.pane->oPrompter.Pause();
    const int64_t cueBefore = spy.pane->oPrompter.CuePosition();
    QTest::mouseClick(talent->cvPrompter(), Qt::RightButton, {}, QPoint(5, 500));
    EXPECT_EQ(mouse, (std::vector<int64_t>{1, 2})) << "no command";
    EXPECT_NE(spy.pane->oPrompter.CuePosition(), cueBefore);

    // Keys typed into the talent window reach the pane.
    talent->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(talent));
    EXPECT_EQ(QApplication::focusWidget(), talent->efKeyPress());
    QTest::keyClick(talent->efKeyPress(), Qt::Key_Space);
    EXPECT_EQ(spy.pane->keys.size(), 1u);
    EXPECT_TRUE(talent->efKeyPress()->text().isEmpty());
    closeAndWait(w);

    // Unattached, a direct talent window shows black.
    winTalentDirectRenderFullScreen alone;
    alone.resize(200, 100);
    const QImage drawn = alone.cvPrompter()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); y += 7)
        for (int x = 0; x < drawn.width(); x += 7)
            ASSERT_EQ(drawn.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
}
