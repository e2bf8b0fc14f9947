// The host encoding that a dictionary's encoding name selects.
#include "DictionaryEncoding.h"

#include "GlossmarkPluginApi.h"

bool EncodingForDictionary(const std::string& name, uint32_t& encoding)
{
    // Each row pairs a dictionary's encoding name with a host encoding constant. The empty name
    // maps to ISO-8859-1, and Create passes the empty name when Hunspell reports no encoding.
    static const struct {
        const char* name;
        uint32_t encoding;
    } kEncodings[] = {
        {"", GM_ENCODING_ISO_8859_1},
        {"UTF-8", GM_ENCODING_UTF8},
        {"ISO8859-1", GM_ENCODING_ISO_8859_1},
        {"ISO8859-2", GM_ENCODING_ISO_8859_2},
        {"ISO8859-3", GM_ENCODING_ISO_8859_3},
        {"ISO8859-4", GM_ENCODING_ISO_8859_4},
        {"ISO8859-5", GM_ENCODING_ISO_8859_5},
        {"ISO8859-6", GM_ENCODING_ISO_8859_6},
        {"ISO8859-7", GM_ENCODING_ISO_8859_7},
        {"ISO8859-8", GM_ENCODING_ISO_8859_8},
        {"ISO8859-9", GM_ENCODING_ISO_8859_9},
        {"ISO8859-10", GM_ENCODING_ISO_8859_10},
        {"ISO8859-13", GM_ENCODING_ISO_8859_13},
        {"ISO8859-14", GM_ENCODING_ISO_8859_14},
        {"ISO8859-15", GM_ENCODING_ISO_8859_15},
        {"KOI8-R", GM_ENCODING_KOI8_R},
        {"microsoft-cp1251", GM_ENCODING_WINDOWS_1251},
    };
    // Linear scan over the 17 rows, where the first exact match wins. Case matters, so "utf-8"
    // finds no row and false is returned with `encoding` left untouched.
    for (const auto& row : kEncodings) {
        if (name == row.name) {
            encoding = row.encoding;
            return true;
        }
    }
    return false;
}
