// The system spell checker over Enchant: languages, words, document sessions and refused operations.
#include "GlossmarkTestSupport.h"
#include "PluginHost.h"
#include "RuntimeException.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace glossmark;

TEST(SpellCheckerOSX, LanguageTags)
{
    PluginHost& h = host();
    auto create = [&h](const char* tag) {
        return h.call(kCreateSystemChecker, {PluginValue::ofObject(h.newString(QString::fromUtf8(tag)))});
    };
    // No language, and specific tags of an available language, make a checker.
    EXPECT_FALSE(h.call(kCreateSystemChecker).isNil());
    for (const char* tag : {"en-US", "en_US", "en-us", "en-GB-oxendict"}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(create(tag).isNil());
    }
    // A bare language is refused even where it is available; a language without dictionary is refused.
    EXPECT_RAISES(UnsupportedFormatException,
                  "Unsupported language tag. Language tags must be specific (ie 'en-US' and not 'en').", create("en"));
    for (const char* tag : {"xx-YY", "zz_ZZ", "tlh-Latn"}) {
        SCOPED_TRACE(tag);
        EXPECT_RAISES(UnsupportedFormatException, "Unsupported language tag.", create(tag));
    }
}

TEST(SpellCheckerOSX, ChecksWordsInCharacters)
{
    Checker checker = Checker::system();
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("house")));
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("good zxqv")));
    const struct {
        const char* text;
        std::optional<int64_t> start;
        std::optional<std::pair<int64_t, int64_t>> expected;
    } cases[] = {
        {"Cats eat zxqv.", {}, std::pair<int64_t, int64_t>{10, 4}},
        {"Cats eat zxqv.", 7, std::pair<int64_t, int64_t>{10, 4}},
        {"\xF0\x9F\x98\x80 zxqv", 1, std::pair<int64_t, int64_t>{3, 4}},
        // a start right at a character above U+FFFF starts at its first code unit
        {"ab \xF0\x9F\x98\x80zxqv", 4, std::pair<int64_t, int64_t>{5, 4}},
        {"Cats eat fish, 42 times.", 1, std::nullopt},
        {"", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(checker.check(QString::fromUtf8(c.text), c.start), c.expected);
    }
    EXPECT_THROW(checker.check(QStringLiteral("abc"), 0), OutOfBoundsException);
    EXPECT_TRUE(checker.suggestions(QStringLiteral("speling")).contains(QStringLiteral("spelling")));
}

TEST(SpellCheckerOSX, IgnoredWordsBelongToOneCheckersSession)
{
    Checker first = Checker::system(QStringLiteral("en-US"));
    Checker second = Checker::system(QStringLiteral("en-US"));
    // A verdict the checker has already given follows the words it is told about.
    EXPECT_FALSE(first.isCorrect(QStringLiteral("zxqvign")));
    first.ignore(QStringLiteral("zxqvign"));
    EXPECT_TRUE(first.isCorrect(QStringLiteral("zxqvign")));
    EXPECT_FALSE(second.isCorrect(QStringLiteral("zxqvign")));
}

TEST(SpellCheckerOSX, LearnAndUnlearn)
{
    // The learned words are the system's own (the tests' configuration folder is a temporary one).
    Checker checker = Checker::system();
    EXPECT_EQ(checker.check(QStringLiteral("a zxqvlearn")), (std::pair<int64_t, int64_t>{3, 9}));
    checker.learn(QStringLiteral("zxqvlearn"));
    EXPECT_EQ(checker.check(QStringLiteral("a zxqvlearn")), std::nullopt);
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("zxqvlearn")));
    checker.unlearn(QStringLiteral("zxqvlearn"));
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("zxqvlearn")));
    // Unlearning a word that was never learned does not make a correct word misspelled.
    checker.unlearn(QStringLiteral("house"));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("house")));
}

TEST(SpellCheckerOSX, HasNoUserDictionaryFile)
{
    Checker checker = Checker::system();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("user.dic"));
    EXPECT_RAISES(UnsupportedFormatException, "LoadUserDictionary cannot be used with the OS X spell checker",
                  checker.load(file));
    EXPECT_RAISES(UnsupportedFormatException, "SaveUserDictionary cannot be used with the OS X spell checker",
                  checker.save(file));
    EXPECT_RAISES(UnsupportedFormatException, "SaveUserDictionary cannot be used with the OS X spell checker",
                  host().call(kSaveUserDictionary, {PluginValue()}, checker.self));
    EXPECT_FALSE(QFileInfo::exists(file));
}
