// A reference-counted object of the plug-in host, and PluginRef, the handle that owns one reference.
#include "PluginObject.h"

PluginObject::PluginObject(const PluginClass* cls)
    : m_class(cls)
{
}

void PluginObject::release()
{
    if (--m_iRefs > 0)
        return;
    // A finalizer may take and drop references of its own; keep the count above zero meanwhile.
    m_iRefs = 1;
    finalize();
    delete this;
}

bool PluginObject::integerProperty(const QString&, int64_t&) const { return false; }
bool PluginObject::setIntegerProperty(const QString&, int64_t) { return false; }
bool PluginObject::stringProperty(const QString&, QString&) const { return false; }
bool PluginObject::setStringProperty(const QString&, const QString&) { return false; }
