// The talent windows' frame, key field and pointer input.
#include "TalentWindowBase.h"

#include "EventGuard.h"
#include "PrompterWindowBase.h"
#include "ccScriptPrompter.h"
#include "mKeys.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

void MakeBlackScreenBox(QWidget& window, QSize designSize)
{
    window.resize(designSize);
    window.setMinimumSize(64, 64);
    window.setMaximumSize(32000, 32000);
    // With autofill on a black palette, any part of the window the drawing control leaves bare
    // shows black.
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
}

TalentWindowBase::TalentWindowBase(QSize designSize, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Untitled"));
    MakeBlackScreenBox(*this, designSize);
    auto* layout = new QVBoxLayout(this);
    // With no margins or spacing, the drawing control added later covers the whole window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The key field lies above the window's top edge: never seen, it only holds the keyboard focus.
    m_keyField = new PrompterKeyField([this](int64_t code) { efKeyPress_KeyDown(code); }, this);
    m_keyField->setGeometry(0, -45, 80, 22);
    // Focus given to the window passes to the key field, so keys reach efKeyPress_KeyDown through
    // the field's callback.
    setFocusProxy(m_keyField);
}

TalentWindowBase::~TalentWindowBase() = default;

void TalentWindowBase::installDrawingControl(QWidget* control)
{
    m_drawingControl = control;
    // A click on the control must not take the focus from the key field, or keys would stop
    // reaching the pane.
    control->setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    // The cast holds only because the constructor gave the window a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(control);
}

bool TalentWindowBase::efKeyPress_KeyDown(int64_t keyCode)
{
    // Only debug builds stop here; otherwise a key with no pane is dropped but still reported as
    // handled.
    Q_ASSERT(m_pane);
    if (m_pane)
        m_pane->HandleKeyCode(keyCode);
    return true;
}

bool TalentWindowBase::DrawingControl_MouseDown(int64_t x, int64_t y, bool contextual)
{
    Q_ASSERT(m_pane);
    if (!m_pane)
        return false;
    // The control's offset in the window; with the layout's zero margins both are normally 0.
    const int64_t left = m_drawingControl ? m_drawingControl->x() : 0;
    const int64_t top = m_drawingControl ? m_drawingControl->y() : 0;
    // x is checked from 0 but y from the control's top; with a window 800 wide, a press at x = 801
    // does nothing.
    if (x < 0 || x > width() || y < top || y > height())
        return false;
    // The point is used as it arrives, whatever the talent view's mirroring: the cue strip is looked for
    // at the window's left edge and the cue goes to the clicked distance from its top.
    if (m_pane->oPrompter.InCueAdjustmentRegion(x - left, y - top)) {
        m_pane->ChangeCuePosition(y - top);
        // A press that moves the cue does not also run the click's command.
        return false;
    }
    m_pane->HandleMouse(int64_t(contextual ? mKeys::enMouse::ContextualClick : mKeys::enMouse::Click));
    return false;
}

bool TalentWindowBase::DrawingControl_MouseWheel(int64_t, int64_t, int64_t, int64_t deltaY)
{
    Q_ASSERT(m_pane);
    if (!m_pane)
        return false;
    const mKeys::enMouse code =
        deltaY > 0 ? mKeys::enMouse::WheelDown : (deltaY < 0 ? mKeys::enMouse::WheelUp : mKeys::enMouse::None);
    m_pane->HandleMouse(int64_t(code));
    return false;
}

void TalentWindowBase::Event_Open()
{
    m_keyField->setFocus();
}

void TalentWindowBase::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Hiding and showing again does not open the window a second time.
    if (m_opened)
        return;
    m_opened = true;
    EventGuard::run([this] { Event_Open(); });
}

bool TalentWindowBase::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_drawingControl)
        return QWidget::eventFilter(watched, e);
    bool consumed = false;
    EventGuard::run([&] {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        // A double click counts as one more press.
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            DrawingControl_MouseDown(p.x(), p.y(), m->button() == Qt::RightButton);
            consumed = true;
            break;
        }
        case QEvent::Wheel: {
            auto* w = static_cast<QWheelEvent*>(e);
            // m_wheelUnits is handed over on every wheel event; when no whole notch results,
            // nothing is sent.
            const int notches = PrompterWindowBase::takeWheelNotches(w, m_wheelUnits);
            if (notches != 0)
                DrawingControl_MouseWheel(int64_t(w->position().x()), int64_t(w->position().y()),
                                          w->angleDelta().x() / 120, notches);
            // Wheel events are not marked consumed, so they fall through to QWidget::eventFilter
            // below.
            break;
        }
        default:
            break;
        }
    });
    return consumed || QWidget::eventFilter(watched, e);
}
