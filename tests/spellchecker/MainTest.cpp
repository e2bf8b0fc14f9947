// The plug-in's registration, version, glue and range results, reached through the program's host.
#include "GlossmarkTestSupport.h"
#include "PluginHost.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

using namespace glossmark;

namespace {
const char* const kLow = "The start position passed to CheckSpelling must be greater than or equal to 1.";
const char* const kHigh = "The start position passed to CheckSpelling must be within the string's bounds.";
} // namespace

TEST(Main, VersionIs104)
{
    EXPECT_EQ(PluginHost::text(host().call(kVersion)), QStringLiteral("1.0.4"));
}

TEST(Main, RegistersExactlyTheDeclaredMethodsWithTheirFlags)
{
    // Given the loaded library, then every method is bound by its exact text, and only those.
    PluginHost& h = host();
    const struct {
        const char* key;
        uint32_t flags;
        bool shared;
    } cases[] = {
        {kCheckSpelling, 4, false},          {kIsWordSpelledCorrectly, 4, false}, {kSuggestionsForWord, 4, false},
        {kIgnoreWord, 4, false},             {kLearnWord, 4, false},              {kUnlearnWord, 4, false},
        {kLoadUserDictionary, 4, false},     {kSaveUserDictionary, 4, false},     {kCreateSystemChecker, 0, true},
        {kCreateHunspellChecker, 4, true},   {kVersion, 4, true},
    };
    QStringList expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const PluginMethod* m = h.bind(QString::fromUtf8(c.key));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->flags, c.flags);
        EXPECT_EQ(m->shared, c.shared);
        expected << QString::fromUtf8(c.key);
    }
    QStringList bound = h.boundMethods();
    bound.sort();
    expected.sort();
    EXPECT_EQ(bound, expected);
    // Letter case is part of the text: "As String" is not "as String".
    EXPECT_EQ(h.bind(QStringLiteral("QRTSpellChecker.Version() As String")), nullptr);

    const PluginClass* range = h.findClass(QStringLiteral("QRTSpellCheckerRange"));
    ASSERT_NE(range, nullptr);
    ASSERT_EQ(range->properties.size(), 2u);
    EXPECT_EQ(range->properties[0].name, QStringLiteral("Start"));
    EXPECT_EQ(range->properties[1].name, QStringLiteral("Length"));
    EXPECT_EQ(range->flags, 4u);
}

TEST(Main, CheckSpellingStartBounds)
{
    Checker checker = Checker::hunspell();
    // "hello" has 5 characters: 5 is accepted, 6 is beyond; the start is tested before the text.
    const struct {
        const char* text;
        int64_t start;
        const char* error; // null: no exception and no misspelled word
    } cases[] = {
        {"", 1, nullptr},   {"", 0, kLow},        {"hello", 0, kLow},   {"hello", -5, kLow},
        {"hello", 5, nullptr}, {"hello", 6, kHigh}, {"", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start));
        if (c.error)
            EXPECT_RAISES(OutOfBoundsException, c.error, checker.check(QString::fromUtf8(c.text), c.start));
        else
            EXPECT_EQ(checker.check(QString::fromUtf8(c.text), c.start), std::nullopt);
    }
}

TEST(Main, CheckSpellingReportsCharacterRangesFromTheWholeText)
{
    Checker checker = Checker::hunspell();
    const struct {
        const char* text;
        std::optional<int64_t> start;
        int64_t expectedStart;
        int64_t expectedLength;
    } cases[] = {
        {"Cats eat zxqv.", {}, 10, 4},             // no start: searches from the first character
        {"Cats eat zxqv.", 7, 10, 4},              // counted from the text, not from `start`
        {"Cats eat zxqv.", 10, 10, 4},
        {"zxqv cats", 1, 1, 4},
        {"\xF0\x9F\x98\x80 zxqv", 1, 3, 4},        // a character above U+FFFF counts once
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80 cat zxqv", 4, 8, 4},
        {"it\xE2\x80\x99s zxqv", 1, 6, 4},         // a three-byte apostrophe counts once
        {"it\xE2\x80\x99s zxq\xC3\xA9v", 1, 6, 5}, // and so does a letter of two bytes inside the word
        // A dash, a symbol or an emoji standing alone is no word (it was reported misspelled before).
        {"Wait \xE2\x80\x94 what zxqv", 1, 13, 4},
        {"Price 5 \xE2\x82\xAC zxqv", 1, 11, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto range = checker.check(QString::fromUtf8(c.text), c.start);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->first, c.expectedStart);
        EXPECT_EQ(range->second, c.expectedLength);
    }
    // Past the last misspelled word nothing is found.
    EXPECT_EQ(checker.check(QStringLiteral("Cats eat zxqv."), 14), std::nullopt);
    // A start inside a word checks the rest of it.
    EXPECT_EQ(checker.check(QStringLiteral("Cats eat zxqv."), 11), std::make_pair(int64_t(11), int64_t(3)));
}

TEST(Main, RangePropertiesAreFields)
{
    Checker checker = Checker::hunspell();
    const PluginValue range = host().call(kCheckSpelling, {PluginValue::ofObject(host().newString("a zxqv"))}, checker.self);
    ASSERT_FALSE(range.isNil());
    PluginHost::setIntegerProperty(range.object, QStringLiteral("Start"), 99);
    EXPECT_EQ(PluginHost::integerProperty(range.object, QStringLiteral("Start")), 99);
    EXPECT_EQ(PluginHost::integerProperty(range.object, QStringLiteral("Length")), 4);
}

TEST(Main, HunspellFactoryRefusesNilFiles)
{
    PluginHost& h = host();
    const PluginValue file = PluginValue::ofObject(h.newFileItem(QStringLiteral("/usr/share/hunspell/en_US.dic")));
    EXPECT_RAISES(NilObjectException, "Dictionary file is Nil", h.call(kCreateHunspellChecker, {PluginValue(), file}));
    EXPECT_RAISES(NilObjectException, "Affix file is Nil", h.call(kCreateHunspellChecker, {file, PluginValue()}));
    EXPECT_RAISES(NilObjectException, "Dictionary file is Nil",
                  h.call(kCreateHunspellChecker, {PluginValue(), PluginValue()}));
    // Files that cannot be read make no checker and raise nothing (before, a checker with an empty
    // dictionary reported every word misspelled).
    const PluginValue missing = PluginValue::ofObject(h.newFileItem(QStringLiteral("/nonexistent/en_US.dic")));
    EXPECT_TRUE(h.call(kCreateHunspellChecker, {missing, file}).isNil());
    EXPECT_TRUE(h.call(kCreateHunspellChecker, {file, missing}).isNil());
}

TEST(Main, UserDictionaryMethodsRefuseNil)
{
    Checker checker = Checker::hunspell();
    EXPECT_RAISES(NilObjectException, "file is Nil", host().call(kLoadUserDictionary, {PluginValue()}, checker.self));
    EXPECT_RAISES(NilObjectException, "file is Nil", host().call(kSaveUserDictionary, {PluginValue()}, checker.self));
}

TEST(Main, AnInstanceWithoutCheckerRaisesInsteadOfCrashing)
{
    // Given an instance the host made with no factory, so it holds no checker.
    PluginRef bare = host().newInstance(QStringLiteral("QRTSpellChecker"));
    ASSERT_TRUE(bare);
    Checker checker;
    checker.self = bare;
    // Then its methods raise (without the check they dereference a null checker).
    EXPECT_THROW(checker.check(QStringLiteral("zxqv")), NilObjectException);
    EXPECT_THROW(checker.learn(QStringLiteral("zxqv")), NilObjectException);
}
