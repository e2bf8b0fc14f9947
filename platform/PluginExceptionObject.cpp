// An exception object of the host, made by a plug-in and raised in the program when its method returns.
#include "PluginExceptionObject.h"

#include "PluginClass.h"
#include "RuntimeException.h"

bool PluginExceptionObject::integerProperty(const QString& name, int64_t& value) const
{
    // Only "ErrorNumber" is known. For any other name the answer is false, and the host turns that
    // into a 0 result for a plug-in, or into InvalidArgumentException in
    // PluginHost::integerProperty.
    if (name != QLatin1String("ErrorNumber"))
        return false;
    value = m_iErrorNumber;
    return true;
}

bool PluginExceptionObject::setIntegerProperty(const QString& name, int64_t value)
{
    if (name != QLatin1String("ErrorNumber"))
        return false;
    m_iErrorNumber = value;
    return true;
}

// Only "Message" is known as a string property. Other names answer false and leave `value`
// untouched.
bool PluginExceptionObject::stringProperty(const QString& name, QString& value) const
{
    if (name != QLatin1String("Message"))
        return false;
    value = m_sMessage;
    return true;
}

bool PluginExceptionObject::setStringProperty(const QString& name, const QString& value)
{
    if (name != QLatin1String("Message"))
        return false;
    m_sMessage = value;
    return true;
}

void PluginExceptionObject::raise() const
{
    // The class is matched by its own exact name, not through isA. A class with none of the names
    // below is thrown as a plain RuntimeException.
    const QString& name = pluginClass()->name();
    if (name == QLatin1String("NilObjectException"))
        throw NilObjectException(m_sMessage, m_iErrorNumber);
    if (name == QLatin1String("OutOfBoundsException"))
        throw OutOfBoundsException(m_sMessage, m_iErrorNumber);
    if (name == QLatin1String("IOException"))
        throw IOException(m_sMessage, m_iErrorNumber);
    if (name == QLatin1String("UnsupportedFormatException"))
        throw UnsupportedFormatException(m_sMessage, m_iErrorNumber);
    if (name == QLatin1String("UnsupportedOperationException"))
        throw UnsupportedOperationException(m_sMessage, m_iErrorNumber);
    if (name == QLatin1String("PlatformNotSupportedException"))
        throw PlatformNotSupportedException(m_sMessage, m_iErrorNumber);
    // RuntimeException itself, and any other exception class, ends here with the same message and
    // error number.
    throw RuntimeException(m_sMessage, m_iErrorNumber);
}
