// The direct-drawing floating prompter window.
#include "winPrompterDirectRenderFloating.h"

#include "EventGuard.h"
#include "Graphics.h"
#include "clsPrompterDirectRenderer.h"

#include <QPaintEvent>

PrompterCanvas::PrompterCanvas(std::function<void(QPaintEvent*)> paint, QWidget* parent)
    : QWidget(parent)
    , m_paint(std::move(paint))
{
    // Every paint draws the whole view: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Each paint hands the event to the callback inside EventGuard::run; the callback the windows pass
// ignores the event and redraws the whole canvas, not only the exposed region.
void PrompterCanvas::paintEvent(QPaintEvent* e)
{
    if (m_paint)
        EventGuard::run([&] { m_paint(e); });
}

winPrompterDirectRenderFloating::winPrompterDirectRenderFloating(const PaneFactory& paneFactory, QWidget* parent)
    : PrompterFloatingWindow(paneFactory, QSize(621, 466), QSize(550, 64), parent)
{
    // With this palette and auto-fill, any part of the window that the canvas does not cover is
    // painted black.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    m_canvas = new PrompterCanvas([this](QPaintEvent*) { cvPrompter_Paint(); });
    installDrawingControl(m_canvas);
    attachPane();
    // m_renderer is empty until this line, so any paint delivered before it returns early in
    // cvPrompter_Paint without drawing.
    m_renderer = std::make_unique<clsPrompterDirectRenderer>(sharedPrompter());
    PositionControls();
}

winPrompterDirectRenderFloating::~winPrompterDirectRenderFloating()
{
    releaseRenderer();
}

void winPrompterDirectRenderFloating::releaseRenderer()
{
    m_renderer.reset();
}

QSize winPrompterDirectRenderFloating::prompterSize() const
{
    return m_canvas->size();
}

void winPrompterDirectRenderFloating::renderFrame()
{
    // Only schedules a repaint; the frame itself is drawn later in cvPrompter_Paint, when Qt
    // delivers the canvas's paint event.
    m_canvas->update();
}

void winPrompterDirectRenderFloating::cvPrompter_Paint()
{
    // After releaseRenderer has dropped the renderer, a late paint draws nothing.
    if (!m_renderer)
        return;
    Graphics g(m_canvas);
    m_renderer->RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::Floating);
}
