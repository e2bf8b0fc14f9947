// The Hunspell checker: words, suggestions, ignored and learned words, and the user dictionary file.
#include "GlossmarkTestSupport.h"
#include "PluginArray.h"
#include "PluginHost.h"
#include "PluginString.h"
#include "RuntimeException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace glossmark;

namespace {

QString data(const char* name) { return QStringLiteral(ORVELA_TEST_DATA "/") + QString::fromUtf8(name); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SpellCheckerHunspellTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString userDic() const { return dir.filePath(QStringLiteral("user.dic")); }
};

} // namespace

TEST_F(SpellCheckerHunspellTest, WordsAndSuggestions)
{
    Checker checker = Checker::hunspell();
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("house")));
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("speling")));
    EXPECT_TRUE(checker.suggestions(QStringLiteral("speling")).contains(QStringLiteral("spelling")));
    // A word without suggestions gives an empty array, not Nil.
    EXPECT_TRUE(checker.suggestions(QStringLiteral("qqqqqqqqqqqqqqqqqqqq")).isEmpty());
    // The empty word reaches Hunspell as "", never as no string.
    EXPECT_TRUE(checker.suggestions(QString()).isEmpty());
}

TEST_F(SpellCheckerHunspellTest, SuggestionsCarryTheDictionaryEncoding)
{
    PluginHost& h = host();
    // Given a dictionary in ISO 8859-1 holding "café".
    Checker latin1 = Checker::hunspell(data("latin1.dic"), data("latin1.aff"));
    // Then a UTF-8 word is converted before Hunspell sees it.
    EXPECT_TRUE(latin1.isCorrect(QStringLiteral("café")));
    const PluginValue array = h.call(kSuggestionsForWord, {PluginValue::ofObject(h.newString("cafe"))}, latin1.self);
    EXPECT_TRUE(PluginHost::strings(array).contains(QStringLiteral("café")));
    // And the suggestions are marked with the dictionary's encoding, not converted.
    auto firstEncoding = [&h](Checker& checker, const char* word) -> uint32_t {
        const PluginValue v = h.call(kSuggestionsForWord, {PluginValue::ofObject(h.newString(word))}, checker.self);
        const auto* array = dynamic_cast<const PluginArray*>(v.object.get());
        const auto* first = array && array->size() > 0 ? dynamic_cast<const PluginString*>(array->at(0)) : nullptr;
        return first ? first->encoding() : 0;
    };
    Checker utf8 = Checker::hunspell();
    EXPECT_EQ(firstEncoding(latin1, "cafe"), 0x0201u);
    EXPECT_EQ(firstEncoding(utf8, "speling"), 0x08000100u);
}

TEST_F(SpellCheckerHunspellTest, UnknownEncodingNamesAreRefused)
{
    PluginHost& h = host();
    const struct {
        const char* aff;
        const char* message;
    } cases[] = {
        {"lowercase-utf8.aff", "Unknown encoding name: utf-8"},
        {"iscii.aff", "Unknown encoding name: ISCII-DEVANAGARI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aff);
        EXPECT_RAISES(UnsupportedFormatException, c.message,
                      h.call(kCreateHunspellChecker, {PluginValue::ofObject(h.newFileItem(data("empty.dic"))),
                                                      PluginValue::ofObject(h.newFileItem(data(c.aff)))}));
    }
}

TEST_F(SpellCheckerHunspellTest, OneByteOneLetterWordsAreNeverTested)
{
    // Given a dictionary with no word at all.
    Checker checker = Checker::hunspell(data("empty.dic"), data("empty.aff"));
    EXPECT_EQ(checker.check(QStringLiteral("a I x , . ; - ! ?")), std::nullopt);
    // A one-letter word of two bytes is tested, and so is any longer word.
    EXPECT_EQ(checker.check(QStringLiteral("a é")), std::make_pair(int64_t(3), int64_t(1)));
    EXPECT_EQ(checker.check(QStringLiteral("I ab")), std::make_pair(int64_t(3), int64_t(2)));
}

TEST_F(SpellCheckerHunspellTest, IgnoredWordsLastForTheCheckerOnlyAndAreNeverSaved)
{
    Checker checker = Checker::hunspell();
    checker.ignore(QStringLiteral("zxqv"));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("zxqv")));
    EXPECT_EQ(checker.check(QStringLiteral("a zxqv b")), std::nullopt);
    checker.save(userDic());
    EXPECT_EQ(readFile(userDic()), QByteArray());
    EXPECT_FALSE(Checker::hunspell().isCorrect(QStringLiteral("zxqv")));
}

TEST_F(SpellCheckerHunspellTest, LearnedWordsAreSavedSortedOnePerLineInUtf8)
{
    Checker checker = Checker::hunspell();
    for (const char* word : {"zzyzx", "Blorf", "\xC3\xA4nderq", "abcq", "zzyzx", ""})
        checker.learn(QString::fromUtf8(word));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("Blorf")));
    EXPECT_EQ(checker.check(QStringLiteral("Blorf zzyzx")), std::nullopt);
    checker.save(userDic());
    // In code-point order, each word once, no empty line.
    EXPECT_EQ(readFile(userDic()), QByteArray("Blorf\nabcq\nzzyzx\n\xC3\xA4nderq\n"));

    checker.unlearn(QStringLiteral("zzyzx"));
    checker.unlearn(QStringLiteral("neverlearned"));
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("zzyzx")));
    checker.save(userDic());
    EXPECT_EQ(readFile(userDic()), QByteArray("Blorf\nabcq\n\xC3\xA4nderq\n"));
}

TEST_F(SpellCheckerHunspellTest, LoadingAddsTheFileWordsAndSkipsEmptyLines)
{
    writeFile(userDic(), "qwertzy\n\n\xC3\xA4nderq\r\nfoo\xE9q\n");
    Checker checker = Checker::hunspell();
    checker.learn(QStringLiteral("Blorf"));
    checker.load(userDic());
    for (const QString& word : {QStringLiteral("qwertzy"), QStringLiteral("änderq"), QStringLiteral("Blorf")})
        EXPECT_TRUE(checker.isCorrect(word)) << word.toStdString();
    // A line that is not UTF-8 is read as ISO 8859-1, so the word survives being saved again.
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("fooéq")));
    const QString copy = dir.filePath(QStringLiteral("copy.dic"));
    checker.save(copy);
    EXPECT_EQ(readFile(copy), QByteArray("Blorf\nfoo\xC3\xA9q\nqwertzy\n\xC3\xA4nderq\n"));
    EXPECT_FALSE(readFile(copy).contains("\n\n"));
}

TEST_F(SpellCheckerHunspellTest, UnopenableFilesRaiseIOExceptionWithTheErrorCode)
{
    Checker checker = Checker::hunspell();
    const QString missing = dir.filePath(QStringLiteral("no/such/user.dic"));
    for (auto operation : {&Checker::load, &Checker::save}) {
        try {
            (checker.*operation)(missing);
            ADD_FAILURE() << "no IOException";
        } catch (const IOException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Couldn't open user dictionary"));
            EXPECT_EQ(e.errorNumber(), ENOENT);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(SpellCheckerHunspellTest, AUserDictionaryThatFailedToLoadIsNeverOverwritten)
{
    // Given a user dictionary that cannot be read when the checker loads it (here: a folder stands in its
    // place), and that holds the user's words by the time the program quits.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("user.dic")));
    Checker checker = Checker::hunspell();
    EXPECT_THROW(checker.load(userDic()), IOException);
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("user.dic")));
    writeFile(userDic(), "learnedone\nlearnedtwo\n");

    // When the checker saves, then the file is left as it was (without the fix the user's words were
    // replaced by the one word learned since).
    checker.learn(QStringLiteral("zxqv"));
    EXPECT_THROW(checker.save(userDic()), IOException);
    EXPECT_EQ(readFile(userDic()), QByteArray("learnedone\nlearnedtwo\n"));

    // A dictionary that simply did not exist yet is written as usual.
    const QString fresh = dir.filePath(QStringLiteral("fresh.dic"));
    EXPECT_THROW(checker.load(fresh), IOException);
    checker.save(fresh);
    EXPECT_EQ(readFile(fresh), QByteArray("zxqv\n"));
}
