// The GPU-canvas talent window.
#include "winTalentMetalFullScreen.h"

#include "EventGuard.h"
#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "RuntimeException.h"
#include "ccScriptPrompter.h"
#include "mPreferences.h"

winTalentMetalFullScreen::winTalentMetalFullScreen(QWidget* parent)
    : TalentWindowBase(QSize(600, 400), parent)
{
    m_canvas = new MTLCanvas();
    installDrawingControl(m_canvas);
    // Without a device the canvas keeps its renderer and has no view; the pair is made only when a
    // device exists.
    EventGuard::run([this] { m_canvas->Open(); });
}

winTalentMetalFullScreen::~winTalentMetalFullScreen()
{
    MTLCanvas::Release(m_canvas);
}

std::shared_ptr<MTLRenderer> winTalentMetalFullScreen::GetRenderer() const
{
    return m_canvas ? m_canvas->Renderer() : nullptr;
}

void winTalentMetalFullScreen::SetScriptPrompter(ccScriptPrompter* pane)
{
    setPane(pane);
    // Not owned: the operator window lets this window go before its pane.
    requireObject(GetRenderer(), "renderer")
        ->setPrompter(std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &requireObject(pane, "pane")->oPrompter));
}

void winTalentMetalFullScreen::setScreenScale(double scale)
{
    requireObject(GetRenderer(), "renderer")->setScaleFactor(scale);
}

void winTalentMetalFullScreen::PositionControls()
{
    MTLRenderer& renderer = *requireObject(GetRenderer(), "renderer");
    renderer.setHorizontalMirror(mPreferences::HorizontalMirror());
    renderer.setVerticalMirror(mPreferences::VerticalMirror());
    renderer.setShowToolbar(false);
    renderer.ViewMode = MTLRenderer::Talent;
}

void winTalentMetalFullScreen::Event_Resized()
{
    MTLCanvas::ResizeMetalViews(this);
}

void winTalentMetalFullScreen::resizeEvent(QResizeEvent* e)
{
    TalentWindowBase::resizeEvent(e);
    EventGuard::run([this] { Event_Resized(); });
}
