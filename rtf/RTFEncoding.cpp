// Text encodings of RTF text by Windows/DOS code page or Mac text encoding, each with an iconv decoder.
#include "RTFEncoding.h"

#include "Text.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <string>

namespace {

// The value iconv_open returns on failure; every converter handle is compared against it before
// use.
const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

// One open converter per encoding and thread: iconv_open is not free and a reading decodes many runs.
class ConverterCache {
public:
    // Failed opens are cached as kInvalid as well, so only real handles are closed. Each handle is
    // closed exactly once, when the owning thread's cache is destroyed.
    ~ConverterCache()
    {
        for (auto& entry : m_converters)
            if (entry.second != kInvalid)
                iconv_close(entry.second);
    }
    // Opens a converter from encoding `name` to UTF-32LE on the first request and returns the same
    // handle afterwards. A failed open is stored too, so an unsupported name gets kInvalid on
    // every later call without iconv_open being called again.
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

// The cache is per thread because an iconv handle carries conversion state between calls. Sharing
// one handle across threads would mix the state of unrelated decodes.
ConverterCache& cache()
{
    thread_local ConverterCache instance;
    return instance;
}

// Maps a code page number to its iconv name; an unlisted number gives nullptr, which ifAvailable
// turns into the no-encoding value.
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
    // A base value missing here gives nullptr, and macintosh() then answers the no-encoding value.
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


// The characters the Wingdings font draws for the bytes 0x20 to 0xFF; 0 where Unicode has no character for
// its glyph.
constexpr char32_t kWingdingsTable[224] = {
    // 0x20
    0x0020, 0x1F589, 0x2702, 0x2701, 0x1F453, 0x1F56D, 0x1F56E, 0x1F56F, 0x1F57F, 0x2706, 0x1F582, 0x1F583,
    0x1F4EA, 0x1F4EB, 0x1F4EC, 0x1F4ED,
    // 0x30
    0x1F4C1, 0x1F4C2, 0x1F4C4, 0x1F5CF, 0x1F5D0, 0x1F5C4, 0x231B, 0x1F5AE, 0x1F5B0, 0x1F5B2, 0x1F5B3,
    0x1F5B4, 0x1F5AB, 0x1F5AC, 0x2707, 0x270D,
    // 0x40
    0x1F58E, 0x270C, 0x1F58F, 0x1F44D, 0x1F44E, 0x261C, 0x261E, 0x261D, 0x261F, 0x1F590, 0x263A, 0x1F610,
    0x2639, 0x1F4A3, 0x2620, 0x1F3F3,
    // 0x50
    0x1F3F1, 0x2708, 0x263C, 0x1F4A7, 0x2744, 0x1F546, 0x271E, 0x1F548, 0x2720, 0x2721, 0x262A, 0x262F,
    0x0950, 0x2638, 0x2648, 0x2649,
    // 0x60
    0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651, 0x2652, 0x2653, 0x1F670, 0x1F675,
    0x25CF, 0x1F53E, 0x25A0, 0x25A1,
    // 0x70
    0x1F790, 0x2751, 0x2752, 0x2B27, 0x29EB, 0x25C6, 0x2756, 0x2B25, 0x2327, 0x2BB9, 0x2318, 0x1F3F5,
    0x1F3F6, 0x1F676, 0x1F677, 0,
    // 0x80
    0x24EA, 0x2460, 0x2461, 0x2462, 0x2463, 0x2464, 0x2465, 0x2466, 0x2467, 0x2468, 0x2469, 0x24FF,
    0x2776, 0x2777, 0x2778, 0x2779,
    // 0x90
    0x277A, 0x277B, 0x277C, 0x277D, 0x277E, 0x277F, 0x1F662, 0x1F660, 0x1F661, 0x1F663, 0x1F65E, 0x1F65C,
    0x1F65D, 0x1F65F, 0x00B7, 0x2022,
    // 0xA0
    0x25AA, 0x26AA, 0x1F786, 0x1F788, 0x25C9, 0x25CE, 0x1F53F, 0x25AA, 0x25FB, 0x1F7C2, 0x2726, 0x2605,
    0x2736, 0x2734, 0x2739, 0x2735,
    // 0xB0
    0x2BD0, 0x2316, 0x27E1, 0x2311, 0x2BD1, 0x272A, 0x2730, 0x1F550, 0x1F551, 0x1F552, 0x1F553, 0x1F554,
    0x1F555, 0x1F556, 0x1F557, 0x1F558,
    // 0xC0
    0x1F559, 0x1F55A, 0x1F55B, 0x2BB0, 0x2BB1, 0x2BB2, 0x2BB3, 0x2BB4, 0x2BB5, 0x2BB6, 0x2BB7, 0x1F66A,
    0x1F66B, 0x1F655, 0x1F654, 0x1F657,
    // 0xD0
    0x1F656, 0x1F650, 0x1F651, 0x1F652, 0x1F653, 0x232B, 0x2326, 0x2B98, 0x2B9A, 0x2B99, 0x2B9B, 0x2B88,
    0x2B8A, 0x2B89, 0x2B8B, 0x1F868,
    // 0xE0
    0x1F86A, 0x1F869, 0x1F86B, 0x1F86C, 0x1F86D, 0x1F86F, 0x1F86E, 0x1F878, 0x1F87A, 0x1F879, 0x1F87B,
    0x1F87C, 0x1F87D, 0x1F87F, 0x1F87E, 0x21E6,
    // 0xF0
    0x21E8, 0x21E7, 0x21E9, 0x2B04, 0x21F3, 0x2B01, 0x2B00, 0x2B03, 0x2B02, 0x1F8AC, 0x1F8AD, 0x1F5F6,
    0x2714, 0x1F5F7, 0x1F5F9, 0,
};

// The characters the Zapf Dingbats font draws for the bytes 0x20 to 0xFF; 0 where it draws nothing.
constexpr char32_t kZapfDingbatsTable[224] = {
    // 0x20
    0x0020, 0x2701, 0x2702, 0x2703, 0x2704, 0x260E, 0x2706, 0x2707, 0x2708, 0x2709, 0x261B, 0x261E,
    0x270C, 0x270D, 0x270E, 0x270F,
    // 0x30
    0x2710, 0x2711, 0x2712, 0x2713, 0x2714, 0x2715, 0x2716, 0x2717, 0x2718, 0x2719, 0x271A, 0x271B,
    0x271C, 0x271D, 0x271E, 0x271F,
    // 0x40
    0x2720, 0x2721, 0x2722, 0x2723, 0x2724, 0x2725, 0x2726, 0x2727, 0x2605, 0x2729, 0x272A, 0x272B,
    0x272C, 0x272D, 0x272E, 0x272F,
    // 0x50
    0x2730, 0x2731, 0x2732, 0x2733, 0x2734, 0x2735, 0x2736, 0x2737, 0x2738, 0x2739, 0x273A, 0x273B,
    0x273C, 0x273D, 0x273E, 0x273F,
    // 0x60
    0x2740, 0x2741, 0x2742, 0x2743, 0x2744, 0x2745, 0x2746, 0x2747, 0x2748, 0x2749, 0x274A, 0x274B,
    0x25CF, 0x274D, 0x25A0, 0x274F,
    // 0x70
    0x2750, 0x2751, 0x2752, 0x25B2, 0x25BC, 0x25C6, 0x2756, 0x25D7, 0x2758, 0x2759, 0x275A, 0x275B,
    0x275C, 0x275D, 0x275E, 0,
    // 0x80
    0x2768, 0x2769, 0x276A, 0x276B, 0x276C, 0x276D, 0x276E, 0x276F, 0x2770, 0x2771, 0x2772, 0x2773,
    0x2774, 0x2775, 0, 0,
    // 0x90: no glyphs
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0, 0x2761, 0x2762, 0x2763, 0x2764, 0x2765, 0x2766, 0x2767, 0x2663, 0x2666, 0x2665, 0x2660, 0x2460,
    0x2461, 0x2462, 0x2463,
    // 0xB0
    0x2464, 0x2465, 0x2466, 0x2467, 0x2468, 0x2469, 0x2776, 0x2777, 0x2778, 0x2779, 0x277A, 0x277B,
    0x277C, 0x277D, 0x277E, 0x277F,
    // 0xC0
    0x2780, 0x2781, 0x2782, 0x2783, 0x2784, 0x2785, 0x2786, 0x2787, 0x2788, 0x2789, 0x278A, 0x278B,
    0x278C, 0x278D, 0x278E, 0x278F,
    // 0xD0
    0x2790, 0x2791, 0x2792, 0x2793, 0x2794, 0x2192, 0x2194, 0x2195, 0x2798, 0x2799, 0x279A, 0x279B,
    0x279C, 0x279D, 0x279E, 0x279F,
    // 0xE0
    0x27A0, 0x27A1, 0x27A2, 0x27A3, 0x27A4, 0x27A5, 0x27A6, 0x27A7, 0x27A8, 0x27A9, 0x27AA, 0x27AB,
    0x27AC, 0x27AD, 0x27AE, 0x27AF,
    // 0xF0
    0, 0x27B1, 0x27B2, 0x27B3, 0x27B4, 0x27B5, 0x27B6, 0x27B7, 0x27B8, 0x27B9, 0x27BA, 0x27BB, 0x27BC,
    0x27BD, 0x27BE, 0,
};

// Like kSymbolName, these are only markers that table() compares m_name against. They never reach
// iconv_open, because the factories build them directly and decode takes the table path first.
const char kWingdingsName[] = "Wingdings font";
const char kZapfDingbatsName[] = "Zapf Dingbats font";

// A font name without blanks, in lower case: "ITC Zapf Dingbats" and "ZapfDingbatsITC" compare alike.
QString compactName(const QString& name)
{
    // Drops whitespace, '-' and '_' and lower-cases the rest, so "ITC Zapf-Dingbats" becomes
    // "itczapfdingbats".
    QString compact;
    for (const QChar c : name)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            compact += c.toLower();
    return compact;
}

} // namespace

RTFEncoding RTFEncoding::symbol()
{
    return RTFEncoding(QByteArray(kSymbolName));
}

RTFEncoding RTFEncoding::wingdings()
{
    return RTFEncoding(QByteArray(kWingdingsName));
}

RTFEncoding RTFEncoding::zapfDingbats()
{
    return RTFEncoding(QByteArray(kZapfDingbatsName));
}

RTFEncoding RTFEncoding::symbolFont(const QString& fontName)
{
    // For example, "Symbol MT" compacts to "symbolmt" and matches the first group.
    const QString name = compactName(fontName);
    if (name == QLatin1String("symbol") || name == QLatin1String("symbolmt") ||
        name == QLatin1String("standardsymbolsl") || name == QLatin1String("standardsymbolsps"))
        return symbol();
    if (name == QLatin1String("wingdings"))
        return wingdings();
    if (name == QLatin1String("zapfdingbats") || name == QLatin1String("itczapfdingbats") ||
        name == QLatin1String("zapfdingbatsitc") || name == QLatin1String("itczapfdingbatsstd") ||
        name == QLatin1String("dingbats"))
        return zapfDingbats();
    // Any other symbol font keeps its byte values through code page 1252. If iconv has no CP1252,
    // this is the no-encoding value.
    return codePage(1252);
}

const char32_t* RTFEncoding::table() const
{
    // Compares contents, not pointers, so a copied RTFEncoding still finds its table.
    if (m_name == kSymbolName)
        return kSymbolTable;
    if (m_name == kWingdingsName)
        return kWingdingsTable;
    if (m_name == kZapfDingbatsName)
        return kZapfDingbatsTable;
    return nullptr;
}

QString RTFEncoding::symbolText(const QString& text, const QString& fontName)
{
    // Empty text is returned before the font name is looked at.
    if (text.isEmpty())
        return text;
    const RTFEncoding encoding = symbolFont(fontName);
    // Fonts without a table, including the code page 1252 fallback, leave the text as it is.
    if (!encoding.isSymbolTable())
        return text;
    std::u32string characters = Text::toU32(text);
    for (char32_t& c : characters) {
        // Both ranges are reduced to their low byte, so U+0041 and U+F041 both become byte 0x41.
        // Characters outside them, such as controls below U+0020 or U+0100, are kept. A table
        // entry of 0 makes an in-range character U+FFFD.
        if ((c >= 0x20 && c <= 0xFF) || (c >= 0xF020 && c <= 0xF0FF))
            c = encoding.character(static_cast<unsigned char>(c & 0xFF));
    }
    return Text::fromU32(characters);
}

char32_t RTFEncoding::symbolCharacter(unsigned char byte)
{
    return symbol().character(byte);
}

char32_t RTFEncoding::character(unsigned char byte) const
{
    // Table fonts index with byte - 0x20, so bytes 0x20 to 0xFF land on entries 0 to 223, matching
    // the 224 entries of each table.
    if (const char32_t* characters = table()) {
        // Bytes below 0x20 stand for themselves.
        if (byte < 0x20)
            return char32_t(byte);
        const char32_t c = characters[byte - 0x20];
        return c == 0 ? U'\uFFFD' : c;
    }
    // Other encodings decode the single byte through iconv. Anything but exactly one resulting
    // character gives U+FFFD: a lone lead byte of a two-byte code page, an invalid byte, or the
    // empty result of the no-encoding value.
    const std::u32string decoded = Text::toU32(decode(QByteArray(1, char(byte))));
    return decoded.size() == 1 ? decoded.front() : U'\uFFFD';
}

// Availability is tested by opening the converter through this thread's cache. On success the
// handle stays cached, so a later decode on the same thread reuses it.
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
    // Both the no-encoding value and empty input produce an empty QString, never replacement
    // characters.
    if (isNone() || bytes.isEmpty())
        return QString();
    // Symbol-table encodings never touch iconv: each byte is mapped on its own through
    // character().
    if (table()) {
        std::u32string out;
        out.reserve(size_t(bytes.size()));
        for (const char byte : bytes)
            out.push_back(character(static_cast<unsigned char>(byte)));
        return Text::fromU32(out);
    }
    // The cache is per thread, so the first decode on a new thread opens the converter again. If
    // that open fails, the result is empty.
    iconv_t cd = cache().get(m_name);
    if (cd == kInvalid)
        return QString();
    // The handle is reused across calls, so its shift state is reset first. Otherwise state left
    // by an earlier decode could change how these bytes are read.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    std::u32string out;
    out.reserve(size_t(bytes.size()));
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    // Output is gathered in chunks of 256 UTF-32 units; a longer result takes several rounds of
    // the loop.
    char32_t buffer[256];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof(buffer);
        // iconv advances `in` and `outPtr` past what it converted, even when it fails. errno is
        // saved at once because later calls may change it.
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int err = errno;
        // Converted characters are appended before the result is checked, so output produced ahead
        // of an error or a full buffer is kept.
        out.append(buffer, (sizeof(buffer) - outLeft) / sizeof(char32_t));
        // Success means iconv consumed all the remaining input.
        if (result != size_t(-1))
            break;
        // E2BIG only means the chunk filled up; the loop goes round with an empty buffer, resuming
        // where iconv stopped.
        if (err == E2BIG)
            continue;
        // An invalid or incomplete sequence: one replacement character for its first byte, then go on.
        out.push_back(U'\uFFFD');
        // Skips one byte and resets state so decoding resumes at the next byte. For example, "A",
        // a byte the encoding rejects, then "B" gives A, U+FFFD, B.
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof(buffer);
    // Calling iconv with null input writes any bytes needed to close a shift state, so stateful
    // encodings end cleanly.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, (sizeof(buffer) - outLeft) / sizeof(char32_t));
    return Text::fromU32(out);
}
