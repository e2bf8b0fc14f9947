// A reference-counted object of the plug-in host, and PluginRef, the handle that owns one reference.
#pragma once

#include "GlossmarkPluginApi.h"

#include <QString>
#include <cstdint>
#include <utility>

class PluginClass;
class PluginString;

class PluginObject {
public:
    // A new object starts with the one reference of its creator.
    explicit PluginObject(const PluginClass* cls);
    virtual ~PluginObject() = default;
    PluginObject(const PluginObject&) = delete;
    PluginObject& operator=(const PluginObject&) = delete;

    void retain() { ++m_iRefs; }
    // Drops one reference; the last one finalizes and deletes the object.
    void release();

    const PluginClass* pluginClass() const { return m_class; }

    // Property access by name; each answers false when the object has no such property.
    virtual bool integerProperty(const QString& name, int64_t& value) const;
    virtual bool setIntegerProperty(const QString& name, int64_t value);
    virtual bool stringProperty(const QString& name, QString& value) const;
    virtual bool setStringProperty(const QString& name, const QString& value);

    GmObject* handle() { return reinterpret_cast<GmObject*>(this); }
    static PluginObject* from(GmObject* object) { return reinterpret_cast<PluginObject*>(object); }

protected:
    // Runs once, before the object is deleted, while it is still whole.
    virtual void finalize() {}

private:
    int64_t m_iRefs = 1;
    const PluginClass* m_class;
};

// Owns one reference to a host object (or none).
class PluginRef {
public:
    PluginRef() = default;
    // Takes over a reference that the caller owns.
    static PluginRef adopt(PluginObject* object) { return PluginRef(object); }
    // Takes a new reference.
    static PluginRef share(PluginObject* object)
    {
        if (object)
            object->retain();
        return PluginRef(object);
    }
    PluginRef(const PluginRef& other)
        : m_object(other.m_object)
    {
        if (m_object)
            m_object->retain();
    }
    PluginRef(PluginRef&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {
    }
    PluginRef& operator=(PluginRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~PluginRef()
    {
        if (m_object)
            m_object->release();
    }

    PluginObject* get() const { return m_object; }
    PluginObject* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Hands the reference to the caller.
    PluginObject* take() { return std::exchange(m_object, nullptr); }

private:
    explicit PluginRef(PluginObject* object)
        : m_object(object)
    {
    }
    PluginObject* m_object = nullptr;
};
