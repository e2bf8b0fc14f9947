// An instance of a class that a plug-in registered: the zeroed data area its record declares.
#pragma once

#include "PluginObject.h"

#include <memory>

class PluginInstance : public PluginObject {
public:
    explicit PluginInstance(const PluginClass* cls);

    void* data() { return m_data.get(); }

    // The record's Integer properties, read and written in the data area.
    bool integerProperty(const QString& name, int64_t& value) const override;
    bool setIntegerProperty(const QString& name, int64_t value) override;

protected:
    void finalize() override;

private:
    std::unique_ptr<std::max_align_t[]> m_data;
};
