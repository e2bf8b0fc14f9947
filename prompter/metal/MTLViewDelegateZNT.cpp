// The view-delegate base: class registration, native instances and the callback registry.
#include "MTLViewDelegateZNT.h"

#include "RuntimeException.h"

#include <QHash>
#include <map>

using namespace MetalRuntime;

namespace {

// Both the protocol and the class are built from these selectors and type strings, so the class's
// methods match the protocol's descriptions. In the Objective-C type encoding, the size callback
// returns void and takes self, the selector, the view and a CGSize by value.
const QString kProtocol = QStringLiteral("MTKViewDelegate");
const QString kSizeSelector = QStringLiteral("mtkView:drawableSizeWillChange:");
const QString kSizeTypes = QStringLiteral("v@:@{CGSize}");
const QString kDrawSelector = QStringLiteral("drawInMTKView:");
const QString kDrawTypes = QStringLiteral("v@:@");

// Both created on first use and kept for the process: a native instance outlives its wrapper.
QHash<QString, int64_t>* pClassMappings = nullptr;
// Maps each native instance handle to a weak pointer on its wrapper's pAlive, so the entry of a
// destroyed wrapper locks to nothing and a late callback finds no wrapper.
std::map<int64_t, std::weak_ptr<MTLViewDelegateZNT*>>* pReferenceMappings = nullptr;

} // namespace

MTLViewDelegateZNT::MTLViewDelegateZNT(const QString& className)
{
    // A name already seen gives its cached class, so all wrappers of one name share a class and
    // only the instance is new.
    pClassHandle = RegisterClass(className);
    if (pClassHandle == 0)
        throw RuntimeException(QStringLiteral("Failed to register new class ") + className +
                               QStringLiteral(" with Objective C Runtime"));
    Handle = init(alloc(pClassHandle));
    if (Handle == 0)
        throw RuntimeException(QStringLiteral("Failed to initalize new registerd class ") + className);
    // The instance enters the registry here because the callbacks find their wrapper only through
    // GetInstance.
    RegisterInstance(this);
    OwnsObject = true;
}

MTLViewDelegateZNT::~MTLViewDelegateZNT()
{
    if (pReferenceMappings)
        pReferenceMappings->erase(Handle);
}

int64_t MTLViewDelegateZNT::RegisterClass(const QString& className)
{
    if (className.isEmpty())
        return 0;
    if (!pClassMappings)
        pClassMappings = new QHash<QString, int64_t>;
    if (pClassMappings->contains(className))
        return pClassMappings->value(className);
    // Without the protocol no class is made, and nothing is cached, so a later call with the same
    // name tries again.
    const int64_t protocol = RegisterProtocols();
    if (protocol == 0)
        return 0;
    // A class the run time already knows under this name is adopted as it is; the two methods and
    // the protocol are not added to it.
    if (const int64_t existing = NSClassFromString(className)) {
        pClassMappings->insert(className, existing);
        return existing;
    }
    const int64_t cls = objc_allocateClassPair(NSClassFromString(QStringLiteral("NSObject")), className);
    if (cls == 0)
        return 0;
    class_replaceMethod(cls, sel_registerName(kSizeSelector), reinterpret_cast<void*>(&Imp_mtkViewDrawableSizeWillChange),
                        kSizeTypes);
    class_replaceMethod(cls, sel_registerName(kDrawSelector), reinterpret_cast<void*>(&Imp_drawInMTKView), kDrawTypes);
    if (!class_addProtocol(cls, protocol))
        return 0;
    objc_registerClassPair(cls);
    // Cached only after every step has succeeded, so a failure above returns 0 and leaves no
    // entry.
    pClassMappings->insert(className, cls);
    return cls;
}

int64_t MTLViewDelegateZNT::RegisterProtocols()
{
    if (const int64_t found = objc_getProtocol(kProtocol))
        return found;
    const int64_t p = objc_allocateProtocol(kProtocol);
    if (p == 0)
        return 0;
    protocol_addMethodDescription(p, sel_registerName(kSizeSelector), kSizeTypes, true, true);
    protocol_addMethodDescription(p, sel_registerName(kDrawSelector), kDrawTypes, true, true);
    objc_registerProtocol(p);
    // Fetched again after registration, so the handle returned is the registered protocol's.
    return objc_getProtocol(kProtocol);
}

// A second registration of the same handle replaces the first; a null wrapper, or one without an
// instance, is skipped.
void MTLViewDelegateZNT::RegisterInstance(MTLViewDelegateZNT* obj)
{
    if (!obj || obj->Handle == 0)
        return;
    if (!pReferenceMappings)
        pReferenceMappings = new std::map<int64_t, std::weak_ptr<MTLViewDelegateZNT*>>;
    (*pReferenceMappings)[obj->Handle] = obj->pAlive;
}

MTLViewDelegateZNT* MTLViewDelegateZNT::GetInstance(int64_t handle)
{
    if (handle == 0 || !pReferenceMappings)
        return nullptr;
    auto it = pReferenceMappings->find(handle);
    if (it == pReferenceMappings->end())
        return nullptr;
    // Locking fails once the wrapper's pAlive is gone, so a destroyed wrapper gives nil even if
    // its entry was not erased.
    const std::shared_ptr<MTLViewDelegateZNT*> alive = it->second.lock();
    return alive ? *alive : nullptr;
}

// Called from the native side with the native instance as receiver; an instance with no live
// wrapper is ignored.
void MTLViewDelegateZNT::Imp_drawInMTKView(int64_t receiver, int64_t, int64_t)
{
    if (MTLViewDelegateZNT* d = GetInstance(receiver))
        d->Internal_DrawInView();
}

void MTLViewDelegateZNT::Imp_mtkViewDrawableSizeWillChange(int64_t receiver, int64_t, int64_t,
                                                           AllRuntimeFunctions::CGSize size)
{
    if (MTLViewDelegateZNT* d = GetInstance(receiver))
        d->Internal_DrawableSizeWillChange(size);
}

void MTLViewDelegateZNT::AttachView(const std::shared_ptr<MTLViewZNT>& view)
{
    pView = view;
    // The queue is the one the view wrapper made on its device when it was built.
    pCommandQueue = requireObject(view, "view")->CommandQueue();
    pDevice = view->device();
    view->setDelegate(this);
    // The delegate is set first, and the size reaches the subclass before Internal_Init, so
    // initialisation already sees the drawable's size.
    Internal_DrawableSizeWillChange(view->drawableSize());
    Internal_Init();
}

void MTLViewDelegateZNT::Internal_DrawableSizeWillChange(const AllRuntimeFunctions::CGSize&) {}
void MTLViewDelegateZNT::Internal_DrawInView() {}
void MTLViewDelegateZNT::Internal_Init() {}
