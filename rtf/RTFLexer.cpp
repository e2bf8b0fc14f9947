// Cuts RTF bytes into tokens (control words and symbols, braces, text runs, \'hh, \bin data); decodes nothing.
#include "RTFLexer.h"

#include "RuntimeException.h"

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isLetter(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A control word has at most this many letters; later letters start a text run.
constexpr int64_t kMaxWordLetters = 32;

} // namespace

RTFLexer::RTFLexer(const QByteArray& text)
    : mBufferObject(text)
{
    mBufferObject.detach();
    mBuffer = mBufferObject.constData();
    mSize = mBufferObject.size();
}

void RTFLexer::checkSlice(const StringRef& ref) const
{
    if (ref.offset < 0 || ref.length < 0 || ref.offset > mSize || ref.length > mSize - ref.offset)
        throw OutOfBoundsException(QStringLiteral("slice outside the RTF buffer"));
}

QByteArray RTFLexer::GetData(const StringRef& ref) const
{
    checkSlice(ref);
    return QByteArray(mBuffer + ref.offset, qsizetype(ref.length));
}

QString RTFLexer::GetText(const StringRef& ref) const
{
    checkSlice(ref);
    return QString::fromLatin1(mBuffer + ref.offset, qsizetype(ref.length));
}

int64_t RTFLexer::numberValue(const StringRef& ref) const
{
    checkSlice(ref);
    const char* p = mBuffer + ref.offset;
    const char* end = p + ref.length;
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    int64_t value = 0; // accumulated as a magnitude, clamped once it leaves the parameter range
    const int64_t limit = negative ? -kParameterMin : kParameterMax;
    for (; p < end && isDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value >= limit) {
            value = limit;
            break;
        }
    }
    return negative ? -value : value;
}

bool RTFLexer::NextToken(Token& token)
{
    token = Token();
    token.kind = EndOfData;
    if (mOffset >= mSize)
        return false;
    token.source.offset = mOffset;

    while (mOffset < mSize && (mBuffer[mOffset] == '\r' || mBuffer[mOffset] == '\n'))
        ++mOffset;
    if (mOffset == mSize) {
        // Line breaks ran to the end: one empty text token.
        token.kind = Text;
        token.data = {mSize, 0};
        token.source.length = mOffset - token.source.offset;
        return true;
    }

    const char c = mBuffer[mOffset];
    if (c == '\\') {
        if (mOffset + 1 == mSize) {
            token.kind = Error;
            token.data = {mOffset, 1};
            mOffset = mSize;
            return false;
        }
        const char next = mBuffer[mOffset + 1];
        if (next == '\'') {
            ProcessCharsetValue(token);
        } else if (isLetter(next)) {
            // Some writers capitalise their own words («\ApplyBrkRules»): a word is a run of letters of
            // either case, so the rest of its name never turns into text.
            ProcessControlWord(token);
        } else {
            token.kind = ControlSymbol;
            token.name = {mOffset, 2};
            mOffset += 2;
        }
    } else if (c == '{') {
        token.kind = OpenGroup;
        ++mOffset;
    } else if (c == '}') {
        token.kind = CloseGroup;
        ++mOffset;
    } else {
        ProcessText(token);
    }
    token.source.length = mOffset - token.source.offset;
    return true;
}

void RTFLexer::ProcessControlWord(Token& token)
{
    const int64_t p = mOffset;
    token.kind = ControlWord;
    token.name.offset = p;
    mOffset = p + 1;
    while (mOffset < mSize && mOffset < p + 1 + kMaxWordLetters && isLetter(mBuffer[mOffset]))
        ++mOffset;
    token.name.length = mOffset - p;
    if (mOffset == mSize)
        return;

    token.data.offset = mOffset;
    if (mBuffer[mOffset] == '-')
        ++mOffset;
    while (mOffset < mSize && isDigit(mBuffer[mOffset]))
        ++mOffset;
    token.data.length = mOffset - token.data.offset;
    if (mOffset < mSize && mBuffer[mOffset] == ' ')
        ++mOffset;

    if (token.name.length == 4 && isLetter(mBuffer[p + 1], 'b') && isLetter(mBuffer[p + 2], 'i') &&
        isLetter(mBuffer[p + 3], 'n'))
        ProcessBinaryData(token);
}

void RTFLexer::ProcessBinaryData(Token& token)
{
    const int64_t count = numberValue(token.data);
    // A negative count or one past the end is malformed: the read position never moves backwards,
    // and the bytes that follow are read as ordinary tokens.
    if (count < 0 || count > mSize - mOffset) {
        token.kind = Error;
        return;
    }
    token.data = {mOffset, count};
    mOffset += count;
}

void RTFLexer::ProcessCharsetValue(Token& token)
{
    const int64_t p = mOffset;
    token.name = {p, 2};
    mOffset = p + 2;
    if (mSize - p < 4) {
        token.kind = Error;
        token.data = {p + 2, mSize - p - 2};
        mOffset = mSize;
    } else if (!isHexDigit(mBuffer[p + 2])) {
        token.kind = Error;
        token.data = {p + 2, 1};
        mOffset = p + 3;
    } else if (!isHexDigit(mBuffer[p + 3])) {
        token.kind = Error;
        token.data = {p + 3, 1};
        mOffset = p + 4;
    } else {
        token.kind = HexChar;
        token.data = {p + 2, 2};
        mOffset = p + 4;
    }
}

void RTFLexer::ProcessText(Token& token)
{
    token.kind = Text;
    token.data.offset = mOffset;
    while (mOffset < mSize) {
        const char c = mBuffer[mOffset];
        if (c == '\n' || c == '\r' || c == '\\' || c == '{' || c == '}')
            break;
        ++mOffset;
    }
    token.data.length = mOffset - token.data.offset;
}

void RTFLexer::Rewind(const Token& token)
{
    if (token.source.offset < 0 || token.source.offset >= mSize)
        throw RuntimeException();
    mOffset = token.source.offset;
}
