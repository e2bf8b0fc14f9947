// Packing of integers for shader arguments.
#include "AllRuntimeFunctions.h"

namespace AllRuntimeFunctions {

MemoryBlockPtr MakeArrayUInteger(std::initializer_list<int64_t> values)
{
    // Four zeroed bytes are allocated per value, so an empty list gives an empty block.
    auto block = std::make_shared<MemoryBlock>(values.size() * 4, 0);
    size_t offset = 0;
    for (int64_t v : values) {
        // The value passes through uint64_t so negatives keep their low bits: -1 packs as FF FF FF
        // FF, and 5 as 05 00 00 00.
        const uint32_t low = uint32_t(uint64_t(v) & 0xFFFFFFFFu);
        for (int b = 0; b < 4; ++b)
            (*block)[offset + size_t(b)] = uint8_t(low >> (8 * b));
        offset += 4;
    }
    return block;
}

} // namespace AllRuntimeFunctions
