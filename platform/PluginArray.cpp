// A host array of objects of one element type, holding its own reference to each element.
#include "PluginArray.h"

PluginArray::PluginArray(const PluginClass* cls, QString elementType, size_t size)
    : PluginObject(cls)
    , m_elementType(std::move(elementType))
    , m_elements(size)
{
}

void PluginArray::set(int64_t index, PluginObject* element)
{
    if (index >= 0 && static_cast<uint64_t>(index) < m_elements.size())
        m_elements[static_cast<size_t>(index)] = PluginRef::share(element);
}
