// Tests of reading aloud where no speech engine is installed.
#include "Speech.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTextToSpeech>

TEST(Speech, WithoutAnEngineNothingIsSaidAndTheLogSaysSo)
{
    // The test can only check the message when no engine is present, so with an engine it skips
    // instead of failing.
    if (!QTextToSpeech::availableEngines().isEmpty())
        GTEST_SKIP() << "a speech engine is installed here";
    // Static, so the captureless lambda below can reach it and still convert to the plain function
    // pointer a QtMessageHandler needs.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
    Speech::say(QStringLiteral("nothing to hear"), true);
    Speech::say(QStringLiteral("twice"), false);
    // The previous handler is put back before any assertion, so a failure's own output is not
    // caught here.
    qInstallMessageHandler(previous);
    // Two calls give only one message: the missing engine is logged once, not once per call.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Speech: no speech engine"))) << messages[0].toStdString();
}
