// One program per user: a second launch hands its files to the first and ends.
#include "SingleInstance.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
QString uniqueKey()
{
    return QStringLiteral("orvela-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

TEST(SingleInstance, ASecondLaunchHandsItsFilesToTheFirst)
{
    const QString key = uniqueKey();
    SingleInstance first(key);
    SingleInstance second(key);
    EXPECT_FALSE(second.handOff({QStringLiteral("/tmp/a.ov6s")}, 200)) << "nobody is running yet";

    std::vector<QStringList> received;
    ASSERT_TRUE(first.listen([&](const QStringList& files) { received.push_back(files); }));
    // The socket is the user's alone.
    struct stat st {};
    const QString path = QFileInfo(QDir::tempPath() + QLatin1Char('/') + first.serverName()).absoluteFilePath();
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0) << path.toStdString();
    EXPECT_EQ(st.st_mode & 0077, 0u);

    // The hand-off waits for the first to answer, so the first runs in this process's event loop meanwhile.
    bool handed = false;
    QTimer::singleShot(0, [&] { handed = second.handOff({QStringLiteral("/tmp/talk.ov6s"), QStringLiteral("rel.ov6s")}); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !received.empty(); }));
    EXPECT_TRUE(handed);
    ASSERT_EQ(received[0].size(), 2);
    EXPECT_EQ(received[0][0], "/tmp/talk.ov6s");
    EXPECT_TRUE(QFileInfo(received[0][1]).isAbsolute()) << "relative names are made absolute by the sender";
}

TEST(SingleInstance, AStaleSocketIsReplacedAndARequestWithoutTheHeaderIgnored)
{
    const QString key = uniqueKey();
    SingleInstance next(key);
    // A file left where the socket goes (a program that ended without removing its socket): nobody answers
    // on it, so it gives way.
    QFile stale(QDir(QDir::tempPath()).filePath(next.serverName()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    std::vector<QStringList> received;
    ASSERT_TRUE(next.listen([&](const QStringList& f) { received.push_back(f); }));

    QLocalSocket intruder;
    intruder.connectToServer(next.serverName());
    ASSERT_TRUE(intruder.waitForConnected(1000));
    intruder.write("/etc/passwd\n");
    intruder.flush();
    intruder.disconnectFromServer();
    testsupport::pump(200);
    EXPECT_TRUE(received.empty());
}
