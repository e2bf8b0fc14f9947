// The GPU floating prompter window.
#include "winPrompterMetalFloating.h"

#include "EventGuard.h"
#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "RuntimeException.h"
#include "mPreferences.h"

winPrompterMetalFloating::winPrompterMetalFloating(const PaneFactory& paneFactory, QWidget* parent)
    : PrompterFloatingWindow(paneFactory, QSize(600, 400), QSize(64, 64), parent)
{
    m_canvas = new MTLCanvas();
    installDrawingControl(m_canvas);
    // Without a device the canvas keeps its renderer and has no view; the script makes this window only
    // when a device exists.
    EventGuard::run([this] { m_canvas->Open(); });
    attachPane();
}

winPrompterMetalFloating::~winPrompterMetalFloating()
{
    releaseRenderer();
}

void winPrompterMetalFloating::releaseRenderer()
{
    MTLCanvas::Release(m_canvas);
}

MTLRenderer* winPrompterMetalFloating::Renderer() const
{
    // Null without a canvas; otherwise the raw pointer of the canvas's shared renderer, valid only
    // while the canvas holds it.
    return m_canvas ? m_canvas->Renderer().get() : nullptr;
}

void winPrompterMetalFloating::ResetDisplay()
{
    requireObject(Renderer(), "renderer")->Reset();
}

void winPrompterMetalFloating::applyRendererScript()
{
    MTLRenderer* renderer = Renderer();
    // Returns quietly without a renderer or a script, whereas the layout step requires the
    // renderer.
    if (!renderer || !pScript)
        return;
    renderer->setScaleFactor(ScaleFactor());
    renderer->setPrompter(sharedPrompter());
}

void winPrompterMetalFloating::applyRendererLayout()
{
    MTLRenderer& renderer = *requireObject(Renderer(), "renderer");
    renderer.setHorizontalMirror(mPreferences::HorizontalMirror());
    renderer.setVerticalMirror(mPreferences::VerticalMirror());
    // The floating view always shows the toolbar; the mirror settings are read afresh on each
    // call.
    renderer.setShowToolbar(true);
    renderer.ViewMode = MTLRenderer::Floating;
}

void winPrompterMetalFloating::renderFrame()
{
    // No canvas, no frame: the tick is dropped.
    if (m_canvas)
        m_canvas->RequestFrame();
}

void winPrompterMetalFloating::resizingStep()
{
    // Called for every step of a resize as well as its end, so the views are resized throughout,
    // not only once the resize stops.
    MTLCanvas::ResizeMetalViews(this);
}

void winPrompterMetalFloating::resizeFinished()
{
    MTLCanvas::ResizeMetalViews(this);
}
