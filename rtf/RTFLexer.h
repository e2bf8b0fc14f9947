// Cuts RTF bytes into tokens (control words and symbols, braces, text runs, \'hh, \bin data); decodes nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class RTFLexer {
public:
    // Token kinds; the numbers are compared by every reader of tokens.
    enum Kind : int64_t {
        ControlWord = 0,
        ControlSymbol = 1,
        OpenGroup = 2,
        CloseGroup = 3,
        Text = 4,
        HexChar = 5,
        EndOfData = 6,
        Error = 7,
    };

    // A byte slice of the lexer's buffer.
    struct StringRef {
        int64_t offset = 0;
        int64_t length = 0;
    };

    struct Token {
        int64_t kind = 0;
        StringRef name;   // the word or symbol, backslash included
        StringRef data;   // parameter, text run, hex digits or \bin bytes
        StringRef source; // the whole token as read, leading line breaks included
    };

    // Control-word parameters are read into this range; longer digit runs saturate instead of overflowing.
    static constexpr int64_t kParameterMax = 2147483647;
    static constexpr int64_t kParameterMin = -2147483647 - 1;

    explicit RTFLexer(const QByteArray& text);

    // The bytes of a slice. Throws OutOfBoundsException for a slice outside the buffer.
    QByteArray GetData(const StringRef& ref) const;
    // The bytes of a slice as text, one character per byte.
    QString GetText(const StringRef& ref) const;
    // The slice read as a decimal parameter: optional '-', then digits; empty or a lone '-' gives 0.
    // Saturates to [kParameterMin, kParameterMax].
    int64_t numberValue(const StringRef& ref) const;

    // Reads the next token; answers false at the end of the data and for a trailing backslash.
    bool NextToken(Token& token);
    // Steps back so that `token` is read again. Throws RuntimeException for a token outside the buffer.
    void Rewind(const Token& token);

    int64_t offset() const { return mOffset; }
    int64_t size() const { return mSize; }

private:
    void ProcessControlWord(Token& token);
    void ProcessCharsetValue(Token& token);
    void ProcessText(Token& token);
    void ProcessBinaryData(Token& token);
    void checkSlice(const StringRef& ref) const;

    QByteArray mBufferObject; // our own copy of the input bytes
    const char* mBuffer = nullptr;
    int64_t mOffset = 0; // invariant: 0 <= mOffset <= mSize
    int64_t mSize = 0;
};
