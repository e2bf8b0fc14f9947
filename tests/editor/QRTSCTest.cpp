// The spelling driver over the real plug-in: the working dictionaries and "user.dic" in the
// application-support folder, the desktop's checker tried first and the program's own after it, the
// failure message once a run, and the user dictionary at quit, a failed save told once.
#include "QRTSC.h"

#include "EditorTestSupport.h"
#include "PluginQRTSpellChecker.h"
#include "RuntimeException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using editortest::ScriptedMessages;

namespace {

const QString kPlugin = QStringLiteral(ORVELA_BINARY_DIR "/app/libGlossmark.so");
const QString kDebianDictionaries = QStringLiteral("/usr/share/hunspell");
const QString kSaveFailed = QStringLiteral("Could not save the user dictionary");

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The test main makes HOME and the XDG folders temporary, so the desktop checker's word lists are too.
struct QRTSCFixture : ::testing::Test {
    QRTSCFixture()
    {
        QRTSC::Reset();
        MessageDialogService::setInstance(messages);
        QRTSC::setApplicationSupportFolder([this] { return support.path(); });
        QRTSC::setResourceDictionaryFolder([this] { return resources; });
    }
    ~QRTSCFixture() override
    {
        QRTSC::Reset();
        MessageDialogService::setInstance(nullptr);
    }
    void usePlugin(bool systemChecker)
    {
        QRTSC::setFactory(std::make_shared<PluginQRTSpellCheckerFactory>(kPlugin, systemChecker));
    }
    QString inSupport(const QString& name) const { return QDir(support.path()).filePath(name); }
    std::vector<QString> shownMessages() const
    {
        std::vector<QString> m;
        for (const auto& r : messages->requests)
            m.push_back(r.message);
        return m;
    }

    QTemporaryDir support;
    QString resources = kDebianDictionaries;
    std::shared_ptr<ScriptedMessages> messages = std::make_shared<ScriptedMessages>();
};

TEST_F(QRTSCFixture, SetUpCopiesTheDictionariesOnceAndMakesAnEmptyUserDictionary)
{
    QRTSC::InitSpellChecker();
    EXPECT_EQ(contents(inSupport("en_US/en_US.dic")), contents(kDebianDictionaries + "/en_US.dic"));
    EXPECT_EQ(contents(inSupport("en_US/en_US.aff")), contents(kDebianDictionaries + "/en_US.aff"));
    EXPECT_EQ(QRTSC::fUserDictionary(), inSupport("user.dic"));
    EXPECT_EQ(contents(inSupport("user.dic")), QByteArray());

    // Copies and words that exist are never replaced.
    write(inSupport("en_US/en_US.aff"), "SET UTF-8\n");
    write(inSupport("user.dic"), "Orvela\n");
    QRTSC::Reset();
    QRTSC::setApplicationSupportFolder([this] { return support.path(); });
    QRTSC::setResourceDictionaryFolder([this] { return resources; });
    QRTSC::InitSpellChecker();
    EXPECT_EQ(contents(inSupport("en_US/en_US.aff")), QByteArray("SET UTF-8\n"));
    EXPECT_EQ(contents(inSupport("user.dic")), QByteArray("Orvela\n"));
}

TEST_F(QRTSCFixture, WithoutDictionariesOfItsOwnTheSetUpTouchesNothing)
{
    resources = support.path() + "/missing";
    QRTSC::InitSpellChecker();
    EXPECT_FALSE(QFileInfo::exists(inSupport("en_US")));
    EXPECT_FALSE(QFileInfo::exists(inSupport("user.dic")));
}

TEST_F(QRTSCFixture, TheDesktopCheckerComesFirstAndQuitWritesNoUserDictionary)
{
    usePlugin(true);
    QRTSpellChecker* checker = QRTSC::oSpellCheck();
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(QRTSC::bSystemSpellCheck());
    EXPECT_EQ(QRTSC::oSpellCheck(), checker) << "made once";

    const std::vector<QRTSpellCheckerRange> ranges = QRTSC::CheckSpellingBlock(QStringLiteral("a zxqv house qwrtz"));
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(std::make_pair(ranges[0].Start, ranges[0].Length), std::make_pair(int64_t(3), int64_t(4)));
    EXPECT_EQ(std::make_pair(ranges[1].Start, ranges[1].Length), std::make_pair(int64_t(14), int64_t(5)));

    // A word of its own: the desktop keeps learned words for the rest of the test run.
    checker->LearnWord(QStringLiteral("vvqxjjk"));
    QRTSC::SaveUserDictionary();
    EXPECT_EQ(contents(inSupport("user.dic")), QByteArray()) << "the desktop keeps its own words";
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(QRTSCFixture, TheProgramsOwnCheckerLearnsAndSavesTheUsersWords)
{
    usePlugin(false);
    write(inSupport("user.dic"), "Orvela\n");
    QRTSpellChecker* checker = QRTSC::oSpellCheck();
    ASSERT_NE(checker, nullptr);
    EXPECT_FALSE(QRTSC::bSystemSpellCheck());
    EXPECT_TRUE(checker->IsWordSpelledCorrectly(QStringLiteral("Orvela"))) << "the user's words are loaded";
    EXPECT_FALSE(checker->IsWordSpelledCorrectly(QStringLiteral("teleprompterish")));
    EXPECT_TRUE(QRTSC::SuggestionsForWord(QStringLiteral("hous")).contains(QStringLiteral("house")));

    // A character above U+FFFF counts as one character.
    const QString text = QString::fromStdU32String(U"\U0001F600 hous");
    const std::vector<QRTSpellCheckerRange> ranges = QRTSC::CheckSpellingBlock(text);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(std::make_pair(ranges[0].Start, ranges[0].Length), std::make_pair(int64_t(3), int64_t(4)));

    checker->LearnWord(QStringLiteral("teleprompterish"));
    QRTSC::SaveUserDictionary();
    const QByteArray saved = contents(inSupport("user.dic"));
    EXPECT_TRUE(saved.contains("Orvela"));
    EXPECT_TRUE(saved.contains("teleprompterish"));
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(QRTSCFixture, AFailedSetUpIsReportedOnceAndTriedAgainSilently)
{
    usePlugin(false);
    // No dictionaries anywhere: the program's own checker cannot be made.
    resources = support.path() + "/missing";
    EXPECT_EQ(QRTSC::oSpellCheck(), nullptr);
    EXPECT_EQ(QRTSC::oSpellCheck(), nullptr);
    EXPECT_EQ(shownMessages(), std::vector<QString>{"Could not create Spell Checker"});

    // Once the dictionaries are there, the next read makes the checker.
    resources = kDebianDictionaries;
    EXPECT_NE(QRTSC::oSpellCheck(), nullptr);
    EXPECT_EQ(messages->requests.size(), 1u);
}

TEST_F(QRTSCFixture, AUserDictionaryThatCannotBeReadIsLeftAsItIsAtQuit)
{
    usePlugin(false);
    // A user dictionary that exists but cannot be opened as a text file (the tests run with rights that
    // read any file, so a folder of that name stands in for a file without read permission).
    ASSERT_TRUE(QDir().mkpath(inSupport("user.dic")));
    write(inSupport("user.dic/words"), "kept\n");
    QRTSpellChecker* checker = QRTSC::oSpellCheck();
    ASSERT_NE(checker, nullptr) << "the checker works without the user's words";
    EXPECT_EQ(shownMessages(), std::vector<QString>{"Could not create Spell Checker"});
    checker->LearnWord(QStringLiteral("teleprompterish"));
    QRTSC::SaveUserDictionary();
    EXPECT_TRUE(QFileInfo(inSupport("user.dic")).isDir());
    EXPECT_EQ(contents(inSupport("user.dic/words")), QByteArray("kept\n"));
    EXPECT_EQ(QRTSC::oSpellCheck(), checker) << "the checker stays and its failure is not shown again";
    EXPECT_EQ(shownMessages(), (std::vector<QString>{"Could not create Spell Checker", kSaveFailed}))
        << "the words the user added could not be saved";
}

// Given learned words and a dictionary folder that cannot be written (a file stands where the folder was),
// when the dictionary is saved again and again, then the failure is shown once; a save that succeeds writes
// the words and ends the failure, so a later one is shown again. Without the report the words were lost
// silently.
TEST_F(QRTSCFixture, AUserDictionaryThatCannotBeSavedIsReportedOnceWhileTheFailureLasts)
{
    usePlugin(false);
    QRTSpellChecker* checker = QRTSC::oSpellCheck();
    ASSERT_NE(checker, nullptr);
    checker->LearnWord(QStringLiteral("teleprompterish"));
    const auto breakFolder = [this] {
        ASSERT_TRUE(QDir(support.path()).removeRecursively());
        write(support.path(), "not a folder\n");
    };
    const auto mendFolder = [this] {
        ASSERT_TRUE(QFile::remove(support.path()));
        ASSERT_TRUE(QDir().mkpath(support.path()));
    };

    breakFolder();
    QRTSC::SaveUserDictionary();
    checker->LearnWord(QStringLiteral("cuepointish"));
    QRTSC::SaveUserDictionary();
    ASSERT_EQ(messages->requests.size(), 1u) << "once, not at every save while the failure lasts";
    EXPECT_EQ(messages->requests[0].message, kSaveFailed);
    EXPECT_EQ(messages->requests[0].icon, MessageDialogService::Icon::Caution);
    EXPECT_TRUE(messages->requests[0].explanation.contains(inSupport("user.dic")))
        << messages->requests[0].explanation.toStdString();

    mendFolder();
    QRTSC::SaveUserDictionary();
    EXPECT_TRUE(contents(inSupport("user.dic")).contains("cuepointish"));
    EXPECT_EQ(messages->requests.size(), 1u);

    breakFolder();
    QRTSC::SaveUserDictionary();
    EXPECT_EQ(messages->requests.size(), 2u) << "a new failure after a good save is shown";
    mendFolder(); // the temporary folder removes itself
}

TEST_F(QRTSCFixture, WithoutThePlugInTheSetUpFailsOnce)
{
    QRTSC::setFactory(std::make_shared<PluginQRTSpellCheckerFactory>(support.path() + "/libNothing.so"));
    EXPECT_EQ(QRTSC::oSpellCheck(), nullptr);
    EXPECT_EQ(QRTSC::oSpellCheck(), nullptr);
    EXPECT_EQ(shownMessages(), std::vector<QString>{"Could not create Spell Checker"});
    QRTSC::SaveUserDictionary();
}

} // namespace
