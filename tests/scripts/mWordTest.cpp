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

// Runs wvRTF alone (the office converter is tried by the tests that name it) and restores both programs
// when a test ends.
class mWordTest : public ::testing::Test {
protected:
    mWordTest() { mWord::SetOfficeProgram(QString()); }
    ~mWordTest() override
    {
        mWord::SetConverterProgram(saved);
        mWord::SetOfficeProgram(savedOffice);
    }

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
    QString savedOffice = mWord::OfficeProgram();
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

namespace {

// The text of every paragraph of `doc`, joined by "¶".
QString documentText(FTDocument& doc)
{
    QStringList paragraphs;
    for (const QString& p : wordtest::paragraphTexts(doc))
        paragraphs << p;
    return paragraphs.join(QStringLiteral("¶"));
}

// The RTF read into a document through the real import.
QString importedText(const QByteArray& rtf)
{
    RtfControl control;
    FTDocument doc(&control, control.BackgroundColor());
    control.doc = &doc;
    doc.addNewParagraph(nullptr);
    doc.setRTF(rtf);
    return documentText(doc);
}

bool hasControlCharacterOtherThanTab(const QString& text)
{
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return true;
    return false;
}

} // namespace

TEST(mWordCleanTest, ConverterOutputBecomesSoundRTF)
{
    // Shaped as wvRTF writes: its tables, then one line per paragraph, each run a group, the text raw.
    const QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl\n{\\f0\\fnil\\fcharset0 Arial;}\n}\n"
                            "\\kerning0\\cf0\\viewkind1\\paperw12240\\paperh15840\\margl1440\\margr1440\\widowctl\n";
    struct Case {
        const char* what;
        QByteArray body;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        {"quotes and dashes as control bytes",
         "\\pard{\\cf0\\f0\\fs24 \x1cquoted\x1d \x18it\x19s\x13ok\x14" "done\x07\x01\x02\x08}{\\cf0\\f0\\fs24 }\n",
         "“quoted” ‘it’s–ok—done\t"},
        {"tab, line break and page break",
         "\\pard{\\cf0\\f0\\fs24 a\tb\x0b" "c\x0c" "d}{\\cf0\\f0\\fs24 }\n", "a\tb¶c¶d"},
        {"backslashes and braces of the text",
         "\\pard{\\cf0\\f0\\fs24 C:\\temp\\file \\{x\\} `} }{\\cf0\\f0\\fs24\\b b}{\\cf0\\f0\\fs24 }\n",
         "C:\\temp\\file {x} `} b"},
        {"field instruction dropped, result kept",
         "\\pard{\\cf0\\f0\\fs24 See }{\\cf0\\f0\\fs24 }{\\cf0\\f0\\fs24  HYPERLINK \"http://x/a\" \\o \"t\"}"
         "{\\cf0\\f0\\fs24 }{\\cf0\\f0\\fs24 }{\\cf0\\f0\\fs24 site}{\\cf0\\f0\\fs24 }{\\cf0\\f0\\fs24 .}"
         "{\\cf0\\f0\\fs24 }\n",
         "See site."},
        {"a run that merely starts with a capital word stays",
         "\\pard{\\cf0\\f0\\fs24 The }{\\cf0\\f0\\fs24\\b PAGE turns}{\\cf0\\f0\\fs24 }\n", "The PAGE turns"},
        {"table rows as paragraphs of tab-separated cells",
         "\\pard{\\cf0\\f0\\fs24 One}{\\cf0\\f0\\fs24 \x07}\n\\pard{\\cf0\\f0\\fs24 Two}{\\cf0\\f0\\fs24 \x07}\n"
         "\\pard{\\cf0\\f0\\fs24 \x07\n\\pard{\\cf0\\f0\\fs24 After}{\\cf0\\f0\\fs24 }\n",
         "One\tTwo\t¶After"},
        {"section words between paragraphs, a section's end closing its paragraph",
         "\\pard{\\cf0\\f0\\fs24 First.}{\\cf0\\f0\\fs24 \x0c}\n\\sectd\\sbknone\\colsx360\n"
         "\\pard{\\cf0\\f0\\fs24 Second.}{\\cf0\\f0\\fs24 }\n",
         "First.¶Second."},
        {"groups left open are closed on their line",
         "\\pard\\qc{\\cf0\\f0\\fs24 Open\n\\pard{\\cf0\\f0\\fs24\\i Next}{\\cf0\\f0\\fs24 }\n", "Open¶Next"},
    };
    for (const Case& c : cases) {
        const QByteArray cleaned = mWord::CleanConverterRTF(head + c.body + "}\n");
        const QString text = importedText(mWord::AddMissingParagraphEnds(cleaned));
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.what << "\n" << cleaned.toStdString();
        EXPECT_FALSE(hasControlCharacterOtherThanTab(text)) << c.what;
    }
    // With the main text's length known, what follows it (notes, headers, footers) is dropped: here the
    // main text is "Body\r" and "Two\r" with a field's three marks, 12 characters.
    const QByteArray appended = head + "\\pard{\\cf0\\f0\\fs24 Body}{\\cf0\\f0\\fs24 }\n"
                                       "\\pard{\\cf0\\f0\\fs24 }{\\cf0\\f0\\fs24  PAGE }{\\cf0\\f0\\fs24 }{\\cf0\\f0\\fs24 }"
                                       "{\\cf0\\f0\\fs24 Two}{\\cf0\\f0\\fs24 }\n"
                                       "\\pard{\\cf0\\f0\\fs20 }{\\cf0\\f0\\fs24  A note.}\n"
                                       "\\pard{\\cf0\\f0\\fs24 Running head\n\\pard{\\cf0\\f0\\fs24 \n}\n";
    EXPECT_EQ(importedText(mWord::AddMissingParagraphEnds(mWord::CleanConverterRTF(appended, 18))),
              QString::fromUtf8("Body¶Two"));
    EXPECT_EQ(importedText(mWord::AddMissingParagraphEnds(mWord::CleanConverterRTF(appended))),
              QString::fromUtf8("Body¶Two¶ A note.¶Running head¶"));
    // RTF of any other shape is left as it is.
    for (const QByteArray& other : {QByteArray("{\\rtf1 converted}"), QByteArray("{\\rtf1\\pard A\\par\\pard B}"),
                                    QByteArray("plain text\n\\pard x")})
        EXPECT_EQ(mWord::CleanConverterRTF(other), other);
}

TEST_F(mWordTest, TheMainTextLengthComesFromTheWordFilesHeader)
{
    // doc-faults.doc: LibreOffice Writer's .doc of data/doc-faults-source.rtf.
    EXPECT_EQ(mWord::WordMainTextLength(data("doc-faults.doc")), 201);
    // doc-small.doc (from data/doc-small-source.rtf) keeps its text stream among the compound file's small
    // streams: "Short body", the note's anchor, "." and the paragraph's end.
    EXPECT_EQ(mWord::WordMainTextLength(data("doc-small.doc")), 13);
    EXPECT_EQ(mWord::WordMainTextLength(data("script.docx")), -1);
    EXPECT_EQ(mWord::WordMainTextLength(data("script-source.rtf")), -1);
    EXPECT_EQ(mWord::WordMainTextLength(folder.filePath(QStringLiteral("missing.doc"))), -1);
    // A truncated file gives -1, never a read past its end.
    QFile whole(data("doc-faults.doc"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    for (const qsizetype size : {qsizetype(8), qsizetype(600), qsizetype(1100), bytes.size() / 2}) {
        const QString cut = folder.filePath(QStringLiteral("cut%1.doc").arg(size));
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(size));
        file.close();
        const int64_t length = mWord::WordMainTextLength(cut);
        EXPECT_TRUE(length == -1 || length == 201) << size;
    }
}

TEST_F(mWordTest, WvRTFOutputReachesTheDocumentCleaned)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wvRTF")).isEmpty())
        GTEST_SKIP() << "the converter (package wv) is not installed";
    const mWord::Conversion result = mWord::ReadWordAsRTF(data("doc-faults.doc"));
    ASSERT_EQ(result.failure, 0) << result.message().toStdString();
    const QString text = importedText(result.rtf);
    EXPECT_FALSE(hasControlCharacterOtherThanTab(text)) << text.toStdString();
    for (const char* kept : {"Signs ±", "“quotes” ‘single’ en–dash em—dash.", "Path C:\\temp\\file and braces {x}.",
                             "See pandoc site.", "Cell one\tCell two\t"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(kept))) << kept << "\n" << text.toStdString();
    for (const char* gone : {"HYPERLINK", "Running head", "Page foot", "The footnote text"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(gone))) << gone << "\n" << text.toStdString();

    // A document whose text lies among the small streams, its note and header cut off the same way.
    const mWord::Conversion small = mWord::ReadWordAsRTF(data("doc-small.doc"));
    ASSERT_EQ(small.failure, 0);
    EXPECT_EQ(importedText(small.rtf), QStringLiteral("Short body."));
}

TEST_F(mWordTest, TheOfficeConverterKeepsEveryCharacterAndPutsNotesAndHeadersAside)
{
    mWord::SetOfficeProgram(savedOffice);
    if (!mWord::OfficeConverterAvailable())
        GTEST_SKIP() << "no office converter (soffice) installed";
    // The fallback must not be what answers here.
    mWord::SetConverterProgram(folder.filePath(QStringLiteral("no-such-converter")));
    const mWord::Conversion result = mWord::ReadWordAsRTF(data("doc-faults.doc"));
    ASSERT_EQ(result.failure, 0) << result.message().toStdString();
    const QString text = importedText(result.rtf);
    EXPECT_FALSE(hasControlCharacterOtherThanTab(text)) << text.toStdString();
    for (const char* kept : {"Signs ±≥≤ and “quotes” ‘single’ en–dash em—dash.", "Path C:\\temp\\file and braces {x}.",
                             "See pandoc site.", "Note here1 after.", "Cell one\tCell two\t", "Greek αβ and Cyrillic При."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(kept))) << kept << "\n" << text.toStdString();
    for (const char* gone : {"HYPERLINK", "Running head", "Page foot", "The footnote text"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(gone))) << gone << "\n" << text.toStdString();

    const mWord::Conversion small = mWord::ReadWordAsRTF(data("doc-small.doc"));
    ASSERT_EQ(small.failure, 0);
    EXPECT_TRUE(importedText(small.rtf).startsWith(QStringLiteral("Short body1."))) << "the note's mark stays";
}

// doc-bullets.doc: LibreOffice Writer's .doc of data/doc-bullets-source.rtf, a list whose bullet is Symbol's
// byte 0xB7. The office converter hands the bullet back as \u183 in the Symbol font; without the mend it
// came in as "·".
TEST_F(mWordTest, TheOfficeConvertersSymbolBulletsComeInAsBullets)
{
    mWord::SetOfficeProgram(savedOffice);
    if (!mWord::OfficeConverterAvailable())
        GTEST_SKIP() << "no office converter (soffice) installed";
    mWord::SetConverterProgram(folder.filePath(QStringLiteral("no-such-converter")));
    const mWord::Conversion result = mWord::ReadWordAsRTF(data("doc-bullets.doc"));
    ASSERT_EQ(result.failure, 0) << result.message().toStdString();
    ASSERT_TRUE(result.rtf.contains("\\u183")) << "the converter writes the bullet as Unicode";
    EXPECT_EQ(importedText(result.rtf).toStdString(), "Running order:¶•\tHeadlines¶•\tWeather¶•\tSport¶");
}

TEST_F(mWordTest, AnOfficeConverterThatFailsOrHangsFallsBackToWvRTF)
{
    mWord::SetConverterProgram(fakeConverter("printf '{\\\\rtf1 fallback}'"));
    struct Case {
        const char* what;
        const char* body;
    } cases[] = {
        {"fails", "exit 1"},
        {"writes nothing", "exit 0"},
        // A helper of its own that outlives a stop of the program alone.
        {"hangs", "sleep 30 & exec sleep 30"},
    };
    for (const Case& c : cases) {
        mWord::SetOfficeProgram(fakeConverter(c.body));
        QElapsedTimer clock;
        clock.start();
        const mWord::Conversion result = mWord::ReadWordAsRTF(data("doc-faults.doc"), 500);
        EXPECT_EQ(result.failure, 0) << c.what;
        EXPECT_EQ(result.rtf, QByteArray("{\\rtf1 fallback}")) << c.what;
        EXPECT_LT(clock.elapsed(), 10000) << c.what;
    }
}

// Given a Word 97 file and files that only carry its extension, when the office converter is chosen, then
// only the compound file goes to it (it would take any text as a document; without the check a text file
// named .doc imported where it must be refused as no Word document).
TEST_F(mWordTest, OnlyCompoundFilesGoToTheOfficeConverter)
{
    EXPECT_TRUE(mWord::IsCompoundFile(data("doc-small.doc")));
    const QString text = folder.filePath(QStringLiteral("notes.doc"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no Word document at all");
    file.close();
    EXPECT_FALSE(mWord::IsCompoundFile(text));
    EXPECT_FALSE(mWord::IsCompoundFile(folder.filePath(QStringLiteral("missing.doc"))));

    // An office program that would convert anything is never run for the text file.
    const QString marker = folder.filePath(QStringLiteral("ran"));
    mWord::SetOfficeProgram(fakeConverter(QStringLiteral("touch '%1'; exit 0").arg(marker).toUtf8().constData()));
    mWord::SetConverterProgram(fakeConverter("exit 1"));
    EXPECT_EQ(mWord::ReadWordAsRTF(text).failure, 1);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(mWordTest, TheTextOfFramesIsKept)
{
    // doc-frame.doc: LibreOffice Writer's .doc of data/doc-frame-source.rtf, a frame's text box anchored in
    // the second paragraph, a header and a footnote. Its header counts the text boxes' text on its own.
    const mWord::WordTextLengths lengths = mWord::ReadWordTextLengths(data("doc-frame.doc"));
    EXPECT_GT(lengths.main, 0);
    EXPECT_GT(lengths.textBoxes, 0);
    EXPECT_GT(lengths.textBoxStart(), lengths.main + lengths.footnotes);
    EXPECT_EQ(mWord::ReadWordTextLengths(data("script.docx")).main, -1);

    // Through wvRTF the text boxes' text follows the notes and headers at the end: without the fix it was cut
    // with them.
    if (!QStandardPaths::findExecutable(QStringLiteral("wvRTF")).isEmpty()) {
        const mWord::Conversion result = mWord::ReadWordAsRTF(data("doc-frame.doc"));
        ASSERT_EQ(result.failure, 0) << result.message().toStdString();
        const QString text = importedText(result.rtf);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Opening line of the script.¶Anchor paragraph after the box.")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Closing line.¶Boxed words inside the frame."))) << text.toStdString();
        for (const char* gone : {"Running head", "The footnote text"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(gone))) << gone << "\n" << text.toStdString();
    }

    // Through the office converter the frame's text stands where the frame does.
    mWord::SetOfficeProgram(savedOffice);
    if (!mWord::OfficeConverterAvailable())
        GTEST_SKIP() << "no office converter (soffice) installed";
    mWord::SetConverterProgram(folder.filePath(QStringLiteral("no-such-converter")));
    const mWord::Conversion office = mWord::ReadWordAsRTF(data("doc-frame.doc"));
    ASSERT_EQ(office.failure, 0) << office.message().toStdString();
    const QString text = importedText(office.rtf);
    EXPECT_TRUE(text.contains(QStringLiteral("Anchor paragraph Boxed words inside the frame.¶after the box.")))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Boxed words")), 1) << text.toStdString();
}
