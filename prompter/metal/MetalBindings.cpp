// The GPU layer's thin wrappers: each member forwards one operation to the native object of its handle.
// A handle that names no object of the expected kind behaves as nil: getters give 0, actions do nothing.
#include "MetalBindings.h"

#include "MetalGL.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>

using namespace MetalGL;
using MetalRuntime::as;

namespace AllRuntimeFunctions {

int64_t alloc(int64_t classPointer)
{
    return MetalRuntime::alloc(classPointer);
}

// Looks the class up by name, then allocates and initialises it in one call; the constructors
// below take ownership of the result.
int64_t NSObjectAllocInit(const QString& className)
{
    return MetalRuntime::init(MetalRuntime::alloc(MetalRuntime::NSClassFromString(className)));
}

} // namespace AllRuntimeFunctions

// A name missing from the library's function table is passed on as handle 0; a handle that names
// no library gives nil.
std::shared_ptr<MTLFunctionZNT> MTLLibraryZNT::newFunctionWithName(const QString& name)
{
    const Library* l = as<Library>(Handle);
    if (!l)
        return nullptr;
    auto it = l->functions.find(name);
    return MTLFunctionZNT::makeFromPointer(it == l->functions.end() ? 0 : it->second);
}

MTLCompileOptionsZNT::MTLCompileOptionsZNT()
    : NSObjectZNT(AllRuntimeFunctions::NSObjectAllocInit(QStringLiteral("MTLCompileOptions")))
{
    // The wrapper made these options, so it owns the native object; the pipeline and texture
    // descriptors below do the same.
    OwnsObject = true;
}

MetalKitModule::MTLPixelFormat MTLRenderPipelineColorAttachmentDescriptorZNT::pixelFormat()
{
    const ColorAttachment* a = as<ColorAttachment>(Handle);
    return a ? a->pixelFormat : 0;
}

void MTLRenderPipelineColorAttachmentDescriptorZNT::setPixelFormat(MetalKitModule::MTLPixelFormat format)
{
    if (ColorAttachment* a = as<ColorAttachment>(Handle))
        a->pixelFormat = format;
}

std::shared_ptr<MTLRenderPipelineColorAttachmentDescriptorZNT>
MTLRenderPipelineColorAttachmentDescriptorArrayZNT::objectAtIndexedSubscript(int64_t index)
{
    // There are eight attachment slots. An index outside 0 to 7, like a handle that names no
    // attachment array, is passed on as handle 0 instead of being read.
    const ColorAttachmentArray* a = as<ColorAttachmentArray>(Handle);
    return MTLRenderPipelineColorAttachmentDescriptorZNT::MakeFromPointer(
        a && index >= 0 && index < 8 ? a->attachments[index] : 0);
}

MTLRenderPipelineDescriptorZNT::MTLRenderPipelineDescriptorZNT()
    : NSObjectZNT(AllRuntimeFunctions::NSObjectAllocInit(QStringLiteral("MTLRenderPipelineDescriptor")))
{
    OwnsObject = true;
}

std::shared_ptr<MTLRenderPipelineColorAttachmentDescriptorArrayZNT> MTLRenderPipelineDescriptorZNT::colorAttachments()
{
    const RenderPipelineDescriptor* d = as<RenderPipelineDescriptor>(Handle);
    // Each descriptor getter wraps the handle the descriptor holds, or 0 when this handle names no
    // pipeline descriptor.
    return MTLRenderPipelineColorAttachmentDescriptorArrayZNT::MakeFromPointer(d ? d->colorAttachments : 0);
}

std::shared_ptr<MTLFunctionZNT> MTLRenderPipelineDescriptorZNT::fragmentFunction()
{
    const RenderPipelineDescriptor* d = as<RenderPipelineDescriptor>(Handle);
    return MTLFunctionZNT::makeFromPointer(d ? d->fragmentFunction : 0);
}

void MTLRenderPipelineDescriptorZNT::setFragmentFunction(const std::shared_ptr<MTLFunctionZNT>& f)
{
    // Only the function's handle is stored; the getter wraps that handle again.
    if (RenderPipelineDescriptor* d = as<RenderPipelineDescriptor>(Handle))
        d->fragmentFunction = GetHandle(f);
}

std::shared_ptr<MTLFunctionZNT> MTLRenderPipelineDescriptorZNT::vertexFunction()
{
    const RenderPipelineDescriptor* d = as<RenderPipelineDescriptor>(Handle);
    return MTLFunctionZNT::makeFromPointer(d ? d->vertexFunction : 0);
}

void MTLRenderPipelineDescriptorZNT::setVertexFunction(const std::shared_ptr<MTLFunctionZNT>& f)
{
    if (RenderPipelineDescriptor* d = as<RenderPipelineDescriptor>(Handle))
        d->vertexFunction = GetHandle(f);
}

int64_t MTLRenderPipelineDescriptorZNT::sampleCount()
{
    const RenderPipelineDescriptor* d = as<RenderPipelineDescriptor>(Handle);
    return d ? d->sampleCount : 0;
}

void MTLRenderPipelineDescriptorZNT::setSampleCount(int64_t count)
{
    if (RenderPipelineDescriptor* d = as<RenderPipelineDescriptor>(Handle))
        d->sampleCount = count;
}

// Only a texture has a purgeable state here; any other resource gets 0 and nothing changes.
MetalKitModule::MTLPurgeableState MTLResourceZNT::setPurgeableState(MetalKitModule::MTLPurgeableState state)
{
    Texture* t = as<Texture>(Handle);
    return t ? t->setPurgeableState(state) : 0;
}

void MTLTextureZNT::getBytesBytesPerRowFromRegionMipmapLevel(void* bytes, int64_t bytesPerRow,
                                                             const MetalKitModule::MTLRegion& region, int64_t level)
{
    // Region, level and row stride go to the native texture unchanged; a handle that names no
    // texture copies nothing and leaves the bytes untouched.
    if (Texture* t = as<Texture>(Handle))
        t->getBytes(bytes, bytesPerRow, region, level);
}

void MTLTextureZNT::replaceRegionMipmapLevelWithBytesBytesPerRow(const MetalKitModule::MTLRegion& region, int64_t level,
                                                                 const void* bytes, int64_t bytesPerRow)
{
    if (Texture* t = as<Texture>(Handle))
        t->replaceRegion(region, level, bytes, bytesPerRow);
}

int64_t MTLTextureZNT::width()
{
    const Texture* t = as<Texture>(Handle);
    return t ? t->width : 0;
}

int64_t MTLTextureZNT::height()
{
    const Texture* t = as<Texture>(Handle);
    return t ? t->height : 0;
}

MetalKitModule::MTLPixelFormat MTLTextureZNT::pixelFormat()
{
    const Texture* t = as<Texture>(Handle);
    return t ? t->reportedPixelFormat() : 0;
}

// Resource properties are read as a texture's, so a resource of another kind gives nil or an empty
// label.
std::shared_ptr<MTLDeviceZNT> MTLResourceZNT::device()
{
    const Texture* t = as<Texture>(Handle);
    return MTLDeviceZNT::MakeFromPointer(t ? t->device : 0);
}

QString MTLResourceZNT::label()
{
    const Texture* t = as<Texture>(Handle);
    return t ? t->label : QString();
}

std::shared_ptr<MTLTextureZNT> MTLTextureZNT::newTextureViewWithPixelFormat(MetalKitModule::MTLPixelFormat format)
{
    const Texture* t = as<Texture>(Handle);
    if (!t)
        return nullptr;
    // The view keeps the same texture type, takes one level starting at 0, and takes arrayLength
    // slices starting at 0 (NSRange is location, length).
    return newTextureViewWithPixelFormatTextureTypeLevelsSlices(format, t->textureType, {0, 1}, {0, t->arrayLength});
}

std::shared_ptr<MTLTextureZNT> MTLTextureZNT::newTextureViewWithPixelFormatTextureTypeLevelsSlices(
    MetalKitModule::MTLPixelFormat format, MetalKitModule::MTLTextureType type,
    const AllRuntimeFunctions::NSRange& levels, const AllRuntimeFunctions::NSRange& slices)
{
    Texture* t = as<Texture>(Handle);
    return makeFromPointer(t ? t->newTextureView(Handle, format, type, levels, slices) : 0);
}

void MTLTextureZNT::replaceRegionMipmapLevelSliceWithBytesBytesPerRowBytesPerImage(
    const MetalKitModule::MTLRegion& region, int64_t level, int64_t slice, const void* bytes, int64_t bytesPerRow,
    int64_t bytesPerImage)
{
    if (Texture* t = as<Texture>(Handle))
        t->replaceRegion(region, level, slice, bytes, bytesPerRow, bytesPerImage);
}

// Each generated getter reads Value only after the texture check, because the conditional
// evaluates just one branch; a handle that names no texture gives Type(0).
#define ORVELA_TEXTURE_PROPERTY(Type, Getter, Value)                                                                   \
    Type MTLTextureZNT::Getter()                                                                                       \
    {                                                                                                                  \
        const Texture* t = as<Texture>(Handle);                                                                        \
        return t ? Type(Value) : Type(0);                                                                              \
    }

// Only one level, one sample and one image deep are ever made; no texture lives in a buffer or only for
// drawing into.
ORVELA_TEXTURE_PROPERTY(int64_t, arrayLength, t->arrayLength)
ORVELA_TEXTURE_PROPERTY(uint64_t, bufferBytesPerRow, 0)
ORVELA_TEXTURE_PROPERTY(uint64_t, bufferOffset, 0)
ORVELA_TEXTURE_PROPERTY(int64_t, depth, 1)
ORVELA_TEXTURE_PROPERTY(bool, framebufferOnly, false)
ORVELA_TEXTURE_PROPERTY(int64_t, mipmapLevelCount, 1)
ORVELA_TEXTURE_PROPERTY(int64_t, parentRelativeLevel, t->parentRelativeLevel)
ORVELA_TEXTURE_PROPERTY(int64_t, parentRelativeSlice, t->parentRelativeSlice)
ORVELA_TEXTURE_PROPERTY(int64_t, sampleCount, 1)
ORVELA_TEXTURE_PROPERTY(MetalKitModule::MTLTextureType, textureType, t->textureType)
ORVELA_TEXTURE_PROPERTY(int64_t, usageMask, t->usage)

std::shared_ptr<MTLTextureZNT> MTLTextureZNT::parentTexture()
{
    const Texture* t = as<Texture>(Handle);
    // A parent released since gives nil, as a handle that names nothing.
    return makeFromPointer(t && as<Texture>(t->parentTexture) ? t->parentTexture : 0);
}

// Releases only when the handle names a library; a handle of another kind is left alone. The two
// release methods below follow the same rule for their own kinds.
void MTLLibraryZNT::release()
{
    if (as<Library>(Handle))
        MetalRuntime::release(Handle);
}

void MTLRenderPipelineStateZNT::release()
{
    if (as<RenderPipelineState>(Handle))
        MetalRuntime::release(Handle);
}

void MTLTextureZNT::release()
{
    if (as<Texture>(Handle))
        MetalRuntime::release(Handle);
}

std::shared_ptr<MTLDeviceZNT> MTLDeviceZNT::MTLCreateSystemDefaultDevice()
{
    return MakeFromPointer(Device::systemDefault()); // the native device is made (or not) once per process
}

std::shared_ptr<MTLDeviceZNT> MTLDeviceZNT::Instance()
{
    // Made on first use; a nil result is not kept, so the next call asks again.
    static std::shared_ptr<MTLDeviceZNT> instance;
    if (!instance)
        instance = MTLCreateSystemDefaultDevice();
    return instance;
}

std::shared_ptr<MTLCommandQueueZNT> MTLDeviceZNT::newCommandQueue()
{
    Device* d = as<Device>(Handle);
    // MakeOwned marks the wrapper as owner of the new queue; without a device, handle 0 goes in
    // and MakeOwned gives nil.
    return MTLCommandQueueZNT::MakeOwned(d ? d->newCommandQueue(Handle) : 0);
}

std::shared_ptr<MTLLibraryZNT> MTLDeviceZNT::newLibraryWithSourceOptionsError(
    const QString& source, const std::shared_ptr<MTLCompileOptionsZNT>&, int64_t& error)
{
    Device* d = as<Device>(Handle);
    // The compile options are not read. Only the device writes error, so without a device error
    // keeps the value the caller passed in.
    return MTLLibraryZNT::makeFromPointer(d ? d->newLibraryWithSource(source, error, Handle) : 0);
}

std::shared_ptr<MTLRenderPipelineStateZNT> MTLDeviceZNT::newRenderPipelineStateWithDescriptorError(
    const std::shared_ptr<MTLRenderPipelineDescriptorZNT>& desc, int64_t& error)
{
    // Cleared first, so error is 0 when the device sets none, including when this handle names no
    // device.
    error = 0;
    Device* d = as<Device>(Handle);
    return MTLRenderPipelineStateZNT::MakeFromPointer(d ? d->newRenderPipelineState(GetHandle(desc), error, Handle) : 0);
}

std::shared_ptr<MTLTextureZNT> MTLDeviceZNT::newTextureWithDescriptor(const std::shared_ptr<MTLTextureDescriptorZNT>& desc)
{
    // A nil descriptor raises before the device is checked, even when this handle names no device.
    const int64_t descriptor = RequiredHandle(desc, "texture descriptor");
    Device* d = as<Device>(Handle);
    return MTLTextureZNT::makeFromPointer(d ? d->newTexture(descriptor, Handle) : 0);
}

bool MTLDeviceZNT::supportsTextureSampleCount(int64_t count)
{
    const Device* d = as<Device>(Handle);
    return d && d->supportsTextureSampleCount(count);
}

void MTLCommandEncoderZNT::endEncoding()
{
    if (RenderCommandEncoder* e = as<RenderCommandEncoder>(Handle))
        e->ended = true;
}

void MTLRenderCommandEncoderZNT::drawPrimitives_VertexStart_VertexCount(MetalKitModule::MTLPrimitiveType type,
                                                                       int64_t start, int64_t count)
{
    if (RenderCommandEncoder* e = as<RenderCommandEncoder>(Handle))
        e->draw(type, start, count);
}

void MTLRenderCommandEncoderZNT::setFragmentTexture_AtIndex(const std::shared_ptr<MTLTextureZNT>& texture, int64_t index)
{
    // A nil texture raises before the encoder is checked; only index 0 is stored, and other
    // indices are ignored.
    const int64_t t = RequiredHandle(texture, "texture");
    if (RenderCommandEncoder* e = as<RenderCommandEncoder>(Handle); e && index == 0)
        e->fragmentTexture = t;
}

void MTLRenderCommandEncoderZNT::setRenderPipelineState(const std::shared_ptr<MTLRenderPipelineStateZNT>& state)
{
    if (RenderCommandEncoder* e = as<RenderCommandEncoder>(Handle))
        e->pipeline = GetHandle(state);
}

void MTLRenderCommandEncoderZNT::setVertexBytes_length_atIndex(const MemoryBlockPtr& bytes, int64_t length, int64_t index)
{
    if (!bytes)
        throwNil("memory block");
    // Never read past the block, whatever length the caller names.
    if (length < 0 || size_t(length) > bytes->size())
        throw OutOfBoundsException(QStringLiteral("%1 bytes asked of a block of %2").arg(length).arg(bytes->size()));
    // Only slots 0 and 1 exist. The first length bytes are copied, so later changes to the block
    // do not reach the encoder. For example, a 96-byte block with length 96 copies all of it,
    // while length 100 has already raised above.
    if (RenderCommandEncoder* e = as<RenderCommandEncoder>(Handle); e && (index == 0 || index == 1))
        e->vertexBytes[index].assign(bytes->begin(), bytes->begin() + length);
}

void MTLRenderCommandEncoderZNT::setViewport(const MetalKitModule::MTLViewport& viewport)
{
    if (RenderCommandEncoder* e = as<RenderCommandEncoder>(Handle))
        e->viewport = viewport;
}

void MTLCommandBufferZNT::commit()
{
    if (CommandBuffer* b = as<CommandBuffer>(Handle))
        b->commit();
}

void MTLCommandBufferZNT::presentDrawable(int64_t drawable)
{
    // Only records the drawable handle on the buffer.
    if (CommandBuffer* b = as<CommandBuffer>(Handle))
        b->presented = drawable;
}

std::shared_ptr<MTLRenderCommandEncoderZNT> MTLCommandBufferZNT::renderCommandEncoderWithDescriptor(
    const std::shared_ptr<MTLRenderPassDescriptorZNT>& desc)
{
    CommandBuffer* b = as<CommandBuffer>(Handle);
    return MTLRenderCommandEncoderZNT::MakeFromPointer(b ? b->renderCommandEncoder(GetHandle(desc)) : 0);
}

std::shared_ptr<MTLCommandQueueZNT> MTLCommandQueueZNT::MakeOwned(int64_t handle)
{
    // A nil queue stays nil; only a wrapped queue is marked as owning its native object.
    std::shared_ptr<MTLCommandQueueZNT> queue = MakeFromPointer(handle);
    if (queue)
        queue->OwnsObject = true;
    return queue;
}

std::shared_ptr<MTLCommandBufferZNT> MTLCommandQueueZNT::commandBuffer()
{
    CommandQueue* q = as<CommandQueue>(Handle);
    return MTLCommandBufferZNT::MakeFromPointer(q ? q->commandBuffer() : 0);
}

// ---- Texture descriptor

MTLTextureDescriptorZNT::MTLTextureDescriptorZNT()
    : NSObjectZNT(MetalRuntime::init(
          MetalRuntime::alloc(MetalRuntime::NSClassFromString(QStringLiteral("MTLTextureDescriptor")))))
{
    OwnsObject = true;
}

namespace {

// Applied in floating point and truncated, as the descriptor's setters send them.
int64_t atLeastOne(int64_t v)
{
    // Goes through double and is truncated: 0 and -5 give 1, 300 stays 300, and values past 2^53
    // may round.
    return int64_t(std::max(1.0, double(v)));
}

} // namespace

// For each property, the getter gives 0 for a handle that names no descriptor, and the setter
// stores Limit applied to the value or otherwise does nothing.
#define ORVELA_DESCRIPTOR_PROPERTY(Getter, Setter, Field, Limit)                                                       \
    int64_t MTLTextureDescriptorZNT::Getter()                                                                          \
    {                                                                                                                  \
        const TextureDescriptor* d = as<TextureDescriptor>(Handle);                                                    \
        return d ? d->Field : 0;                                                                                       \
    }                                                                                                                  \
    void MTLTextureDescriptorZNT::Setter(int64_t v)                                                                    \
    {                                                                                                                  \
        if (TextureDescriptor* d = as<TextureDescriptor>(Handle))                                                      \
            d->Field = Limit(v);                                                                                       \
    }

// Used for properties stored as given.
#define ORVELA_UNCHANGED(v) (v)
// The array length is clamped through double to 1 to 2048: 0 gives 1, 5000 gives 2048, and 7 stays
// 7.
ORVELA_DESCRIPTOR_PROPERTY(arrayLength, setArrayLength, arrayLength,
                           [](int64_t x) { return int64_t(std::clamp(double(x), 1.0, 2048.0)); })
ORVELA_DESCRIPTOR_PROPERTY(cpuCacheMode, setCpuCacheMode, cpuCacheMode, ORVELA_UNCHANGED)
ORVELA_DESCRIPTOR_PROPERTY(depth, setDepth, depth, atLeastOne)
ORVELA_DESCRIPTOR_PROPERTY(height, setHeight, height, atLeastOne)
ORVELA_DESCRIPTOR_PROPERTY(mipmapLevelCount, setMipmapLevelCount, mipmapLevelCount, atLeastOne)
ORVELA_DESCRIPTOR_PROPERTY(pixelFormat, setPixelFormat, pixelFormat, ORVELA_UNCHANGED)
ORVELA_DESCRIPTOR_PROPERTY(sampleCount, setSampleCount, sampleCount, atLeastOne)
ORVELA_DESCRIPTOR_PROPERTY(storageMode, setStorageMode, storageMode, ORVELA_UNCHANGED)
ORVELA_DESCRIPTOR_PROPERTY(textureType, setTextureType, textureType, ORVELA_UNCHANGED)
ORVELA_DESCRIPTOR_PROPERTY(usage, setUsage, usage, ORVELA_UNCHANGED)
ORVELA_DESCRIPTOR_PROPERTY(width, setWidth, width, atLeastOne)
