// An instance of a class that a plug-in registered: the zeroed data area its record declares.
#include "PluginInstance.h"

#include "PluginClass.h"

#include <cstring>

// The data area is counted in whole max_align_t units, rounded up, plus one more, and the trailing
// () zeroes it. For example, a dataSize of 20 with a 16-byte max_align_t gives (20 + 15) / 16 + 1
// = 3 units (48 bytes). A dataSize of 0 still gets one unit.
PluginInstance::PluginInstance(const PluginClass* cls)
    : PluginObject(cls)
    , m_data(new std::max_align_t[(cls->dataSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) + 1]())
{
}

bool PluginInstance::integerProperty(const QString& name, int64_t& value) const
{
    const PluginProperty* p = pluginClass()->property(name);
    // Only a property whose record type is exactly "Integer" is served; any other type, like an
    // unknown name, answers false, as the base class does.
    if (!p || p->type != QLatin1String("Integer"))
        return false;
    // memcpy copies the 8 bytes at dataOffset, which need not be aligned for int64_t.
    std::memcpy(&value, reinterpret_cast<const char*>(m_data.get()) + p->dataOffset, sizeof value);
    return true;
}

bool PluginInstance::setIntegerProperty(const QString& name, int64_t value)
{
    const PluginProperty* p = pluginClass()->property(name);
    if (!p || p->type != QLatin1String("Integer"))
        return false;
    std::memcpy(reinterpret_cast<char*>(m_data.get()) + p->dataOffset, &value, sizeof value);
    return true;
}

void PluginInstance::finalize()
{
    if (pluginClass()->finalizer)
        pluginClass()->finalizer(handle());
}
