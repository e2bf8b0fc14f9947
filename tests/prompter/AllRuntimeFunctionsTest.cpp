// Packing of integers for the shaders' viewport-size argument.
#include "AllRuntimeFunctions.h"

#include <gtest/gtest.h>

using AllRuntimeFunctions::MakeArrayUInteger;

TEST(AllRuntimeFunctions, MakeArrayUIntegerPacksLowWordsLittleEndian)
{
    // Each integer fills four bytes, least significant byte first, and the bytes follow the order
    // of the list.
    EXPECT_EQ(*MakeArrayUInteger({640, 480}), (MemoryBlock{0x80, 0x02, 0, 0, 0xE0, 0x01, 0, 0}));
    EXPECT_TRUE(MakeArrayUInteger({})->empty());
    // Only the low 32 bits are kept: 2^32 + 7 packs as 7, and -1 as four 0xFF bytes.
    EXPECT_EQ(*MakeArrayUInteger({(int64_t(1) << 32) + 7}), (MemoryBlock{7, 0, 0, 0}));
    EXPECT_EQ(*MakeArrayUInteger({-1}), (MemoryBlock{0xFF, 0xFF, 0xFF, 0xFF}));
}
