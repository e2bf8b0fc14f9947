// The OpenGL full-screen prompter window.
#include "winPrompterOpenGLFullScreen.h"

#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "ccScriptPrompter.h"
#include "winTalentOpenGLFullScreen.h"

winPrompterOpenGLFullScreen::winPrompterOpenGLFullScreen(const PaneFactory& paneFactory, QWidget* parent)
    : PrompterFullScreenWindow(paneFactory, QSize(600, 400), parent)
{
    m_surface = new OpenGLSurfaceHB();
    // A starting size only; placeDrawingControl later sets the surface's real geometry.
    m_surface->resize(319, 260);
    installDrawingControl(m_surface, false);
    attachPane();
    // The renderer exists once the surface has opened, usually after the script was handed over: it
    // takes what the window has set up so far.
    connect(m_surface, &OpenGLSurfaceHB::Open, this, [this] { applyRendererState(); });
}

winPrompterOpenGLFullScreen::~winPrompterOpenGLFullScreen()
{
    releaseRenderer();
}

void winPrompterOpenGLFullScreen::releaseRenderer()
{
    // The talent window goes before this surface. Its destructor deletes its own surface, whose
    // renderer points into the pane's scroll model without owning it.
    destroyTalentWindow();
    // The surface cleans its renderer up with its own context before the pane goes.
    delete m_surface;
    m_surface = nullptr;
}

OpenGLRenderer* winPrompterOpenGLFullScreen::Renderer() const
{
    return m_surface ? m_surface->Renderer() : nullptr;
}

QWidget* winPrompterOpenGLFullScreen::talentWindow() const
{
    return m_talent.data();
}

void winPrompterOpenGLFullScreen::createTalentWindow()
{
    m_talent = new winTalentOpenGLFullScreen();
    ownTalentWindow(m_talent);
    m_talent->SetScriptPrompter(ccPrompter());
}

void winPrompterOpenGLFullScreen::setTalentScreenScale(double scale)
{
    // m_talent is used without a check, so this needs a talent window to exist.
    m_talent->setScreenScale(scale);
}

void winPrompterOpenGLFullScreen::talentPositionControls()
{
    // The same holds here: the talent window must already exist.
    m_talent->PositionControls();
}

void winPrompterOpenGLFullScreen::placeDrawingControl()
{
    // The surface takes the rectangle that LetterBox derives from the operator screen's size and
    // the prompter area's size.
    if (m_surface)
        m_surface->setGeometry(LetterBox(pOperatorWidth, pOperatorHeight, pPrompterWidth, pPrompterHeight));
}

void winPrompterOpenGLFullScreen::applyRendererState()
{
    // Renderer() is null until the surface opens. Until then the settings wait in rendererState,
    // and the Open connection applies them all at once.
    OpenGLRenderer* renderer = Renderer();
    if (!renderer)
        return;
    // The scroll model is handed over only once rendererState says there is one. The scale, view
    // mode, mirrors and toolbar are always applied.
    if (rendererState.hasPrompter)
        renderer->setPrompter(sharedPrompter());
    renderer->setScaleFactor(rendererState.scale);
    // The stored view mode is an integer and is cast straight to the renderer's enum.
    renderer->ViewMode = OpenGLRenderer::eViewModes(rendererState.viewMode);
    renderer->setHorizontalMirror(rendererState.horizontal);
    renderer->setVerticalMirror(rendererState.vertical);
    renderer->setShowToolbar(rendererState.toolbar);
}

void winPrompterOpenGLFullScreen::ResetDisplay()
{
    // Each renderer may be absent, either because no talent window exists or because a surface has
    // not opened yet. Only the ones that exist are reset.
    if (OpenGLRenderer* renderer = Renderer())
        renderer->Reset();
    if (m_talent)
        if (OpenGLRenderer* talentRenderer = m_talent->GetRenderer())
            talentRenderer->Reset();
}

void winPrompterOpenGLFullScreen::renderFrame()
{
    // The talent's surface is served first.
    if (m_talent)
        m_talent->OpenGLSurfaceHB1()->update();
    // As in renderFrame's talent branch, update only schedules a repaint of the surface.
    if (m_surface)
        m_surface->update();
}

std::optional<PrompterPointerPoints> winPrompterOpenGLFullScreen::pointerPoints(int64_t x, int64_t y)
{
    // With no surface the height passed is 0; the mapping is otherwise left to MapFullScreen.
    return MapFullScreen(x, y, m_surface ? m_surface->height() : 0, pPrompterHeight);
}
