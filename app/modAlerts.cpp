// The two message dialogs, through the dialog service.
#include "modAlerts.h"

#include "MessageDialogService.h"

namespace modAlerts {

// The answer follows the argument order: button1 is the action button, button2 the cancel button
// and button3 the alternate button. A caller therefore compares the result with 1, 2 or 3.
int64_t Alert(int64_t type, const QString& message, const QString& explanation, const QString& button1,
              const QString& button2, const QString& button3, QWidget* parent)
{
    MessageDialogService::Request request;
    switch (type) {
    case Stop: request.icon = MessageDialogService::Icon::Stop; break;
    case Note: request.icon = MessageDialogService::Icon::Note; break;
    case Caution: request.icon = MessageDialogService::Icon::Caution; break;
    case NoIcon: request.icon = MessageDialogService::Icon::None; break;
    case Question: request.icon = MessageDialogService::Icon::Question; break;
    default: request.icon = MessageDialogService::Icon::Default; break;
    }
    request.actionCaption = button1;
    request.cancelCaption = button2;
    request.cancelVisible = !button2.isEmpty();
    request.alternateCaption = button3;
    request.alternateVisible = !button3.isEmpty();
    request.message = message;
    request.explanation = explanation;
    request.parent = parent;
    // Closing the dialog without pressing a button leaves the switch and answers 0.
    switch (MessageDialogService::instance().ShowModal(request)) {
    case MessageDialogService::Button::Action: return 1;
    case MessageDialogService::Button::Alternate: return 3;
    case MessageDialogService::Button::Cancel: return 2;
    case MessageDialogService::Button::Closed: break;
    }
    return 0;
}

// Only the action button gets a caption here, and the button that was pressed is not looked at.
// The call only blocks until the dialog is closed.
void MessageBox(const QString& message, const QString& explanation, QWidget* parent)
{
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Note;
    request.actionCaption = QStringLiteral("OK");
    request.message = message;
    request.explanation = explanation;
    request.parent = parent;
    MessageDialogService::instance().ShowModal(request);
}

} // namespace modAlerts
