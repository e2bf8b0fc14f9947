// The built program, started as a user would: a first run in a fresh home, and a second launch that hands
// its file to the program already running (played here by this test).
#include "SingleInstance.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(ORVELA_BINARY_DIR "/app/Orvela");

QProcessEnvironment freshHome(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

} // namespace

TEST(Program, AFirstRunInAFreshHomeWritesThePreferencesAndEndsCleanly)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    program.setProcessEnvironment(freshHome(home));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end";
    const QString output = QString::fromUtf8(program.readAll());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();

    QFile preferences(home.filePath(QStringLiteral("config/com.harbeckdigital.orvela")));
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly)) << output.toStdString();
    const QByteArray bytes = preferences.readAll();
    EXPECT_TRUE(bytes.contains("FirstOV6Run"));
    EXPECT_TRUE(bytes.contains("Markup4"));
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("data/Orvela6"))).exists());
}

TEST(Program, ASecondLaunchHandsItsFileToTheRunningProgramAndEnds)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The running program's side, on the socket the program looks for, inside this test's own TMPDIR.
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", home.path().toUtf8());
    SingleInstance running;
    std::vector<QStringList> received;
    ASSERT_TRUE(running.listen([&](const QStringList& files) { received.push_back(files); }));

    const QString script = home.filePath(QStringLiteral("talk.ov6s"));
    QProcess second;
    second.setProcessEnvironment(freshHome(home));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(kProgram, {script});
    const bool ended = testsupport::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 120000);
    qputenv("TMPDIR", savedTmp);
    ASSERT_TRUE(ended);
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], QStringList{script});
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("config/com.harbeckdigital.orvela"))))
        << "the second copy started nothing of its own";
}
