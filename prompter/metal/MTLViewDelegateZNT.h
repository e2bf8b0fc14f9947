// The base of the GPU renderer as a view's delegate: a native class answering the view's two callbacks,
// one native instance per wrapper, and a registry from native instances back to live wrappers.
#pragma once

#include "AllRuntimeFunctions.h"
#include "MetalBindings.h"
#include "MTLViewZNT.h"

#include <QString>

class MTLViewDelegateZNT : public NSObjectZNT {
public:
    // Takes the view, its queue and device, becomes its delegate, reports its drawable size, initialises.
    // A nil view raises NilObjectException.
    virtual void AttachView(const std::shared_ptr<MTLViewZNT>& view);

    // The wrapper of a native instance; nil for 0, an unknown instance or a wrapper that has gone.
    static MTLViewDelegateZNT* GetInstance(int64_t handle);
    // The native class pointer registered (or found) for the name; 0 when it cannot be made.
    static int64_t RegisterClass(const QString& className);

protected:
    // Registers (once per name) the native class and makes this wrapper's native instance; raises
    // RuntimeException with the run time's messages when either step fails.
    explicit MTLViewDelegateZNT(const QString& className);
    // The native instance goes with the wrapper, and the registry forgets it.
    ~MTLViewDelegateZNT() override;

    virtual void Internal_DrawableSizeWillChange(const AllRuntimeFunctions::CGSize& size);
    virtual void Internal_DrawInView();
    virtual void Internal_Init();

    std::shared_ptr<MTLViewZNT> pView;
    std::shared_ptr<MTLCommandQueueZNT> pCommandQueue;
    std::shared_ptr<MTLDeviceZNT> pDevice;

private:
    static void Imp_drawInMTKView(int64_t receiver, int64_t selector, int64_t view);
    static void Imp_mtkViewDrawableSizeWillChange(int64_t receiver, int64_t selector, int64_t view,
                                                  AllRuntimeFunctions::CGSize size);
    static void RegisterInstance(MTLViewDelegateZNT* obj);
    static int64_t RegisterProtocols();

    int64_t pClassHandle = 0;
    // The registry's weak reference watches this: it dies with the wrapper.
    std::shared_ptr<MTLViewDelegateZNT*> pAlive = std::make_shared<MTLViewDelegateZNT*>(this);
};
