// The GPU layer on OpenGL 3.3 core: the device, texture descriptors and textures, shader libraries and
// pipelines, and the textured quad of the renderer.
#include "AllRuntimeFunctions.h"
#include "MTLTextureHB.h"
#include "MetalBindings.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <cstring>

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
