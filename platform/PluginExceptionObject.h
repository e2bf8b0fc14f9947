// An exception object of the host, made by a plug-in and raised in the program when its method returns.
#pragma once

#include "PluginObject.h"

class PluginExceptionObject : public PluginObject {
public:
    using PluginObject::PluginObject;

    const QString& message() const { return m_sMessage; }
    int64_t errorNumber() const { return m_iErrorNumber; }

    bool integerProperty(const QString& name, int64_t& value) const override;
    bool setIntegerProperty(const QString& name, int64_t value) override;
    bool stringProperty(const QString& name, QString& value) const override;
    bool setStringProperty(const QString& name, const QString& value) override;

    // Throws the program's exception of the same class with this message and error number.
    [[noreturn]] void raise() const;

private:
    QString m_sMessage;
    int64_t m_iErrorNumber = 0;
};
