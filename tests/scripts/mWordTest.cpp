// Tests of the Word 97 conversion through the converter program.
#include "mWord.h"

#include "FTDocument.h"
#include "FakeControl.h"
#include "VuvRtfReader.h"
#include "WordFixture.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString data(const char* name)
{
    return testsupport::dataPath(QStringLiteral(ORVELA_TEST_DATA), QString::fromUtf8(name));
}

// A control whose RTF import is the real one.
class RtfControl : public FakeControl {
public:
    std::unique_ptr<FTRtfImport> newRtfImport(FTDocument* d, bool useDocumentAttributes, bool applyStyles) override
    {
        return std::make_unique<VuvRtfReader>(d, useDocumentAttributes, applyStyles);
    }
};

// Restores the converter program when a test ends.
class mWordTest : public ::testing::Test {
protected:
    ~mWordTest() override { mWord::SetConverterProgram(saved); }

    // A converter standing in for a broken one: a script doing `body`.
    QString fakeConverter(const char* body)
    {
        const QString path = folder.filePath(QStringLiteral("converter%1.sh").arg(++converters));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("#!/bin/sh\n") + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QString saved = mWord::ConverterProgram();
    int converters = 0;
    QTemporaryDir folder;
};

} // namespace

TEST_F(mWordTest, WordDocumentWrittenByLibreOfficeConvertsAndImportsItsText)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wvRTF")).isEmpty())
        GTEST_SKIP() << "the converter (package wv) is not installed";
    // Made by converting data/script-source.rtf to .doc with LibreOffice Writer.
    const mWord::Conversion result = mWord::ReadWordAsRTF(data("script.doc"));
    ASSERT_EQ(result.failure, 0) << result.message().toStdString();
    EXPECT_TRUE(result.message().isEmpty());
    EXPECT_TRUE(result.rtf.startsWith("{\\rtf1"));
    // Read into a document, the text comes in whole, in order and in its four paragraphs.
    RtfControl control;
    FTDocument doc(&control, control.BackgroundColor());
    control.doc = &doc;
    doc.addNewParagraph(nullptr);
    doc.setRTF(result.rtf);
    EXPECT_EQ(wordtest::paragraphTexts(doc),
              (std::vector<QString>{QStringLiteral("Opening Scene"), QStringLiteral("Good evening, and welcome to the news."),
                                    QStringLiteral("Host\tAnchor desk"), QStringLiteral("Second page line.")}));

    // The two-path form writes the RTF where it is told.
    const QString destination = folder.filePath(QStringLiteral("out.rtf"));
    EXPECT_TRUE(mWord::ConvertWordToRTF(data("script.doc"), destination));
    EXPECT_GT(QFileInfo(destination).size(), 0);
}

TEST_F(mWordTest, FailuresOfTheConverterGiveTheFirstAlert)
{
    const QString destination = folder.filePath(QStringLiteral("out.rtf"));
    struct Case {
        const char* what;
        QString program;
        QString source;
    } cases[] = {
        {"missing converter", folder.filePath(QStringLiteral("no-such-converter")), data("script.doc")},
        {"converter rejects the file", QStringLiteral("wvRTF"), data("script-source.rtf")},
        {"converter fails", fakeConverter("exit 3"), data("script.doc")},
        {"converter always crashes", fakeConverter("kill -SEGV $$"), data("script.doc")},
        {"converter writes nothing", fakeConverter("exit 0"), data("script.doc")},
        {"missing source", QStringLiteral("wvRTF"), folder.filePath(QStringLiteral("missing.doc"))},
    };
    for (const Case& c : cases) {
        mWord::SetConverterProgram(c.program);
        EXPECT_FALSE(mWord::ConvertWordToRTF(c.source, destination)) << c.what;
        const mWord::Conversion result = mWord::ReadWordAsRTF(c.source);
        EXPECT_EQ(result.failure, 1) << c.what;
        EXPECT_EQ(result.message(), QStringLiteral("Unable to read the Word document (1)")) << c.what;
        EXPECT_TRUE(result.rtf.isEmpty()) << c.what;
    }
}

TEST_F(mWordTest, ConverterThatNeverFinishesIsStopped)
{
    mWord::SetConverterProgram(fakeConverter("exec sleep 30"));
    QElapsedTimer clock;
    clock.start();
    const mWord::Conversion result = mWord::ReadWordAsRTF(data("script.doc"), 300);
    EXPECT_EQ(result.failure, 1);
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST_F(mWordTest, ConvertedFileIsReadFromAPrivateFolderThatIsRemovedAfterwards)
{
    // The stand-in reports where it was asked to write: the folder must be private and gone afterwards.
    const QString probe = folder.filePath(QStringLiteral("probe"));
    mWord::SetConverterProgram(fakeConverter(
        QStringLiteral("pwd > '%1'; stat -c %a . >> '%1'; printf '{\\\\rtf1 converted}'").arg(probe).toUtf8().constData()));
    const mWord::Conversion result = mWord::ReadWordAsRTF(data("script.doc"));
    ASSERT_EQ(result.failure, 0);
    EXPECT_EQ(result.rtf, QByteArray("{\\rtf1 converted}"));
    QFile report(probe);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = report.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], QByteArray("700"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(lines[0])));
}

TEST(mWordParagraphEndsTest, ParagraphStartsWithoutEndsGetTheirEnds)
{
    struct Case {
        const char* rtf;
        const char* expected;
    } cases[] = {
        // wvRTF's form: every paragraph starts with \pard, none ends with \par.
        {"{\\rtf1\n\\pard\\qc{A}\n\\pard{B}\n\\pard{C}}", "{\\rtf1\n\\pard\\qc{A}\n\\par \\pard{B}\n\\par \\pard{C}}"},
        // RTF that ends its paragraphs is left alone, as is a single paragraph.
        {"{\\rtf1\\pard A\\par\\pard B}", "{\\rtf1\\pard A\\par\\pard B}"},
        {"{\\rtf1\\pard A}", "{\\rtf1\\pard A}"},
        // Escaped backslashes and longer words are no paragraph words.
        {"{\\rtf1\\pard A \\\\pard \\pardx B}", "{\\rtf1\\pard A \\\\pard \\pardx B}"},
        {"{\\rtf1\\pard A \\\\par \\pard B}", "{\\rtf1\\pard A \\\\par \\par \\pard B}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mWord::AddMissingParagraphEnds(QByteArray(c.rtf)), QByteArray(c.expected)) << c.rtf;
}
