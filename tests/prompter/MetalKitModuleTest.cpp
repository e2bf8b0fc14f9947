// Records for the GPU layer and the packing of vertex lists into the shaders' layouts.
#include "MetalKitModule.h"

#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace MetalKitModule;

namespace {

// Copies four bytes into a float instead of casting the pointer, so the offset need not be
// aligned. The caller must make sure bytes at through at + 3 lie inside the block.
float floatAt(const MemoryBlock& block, size_t at)
{
    float f = 0;
    std::memcpy(&f, block.data() + at, 4);
    return f;
}

} // namespace

// Each channel becomes its value divided by 255 and alpha is always 1. For example, 128 becomes
// about 0.502.
TEST(MetalKitModule, ClearColourIsTheColourOverAnOpaqueAlpha)
{
    const MTLClearColor red = ColorToMTLClearColor(Color(255, 0, 0));
    EXPECT_EQ(red.red, 1.0);
    EXPECT_EQ(red.green, 0.0);
    EXPECT_EQ(red.blue, 0.0);
    EXPECT_EQ(red.alpha, 1.0);
    const MTLClearColor grey = ColorToMTLClearColor(Color(128, 128, 128));
    EXPECT_DOUBLE_EQ(grey.red, 128.0 / 255.0);
    EXPECT_DOUBLE_EQ(grey.green, 128.0 / 255.0);
    EXPECT_DOUBLE_EQ(grey.blue, 128.0 / 255.0);
}

TEST(MetalKitModule, ViewportAndVertexKeepTheirArgumentsInOrder)
{
    // The fields follow the argument order: origin x, origin y, width, height, znear, zfar.
    const MTLViewport vp = MakeMTLViewport(640, 0, -640, 480, -1, 1);
    EXPECT_EQ(vp.originX, 640);
    EXPECT_EQ(vp.originY, 0);
    EXPECT_EQ(vp.width, -640); // a mirrored viewport keeps its negative width
    EXPECT_EQ(vp.height, 480);
    EXPECT_EQ(vp.znear, -1);
    EXPECT_EQ(vp.zfar, 1);
    const vertex_pos_tex v = MakeVertex_pos_tex(1, 2, 0.25, 0.75);
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 2);
    EXPECT_EQ(v.u, 0.25);
    EXPECT_EQ(v.v, 0.75);
}

TEST(MetalKitModule, ColouredVerticesPackAt32BytesLeavingThePaddingAlone)
{
    // The 0xAB fill shows every byte the packer writes. At offset 32 the vertex takes the second
    // 32-byte slot: x at 32, y at 36, bytes 40–47 left untouched as padding, then r, g, b and a at
    // 48, 52, 56 and 60.
    auto block = std::make_shared<MemoryBlock>(64, 0xAB);
    vertex_pos_col_ToMemoryBlock({{10, -20, 1, 0.5, 0.25, 1}}, block, 32);
    const MemoryBlock& mb = *block;
    for (size_t i = 0; i < 32; ++i)
        EXPECT_EQ(mb[i], 0xAB) << "byte " << i << " before the offset was written";
    EXPECT_EQ(floatAt(mb, 32), 10.0f);
    EXPECT_EQ(floatAt(mb, 36), -20.0f);
    for (size_t i = 40; i < 48; ++i)
        EXPECT_EQ(mb[i], 0xAB) << "padding byte " << i << " was written";
    EXPECT_EQ(floatAt(mb, 48), 1.0f);
    EXPECT_EQ(floatAt(mb, 52), 0.5f);
    EXPECT_EQ(floatAt(mb, 56), 0.25f);
    EXPECT_EQ(floatAt(mb, 60), 1.0f);

    // Six vertices at 32 bytes each make 192 bytes. The last vertex starts at 160, so its padding
    // is bytes 168–175.
    const std::vector<vertex_pos_col> six(6, vertex_pos_col{0.1, 2, 0, 0, 0, 1});
    const MemoryBlockPtr packed = vertex_pos_col_ToMemoryBlock(six);
    ASSERT_EQ(packed->size(), 192u);
    EXPECT_EQ(floatAt(*packed, 160), 0.1f); // rounded to the nearest single
    for (size_t i = 168; i < 176; ++i)
        EXPECT_EQ((*packed)[i], 0) << "a new block's padding is 0";
}

TEST(MetalKitModule, TexturedVerticesPackAt16BytesFromTheOffset)
{
    // Four vertices at 16 bytes each fill bytes 64–127, ending exactly at the block's end. Writing
    // x, y, u and v in order gives the floats 1 through 16.
    auto block = std::make_shared<MemoryBlock>(128, 0xCD);
    const std::vector<vertex_pos_tex> four = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    vertex_pos_tex_ToMemoryBlock(four, block, 64);
    for (size_t i = 0; i < 64; ++i)
        EXPECT_EQ((*block)[i], 0xCD) << "byte " << i;
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(floatAt(*block, 64 + 4 * i), float(i + 1));
}

TEST(MetalKitModule, PackingChecksTheBlockBeforeWriting)
{
    const std::vector<vertex_pos_tex> one = {{1, 2, 3, 4}};
    // A null block is an error only when there is a vertex to write.
    EXPECT_THROW(vertex_pos_tex_ToMemoryBlock(one, nullptr, 0), NilObjectException);
    EXPECT_NO_THROW(vertex_pos_tex_ToMemoryBlock({}, nullptr, 0)); // nothing to write
    // Without the check the last vertex would be written past the block's end.
    auto small = std::make_shared<MemoryBlock>(40, 0);
    // Two coloured vertices need 64 bytes, but the block has 40. One textured vertex at offset 32
    // would need bytes 32–47. A negative offset is also rejected.
    EXPECT_THROW(vertex_pos_col_ToMemoryBlock({{}, {}}, small, 0), OutOfBoundsException);
    EXPECT_THROW(vertex_pos_tex_ToMemoryBlock(one, small, 32), OutOfBoundsException);
    EXPECT_THROW(vertex_pos_tex_ToMemoryBlock(one, small, -4), OutOfBoundsException);
    // The block still holds its 40 zero bytes, so a rejected call writes nothing at all.
    EXPECT_EQ(*small, MemoryBlock(40, 0));
}
