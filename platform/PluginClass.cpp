// A class known to the plug-in host: built in (strings, files, exceptions …) or registered by a plug-in.
#include "PluginClass.h"

PluginClass::PluginClass(QString name, Kind kind, const PluginClass* super)
    : m_name(std::move(name))
    , m_kind(kind)
    , m_super(super)
{
}

bool PluginClass::isA(const QString& name) const
{
    // Walks up the chain of super classes. Names are compared exactly, letter case included.
    for (const PluginClass* c = this; c; c = c->m_super) {
        if (c->m_name == name)
            return true;
    }
    return false;
}

const PluginMethod* PluginClass::method(const QString& declarationText) const
{
    const auto it = m_methods.find(declarationText);
    // The pointer points into a std::map node. It stays valid when more methods are added later,
    // because insertion does not move existing nodes.
    return it == m_methods.end() ? nullptr : &it->second;
}

bool PluginClass::addMethod(const QString& declarationText, GmMethod function, uint32_t methodFlags, bool shared)
{
    auto declaration = PluginDeclaration::parse(declarationText);
    // Every check runs before the map is touched, so a refused method leaves nothing behind. The
    // key is the raw text, so two texts that differ only in spacing are separate methods.
    if (!declaration || !function || m_methods.count(declarationText))
        return false;
    PluginMethod& m = m_methods[declarationText];
    m.owner = this;
    m.declarationText = declarationText;
    m.declaration = std::move(*declaration);
    m.function = function;
    m.flags = methodFlags;
    m.shared = shared;
    return true;
}

const PluginProperty* PluginClass::property(const QString& name) const
{
    // A linear search that returns the first property with that exact name.
    for (const PluginProperty& p : properties) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}
