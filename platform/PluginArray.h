// A host array of objects of one element type, holding its own reference to each element.
#pragma once

#include "PluginObject.h"

#include <vector>

class PluginArray : public PluginObject {
public:
    PluginArray(const PluginClass* cls, QString elementType, size_t size);

    const QString& elementType() const { return m_elementType; }
    size_t size() const { return m_elements.size(); }
    PluginObject* at(size_t index) const { return index < m_elements.size() ? m_elements[index].get() : nullptr; }
    // An index out of range changes nothing.
    void set(int64_t index, PluginObject* element);

private:
    QString m_elementType;
    std::vector<PluginRef> m_elements;
};
