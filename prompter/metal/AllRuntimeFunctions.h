// Records shared with the GPU layer's native side and the packing of integers for shader arguments.
#pragma once

#include "MemoryBlock.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

namespace AllRuntimeFunctions {

struct CGSize {
    double width = 0;
    double height = 0;
};
static_assert(sizeof(CGSize) == 16);

struct NSRange {
    int64_t location = 0;
    int64_t length = 0;
};
static_assert(sizeof(NSRange) == 16);

// The values as consecutive little-endian 32-bit integers (each value's low 32 bits); two values make the
// viewport-size argument of the vertex programs. No values give an empty block.
MemoryBlockPtr MakeArrayUInteger(std::initializer_list<int64_t> values);

} // namespace AllRuntimeFunctions
