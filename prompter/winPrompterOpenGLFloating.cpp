// The OpenGL floating prompter window.
#include "winPrompterOpenGLFloating.h"

#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "mPreferences.h"

winPrompterOpenGLFloating::winPrompterOpenGLFloating(const PaneFactory& paneFactory, QWidget* parent)
    : PrompterFloatingWindow(paneFactory, QSize(618, 466), QSize(550, 64), parent)
{
    m_surface = new OpenGLSurfaceHB();
    installDrawingControl(m_surface);
    attachPane();
    // The renderer exists once the surface has opened, usually after the script was handed over: it
    // takes what the window has set up so far.
    connect(m_surface, &OpenGLSurfaceHB::Open, this, [this] {
        applyRendererScript();
        applyRendererLayout();
    });
}

winPrompterOpenGLFloating::~winPrompterOpenGLFloating()
{
    releaseRenderer();
}

void winPrompterOpenGLFloating::releaseRenderer()
{
    // The surface cleans its renderer up with its own context before the pane goes.
    delete m_surface;
    m_surface = nullptr;
}

void winPrompterOpenGLFloating::ResetDisplay()
{
    if (m_surface && m_surface->Renderer())
        m_surface->Renderer()->Reset();
}

void winPrompterOpenGLFloating::renderFrame()
{
    if (m_surface)
        m_surface->update();
}

void winPrompterOpenGLFloating::applyRendererScript()
{
    OpenGLRenderer* renderer = m_surface ? m_surface->Renderer() : nullptr;
    if (!renderer || !pScript)
        return;
    renderer->setScaleFactor(ScaleFactor());
    renderer->setPrompter(sharedPrompter());
}

void winPrompterOpenGLFloating::applyRendererLayout()
{
    OpenGLRenderer* renderer = m_surface ? m_surface->Renderer() : nullptr;
    if (!renderer)
        return;
    renderer->setHorizontalMirror(mPreferences::HorizontalMirror());
    renderer->setVerticalMirror(mPreferences::VerticalMirror());
    renderer->setShowToolbar(true);
}

void winPrompterOpenGLFloating::resizingStep()
{
    if (m_surface)
        m_surface->Resizing = true;
}

void winPrompterOpenGLFloating::resizeFinished()
{
    if (m_surface)
        m_surface->Resizing = false;
}
