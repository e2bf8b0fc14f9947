// The floating prompter windows' hand-over, layout, saved rectangle, transparency, moves and resizes.
#include "PrompterFloatingWindow.h"

#include "EventGuard.h"
#include "IScript.h"
#include "PrompterTextControl.h"
#include "ScreenHB.h"
#include "ccScriptPrompter.h"
#include "mPreferences.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>

double PrompterFloatingWindow::FloatingOpacity()
{
    double transparency = mPreferences::FloatingTalentTransparency();
    if (!std::isfinite(transparency) || transparency < 0.0 || transparency > 1.0)
        transparency = 0.0;
    // Fully transparent, the window could not be found again.
    return std::max(0.1, 1.0 - transparency);
}

PrompterFloatingWindow::PrompterFloatingWindow(const PaneFactory& paneFactory, QSize designSize,
                                               QSize minimumSize, QWidget* parent)
    : PrompterWindowBase(paneFactory, parent)
{
    resize(designSize);
    m_lastSize = designSize;
    setMinimumSize(minimumSize);
    setMaximumSize(32000, 32000);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowOpacity(FloatingOpacity());
    m_resizeSettled.setSingleShot(true);
    m_resizeSettled.setInterval(kResizeSettleMs);
    connect(&m_resizeSettled, &QTimer::timeout, this, [this] { EventGuard::run([this] { Event_Resized(); }); });
}

void PrompterFloatingWindow::Open()
{
    PrompterWindowBase::Open();
    m_lastScale = devicePixelRatioF();
    if (QWindow* handle = windowHandle()) {
        connect(handle, &QWindow::screenChanged, this, [this](QScreen*) {
            EventGuard::run([this] {
                if (devicePixelRatioF() != m_lastScale) {
                    m_lastScale = devicePixelRatioF();
                    Event_ScaleFactorChanged();
                }
            });
        });
    }
}

void PrompterFloatingWindow::DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, QWidget*)
{
    pScript = script;
    pDoc = doc;
    ccScriptPrompter& pane = *ccPrompter();
    // The toolbar shows until prompting has started.
    pane.oPrompter.AutoHide = true;
    const int64_t screen = ScreenHB::GetScreenIndexByWindow(&m_screenWindow);
    if (setsUpRenderer()) {
        pCurrentScreenIndex = screen;
        applyRendererScript();
    } else {
        pScriptDisplayed = true;
    }
    vuvPrompter()->PrepareForScreen(screen);
    // Width 0: the pane takes this window's width once the script has loaded.
    pane.DisplayScript(script, doc, 0);
    pScriptDisplayed = true;
    PositionControls();
    if (!setsUpRenderer())
        Show();
}

void PrompterFloatingWindow::PositionControls()
{
    placeTextControlOutOfSight();
    // The pane is laid out for this size now: the size's own resize event, delivered late to a window
    // sized while hidden, is no change.
    m_lastSize = size();
    const QSize s = prompterSize();
    ccPrompter()->PrompterResized(s.width(), s.height());
    applyRendererLayout();
}

void PrompterFloatingWindow::saveBounds()
{
    mPreferences::setFloatingTalentBounds(geometry());
}

void PrompterFloatingWindow::moveEvent(QMoveEvent* e)
{
    PrompterWindowBase::moveEvent(e);
    if (isClosing())
        return;
    EventGuard::run([this] { Event_Moved(); });
}

void PrompterFloatingWindow::resizeEvent(QResizeEvent* e)
{
    PrompterWindowBase::resizeEvent(e);
    // Qt also delivers the size the window already had (when it is first shown); only a change counts.
    if (isClosing() || e->size() == m_lastSize)
        return;
    m_lastSize = e->size();
    EventGuard::run([this] { Event_Resizing(); });
    m_resizeSettled.start();
}

void PrompterFloatingWindow::Event_Moved()
{
    saveBounds();
}

void PrompterFloatingWindow::Event_Resizing()
{
    resizingStep();
}

void PrompterFloatingWindow::Event_Resized()
{
    m_resizeSettled.stop();
    saveBounds();
    resizeFinished();
    if (pScriptDisplayed)
        redisplay();
}

void PrompterFloatingWindow::redisplay()
{
    ccScriptPrompter& pane = *ccPrompter();
    // While the operator prompts, the script is laid out again where it is being read, so the place is
    // never lost mid-show; before that, it is displayed afresh from the editor.
    if (pane.oPrompter.IsStarted() && pane.Script() == pScript) {
        PositionControls();
        pane.Reload();
        return;
    }
    DisplayScript(pScript, pDoc, nullptr);
}

void PrompterFloatingWindow::Event_ScaleFactorChanged()
{
    if (!pScriptDisplayed || !handlesScaleChange())
        return;
    applyRendererScript();
    // The same size again: saved, and the script displayed for the new screen.
    Event_Resized();
}
