// The desktop files and the install step: the entry validates, and an installed tree gives ".ov6s" files
// our type, the help guide and the icon.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Desktop entry in the source tree; ORVELA_SOURCE_DIR comes from the build, so the test checks the
// file that is installed, not a copy.
const QString kDesktopFile = QStringLiteral(ORVELA_SOURCE_DIR "/resources/desktop/com.harbeckdigital.orvela.desktop");

// Runs a program and returns its combined output; a two-minute timeout or an abnormal exit gives
// exit code -1, so a crash never passes as success.
QString run(const QString& program, const QStringList& args, int* exitCode,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    // Merging stderr into stdout lets the single readAll below return the tool's warnings as well
    // as its normal output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        *exitCode = -1;
        return QStringLiteral("timed out");
    }
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

} // namespace

TEST(Install, TheDesktopEntryValidates)
{
    // A machine without the validator skips this test instead of failing it.
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is missing (tools/setup.sh installs desktop-file-utils)";
    int code = 0;
    const QString output = run(validate, {kDesktopFile}, &code);
    EXPECT_EQ(code, 0) << output.toStdString();
    // The validator can print hints while still exiting 0, so the test also requires empty output.
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
}

// Run by the test below in a child process whose XDG_DATA_DIRS leads to the installed tree.
TEST(Install, MimeProbe)
{
    // The parent test passes the expected type name in this variable; when it is empty the test
    // was run directly and has nothing to compare.
    const QByteArray expected = qgetenv("ORVELA_MIME_PROBE");
    if (expected.isEmpty())
        GTEST_SKIP() << "run by Install.TheInstalledTreeGivesScriptsOurType";
    QMimeDatabase db;
    // MatchExtension uses only the name, so "talk.ov6s" need not exist on disk.
    EXPECT_EQ(db.mimeTypeForFile(QStringLiteral("talk.ov6s"), QMimeDatabase::MatchExtension).name(),
              QString::fromUtf8(expected));
}

TEST(Install, TheInstalledTreeGivesScriptsOurType)
{
    // The install goes into a temporary prefix, which is removed when the test ends.
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    int code = 0;
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    ASSERT_FALSE(cmake.isEmpty());
    const QString output =
        run(cmake, {QStringLiteral("--install"), QStringLiteral(ORVELA_BINARY_DIR), QStringLiteral("--prefix"), prefix.path()},
            &code);
    ASSERT_EQ(code, 0) << output.toStdString();

    const QDir root(prefix.path());
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("bin/Orvela"))).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("bin/libGlossmark.so"))));
    // Requiring more than 1000 bytes catches an empty or placeholder guide.
    EXPECT_GT(QFileInfo(root.filePath(QStringLiteral("share/orvela/HelpBook/Help.pdf"))).size(), 1000);
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("share/applications/com.harbeckdigital.orvela.desktop"))));
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/com.harbeckdigital.orvela.svg"))));
    // ASSERT, because the probe below can only find the type through this cache.
    ASSERT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("share/mime/mime.cache"))))
        << "update-mime-database ran on the installed tree";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The installed share comes first, and /usr/share is kept so the system's own types still
    // resolve.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), root.filePath(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
    env.insert(QStringLiteral("ORVELA_MIME_PROBE"), QStringLiteral("application/x-orvela-script"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Re-runs this same test binary with only MimeProbe, under the changed environment.
    const QString probe = run(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Install.MimeProbe")}, &code, env);
    EXPECT_EQ(code, 0) << probe.toStdString();
    // A skipped probe also exits 0, so the test also checks that exactly one test passed.
    EXPECT_TRUE(probe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << probe.toStdString();
}
