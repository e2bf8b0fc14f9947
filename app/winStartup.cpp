// The start-up options window's form and its two buttons.
#include "winStartup.h"

#include "App.h"
#include "LogoCanvas.h"
#include "PictureResources.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

winStartup::winStartup(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Reset Startup Options"));
    // Every child below is placed by absolute coordinates inside this fixed 512×180 area.
    setFixedSize(512, 180);
    // CustomizeWindowHint drops the default title-bar buttons and WindowTitleHint keeps the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // Made in their keyboard order.
    cvHBD_Logo = new LogoCanvas(this, [] { return HBD_Logo().get(); });
    cvHBD_Logo->setGeometry(20, 20, 92, 64);
    cvHBD_Logo->setAttribute(Qt::WA_TranslucentBackground);
    // Kept out of the focus chain, so Tab moves only among the buttons and the check boxes.
    cvHBD_Logo->setFocusPolicy(Qt::NoFocus);

    lblAppName = new QLabel(this);
    lblAppName->setGeometry(124, 20, 368, 22);
    QFont font = lblAppName->font();
    font.setPixelSize(14);
    lblAppName->setFont(font);
    lblAppName->setStyleSheet(QStringLiteral("color: black"));
    lblAppName->setText(App::AppNameAndBuildNumber());

    cmdContinue = new QPushButton(QStringLiteral("Continue"), this);
    cmdContinue->setGeometry(392, 140, 100, 20);
    // Neither button may become the default, in keeping with keyPressEvent, which swallows Return.
    cmdContinue->setAutoDefault(false);
    cmdContinue->setDefault(false);
    cmdQuit = new QPushButton(QStringLiteral("Quit"), this);
    cmdQuit->setGeometry(124, 140, 100, 20);
    cmdQuit->setAutoDefault(false);

    auto* separator = new QFrame(this);
    separator->setGeometry(124, 44, 368, 4);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    chkClearRecents = new QCheckBox(QStringLiteral("Clear Recent Items"), this);
    chkClearRecents->setGeometry(142, 92, 350, 20);
    chkResetPreferences = new QCheckBox(QStringLiteral("Reset Preferences"), this);
    chkResetPreferences->setGeometry(142, 60, 350, 20);

    connect(cmdContinue, &QPushButton::clicked, this, [this] { Action_Continue(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { Action_Quit(); });
    // Only a toggle runs this; the box starts unchecked, so Clear Recent Items starts enabled.
    connect(chkResetPreferences, &QCheckBox::toggled, this, [this] { chkResetPreferences_Action(); });
}

winStartup::~winStartup() = default;

std::unique_ptr<ResetOptionsHB> winStartup::ResetOptions()
{
    winStartup window;
    window.exec();
    // Moved out before the local window is destroyed; null after Quit or after any close that goes
    // through reject().
    return std::move(window.pOptions);
}

void winStartup::chkResetPreferences_Action()
{
    chkClearRecents->setEnabled(!chkResetPreferences->isChecked());
}

void winStartup::Action_Continue()
{
    // A fresh object each time, read from the boxes as they stand; a disabled box still reports
    // whether it is checked.
    pOptions = std::make_unique<ResetOptionsHB>();
    pOptions->ResetPreferences = chkResetPreferences->isChecked();
    pOptions->ClearRecents = chkClearRecents->isChecked();
    // done() ends exec() without calling reject(), so the options just set survive.
    done(QDialog::Accepted);
}

void winStartup::Action_Quit()
{
    pOptions.reset();
    // Cleared here as well, because done() does not call reject().
    done(QDialog::Rejected);
}

void winStartup::keyPressEvent(QKeyEvent* e)
{
    // Escape with a modifier falls through to QDialog's own handling.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdContinue->click();
        return;
    }
    // Consumed so that QDialog never looks for a default button to press.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept(); // no default button
        return;
    }
    QDialog::keyPressEvent(e);
}

void winStartup::reject()
{
    // Closed by any other way than Continue: the start-up takes it as Quit. (Escape goes to Continue above.)
    pOptions.reset();
    QDialog::reject();
}
