// The run time's exception family.
#include "RuntimeException.h"

RuntimeException::RuntimeException(const QString& message, int64_t errorNumber)
    : m_sMessage(message)
    , m_iErrorNumber(errorNumber)
    , m_utf8(message.toUtf8())
{
}
