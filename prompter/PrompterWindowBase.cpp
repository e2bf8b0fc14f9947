// The shared part of the prompter windows: pane, key field, contract, pointer input, activation, close.
#include "PrompterWindowBase.h"

#include "EventGuard.h"
#include "KeyCode.h"
#include "PrompterTextControl.h"
#include "RuntimeException.h"
#include "SystemActivity.h"
#include "ccScriptPrompter.h"
#include "IScript.h"
#include "mKeys.h"
#include "winTime.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {
std::function<void()> g_keepAwake;
std::function<void(QWidget*)> g_settingsDialog;

// One notch of a wheel, in the angle units of a wheel event.
constexpr int kNotch = 120;
} // namespace

// --- the key field ---

PrompterKeyField::PrompterKeyField(PrompterWindowBase* owner, QWidget* parent)
    : PrompterKeyField([owner](int64_t code) { owner->efKeyPress_KeyDown(code); }, parent)
{
}

PrompterKeyField::PrompterKeyField(std::function<void(int64_t)> onKey, QWidget* parent)
    : QLineEdit(parent)
    , m_onKey(std::move(onKey))
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool PrompterKeyField::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // A key bound to one of the window's actions (Close, Minimize) is left to that shortcut; every
        // other key is the field's, so no shortcut of the line edit or the desktop takes it.
        auto* key = static_cast<QKeyEvent*>(e);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : window()->actions())
            for (const QKeySequence& s : action->shortcuts())
                if (s.matches(pressed) == QKeySequence::ExactMatch) {
                    e->ignore();
                    return false;
                }
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void PrompterKeyField::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    if (const std::optional<int64_t> code = KeyCode::fromKeyEvent(*e))
        EventGuard::run([&] { m_onKey(*code); });
}

void PrompterKeyField::keyReleaseEvent(QKeyEvent* e)
{
    e->accept();
}

void PrompterKeyField::inputMethodEvent(QInputMethodEvent* e)
{
    e->accept();
}

// --- the window ---

PrompterWindowBase::PaneFactory PrompterWindowBase::defaultPane()
{
    return [](FTControl* control) { return std::make_unique<ccScriptPrompter>(control, false); };
}

PrompterWindowBase::PrompterWindowBase(const PaneFactory& paneFactory, QWidget* parent)
    : WindowMenuWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    m_central = new QWidget(this);
    auto* layout = new QVBoxLayout(m_central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(m_central);

    // The pane's text control and the key field sit outside the visible content: the operator sees only
    // the drawing control.
    m_textControl = new PrompterTextControl(m_central);
    m_textControl->setGeometry(0, -5000, 550, 34);
    m_textControl->setFocusPolicy(Qt::NoFocus);
    m_pane = (paneFactory ? paneFactory : defaultPane())(m_textControl);
    Q_ASSERT(m_pane);
    // Opened once the pane has wired itself to it: its document is the pane's prompter document.
    m_textControl->Event_Open();

    m_keyField = new PrompterKeyField(this, m_central);
    m_keyField->setGeometry(-122, -27, 80, 22);
    setFocusProxy(m_keyField);
}

PrompterWindowBase::~PrompterWindowBase()
{
    // The renderers share the pane's scroll model without owning it: they go first.
    releaseRenderer();
    m_pane.reset();
}

void PrompterWindowBase::attachPane()
{
    ccScriptPrompter& pane = *m_pane;
    pane.SetPrompterWindow(this);
    pane.Event_Open();
    QPointer<PrompterWindowBase> self(this);
    pane.onStopPrompting = [self] {
        if (!self)
            return;
        if (const std::shared_ptr<IScript> script = self->m_pane->Script())
            script->StopPrompting();
        else
            self->Close();
    };
    // The fit-to-time dialog opens modal to this window alone; the pane, and so its scroll model, lives
    // as long as the window, which also owns the dialog.
    pane.showFitToTimeDialog = [self] {
        if (self)
            winTime::OpenOver(self, self->m_pane->oPrompter);
    };
    pane.showSettingsDialog = [self] {
        if (self && g_settingsDialog)
            g_settingsDialog(self);
    };
}

void PrompterWindowBase::installDrawingControl(QWidget* control, bool fill)
{
    m_drawingControl = control;
    control->setFocusPolicy(Qt::NoFocus);
    control->setMouseTracking(true);
    control->installEventFilter(this);
    if (fill)
        static_cast<QVBoxLayout*>(m_central->layout())->addWidget(control);
    else
        control->setParent(m_central);
    // Created after the drawing control, the hidden controls stay below it in the stacking order but
    // never show: they lie outside the content.
}

void PrompterWindowBase::placeTextControlOutOfSight()
{
    // A width given here would reach the next load's layout behind the pane's back: a script shown again
    // was laid out at the window's width instead of the text column's.
    m_textControl->move(m_textControl->x(), -5000);
}

std::shared_ptr<clsPrompter> PrompterWindowBase::sharedPrompter() const
{
    // A non-owning handle: the window lets its renderers go before the pane (releaseRenderer).
    return std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &m_pane->oPrompter);
}

void PrompterWindowBase::Open()
{
    m_keyField->setFocus();
}

// --- contract ---

void PrompterWindowBase::AdvancePrompter(double ms)
{
    m_pane->oPrompter.AdvancePrompter(ms);
}

void PrompterWindowBase::ChangeSpeed(double speed)
{
    m_pane->setCurrentSpeed(speed);
}

void PrompterWindowBase::Close()
{
    if (m_closing)
        return;
    QPointer<PrompterWindowBase> self(this);
    close();
    // A window that never had a native window of its own gets no close event from close(): it closes
    // here the same way.
    if (self && !m_closing) {
        runClose();
        hide();
        deleteLater();
    }
}

void PrompterWindowBase::Reload()
{
    m_pane->Reload();
    PositionControls();
}

void PrompterWindowBase::ReRenderNow()
{
    renderFrame();
    if (g_keepAwake)
        g_keepAwake();
    else
        SystemActivity::instance().userActivity();
}

void PrompterWindowBase::SetStartingSpeed(double speed)
{
    if (!m_pane)
        return;
    // Stored as given: no clamping, no slider units, no state-change notification.
    m_pane->oPrompter.Speed = speed;
}

void PrompterWindowBase::Show()
{
    show();
}

void PrompterWindowBase::ShowFitToTime()
{
    m_pane->PromptFitToTime();
}

void PrompterWindowBase::ShowSettings()
{
    m_pane->PromptSettings();
}

double PrompterWindowBase::ScaleFactor()
{
    return devicePixelRatioF();
}

bool PrompterWindowBase::efKeyPress_KeyDown(int64_t keyCode)
{
    m_pane->HandleKeyCode(keyCode);
    return true;
}

bool PrompterWindowBase::_FileClose_Action()
{
    Close();
    return true;
}

// --- closing ---

void PrompterWindowBase::closeEvent(QCloseEvent* e)
{
    if (!m_closing)
        runClose();
    e->accept();
}

void PrompterWindowBase::runClose()
{
    m_closing = true;
    EventGuard::run([this] { Event_Close(); });
    // The pane's close: the text control records where prompting ended, the pane hands it back to the
    // script, which may ask this window to close again (ignored: the window is closing).
    EventGuard::run([this] {
        m_textControl->Event_Close();
        m_pane->Event_Close();
    });
}

// --- activation ---

void PrompterWindowBase::changeEvent(QEvent* e)
{
    WindowMenuWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || m_closing)
        return;
    EventGuard::run([this] {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    });
}

void PrompterWindowBase::Event_Activate()
{
    // Redraw only: coming back to the window never resumes prompting.
    if (m_drawingControl)
        m_drawingControl->update();
}

void PrompterWindowBase::Event_Deactivate()
{
    if (pausesOnDeactivate())
        m_pane->oPrompter.Pause();
    if (m_drawingControl)
        m_drawingControl->update();
}

// --- pointer input ---

PrompterPointerPoints PrompterWindowBase::MapFloating(int64_t x, int64_t y, int64_t left, int64_t top)
{
    return {x, y, x - left, y - top};
}

std::optional<PrompterPointerPoints> PrompterWindowBase::MapFullScreen(int64_t x, int64_t y, int64_t controlHeight,
                                                                       int64_t prompterHeight)
{
    if (controlHeight <= 0)
        return std::nullopt;
    const double yv = (double(y) / double(controlHeight)) * double(prompterHeight);
    return PrompterPointerPoints{x, y, x, int64_t(std::trunc(yv))};
}

std::optional<PrompterPointerPoints> PrompterWindowBase::MapDirectFullScreen(int64_t x, int64_t y, int64_t left,
                                                                             int64_t top, int64_t controlWidth,
                                                                             int64_t prompterWidth, int64_t offsetX)
{
    if (prompterWidth <= 0)
        return std::nullopt;
    // The operator view is scaled down to fit, never enlarged.
    const double s = std::min(1.0, double(controlWidth) / double(prompterWidth));
    if (s <= 0)
        return std::nullopt;
    return PrompterPointerPoints{x - offsetX, y, x - left - offsetX, int64_t(std::trunc(double(y - top) / s))};
}

std::optional<PrompterPointerPoints> PrompterWindowBase::pointerPoints(int64_t x, int64_t y)
{
    const QRect g = m_drawingControl ? m_drawingControl->geometry() : QRect();
    return MapFloating(x, y, g.x(), g.y());
}

bool PrompterWindowBase::PointerDown(int64_t x, int64_t y, bool contextual)
{
    const std::optional<PrompterPointerPoints> p = pointerPoints(x, y);
    if (!p)
        return false;
    clsPrompter& prompter = m_pane->oPrompter;
    if (prompter.InControlArea(p->xt, p->yt))
        return prompter.MouseDown(p->xt, p->yt);
    const int64_t top = m_drawingControl ? m_drawingControl->y() : 0;
    if (p->xt < 0 || p->xt > WindowMenuWindow::Width() || y < top || y > WindowMenuWindow::Height())
        return false;
    if (prompter.InCueAdjustmentRegion(p->xv, p->yv)) {
        m_pane->ChangeCuePosition(p->yv);
        return false;
    }
    m_pane->HandleMouse(int64_t(contextual ? mKeys::enMouse::ContextualClick : mKeys::enMouse::Click));
    return false;
}

void PrompterWindowBase::PointerDrag(int64_t x, int64_t y)
{
    if (const std::optional<PrompterPointerPoints> p = pointerPoints(x, y))
        m_pane->oPrompter.MouseDrag(p->xt, p->yt);
}

void PrompterWindowBase::PointerUp(int64_t x, int64_t y)
{
    if (const std::optional<PrompterPointerPoints> p = pointerPoints(x, y))
        m_pane->oPrompter.MouseUp(p->xt, p->yt);
}

void PrompterWindowBase::PointerMove(int64_t x, int64_t y)
{
    if (const std::optional<PrompterPointerPoints> p = pointerPoints(x, y))
        m_pane->oPrompter.MouseMove(p->xv, p->yv);
}

void PrompterWindowBase::PointerExit()
{
    m_pane->oPrompter.MouseExit();
}

bool PrompterWindowBase::PointerWheel(int64_t, int64_t, int64_t, int64_t deltaY)
{
    const mKeys::enMouse code =
        deltaY > 0 ? mKeys::enMouse::WheelDown : (deltaY < 0 ? mKeys::enMouse::WheelUp : mKeys::enMouse::None);
    m_pane->HandleMouse(int64_t(code));
    return false;
}

int PrompterWindowBase::takeWheelNotches(const QWheelEvent* e, int& carried)
{
    // Summed to whole notches, so that a touchpad's stream of small steps fires one command per notch and
    // not one per event. Pixel steps count a notch per scroll step of the desktop (its lines × 20 pixels).
    int units = e->angleDelta().y();
    if (units == 0 && e->pixelDelta().y() != 0) {
        const int step = std::max(1, QApplication::wheelScrollLines()) * 20;
        units = e->pixelDelta().y() * kNotch / step;
    }
    if (units == 0)
        return 0;
    if ((carried > 0) != (units > 0))
        carried = 0; // a turn the other way starts afresh
    carried += units;
    const int notches = carried / kNotch;
    carried -= notches * kNotch;
    // Qt's positive delta turns away from the user; a turn toward the user is the positive deltaY.
    return -notches;
}

void PrompterWindowBase::handleWheel(QWheelEvent* e)
{
    const int notches = takeWheelNotches(e, m_wheelUnits);
    if (notches == 0)
        return;
    const QPointF pos = e->position();
    PointerWheel(int64_t(pos.x()), int64_t(pos.y()), e->angleDelta().x() / kNotch, notches);
}

bool PrompterWindowBase::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_drawingControl || m_closing)
        return WindowMenuWindow::eventFilter(watched, e);
    bool consumed = false;
    EventGuard::run([&] {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            m_tracking = PointerDown(p.x(), p.y(), m->button() == Qt::RightButton);
            consumed = true;
            break;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            if (m_tracking && m->buttons() != Qt::NoButton)
                PointerDrag(p.x(), p.y());
            else
                PointerMove(p.x(), p.y());
            consumed = true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            if (m_tracking)
                PointerUp(p.x(), p.y());
            m_tracking = false;
            consumed = true;
            break;
        }
        case QEvent::MouseButtonDblClick: {
            // A second press in quick succession is another press.
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            m_tracking = PointerDown(p.x(), p.y(), m->button() == Qt::RightButton);
            consumed = true;
            break;
        }
        case QEvent::ContextMenu: {
            // The mouse's contextual click came as a right press already; the keyboard's comes here.
            auto* c = static_cast<QContextMenuEvent*>(e);
            if (c->reason() != QContextMenuEvent::Mouse)
                PointerDown(c->pos().x(), c->pos().y(), true);
            consumed = true;
            break;
        }
        case QEvent::Leave:
            PointerExit();
            break;
        case QEvent::Wheel:
            // Never consumed: the handler's answer is always false.
            handleWheel(static_cast<QWheelEvent*>(e));
            break;
        default:
            break;
        }
    });
    return consumed || WindowMenuWindow::eventFilter(watched, e);
}

void PrompterWindowBase::setKeepAwakeHook(std::function<void()> hook)
{
    g_keepAwake = std::move(hook);
}

void PrompterWindowBase::setSettingsDialogHook(std::function<void(QWidget*)> hook)
{
    g_settingsDialog = std::move(hook);
}
