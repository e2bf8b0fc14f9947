// The GPU layer on OpenGL 3.3 core: the device, texture descriptors and textures, shader libraries and
// pipelines, how their textures are sampled, which wrappers free their objects, and the textured quad of
// the renderer.
#include "AllRuntimeFunctions.h"
#include "MTLRenderer.h"
#include "MTLTextureHB.h"
#include "MTLViewZNT.h"
#include "MetalBindings.h"
#include "MetalGL.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace MetalKitModule;

namespace {

const char* const kGoodSource = R"(
#function vertex vertexShader
void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
#function fragment fragmentShader
out vec4 colour;
void main() { colour = vec4(1.0); }
#function fragment otherShader
in vec2 uv;
out vec4 colour;
void main() { colour = vec4(uv, 0.0, 1.0); }
)";

class MetalLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = MTLDeviceZNT::Instance();
        ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";
    }
    std::shared_ptr<MTLDeviceZNT> device;
};

// A pipeline of the renderer's texture program whose fragment stage is `fragment` (named "probe").
std::shared_ptr<MTLRenderPipelineStateZNT> texturePipeline(const std::shared_ptr<MTLDeviceZNT>& device,
                                                           const QString& fragment)
{
    const QString source = MTLRenderer::TextureShaderSource().section(QStringLiteral("#function fragment"), 0, 0) +
                           QStringLiteral("#function fragment probe\n") + fragment;
    int64_t error = 0;
    auto library = device->newLibraryWithSourceOptionsError(source, nullptr, error);
    if (!library)
        return nullptr;
    auto desc = std::make_shared<MTLRenderPipelineDescriptorZNT>();
    desc->setVertexFunction(library->newFunctionWithName(QStringLiteral("vertexShader")));
    desc->setFragmentFunction(library->newFunctionWithName(QStringLiteral("probe")));
    desc->colorAttachments()->objectAtIndexedSubscript(0)->setPixelFormat(MTLPixelFormatBGRA8Unorm);
    auto pipeline = device->newRenderPipelineStateWithDescriptorError(desc, error);
    // As the renderer does: the library goes once its pipeline is made.
    library->release();
    return pipeline;
}

// `quad` drawn over the whole of `view`'s drawable with `pipeline`, as the view presents it.
QImage drawOver(MTLViewZNT& view, const std::shared_ptr<MTLRenderPipelineStateZNT>& pipeline, MTLTextureHB& quad)
{
    const AllRuntimeFunctions::CGSize size = view.drawableSize();
    auto buffer = view.CommandQueue()->commandBuffer();
    auto encoder = buffer->renderCommandEncoderWithDescriptor(view.currentRenderPassDescriptor());
    if (!encoder)
        return QImage();
    encoder->setRenderPipelineState(pipeline);
    quad.SetRenderBounds(-size.width / 2, size.height / 2, size.width, size.height);
    quad.Render(encoder, AllRuntimeFunctions::MakeArrayUInteger({int64_t(size.width), int64_t(size.height)}));
    encoder->endEncoding();
    buffer->presentDrawable(view.currentDrawable());
    buffer->commit();
    MetalRuntime::drainAutoreleasePool();
    return MetalRuntime::as<MetalGL::View>(view.getHandle())->presentedImage.convertToFormat(QImage::Format_RGB32);
}

float floatAt(const MemoryBlock& block, size_t at)
{
    float f = 0;
    std::memcpy(&f, block.data() + at, 4);
    return f;
}

} // namespace

TEST_F(MetalLayer, DeviceIsOneWrapperAndNilPointersGiveNilWrappers)
{
    EXPECT_EQ(MTLDeviceZNT::Instance(), device);
    EXPECT_EQ(MTLDeviceZNT::MakeFromPointer(0), nullptr);
    EXPECT_EQ(MTLTextureZNT::makeFromPointer(0), nullptr);
    EXPECT_EQ(MTLLibraryZNT::makeFromPointer(0), nullptr);
    EXPECT_EQ(MTLTextureDescriptorZNT::makeFromPointer(0), nullptr);
    EXPECT_EQ(AllRuntimeFunctions::NSObjectAllocInit(QStringLiteral("NoSuchClass")), 0);
    EXPECT_NE(AllRuntimeFunctions::NSObjectAllocInit(QStringLiteral("MTLRenderPipelineDescriptor")), 0);
}

TEST_F(MetalLayer, TextureDescriptorLimitsWhatItSends)
{
    MTLTextureDescriptorZNT d;
    struct Case {
        void (MTLTextureDescriptorZNT::*set)(int64_t);
        int64_t (MTLTextureDescriptorZNT::*get)();
        int64_t written;
        int64_t sent;
    };
    const Case cases[] = {
        {&MTLTextureDescriptorZNT::setWidth, &MTLTextureDescriptorZNT::width, 0, 1},
        {&MTLTextureDescriptorZNT::setWidth, &MTLTextureDescriptorZNT::width, 300, 300},
        {&MTLTextureDescriptorZNT::setHeight, &MTLTextureDescriptorZNT::height, -5, 1},
        {&MTLTextureDescriptorZNT::setDepth, &MTLTextureDescriptorZNT::depth, 0, 1},
        {&MTLTextureDescriptorZNT::setMipmapLevelCount, &MTLTextureDescriptorZNT::mipmapLevelCount, -1, 1},
        {&MTLTextureDescriptorZNT::setSampleCount, &MTLTextureDescriptorZNT::sampleCount, 0, 1},
        {&MTLTextureDescriptorZNT::setArrayLength, &MTLTextureDescriptorZNT::arrayLength, 5000, 2048},
        {&MTLTextureDescriptorZNT::setArrayLength, &MTLTextureDescriptorZNT::arrayLength, 0, 1},
        {&MTLTextureDescriptorZNT::setArrayLength, &MTLTextureDescriptorZNT::arrayLength, 7, 7},
        {&MTLTextureDescriptorZNT::setPixelFormat, &MTLTextureDescriptorZNT::pixelFormat, 80, 80},
    };
    for (const Case& c : cases) {
        (d.*c.set)(c.written);
        EXPECT_EQ((d.*c.get)(), c.sent) << "written " << c.written;
    }
}

TEST_F(MetalLayer, LibrariesAndPipelinesReportTheirFailures)
{
    int64_t error = 0;
    auto broken = device->newLibraryWithSourceOptionsError(QStringLiteral("#function vertex vertexShader\nvoid main() { nonsense; }\n"),
                                                           nullptr, error);
    EXPECT_EQ(broken, nullptr);
    EXPECT_NE(error, 0);

    const int64_t stale = error; // not cleared before a compile
    auto library = device->newLibraryWithSourceOptionsError(QString::fromLatin1(kGoodSource), nullptr, error);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(error, stale);
    EXPECT_NE(library->newFunctionWithName(QStringLiteral("vertexShader")), nullptr);
    EXPECT_EQ(library->newFunctionWithName(QStringLiteral("samplingShader")), nullptr);

    auto desc = std::make_shared<MTLRenderPipelineDescriptorZNT>();
    desc->colorAttachments()->objectAtIndexedSubscript(0)->setPixelFormat(MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(desc->colorAttachments()->objectAtIndexedSubscript(0)->pixelFormat(), MTLPixelFormatBGRA8Unorm);
    // Two fragment functions do not make a pipeline.
    desc->setVertexFunction(library->newFunctionWithName(QStringLiteral("otherShader")));
    desc->setFragmentFunction(library->newFunctionWithName(QStringLiteral("fragmentShader")));
    EXPECT_EQ(device->newRenderPipelineStateWithDescriptorError(desc, error), nullptr);
    EXPECT_NE(error, 0);
    desc->setVertexFunction(library->newFunctionWithName(QStringLiteral("vertexShader")));
    desc->setFragmentFunction(library->newFunctionWithName(QStringLiteral("fragmentShader")));
    EXPECT_NE(device->newRenderPipelineStateWithDescriptorError(desc, error), nullptr);
    EXPECT_EQ(error, 0);
    desc->setFragmentFunction(nullptr);
    EXPECT_EQ(device->newRenderPipelineStateWithDescriptorError(desc, error), nullptr);
    EXPECT_NE(error, 0);
}

TEST_F(MetalLayer, TexturesKeepTheirPixelsAndPurgeableState)
{
    auto desc = std::make_shared<MTLTextureDescriptorZNT>();
    desc->setWidth(4);
    desc->setHeight(2);
    auto texture = device->newTextureWithDescriptor(desc);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixelFormat(), 70);
    const uint8_t rows[2][8] = {{1, 2, 3, 255, 4, 5, 6, 255}, {7, 8, 9, 255, 10, 11, 12, 255}};
    texture->replaceRegionMipmapLevelWithBytesBytesPerRow(MTLRegion{1, 0, 0, 2, 2, 1}, 0, rows, 8);
    uint8_t back[2][8] = {};
    texture->getBytesBytesPerRowFromRegionMipmapLevel(back, 8, MTLRegion{1, 0, 0, 2, 2, 1}, 0);
    EXPECT_EQ(std::memcmp(rows, back, sizeof rows), 0);
    EXPECT_EQ(texture->setPurgeableState(MTLPurgeableStateEmpty), MTLPurgeableStateNonVolatile);
    EXPECT_EQ(texture->setPurgeableState(MTLPurgeableStateKeepCurrent), MTLPurgeableStateEmpty);
    EXPECT_THROW(device->newTextureWithDescriptor(nullptr), NilObjectException);
}

// Storage a texture lets go of serves the next texture of its size, without the driver's zeroing of new
// storage, and works there as new storage does; no other size takes it. The oldest goes past the limit, and
// all of it once nothing has taken it for a while.
TEST_F(MetalLayer, StorageLetGoOfServesTheNextTextureOfItsSizeAndGoesWhenUnused)
{
    auto* gl = MetalRuntime::as<MetalGL::Device>(device->getHandle());
    ASSERT_NE(gl, nullptr);
    gl->dropKeptStorage();
    const auto make = [&](int64_t w, int64_t h) {
        auto desc = std::make_shared<MTLTextureDescriptorZNT>();
        desc->setWidth(w);
        desc->setHeight(h);
        return device->newTextureWithDescriptor(desc);
    };
    const auto nameOf = [](const std::shared_ptr<MTLTextureZNT>& t) {
        return MetalRuntime::as<MetalGL::Texture>(t->getHandle())->name;
    };
    auto first = make(64, 32);
    ASSERT_NE(first, nullptr);
    const uint32_t name = nameOf(first);
    first->release();
    EXPECT_EQ(gl->keptBytes(), 64 * 32 * 4);
    auto other = make(32, 64);
    EXPECT_NE(nameOf(other), name) << "another size takes new storage";
    auto same = make(64, 32);
    EXPECT_EQ(nameOf(same), name);
    EXPECT_EQ(gl->keptBytes(), 0);
    EXPECT_EQ(same->width(), 64);
    const uint8_t texel[4] = {9, 8, 7, 255};
    same->replaceRegionMipmapLevelWithBytesBytesPerRow(MTLRegion{63, 31, 0, 1, 1, 1}, 0, texel, 4);
    uint8_t back[4] = {};
    same->getBytesBytesPerRowFromRegionMipmapLevel(back, 4, MTLRegion{63, 31, 0, 1, 1, 1}, 0);
    EXPECT_EQ(std::memcmp(texel, back, 4), 0);

    // Three textures of half the limit each: the first let go of goes when the third is kept.
    std::vector<std::shared_ptr<MTLTextureZNT>> large;
    std::vector<uint32_t> names;
    const int64_t side = 4096;
    ASSERT_EQ(side * side * 4 * 2, MetalGL::Device::kKeepBytes);
    for (int i = 0; i < 3; ++i) {
        large.push_back(make(side, side));
        ASSERT_NE(large.back(), nullptr);
        names.push_back(nameOf(large.back()));
    }
    for (const auto& t : large)
        t->release();
    EXPECT_EQ(gl->keptBytes(), MetalGL::Device::kKeepBytes);
    auto again = make(side, side);
    EXPECT_EQ(nameOf(again), names[2]) << "the newest kept first";
    auto twice = make(side, side);
    EXPECT_EQ(nameOf(twice), names[1]);
    EXPECT_EQ(gl->keptBytes(), 0) << "the oldest went past the limit";
    for (const auto& t : {again, twice, same, other})
        t->release();
    EXPECT_GT(gl->keptBytes(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gl->keptBytes() == 0; }, 20000)) << "unused, it goes";
}

// Kept storage goes on a timer, between other drawers' frames: the context one of them has current stays so.
TEST_F(MetalLayer, LettingKeptStorageGoLeavesAnotherDrawersContextCurrent)
{
    auto* gl = MetalRuntime::as<MetalGL::Device>(device->getHandle());
    ASSERT_NE(gl, nullptr);
    auto desc = std::make_shared<MTLTextureDescriptorZNT>();
    desc->setWidth(1920);
    desc->setHeight(128);
    device->newTextureWithDescriptor(desc)->release();
    ASSERT_GT(gl->keptBytes(), 0);
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext own;
    ASSERT_TRUE(own.create());
    ASSERT_TRUE(own.makeCurrent(&surface));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gl->keptBytes() == 0; }, 20000)) << "unused, it goes";
    EXPECT_EQ(QOpenGLContext::currentContext(), &own);
    EXPECT_EQ(own.surface(), &surface);
    own.doneCurrent();
}

TEST_F(MetalLayer, TexturesReportWhatTheyAreAndTheirDevice)
{
    auto desc = std::make_shared<MTLTextureDescriptorZNT>();
    desc->setWidth(4);
    desc->setHeight(2);
    desc->setUsage(0x11);
    auto texture = device->newTextureWithDescriptor(desc);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->arrayLength(), 1);
    EXPECT_EQ(texture->bufferBytesPerRow(), 0u);
    EXPECT_EQ(texture->bufferOffset(), 0u);
    EXPECT_EQ(texture->depth(), 1);
    EXPECT_FALSE(texture->framebufferOnly());
    EXPECT_EQ(texture->mipmapLevelCount(), 1);
    EXPECT_EQ(texture->sampleCount(), 1);
    EXPECT_EQ(texture->textureType(), MTLTextureType2D);
    EXPECT_EQ(texture->usageMask(), 0x11);
    EXPECT_EQ(texture->parentTexture(), nullptr);
    EXPECT_EQ(texture->parentRelativeLevel(), 0);
    EXPECT_EQ(texture->parentRelativeSlice(), 0);
    EXPECT_TRUE(texture->label().isEmpty());
    ASSERT_NE(texture->device(), nullptr);
    EXPECT_EQ(texture->device()->getHandle(), device->getHandle());

    desc->setTextureType(MTLTextureType2DArray);
    desc->setArrayLength(3);
    auto array = device->newTextureWithDescriptor(desc);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->textureType(), MTLTextureType2DArray);
    EXPECT_EQ(array->arrayLength(), 3);
    EXPECT_EQ(array->width(), 4);

    // A released texture names nothing: every member answers as nil does.
    texture->release();
    EXPECT_EQ(texture->width(), 0);
    EXPECT_EQ(texture->arrayLength(), 0);
    EXPECT_EQ(texture->device(), nullptr);
    EXPECT_EQ(texture->newTextureViewWithPixelFormat(MTLPixelFormatRGBA8Unorm), nullptr);
    array->release();
}

TEST_F(MetalLayer, AViewSharesItsTexturesStorageInItsOwnFormat)
{
    auto desc = std::make_shared<MTLTextureDescriptorZNT>();
    desc->setWidth(2);
    desc->setHeight(1);
    desc->setUsage(1 | MTLTextureUsagePixelFormatView);
    auto texture = device->newTextureWithDescriptor(desc);
    ASSERT_NE(texture, nullptr);
    const MTLRegion all{0, 0, 0, 2, 1, 1};
    const uint8_t red[8] = {200, 10, 20, 255, 30, 40, 50, 255};
    texture->replaceRegionMipmapLevelWithBytesBytesPerRow(all, 0, red, 8);

    auto same = texture->newTextureViewWithPixelFormat(MTLPixelFormatRGBA8Unorm);
    auto swapped = texture->newTextureViewWithPixelFormat(MTLPixelFormatBGRA8Unorm);
    ASSERT_NE(same, nullptr);
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(swapped->pixelFormat(), MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(texture->pixelFormat(), MTLPixelFormatRGBA8Unorm);
    EXPECT_EQ(swapped->width(), 2);
    EXPECT_EQ(swapped->parentTexture()->getHandle(), texture->getHandle());
    // One storage: the bytes read through a view are those written through the texture, and back.
    uint8_t back[8] = {};
    swapped->getBytesBytesPerRowFromRegionMipmapLevel(back, 8, all, 0);
    EXPECT_EQ(std::memcmp(back, red, 8), 0);
    const uint8_t blue[8] = {1, 2, 250, 255, 3, 4, 5, 128};
    swapped->replaceRegionMipmapLevelWithBytesBytesPerRow(all, 0, blue, 8);
    texture->getBytesBytesPerRowFromRegionMipmapLevel(back, 8, all, 0);
    EXPECT_EQ(std::memcmp(back, blue, 8), 0);

    // The storage outlives the texture while a view holds it.
    texture->release();
    EXPECT_EQ(swapped->parentTexture(), nullptr);
    std::memset(back, 0, sizeof back);
    same->getBytesBytesPerRowFromRegionMipmapLevel(back, 8, all, 0);
    EXPECT_EQ(std::memcmp(back, blue, 8), 0);

    // Another order of channels needs the usage that allows it; unknown formats never view.
    desc->setUsage(1);
    auto plain = device->newTextureWithDescriptor(desc);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->newTextureViewWithPixelFormat(MTLPixelFormatBGRA8Unorm), nullptr);
    EXPECT_NE(plain->newTextureViewWithPixelFormat(MTLPixelFormatRGBA8Unorm), nullptr);
    EXPECT_EQ(plain->newTextureViewWithPixelFormat(MTLPixelFormatInvalid), nullptr);
    EXPECT_EQ(plain->newTextureViewWithPixelFormat(115), nullptr) << "a format of another size";
    same->release();
    swapped->release();
    plain->release();
}

TEST_F(MetalLayer, SlicesAreWrittenOneByOneAndViewedByRanges)
{
    auto desc = std::make_shared<MTLTextureDescriptorZNT>();
    desc->setWidth(2);
    desc->setHeight(2);
    desc->setTextureType(MTLTextureType2DArray);
    desc->setArrayLength(3);
    auto array = device->newTextureWithDescriptor(desc);
    ASSERT_NE(array, nullptr);
    const MTLRegion all{0, 0, 0, 2, 2, 1};
    // Slice k holds the value 10 × (k + 1) in every byte.
    for (int64_t k = 0; k < 3; ++k) {
        std::vector<uint8_t> bytes(16, uint8_t(10 * (k + 1)));
        array->replaceRegionMipmapLevelSliceWithBytesBytesPerRowBytesPerImage(all, 0, k, bytes.data(), 8, 16);
    }
    const auto sliceValue = [&](int64_t k) {
        auto view = array->newTextureViewWithPixelFormatTextureTypeLevelsSlices(MTLPixelFormatRGBA8Unorm,
                                                                                MTLTextureType2D, {0, 1}, {k, 1});
        EXPECT_NE(view, nullptr);
        if (!view)
            return -1;
        EXPECT_EQ(view->parentRelativeSlice(), k);
        EXPECT_EQ(view->arrayLength(), 1);
        uint8_t back[16] = {};
        view->getBytesBytesPerRowFromRegionMipmapLevel(back, 8, all, 0);
        view->release();
        return int(back[5]);
    };
    EXPECT_EQ(sliceValue(0), 10);
    EXPECT_EQ(sliceValue(1), 20);
    EXPECT_EQ(sliceValue(2), 30);

    // Writes that name no slice, or an image shorter than the region, change nothing.
    const std::vector<uint8_t> other(16, 99);
    struct Case {
        const char* what;
        int64_t slice, bytesPerImage;
    } refused[] = {{"slice past the end", 3, 0}, {"negative slice", -1, 0}, {"short image", 1, 8}};
    for (const Case& c : refused) {
        array->replaceRegionMipmapLevelSliceWithBytesBytesPerRowBytesPerImage(all, 0, c.slice, other.data(), 8,
                                                                            c.bytesPerImage);
        EXPECT_EQ(sliceValue(1), 20) << c.what;
    }
    // A write into one slice of a view of the last two writes that slice of the array.
    auto tail = array->newTextureViewWithPixelFormatTextureTypeLevelsSlices(MTLPixelFormatRGBA8Unorm,
                                                                            MTLTextureType2DArray, {0, 1}, {1, 2});
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->arrayLength(), 2);
    EXPECT_EQ(tail->parentRelativeSlice(), 1);
    tail->replaceRegionMipmapLevelSliceWithBytesBytesPerRowBytesPerImage(all, 0, 1, other.data(), 8, 0);
    EXPECT_EQ(sliceValue(2), 99);
    EXPECT_EQ(sliceValue(1), 20);

    // Views outside the texture's levels or slices, or a 2D view of several slices, are nil.
    struct View {
        const char* what;
        MTLTextureType type;
        AllRuntimeFunctions::NSRange levels, slices;
    } nil[] = {{"slices past the end", MTLTextureType2DArray, {0, 1}, {2, 2}},
               {"no slice", MTLTextureType2DArray, {0, 1}, {0, 0}},
               {"a second level", MTLTextureType2D, {1, 1}, {0, 1}},
               {"2D of two slices", MTLTextureType2D, {0, 1}, {0, 2}},
               {"unknown type", 7, {0, 1}, {0, 1}}};
    for (const View& v : nil)
        EXPECT_EQ(array->newTextureViewWithPixelFormatTextureTypeLevelsSlices(MTLPixelFormatRGBA8Unorm, v.type,
                                                                              v.levels, v.slices),
                  nullptr)
            << v.what;
    tail->release();
    array->release();
}

TEST_F(MetalLayer, TexturedQuadFitsClipsAndPlacesItsPicture)
{
    struct Case {
        int64_t texW, texH, picW, picH, imageW, imageH;
    };
    const Case cases[] = {
        {128, 128, 128, 128, 128, 128},
        {128, 128, 100, 50, 100, 50},
        {160, 64, 320, 64, 160, 32},
        {160, 64, 100, 200, 32, 64},
    };
    for (const Case& c : cases) {
        MTLTextureHB quad(c.texW, c.texH, device);
        quad.UpdateImage(std::make_shared<Picture>(c.picW, c.picH, Color::fromRGB(0x102030)));
        EXPECT_EQ(quad.ImageWidth(), c.imageW) << c.picW << " x " << c.picH;
        EXPECT_EQ(quad.ImageHeight(), c.imageH) << c.picW << " x " << c.picH;
        EXPECT_DOUBLE_EQ(quad.ClipWidth(), double(c.imageW) / double(c.texW));
        EXPECT_DOUBLE_EQ(quad.ClipHeight(), double(c.imageH) / double(c.texH));
    }

    MTLTextureHB quad(128, 128, device);
    quad.UpdateImage(std::make_shared<Picture>(100, 50, Color::fromRGB(0x102030)));
    EXPECT_EQ(quad.ClipX(), 0);
    EXPECT_EQ(quad.ClipY(), 0);
    EXPECT_EQ(quad.ClipWidth(), 0.78125);
    EXPECT_EQ(quad.ClipHeight(), 0.390625);
    uint8_t texel[4] = {};
    quad.Texture()->getBytesBytesPerRowFromRegionMipmapLevel(texel, 4, MTLRegion{99, 49, 0, 1, 1, 1}, 0);
    EXPECT_EQ(texel[0], 0x10);
    EXPECT_EQ(texel[1], 0x20);
    EXPECT_EQ(texel[2], 0x30);
    EXPECT_EQ(texel[3], 255);

    // A nil picture forgets the size but keeps the clip.
    quad.UpdateImage(nullptr);
    EXPECT_EQ(quad.ImageWidth(), 0);
    EXPECT_EQ(quad.ClipWidth(), 0.78125);

    quad.SetRenderBounds(-100, 50, 200, 30);
    EXPECT_EQ(quad.RenderX1(), -100);
    EXPECT_EQ(quad.RenderY1(), 50);
    EXPECT_EQ(quad.RenderX2(), 100);
    EXPECT_EQ(quad.RenderY2(), 20);
    quad.SetClip(32, 0, 64, 128);
    EXPECT_THROW(quad.Render(nullptr, AllRuntimeFunctions::MakeArrayUInteger({10, 10})), NilObjectException);
}

TEST_F(MetalLayer, TexturedQuadPacksSixVerticesAndReleasesItsTexture)
{
    MTLTextureHB quad(128, 128, device);
    quad.SetRenderBounds(-100, 50, 200, 30);
    quad.SetClip(32, 0, 64, 128);
    ASSERT_NE(quad.VertexData(), nullptr);
    EXPECT_EQ(quad.VertexData()->size(), 96u);
    // Render builds the vertices even without an encoder able to draw: a wrapper of nil draws nothing.
    auto nilEncoder = MTLRenderCommandEncoderZNT::MakeFromPointer(0x7FFFFFFF0);
    quad.Render(nilEncoder, AllRuntimeFunctions::MakeArrayUInteger({400, 300}));
    const MemoryBlock& v = *quad.VertexData();
    // Vertex 0 top-right, 1 top-left, 2 bottom-left, 3 top-right, 4 bottom-left, 5 bottom-right.
    const float expected[6][4] = {{100, 50, 0.75f, 0},  {-100, 50, 0.25f, 0}, {-100, 20, 0.25f, 1},
                                  {100, 50, 0.75f, 0},  {-100, 20, 0.25f, 1}, {100, 20, 0.75f, 1}};
    for (size_t i = 0; i < 6; ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(floatAt(v, 16 * i + 4 * k), expected[i][k]) << "vertex " << i << " field " << k;

    // The encoder sends only bytes the block holds, whatever length it is told.
    EXPECT_THROW(nilEncoder->setVertexBytes_length_atIndex(std::make_shared<MemoryBlock>(8), 16, 0), OutOfBoundsException);
    EXPECT_THROW(nilEncoder->setVertexBytes_length_atIndex(nullptr, 0, 0), NilObjectException);

    auto texture = quad.Texture();
    quad.CleanUp();
    EXPECT_EQ(quad.Texture(), nullptr);
    EXPECT_EQ(texture->width(), 0) << "the native texture is released";
    EXPECT_EQ(quad.TextureWidth(), 128);
    quad.UpdateImage(std::make_shared<Picture>(10, 10)); // uploads nothing, no crash
    EXPECT_EQ(quad.ImageWidth(), 0);

    MTLTextureHB empty(0, 64, device);
    EXPECT_EQ(empty.Texture(), nullptr);
    empty.UpdateImage(std::make_shared<Picture>(10, 10));
    EXPECT_EQ(empty.ImageWidth(), 0);
    EXPECT_THROW(MTLTextureHB(8, 8, nullptr), NilObjectException);
}

TEST_F(MetalLayer, ARegionOfASheetDrawsWhatATextureOfItsOwnDraws)
{
    // A picture of distinct texels, so a region read from the wrong place of its sheet shows.
    QImage texels(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            texels.setPixel(x, y, qRgb(x * 16, y * 32, 255 - x * 8));
    const auto picture = std::make_shared<Picture>(texels);
    std::shared_ptr<MTLTextureHB> sheet = MTLTextureHB::MakeSheet(32, 16, device);
    ASSERT_EQ(sheet->TextureWidth(), 32);
    MTLTextureHB region(*sheet, 16, 8, 16, 8);
    MTLTextureHB neighbour(*sheet, 0, 8, 16, 8);
    MTLTextureHB own(16, 8, device);
    EXPECT_TRUE(region.IsRegion());
    EXPECT_EQ(region.TextureWidth(), 16);
    EXPECT_EQ(region.TextureHeight(), 8);
    EXPECT_EQ(region.Texture(), sheet->Texture());
    region.UpdateImage(picture);
    own.UpdateImage(picture);
    neighbour.UpdateImage(std::make_shared<Picture>(16, 8, Color::fromRGB(0x00FF00)));
    EXPECT_EQ(region.ClipWidth(), 1.0) << "the clip is a share of the region";

    // One texel to a pixel, sampled at the nearest texel: the same pixels, the neighbour's nowhere.
    QWidget control;
    control.resize(16, 8);
    MTLViewZNT view(&control);
    const auto pipeline = texturePipeline(device, QStringLiteral("#sampler nearest\nin vec2 textureCoordinate;\n"
                                                                 "out vec4 colour;\nvoid main() { colour = "
                                                                 "texture(mtl_fragmentTexture0, textureCoordinate); }\n"));
    ASSERT_NE(pipeline, nullptr);
    const QImage fromOwn = drawOver(view, pipeline, own);
    ASSERT_EQ(fromOwn, texels);
    EXPECT_EQ(drawOver(view, pipeline, region), fromOwn);
    // The region's vertices name its place in the sheet: u from 0.5 to 1, v from 0.5 to 1.
    EXPECT_EQ(floatAt(*region.VertexData(), 4 * 2), 1.0f);
    EXPECT_EQ(floatAt(*region.VertexData(), 16 + 4 * 2), 0.5f);
    EXPECT_EQ(floatAt(*region.VertexData(), 16 + 4 * 3), 0.5f);
    uint8_t texel[4] = {};
    sheet->Texture()->getBytesBytesPerRowFromRegionMipmapLevel(texel, 4, MTLRegion{15, 15, 0, 1, 1, 1}, 0);
    EXPECT_EQ(texel[1], 0xFF) << "the neighbour's upload stays in its own region";
    sheet->Texture()->getBytesBytesPerRowFromRegionMipmapLevel(texel, 4, MTLRegion{16, 8, 0, 1, 1, 1}, 0);
    EXPECT_EQ(texel[0], 0);
    EXPECT_EQ(texel[2], 255);

    // A sheet takes no picture itself; no region lies outside it or inside another region.
    sheet->UpdateImage(picture);
    EXPECT_EQ(sheet->ImageWidth(), 0);
    EXPECT_EQ(MTLTextureHB(*sheet, 24, 8, 16, 8).TextureWidth(), 0);
    EXPECT_EQ(MTLTextureHB(region, 0, 0, 8, 8).Texture(), nullptr);

    // A cleaned-up region uploads and draws nothing and leaves the sheet's texture to the sheet.
    const auto texture = sheet->Texture();
    region.CleanUp();
    EXPECT_EQ(region.Texture(), nullptr);
    EXPECT_EQ(texture->width(), 32);
    neighbour.UpdateImage(picture);
    EXPECT_EQ(drawOver(view, pipeline, neighbour), fromOwn) << "the sheet still draws through its other regions";
    neighbour.CleanUp();
    sheet->CleanUp();
    EXPECT_EQ(texture->width(), 0) << "the sheet releases its texture";
    own.CleanUp();
}

TEST_F(MetalLayer, AFragmentFunctionNamesHowItsTextureIsSampled)
{
    // Two texels stretched over eight pixels: a linear sample blends them between their centres (pixels 2
    // and 5), a nearest one gives each pixel the texel it lies on.
    QWidget control;
    control.resize(8, 2);
    MTLViewZNT view(&control);
    QImage texels(2, 1, QImage::Format_RGB32);
    texels.setPixel(0, 0, 0xFFFF0000);
    texels.setPixel(1, 0, 0xFF0000FF);
    MTLTextureHB quad(2, 1, device);
    quad.UpdateImage(std::make_shared<Picture>(texels));
    const QString body = QStringLiteral("in vec2 textureCoordinate;\nout vec4 colour;\n"
                                        "void main() { colour = texture(mtl_fragmentTexture0, textureCoordinate); }\n");
    struct Case {
        QString directive;
        bool blended;
    };
    const Case cases[] = {{QString(), true},
                          {QStringLiteral("#sampler linear\n"), true},
                          {QStringLiteral("  #sampler nearest\n"), false}};
    for (const Case& c : cases) {
        const auto pipeline = texturePipeline(device, c.directive + body);
        ASSERT_NE(pipeline, nullptr) << c.directive.toStdString();
        const QImage frame = drawOver(view, pipeline, quad);
        ASSERT_EQ(frame.size(), QSize(8, 2));
        for (int x = 0; x < 8; ++x) {
            const QRgb pixel = frame.pixel(x, 1);
            const bool pure = pixel == (x < 4 ? 0xFFFF0000u : 0xFF0000FFu);
            if (c.blended && x >= 3 && x <= 4) {
                EXPECT_FALSE(pure) << c.directive.toStdString() << " pixel " << x;
            } else if (!c.blended) {
                EXPECT_TRUE(pure) << c.directive.toStdString() << " pixel " << x << ": " << std::hex << pixel;
            }
        }
    }

    // The sampler belongs to the pipeline: drawing with a linear one after a nearest one blends again.
    EXPECT_NE(drawOver(view, texturePipeline(device, body), quad).pixel(3, 1), 0xFFFF0000u);

    // A directive outside a fragment function, or naming no filter the layer has, is a failed library.
    for (const QString& wrong : {QStringLiteral("#sampler nearest\n#function fragment probe\n") + body,
                                 QStringLiteral("#function vertex v\n#sampler nearest\nvoid main() {}\n"),
                                 QStringLiteral("#function fragment probe\n#sampler cubic\n") + body}) {
        int64_t error = 0;
        EXPECT_EQ(device->newLibraryWithSourceOptionsError(wrong, nullptr, error), nullptr) << wrong.toStdString();
        EXPECT_NE(error, 0);
    }
}

// A library's shaders and a pipeline's program are the driver's memory (its compiled code too): released,
// they are freed, and a pipeline keeps drawing after the library it was linked from is gone.
TEST_F(MetalLayer, ReleasedLibrariesAndPipelinesFreeTheirShadersAndPrograms)
{
    const auto live = [] { return MetalRuntime::liveObjects([](const MetalRuntime::Object&) { return true; }); };
    // The run time makes its classes when the first object is made: made before counting.
    std::make_shared<MTLRenderPipelineDescriptorZNT>();
    const size_t before = live();
    int64_t error = 0;
    auto library = device->newLibraryWithSourceOptionsError(QString::fromLatin1(kGoodSource), nullptr, error);
    ASSERT_NE(library, nullptr);
    auto desc = std::make_shared<MTLRenderPipelineDescriptorZNT>();
    desc->setVertexFunction(library->newFunctionWithName(QStringLiteral("vertexShader")));
    desc->setFragmentFunction(library->newFunctionWithName(QStringLiteral("fragmentShader")));
    desc->colorAttachments()->objectAtIndexedSubscript(0)->setPixelFormat(MTLPixelFormatBGRA8Unorm);
    auto pipeline = device->newRenderPipelineStateWithDescriptorError(desc, error);
    ASSERT_NE(pipeline, nullptr);
    const int64_t function = desc->vertexFunction()->getHandle();
    const uint32_t shader = MetalRuntime::as<MetalGL::Function>(function)->shader;
    const uint32_t program = MetalRuntime::as<MetalGL::RenderPipelineState>(pipeline->getHandle())->program;
    auto& native = *MetalRuntime::as<MetalGL::Device>(device->getHandle());

    library->release();
    ASSERT_TRUE(native.makeCurrent());
    EXPECT_EQ(MetalRuntime::as<MetalGL::Function>(function), nullptr) << "a library's functions go with it";
    EXPECT_TRUE(native.gl()->glIsProgram(program));

    pipeline->release();
    ASSERT_TRUE(native.makeCurrent());
    EXPECT_EQ(MetalRuntime::as<MetalGL::RenderPipelineState>(pipeline->getHandle()), nullptr);
    EXPECT_FALSE(native.gl()->glIsProgram(program));
    EXPECT_FALSE(native.gl()->glIsShader(shader)) << "a shader goes when the last program holding it does";
    desc.reset();
    EXPECT_EQ(live(), before) << "the descriptor and its attachments go with their wrapper";

    // A pipeline whose library is gone still draws (the sampling test draws through such pipelines too).
    QWidget control;
    control.resize(4, 4);
    MTLViewZNT view(&control);
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(0xFFFF0000);
    MTLTextureHB quad(1, 1, device);
    quad.UpdateImage(std::make_shared<Picture>(red));
    const QImage frame = drawOver(view, texturePipeline(device, QStringLiteral(
        "in vec2 textureCoordinate;\nout vec4 colour;\n"
        "void main() { colour = texture(mtl_fragmentTexture0, textureCoordinate); }\n")), quad);
    ASSERT_EQ(frame.size(), QSize(4, 4));
    EXPECT_EQ(frame.pixel(2, 2), 0xFFFF0000u);
}

// A wrapper that made its native object for itself (a texture or pipeline descriptor, compile options, a
// device's new queue, a renderer's delegate instance) frees it when it goes; a wrapper of a handle it was
// given (another wrapper of the same object) leaves it alone.
TEST_F(MetalLayer, WrappersFreeTheObjectsTheyMadeAndOnlyThose)
{
    const auto live = [] { return MetalRuntime::liveObjects([](const MetalRuntime::Object&) { return true; }); };
    std::make_shared<MTLTextureDescriptorZNT>();
    std::make_shared<MTLRenderer>(); // its class is registered once, for the process
    struct Case {
        const char* what;
        std::function<std::shared_ptr<NSObjectZNT>()> make;
    };
    const Case cases[] = {
        {"texture descriptor", [] { return std::make_shared<MTLTextureDescriptorZNT>(); }},
        {"pipeline descriptor", [] { return std::make_shared<MTLRenderPipelineDescriptorZNT>(); }},
        {"compile options", [] { return std::make_shared<MTLCompileOptionsZNT>(); }},
        {"command queue", [this] { return device->newCommandQueue(); }},
        {"delegate instance", [] { return std::make_shared<MTLRenderer>(); }},
    };
    for (const Case& c : cases) {
        const size_t before = live();
        std::shared_ptr<NSObjectZNT> made = c.make();
        ASSERT_NE(made, nullptr) << c.what;
        const int64_t handle = made->getHandle();
        ASSERT_NE(MetalRuntime::lookup(handle), nullptr) << c.what;
        EXPECT_GT(live(), before) << c.what;
        made.reset();
        EXPECT_EQ(MetalRuntime::lookup(handle), nullptr) << c.what;
        EXPECT_EQ(live(), before) << c.what;
    }
    // Wrappers of a handle they were given: the descriptor stays its maker's, and a queue's other wrapper
    // does not take it from the view that made it.
    auto descriptor = std::make_shared<MTLTextureDescriptorZNT>();
    MTLTextureDescriptorZNT::makeFromPointer(descriptor->getHandle()).reset();
    EXPECT_NE(MetalRuntime::lookup(descriptor->getHandle()), nullptr);
    auto queue = device->newCommandQueue();
    MTLCommandQueueZNT::MakeFromPointer(queue->getHandle()).reset();
    EXPECT_NE(queue->commandBuffer(), nullptr);
    MetalRuntime::drainAutoreleasePool();
}

TEST_F(MetalLayer, AFrameClearedOpaqueStaysOpaqueAndASeeThroughOneIsShownPremultiplied)
{
    // A draw of half-transparent red, without blending, over each clear colour: over an opaque clear the
    // view shows no alpha (the frame is shown as drawn, opaque); over a see-through one it is premultiplied.
    QWidget control;
    control.resize(4, 2);
    MTLViewZNT view(&control);
    MTLTextureHB quad(1, 1, device);
    const auto pipeline = texturePipeline(device, QStringLiteral("out vec4 colour;\n"
                                                                 "void main() { colour = vec4(1.0, 0.0, 0.0, 0.5); }\n"));
    ASSERT_NE(pipeline, nullptr);
    struct Case {
        double clearAlpha;
        int alpha, red;
    };
    for (const Case& c : {Case{1.0, 255, 255}, Case{0.5, 128, 128}}) {
        view.setClearColor({0, 0, 1, c.clearAlpha});
        drawOver(view, pipeline, quad);
        const QImage& frame = MetalRuntime::as<MetalGL::View>(view.getHandle())->presentedImage.image();
        ASSERT_EQ(frame.format(), QImage::Format_ARGB32_Premultiplied);
        const QRgb pixel = frame.pixel(1, 1);
        EXPECT_NEAR(qAlpha(pixel), c.alpha, 1) << c.clearAlpha;
        EXPECT_NEAR(qRed(pixel), c.red, 1) << c.clearAlpha;
        EXPECT_EQ(qBlue(pixel), 0) << c.clearAlpha;
    }
}

TEST_F(MetalLayer, DrawsIntoItsDrawableWhateverContextWasCurrentBefore)
{
    QWidget control;
    control.resize(8, 2);
    MTLViewZNT view(&control);
    MTLTextureHB quad(1, 1, device);
    quad.UpdateImage(std::make_shared<Picture>(1, 1, Color::fromRGB(0x00FF00)));
    const QString body = QStringLiteral("#sampler nearest\nin vec2 textureCoordinate;\nout vec4 colour;\n"
                                        "void main() { colour = texture(mtl_fragmentTexture0, textureCoordinate); }\n");
    const auto pipeline = texturePipeline(device, body);
    ASSERT_NE(pipeline, nullptr);
    ASSERT_EQ(drawOver(view, pipeline, quad).pixel(0, 0), 0xFF00FF00u);

    // Another context made current on this thread (as another renderer's widget does between two frames)
    // takes nothing of the layer's: its frame still lands in its drawable, and the other context's target
    // keeps its own pixels.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext other;
    ASSERT_TRUE(other.create());
    ASSERT_TRUE(other.makeCurrent(&surface));
    other.functions()->glClearColor(1, 0, 1, 1);
    quad.UpdateImage(std::make_shared<Picture>(1, 1, Color::fromRGB(0x0000FF)));
    const QImage frame = drawOver(view, pipeline, quad);
    EXPECT_EQ(frame.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(frame.pixel(7, 1), 0xFF0000FFu);
    ASSERT_TRUE(other.makeCurrent(&surface));
    GLfloat clear[4] = {};
    other.functions()->glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 1.f) << "the layer's clear colour went into the other context";
    EXPECT_EQ(clear[1], 0.f);
    other.doneCurrent();
}
