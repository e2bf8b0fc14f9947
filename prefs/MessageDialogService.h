// The one door through which modal message dialogs are shown, so tests can script their answers.
#pragma once

#include <QString>
#include <memory>

class QWidget;

class MessageDialogService {
public:
    enum class Icon { Default, Stop, Note, Caution, None, Question };
    enum class Button { Closed, Action, Cancel, Alternate };

    struct Request {
        Icon icon = Icon::Default;
        QString message;
        QString explanation;
        // The action button is always shown ("OK" when its caption is empty); the other two only when their
        // flag is set.
        QString actionCaption;
        QString cancelCaption;
        QString alternateCaption;
        bool cancelVisible = false;
        bool alternateVisible = false;
        // The dialog window's own title; empty leaves the system's.
        QString title;
        // With a parent the dialog is modal to that window only (a sheet of it); without one it is modal
        // to the whole application.
        QWidget* parent = nullptr;
    };

    virtual ~MessageDialogService() = default;
    // Shows the dialog modally and answers the button that closed it (Closed for none of the three).
    virtual Button ShowModal(const Request& request) = 0;

    // The installed service, or the one built on the system's message box.
    static MessageDialogService& instance();
    // Installs `service`; none restores the system's message box.
    static void setInstance(std::shared_ptr<MessageDialogService> service);
};
