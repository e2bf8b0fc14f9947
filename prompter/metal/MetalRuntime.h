// The object run time under the GPU layer: native objects behind 64-bit handles, classes that can be
// looked up and built by name, protocols, selectors, and the sending of a registered method to an object.
// It holds only what the renderer's delegate machinery registers; every other native operation is a
// plain C++ call on the object a handle names.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace MetalRuntime {

using Handle = int64_t;

// Every native object. Handles are never reused while the process runs, so a stale handle names nothing
// (and messages to it behave as messages to nil) instead of another object.
class Object {
public:
    virtual ~Object() = default;
};

Handle add(std::unique_ptr<Object> object);
Object* lookup(Handle handle);
template <typename T>
T* as(Handle handle)
{
    return dynamic_cast<T*>(lookup(handle));
}
// Frees the native object; its handle then names nothing.
void release(Handle handle);
// How many of the native objects the run time holds now are `which`: what tests compare to find objects
// never released.
size_t liveObjects(const std::function<bool(const Object&)>& which);

// Per-frame objects (command buffers, passes, encoders, errors) are released when the frame that made
// them ends, as the view's drawing callback returns; `autorelease` answers its argument.
Handle autorelease(Handle handle);
void drainAutoreleasePool();

// A selector: the same name always gives the same non-zero value.
Handle sel_registerName(const QString& name);
QString sel_getName(Handle selector);

struct MethodDescription {
    Handle selector = 0;
    QString types;
    bool required = false;
    bool instance = true;
};

class Protocol : public Object {
public:
    QString name;
    std::vector<MethodDescription> methods;
    bool registered = false;
};

struct Method {
    void* imp = nullptr;
    QString types;
};

class Class : public Object {
public:
    QString name;
    Handle superclass = 0;
    // Makes the native object "alloc" answers; classes built at run time inherit their superclass's.
    std::function<std::unique_ptr<Object>(Handle cls)> make;
    std::map<Handle, Method> methods;
    std::vector<Handle> protocols;
    bool registered = false;
};

// An instance of a class built at run time: it has no state of its own, only its class.
class Instance : public Object {
public:
    explicit Instance(Handle cls) : isa(cls) {}
    Handle isa;
};

// 0 for a name the run time does not know (built-in names: "NSObject" and the GPU layer's classes).
Handle NSClassFromString(const QString& name);
// A new instance of the class, or 0 when the class is 0 or cannot be instantiated.
Handle alloc(Handle cls);
// "init": answers the object itself, 0 for 0.
Handle init(Handle object);
Handle object_getClass(Handle object);

Handle objc_allocateClassPair(Handle superclass, const QString& name);
bool class_replaceMethod(Handle cls, Handle selector, void* imp, const QString& types);
bool class_addProtocol(Handle cls, Handle protocol);
void objc_registerClassPair(Handle cls);
// The method of the object's class or of a superclass, or a null imp.
Method findMethod(Handle object, Handle selector);

Handle objc_getProtocol(const QString& name);
Handle objc_allocateProtocol(const QString& name);
void protocol_addMethodDescription(Handle protocol, Handle selector, const QString& types, bool required,
                                   bool instance);
void objc_registerProtocol(Handle protocol);

// Registers a built-in class of the GPU layer (done by the layer itself before its first use).
void registerBuiltInClass(const QString& name, std::function<std::unique_ptr<Object>(Handle cls)> make);

} // namespace MetalRuntime
