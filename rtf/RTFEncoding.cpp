// Text encodings of RTF text by Windows/DOS code page or Mac text encoding, each with an iconv decoder.
#include "RTFEncoding.h"

#include "Text.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <string>

namespace {

const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

// One open converter per encoding and thread: iconv_open is not free and a reading decodes many runs.
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (auto& entry : m_converters)
            if (entry.second != kInvalid)
                iconv_close(entry.second);
    }
    iconv_t get(const QByteArray& name)
    {
        const std::string key = name.toStdString();
        auto it = m_converters.find(key);
        if (it == m_converters.end())
            it = m_converters.emplace(key, iconv_open("UTF-32LE", key.c_str())).first;
        return it->second;
    }

private:
    std::map<std::string, iconv_t> m_converters;
};

ConverterCache& cache()
{
    thread_local ConverterCache instance;
    return instance;
}

const char* codePageName(int64_t codePage)
{
    switch (codePage) {
    case 437: return "CP437";
    case 850: return "CP850";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "CP1361";
    default: return nullptr;
    }
}

// The Mac encodings that have a decoder here; the CJK ones are read with the standard encodings they extend.
const char* macName(int64_t base)
{
    switch (base) {
    case 0: return "MACINTOSH";
    case 1: return "SHIFT_JIS";
    case 2: return "BIG5";
    case 3: return "EUC-KR";
    case 7: return "MAC-CYRILLIC";
    case 25: return "EUC-CN";
    case 29: return "MAC-CENTRALEUROPE";
    case 37: return "MAC-IS";
    default: return nullptr;
    }
}

// Not an iconv name: the Symbol font is decoded through kSymbolTable.
const char kSymbolName[] = "Symbol font";

// The characters the Symbol font draws for the bytes 0x20 to 0xFF; 0 where it draws nothing.
// Bytes below 0x20 stand for themselves.
constexpr char32_t kSymbolTable[224] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C,
    0x2212, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C,
    0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B,
    0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234,
    0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB,
    0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C,
    0x007D, 0x223C, 0,
    // 0x80, 0x90: no glyphs
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190,
    0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026,
    0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282,
    0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0,
    0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7,
    0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB,
    0x23AC, 0x23AD, 0,
};

} // namespace

RTFEncoding RTFEncoding::symbol()
{
    return RTFEncoding(QByteArray(kSymbolName));
}

char32_t RTFEncoding::symbolCharacter(unsigned char byte)
{
    if (byte < 0x20)
        return char32_t(byte);
    const char32_t c = kSymbolTable[byte - 0x20];
    return c == 0 ? U'\uFFFD' : c;
}

RTFEncoding RTFEncoding::ifAvailable(const char* name)
{
    if (!name)
        return RTFEncoding();
    const QByteArray n(name);
    if (cache().get(n) == kInvalid)
        return RTFEncoding();
    return RTFEncoding(n);
}

RTFEncoding RTFEncoding::codePage(int64_t cp)
{
    return ifAvailable(codePageName(cp));
}

RTFEncoding RTFEncoding::macintosh(int64_t base)
{
    return ifAvailable(macName(base));
}

QString RTFEncoding::decode(const QByteArray& bytes) const
{
    if (isNone() || bytes.isEmpty())
        return QString();
    if (m_name == kSymbolName) {
        std::u32string out;
        out.reserve(size_t(bytes.size()));
        for (const char byte : bytes)
            out.push_back(symbolCharacter(static_cast<unsigned char>(byte)));
        return Text::fromU32(out);
    }
    iconv_t cd = cache().get(m_name);
    if (cd == kInvalid)
        return QString();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    std::u32string out;
    out.reserve(size_t(bytes.size()));
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char32_t buffer[256];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof(buffer);
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int err = errno;
        out.append(buffer, (sizeof(buffer) - outLeft) / sizeof(char32_t));
        if (result != size_t(-1))
            break;
        if (err == E2BIG)
            continue;
        // An invalid or incomplete sequence: one replacement character for its first byte, then go on.
        out.push_back(U'\uFFFD');
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof(buffer);
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, (sizeof(buffer) - outLeft) / sizeof(char32_t));
    return Text::fromU32(out);
}
