// Text encodings of RTF text by Windows/DOS code page or Mac text encoding, each with an iconv decoder.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class RTFEncoding {
public:
    // No encoding: text in it cannot be decoded.
    RTFEncoding() = default;

    // A Windows or DOS code page (1252, 437, 850, 932, 1250 …). A code page without a decoder is none.
    static RTFEncoding codePage(int64_t codePage);
    // A Mac OS text encoding by its base value (0 Roman, 1 Japanese, 7 Cyrillic …). None without a decoder.
    static RTFEncoding macintosh(int64_t base);
    // The Symbol font's own character set (Greek letters, mathematical signs, the list bullet at 0xB7), read
    // into the Unicode characters that it draws.
    static RTFEncoding symbol();
    // The Unicode character that the Symbol font draws for `byte`; U+FFFD for a byte without a glyph.
    static char32_t symbolCharacter(unsigned char byte);

    bool isNone() const { return m_name.isEmpty(); }
    // The decoder's name, empty for none.
    const QByteArray& name() const { return m_name; }

    // The bytes decoded; bytes that are not valid in the encoding become U+FFFD. None decodes to "".
    QString decode(const QByteArray& bytes) const;

    bool operator==(const RTFEncoding& other) const { return m_name == other.m_name; }

private:
    explicit RTFEncoding(QByteArray name) : m_name(std::move(name)) {}
    static RTFEncoding ifAvailable(const char* name);

    QByteArray m_name; // the iconv name, or kSymbolName for the table of symbol(); empty means no decoder
};
