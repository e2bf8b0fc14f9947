// The OpenGL talent window.
#include "winTalentOpenGLFullScreen.h"

#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "ccScriptPrompter.h"
#include "mPreferences.h"

winTalentOpenGLFullScreen::winTalentOpenGLFullScreen(QWidget* parent)
    : TalentWindowBase(QSize(600, 400), parent)
{
    m_surface = new OpenGLSurfaceHB();
    installDrawingControl(m_surface);
    // The surface's renderer only exists once it opens. On Open, every value set on this window so
    // far is pushed to it.
    connect(m_surface, &OpenGLSurfaceHB::Open, this, [this] { applyToRenderer(); });
}

winTalentOpenGLFullScreen::~winTalentOpenGLFullScreen()
{
    // The surface cleans its renderer up with its own context, before the operator's pane can go.
    delete m_surface;
    m_surface = nullptr;
}

OpenGLRenderer* winTalentOpenGLFullScreen::GetRenderer() const
{
    return m_surface ? m_surface->Renderer() : nullptr;
}

void winTalentOpenGLFullScreen::SetScriptPrompter(ccScriptPrompter* pane)
{
    // If the surface has not opened yet, applyToRenderer does nothing and the pane is picked up
    // later on Open.
    setPane(pane);
    applyToRenderer();
}

void winTalentOpenGLFullScreen::setScreenScale(double scale)
{
    // The scale is kept so that a renderer created later still gets it.
    m_scale = scale;
    applyToRenderer();
}

void winTalentOpenGLFullScreen::PositionControls()
{
    // The mirror flags are read from the settings at this call only. A later change to the
    // settings reaches the renderer only through another PositionControls.
    m_horizontal = mPreferences::HorizontalMirror();
    m_vertical = mPreferences::VerticalMirror();
    m_positioned = true;
    applyToRenderer();
}

void winTalentOpenGLFullScreen::applyToRenderer()
{
    OpenGLRenderer* renderer = GetRenderer();
    if (!renderer)
        return;
    // This runs on every apply, so the renderer follows the pane most recently set; with no pane,
    // the renderer keeps whatever prompter it already had.
    if (ccScriptPrompter* pane = ccPrompter())
        // Not owned: the operator window lets this window go before its pane.
        renderer->setPrompter(std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &pane->oPrompter));
    renderer->setScaleFactor(m_scale);
    // Until PositionControls has run, the mirrors, toolbar and view mode stay at the renderer's
    // own values; only the scale is applied.
    if (m_positioned) {
        renderer->setHorizontalMirror(m_horizontal);
        renderer->setVerticalMirror(m_vertical);
        renderer->setShowToolbar(false);
        renderer->ViewMode = OpenGLRenderer::eViewModes::Talent;
    }
}
