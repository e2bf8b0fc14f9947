// Tests of the reader's developer diagnostics: the token log and the list of unhandled words.
#include "RTFRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(RTFReaderDiagnostics, TokenLogHasOneLinePerToken)
{
    QTemporaryDir dir;
    RTFRecorder r;
    r.sLogFolder = dir.path();
    r.LogAllCommands("{\\b x}\\'e9\\~\\'zz");
    EXPECT_EQ(readFile(dir.filePath("RTF Command Log.txt")),
              "Group Begin: Level 1\nControlWord: \\b: \nText: x \nGroup End:  Level 1\nHexValue: e9\n"
              "ControlSymbol: \\~\nError: \\'\nText: z \n");
    r.LogAllCommands("");
    EXPECT_EQ(readFile(dir.filePath("RTF Command Log.txt")), "");
}

TEST(RTFReaderDiagnostics, UnhandledWordsAreLoggedOnlyWhenSwitchedOn)
{
    QTemporaryDir dir;
    const QByteArray rtf = "{\\rtf1\\nosuchword{\\colortbl\\bogus;}\\viewkind4 x\\|}";
    {
        RTFRecorder off;
        off.sLogFolder = dir.path();
        off.parse(rtf);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    RTFRecorder on;
    on.sLogFolder = dir.path();
    on.bDiagnostics = true;
    on.parse(rtf);
    // \rtf and \viewkind are known words; the others are reported by the parser that met them.
    EXPECT_EQ(readFile(dir.filePath("RTF Missing Commands.txt")),
              "RTFReader.ParseControlWord: \\nosuchword\nRTFReader.ParseColorTable: \\bogus\n"
              "RTFReader.ParseControlSymbol: \\|\n");
    EXPECT_EQ(on.flat(), "x");
}
