// The wrapper of the GPU layer's view.
#include "MTLViewZNT.h"

#include "MetalGL.h"
#include "RuntimeException.h"

#include <QWidget>

using MetalGL::View;
using MetalRuntime::as;

// The order matters: the device is checked before the view is set up, and Handle is set before
// takeQueue because device() reads through it. The view joins the widget last.
MTLViewZNT::MTLViewZNT(QWidget* control)
{
    requireObject(control, "control");
    const QRectF frame(0, 0, double(control->width()), double(control->height()));
    // The object is only allocated here; it is initialised below with the frame and the device's
    // handle.
    const int64_t allocated = MetalRuntime::alloc(MetalRuntime::NSClassFromString(QStringLiteral("MTKView")));
    const std::shared_ptr<MTLDeviceZNT> dev = MTLDeviceZNT::Instance();
    requireObject(dev, "device");
    // as<View> gives null when the allocation is not a view, and requireObject then raises instead
    // of going on.
    View* v = as<View>(allocated);
    requireObject(v, "view");
    v->self = allocated;
    v->init(frame, GetHandle(dev));
    Handle = allocated;
    takeQueue();
    v->addToWidget(control);
}

// A wrapped existing view also gets a fresh command queue of its own, made on its device.
MTLViewZNT::MTLViewZNT(int64_t handle) : NSObjectZNT(handle)
{
    takeQueue();
}

void MTLViewZNT::takeQueue()
{
    pCommandQueue = requireObject(device(), "view's device")->newCommandQueue();
}

std::shared_ptr<MTLViewZNT> MTLViewZNT::MakeFromPointer(int64_t handle)
{
    // Handle 0 gives nil without making a wrapper.
    return handle ? std::shared_ptr<MTLViewZNT>(new MTLViewZNT(handle)) : nullptr;
}

void MTLViewZNT::resized(int64_t width, int64_t height)
{
    // Here and in each accessor below, a handle that names no view makes a setter do nothing, and
    // a getter falls back to 0, false or a default value.
    if (View* v = as<View>(Handle))
        v->setFrame(QRectF(0, 0, double(width), double(height)));
}

void MTLViewZNT::setDelegate(const NSObjectZNT* delegate)
{
    if (View* v = as<View>(Handle))
        v->delegate = GetHandle(delegate);
}

void MTLViewZNT::setNeedsDisplay()
{
    if (View* v = as<View>(Handle))
        v->setNeedsDisplay();
}

MetalKitModule::MTLClearColor MTLViewZNT::clearColor()
{
    const View* v = as<View>(Handle);
    return v ? v->clearColor : MetalKitModule::MTLClearColor{};
}

void MTLViewZNT::setClearColor(const MetalKitModule::MTLClearColor& c)
{
    if (View* v = as<View>(Handle))
        v->clearColor = c;
}

MetalKitModule::MTLPixelFormat MTLViewZNT::colorPixelFormat()
{
    const View* v = as<View>(Handle);
    return v ? v->colorPixelFormat : 0;
}

void MTLViewZNT::setColorPixelFormat(MetalKitModule::MTLPixelFormat f)
{
    if (View* v = as<View>(Handle))
        v->colorPixelFormat = f;
}

int64_t MTLViewZNT::currentDrawable()
{
    View* v = as<View>(Handle);
    return v ? v->currentDrawable() : 0;
}

std::shared_ptr<MTLRenderPassDescriptorZNT> MTLViewZNT::currentRenderPassDescriptor()
{
    View* v = as<View>(Handle);
    // Without a view, the descriptor is made from handle 0.
    return MTLRenderPassDescriptorZNT::MakeFromPointer(v ? v->currentRenderPassDescriptor() : 0);
}

std::shared_ptr<MTLDeviceZNT> MTLViewZNT::device()
{
    const View* v = as<View>(Handle);
    return MTLDeviceZNT::MakeFromPointer(v ? v->device : 0);
}

void MTLViewZNT::setDevice(const std::shared_ptr<MTLDeviceZNT>& d)
{
    if (View* v = as<View>(Handle))
        v->device = GetHandle(d);
}

AllRuntimeFunctions::CGSize MTLViewZNT::drawableSize()
{
    const View* v = as<View>(Handle);
    return v ? v->drawableSize : AllRuntimeFunctions::CGSize{};
}

void MTLViewZNT::setDrawableSize(const AllRuntimeFunctions::CGSize& size)
{
    if (View* v = as<View>(Handle))
        v->setDrawableSize(size);
}

bool MTLViewZNT::presentsWithTransaction()
{
    const View* v = as<View>(Handle);
    return v && v->presentsWithTransaction;
}

void MTLViewZNT::setPresentsWithTransaction(bool value)
{
    if (View* v = as<View>(Handle))
        v->presentsWithTransaction = value;
}

int64_t MTLViewZNT::sampleCount()
{
    const View* v = as<View>(Handle);
    return v ? v->sampleCount : 0;
}

void MTLViewZNT::setSampleCount(int64_t value)
{
    if (View* v = as<View>(Handle))
        v->sampleCount = value;
}
