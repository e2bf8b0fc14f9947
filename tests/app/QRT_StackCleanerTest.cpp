// Tests of the stack cleaner: frame names to signatures, type codes, start-up frames and hostile text.
#include "QRT_StackCleaner.h"
#include "RuntimeException.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

// Each row pairs a mangled frame with the signature line it must clean to, and an empty line means
// the frame is dropped. The text between the first and second '%' is the return code: empty gives
// a Sub, anything else a Function with "as". A '$', '=', '*=' or '#' before the method name turns
// into "extends" on the first parameter, "assigns" on the last, "paramarray assigns" on the last,
// or an Event.
TEST(QRT_StackCleanerTest, FramesBecomeSignatures)
{
    // `frame` is the text as a stack records it, and `line` is the exact expected result.
    const struct {
        const char* frame;
        const char* line;
    } cases[] = {
        {"modAlerts.MessageBox%%sso<Window>", "Sub modAlerts.MessageBox( string, string, Window )"},
        {"QRT_clsBugReporter.Report%%o<QRT_clsBugReporter>o<RuntimeException>ss",
         "Sub QRT_clsBugReporter.Report( RuntimeException, string, string )"},
        {"mPrompter.FindScreens%b%o<Window>&i8&i8",
         "Function mPrompter.FindScreens( Window, byref int64, byref int64 ) as boolean"},
        {"QRT_StackCleaner.$CleanStack%A1s%o<RuntimeException>",
         "Function QRT_StackCleaner.CleanStack( extends RuntimeException ) as string()"},
        {"QRT_Preferences.=StringValue%%ss", "Sub QRT_Preferences.StringValue( string, assigns string )"},
        {"mConfig.CheckForUpdatesURL%s%", "Function mConfig.CheckForUpdatesURL() as string"},
        {"App.Event_Open%%o<App>", "Sub App.Event_Open()"},
        {"winPreferences.winPreferences.Handle_Update%%o<winPreferences.winPreferences>b",
         "Sub winPreferences.winPreferences.Handle_Update( winPreferences.winPreferences, boolean )"},
        {"Foo.*=Bar%%si8", "Sub Foo.Bar( string, paramarray assigns int64 )"},
        {"Foo.#Opened%b%", "Event Foo.Opened() as boolean"},
        {"Foo.Bar%si8%u1f4f8c", "Function Foo.Bar( uint8, single, double, color ) as int64"},
        {"Foo.Bar%%A3sA0bA1i4&A1s", "Sub Foo.Bar( string(,,), boolean(), int32(), byref string() )"},
        {"Foo.Bar%%i2", "Sub Foo.Bar( int16 )"},
        {"Foo.Bar%%ix", "Sub Foo.Bar( int0 )"},
        {"Foo.Bar%%s%ignored", "Sub Foo.Bar( string )"},
        // Codes outside the table run through the same state machine; a mark with nothing to mark is dropped.
        {"Foo.Bar%%i8<modAlerts.AlertTypes>", "Sub Foo.Bar( int64, dAlerts.AlertTypes )"},
        {"Foo.Bar%%A1p&v", "Sub Foo.Bar()"},
        {"Foo.$Bar%%", "Sub Foo.Bar()"},
        {"Foo.=Bar%p%", "Sub Foo.Bar()"},
        {"mPreferences.Update", ""},
        {"Foo.Bar%s", ""},
        {"% main", ""},
        {"_Main", ""},
        {"_NewAppInstance", ""},
        {"QCoreApplication.exec%%", ""},
        {"", ""},
    };
    // Streaming the frame into each failure makes a failing row name its own input.
    for (const auto& c : cases)
        EXPECT_EQ(QRT_StackCleaner::CleanMangledFunction(QString::fromUtf8(c.frame)), QString::fromUtf8(c.line))
            << c.frame;
}

// Each code becomes one list entry. "A<n>" makes an array written with n-1 commas, so A3 gives
// "(,,)". A leading '&' adds "byref", and "u1A2i8" splits after "u1" into two parameters.
TEST(QRT_StackCleanerTest, ParseParamsReadsEachCode)
{
    EXPECT_EQ(QRT_StackCleaner::ParseParams(QStringLiteral("A3s")), QStringList {QStringLiteral("string(,,)")});
    EXPECT_EQ(QRT_StackCleaner::ParseParams(QStringLiteral("i2")), QStringList {QStringLiteral("int16")});
    EXPECT_EQ(QRT_StackCleaner::ParseParams(QStringLiteral("&A1s")), QStringList {QStringLiteral("byref string()")});
    EXPECT_EQ(QRT_StackCleaner::ParseParams(QStringLiteral("u1A2i8")),
              (QStringList {QStringLiteral("uint8"), QStringLiteral("int64(,)")}));
}

// A frame whose cleaned line is empty, such as one with no '%' or the "% main" start-up frame, is
// left out, and the other frames keep their order.
TEST(QRT_StackCleanerTest, CleanStackKeepsOrderAndDropsWhatLacksTheForm)
{
    const QStringList frames = {QStringLiteral("Foo.Bar%%s"), QStringLiteral("mPreferences.Update"),
                                QStringLiteral("App.Event_Open%%o<App>"), QStringLiteral("% main")};
    EXPECT_EQ(QRT_StackCleaner::CleanStack(frames),
              (QStringList {QStringLiteral("Sub Foo.Bar( string )"), QStringLiteral("Sub App.Event_Open()")}));
    // A stack made only of start-up frames cleans to an empty list, not to a list of blanks.
    EXPECT_TRUE(QRT_StackCleaner::CleanStack(QStringList {QStringLiteral("% main")}).isEmpty());
}

// Kept out of line so that its own frame sits at the top of the stack the exception records.
__attribute__((noinline)) void orvelaCleanerTestThrower(const QString&)
{
    throw NilObjectException(QStringLiteral("gone"));
}

// The exception overload of CleanStack reads the stack captured at the throw. The first cleaned
// line must be the thrower, with its QString parameter shown as "string".
TEST(QRT_StackCleanerTest, AnExceptionsOwnStackCleansToItsThrower)
{
    try {
        orvelaCleanerTestThrower(QString());
    } catch (const RuntimeException& e) {
        const QStringList lines = QRT_StackCleaner::CleanStack(e);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), QStringLiteral("Sub orvelaCleanerTestThrower( string )"));
        EXPECT_FALSE(lines.contains(QStringLiteral("% main")));
    }
}

// The fuzz entry point: random frame texts of the code alphabet never make cleaning fail.
TEST(QRT_StackCleanerTest, RandomFrameTextsNeverFail)
{
    // A fixed seed makes every run draw the same 20000 frame texts, so a failure can be
    // reproduced.
    QRandomGenerator rng(4602);
    // '%' appears three times in the alphabet so that texts with two or more markers, the ones
    // that reach the parameter parser, come up often.
    const QString alphabet = QStringLiteral("%%%$=*#.<>&Aiusbcfop v0123489xyz");
    QStringList frames;
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // Lengths run from 0 to 29, so empty texts are among the inputs.
        const int n = int(rng.bounded(30));
        for (int k = 0; k < n; ++k)
            text += alphabet[int(rng.bounded(int(alphabet.size())))];
        frames << text;
        const QString line = QRT_StackCleaner::CleanMangledFunction(text);
        // With fewer than two '%' the text lacks the frame form, as in the "Foo.Bar%s" row, and
        // must clean to an empty line.
        if (text.count(u'%') < 2) {
            EXPECT_TRUE(line.isEmpty()) << text.toStdString();
        }
    }
    // All texts are also cleaned together in one call, which exercises the list path over the same
    // inputs.
    EXPECT_NO_THROW(QRT_StackCleaner::CleanStack(frames));
}
