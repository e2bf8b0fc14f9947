// The program's plug-in host: loads plug-in libraries by absolute path, keeps the classes and methods
// they register by their exact declaration texts, and calls those methods for the program.
#pragma once

#include "PluginClass.h"
#include "PluginValue.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class PluginHost {
public:
    // The one host of the process: plug-ins reach it through plain C entry points, which carry no context.
    static PluginHost& instance();

    // Loads the library at an absolute path and runs its entry point. On failure answers false with a
    // reason in `error`, registers nothing and throws nothing, so the program goes on without the
    // plug-in. Loading a library that is already loaded answers true.
    bool load(const QString& absolutePath, QString* error = nullptr);
    // The library of that file name in the program's own directory.
    bool loadFromProgramDirectory(const QString& fileName, QString* error = nullptr);

    const PluginClass* findClass(const QString& name) const;
    // The method bound to "ClassName.declaration text", exactly as registered; null when none.
    const PluginMethod* bind(const QString& qualifiedDeclaration) const;
    // Every bound "ClassName.declaration text" of the plug-in classes.
    QStringList boundMethods() const;

    // Calls a method with the given arguments; missing trailing arguments take the declaration's
    // defaults. `self` is the instance for an instance method and ignored for a shared one.
    // An exception the plug-in raised is thrown here as the program's exception of that class.
    // Throws UnsupportedOperationException for an unbound method, NilObjectException for an instance
    // method without an instance, and InvalidArgumentException for arguments that do not fit.
    PluginValue call(const QString& qualifiedDeclaration, std::vector<PluginValue> args = {},
                     const PluginRef& self = {});
    PluginValue invoke(const PluginMethod& method, std::vector<PluginValue> args, const PluginRef& self = {});

    // Objects the program passes to plug-ins; the empty string is no object at all.
    PluginRef newString(const QString& text);
    PluginRef newFileItem(const QString& path);
    // A new instance of a plug-in class, made by the host without any of the class's own factories.
    PluginRef newInstance(const QString& className);

    // A string result as text ("" for nil); the strings of an array result.
    static QString text(const PluginValue& value);
    static QStringList strings(const PluginValue& value);
    // An Integer property of an object; throws InvalidArgumentException when it has none.
    static int64_t integerProperty(const PluginRef& object, const QString& name);
    static void setIntegerProperty(const PluginRef& object, const QString& name, int64_t value);

    // The host's side of the C contract; public only for the C entry points of the implementation.
    struct Callbacks;

private:
    PluginHost();
    PluginClass* addBuiltin(const QString& name, PluginClass::Kind kind, const PluginClass* super = nullptr);
    PluginValue defaultValue(const PluginParameter& parameter);
    void checkArgument(const PluginMethod& method, const PluginParameter& parameter, const PluginValue& value) const;

    std::map<QString, std::unique_ptr<PluginClass>> m_classes;
    std::map<QString, GmMethod> m_functions; // framework functions by declaration text
    std::vector<QString> m_loaded;           // canonical paths of the loaded libraries

    // State of one load while its entry point runs.
    int32_t m_iAnnouncedVersion = 0;
    std::vector<QString> m_registeredNow;
    QStringList m_registrationErrors;

    PluginRef m_pending; // the exception a plug-in raised during the current call
};
