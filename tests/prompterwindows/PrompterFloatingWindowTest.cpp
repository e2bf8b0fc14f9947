// The floating prompter windows: design, transparency, the saved rectangle, resizes and scale changes
// after the hand-over, and the renderers' settings.
#include "PrompterFloatingWindow.h"

#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "PrompterWindowFixture.h"
#include "TestSupport.h"
#include "mPreferences.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterMetalFloating.h"
#include "winPrompterOpenGLFloating.h"

#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using testsupport::waitUntil;

enum class Kind { Metal, OpenGL, Direct };

PrompterFloatingWindow* makeWindow(Kind kind, PaneSpy& spy)
{
    switch (kind) {
    case Kind::Metal: return new winPrompterMetalFloating(spy.factory());
    case Kind::OpenGL: return new winPrompterOpenGLFloating(spy.factory());
    case Kind::Direct: return new winPrompterDirectRenderFloating(spy.factory());
    }
    return nullptr;
}

QRect savedBounds()
{
    return QRect(int(QRT_Preferences::IntegerValue("FloatingTalentBounds_Left", -1)),
                 int(QRT_Preferences::IntegerValue("FloatingTalentBounds_Top", -1)),
                 int(QRT_Preferences::IntegerValue("FloatingTalentBounds_Width", -1)),
                 int(QRT_Preferences::IntegerValue("FloatingTalentBounds_Height", -1)));
}

} // namespace

TEST(PrompterFloatingWindow, DesignSizesMinimumsAndTitle)
{
    WindowSettings settings;
    struct Case {
        Kind kind;
        QSize size, minimum;
    };
    for (const Case& c : {Case{Kind::Metal, {600, 400}, {64, 64}}, Case{Kind::OpenGL, {618, 466}, {550, 64}},
                          Case{Kind::Direct, {621, 466}, {550, 64}}}) {
        PaneSpy spy;
        QPointer<PrompterFloatingWindow> w = makeWindow(c.kind, spy);
        EXPECT_EQ(w->size(), c.size);
        EXPECT_EQ(w->minimumSize(), c.minimum);
        EXPECT_EQ(w->windowTitle(), "Untitled");
        EXPECT_FALSE(w->isVisible()) << "made hidden, shown by Show";
        // Made hidden, a window's pending size is delivered when it shows: no resize, nothing saved.
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_EQ(w->drawingControl()->size(), c.size);
        testsupport::pump(PrompterFloatingWindow::kResizeSettleMs + 50);
        EXPECT_TRUE(spy.pane->displayWidths.empty());
        w->Close();
        ASSERT_TRUE(waitDeleted(w.data()));
    }
}

TEST(PrompterFloatingWindow, OpacityIsOneLessTheTransparencyAndNeverBelowATenth)
{
    WindowSettings settings;
    struct Case {
        double stored;
        double opacity;
    };
    const Case cases[] = {{0.0, 1.0}, {0.25, 0.75}, {1.0, 0.1}, {0.95, 0.1}, {1.5, 1.0}, {-0.5, 1.0},
                          {std::numeric_limits<double>::quiet_NaN(), 1.0}};
    for (const Case& c : cases) {
        QRT_Preferences::setDoubleValue("FloatingTalentTransparency", c.stored);
        EXPECT_NEAR(PrompterFloatingWindow::FloatingOpacity(), c.opacity, 1e-9) << c.stored;
    }
    QRT_Preferences::setDoubleValue("FloatingTalentTransparency", 0.25);
    PaneSpy spy;
    winPrompterDirectRenderFloating w(spy.factory());
    EXPECT_NEAR(w.windowOpacity(), 0.75, 0.01);
}

TEST(PrompterFloatingWindow, MovesAndResizesSaveTheRectangleAndADragRedisplaysOnce)
{
    for (Kind kind : {Kind::Metal, Kind::OpenGL, Kind::Direct}) {
        WindowSettings settings;
        PaneSpy spy;
        QPointer<PrompterFloatingWindow> w = makeWindow(kind, spy);
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

        // Before any hand-over a move and a resize save the rectangle and display nothing. The window's
        // geometry follows the X server's answer, and the resize is saved after its pause: both are waited for.
        w->move(40, 50);
        EXPECT_TRUE(waitUntil([&] { return w->pos() == QPoint(40, 50) && savedBounds() == w->geometry(); }))
            << qPrintable(QStringLiteral("saved %1,%2 %3x%4").arg(savedBounds().x()).arg(savedBounds().y())
                              .arg(savedBounds().width()).arg(savedBounds().height()));
        w->resize(700, 500);
        EXPECT_TRUE(waitUntil([&] { return w->size() == QSize(700, 500) && savedBounds() == w->geometry(); }))
            << qPrintable(QStringLiteral("saved %1x%2, window %3x%4").arg(savedBounds().width())
                              .arg(savedBounds().height()).arg(w->width()).arg(w->height()));
        EXPECT_TRUE(spy.pane->displayWidths.empty());
        w->Event_ScaleFactorChanged(); // before the hand-over: nothing at all
        EXPECT_TRUE(spy.pane->displayWidths.empty());

        auto script = std::make_shared<EndingScript>();
        w->DisplayScript(script, nullptr, nullptr);
        ASSERT_EQ(spy.pane->displayWidths, std::vector<int64_t>{0});
        EXPECT_TRUE(w->pScriptDisplayed);
        EXPECT_TRUE(spy.pane->oPrompter.AutoHide);

        // One drag of several steps reloads the script once, with width 0, once the size stays still. The
        // steps are one drag only when the window has taken them all within one pause: how long that took is
        // measured, so that a machine too busy to keep pace is not taken for a reload during the drag.
        QElapsedTimer drag;
        drag.start();
        for (int width : {720, 760, 800}) {
            w->resize(width, 520);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(waitUntil([&] { return w->size() == QSize(800, 520); }));
        // Within one pause of the first step, the last step has restarted it: nothing was displayed again yet.
        // A machine slower than that may have reloaded during the drag, or even after the last step by now.
        const bool onePause = drag.elapsed() < PrompterFloatingWindow::kResizeSettleMs;
        if (onePause) {
            EXPECT_EQ(spy.pane->displayWidths.size(), 1u) << "no reload during the drag";
        }
        ASSERT_TRUE(waitUntil([&] { return spy.pane->displayWidths.size() >= 2; }));
        testsupport::pump(PrompterFloatingWindow::kResizeSettleMs + 50);
        EXPECT_EQ(spy.pane->displayWidths.back(), 0);
        const size_t afterDrag = spy.pane->displayWidths.size();
        if (onePause) {
            EXPECT_EQ(afterDrag, 2u) << "one reload once the size stays still";
        }
        testsupport::pump(PrompterFloatingWindow::kResizeSettleMs + 50);
        EXPECT_EQ(spy.pane->displayWidths.size(), afterDrag) << "nothing more while the size stays still";
        EXPECT_EQ(savedBounds(), w->geometry());
        EXPECT_EQ(spy.pane->oPrompter.Width(), w->drawingControl()->width());

        // A scale change keeps the size, saves it and displays the script again.
        const QRect before = w->geometry();
        w->Event_ScaleFactorChanged();
        EXPECT_EQ(w->geometry(), before);
        if (kind == Kind::Direct)
            EXPECT_EQ(spy.pane->displayWidths.size(), afterDrag) << "the direct window does not handle it";
        else
            EXPECT_EQ(spy.pane->displayWidths.size(), afterDrag + 1);

        // While the operator prompts, a resize lays the script out again where it is read instead.
        spy.pane->oPrompter.Resume();
        ASSERT_TRUE(spy.pane->oPrompter.IsStarted());
        const size_t displays = spy.pane->displayWidths.size();
        w->resize(820, 530);
        ASSERT_TRUE(waitUntil([&] { return spy.pane->reloads == 1; }));
        EXPECT_EQ(spy.pane->displayWidths.size(), displays);
        EXPECT_EQ(spy.pane->oPrompter.Width(), w->drawingControl()->width());

        w->Close();
        ASSERT_TRUE(waitDeleted(w.data()));
    }
}

TEST(PrompterFloatingWindow, RenderersMirrorLeftToRightByDefaultAndFollowAReload)
{
    WindowSettings settings;
    {
        PaneSpy spy;
        QPointer<winPrompterMetalFloating> w = new winPrompterMetalFloating(spy.factory());
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, nullptr);
        ASSERT_NE(w->Renderer(), nullptr);
        EXPECT_TRUE(w->Renderer()->HorizontalMirror());
        EXPECT_FALSE(w->Renderer()->VerticalMirror());
        EXPECT_TRUE(w->Renderer()->ShowToolbar());
        EXPECT_EQ(w->Renderer()->ViewMode, 0);
        EXPECT_EQ(w->Renderer()->Prompter().get(), &spy.pane->oPrompter);
        QRT_Preferences::setBooleanValue("VerticalMirror", true);
        QRT_Preferences::setBooleanValue("HorizontalMirror", false);
        w->Reload();
        EXPECT_TRUE(w->Renderer()->VerticalMirror());
        EXPECT_FALSE(w->Renderer()->HorizontalMirror());
        EXPECT_EQ(spy.pane->reloads, 1);
        w->Close();
        ASSERT_TRUE(waitDeleted(w.data()));
    }
    QRT_Preferences::setMyDict(nullptr);
    {
        PaneSpy spy;
        QPointer<winPrompterOpenGLFloating> w = new winPrompterOpenGLFloating(spy.factory());
        w->DisplayScript(std::make_shared<EndingScript>(), nullptr, nullptr);
        w->Show();
        ASSERT_TRUE(waitUntil([&] { return w->OpenGLSurfaceHB1()->Renderer() != nullptr; }));
        OpenGLRenderer* r = w->OpenGLSurfaceHB1()->Renderer();
        EXPECT_TRUE(r->HorizontalMirror());
        EXPECT_FALSE(r->VerticalMirror());
        EXPECT_TRUE(r->ShowToolbar());
        EXPECT_EQ(r->Prompter().get(), &spy.pane->oPrompter);
        QRT_Preferences::setBooleanValue("VerticalMirror", true);
        w->Reload();
        EXPECT_TRUE(r->VerticalMirror());
        // A live resize only clears the surface until the size has settled.
        w->resize(700, 500);
        EXPECT_TRUE(w->OpenGLSurfaceHB1()->Resizing);
        ASSERT_TRUE(waitUntil([&] { return !w->OpenGLSurfaceHB1()->Resizing; }));
        w->Close();
        ASSERT_TRUE(waitDeleted(w.data()));
    }
}

TEST(PrompterFloatingWindow, ASecondHandOverReplacesTheScriptAndFollowsTheScreen)
{
    WindowSettings settings;
    ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0),
                                               ScreenHB(QRect(1920, 0, 1920, 1080), 1.0)});
    PaneSpy spy;
    QPointer<winPrompterOpenGLFloating> w = new winPrompterOpenGLFloating(spy.factory());
    auto first = std::make_shared<EndingScript>();
    auto second = std::make_shared<EndingScript>();
    w->move(100, 100);
    w->DisplayScript(first, nullptr, nullptr);
    EXPECT_EQ(w->pCurrentScreenIndex, 0);
    w->move(2200, 100); // its centre now on the second screen
    w->DisplayScript(second, nullptr, nullptr);
    EXPECT_EQ(w->pScript, second);
    EXPECT_EQ(w->pCurrentScreenIndex, 1);
    EXPECT_EQ(spy.pane->displayWidths, (std::vector<int64_t>{0, 0}));
    w->Close();
    ASSERT_TRUE(waitDeleted(w.data()));
}
