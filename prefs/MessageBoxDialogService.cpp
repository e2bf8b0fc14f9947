// Modal message dialogs over QMessageBox.
#include "MessageBoxDialogService.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

MessageDialogService::Button MessageBoxDialogService::ShowModal(const Request& request)
{
    QMessageBox box(request.parent);
    if (request.parent != nullptr)
        box.setWindowModality(Qt::WindowModal);
    if (!request.title.isEmpty())
        box.setWindowTitle(request.title);
    switch (request.icon) {
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case Icon::Note: box.setIcon(QMessageBox::Information); break;
    case Icon::Caution: box.setIcon(QMessageBox::Warning); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Default: break;
    }
    // An alert with only an explanation shows it as its text: an empty main text leaves a box too small
    // for anything, its title cut short.
    if (request.message.isEmpty()) {
        box.setText(request.explanation);
    } else {
        box.setText(request.message);
        box.setInformativeText(request.explanation);
    }
    // A caller that names no action gets the usual confirmation, never a blank button.
    const QString actionCaption = request.actionCaption.isEmpty() ? QStringLiteral("OK") : request.actionCaption;
    QPushButton* action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = request.cancelVisible ? box.addButton(request.cancelCaption, QMessageBox::RejectRole) : nullptr;
    QPushButton* alternate = request.alternateVisible ? box.addButton(request.alternateCaption, QMessageBox::DestructiveRole) : nullptr;
    box.setDefaultButton(action);
    // Wide enough for the whole title beside the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle());
        grid->addItem(new QSpacerItem(titleWidth + 160, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return Button::Closed;
    if (clicked == action)
        return Button::Action;
    if (alternate && clicked == alternate)
        return Button::Alternate;
    if (cancel && clicked == cancel)
        return Button::Cancel;
    return Button::Closed;
}
