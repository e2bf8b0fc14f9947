// A file item of the plug-in host: a path, and the error code of the last operation that failed on it.
#include "PluginFileItem.h"

PluginFileItem::PluginFileItem(const PluginClass* cls, QString path)
    : PluginObject(cls)
    , m_sPath(std::move(path))
{
}

bool PluginFileItem::integerProperty(const QString& name, int64_t& value) const
{
    if (name != QLatin1String("LastErrorCode"))
        return false;
    value = m_iLastErrorCode;
    return true;
}

bool PluginFileItem::stringProperty(const QString& name, QString& value) const
{
    if (name != QLatin1String("NativePath"))
        return false;
    value = m_sPath;
    return true;
}
