// Turns an error that nothing else handled into a report the user may send: asks, then opens the report window.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

class QRT_winBugReporter;
class RuntimeException;

class QRT_clsBugReporter {
public:
    QRT_clsBugReporter() = default;
    virtual ~QRT_clsBugReporter() = default;

    // Set by the creator before Report.
    QDateTime dtOccurred;
    QString sCompanyName;
    QString sEmailAddress;
    QString sProductName;

    // Reports an exception: the end-of-program and end-of-thread signals are passed over; otherwise the user
    // is asked and, on "Report Error", the report window opens with the class name, the location (the first
    // cleaned stack line when none is given) and the cleaned stack. `details` takes no part. A null
    // exception raises NilObjectException.
    virtual void Report(const RuntimeException* exception, const QString& location, const QString& details);
    // Reports an error given as texts.
    virtual void Report(const QString& title, const QString& location, const QString& stack);

    // Runs on each report window before it shows; the application wires its save dialog here, tests their fakes.
    std::function<void(QRT_winBugReporter&)> prepareWindow;

    // The full class name of the exception with its enclosing modules ("QRT_Debug.QRT_AssertFailedException");
    // empty for none.
    static QString TypeOfException(const RuntimeException* exception);

private:
    // The caution dialog with "OK" and "Report Error": 1 for "OK", 3 for "Report Error", 2 or 0 otherwise.
    int64_t ErrorMessage(const QString& message, const QString& explanation);
    void fillWindow(QRT_winBugReporter& window) const;
};
