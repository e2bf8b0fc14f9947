// The key capture dialog.
#include "winKeyCode.h"

#include "EventGuard.h"
#include "KeyCode.h"
#include "LangTranslations.h"
#include "QRT_ccOKCancel.h"
#include "mKeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// A transparent square that takes the focus and hands every key press to the dialog before Qt could use
// it for focus moves, default buttons or shortcuts.
class KeyCaptureCanvas : public QWidget {
public:
    // The dialog is the parent, so it outlives the canvas and the stored pointer stays valid.
    KeyCaptureCanvas(winKeyCode* dialog)
        : QWidget(dialog)
        , m_dialog(dialog)
    {
        setFocusPolicy(Qt::ClickFocus); // skipped by tabbing
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    bool event(QEvent* e) override
    {
        // Accepting the shortcut override makes Qt deliver the key as a key press to this widget
        // instead of firing a shortcut.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            const auto code = KeyCode::fromKeyEvent(*static_cast<QKeyEvent*>(e));
            // Keys KeyCode cannot map change nothing but are still swallowed.
            if (code)
                EventGuard::run([&] { m_dialog->Event_KeyDown(*code); });
            // Accepted and handled here, so Escape, Return and Enter never reach the dialog's own
            // key handling.
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }

private:
    winKeyCode* m_dialog;
};
} // namespace

winKeyCode::winKeyCode(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setWindowTitle(QString());
    setFixedSize(349, 131);

    KeyAccept_Label = new QLabel(LangTranslations::kD_PressTheKeyForThisAction(), this);
    KeyAccept_Label->setObjectName(QStringLiteral("KeyAccept_Label"));
    KeyAccept_Label->setGeometry(0, 14, 349, 22);
    KeyAccept_Label->setAlignment(Qt::AlignCenter);
    KeyAccept_Label->setWordWrap(true);
    QFont bold = KeyAccept_Label->font();
    bold.setBold(true);
    KeyAccept_Label->setFont(bold);

    pbNone = new QPushButton(LangTranslations::kD_None(), this);
    pbNone->setObjectName(QStringLiteral("pbNone"));
    pbNone->setGeometry(20, 91, 80, 20);

    QRT_ccOKCancel1 = new QRT_ccOKCancel(this);
    QRT_ccOKCancel1->setObjectName(QStringLiteral("QRT_ccOKCancel1"));
    QRT_ccOKCancel1->setGeometry(164, 91, QRT_ccOKCancel::kWidth, QRT_ccOKCancel::kHeight);
    // Return, Enter and Escape are keys to capture here, so neither button of the pair keeps its role.
    QRT_ccOKCancel1->OkButton()->setDefault(false);
    QRT_ccOKCancel1->CancelButton()->setCancel(false);

    // A placeholder until Display or a key press sets the key's name.
    stKey = new QLabel(QStringLiteral("<key>"), this);
    stKey->setObjectName(QStringLiteral("stKey"));
    stKey->setGeometry(20, 48, 309, 20);
    stKey->setAlignment(Qt::AlignCenter);

    Canvas1 = new KeyCaptureCanvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(12, 6, 36, 39);

    // The buttons answer to clicks only: none takes the focus or acts as a dialog default.
    for (QPushButton* b : {pbNone, static_cast<QPushButton*>(QRT_ccOKCancel1->OkButton()),
                           static_cast<QPushButton*>(QRT_ccOKCancel1->CancelButton())}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    // Only None runs under EventGuard; OK and Cancel call their actions directly.
    connect(pbNone, &QPushButton::clicked, this, [this] { EventGuard::run([this] { pbNone_Action(); }); });
    connect(QRT_ccOKCancel1, &QRT_ccOKCancel::OKClicked, this, [this] { OkAction(); });
    connect(QRT_ccOKCancel1, &QRT_ccOKCancel::CancelClicked, this, [this] { CancelAction(); });
    // Key presses reach the dialog only through the canvas, so it must hold the focus; showEvent
    // gives it again each time the dialog appears.
    Canvas1->setFocus();
}

void winKeyCode::Display(int64_t code)
{
    stKey->setText(mKeys::GetKeyName(code));
    // Sets the code the dialog starts from, which OK keeps if no key is pressed.
    iKeyCode = code;
}

void winKeyCode::Event_KeyDown(int64_t code)
{
    iKeyCode = code;
    stKey->setText(mKeys::GetKeyName(iKeyCode));
}

void winKeyCode::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Canvas1->setFocus();
}

void winKeyCode::pbNone_Action()
{
    // None stores -1 as the code and accepts the dialog, so bCancelled stays as it was.
    iKeyCode = -1;
    accept();
}

void winKeyCode::OkAction()
{
    // Accepts with whatever code was last displayed or captured.
    accept();
}

void winKeyCode::CancelAction()
{
    bCancelled = true;
    // QDialog::reject is called directly: calling reject would re-enter the override and loop.
    QDialog::reject();
}

void winKeyCode::reject()
{
    // Every rejection, including the title bar's close button, goes through CancelAction, so
    // bCancelled is set whichever way the dialog is dismissed without accepting.
    CancelAction();
}
