// The handle table, classes, protocols and selectors of the GPU layer's object run time.
#include "MetalRuntime.h"

#include "MetalGL.h"

#include <QHash>

namespace MetalRuntime {

namespace {

// Kept for the life of the process and never destroyed: native objects outlive their wrappers, and the
// GPU objects among them must not be torn down after the windowing system has gone.
struct Tables {
    // Owns every native object, keyed by handle; release removes the entry, which destroys the
    // object.
    std::map<Handle, std::unique_ptr<Object>> objects;
    // Handles go 0x1000, 0x1010, 0x1020 and so on: each add takes the next and nothing takes one
    // back.
    Handle next = 0x1000;
    QHash<QString, Handle> selectors;
    std::vector<QString> selectorNames;
    QHash<QString, Handle> classes;
    QHash<QString, Handle> protocols;
    bool builtInsMade = false;
    std::vector<Handle> pool;
};

Tables& tables()
{
    // Made with new and never deleted, so no destructor runs at exit, as the comment on Tables
    // asks.
    static Tables* t = new Tables;
    return *t;
}

void ensureBuiltIns()
{
    Tables& t = tables();
    if (t.builtInsMade)
        return;
    // Set before registering, so any call that reaches ensureBuiltIns during registration returns
    // at once instead of registering twice.
    t.builtInsMade = true;
    registerBuiltInClass(QStringLiteral("NSObject"),
                         [](Handle cls) { return std::make_unique<Instance>(cls); });
    MetalGL::registerClasses();
}

} // namespace

Handle add(std::unique_ptr<Object> object)
{
    if (!object)
        return 0;
    Tables& t = tables();
    const Handle h = t.next;
    t.next += 16;
    t.objects.emplace(h, std::move(object));
    return h;
}

Object* lookup(Handle handle)
{
    // Handle 0 is nil and is never in the table, since add starts at 0x1000.
    if (handle == 0)
        return nullptr;
    auto& objects = tables().objects;
    auto it = objects.find(handle);
    return it == objects.end() ? nullptr : it->second.get();
}

void release(Handle handle)
{
    auto& objects = tables().objects;
    const auto it = objects.find(handle);
    // Releasing an unknown or already released handle does nothing, so a double release or a
    // drained duplicate is harmless.
    if (it == objects.end())
        return;
    // Out of the table before it is destroyed: an object may release those it owns as it goes.
    std::unique_ptr<Object> object = std::move(it->second);
    objects.erase(it);
}

size_t liveObjects(const std::function<bool(const Object&)>& which)
{
    size_t n = 0;
    for (const auto& [handle, object] : tables().objects)
        n += which(*object) ? 1 : 0;
    return n;
}

Handle autorelease(Handle handle)
{
    if (handle)
        tables().pool.push_back(handle);
    return handle;
}

void drainAutoreleasePool()
{
    std::vector<Handle> pool;
    // Swapped out first: releases during the drain that autorelease more handles fill a fresh
    // pool, left for the next drain, instead of growing the vector being walked.
    pool.swap(tables().pool);
    for (Handle h : pool)
        release(h);
}

Handle sel_registerName(const QString& name)
{
    Tables& t = tables();
    auto it = t.selectors.constFind(name);
    if (it != t.selectors.constEnd())
        return *it;
    t.selectorNames.push_back(name);
    // Numbers count from 1 in order of first registration, so 0 never names a selector.
    const Handle sel = Handle(t.selectorNames.size());
    t.selectors.insert(name, sel);
    return sel;
}

QString sel_getName(Handle selector)
{
    const auto& names = tables().selectorNames;
    return selector >= 1 && size_t(selector) <= names.size() ? names[size_t(selector - 1)] : QString();
}

void registerBuiltInClass(const QString& name, std::function<std::unique_ptr<Object>(Handle cls)> make)
{
    auto cls = std::make_unique<Class>();
    cls->name = name;
    cls->make = std::move(make);
    // Built-in classes are usable at once; classes made by objc_allocateClassPair wait for
    // objc_registerClassPair.
    cls->registered = true;
    tables().classes.insert(name, add(std::move(cls)));
}

Handle NSClassFromString(const QString& name)
{
    ensureBuiltIns();
    const Handle h = tables().classes.value(name, 0);
    const Class* cls = as<Class>(h);
    // A pair allocated but not yet registered is known by name yet answers 0 here.
    return cls && cls->registered ? h : 0;
}

Handle alloc(Handle cls)
{
    const Class* c = as<Class>(cls);
    if (!c || !c->registered || !c->make)
        return 0;
    // The class handle is passed to make so an Instance can record it as its isa.
    return add(c->make(cls));
}

Handle init(Handle object)
{
    return lookup(object) ? object : 0;
}

Handle object_getClass(Handle object)
{
    if (const Instance* i = as<Instance>(object))
        return i->isa;
    return 0;
}

Handle objc_allocateClassPair(Handle superclass, const QString& name)
{
    ensureBuiltIns();
    const Class* super = as<Class>(superclass);
    // Refused for an empty name, a superclass handle that names no class, or a name already taken,
    // registered or not.
    if (name.isEmpty() || !super || tables().classes.contains(name))
        return 0;
    auto cls = std::make_unique<Class>();
    cls->name = name;
    cls->superclass = superclass;
    cls->make = [](Handle c) { return std::make_unique<Instance>(c); };
    const Handle h = add(std::move(cls));
    tables().classes.insert(name, h);
    return h;
}

bool class_replaceMethod(Handle cls, Handle selector, void* imp, const QString& types)
{
    Class* c = as<Class>(cls);
    if (!c || selector == 0 || !imp)
        return false;
    // Replaces any earlier method for the selector, and works whether or not the class is
    // registered yet.
    c->methods[selector] = Method{imp, types};
    return true;
}

bool class_addProtocol(Handle cls, Handle protocol)
{
    Class* c = as<Class>(cls);
    const Protocol* p = as<Protocol>(protocol);
    if (!c || !p || !p->registered)
        return false;
    // A protocol already adopted is refused, so each appears once in the list.
    for (Handle existing : c->protocols)
        if (existing == protocol)
            return false;
    c->protocols.push_back(protocol);
    return true;
}

void objc_registerClassPair(Handle cls)
{
    if (Class* c = as<Class>(cls))
        c->registered = true;
}

Method findMethod(Handle object, Handle selector)
{
    Handle cls = object_getClass(object);
    // Climbs the superclass chain until a handle names no class, with superclass 0 ending it; an
    // object that is not an Instance has class 0 and finds nothing.
    while (const Class* c = as<Class>(cls)) {
        auto it = c->methods.find(selector);
        if (it != c->methods.end())
            return it->second;
        cls = c->superclass;
    }
    return {};
}

Handle objc_getProtocol(const QString& name)
{
    const Handle h = tables().protocols.value(name, 0);
    const Protocol* p = as<Protocol>(h);
    return p && p->registered ? h : 0;
}

Handle objc_allocateProtocol(const QString& name)
{
    if (name.isEmpty() || tables().protocols.contains(name))
        return 0;
    auto p = std::make_unique<Protocol>();
    p->name = name;
    const Handle h = add(std::move(p));
    tables().protocols.insert(name, h);
    return h;
}

void protocol_addMethodDescription(Handle protocol, Handle selector, const QString& types, bool required,
                                   bool instance)
{
    // Descriptions are added only while the protocol is unregistered; afterwards the call is
    // ignored.
    if (Protocol* p = as<Protocol>(protocol); p && !p->registered)
        p->methods.push_back(MethodDescription{selector, types, required, instance});
}

void objc_registerProtocol(Handle protocol)
{
    if (Protocol* p = as<Protocol>(protocol))
        p->registered = true;
}

} // namespace MetalRuntime
