// A class known to the plug-in host: built in (strings, files, exceptions …) or registered by a plug-in.
#pragma once

#include "GlossmarkPluginApi.h"
#include "PluginDeclaration.h"

#include <QString>
#include <map>
#include <vector>

class PluginClass;

struct PluginMethod {
    const PluginClass* owner = nullptr;
    QString declarationText; // exactly as registered
    PluginDeclaration declaration;
    GmMethod function = nullptr;
    uint32_t flags = 0;
    bool shared = false;
};

struct PluginProperty {
    QString name;
    QString type;
    uint32_t dataOffset = 0;
};

class PluginClass {
public:
    enum class Kind { String, Array, FolderItem, TextInputStream, TextOutputStream, Exception, Plugin };

    PluginClass(QString name, Kind kind, const PluginClass* super = nullptr);

    const QString& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    // True for this class and every class it derives from.
    bool isA(const QString& name) const;

    // Methods by their exact declaration text; null when none.
    const PluginMethod* method(const QString& declarationText) const;
    const std::map<QString, PluginMethod>& methods() const { return m_methods; }
    // False when the text does not parse or is already taken.
    bool addMethod(const QString& declarationText, GmMethod function, uint32_t flags, bool shared);

    // Plug-in classes only: the record they were registered with, their data size, finalizer, properties.
    const GmClassDefinition* definition = nullptr;
    uint32_t dataSize = 0;
    uint32_t flags = 0;
    GmFinalizer finalizer = nullptr;
    std::vector<PluginProperty> properties;
    const PluginProperty* property(const QString& name) const;

    GmClass* handle() const { return reinterpret_cast<GmClass*>(const_cast<PluginClass*>(this)); }
    static PluginClass* from(GmClass* cls) { return reinterpret_cast<PluginClass*>(cls); }

private:
    QString m_name;
    Kind m_kind;
    const PluginClass* m_super;
    std::map<QString, PluginMethod> m_methods;
};
