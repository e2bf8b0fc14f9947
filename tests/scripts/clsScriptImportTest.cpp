// Tests of importing foreign files into a script: titles from file names, the encodings text comes in,
// Word documents of both kinds, and imports that fail leaving no window behind.
#include "ScriptFixture.h"
#include "TestSupport.h"
#include "WordFixture.h"

#include <QDir>

using namespace scripttest;

namespace {
// The alert of a foreign file whose content cannot be read, naming the file.
QString unrecognized(const QString& path)
{
    return QStringLiteral("Unable to import \"%1\". It is in an unrecognized format.").arg(QFileInfo(path).fileName());
}

QString data(const char* name)
{
    return testsupport::dataPath(QStringLiteral(ORVELA_TEST_DATA), QString::fromUtf8(name));
}

// Points the system's temporary folder at a private one for the test's lifetime.
class PrivateTemp {
public:
    PrivateTemp()
        : m_old(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", m_dir.path().toUtf8());
    }
    ~PrivateTemp() { qputenv("TMPDIR", m_old); }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};
} // namespace

TEST_F(ScriptFixture, ImportedTextGetsItsTitleFromTheNameAndComesInReadable)
{
    const struct {
        const char* name;
        QByteArray bytes;
        const char* title;
        const char* text;
    } cases[] = {
        {"notes.TXT", "Notes here", "notes", "Notes here"},
        {"archive.tar.gz", "packed", "archive.tar", "packed"},
        {"README", "read me", "README", "read me"},
        {"minutes.", "agenda", "minutes", "agenda"},
        {"Other.qc5s", "<qc>plain</qc>", "Other", "<qc>plain</qc>"},
        {"utf8.txt", "caf\xC3\xA9", "utf8", "café"},
        {"bom8.txt", "\xEF\xBB\xBF" "caf\xC3\xA9", "bom8", "café"},
        {"bom16.txt", QByteArray("\xFF\xFE" "c\0a\0f\0\xE9\0", 10), "bom16", "café"},
        {"windows.txt", "caf\xE9 \x93quoted\x94", "windows", "café “quoted”"},
    };
    for (const auto& c : cases) {
        const QString path = write(QString::fromUtf8(c.name), c.bytes);
        openThroughDialog(path);
        FakeEditor* e = editors.back();
        EXPECT_EQ(e->title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(e->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_TRUE(e->script->Modified()) << c.name;
        EXPECT_TRUE(e->contentsChanged) << c.name;
        EXPECT_FALSE(e->script->IsSaved()) << c.name;
        EXPECT_EQ(mRecents::aroRecents().front()->fRecent, QFileInfo(path).absoluteFilePath()) << c.name;
    }
    EXPECT_TRUE(messages->requests.empty());
    EXPECT_EQ(editors.size(), std::size(cases));

    // An imported script's first Save asks, suggesting its title.
    files->enqueue(QString());
    EXPECT_FALSE(editors.front()->script->Save());
    EXPECT_EQ(files->requests().back().suggestedName, "notes.ov6s");
}

TEST_F(ScriptFixture, ImportFillsTheUntouchedCurrentScriptAndRtfArrivesWhole)
{
    FakeEditor* fresh = newScript();
    openThroughDialog(data("script-source.rtf"));
    EXPECT_EQ(editorsMade, 1);
    EXPECT_EQ(fresh->title, "script-source");
    EXPECT_TRUE(fresh->text().startsWith("Opening Scene")) << fresh->text().toStdString();
    EXPECT_EQ(newScript()->title, "Untitled 2");
}

TEST_F(ScriptFixture, WordDocumentsComeInOrFailWithTheAlertAndNoWindow)
{
    // A real package: the window shows first, then fills.
    openThroughDialog(data("script.docx"));
    ASSERT_EQ(editors.size(), 1u);
    FakeEditor* e = editors[0];
    EXPECT_EQ(e->textAtFirstShow, "");
    // The importer adds to what the new window's document holds.
    EXPECT_TRUE(e->text().contains("Opening Scene\nGood evening")) << e->text().toStdString();
    EXPECT_EQ(e->title, "script");
    EXPECT_TRUE(e->script->Modified());

    // Not a zip archive; malformed XML; a package the importer cannot take: the alert, no window.
    const QString notZip = write("letter.docx", "plain words, no archive");
    const QString malformed = folder.filePath("malformed.docx");
    ASSERT_TRUE(wordtest::writeZip(malformed, {{"word/document.xml", QByteArray("<w:document><w:body><w:p>")}}));
    for (const QString& path : {notZip, malformed}) {
        messages->requests.clear();
        openThroughDialog(path);
        EXPECT_EQ(messages->messages(), std::vector<QString>{unrecognized(path)}) << path.toStdString();
        EXPECT_EQ(messages->requests.back().actionCaption, "OK");
        EXPECT_EQ(editors.size(), 1u) << path.toStdString();
        EXPECT_EQ(manager.ScriptList().ItemCount(), 1) << path.toStdString();
    }

    // Into a reused untouched script, a failed package leaves it as it was.
    FakeEditor* fresh = newScript();
    openThroughDialog(malformed);
    EXPECT_EQ(fresh->title, "Untitled 1");
    EXPECT_EQ(fresh->text(), "");
    EXPECT_FALSE(fresh->script->Modified());
}

TEST_F(ScriptFixture, RejectedWord97FileAndOversizedFileAlertAndLeaveNothing)
{
    PrivateTemp temp;
    const QString doc = write("report.doc", "this is no Word document at all");
    openThroughDialog(doc);
    EXPECT_EQ(messages->messages(), std::vector<QString>{"Unable to read the Word document (1)"});
    EXPECT_EQ(messages->requests.back().explanation, "\"report.doc\" could not be converted for import.");
    EXPECT_EQ(messages->requests.back().actionCaption, "OK");
    EXPECT_TRUE(editors.empty());
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(',').toStdString();

    // Above 64 MiB: refused as too large, without being read.
    const QString big = folder.filePath("huge.txt");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(clsScript::kMaxFileBytes + 1));
    }
    messages->requests.clear();
    openThroughDialog(big);
    EXPECT_EQ(messages->messages(), std::vector<QString>{"Unable to open \"huge.txt\". The file could not be read."});
    EXPECT_EQ(messages->requests.back().explanation, "It is larger than the 64 MiB a file to import may hold.");
    EXPECT_TRUE(editors.empty());
    EXPECT_TRUE(mRecents::aroRecents().empty()) << "a file that did not open is not listed";

    // A native file by name whose XML is broken and lacks the marker: refused the same way.
    messages->requests.clear();
    openThroughDialog(write("cut.ov6s", "<root><Paragraphs>"));
    EXPECT_EQ(messages->messages(), std::vector<QString>{unrecognized("cut.ov6s")});
    EXPECT_TRUE(editors.empty());
}

TEST_F(ScriptFixture, RealWord97FileImportsThroughTheConverter)
{
    PrivateTemp temp;
    openThroughDialog(data("script.doc"));
    ASSERT_EQ(editors.size(), 1u) << (messages->requests.empty() ? "" : messages->requests[0].message.toStdString());
    EXPECT_EQ(editors[0]->title, "script");
    EXPECT_FALSE(editors[0]->text().trimmed().isEmpty());
    EXPECT_TRUE(temp.entries().isEmpty());
}
