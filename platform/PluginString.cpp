// A host string: bytes in one text encoding, and the conversions between the encodings the host knows.
#include "PluginString.h"

#include <QList>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// Encodings beyond UTF-8, UTF-16 and Latin-1 go through iconv under these names.
const char* iconvName(uint32_t encoding)
{
    // Any encoding not listed here yields nullptr, which decode and encode report as an unknown
    // encoding.
    switch (encoding) {
    case GM_ENCODING_ISO_8859_2: return "ISO-8859-2";
    case GM_ENCODING_ISO_8859_3: return "ISO-8859-3";
    case GM_ENCODING_ISO_8859_4: return "ISO-8859-4";
    case GM_ENCODING_ISO_8859_5: return "ISO-8859-5";
    case GM_ENCODING_ISO_8859_6: return "ISO-8859-6";
    case GM_ENCODING_ISO_8859_7: return "ISO-8859-7";
    case GM_ENCODING_ISO_8859_8: return "ISO-8859-8";
    case GM_ENCODING_ISO_8859_9: return "ISO-8859-9";
    case GM_ENCODING_ISO_8859_10: return "ISO-8859-10";
    case GM_ENCODING_ISO_8859_13: return "ISO-8859-13";
    case GM_ENCODING_ISO_8859_14: return "ISO-8859-14";
    case GM_ENCODING_ISO_8859_15: return "ISO-8859-15";
    case GM_ENCODING_KOI8_R: return "KOI8-R";
    case GM_ENCODING_WINDOWS_1251: return "CP1251";
    default: return nullptr;
    }
}

// The byte count of the UTF-8 sequence this byte leads, so that encode skips a whole unconvertible
// character and writes one "?".
int utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // A continuation byte or an invalid lead counts as one byte, so the skip always advances.
    return 1;
}

// Converts with iconv; at input it cannot convert it appends `replacement` and skips `skip(input)` bytes.
template <typename Skip>
std::optional<QByteArray> convert(const char* from, const char* to, const QByteArray& input,
                                  const QByteArray& replacement, Skip skip)
{
    // iconv_open takes the target encoding first, the source second.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray output;
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        // What was converted before a stop is kept, so the text before a bad byte survives.
        output.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        // E2BIG only means the buffer is full; the loop drains it and carries on from where iconv
        // stopped.
        if (done != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or a sequence cut short at the end (EINVAL)
        output.append(replacement);
        // The skip is clamped to what is left. For example, a 3-byte UTF-8 lead with only 2 bytes
        // remaining skips those 2 and ends the loop.
        const size_t n = std::min(inLeft, skip(static_cast<unsigned char>(*in)));
        in += n;
        inLeft -= n;
    }
    iconv_close(cd);
    return output;
}

} // namespace

PluginString::PluginString(const PluginClass* cls, QByteArray bytes, uint32_t encoding)
    : PluginObject(cls)
    , m_bytes(std::move(bytes))
    , m_encoding(encoding)
{
}

// An unknown encoding reads as an empty QString.
QString PluginString::text() const { return decode(m_bytes, m_encoding).value_or(QString()); }

bool PluginString::isKnownEncoding(uint32_t encoding)
{
    return encoding == GM_ENCODING_UTF8 || encoding == GM_ENCODING_UTF16 || encoding == GM_ENCODING_ISO_8859_1
        || iconvName(encoding);
}

std::optional<QString> PluginString::decode(const QByteArray& bytes, uint32_t encoding)
{
    switch (encoding) {
    case GM_ENCODING_UTF8: return QString::fromUtf8(bytes);
    case GM_ENCODING_ISO_8859_1: return QString::fromLatin1(bytes);
    case GM_ENCODING_UTF16:
        // The bytes are taken as UTF-16 units in the machine's byte order; an odd last byte is
        // dropped (5 bytes give 2 units).
        return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    default: break;
    }
    const char* name = iconvName(encoding);
    if (!name)
        return std::nullopt;
    // Every byte of these single-byte encodings stands alone, so one bad byte is skipped at a time.
    const auto utf8 = convert(name, "UTF-8", bytes, QByteArray("\xEF\xBF\xBD"), [](unsigned char) { return size_t(1); });
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

std::optional<QByteArray> PluginString::encode(const QString& text, uint32_t encoding)
{
    switch (encoding) {
    case GM_ENCODING_UTF8: return text.toUtf8();
    case GM_ENCODING_ISO_8859_1: {
        // One "?" per missing character, also for one above U+FFFF.
        QByteArray bytes;
        // Working on UCS-4 code points means a character above U+FFFF, stored as a surrogate pair,
        // yields a single "?" rather than two.
        for (const uint c : text.toUcs4())
            bytes.append(c < 0x100 ? static_cast<char>(c) : '?');
        return bytes;
    }
    case GM_ENCODING_UTF16:
        // The QString's own UTF-16 units are copied in the machine's byte order, two bytes each,
        // with no byte-order mark.
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    default: break;
    }
    const char* name = iconvName(encoding);
    if (!name)
        return std::nullopt;
    return convert("UTF-8", name, text.toUtf8(), QByteArray("?"),
                   [](unsigned char lead) { return size_t(utf8SequenceLength(lead)); });
}
