// A file item of the plug-in host: a path, and the error code of the last operation that failed on it.
#pragma once

#include "PluginObject.h"

class PluginFileItem : public PluginObject {
public:
    PluginFileItem(const PluginClass* cls, QString path);

    const QString& path() const { return m_sPath; }
    int64_t lastErrorCode() const { return m_iLastErrorCode; }
    void setLastErrorCode(int64_t code) { m_iLastErrorCode = code; }

    // "NativePath" and "LastErrorCode".
    bool integerProperty(const QString& name, int64_t& value) const override;
    bool stringProperty(const QString& name, QString& value) const override;

private:
    QString m_sPath;
    int64_t m_iLastErrorCode = 0;
};
