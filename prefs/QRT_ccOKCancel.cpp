// The OK/Cancel button pair.
#include "QRT_ccOKCancel.h"

#include "EventGuard.h"

#include <QKeyEvent>

QRT_ccOKCancel::QRT_ccOKCancel(QWidget* parent)
    : QWidget(parent)
    , pbLeft(new DialogButton(QStringLiteral("Cancel"), this))
    , pbRight(new DialogButton(QStringLiteral("OK"), this))
{
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);

    // Cancel sits at x 0 and OK at x 92, each 80 by 20, so 92 + 80 reaches exactly kWidth of 172
    // with a 12-pixel gap.
    pbLeft->setGeometry(0, 0, 80, 20);
    pbLeft->setCancel(true);
    pbLeft->setDefault(false);
    pbRight->setGeometry(92, 0, 80, 20);
    pbRight->setCancel(false);
    pbRight->setDefault(true);
    setTabOrder(pbLeft, pbRight);

    // The host's handlers run behind the event guard, so a failing one cannot unwind through the event loop.
    connect(pbLeft, &QPushButton::clicked, this, [this] { EventGuard::run([this] { emit CancelClicked(); }); });
    connect(pbRight, &QPushButton::clicked, this, [this] { EventGuard::run([this] { emit OKClicked(); }); });
    // A pair made without a parent is its own window here; watchWindow skips that case, and
    // showEvent tries again.
    watchWindow();
}

void QRT_ccOKCancel::showEvent(QShowEvent* event)
{
    // The pair may have been placed in another window since it was made.
    watchWindow();
    QWidget::showEvent(event);
}

void QRT_ccOKCancel::watchWindow()
{
    QWidget* w = window();
    // An unchanged window is not filtered twice, and a parentless pair watches nothing.
    if (w == m_watchedWindow || w == this)
        return;
    // Keys in the old window must no longer press these buttons.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    w->installEventFilter(this);
}

bool QRT_ccOKCancel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_watchedWindow || event->type() != QEvent::KeyPress || !isVisible())
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier but the keypad, such as Shift+Return, leaves the key to the window.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const bool confirm = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool cancel = key->key() == Qt::Key_Escape;
    if (!confirm && !cancel)
        return false;
    // OK is tried first, so if a host gives Cancel the default role too, Return still presses OK
    // while OK is visible and enabled.
    for (DialogButton* b : {pbRight, pbLeft}) {
        const bool hasRole = confirm ? b->isDefault() : b->isCancel();
        if (hasRole && b->isVisible() && b->isEnabled()) {
            b->click();
            // The key is consumed so the window does not act on it as well.
            return true;
        }
    }
    return false;
}
