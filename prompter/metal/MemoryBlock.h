// A block of raw bytes handed to the GPU layer: vertex lists, viewport sizes and staging pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

using MemoryBlock = std::vector<uint8_t>;
// A memory block that may be absent (nil); the functions that write into one check it first.
using MemoryBlockPtr = std::shared_ptr<MemoryBlock>;
