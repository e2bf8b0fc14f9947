// The host encoding that a dictionary's encoding name selects.
#include "DictionaryEncoding.h"

#include "GlossmarkPluginApi.h"

#include <gtest/gtest.h>

// Names are matched exactly as written: lower-case "utf-8" and "UTF-8 " with a trailing space are
// unknown, while the empty name is known and selects the same value as "ISO8859-1".
TEST(DictionaryEncoding, NamesSelectEncodingsByteForByte)
{
    const struct {
        const char* name;
        bool known;
        uint32_t encoding;
    } cases[] = {
        {"", true, 0x0201},           {"UTF-8", true, 0x08000100}, {"ISO8859-1", true, 0x0201},
        {"ISO8859-10", true, 0x020A}, {"ISO8859-13", true, 0x020D}, {"ISO8859-15", true, 0x020F},
        {"KOI8-R", true, 0x0A02},     {"microsoft-cp1251", true, 0x0502},
        {"utf-8", false, 0},          {"ISCII-DEVANAGARI", false, 0}, {"ISO8859-11", false, 0},
        {"UTF-8 ", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For unknown names only the returned flag is checked; the encoding left in this variable
        // is never compared.
        uint32_t encoding = 0;
        EXPECT_EQ(EncodingForDictionary(c.name, encoding), c.known);
        if (c.known) {
            EXPECT_EQ(encoding, c.encoding);
        }
    }
}
