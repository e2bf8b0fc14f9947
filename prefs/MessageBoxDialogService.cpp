// Modal message dialogs over QMessageBox.
#include "MessageBoxDialogService.h"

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
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    QPushButton* action = box.addButton(request.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = request.cancelVisible ? box.addButton(request.cancelCaption, QMessageBox::RejectRole) : nullptr;
    QPushButton* alternate = request.alternateVisible ? box.addButton(request.alternateCaption, QMessageBox::DestructiveRole) : nullptr;
    box.setDefaultButton(action);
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
