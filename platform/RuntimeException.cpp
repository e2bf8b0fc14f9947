// The run time's exception family.
#include "RuntimeException.h"

#include "StackTrace.h"

// Capturing the stack here records this constructor's own frames too; frameNames skips such frames
// while they stand at the top of the stack.
RuntimeException::RuntimeException(const QString& message, int64_t errorNumber)
    : m_sMessage(message)
    , m_iErrorNumber(errorNumber)
    , m_utf8(message.toUtf8())
    , m_frames(std::make_shared<const std::vector<void*>>(StackTrace::capture()))
{
}

QStringList RuntimeException::stack() const
{
    return m_frames ? StackTrace::frameNames(*m_frames) : QStringList();
}
