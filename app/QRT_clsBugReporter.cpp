// The error reporter.
#include "QRT_clsBugReporter.h"

#include "QRT_Debug.h"
#include "QRT_StackCleaner.h"
#include "QRT_winBugReporter.h"
#include "RuntimeException.h"
#include "modAlerts.h"

void QRT_clsBugReporter::Report(const RuntimeException* exception, const QString& location, const QString& details)
{
    (void)details;
    // All three identity texts are checked before any alert, since they fill the report window and
    // the mail.
    QRT_Debug::Assert(!sCompanyName.isEmpty() && !sEmailAddress.isEmpty() && !sProductName.isEmpty());
    requireObject(exception, "exception");
    // These two signals pass through with no alert and no window.
    if (dynamic_cast<const EndException*>(exception) != nullptr ||
        dynamic_cast<const ThreadEndException*>(exception) != nullptr)
        return;

    const QStringList lines = QRT_StackCleaner::CleanStack(*exception);
    const QString stack = lines.join(u'\n');
    QString where = location;
    // Example: the first cleaned line "Sub Foo.Bar()" becomes "Foo.Bar()"; only the first "Sub "
    // is removed, and a Function or Event line stays whole.
    if (where.isEmpty() && !lines.isEmpty()) {
        where = lines.first();
        const qsizetype sub = where.indexOf(QStringLiteral("Sub "));
        if (sub >= 0)
            where.remove(sub, 4);
    }

    const int64_t answer = ErrorMessage(
        QStringLiteral("An Error Occurred"),
        QStringLiteral("An error occurred that may cause the application to be unstable.  You may want to restart "
                       "the application.") +
            QStringLiteral("\n\n") + QStringLiteral("Please help us fix this bug by reporting it."));
    // Only an assertion failure puts its message into the report's Other Messages part.
    const QString otherMessages =
        dynamic_cast<const QRT_Debug::QRT_AssertFailedException*>(exception) != nullptr ? exception->message() : QString();
    // Only the answer 3 opens the report window; askToSend runs it modally, so Report returns once
    // the user is done.
    if (answer != 3)
        return;

    QRT_winBugReporter window;
    fillWindow(window);
    window.askToSend(QStringLiteral("RuntimeException: ") + TypeOfException(exception), where, otherMessages, stack);
}

void QRT_clsBugReporter::Report(const QString& title, const QString& location, const QString& stack)
{
    QRT_Debug::Assert(!sCompanyName.isEmpty() && !sEmailAddress.isEmpty() && !sProductName.isEmpty());
    // In this form the title is the alert's message and the location its explanation.
    if (ErrorMessage(title, location) != 3)
        return;
    QRT_winBugReporter window;
    fillWindow(window);
    window.askToSend(title, location, stack);
}

QString QRT_clsBugReporter::TypeOfException(const RuntimeException* exception)
{
    return exception ? exception->className() : QString();
}

int64_t QRT_clsBugReporter::ErrorMessage(const QString& message, const QString& explanation)
{
    return modAlerts::Alert(modAlerts::Caution, message, explanation, QStringLiteral("OK"), QString(),
                            QStringLiteral("Report Error"));
}

// The identity texts and time are copied before the hook runs, so prepareWindow sees them and may
// replace them or the window's function members.
void QRT_clsBugReporter::fillWindow(QRT_winBugReporter& window) const
{
    window.sCompanyName = sCompanyName;
    window.sEmailAddress = sEmailAddress;
    window.sProductName = sProductName;
    window.dtOccured = dtOccurred;
    if (prepareWindow)
        prepareWindow(window);
}
