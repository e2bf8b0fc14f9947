// Tests of the stack an exception records and of the translation of C++ names into frame names.
#include "QRT_Debug.h"
#include "QRT_Debug_Additions.h"
#include "RuntimeException.h"
#include "StackTrace.h"

#include <QRandomGenerator>
#include <QtMessageHandler>
#include <gtest/gtest.h>

// Exported, not inlined: the frame the recorded stack must name.
__attribute__((noinline)) void orvelaStackTraceTestThrower(int64_t, const QString&)
{
    // Throws from a function of its own, so the recorded stack has a known first frame to compare
    // against.
    throw NilObjectException(QStringLiteral("gone"));
}

TEST(StackTraceTest, SignaturesBecomeFrameNames)
{
    // Each row pairs a demangled signature with the frame name it must become.
    const struct {
        const char* demangled;
        const char* frame;
    } cases[] = {
        {"QRT_clsBugReporter::Report(RuntimeException const*, QString const&, QString const&)",
         "QRT_clsBugReporter.Report%%o<RuntimeException>ss"},
        {"mPrompter::FindScreens(QWidget*, long&, long&)", "mPrompter.FindScreens%%o<QWidget>&i8&i8"},
        {"Foo::bar(std::vector<QString, std::allocator<QString> >&) const", "Foo.bar%%&A1s"},
        {"Foo::bar(QList<QString> const&, bool, double, float, unsigned char, short)", "Foo.bar%%A1sbf8f4u1i2"},
        {"Foo::bar(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&, char const*)",
         "Foo.bar%%ss"},
        {"(anonymous namespace)::helper(Color, int)", "anonymous.helper%%ci4"},
        {"Foo::bar()::{lambda()#1}::operator()() const", "Foo.bar.lambda.operator%%"},
        {"bool Foo::get<int>(std::function<void (int)>, void (*)(int))", "Foo.get%b%o<std.function>p"},
        {"Foo::operator==(Foo const&) const", "Foo.operator%%o<Foo>"},
        {"Foo::operator<(Foo const&) const", "Foo.operator%%o<Foo>"},
        {"QString Foo::text[abi:cxx11]() [clone .cold]", "Foo.text%s%"},
        {"Foo::bar(...)", "Foo.bar%%"},
        {"__libc_start_main", ""},
        {"", ""},
        {"()", ""},
        {"%%%(", ""},
    };
    // The rows give the shape: the class and method joined by ".", "%", the return type ("b" for
    // bool, "s" for QString, empty for void), "%", then one code per argument. For example
    // "mPrompter::FindScreens(QWidget*, long&, long&)" becomes
    // "mPrompter.FindScreens%%o<QWidget>&i8&i8". Inputs with no method, such as "", "()" or
    // "__libc_start_main", give an empty name.
    for (const auto& c : cases)
        EXPECT_EQ(StackTrace::frameNameFromSignature(QString::fromUtf8(c.demangled)), QString::fromUtf8(c.frame))
            << c.demangled;
}

TEST(StackTraceTest, TranslatingRandomTextNeverFails)
{
    // A fixed seed makes every run translate the same 5000 strings, so a failure can be
    // reproduced.
    QRandomGenerator rng(46);
    const QString alphabet = QStringLiteral("ab:()<>{}[]&*, %$=#~0123456789 constvoid");
    for (int i = 0; i < 5000; ++i) {
        QString text;
        // Lengths run from 0 to 39, so the empty string and very short scraps are among the
        // inputs.
        const int n = int(rng.bounded(40));
        for (int k = 0; k < n; ++k)
            text += alphabet[int(rng.bounded(int(alphabet.size())))];
        const QString frame = StackTrace::frameNameFromSignature(text);
        // The translation may give up and return nothing, but a name it does return must still
        // have the two "%" separators. It must also not crash or hang on any input.
        if (!frame.isEmpty()) {
            EXPECT_GE(frame.count(u'%'), 2) << text.toStdString();
        }
    }
}

TEST(StackTraceTest, AnExceptionRecordsItsThrowerFirst)
{
    try {
        // The arguments match the expected frame "orvelaStackTraceTestThrower%%i8s": an int64_t
        // becomes "i8" and a QString becomes "s".
        orvelaStackTraceTestThrower(1, QString());
        // Only reached if the thrower returned, which would mean no stack was recorded.
        FAIL() << "no exception";
    } catch (const RuntimeException& e) {
        const QStringList stack = e.stack();
        ASSERT_FALSE(stack.isEmpty());
        // Without skipping the constructors, the exception's own constructor came first.
        EXPECT_EQ(stack.first(), QStringLiteral("orvelaStackTraceTestThrower%%i8s"));
        // The outermost recorded frame is the program's main, named with an empty class part.
        EXPECT_EQ(stack.last(), QStringLiteral("% main"));
        // A copy, as a rethrow makes, keeps the stack.
        const RuntimeException copy = e;
        EXPECT_EQ(copy.stack(), stack);
    }
}

namespace {
// A global rather than a captured local, because a plain function is installed as the message
// handler.
QStringList g_log;
void collect(QtMsgType, const QMessageLogContext&, const QString& text) { g_log << text; }
} // namespace

TEST(QRT_DebugTest, AssertChecksNothingAndFailMsgLogsAndRaises)
{
    // A false condition must not throw or log here; the test only goes on if it does neither.
    QRT_Debug::Assert(false, QStringLiteral("never checked"));

    g_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    try {
        QRT_Debug_Additions::FailMsg(QStringLiteral("x"));
        // The handler is restored on both paths, the fall-through and the catch, so later tests
        // log normally.
        qInstallMessageHandler(previous);
        FAIL() << "FailMsg returned";
    } catch (const RuntimeException& e) {
        qInstallMessageHandler(previous);
        // FailMsg raises an exception whose class name is not that of the function that raised it.
        EXPECT_EQ(e.className(), QStringLiteral("QRT_Debug.QRT_AssertFailedException"));
        // The message is the function's frame-style name, a colon, then the text passed in.
        EXPECT_EQ(e.message(), QStringLiteral("QRT_Debug_Additions.FailMsg: x"));
        EXPECT_EQ(e.errorNumber(), 0);
        ASSERT_FALSE(e.stack().isEmpty());
        // The stack starts at FailMsg itself, not at the exception's constructor.
        EXPECT_EQ(e.stack().first(), QStringLiteral("QRT_Debug_Additions.FailMsg%%s"));
    }
    // The same text was logged exactly once before the exception was raised.
    EXPECT_EQ(g_log, QStringList {QStringLiteral("QRT_Debug_Additions.FailMsg: x")});
    EXPECT_EQ(EndException().className(), QStringLiteral("EndException"));
    EXPECT_EQ(ThreadEndException().className(), QStringLiteral("ThreadEndException"));
}
