// Tests of the RTF lexer: token kinds, slices, malformed input.
#include "RTFLexer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A token reduced to its kind and the bytes of its name and data slices, so expected tokens can be
// compared with ==.
struct Tok {
    int64_t kind;
    QByteArray name;
    QByteArray data;
    bool operator==(const Tok&) const = default;
};

// gtest uses this to print a failing vector of tokens.
std::ostream& operator<<(std::ostream& os, const Tok& t)
{
    return os << "{" << t.kind << " '" << t.name.toStdString() << "' '" << t.data.toStdString() << "'}";
}

// Every token until NextToken answers false, then the final token as a last entry with kind negated-1
// when it is not the plain end of data.
std::vector<Tok> lex(const QByteArray& text, int64_t* lastKind = nullptr)
{
    RTFLexer lexer(text);
    std::vector<Tok> out;
    RTFLexer::Token t;
    // NextToken fills t even on the call that returns false, so after the loop t holds the final
    // kind.
    while (lexer.NextToken(t))
        out.push_back({t.kind, lexer.GetData(t.name), lexer.GetData(t.data)});
    if (lastKind)
        *lastKind = t.kind;
    return out;
}

using K = RTFLexer::Kind;

} // namespace

TEST(RTFLexer, TokenKindsKeepTheirNumbers)
{
    // Tok stores kinds as plain int64_t, so these tests pin the numbering that the kind constants
    // compare against.
    EXPECT_EQ(RTFLexer::ControlWord, 0);
    EXPECT_EQ(RTFLexer::ControlSymbol, 1);
    EXPECT_EQ(RTFLexer::OpenGroup, 2);
    EXPECT_EQ(RTFLexer::CloseGroup, 3);
    EXPECT_EQ(RTFLexer::Text, 4);
    EXPECT_EQ(RTFLexer::HexChar, 5);
    EXPECT_EQ(RTFLexer::EndOfData, 6);
    EXPECT_EQ(RTFLexer::Error, 7);
}

TEST(RTFLexer, CutsTextIntoTokens)
{
    struct Case {
        QByteArray input;
        std::vector<Tok> tokens;
        int64_t last;
    };
    const QByteArray word40(40, 'a');
    // Word names stop at 32 letters, and the rest of a longer run becomes text. \bin, also spelled
    // \BIN, takes its count of bytes after the blank as data; a count past the end, negative or
    // too large gives Error carrying the count text, and the following bytes are read as text. A
    // bad digit after \' gives Error holding that byte, and a trailing backslash makes the final
    // kind Error.
    const Case cases[] = {
        {"", {}, K::EndOfData},
        {"{\\rtf1\\ansi x}",
         {{K::OpenGroup, "", ""}, {K::ControlWord, "\\rtf", "1"}, {K::ControlWord, "\\ansi", ""},
          {K::Text, "", "x"}, {K::CloseGroup, "", ""}},
         K::EndOfData},
        {"\\fs-24", {{K::ControlWord, "\\fs", "-24"}}, K::EndOfData},
        {"\\li-x", {{K::ControlWord, "\\li", "-"}, {K::Text, "", "x"}}, K::EndOfData},
        {"\\par\nword", {{K::ControlWord, "\\par", ""}, {K::Text, "", "word"}}, K::EndOfData},
        // Only one blank is the delimiter; the second one is text.
        {"\\b  x", {{K::ControlWord, "\\b", ""}, {K::Text, "", " x"}}, K::EndOfData},
        {"\\" + word40, {{K::ControlWord, "\\" + QByteArray(32, 'a'), ""}, {K::Text, "", QByteArray(8, 'a')}},
         K::EndOfData},
        // A word may start with a capital; without the fix "\\Par" was the symbol "\\P" and the text "ar".
        {"\\Par", {{K::ControlWord, "\\Par", ""}}, K::EndOfData},
        {"\\ApplyBrkRules1 x", {{K::ControlWord, "\\ApplyBrkRules", "1"}, {K::Text, "", "x"}}, K::EndOfData},
        {"\\BIN2 {}x", {{K::ControlWord, "\\BIN", "{}"}, {K::Text, "", "x"}}, K::EndOfData},
        {"\\1\\:", {{K::ControlSymbol, "\\1", ""}, {K::ControlSymbol, "\\:", ""}}, K::EndOfData},
        {"\\pAR1", {{K::ControlWord, "\\pAR", "1"}}, K::EndOfData},
        {"\\'e9", {{K::HexChar, "\\'", "e9"}}, K::EndOfData},
        {"\\'g1", {{K::Error, "\\'", "g"}, {K::Text, "", "1"}}, K::EndOfData},
        {"\\'4g", {{K::Error, "\\'", "g"}}, K::EndOfData},
        {"\\'4", {{K::Error, "\\'", "4"}}, K::EndOfData},
        {"\\bin4 ab{}cd", {{K::ControlWord, "\\bin", "ab{}"}, {K::Text, "", "cd"}}, K::EndOfData},
        {"\\bin10 ab", {{K::Error, "\\bin", "10"}, {K::Text, "", "ab"}}, K::EndOfData},
        // A negative count never moves the read position backwards.
        {"\\bin-5 ab", {{K::Error, "\\bin", "-5"}, {K::Text, "", "ab"}}, K::EndOfData},
        {"\\bin99999999999999999999 ab", {{K::Error, "\\bin", "99999999999999999999"}, {K::Text, "", "ab"}},
         K::EndOfData},
        {"\\bin0 x", {{K::ControlWord, "\\bin", ""}, {K::Text, "", "x"}}, K::EndOfData},
        {"ab\\", {{K::Text, "", "ab"}}, K::Error},
        {"x\r\n\r\n", {{K::Text, "", "x"}, {K::Text, "", ""}}, K::EndOfData},
        {"\\\n\\{\\}\\\\\\~", {{K::ControlSymbol, "\\\n", ""}, {K::ControlSymbol, "\\{", ""},
                               {K::ControlSymbol, "\\}", ""}, {K::ControlSymbol, "\\\\", ""},
                               {K::ControlSymbol, "\\~", ""}},
         K::EndOfData},
        {QByteArray("a\0\tb\xff", 5), {{K::Text, "", QByteArray("a\0\tb\xff", 5)}}, K::EndOfData},
    };
    for (const Case& c : cases) {
        // -1 is no kind, so a missed write of the final kind shows up as a mismatch.
        int64_t last = -1;
        EXPECT_EQ(lex(c.input, &last), c.tokens) << c.input.toStdString();
        EXPECT_EQ(last, c.last) << c.input.toStdString();
    }
}

TEST(RTFLexer, SourceCoversLeadingLineBreaksAndTheDelimiter)
{
    // The first source slice includes the delimiting blank. The second starts at offset 5 and
    // keeps the leading "\r\n", which text data leaves out, as "\par\nword" shows.
    RTFLexer lexer("\\par \r\nword");
    RTFLexer::Token t;
    ASSERT_TRUE(lexer.NextToken(t));
    EXPECT_EQ(lexer.GetData(t.source), "\\par ");
    ASSERT_TRUE(lexer.NextToken(t));
    EXPECT_EQ(t.source.offset, 5);
    EXPECT_EQ(lexer.GetData(t.source), "\r\nword");
    // Past the end NextToken keeps returning false and keeps reporting EndOfData.
    EXPECT_FALSE(lexer.NextToken(t));
    EXPECT_FALSE(lexer.NextToken(t));
    EXPECT_EQ(t.kind, RTFLexer::EndOfData);
}

TEST(RTFLexer, RewindReadsTheSameTokenAgain)
{
    RTFLexer lexer("{\\b x}");
    RTFLexer::Token first;
    RTFLexer::Token second;
    ASSERT_TRUE(lexer.NextToken(first));
    ASSERT_TRUE(lexer.NextToken(second));
    // Rewinding to a token makes that token the next one read.
    lexer.Rewind(second);
    RTFLexer::Token again;
    ASSERT_TRUE(lexer.NextToken(again));
    EXPECT_EQ(lexer.GetData(again.name), "\\b");

    // A token outside the buffer is refused and the position stays.
    RTFLexer::Token outside;
    outside.source.offset = 100;
    EXPECT_ANY_THROW(lexer.Rewind(outside));
    RTFLexer empty("");
    // In an empty buffer even offset 0 lies outside.
    EXPECT_ANY_THROW(empty.Rewind(RTFLexer::Token()));
}

TEST(RTFLexer, ParametersSaturateInsteadOfOverflowing)
{
    struct Case {
        QByteArray input;
        int64_t value;
    };
    // numberValue clamps to the 32-bit signed range, and a bare sign or no digits gives 0.
    const Case cases[] = {
        {"\\fs24", 24}, {"\\fs", 0}, {"\\fs-", 0}, {"\\fs-24", -24},
        {"\\fs2147483647", 2147483647}, {"\\fs2147483648", 2147483647},
        {"\\fs99999999999999999999999999", 2147483647}, {"\\fs-99999999999999999999999", -2147483648LL},
    };
    for (const Case& c : cases) {
        RTFLexer lexer(c.input);
        RTFLexer::Token t;
        ASSERT_TRUE(lexer.NextToken(t));
        EXPECT_EQ(lexer.numberValue(t.data), c.value) << c.input.toStdString();
    }
}

TEST(RTFLexer, SlicesOutsideTheBufferAreRefused)
{
    RTFLexer lexer("abc");
    // Slices are {offset, length}; {2, 2} reaches past the three bytes and is refused.
    EXPECT_EQ(lexer.GetData({1, 2}), "bc");
    EXPECT_ANY_THROW(lexer.GetData({2, 2}));
    EXPECT_ANY_THROW(lexer.GetData({-1, 1}));
    EXPECT_ANY_THROW(lexer.GetText({0, -1}));
}
