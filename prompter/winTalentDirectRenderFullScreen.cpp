// The direct-drawing talent window.
#include "winTalentDirectRenderFullScreen.h"

#include "Graphics.h"
#include "clsPrompterDirectRenderer.h"
#include "winPrompterDirectRenderFloating.h"

#include <QPainter>

winTalentDirectRenderFullScreen::winTalentDirectRenderFullScreen(QWidget* parent)
    : TalentWindowBase(QSize(416, 396), parent)
{
    m_canvas = new PrompterCanvas([this](QPaintEvent*) { cvPrompter_Paint(); });
    installDrawingControl(m_canvas);
}

void winTalentDirectRenderFullScreen::cvPrompter_Paint()
{
    if (!m_oRenderer) {
        // The canvas paints opaquely: the window's black background is drawn here.
        QPainter(m_canvas).fillRect(m_canvas->rect(), Qt::black);
        return;
    }
    Graphics g(m_canvas);
    m_oRenderer->RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::Talent);
}
