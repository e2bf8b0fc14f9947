// The thin wrappers through which the renderer drives the GPU layer: each member is one native operation
// on the wrapped object, and each returned object comes back in a new wrapper (nil for none).
#pragma once

#include "AllRuntimeFunctions.h"
#include "MemoryBlock.h"
#include "MetalKitModule.h"
#include "NSObjectZNT.h"

#include <QString>

class MTLRenderCommandEncoderZNT;
class MTLRenderPassDescriptorZNT;
class MTLTextureDescriptorZNT;

#define ORVELA_ZNT_FACTORY(Class, Name)                                                                                \
    static std::shared_ptr<Class> Name(int64_t handle)                                                                 \
    {                                                                                                                  \
        return handle ? std::shared_ptr<Class>(new Class(handle)) : nullptr;                                           \
    }

class MTLRenderPipelineStateZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLRenderPipelineStateZNT, MakeFromPointer)
    // Frees the pipeline and its program; its handle then names nothing.
    void release();

protected:
    using NSObjectZNT::NSObjectZNT;
};

class MTLFunctionZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLFunctionZNT, makeFromPointer)

protected:
    using NSObjectZNT::NSObjectZNT;
};

class MTLLibraryZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLLibraryZNT, makeFromPointer)
    virtual std::shared_ptr<MTLFunctionZNT> newFunctionWithName(const QString& name);
    // Frees the library and its functions (pipelines linked from them keep working).
    void release();

protected:
    using NSObjectZNT::NSObjectZNT;
};

class MTLCompileOptionsZNT : public NSObjectZNT {
public:
    // The options are this wrapper's own: they go with it.
    MTLCompileOptionsZNT();
};

class MTLRenderPipelineColorAttachmentDescriptorZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLRenderPipelineColorAttachmentDescriptorZNT, MakeFromPointer)
    MetalKitModule::MTLPixelFormat pixelFormat();
    void setPixelFormat(MetalKitModule::MTLPixelFormat format);

protected:
    using NSObjectZNT::NSObjectZNT;
};

class MTLRenderPipelineColorAttachmentDescriptorArrayZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLRenderPipelineColorAttachmentDescriptorArrayZNT, MakeFromPointer)
    virtual std::shared_ptr<MTLRenderPipelineColorAttachmentDescriptorZNT> objectAtIndexedSubscript(int64_t index);

protected:
    using NSObjectZNT::NSObjectZNT;
};

class MTLRenderPipelineDescriptorZNT : public NSObjectZNT {
public:
    // The descriptor is this wrapper's own: it goes with it.
    MTLRenderPipelineDescriptorZNT();
    std::shared_ptr<MTLRenderPipelineColorAttachmentDescriptorArrayZNT> colorAttachments();
    std::shared_ptr<MTLFunctionZNT> fragmentFunction();
    void setFragmentFunction(const std::shared_ptr<MTLFunctionZNT>& f);
    std::shared_ptr<MTLFunctionZNT> vertexFunction();
    void setVertexFunction(const std::shared_ptr<MTLFunctionZNT>& f);
    int64_t sampleCount();
    void setSampleCount(int64_t count);
};

class MTLDeviceZNT;

class MTLResourceZNT : public NSObjectZNT {
public:
    // Answers the state the resource had before.
    virtual MetalKitModule::MTLPurgeableState setPurgeableState(MetalKitModule::MTLPurgeableState state);
    // The device that made the resource, in a new wrapper.
    std::shared_ptr<MTLDeviceZNT> device();
    // Empty unless given one.
    QString label();

protected:
    using NSObjectZNT::NSObjectZNT;
};

class MTLTextureZNT : public MTLResourceZNT {
public:
    ORVELA_ZNT_FACTORY(MTLTextureZNT, makeFromPointer)
    virtual void getBytesBytesPerRowFromRegionMipmapLevel(void* bytes, int64_t bytesPerRow,
                                                          const MetalKitModule::MTLRegion& region, int64_t level);
    // A texture sharing this one's storage, every level and slice, its texels read in `format`; nil when the
    // format cannot view this texture (another order of channels needs the pixel-format-view usage).
    virtual std::shared_ptr<MTLTextureZNT> newTextureViewWithPixelFormat(MetalKitModule::MTLPixelFormat format);
    // The same of a run of levels and slices seen as `type` (a 2D view shows one slice); nil outside them.
    virtual std::shared_ptr<MTLTextureZNT> newTextureViewWithPixelFormatTextureTypeLevelsSlices(
        MetalKitModule::MTLPixelFormat format, MetalKitModule::MTLTextureType type,
        const AllRuntimeFunctions::NSRange& levels, const AllRuntimeFunctions::NSRange& slices);
    virtual void replaceRegionMipmapLevelWithBytesBytesPerRow(const MetalKitModule::MTLRegion& region, int64_t level,
                                                              const void* bytes, int64_t bytesPerRow);
    // Writes the region of one slice; nothing outside the slices, or with `bytesPerImage` (when not 0)
    // shorter than the region's rows.
    virtual void replaceRegionMipmapLevelSliceWithBytesBytesPerRowBytesPerImage(const MetalKitModule::MTLRegion& region,
                                                                              int64_t level, int64_t slice,
                                                                              const void* bytes, int64_t bytesPerRow,
                                                                              int64_t bytesPerImage);
    int64_t arrayLength();
    // Textures of this layer never live in a buffer: both 0.
    uint64_t bufferBytesPerRow();
    uint64_t bufferOffset();
    int64_t depth();
    bool framebufferOnly();
    int64_t width();
    int64_t height();
    int64_t mipmapLevelCount();
    int64_t parentRelativeLevel();
    int64_t parentRelativeSlice();
    // Of a view, the texture it was made from; nil otherwise.
    std::shared_ptr<MTLTextureZNT> parentTexture();
    MetalKitModule::MTLPixelFormat pixelFormat();
    int64_t sampleCount();
    MetalKitModule::MTLTextureType textureType();
    int64_t usageMask();
    // Frees the native texture (the one wrapper that does): the renderer's textures release their own.
    void release();

protected:
    using MTLResourceZNT::MTLResourceZNT;
};

class MTLCommandQueueZNT;

class MTLDeviceZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLDeviceZNT, MakeFromPointer)
    // The machine's device, one wrapper for the process; nil (asked again next time) without a device.
    static std::shared_ptr<MTLDeviceZNT> Instance();
    virtual std::shared_ptr<MTLCommandQueueZNT> newCommandQueue();
    // `error` is not cleared first: a caller that reuses its variable clears it.
    virtual std::shared_ptr<MTLLibraryZNT> newLibraryWithSourceOptionsError(
        const QString& source, const std::shared_ptr<MTLCompileOptionsZNT>& options, int64_t& error);
    // `error` is 0 after a success.
    virtual std::shared_ptr<MTLRenderPipelineStateZNT> newRenderPipelineStateWithDescriptorError(
        const std::shared_ptr<MTLRenderPipelineDescriptorZNT>& desc, int64_t& error);
    virtual std::shared_ptr<MTLTextureZNT> newTextureWithDescriptor(const std::shared_ptr<MTLTextureDescriptorZNT>& desc);
    virtual bool supportsTextureSampleCount(int64_t count);

private:
    using NSObjectZNT::NSObjectZNT;
    static std::shared_ptr<MTLDeviceZNT> MTLCreateSystemDefaultDevice();
};

class MTLCommandEncoderZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLCommandEncoderZNT, MakeFromPointer)
    virtual void endEncoding();

protected:
    using NSObjectZNT::NSObjectZNT;
};

class MTLRenderCommandEncoderZNT : public MTLCommandEncoderZNT {
public:
    ORVELA_ZNT_FACTORY(MTLRenderCommandEncoderZNT, MakeFromPointer)
    virtual void drawPrimitives_VertexStart_VertexCount(MetalKitModule::MTLPrimitiveType type, int64_t start,
                                                        int64_t count);
    virtual void setFragmentTexture_AtIndex(const std::shared_ptr<MTLTextureZNT>& texture, int64_t index);
    virtual void setRenderPipelineState(const std::shared_ptr<MTLRenderPipelineStateZNT>& state);
    // Sends the first `length` bytes of the block (a nil block raises NilObjectException).
    virtual void setVertexBytes_length_atIndex(const MemoryBlockPtr& bytes, int64_t length, int64_t index);
    virtual void setViewport(const MetalKitModule::MTLViewport& viewport);

protected:
    using MTLCommandEncoderZNT::MTLCommandEncoderZNT;
};

class MTLRenderPassDescriptorZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLRenderPassDescriptorZNT, MakeFromPointer)

private:
    using NSObjectZNT::NSObjectZNT;
};

class MTLCommandBufferZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLCommandBufferZNT, MakeFromPointer)
    virtual void commit();
    virtual void presentDrawable(int64_t drawable);
    virtual std::shared_ptr<MTLRenderCommandEncoderZNT> renderCommandEncoderWithDescriptor(
        const std::shared_ptr<MTLRenderPassDescriptorZNT>& desc);

private:
    using NSObjectZNT::NSObjectZNT;
};

class MTLCommandQueueZNT : public NSObjectZNT {
public:
    ORVELA_ZNT_FACTORY(MTLCommandQueueZNT, MakeFromPointer)
    // A queue the device has just made for the caller: the native queue goes with the wrapper (with the
    // last of those sharing it).
    static std::shared_ptr<MTLCommandQueueZNT> MakeOwned(int64_t handle);
    virtual std::shared_ptr<MTLCommandBufferZNT> commandBuffer();

private:
    using NSObjectZNT::NSObjectZNT;
};

// The texture descriptor; sizes and counts below 1 are sent as 1, array lengths above 2048 as 2048.
class MTLTextureDescriptorZNT : public NSObjectZNT {
public:
    // The descriptor is this wrapper's own: it goes with it (a texture made from it keeps its own sizes).
    MTLTextureDescriptorZNT();
    ORVELA_ZNT_FACTORY(MTLTextureDescriptorZNT, makeFromPointer)
    int64_t arrayLength();
    void setArrayLength(int64_t v);
    MetalKitModule::MTLCPUCacheMode cpuCacheMode();
    void setCpuCacheMode(MetalKitModule::MTLCPUCacheMode v);
    int64_t depth();
    void setDepth(int64_t v);
    int64_t height();
    void setHeight(int64_t v);
    int64_t mipmapLevelCount();
    void setMipmapLevelCount(int64_t v);
    MetalKitModule::MTLPixelFormat pixelFormat();
    void setPixelFormat(MetalKitModule::MTLPixelFormat v);
    int64_t sampleCount();
    void setSampleCount(int64_t v);
    MetalKitModule::MTLStorageMode storageMode();
    void setStorageMode(MetalKitModule::MTLStorageMode v);
    MetalKitModule::MTLTextureType textureType();
    void setTextureType(MetalKitModule::MTLTextureType v);
    int64_t usage();
    void setUsage(int64_t v);
    int64_t width();
    void setWidth(int64_t v);

private:
    using NSObjectZNT::NSObjectZNT;
};

namespace AllRuntimeFunctions {
// Sends "alloc" to the class.
int64_t alloc(int64_t classPointer);
// A new, initialised object of the named class; 0 when the run time has no such class.
int64_t NSObjectAllocInit(const QString& className);
} // namespace AllRuntimeFunctions
