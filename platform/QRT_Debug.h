// Assertions that mark what the program assumes, and the exception raised when an assumption fails.
#pragma once

#include "RuntimeException.h"

namespace QRT_Debug {

// Marks an assumption. It checks nothing: no caller may rely on it stopping or reporting anything.
inline void Assert(bool condition, const QString& message = QString())
{
    (void)condition;
    (void)message;
}

// Raised by QRT_Debug_Additions::FailMsg; the reporter shows its message among the report's other messages.
class QRT_AssertFailedException : public RuntimeException {
public:
    // An empty message leaves the default (empty) one; the error number is not set.
    explicit QRT_AssertFailedException(const QString& message = QString())
        : RuntimeException(message)
    {
    }
    QString className() const override { return QStringLiteral("QRT_Debug.QRT_AssertFailedException"); }
};

} // namespace QRT_Debug
