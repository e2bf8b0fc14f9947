// The direct-drawing full-screen prompter window.
#include "winPrompterDirectRenderFullScreen.h"

#include "Graphics.h"
#include "clsPrompter.h"
#include "clsPrompterDirectRenderer.h"
#include "ccScriptPrompter.h"
#include "winPrompterDirectRenderFloating.h"
#include "winTalentDirectRenderFullScreen.h"

#include <QPainter>

winPrompterDirectRenderFullScreen::winPrompterDirectRenderFullScreen(const PaneFactory& paneFactory,
                                                                     QWidget* parent)
    : PrompterFullScreenWindow(paneFactory, QSize(550, 466), parent)
{
    m_canvas = new PrompterCanvas([this](QPaintEvent*) { cvPrompter_Paint(); });
    installDrawingControl(m_canvas);
    attachPane();
    m_renderer = std::make_unique<clsPrompterDirectRenderer>(sharedPrompter());
}

winPrompterDirectRenderFullScreen::~winPrompterDirectRenderFullScreen()
{
    releaseRenderer();
}

void winPrompterDirectRenderFullScreen::releaseRenderer()
{
    // The talent window paints through this renderer from the pane's scroll model: it goes first.
    destroyTalentWindow();
    m_renderer.reset();
}

QWidget* winPrompterDirectRenderFullScreen::talentWindow() const
{
    return m_talent.data();
}

void winPrompterDirectRenderFullScreen::createTalentWindow()
{
    m_talent = new winTalentDirectRenderFullScreen();
    ownTalentWindow(m_talent);
    m_talent->setCcPrompter(ccPrompter());
    m_talent->m_oRenderer = m_renderer.get();
}

void winPrompterDirectRenderFullScreen::renderFrame()
{
    // The talent's screen is served first.
    if (m_talent)
        m_talent->cvPrompter()->update();
    m_canvas->update();
}

void winPrompterDirectRenderFullScreen::cvPrompter_Paint()
{
    if (!m_renderer)
        return;
    if (m_talent) {
        // The operator's copy covers only the talent screen's proportions; the canvas paints opaquely, so
        // the black around it is painted here.
        QPainter(m_canvas).fillRect(m_canvas->rect(), Qt::black);
        Graphics g(m_canvas);
        m_renderer->RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::FullScreenWithTalent);
        return;
    }
    Graphics g(m_canvas);
    m_renderer->RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::FullScreen);
}

std::optional<PrompterPointerPoints> winPrompterDirectRenderFullScreen::pointerPoints(int64_t x, int64_t y)
{
    if (!m_renderer)
        return std::nullopt;
    const QRect g = m_canvas->geometry();
    return MapDirectFullScreen(x, y, g.x(), g.y(), g.width(), ccPrompter()->oPrompter.Width(),
                               m_renderer->OperatorViewOffsetX);
}
