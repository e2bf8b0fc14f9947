// Tests of a script's native file: recognition by content, the open that fails cleanly, Save and Save As
// (never destroying the last good copy), and Revert (never losing the work to a file it cannot read).
#include "ScriptFixture.h"

#include <QDir>
#include <QProcess>
#include <iostream>
#include <unistd.h>

using namespace scripttest;

namespace {
// The alert of a native script whose document XML cannot be read, naming the file.
QString unreadable(const char* name)
{
    return QStringLiteral("Unable to open \"%1\". It is in an unrecognized format.").arg(QString::fromUtf8(name));
}

// Makes a folder refuse new files, or a file refuse to be replaced or changed: read-only for a user; for the
// superuser, whom permissions do not stop, through the immutable attribute. False when that fails here.
bool lockFolder(const QString& path, bool lock)
{
    if (::geteuid() != 0)
        return QFile::setPermissions(path, lock ? QFile::ReadOwner | QFile::ExeOwner
                                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QProcess::execute(QStringLiteral("chattr"), {lock ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}
} // namespace

TEST_F(ScriptFixture, ContentDecidesWhatIsNativeWhateverTheName)
{
    // "FTDocument" in any letter case, in a file of any name, is opened natively.
    const QString named = write("notes.txt", nativeScript("From a text file"));
    openThroughDialog(named);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->text(), "From a text file");
    EXPECT_TRUE(editors[0]->script->IsSaved());
    EXPECT_FALSE(editors[0]->script->Modified());

    // Native by content but malformed: the alert, no import, no window left for the new script.
    const QString broken = write("broken.txt", "<root><ftdocument>unclosed");
    openThroughDialog(broken);
    EXPECT_EQ(messages->messages(), std::vector<QString>{unreadable("broken.txt")});
    EXPECT_EQ(messages->requests.back().actionCaption, "OK");
    EXPECT_EQ(editors.size(), 1u) << "the window made for it is closed again";
    EXPECT_EQ(manager.ScriptList().ItemCount(), 1);
    EXPECT_EQ(mRecents::aroRecents().front()->text(), "notes") << "a file that did not open is not listed";

    // Into a reused untouched script: that window stays, unbound and titled as before.
    FakeEditor* fresh = newScript();
    openThroughDialog(broken);
    EXPECT_EQ(editors.size(), 2u);
    EXPECT_EQ(fresh->title, "Untitled 1");
    EXPECT_FALSE(fresh->script->IsSaved());
    EXPECT_EQ(fresh->tab, EditorPage::Edit);
}

TEST_F(ScriptFixture, FirstSaveAsksWhereAndEveryListShowsTheNewTitle)
{
    FakeEditor* other = newScript();
    FakeEditor* e = newScript();
    e->control->setText("Words worth keeping");
    e->script->setModified(true);
    const QString target = folder.filePath("Kept.ov6s");
    files->enqueue(target);

    EXPECT_TRUE(e->script->Save());

    ASSERT_EQ(files->requests().size(), 1u);
    const FileDialogService::Request& r = files->requests()[0];
    EXPECT_EQ(r.mode, FileDialogService::Mode::Save);
    EXPECT_EQ(r.title, "Save");
    EXPECT_EQ(r.suggestedName, "Untitled 2.ov6s");
    EXPECT_EQ(r.folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(r.filters.size(), 1);
    EXPECT_EQ(read(target), e->getXML().toUtf8());
    EXPECT_EQ(e->script->Title(), "Kept.ov6s");
    EXPECT_FALSE(e->contentsChanged);
    EXPECT_EQ(other->listShown, (std::vector<QString>{"Untitled 1", "Kept.ov6s"}));
    EXPECT_EQ(mRecents::aroRecents().front()->text(), "Kept");

    // The next Save writes to the bound file without asking.
    e->control->setText("Second version");
    e->script->setModified(true);
    EXPECT_TRUE(e->script->Save());
    EXPECT_EQ(files->requests().size(), 1u);
    EXPECT_EQ(read(target), e->getXML().toUtf8());
    EXPECT_TRUE(read(target).contains(Text::toBase64("Second version")));
    EXPECT_FALSE(e->script->Modified());
}

TEST_F(ScriptFixture, SuggestedNameCarriesExactlyOneNativeExtension)
{
    FakeEditor* e = newScript();
    const struct {
        const char* title;
        const char* suggested;
    } cases[] = {
        {"Intro.ov6s", "Intro.ov6s"}, {"Intro.OV5S", "Intro.ov6s"}, {"Old.qc5s", "Old.ov6s"},
        {"notes", "notes.ov6s"},      {"a.txt", "a.txt.ov6s"},
    };
    for (const auto& c : cases) {
        e->script->setTitle(QString::fromUtf8(c.title));
        files->enqueue(QString()); // cancelled
        EXPECT_FALSE(e->script->SaveAs());
        EXPECT_EQ(files->requests().back().suggestedName, QString::fromUtf8(c.suggested)) << c.title;
    }
    EXPECT_FALSE(e->script->IsSaved());
}

TEST_F(ScriptFixture, FailedSaveLeavesTheOldFileTheBindingTitleAndFlag)
{
    const QByteArray old = nativeScript("The last good copy");
    const QString path = write("Show.ov6s", old);
    openThroughDialog(path);
    FakeEditor* e = editors.at(0);
    e->control->setText("Unsaved work");
    e->script->setModified(true);

    // A folder that takes no new file (the copy cannot be made), and a file that cannot be replaced (the
    // copy is written, the replacement fails).
    for (const QString& locked : {folder.path(), path}) {
        if (!lockFolder(locked, true)) {
            // A file system without the immutable attribute, run as the superuser: nothing can be locked.
            std::cout << "[ SKIPPED  ] cannot lock " << locked.toStdString() << " here\n";
            continue;
        }
        messages->requests.clear();
        const bool saved = e->script->Save();
        lockFolder(locked, false);
        EXPECT_FALSE(saved) << locked.toStdString();
        EXPECT_EQ(read(path), old) << "byte for byte";
        EXPECT_TRUE(e->script->Modified());
        EXPECT_EQ(e->script->Title(), "Show.ov6s");
        ASSERT_EQ(messages->requests.size(), 1u);
        const MessageDialogService::Request& r = messages->requests[0];
        EXPECT_EQ(r.message, "Save Failed");
        EXPECT_EQ(r.explanation, "The file may be locked or in use by another program.");
        EXPECT_EQ(r.actionCaption, "OK");
        EXPECT_EQ(r.icon, MessageDialogService::Icon::Stop);
        EXPECT_FALSE(r.cancelVisible);
        EXPECT_FALSE(r.alternateVisible);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Show.ov6s"}) << "no copy left";
    }

    // Save As onto a folder's name: nothing changes.
    const QString folderName = folder.filePath("Taken.ov6s");
    ASSERT_TRUE(QDir().mkpath(folderName + "/inside"));
    files->enqueue(folderName);
    messages->requests.clear();
    EXPECT_FALSE(e->script->SaveAs());
    EXPECT_EQ(messages->messages(), std::vector<QString>{"Save Failed"});
    EXPECT_EQ(e->script->File(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(e->script->Title(), "Show.ov6s");
    EXPECT_TRUE(e->script->Modified());
    EXPECT_TRUE(QFileInfo(folderName).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Show.ov6s"}) << "no copy left";

    // Unlocked again, Save writes.
    EXPECT_TRUE(e->script->Save());
    EXPECT_FALSE(e->script->Modified());
    EXPECT_NE(read(path), old);
}

TEST_F(ScriptFixture, RevertAsksThenReloadsAndKeepsTheWorkWhenTheFileCannotBeRead)
{
    const QString path = write("Show.ov6s", nativeScript("Saved text"));
    openThroughDialog(path);
    FakeEditor* e = editors.at(0);

    // Unmodified, or no file: nothing to revert, no dialog.
    EXPECT_TRUE(e->script->Revert());
    FakeEditor* untitled = newScript();
    untitled->script->setModified(true);
    EXPECT_TRUE(untitled->script->Revert());
    EXPECT_TRUE(messages->requests.empty());

    e->control->setText("Changed text");
    e->script->setModified(true);
    messages->answers = {MessageDialogService::Button::Cancel};
    EXPECT_FALSE(e->script->Revert());
    ASSERT_EQ(messages->requests.size(), 1u);
    const MessageDialogService::Request& r = messages->requests[0];
    EXPECT_EQ(r.message, "Do you want to revert to the last saved version of \"Show.ov6s\"?");
    EXPECT_EQ(r.explanation, "Your current changes will be lost.");
    EXPECT_EQ(r.actionCaption, "Revert");
    EXPECT_EQ(r.cancelCaption, "Cancel");
    EXPECT_TRUE(r.cancelVisible);
    EXPECT_FALSE(r.alternateVisible);
    EXPECT_EQ(r.icon, MessageDialogService::Icon::Question);
    EXPECT_EQ(e->text(), "Changed text");

    // A corrupted file: the alert; the work and its mark stay.
    write("Show.ov6s", "<root><FTDocument>cut off");
    EXPECT_FALSE(e->script->Revert());
    EXPECT_EQ(messages->requests.back().message, unreadable("Show.ov6s"));
    EXPECT_EQ(messages->requests.back().actionCaption, "OK");
    EXPECT_EQ(e->text(), "Changed text");
    EXPECT_TRUE(e->script->Modified());

    // A deleted file: the alert says so (the revert used to end in silence); the work and its mark stay.
    ASSERT_TRUE(QFile::remove(path));
    const size_t before = messages->requests.size();
    EXPECT_FALSE(e->script->Revert());
    ASSERT_EQ(messages->requests.size(), before + 2) << "the question, then the alert";
    EXPECT_EQ(messages->requests.back().message, "Unable to open \"Show.ov6s\". The file could not be found.");
    EXPECT_EQ(messages->requests.back().actionCaption, "OK");
    EXPECT_EQ(e->text(), "Changed text");
    EXPECT_TRUE(e->script->Modified());

    // The file back: Revert reloads it.
    write("Show.ov6s", nativeScript("Saved text"));
    EXPECT_TRUE(e->script->Revert());
    EXPECT_EQ(e->text(), "Saved text");
    EXPECT_FALSE(e->script->Modified());
}

// Given a native limit (lowered here, so the files stay small), when a script grows past it, then Save
// refuses with the reason and keeps both the window's work and the last good copy; a script at the limit
// saves and opens again as the script it is.
TEST_F(ScriptFixture, AScriptTooLargeToOpenAgainIsNotSaved)
{
    const QByteArray old = nativeScript("The last good copy");
    const QString path = write("Show.ov6s", old);
    openThroughDialog(path);
    FakeEditor* e = editors.at(0);
    e->control->setText("Grown");
    e->script->setModified(true);
    const int64_t size = e->getXML().toUtf8().size();
    struct Reset {
        ~Reset() { clsScript::setMaxNativeFileBytesForTesting(0); }
    } reset;

    clsScript::setMaxNativeFileBytesForTesting(size - 1);
    EXPECT_FALSE(e->script->Save());
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].message, "Save Failed");
    EXPECT_EQ(messages->requests[0].explanation,
              QStringLiteral("The script is larger than the %1 bytes a script file may hold, so it could not be opened "
                             "again. Make its pictures smaller or fewer, then save again.")
                  .arg(size - 1));
    EXPECT_EQ(read(path), old);
    EXPECT_TRUE(e->script->Modified());
    EXPECT_EQ(e->text(), "Grown");

    clsScript::setMaxNativeFileBytesForTesting(size);
    EXPECT_TRUE(e->script->Save());
    e->Close();
    messages->requests.clear();
    openThroughDialog(path);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->text(), "Grown");
    EXPECT_TRUE(editors[0]->script->IsSaved());
    EXPECT_TRUE(messages->requests.empty());
}

// Given a script bound to news.ov6s, when another script's Save As chooses that file, however its path is
// spelled and also after the file was deleted, then the alert names the holder's window and nothing is
// written; a script may still save as its own file or any other. Without the mend both were bound to it.
TEST_F(ScriptFixture, SaveAsRefusesAFileAnotherScriptIsBoundTo)
{
    const QString news = write("news.ov6s", nativeScript("Evening news"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    openThroughDialog(news);
    FakeEditor* holder = editors.at(0);
    FakeEditor* e = newScript();
    e->control->setText("Weather");
    e->script->setModified(true);

    struct Case {
        const char* name;
        QString chosen;
        bool deleteFirst;
    };
    for (const Case& c : {Case{"the same path", news, false},
                          Case{"spelled through another folder", folder.filePath("sub/../news.ov6s"), false},
                          Case{"deleted meanwhile", news, true}}) {
        SCOPED_TRACE(c.name);
        if (c.deleteFirst) {
            ASSERT_TRUE(QFile::remove(news));
        }
        const QByteArray before = read(news);
        messages->requests.clear();
        files->enqueue(c.chosen);
        EXPECT_FALSE(e->script->SaveAs());
        ASSERT_EQ(messages->requests.size(), 1u);
        EXPECT_EQ(messages->requests[0].message, "\"news.ov6s\" is open in the window \"news.ov6s\".");
        EXPECT_EQ(messages->requests[0].parent, e);
        EXPECT_EQ(read(news), before);
        EXPECT_FALSE(e->script->IsSaved());
        EXPECT_EQ(e->script->Title(), "Untitled 1");
        EXPECT_TRUE(e->script->Modified());
    }

    // The holder saves as its own file, and the other script as a file nobody holds.
    messages->requests.clear();
    files->enqueue(news);
    EXPECT_TRUE(holder->script->SaveAs());
    files->enqueue(folder.filePath("weather.ov6s"));
    EXPECT_TRUE(e->script->SaveAs());
    EXPECT_TRUE(messages->requests.empty());
    EXPECT_EQ(read(news), holder->getXML().toUtf8());
    EXPECT_EQ(e->script->Title(), "weather.ov6s");
}
