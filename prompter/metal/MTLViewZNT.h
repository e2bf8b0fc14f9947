// The wrapper of the GPU layer's view: a drawing area inside a control, its drawable, its clear colour and
// the delegate it calls for every frame.
#pragma once

#include "AllRuntimeFunctions.h"
#include "MetalBindings.h"

class QWidget;

class MTLViewZNT : public NSObjectZNT {
public:
    // A view of the control's size on the machine's device, shown inside the control from its top-left
    // corner. Without a device raises NilObjectException.
    explicit MTLViewZNT(QWidget* control);
    static std::shared_ptr<MTLViewZNT> MakeFromPointer(int64_t handle);

    // The frame becomes (0, 0, width, height).
    virtual void resized(int64_t width, int64_t height);
    virtual void setDelegate(const NSObjectZNT* delegate);
    // Asks the view for a frame: it then draws the frames asked for, each once the event loop is free,
    // rather than on its own cadence.
    void setNeedsDisplay();

    MetalKitModule::MTLClearColor clearColor();
    void setClearColor(const MetalKitModule::MTLClearColor& c);
    MetalKitModule::MTLPixelFormat colorPixelFormat();
    void setColorPixelFormat(MetalKitModule::MTLPixelFormat f);
    std::shared_ptr<MTLCommandQueueZNT> CommandQueue() const { return pCommandQueue; }
    int64_t currentDrawable();
    std::shared_ptr<MTLRenderPassDescriptorZNT> currentRenderPassDescriptor();
    std::shared_ptr<MTLDeviceZNT> device();
    void setDevice(const std::shared_ptr<MTLDeviceZNT>& d);
    AllRuntimeFunctions::CGSize drawableSize();
    void setDrawableSize(const AllRuntimeFunctions::CGSize& size);
    bool presentsWithTransaction();
    void setPresentsWithTransaction(bool v);
    int64_t sampleCount();
    void setSampleCount(int64_t v);

private:
    explicit MTLViewZNT(int64_t handle);
    void takeQueue();

    std::shared_ptr<MTLCommandQueueZNT> pCommandQueue;
};
