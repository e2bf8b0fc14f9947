// Ready-made message dialogs: a question with up to three buttons, and a message with "OK".
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace modAlerts {

// The dialog's icon; any other value leaves the dialog's default icon.
enum AlertTypes : int64_t { Stop = 0, Note = 1, Caution = 2, NoIcon = 3, Question = 4 };

// Shows a modal dialog (modal to `parent` when given, else to the application) and answers 1 for the
// action button, 2 for the cancel button, 3 for the alternate button and 0 when it closed otherwise. The
// action button always shows, even with an empty caption; the other two only with a caption.
int64_t Alert(int64_t type, const QString& message, const QString& explanation, const QString& button1,
              const QString& button2, const QString& button3, QWidget* parent = nullptr);

// A note with the one button "OK"; returns when it is closed.
void MessageBox(const QString& message, const QString& explanation, QWidget* parent = nullptr);

} // namespace modAlerts
