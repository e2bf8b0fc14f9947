// Records for the GPU layer and the packing of vertex lists.
#include "MetalKitModule.h"

#include "RuntimeException.h"

#include <cstring>

namespace MetalKitModule {

namespace {

// Stores the value as a single-precision float in four bytes, least significant byte first,
// whatever the host's byte order; `at` must leave four bytes inside the block, which checkedBlock
// ensures for every call made here.
void putFloat(MemoryBlock& block, int64_t at, double value)
{
    const float f = float(value);
    uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    for (int b = 0; b < 4; ++b)
        block[size_t(at + b)] = uint8_t(bits >> (8 * b));
}

// The block must hold every vertex: writing past its end would corrupt memory.
MemoryBlock& checkedBlock(const MemoryBlockPtr& block, size_t count, int64_t stride, int64_t offset)
{
    if (!block)
        throw NilObjectException(QStringLiteral("memory block is nil"));
    // Example: three coloured vertices at offset 32 need 32 + 32 × 3 = 128 bytes, so a block of
    // 127 bytes is refused before any byte is written.
    if (offset < 0 || uint64_t(offset) + uint64_t(stride) * count > block->size())
        throw OutOfBoundsException(QStringLiteral("vertex list of %1 vertices does not fit the block at offset %2")
                                       .arg(count)
                                       .arg(offset));
    return *block;
}

} // namespace

MTLClearColor ColorToMTLClearColor(Color c)
{
    // Example: a colour with alpha 0 gives a clear alpha of 1.0, and alpha 255 gives 0.0.
    return {c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, (255 - c.alpha()) / 255.0};
}

MTLViewport MakeMTLViewport(double originX, double originY, double width, double height, double znear, double zfar)
{
    return {originX, originY, width, height, znear, zfar};
}

vertex_pos_tex MakeVertex_pos_tex(double x, double y, double u, double v)
{
    return {x, y, u, v};
}

MemoryBlockPtr vertex_pos_col_ToMemoryBlock(const std::vector<vertex_pos_col>& vertices)
{
    // Sized exactly for every vertex from offset 0, so the writer's bounds check passes; an empty
    // list gives an empty block.
    auto block = std::make_shared<MemoryBlock>(vertices.size() * size_t(kColouredVertexStride), 0);
    vertex_pos_col_ToMemoryBlock(vertices, block, 0);
    return block;
}

void vertex_pos_col_ToMemoryBlock(const std::vector<vertex_pos_col>& vertices, const MemoryBlockPtr& block,
                                  int64_t offset)
{
    // An empty list writes nothing and checks nothing, so a nil or short block is accepted then.
    if (vertices.empty())
        return;
    MemoryBlock& mb = checkedBlock(block, vertices.size(), kColouredVertexStride, offset);
    int64_t at = offset;
    for (const vertex_pos_col& v : vertices) {
        putFloat(mb, at + 0, v.x);
        putFloat(mb, at + 4, v.y);
        // The colour starts at +16, leaving bytes 8 to 15 of each vertex as they were.
        putFloat(mb, at + 16, v.r);
        putFloat(mb, at + 20, v.g);
        putFloat(mb, at + 24, v.b);
        putFloat(mb, at + 28, v.a);
        at += kColouredVertexStride;
    }
}

void vertex_pos_tex_ToMemoryBlock(const std::vector<vertex_pos_tex>& vertices, const MemoryBlockPtr& block,
                                  int64_t offset)
{
    if (vertices.empty())
        return;
    MemoryBlock& mb = checkedBlock(block, vertices.size(), kTexturedVertexStride, offset);
    int64_t at = offset;
    for (const vertex_pos_tex& v : vertices) {
        putFloat(mb, at + 0, v.x);
        putFloat(mb, at + 4, v.y);
        putFloat(mb, at + 8, v.u);
        putFloat(mb, at + 12, v.v);
        at += kTexturedVertexStride;
    }
}

} // namespace MetalKitModule
