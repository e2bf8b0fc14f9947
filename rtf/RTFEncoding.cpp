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

} // namespace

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
