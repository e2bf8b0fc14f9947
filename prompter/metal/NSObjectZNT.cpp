// The base of the GPU layer's wrappers.
#include "NSObjectZNT.h"

#include "RuntimeException.h"

NSObjectZNT::~NSObjectZNT()
{
    // Only an owning wrapper releases, so a borrowed handle stays live after its wrapper goes; a
    // stale handle releases nothing.
    if (OwnsObject)
        MetalRuntime::release(Handle);
}

int64_t NSObjectZNT::GetClass()
{
    return MetalRuntime::object_getClass(Handle);
}

void NSObjectZNT::throwNil(const char* what)
{
    throw NilObjectException(QStringLiteral("%1 is nil").arg(QString::fromUtf8(what)));
}
