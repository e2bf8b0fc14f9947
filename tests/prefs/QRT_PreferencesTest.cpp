// Tests of the settings store: typed reads and writes, and loading and saving its file.
#include "PrefsTestSupport.h"
#include "QRT_Preferences.h"
#include "RuntimeException.h"
#include "TransportableString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Each test gets a PrefsSandbox member, so HOME points at a fresh temporary folder and the store
// starts with no dictionary.
class QRT_PreferencesTest : public ::testing::Test {
protected:
    static void writeFile(const QByteArray& bytes)
    {
        // Writes straight to the store's file path, making its folder first, to stage a file for
        // Load.
        const QString path = QRT_Preferences::FilePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // Truncate makes the staged bytes the whole file, even when a file was already there.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // "<missing>" tells an absent file apart from an empty one, which the "empty" case below
        // needs.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Leaves no free name to set an unreadable file aside under.
    static void takeEveryAsideName()
    {
        const QString path = QRT_Preferences::FilePath();
        // Creates empty files named .corrupt and .corrupt-2 to .corrupt-999; these are the names
        // the store sets a file aside under, as the tests below show with .corrupt-2 and
        // .corrupt-999.
        QFile(path + ".corrupt").open(QIODevice::WriteOnly);
        for (int n = 2; n < 1000; ++n)
            QFile(path + ".corrupt-" + QString::number(n)).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QFileInfo::exists(path + ".corrupt-999"));
    }
    static QByteArray goodFile(const char* body)
    {
        // Wraps the item elements in the XML declaration and in the TransportableItem and
        // dictionary elements of a loadable file.
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TransportableItem><dictionary>") + body
               + "</dictionary></TransportableItem>";
    }

    PrefsSandbox m_sandbox;
};

} // namespace

TEST_F(QRT_PreferencesTest, TheFileLivesInTheUserConfigurationFolder)
{
    // The path names a file directly in the generic configuration location.
    EXPECT_EQ(QRT_Preferences::FilePath(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/com.harbeckdigital.orvela");
    // Because the sandbox moved HOME, the path lies under its temporary folder.
    EXPECT_TRUE(QRT_Preferences::FilePath().startsWith(QString::fromUtf8(qgetenv("HOME"))));
}

TEST_F(QRT_PreferencesTest, AFreshStoreAnswersDefaultsAndMakesAnEmptyDictionary)
{
    // No dictionary exists until the first access; a getter makes an empty one and answers its
    // default.
    EXPECT_EQ(QRT_Preferences::MyDict(), nullptr);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("Anything"), 7), 7);
    ASSERT_NE(QRT_Preferences::MyDict(), nullptr);
    EXPECT_EQ(QRT_Preferences::MyDict()->Count(), 0);
}

TEST_F(QRT_PreferencesTest, GettersAnswerOnlyValuesOfTheirOwnKind)
{
    QRT_Preferences::setIntegerValue(QStringLiteral("i"), 5);
    QRT_Preferences::setDoubleValue(QStringLiteral("d"), 2.5);
    QRT_Preferences::setBooleanValue(QStringLiteral("b"), true);
    QRT_Preferences::setStringValue(QStringLiteral("s"), QStringLiteral("text"));
    QRT_Preferences::setColorValue(QStringLiteral("c"), Color(1, 2, 3));
    const Color other(9, 9, 9);
    // Each row reads one key with every getter. Only the getter of the stored kind answers the
    // stored value, and every other one answers its default, so the integer 5 is not read as a
    // double.
    const struct {
        const char* key;
        int64_t i;
        double d;
        bool b;
        const char* s;
        Color c;
    } cases[] = {
        // key    integer  double  boolean  string     colour
        {"i", 5, 1.5, false, "dflt", other},
        {"D", -1, 2.5, false, "dflt", other},
        {"b", -1, 1.5, true, "dflt", other},
        {"S", -1, 1.5, false, "text", other},
        {"c", -1, 1.5, false, "dflt", Color(1, 2, 3)},
        {"absent", -1, 1.5, false, "dflt", other},
    };
    // Rows "D" and "S" use capitals for keys stored as "d" and "s", so a lookup ignores case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(QRT_Preferences::IntegerValue(key, -1), c.i);
        EXPECT_EQ(QRT_Preferences::DoubleValue(key, 1.5), c.d);
        EXPECT_EQ(QRT_Preferences::BooleanValue(key, false), c.b);
        EXPECT_EQ(QRT_Preferences::StringValue(key, QStringLiteral("dflt")), QString::fromUtf8(c.s));
        EXPECT_EQ(QRT_Preferences::ColorValue(key, other), c.c);
    }
}

TEST_F(QRT_PreferencesTest, SettersReplaceAnyKindAndIgnoreCase)
{
    // A string written under the same key in capitals replaces the integer: the integer getter
    // then answers its default, and the count stays 1.
    QRT_Preferences::setIntegerValue(QStringLiteral("StyleTextSize"), 12);
    QRT_Preferences::setStringValue(QStringLiteral("STYLETEXTSIZE"), QString());
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("styletextsize"), 99), 99);
    // A stored empty string is answered as stored, not replaced by the default.
    EXPECT_EQ(QRT_Preferences::StringValue(QStringLiteral("StyleTextSize"), QStringLiteral("dflt")), QString());
    EXPECT_EQ(QRT_Preferences::MyDict()->Count(), 1);
}

TEST_F(QRT_PreferencesTest, AKeyWithoutAValueAnswersTheDefault)
{
    // The item has a key but an element that is not read as a value; Load keeps the key, and each
    // getter answers its default.
    writeFile(goodFile("<item><key>Odd</key><widget/></item>"));
    QRT_Preferences::Load();
    ASSERT_TRUE(QRT_Preferences::MyDict()->HasKey(QStringLiteral("Odd")));
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("Odd"), 4), 4);
    EXPECT_EQ(QRT_Preferences::StringValue(QStringLiteral("Odd"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(QRT_PreferencesTest, LoadWithoutAFileKeepsMemoryAndSetsMinusOne)
{
    QRT_Preferences::setIntegerValue(QStringLiteral("Kept"), 3);
    // With no file, Load sets pLastError to -1 and leaves the values in memory as they were.
    QRT_Preferences::Load();
    EXPECT_EQ(QRT_Preferences::pLastError(), -1);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("Kept"), 0), 3);
}

TEST_F(QRT_PreferencesTest, SaveWithoutADictionaryCreatesNoFile)
{
    // Without a dictionary, Save writes nothing and sets -1.
    QRT_Preferences::Save();
    EXPECT_EQ(QRT_Preferences::pLastError(), -1);
    EXPECT_FALSE(QFileInfo::exists(QRT_Preferences::FilePath()));
}

TEST_F(QRT_PreferencesTest, SaveThenLoadGivesEveryValueBackAndReplacesMemoryWhole)
{
    QRT_Preferences::setBooleanValue(QStringLiteral("b"), true);
    QRT_Preferences::setIntegerValue(QStringLiteral("i"), -42);
    QRT_Preferences::setDoubleValue(QStringLiteral("d"), 0.15);
    QRT_Preferences::setStringValue(QStringLiteral("s"), QStringLiteral("Times New Roman"));
    QRT_Preferences::setColorValue(QStringLiteral("c"), Color(255, 128, 0, 40));
    // A pLastError of 0 means the save succeeded.
    QRT_Preferences::Save();
    EXPECT_EQ(QRT_Preferences::pLastError(), 0);

    // The dictionary is dropped and a new key is set only in memory, to show that Load replaces
    // memory whole instead of merging.
    QRT_Preferences::setMyDict(nullptr);
    QRT_Preferences::setIntegerValue(QStringLiteral("OnlyInMemory"), 1);
    QRT_Preferences::Load();

    EXPECT_EQ(QRT_Preferences::pLastError(), 0);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("OnlyInMemory"), 0), 0);
    EXPECT_TRUE(QRT_Preferences::BooleanValue(QStringLiteral("b"), false));
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("i"), 0), -42);
    // The double must come back exactly equal, not only close.
    EXPECT_EQ(QRT_Preferences::DoubleValue(QStringLiteral("d"), 0), 0.15);
    EXPECT_EQ(QRT_Preferences::StringValue(QStringLiteral("s"), QString()), QStringLiteral("Times New Roman"));
    EXPECT_EQ(QRT_Preferences::ColorValue(QStringLiteral("c"), Color()), Color(255, 128, 0));
}

TEST_F(QRT_PreferencesTest, AnUnreadableFileIsKeptAsideAndNeverOverwritten)
{
    // Each case is a file Load cannot take: cut short, not XML, binary, empty, a root that is not
    // a dictionary, pieces missing, nesting too deep, nested entity definitions, and an external
    // entity.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", goodFile("<item><key>StyleTextSize</key><integer>20</integer></item>").left(70)},
        {"not XML", QByteArray("StyleTextSize=20\n")},
        {"binary", QByteArray("\x00\xff\xfe<\x01", 5)},
        {"empty", QByteArray()},
        {"not a dictionary", QByteArray("<TransportableItem><integer>5</integer></TransportableItem>")},
        {"no value at all", QByteArray("<TransportableItem><widget/></TransportableItem>")},
        {"empty wrapper", QByteArray("<TransportableItem/>")},
        {"item without key", goodFile("<item><integer>1</integer></item>")},
        {"colour of two parts", goodFile("<item><key>c</key><color>1,2</color></item>")},
        {"nested too deep", QByteArray("<TransportableItem>") + QByteArray("<array>").repeated(5000)
                                + QByteArray("</array>").repeated(5000) + "</TransportableItem>"},
        {"entity bomb", QByteArray("<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                   "<!ENTITY e \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>")
                            + goodFile("<item><key>k</key><string>&e;&e;&e;&e;&e;&e;&e;&e;</string></item>")},
        {"external entity", QByteArray("<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>")
                                + goodFile("<item><key>k</key><string>&x;</string></item>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no dictionary and with .corrupt removed, so each bad file is set
        // aside under that first name.
        QRT_Preferences::setMyDict(nullptr);
        QFile::remove(QRT_Preferences::FilePath() + ".corrupt");
        writeFile(c.bytes);

        QRT_Preferences::Load(); // without the fix this raised and stopped the start-up

        // A failed load reports kLoadFailed with a message instead of raising, and the store then
        // answers defaults.
        EXPECT_EQ(QRT_Preferences::pLastError(), QRT_Preferences::kLoadFailed);
        EXPECT_FALSE(QRT_Preferences::LastErrorMessage().isEmpty());
        EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("StyleTextSize"), 12), 12);
        EXPECT_EQ(QRT_Preferences::LastSetAsidePath(), QRT_Preferences::FilePath() + ".corrupt");
        // The set-aside copy holds the bad bytes exactly, and the original path is left free for
        // the next save.
        EXPECT_EQ(readFile(QRT_Preferences::FilePath() + ".corrupt"), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(QRT_Preferences::FilePath()));
    }
}

TEST_F(QRT_PreferencesTest, ACorruptFileLoadsAsDefaultsAndASaveAfterwardsWritesAGoodFile)
{
    // Dropping the last 12 bytes cuts into the closing tags, so the file is incomplete.
    const QByteArray bad = goodFile("<item><key>StyleTextSize</key><integer>20</integer></item>").chopped(12);
    writeFile(bad);
    QRT_Preferences::Load();
    ASSERT_EQ(QRT_Preferences::pLastError(), QRT_Preferences::kLoadFailed);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("StyleTextSize"), 12), 12);

    QRT_Preferences::setIntegerValue(QStringLiteral("StyleTextSize"), 14);
    // A save after the failed load writes a good file at the freed path, and loading it gives back
    // the new value.
    QRT_Preferences::Save();
    ASSERT_EQ(QRT_Preferences::pLastError(), 0);
    QRT_Preferences::setMyDict(nullptr);
    QRT_Preferences::Load();
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("StyleTextSize"), 12), 14);
    // The file set aside first is kept through the save.
    EXPECT_EQ(readFile(QRT_Preferences::FilePath() + ".corrupt"), bad);

    // A second bad file does not replace the first one kept aside.
    writeFile("<broken");
    QRT_Preferences::Load();
    // With .corrupt taken, the next bad file goes to .corrupt-2.
    EXPECT_EQ(QRT_Preferences::LastSetAsidePath(), QRT_Preferences::FilePath() + ".corrupt-2");
    EXPECT_EQ(readFile(QRT_Preferences::FilePath() + ".corrupt"), bad);
    EXPECT_EQ(readFile(QRT_Preferences::FilePath() + ".corrupt-2"), QByteArray("<broken"));
}

TEST_F(QRT_PreferencesTest, ABadFileThatCannotBeMovedAsideIsNotOverwritten)
{
    const QString path = QRT_Preferences::FilePath();
    writeFile("<broken");
    // With every set-aside name taken, the bad file cannot move and stays at the path.
    takeEveryAsideName();

    QRT_Preferences::Load();
    EXPECT_EQ(QRT_Preferences::pLastError(), QRT_Preferences::kLoadFailed);
    // An empty LastSetAsidePath means nothing was set aside.
    EXPECT_TRUE(QRT_Preferences::LastSetAsidePath().isEmpty());
    QRT_Preferences::setIntegerValue(QStringLiteral("StyleTextSize"), 14);
    // Save raises IOException instead of overwriting a file it could not load, and that file keeps
    // its bytes.
    EXPECT_THROW(QRT_Preferences::Save(), IOException);
    EXPECT_EQ(readFile(path), QByteArray("<broken"));

    // Once the user has removed it, saving works again.
    QFile::remove(path);
    // With the path free, Save writes and sets pLastError to 0.
    QRT_Preferences::Save();
    EXPECT_EQ(QRT_Preferences::pLastError(), 0);
    QRT_Preferences::setIntegerValue(QStringLiteral("StyleTextSize"), 16);
    EXPECT_NO_THROW(QRT_Preferences::Save()) << "the file it wrote itself is no longer protected";
}

TEST_F(QRT_PreferencesTest, AFileSetAsideOnALaterLoadNoLongerStopsSaves)
{
    const QString path = QRT_Preferences::FilePath();
    writeFile("<broken");
    // This Load cannot set the file aside, which leaves a bad file at the path that Save refuses
    // to overwrite, as the test above shows.
    takeEveryAsideName();
    QRT_Preferences::Load();
    ASSERT_TRUE(QRT_Preferences::LastSetAsidePath().isEmpty());

    // A name comes free, so the next Load moves the file aside.
    QFile::remove(path + ".corrupt-999");
    // Freeing .corrupt-999 lets the next Load move the file there, to the only name left.
    QRT_Preferences::Load();
    ASSERT_EQ(QRT_Preferences::LastSetAsidePath(), path + ".corrupt-999");
    EXPECT_EQ(readFile(path + ".corrupt-999"), QByteArray("<broken"));

    // Another instance saves a good file at the free path; this store may replace it like any of its own.
    // Without the fix the protection of the file set aside outlived it and this Save was refused.
    writeFile(goodFile("<item><key>StyleTextSize</key><integer>20</integer></item>"));
    QRT_Preferences::setIntegerValue(QStringLiteral("StyleTextSize"), 14);
    // The good file now at the path was not written by this store, yet Save may replace it, since
    // the file it could not load has moved away.
    EXPECT_NO_THROW(QRT_Preferences::Save());
    EXPECT_EQ(QRT_Preferences::pLastError(), 0);
    QRT_Preferences::setMyDict(nullptr);
    QRT_Preferences::Load();
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("StyleTextSize"), 12), 14);
}

TEST_F(QRT_PreferencesTest, AFailedWriteRaisesAndKeepsTheLastError)
{
    // Loading with no file sets pLastError to -1 first; the failed save must leave that value as
    // it is.
    QRT_Preferences::Load();
    ASSERT_EQ(QRT_Preferences::pLastError(), -1);
    // A folder where the file should be cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(QRT_Preferences::FilePath()));
    QRT_Preferences::setIntegerValue(QStringLiteral("x"), 1);
    // Save raises IOException when the file cannot be written, and the folder stays in place.
    EXPECT_THROW(QRT_Preferences::Save(), IOException);
    EXPECT_EQ(QRT_Preferences::pLastError(), -1);
    EXPECT_TRUE(QFileInfo(QRT_Preferences::FilePath()).isDir());
}

TEST_F(QRT_PreferencesTest, ReadsFromAnotherThreadWhileTheMainThreadWrites)
{
    // Set to 1 before the reader starts, so a read below 1 could only be the default -1.
    QRT_Preferences::setIntegerValue(QStringLiteral("Shared"), 1);
    std::atomic<bool> wrongKind{false};
    std::thread reader([&] {
        for (int i = 0; i < 3000; ++i) {
            // The reads run while the main thread both updates Shared and adds new keys, so the
            // dictionary grows under them.
            if (QRT_Preferences::IntegerValue(QStringLiteral("Shared"), -1) < 1)
                wrongKind = true;
        }
    });
    for (int i = 0; i < 3000; ++i) {
        QRT_Preferences::setIntegerValue(QStringLiteral("Shared"), i + 1);
        QRT_Preferences::setIntegerValue(QStringLiteral("Key%1").arg(i), i);
    }
    reader.join();
    EXPECT_FALSE(wrongKind);
    // 3001 keys: Shared plus Key0 to Key2999.
    EXPECT_EQ(QRT_Preferences::MyDict()->Count(), 3001);
}
