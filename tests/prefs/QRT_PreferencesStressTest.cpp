// Stress tests of the settings store used from several threads while the main thread saves and loads.
#include "PrefsTestSupport.h"
#include "QRT_Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <random>
#include <thread>
#include <variant>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kKeys = 50;

// Two seeds keep the run short; ORVELA_STRESS_SEEDS=N runs seeds 1 to N instead.
std::vector<unsigned> seeds()
{
    const int n = qEnvironmentVariableIntValue("ORVELA_STRESS_SEEDS");
    if (n <= 0)
        return {1, 2};
    std::vector<unsigned> all;
    for (int i = 1; i <= n; ++i)
        all.push_back(unsigned(i));
    return all;
}

using Value = std::variant<int64_t, double, QString, bool, Color>;

QString keyName(int k)
{
    return QStringLiteral("Key%1").arg(k);
}

// A value of one of the five kinds, drawn from the generator.
Value randomValue(std::mt19937& rng, int i)
{
    switch (rng() % 5) {
    case 0: return int64_t(rng()) - int64_t(1u << 31);
    case 1: return double(rng()) / 7.0;
    case 2: return QStringLiteral("v%1 <&> \"%2\"").arg(i).arg(rng());
    case 3: return rng() % 2 == 0;
    default: return Color(uint8_t(rng()), uint8_t(rng()), uint8_t(rng()));
    }
}

void write(const QString& key, const Value& v)
{
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int64_t>)
                QRT_Preferences::setIntegerValue(key, x);
            else if constexpr (std::is_same_v<T, double>)
                QRT_Preferences::setDoubleValue(key, x);
            else if constexpr (std::is_same_v<T, QString>)
                QRT_Preferences::setStringValue(key, x);
            else if constexpr (std::is_same_v<T, bool>)
                QRT_Preferences::setBooleanValue(key, x);
            else
                QRT_Preferences::setColorValue(key, x);
        },
        v);
}

// Reads `key` with the getter of v's kind and a default that no written value equals.
bool readsBack(const QString& key, const Value& v)
{
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int64_t>)
                return QRT_Preferences::IntegerValue(key, INT64_MIN) == x;
            else if constexpr (std::is_same_v<T, double>)
                return QRT_Preferences::DoubleValue(key, -1.0) == x;
            else if constexpr (std::is_same_v<T, QString>)
                return QRT_Preferences::StringValue(key, QStringLiteral("<none>")) == x;
            else if constexpr (std::is_same_v<T, bool>)
                return QRT_Preferences::BooleanValue(key, !x) == x;
            else
                return QRT_Preferences::ColorValue(key, Color(1, 2, 3, 99)) == x;
        },
        v);
}

// A read of any kind beside the writers; a torn value or a crash shows up under the sanitizers.
void readAny(std::mt19937& rng, const QString& key)
{
    switch (rng() % 5) {
    case 0: QRT_Preferences::IntegerValue(key, 0); break;
    case 1: QRT_Preferences::DoubleValue(key, 0); break;
    case 2: QRT_Preferences::StringValue(key, QString()); break;
    case 3: QRT_Preferences::BooleanValue(key, false); break;
    default: QRT_Preferences::ColorValue(key, Color()); break;
    }
}

// The file's items as key → value text, read with a parser of our own so that the check shares nothing
// with the store; none when the file is missing or not a complete, well-formed document.
std::optional<QHash<QString, QString>> fileEntries(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader reader(file.readAll());
    QHash<QString, QString> entries;
    QString key;
    int depth = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            sawRoot = true;
            if (reader.name() == QLatin1String("key"))
                key = reader.readElementText();
            else if (depth == 4)
                entries.insert(key, reader.readElementText());
            if (reader.tokenType() == QXmlStreamReader::EndElement)
                --depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (reader.hasError() || !sawRoot || depth != 0)
        return std::nullopt;
    return entries;
}

class QRT_PreferencesStress : public ::testing::Test {
protected:
    // A folder in memory where there is one: each save flushes the file to disk, and on a busy disk the
    // flushes of sixty saves would take longer than the whole race.
    PrefsSandbox m_sandbox{QStringLiteral("/dev/shm")};
};

} // namespace

// Four threads write and read 50 keys while the main thread saves and loads 30 times. Afterwards the file
// loads back with every key's last written value. A save that wrote a store being changed, or a file set
// aside that left later saves refused, would leave a last file that does not load back (which Load reports
// only through pLastError), and the settings would be gone at the next start.
TEST_F(QRT_PreferencesStress, WritersBesideSavesAndLoadsLoseNothing)
{
    constexpr int kOps = 20000;
    for (const unsigned seed : seeds()) {
        SCOPED_TRACE(seed);
        QRT_Preferences::setMyDict(nullptr);
        const QString path = QRT_Preferences::FilePath();
        QDir(QFileInfo(path).absolutePath()).removeRecursively();
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            // A damaged file to begin with: the first Load sets it aside and later saves go to its place.
            QFile damaged(path);
            damaged.open(QIODevice::WriteOnly);
            damaged.write("<TransportableItem><dictionary><item><key>x");
        }

        for (int k = 0; k < kKeys; ++k)
            QRT_Preferences::setIntegerValue(keyName(k), k);
        std::latch started(kThreads + 1);
        std::atomic<bool> mainDone{false};
        std::vector<std::vector<std::optional<Value>>> last(kThreads, std::vector<std::optional<Value>>(kKeys));
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                std::mt19937 rng(seed * 101 + unsigned(t));
                // Each thread writes only the keys k with k % kThreads == t, so the last value of every key
                // is known; it reads any key.
                auto ownKey = [&] { return int(rng() % (kKeys / kThreads + 1)) * kThreads + t; };
                started.arrive_and_wait();
                for (int i = 0; i < kOps; ++i) {
                    if (rng() % 2 == 0) {
                        const int k = ownKey();
                        if (k < kKeys)
                            write(keyName(k), randomValue(rng, i));
                    } else {
                        readAny(rng, keyName(int(rng() % kKeys)));
                    }
                }
                // A Load replaces memory with the file, so the values that must survive are written once
                // the main thread's loads are over.
                while (!mainDone.load())
                    std::this_thread::yield();
                for (int k = t; k < kKeys; k += kThreads) {
                    last[size_t(t)][size_t(k)] = randomValue(rng, k);
                    write(keyName(k), *last[size_t(t)][size_t(k)]);
                }
            });
        }
        started.arrive_and_wait();
        int failedLoads = 0;
        for (int i = 0; i < 30; ++i) {
            QRT_Preferences::Load();
            if (i > 0 && QRT_Preferences::pLastError() == QRT_Preferences::kLoadFailed)
                ++failedLoads;
            QRT_Preferences::Save();
        }
        mainDone = true;
        for (auto& th : threads)
            th.join();

        QRT_Preferences::Save();
        EXPECT_EQ(QRT_Preferences::pLastError(), 0);
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::Load();
        EXPECT_EQ(failedLoads, 0) << qPrintable(QRT_Preferences::LastErrorMessage());
        ASSERT_NE(QRT_Preferences::MyDict(), nullptr) << qPrintable(QRT_Preferences::LastErrorMessage());
        EXPECT_EQ(QRT_Preferences::MyDict()->Count(), kKeys);
        for (int k = 0; k < kKeys; ++k)
            EXPECT_TRUE(readsBack(keyName(k), *last[size_t(k % kThreads)][size_t(k)])) << "key " << k;
        // Only the damaged file of the start was set aside.
        EXPECT_TRUE(QFileInfo::exists(path + ".corrupt"));
        EXPECT_FALSE(QFileInfo::exists(path + ".corrupt-2"));
    }
}

// While threads write, each save is one snapshot of the store: a thread that writes A = n and then B = n
// is never seen with B ahead of A. Another thread reading the file meanwhile always finds a whole file,
// the old one or the new one.
TEST_F(QRT_PreferencesStress, ASaveBesideWritersIsOneSnapshotAndNeverAHalfFile)
{
    for (const unsigned seed : seeds()) {
        SCOPED_TRACE(seed);
        QRT_Preferences::setMyDict(nullptr);
        const QString path = QRT_Preferences::FilePath();
        QFile::remove(path);
        // Long values make a file large enough that a write in place would be seen half done.
        for (int k = 0; k < kKeys; ++k)
            QRT_Preferences::setStringValue(keyName(k), QString(2000, QChar(u'a' + k % 26)));
        QRT_Preferences::Save();
        ASSERT_EQ(QRT_Preferences::pLastError(), 0);

        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                std::mt19937 rng(seed * 131 + unsigned(t));
                const QString a = QStringLiteral("PairA%1").arg(t);
                const QString b = QStringLiteral("PairB%1").arg(t);
                for (int64_t n = 1; !stop.load(); ++n) {
                    QRT_Preferences::setIntegerValue(a, n);
                    write(keyName(int(rng() % kKeys)), randomValue(rng, int(n)));
                    QRT_Preferences::setIntegerValue(b, n);
                }
            });
        }
        std::atomic<int> halfFiles{0};
        std::atomic<int> filesRead{0};
        std::thread fileReader([&] {
            while (!stop.load()) {
                if (!fileEntries(path))
                    ++halfFiles;
                ++filesRead;
            }
        });

        int mixed = 0;
        for (int i = 0; i < 30; ++i) {
            QRT_Preferences::Save();
            const auto entries = fileEntries(path);
            if (!entries) {
                ++mixed;
                continue;
            }
            for (int t = 0; t < kThreads; ++t) {
                const int64_t a = entries->value(QStringLiteral("PairA%1").arg(t), QStringLiteral("0")).toLongLong();
                const int64_t b = entries->value(QStringLiteral("PairB%1").arg(t), QStringLiteral("0")).toLongLong();
                if (a != b && a != b + 1)
                    ++mixed;
            }
        }
        stop = true;
        for (auto& th : threads)
            th.join();
        fileReader.join();

        EXPECT_EQ(mixed, 0);
        EXPECT_EQ(halfFiles.load(), 0) << "of " << filesRead.load() << " reads";
        EXPECT_GT(filesRead.load(), 0);
    }
}

// The dictionary that MyDict hands out is the store's own: reading it on one thread while another sets new
// keys is safe. Without its lock the reader raced the insertions (the thread sanitizer reports it, and a
// growing key list could be read while it moved).
TEST_F(QRT_PreferencesStress, TheStoreDictionaryIsSafeBesideSetters)
{
    constexpr int kNewKeys = 3000;
    QRT_Preferences::TestSetup();
    const auto dict = QRT_Preferences::MyDict();
    std::atomic<bool> done{false};
    int missing = 0;
    std::thread reader([&] {
        while (!done.load()) {
            const int64_t count = dict->Count();
            for (int64_t i = std::max<int64_t>(0, count - 20); i < count; ++i) {
                if (!dict->HasKey(dict->Key(i)))
                    ++missing;
            }
        }
    });
    for (int i = 0; i < kNewKeys; ++i)
        QRT_Preferences::setIntegerValue(QStringLiteral("New%1").arg(i), i);
    done = true;
    reader.join();
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(dict->Count(), kNewKeys);
}
