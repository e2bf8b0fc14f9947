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
    // The Wingdings and Zapf Dingbats fonts' own character sets, read into the Unicode characters they draw.
    static RTFEncoding wingdings();
    static RTFEncoding zapfDingbats();
    // The character set of a symbol font (\fcharset2) by its name: Symbol, Wingdings or Zapf Dingbats (their
    // usual names, compared without regard to case and blanks) have their own; any other symbol font keeps
    // each character's code (read as code page 1252, so no byte becomes a control character).
    static RTFEncoding symbolFont(const QString& fontName);
    // Text set in font `fontName` as a document that stores Unicode writes it: when the font is a symbol font
    // with a table here, each character in the range of its bytes (U+0020 to U+00FF) or in the private range
    // that stands for them (U+F020 to U+F0FF) becomes the character the font shows; other characters, and
    // the text of any other font, are answered unchanged.
    static QString symbolText(const QString& text, const QString& fontName);
    // The Unicode character that the Symbol font draws for `byte`; U+FFFD for a byte without a glyph.
    static char32_t symbolCharacter(unsigned char byte);
    // The character that one byte of this encoding stands for; U+FFFD for a byte without one.
    char32_t character(unsigned char byte) const;

    bool isNone() const { return m_name.isEmpty(); }
    // True for the encodings of the symbol fonts that have a table here (Symbol, Wingdings, Zapf Dingbats).
    bool isSymbolTable() const { return table() != nullptr; }
    // The decoder's name, empty for none.
    const QByteArray& name() const { return m_name; }

    // The bytes decoded; bytes that are not valid in the encoding become U+FFFD. None decodes to "".
    QString decode(const QByteArray& bytes) const;

    bool operator==(const RTFEncoding& other) const { return m_name == other.m_name; }

private:
    explicit RTFEncoding(QByteArray name) : m_name(std::move(name)) {}
    static RTFEncoding ifAvailable(const char* name);

    // The table of a symbol font's encoding (224 characters for the bytes 0x20 to 0xFF); null for others.
    const char32_t* table() const;

    QByteArray m_name; // the iconv name, or the name of a symbol font's table; empty means no decoder
};
