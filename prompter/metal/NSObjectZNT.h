// The base of every wrapper of a native object of the GPU layer: the object's handle, held without
// owning the object unless the wrapper made it for itself.
#pragma once

#include "MetalRuntime.h"

#include <cstdint>
#include <memory>

class NSObjectZNT {
public:
    // Releases the native object when the wrapper owns it.
    virtual ~NSObjectZNT();
    // The native class of the object; 0 for objects the run time keeps no class for.
    virtual int64_t GetClass();
    virtual int64_t getHandle() { return Handle; }

    // 0 for nil: how an optional object argument is passed.
    static int64_t GetHandle(const NSObjectZNT* obj) { return obj ? obj->Handle : 0; }
    template <typename T>
    static int64_t GetHandle(const std::shared_ptr<T>& obj)
    {
        return GetHandle(obj.get());
    }

protected:
    NSObjectZNT() = default;
    explicit NSObjectZNT(int64_t handle) : Handle(handle) {}
    // The handle of an argument the native method requires: nil raises NilObjectException.
    template <typename T>
    static int64_t RequiredHandle(const std::shared_ptr<T>& obj, const char* what)
    {
        if (!obj)
            throwNil(what);
        return obj->Handle;
    }
    [[noreturn]] static void throwNil(const char* what);

    int64_t Handle = 0;
    // The native object is this wrapper's own (made for it): it goes with the wrapper, which is then
    // shared through its shared pointer, never copied.
    bool OwnsObject = false;
};
