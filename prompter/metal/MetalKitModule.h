// The value records and enumerations passed to the GPU layer, and the packing of the renderer's vertex
// lists into the single-precision layouts its two shader programs read.
#pragma once

#include "MemoryBlock.h"

#include "Color.h"

#include <cstdint>
#include <vector>

namespace MetalKitModule {

struct MTLClearColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
};
static_assert(sizeof(MTLClearColor) == 32);

struct MTLViewport {
    double originX = 0;
    double originY = 0;
    double width = 0;
    double height = 0;
    double znear = 0;
    double zfar = 0;
};
static_assert(sizeof(MTLViewport) == 48);

struct MTLRegion {
    int64_t x = 0;
    int64_t y = 0;
    int64_t z = 0;
    int64_t width = 0;
    int64_t height = 0;
    int64_t depth = 0;
};
static_assert(sizeof(MTLRegion) == 48);

// Position in pixels from the view's centre (y upward) and texture coordinate.
struct vertex_pos_tex {
    double x = 0;
    double y = 0;
    double u = 0;
    double v = 0;
};

// Position in pixels from the view's centre (y upward) and colour, each channel 0 to 1.
struct vertex_pos_col {
    double x = 0;
    double y = 0;
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

// The GPU's own numbers; the renderer names only the few it uses.
using MTLPixelFormat = int64_t;
using MTLPrimitiveType = int64_t;
using MTLPurgeableState = int64_t;
using MTLTextureType = int64_t;
using MTLCPUCacheMode = int64_t;
using MTLStorageMode = int64_t;

constexpr MTLPixelFormat MTLPixelFormatInvalid = 0;
constexpr MTLPixelFormat MTLPixelFormatRGBA8Unorm = 70;
constexpr MTLPixelFormat MTLPixelFormatBGRA8Unorm = 80;
constexpr MTLPrimitiveType MTLPrimitiveTypeLine = 1;
constexpr MTLPrimitiveType MTLPrimitiveTypeTriangle = 3;
constexpr MTLPurgeableState MTLPurgeableStateKeepCurrent = 1;
constexpr MTLPurgeableState MTLPurgeableStateNonVolatile = 2;
constexpr MTLPurgeableState MTLPurgeableStateVolatile = 3;
constexpr MTLPurgeableState MTLPurgeableStateEmpty = 4;
constexpr MTLTextureType MTLTextureType2D = 2;
constexpr MTLTextureType MTLTextureType2DArray = 3;
// The usage that lets a view of a texture read it in another pixel format.
constexpr int64_t MTLTextureUsagePixelFormatView = 0x10;

constexpr int64_t kColouredVertexStride = 32;
constexpr int64_t kTexturedVertexStride = 16;

// Red, green and blue from the colour; the clear colour is as opaque as the colour is (our colours carry
// a transparency, so 0 gives alpha 1).
MTLClearColor ColorToMTLClearColor(Color c);
MTLViewport MakeMTLViewport(double originX, double originY, double width, double height, double znear, double zfar);
vertex_pos_tex MakeVertex_pos_tex(double x, double y, double u, double v);

// A new block of 32 bytes a vertex; bytes 8 to 15 of each vertex (the colour's alignment padding) are 0.
MemoryBlockPtr vertex_pos_col_ToMemoryBlock(const std::vector<vertex_pos_col>& vertices);
// Writes x, y at +0, +4 and r, g, b, a at +16 … +28 of each 32-byte vertex from `offset`; nothing else
// is touched. A nil block (when there is a vertex to write) raises NilObjectException, a block too small
// for every vertex OutOfBoundsException before anything is written.
void vertex_pos_col_ToMemoryBlock(const std::vector<vertex_pos_col>& vertices, const MemoryBlockPtr& block,
                                  int64_t offset);
// Writes x, y, u, v at +0 … +12 of each 16-byte vertex from `offset`, with the same checks.
void vertex_pos_tex_ToMemoryBlock(const std::vector<vertex_pos_tex>& vertices, const MemoryBlockPtr& block,
                                  int64_t offset);

} // namespace MetalKitModule
