// The GPU-canvas full-screen prompter window.
#include "winPrompterMetalFullScreen.h"

#include "EventGuard.h"
#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "RuntimeException.h"
#include "ccScriptPrompter.h"
#include "winTalentMetalFullScreen.h"

winPrompterMetalFullScreen::winPrompterMetalFullScreen(const PaneFactory& paneFactory, QWidget* parent)
    : PrompterFullScreenWindow(paneFactory, QSize(600, 400), parent)
{
    m_canvas = new MTLCanvas();
    m_canvas->resize(600, 400);
    installDrawingControl(m_canvas, false);
    // Without a device the canvas keeps its renderer and has no view; the script makes this window only
    // when a device exists.
    EventGuard::run([this] { m_canvas->Open(); });
    attachPane();
}

winPrompterMetalFullScreen::~winPrompterMetalFullScreen()
{
    releaseRenderer();
}

void winPrompterMetalFullScreen::releaseRenderer()
{
    // The talent renderer draws the pane's scroll model and lends this one its tiles: it goes first.
    destroyTalentWindow();
    MTLCanvas::Release(m_canvas);
}

MTLRenderer* winPrompterMetalFullScreen::Renderer() const
{
    return m_canvas ? m_canvas->Renderer().get() : nullptr;
}

QWidget* winPrompterMetalFullScreen::talentWindow() const
{
    return m_talent.data();
}

void winPrompterMetalFullScreen::createTalentWindow()
{
    m_talent = new winTalentMetalFullScreen();
    ownTalentWindow(m_talent);
    m_talent->SetScriptPrompter(ccPrompter());
}

void winPrompterMetalFullScreen::setTalentScreenScale(double scale)
{
    m_talent->setScreenScale(scale);
}

void winPrompterMetalFullScreen::talentPositionControls()
{
    m_talent->PositionControls();
}

void winPrompterMetalFullScreen::talentPlaced()
{
    // The text is rasterised once, by the talent renderer.
    requireObject(Renderer(), "renderer")->SetupSource(m_talent->GetRenderer());
}

void winPrompterMetalFullScreen::renderFrame()
{
    // The talent's view is served first: this view draws from its renderer's tiles.
    if (m_talent && m_talent->MTLCanvas1())
        m_talent->MTLCanvas1()->RequestFrame();
    if (m_canvas)
        m_canvas->RequestFrame();
}

void winPrompterMetalFullScreen::placeDrawingControl()
{
    m_canvas->setGeometry(LetterBox(pOperatorWidth, pOperatorHeight, pPrompterWidth, pPrompterHeight));
    MTLCanvas::ResizeMetalViews(this);
}

void winPrompterMetalFullScreen::applyRendererState()
{
    MTLRenderer& renderer = *requireObject(Renderer(), "renderer");
    if (rendererState.hasPrompter)
        renderer.setPrompter(sharedPrompter());
    renderer.setScaleFactor(rendererState.scale);
    renderer.ViewMode = rendererState.viewMode;
    renderer.setHorizontalMirror(rendererState.horizontal);
    renderer.setVerticalMirror(rendererState.vertical);
    renderer.setShowToolbar(rendererState.toolbar);
}

void winPrompterMetalFullScreen::ResetDisplay()
{
    if (m_talent)
        requireObject(m_talent->GetRenderer(), "talent renderer")->Reset();
    else
        requireObject(Renderer(), "renderer")->Reset();
}

void winPrompterMetalFullScreen::Event_Resized()
{
    MTLCanvas::ResizeMetalViews(this);
}

void winPrompterMetalFullScreen::resizeEvent(QResizeEvent* e)
{
    PrompterFullScreenWindow::resizeEvent(e);
    EventGuard::run([this] { Event_Resized(); });
}

std::optional<PrompterPointerPoints> winPrompterMetalFullScreen::pointerPoints(int64_t x, int64_t y)
{
    return MapFullScreen(x, y, m_canvas ? m_canvas->height() : 0, pPrompterHeight);
}
