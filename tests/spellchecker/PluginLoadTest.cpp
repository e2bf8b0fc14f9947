// Loading the plug-in library through the host: the real library, and missing or wrong ones.
#include "GlossmarkTestSupport.h"
#include "PluginHost.h"
#include "RuntimeException.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace glossmark;

namespace {
// The absolute path of a real shared library that is no plug-in.
QString qtCoreLibraryPath()
{
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&qVersion), &info);
    return QString::fromLocal8Bit(info.dli_fname);
}
} // namespace

TEST(PluginLoad, MissingOrWrongLibraryFailsWithAClearErrorAndChangesNothing)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("libGlossmark.so"));
    QFile f(notALibrary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is text, not a library\n");
    f.close();

    PluginHost& h = PluginHost::instance();
    const QStringList before = h.boundMethods();
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing/libGlossmark.so")), "does not exist"},
        {QStringLiteral("libGlossmark.so"), "must be absolute"}, // never through the library search path
        {QStringLiteral("app/libGlossmark.so"), "must be absolute"},
        {notALibrary, "could not be loaded"},
        {qtCoreLibraryPath(), "has no entry point PluginMain"},
        {QStringLiteral(FAKE_PLUGIN_DIR "/libFakeOldVersion.so"), "announced interface version 12, not 13"},
        // One malformed declaration refuses the whole library, also its well-formed first class.
        {QStringLiteral(FAKE_PLUGIN_DIR "/libFakeBadDeclaration.so"), "\"Broken(x As Integer\" of FakeSecond is malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_FALSE(h.load(c.path, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
    }
    // The program goes on without spelling: nothing new is bound, and calling reports it plainly.
    EXPECT_EQ(h.boundMethods(), before);
    EXPECT_EQ(h.findClass(QStringLiteral("FakeFirst")), nullptr);
    if (before.isEmpty()) {
        EXPECT_THROW(h.call(kVersion), UnsupportedOperationException);
    }
}

TEST(PluginLoad, TheRealLibraryLoadsOnceFromAnAbsolutePath)
{
    PluginHost& h = PluginHost::instance();
    QString error;
    ASSERT_TRUE(h.load(libraryPath(), &error)) << error.toStdString();
    const QStringList bound = h.boundMethods();
    // A second load of the same file registers nothing twice.
    EXPECT_TRUE(h.load(libraryPath(), &error)) << error.toStdString();
    EXPECT_EQ(h.boundMethods(), bound);
    EXPECT_EQ(bound.size(), 11);
}

TEST(PluginLoad, CallsAreCheckedAgainstTheDeclaration)
{
    PluginHost& h = host();
    Checker checker = Checker::hunspell();
    // An instance method needs its instance.
    EXPECT_THROW(h.call(kCheckSpelling, {PluginValue::ofObject(h.newString(QStringLiteral("x")))}), NilObjectException);
    // Arguments must fit the declared types and count.
    EXPECT_THROW(h.call(kCheckSpelling, {PluginValue::ofInteger(3)}, checker.self), InvalidArgumentException);
    EXPECT_THROW(h.call(kCheckSpelling,
                        {PluginValue::ofObject(h.newString(QStringLiteral("x"))), PluginValue::ofObject(h.newString("1"))},
                        checker.self),
                 InvalidArgumentException);
    EXPECT_THROW(h.call(kLearnWord, {}, checker.self), InvalidArgumentException);
    EXPECT_THROW(h.call(kVersion, {PluginValue::ofInteger(1)}), InvalidArgumentException);
    EXPECT_THROW(h.call(kLoadUserDictionary, {PluginValue::ofObject(h.newString(QStringLiteral("/tmp/x")))}, checker.self),
                 InvalidArgumentException);
    EXPECT_THROW(h.call(QStringLiteral("QRTSpellChecker.NoSuchMethod()")), UnsupportedOperationException);
}
