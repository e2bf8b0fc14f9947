// The GPU objects of our layer, implemented on an OpenGL 3.3 core context: the device, textures and
// their descriptors, shader libraries written in GLSL, render pipelines, command queues and buffers, render
// passes into a view's drawable, and the view that shows the presented frames and calls its delegate.
#pragma once

#include "AllRuntimeFunctions.h"
#include "MetalKitModule.h"
#include "MetalRuntime.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFunctions_3_3_Core;
class QTimer;
class QWidget;

namespace MetalGL {

using MetalRuntime::Handle;

// Makes the layer's classes known to the run time by name ("MTLTextureDescriptor", "MTKView" …).
void registerClasses();

// An error out of a compile or link: its description is the GL log.
class Error : public MetalRuntime::Object {
public:
    explicit Error(QString text) : description(std::move(text)) {}
    QString description;
};

class TextureDescriptor;

class Device : public MetalRuntime::Object {
public:
    ~Device() override;
    // The device of the machine: made once, when an OpenGL 3.3 core context can be created; 0 otherwise.
    static Handle systemDefault();
    // Makes the device's context current (on its own offscreen surface); false when that fails.
    bool makeCurrent();
    QOpenGLFunctions_3_3_Core* gl() const { return m_gl; }
    Handle newCommandQueue(Handle self);
    Handle newLibraryWithSource(const QString& source, int64_t& error, Handle self);
    Handle newRenderPipelineState(Handle descriptor, int64_t& error, Handle self);
    Handle newTexture(Handle descriptor, Handle self);
    // A 2D array texture: one 2D texture's storage for each of its slices.
    Handle newArrayTexture(const TextureDescriptor& descriptor, Handle self);
    bool supportsTextureSampleCount(int64_t count) const { return count == 1; }
    // Drawing helpers shared by every pass: an empty vertex array and the two buffer textures.
    uint32_t vertexArray = 0;
    uint32_t bufferObjects[2] = {0, 0};
    uint32_t bufferTextures[2] = {0, 0};
    // What each buffer holds now.
    std::vector<uint8_t> bufferBytes[2];
    // What a pipeline whose fragment function samples nearest texels binds (see newLibraryWithSource).
    uint32_t nearestSampler = 0;

    // Texture storage let go of (by a texture or a drawable) is kept a little while for the next texture or
    // drawable of the same size: the driver fills a new texture's memory with zeros, touching every page of
    // it afresh, which cost a newly opened view's first frame more than drawing it. What is kept goes once
    // nothing has taken it for kKeepMilliseconds, and the oldest goes first past kKeepBytes. A texture made
    // from kept storage holds what it last held until it is written, as a new texture's contents are
    // undefined; the renderer writes whatever it shows.
    static constexpr int64_t kKeepBytes = int64_t(128) << 20;
    static constexpr int kKeepMilliseconds = 3000;
    // A texture name of width × height texels, bound to the 2D target: kept storage of that size taken out
    // of the keep, or new storage. The device's context must be current.
    uint32_t newStorage(int64_t width, int64_t height);
    // Keeps a texture's storage (the texture is deleted at once when it cannot be kept).
    void keepStorage(uint32_t name, int64_t width, int64_t height);
    // Deletes every texture kept.
    void dropKeptStorage();
    int64_t keptBytes() const { return m_keptBytes; }

private:
    QOpenGLContext* m_context = nullptr;
    QOffscreenSurface* m_surface = nullptr;
    QOpenGLFunctions_3_3_Core* m_gl = nullptr;
    struct Kept {
        uint32_t name;
        int64_t width, height;
    };
    std::vector<Kept> m_kept; // oldest first
    int64_t m_keptBytes = 0;
    QPointer<QTimer> m_dropKept; // the application's child
};

class TextureDescriptor : public MetalRuntime::Object {
public:
    MetalKitModule::MTLTextureType textureType = MetalKitModule::MTLTextureType2D;
    MetalKitModule::MTLPixelFormat pixelFormat = MetalKitModule::MTLPixelFormatRGBA8Unorm;
    int64_t width = 1;
    int64_t height = 1;
    int64_t depth = 1;
    int64_t mipmapLevelCount = 1;
    int64_t sampleCount = 1;
    int64_t arrayLength = 1;
    MetalKitModule::MTLCPUCacheMode cpuCacheMode = 0;
    MetalKitModule::MTLStorageMode storageMode = 0;
    int64_t usage = 1; // shader read
};

class Texture : public MetalRuntime::Object {
public:
    ~Texture() override;
    Handle device = 0;
    uint32_t name = 0;
    int64_t width = 0;
    int64_t height = 0;
    MetalKitModule::MTLPixelFormat pixelFormat = MetalKitModule::MTLPixelFormatRGBA8Unorm;
    MetalKitModule::MTLPurgeableState purgeableState = MetalKitModule::MTLPurgeableStateNonVolatile;
    MetalKitModule::MTLPurgeableState setPurgeableState(MetalKitModule::MTLPurgeableState state);
    // Rows of `bytesPerRow` bytes, top row first, 4 bytes a texel in the order red, green, blue, alpha.
    void replaceRegion(const MetalKitModule::MTLRegion& region, int64_t level, const void* bytes, int64_t bytesPerRow);
    void getBytes(void* bytes, int64_t bytesPerRow, const MetalKitModule::MTLRegion& region, int64_t level);

    // --- slices, views and what the texture reports ---

    // The GL textures of every slice, shared by a texture and its views and deleted with the last of them.
    struct Storage {
        ~Storage();
        Handle device = 0;
        std::vector<uint32_t> names;
    };
    // Set for an array texture and once a view is made; `name` is then the first slice's of this texture.
    std::shared_ptr<Storage> storage;
    int64_t firstSlice = 0; // where this texture's slices begin in the storage
    // The format a view reads its texels in; 0 for `pixelFormat`. A view's `pixelFormat` stays its storage's,
    // so bytes written through one view read back the same through another, as the storage is one.
    MetalKitModule::MTLPixelFormat viewFormat = 0;
    MetalKitModule::MTLPixelFormat reportedPixelFormat() const { return viewFormat != 0 ? viewFormat : pixelFormat; }
    MetalKitModule::MTLTextureType textureType = MetalKitModule::MTLTextureType2D;
    int64_t arrayLength = 1;
    int64_t usage = 1;
    QString label;
    // Of a view: the texture it was made from (whose storage lives as long as the view) and where in it the
    // view begins.
    Handle parentTexture = 0;
    int64_t parentRelativeLevel = 0;
    int64_t parentRelativeSlice = 0;
    // A view sharing this texture's storage, in `format` (this texture's own or, with the pixel-format-view
    // usage, the other 8-bit four-channel one), of the levels and slices given; 0 when the texture cannot be
    // seen that way.
    Handle newTextureView(Handle self, MetalKitModule::MTLPixelFormat format, MetalKitModule::MTLTextureType type,
                          const AllRuntimeFunctions::NSRange& levels, const AllRuntimeFunctions::NSRange& slices);
    // replaceRegion into one slice; `bytesPerImage`, when not 0, must hold the region's rows.
    void replaceRegion(const MetalKitModule::MTLRegion& region, int64_t level, int64_t slice, const void* bytes,
                       int64_t bytesPerRow, int64_t bytesPerImage);
};

class CompileOptions : public MetalRuntime::Object {};

// One named function of a library: a compiled vertex or fragment stage.
class Function : public MetalRuntime::Object {
public:
    ~Function() override;
    Handle device = 0;
    QString functionName;
    bool vertexStage = true;
    uint32_t shader = 0;
    bool nearestSampling = false; // of a fragment function declaring "#sampler nearest"
};

// Its functions go with it; a pipeline linked from them keeps working without them.
class Library : public MetalRuntime::Object {
public:
    ~Library() override;
    std::map<QString, Handle> functions;
};

class ColorAttachment : public MetalRuntime::Object {
public:
    MetalKitModule::MTLPixelFormat pixelFormat = MetalKitModule::MTLPixelFormatInvalid;
};

class ColorAttachmentArray : public MetalRuntime::Object {
public:
    ~ColorAttachmentArray() override;
    Handle attachments[8] = {};
};

class RenderPipelineDescriptor : public MetalRuntime::Object {
public:
    RenderPipelineDescriptor();
    ~RenderPipelineDescriptor() override;
    Handle vertexFunction = 0;
    Handle fragmentFunction = 0;
    Handle colorAttachments = 0;
    int64_t sampleCount = 1;
};

class RenderPipelineState : public MetalRuntime::Object {
public:
    ~RenderPipelineState() override;
    Handle device = 0;
    uint32_t program = 0;
    // Where the program takes the viewport's mirroring, looked up once when it is linked (the texture units
    // of its buffers and texture are set then, for good).
    int32_t viewportSign = -1;
    bool nearestSampling = false; // its fragment function's texture is sampled at the nearest texel
    MetalKitModule::MTLPixelFormat pixelFormat = MetalKitModule::MTLPixelFormatInvalid;
};

class CommandQueue : public MetalRuntime::Object {
public:
    Handle device = 0;
    Handle commandBuffer();
};

// The image a view renders into for one frame.
class Drawable : public MetalRuntime::Object {
public:
    ~Drawable() override;
    Handle device = 0;
    Handle view = 0;
    uint32_t framebuffer = 0;
    uint32_t colour = 0;
    int64_t width = 0;
    int64_t height = 0;
    // Every pixel is opaque: the last pass cleared it to an opaque colour, and a pass that does so writes no
    // alpha, as an opaque layer shows none.
    bool opaque = false;
    // The drawable's pixels, top row first, into `image` (its memory reused when it fits).
    void readBack(QImage& image);
    // Read-backs made in the process: what showing frames costs.
    static int64_t readBacks;
};

class RenderPassDescriptor : public MetalRuntime::Object {
public:
    Handle drawable = 0;
    MetalKitModule::MTLClearColor clearColor;
};

class RenderCommandEncoder : public MetalRuntime::Object {
public:
    Handle device = 0;
    Handle pass = 0;
    bool ended = false;
    Handle pipeline = 0;
    MetalKitModule::MTLViewport viewport;
    std::vector<uint8_t> vertexBytes[2];
    Handle fragmentTexture = 0;
    void draw(MetalKitModule::MTLPrimitiveType type, int64_t start, int64_t count);
    // Draws made in the process: each costs the rasterizer a state change, whatever it covers.
    static int64_t draws;
};

class CommandBuffer : public MetalRuntime::Object {
public:
    Handle device = 0;
    Handle presented = 0;
    bool committed = false;
    // Starts the pass at once: the drawable is cleared to the pass's clear colour.
    Handle renderCommandEncoder(Handle passDescriptor);
    void commit();
};

// The last frame a view presented, read back from its drawable only when someone asks for its pixels, and
// then once.
class PresentedFrame {
public:
    ~PresentedFrame();
    PresentedFrame() = default;
    PresentedFrame(const PresentedFrame&) = delete;
    PresentedFrame& operator=(const PresentedFrame&) = delete;
    // No frame presented yet, or its drawable has gone.
    bool isNull() const;
    // The frame, top row first; a null image when isNull.
    const QImage& image() const;
    QImage convertToFormat(QImage::Format format) const { return image().convertToFormat(format); }
    // The drawable that now holds the frame shown; the frame holds it (releases it) from now on and gives
    // back the one presented before, which nothing reads any more (0 for none).
    Handle presented(Handle drawable);
    Handle drawable() const { return m_drawable; }

private:
    Handle m_drawable = 0;
    mutable bool m_read = false;
    mutable QImage m_image;
};

// The view: its frame in points, a drawable that follows it, the delegate it calls for every frame and the
// last frame presented, which its widget paints. A presented drawable is kept as it is until the next is
// presented (frames go to a second one meanwhile), so its pixels are read only when painted or asked for.
//
// While it is shown the view draws on a cadence of its own, unless frames are asked for (setNeedsDisplay):
// then it draws each frame asked for as soon as the event loop is free, and no other. Its cadence beat
// against the prompter's tick (62.5 frames a second against 50): one frame in five showed a picture already
// shown, and a frame that came just after a tick showed the tick's position late or, on a busy machine,
// not at all. The cadence comes back once no frame has been asked for in kOwnCadenceAfterMs, so a model
// moved without the tick (its animation stopped) is still shown.
class View : public MetalRuntime::Object {
public:
    ~View() override;
    void init(const QRectF& frame, Handle device);
    void addToWidget(QWidget* parent);
    void setFrame(const QRectF& frame);
    void setDrawableSize(const AllRuntimeFunctions::CGSize& size);
    // One frame: sends "drawInMTKView:" to the delegate.
    void draw();
    // Asks for one frame, drawn once the event loop is free (frames asked for before are drawn first); a
    // frame asked for again before it is drawn is drawn once.
    void setNeedsDisplay();
    // Whether the view draws only the frames asked for.
    bool drawsOnDemand() const;
    static constexpr int kOwnCadenceAfterMs = 100;
    Handle currentDrawable();
    Handle currentRenderPassDescriptor();
    void present(Handle drawable);

    Handle self = 0;
    Handle device = 0;
    Handle delegate = 0;
    QRectF frame;
    AllRuntimeFunctions::CGSize drawableSize;
    MetalKitModule::MTLClearColor clearColor{0, 0, 0, 1};
    MetalKitModule::MTLPixelFormat colorPixelFormat = MetalKitModule::MTLPixelFormatBGRA8Unorm;
    int64_t sampleCount = 1;
    bool presentsWithTransaction = false;
    Handle drawable = 0; // what the next frame is drawn into
    PresentedFrame presentedImage;
    QPointer<QWidget> widget;
    QPointer<QTimer> timer; // owned by the widget
    bool drawQueued = false; // a frame asked for is waiting for the event loop
    QElapsedTimer lastAsked; // invalid until a frame is asked for
    int64_t framesDrawn = 0; // since the view was made: what showing it costs
};

} // namespace MetalGL
