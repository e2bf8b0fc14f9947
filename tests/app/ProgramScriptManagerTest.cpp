// The application's script manager: New, Open, Open Recent and open requests reach the script model and
// its editor windows, the Font menu reaches the current editor's control, and the program makes the
// manager only once editor windows can be made; through the whole program's windows, files handed to it,
// files already open, damaged files and a script holding the largest picture.
#include "AppTestSupport.h"
#include "Desktop.h"

#include "EditorHooks.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FileDialogService.h"
#include "ScriptedFileDialogService.h"
#include "FileTypes.h"
#include "FormattedText.h"
#include "OrvelaMenuBar.h"
#include "IScriptEditor.h"
#include "Picture.h"
#include "PluginHost.h"
#include "ProgramHooks.h"
#include "ProgramScriptManager.h"
#include "ProgramServicesReset.h"
#include "PrompterWindowBase.h"
#include "QRTSC.h"
#include "QRT_Preferences.h"
#include "ScriptWindows.h"
#include "TestSupport.h"
#include "ccMiniPrompterDirect.h"
#include "ccScriptFileMenu.h"
#include "clsScript.h"
#include "mPreferences.h"
#include "mPrompter.h"
#include "mRecents.h"
#include "winPreferences.h"
#include "winScriptEditor.h"
#include "winScriptEditorControl.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Writes `bytes` to a file of that name in `folder` and answers its path.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

// The document XML of a one-paragraph script holding `text`, as the program saves it.
QByteArray nativeScript(const QString& text)
{
    FormattedText control;
    control.Event_Open();
    control.setText(text);
    return control.getDoc()->getXML().toUtf8();
}

// An editor window as the script model drives it, holding a real control of a real size.
class FakeEditor : public QWidget, public IScriptEditor {
public:
    FakeEditor()
    {
        resize(1920, 1080);
        control = new FormattedText(this);
        control->setGeometry(0, 0, 1600, 900);
        control->setDefaultFont(QStringLiteral("Arial"));
        control->Event_Open();
    }
    std::shared_ptr<clsScript> Script() override { return script; }
    void setScript(const std::shared_ptr<clsScript>& s) override
    {
        script = s;
        if (s)
            setWindowTitle(s->Title());
    }
    void setContentsChanged(bool) override {}
    void setTitle(const QString& t) override { setWindowTitle(t); }
    void Show() override { show(); }
    void Close() override { close(); }
    void SetTabPanel(EditorPage) override {}
    void setXML(const QString& xml) override { control->setXML(xml); }
    void setRTF(const QByteArray& rtf) override { control->setRTF(rtf); }
    void setText(const QString& text) override { control->setText(text); }
    QString getXML() override { return control->getDoc()->getXML(); }
    FTDocument* getDoc() override { return control->getDoc(); }
    FormattedText* GetVUV() override { return control; }
    void RefreshScript() override {}
    void RefreshScriptList() override {}
    void RefreshRecents() override {}
    void DonePrompting() override {}
    void ScrollToOffset(const FTInsertionOffset&) override {}
    QWidget* Window() override { return this; }

    QString text() { return QString::fromStdU32String(control->getDoc()->getText()); }

    FormattedText* control = nullptr;
    std::shared_ptr<clsScript> script;
};

class ProgramScriptManagerTest : public ::testing::Test {
protected:
    ProgramScriptManagerTest()
    {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::TestSetup();
        _InitFileTypes();
        mRecents::Reset();
        FileDialogService::setInstance(files);
        ScriptWindows::setEditorFactory([this]() -> IScriptEditor* {
            editors.push_back(std::make_unique<FakeEditor>());
            return editors.back().get();
        });
    }
    ~ProgramScriptManagerTest() override
    {
        ScriptWindows::setEditorFactory({});
        FileDialogService::setInstance(nullptr);
        mRecents::Reset();
        QRT_Preferences::setMyDict(nullptr);
    }
    QString write(const QString& name, const QByteArray& bytes) { return writeFile(folder, name, bytes); }
    // The window of the newest script, activated as a user's click on it would.
    FakeEditor& activateNewest()
    {
        FakeEditor& e = *editors.back();
        manager.Manager().Activate(&e);
        return e;
    }

    QTemporaryDir folder;
    std::shared_ptr<ScriptedFileDialogService> files = std::make_shared<ScriptedFileDialogService>();
    std::vector<std::unique_ptr<FakeEditor>> editors;
    ProgramScriptManager manager;
};

TEST_F(ProgramScriptManagerTest, NewOpenAndOpenRecentReachTheScriptModel)
{
    IScriptManager& scripts = manager;
    scripts.FileNewAction();
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->windowTitle(), "Untitled 1");
    EXPECT_TRUE(editors[0]->isVisible());
    activateNewest();

    // A file handed over goes into the untouched untitled one when native; a file of another type is
    // imported into a window of its own, as a recent file is.
    const QString talk = write(QStringLiteral("talk.ov6s"), nativeScript(QStringLiteral("Good evening.")));
    const QString notes = write(QStringLiteral("notes.txt"), "Plain notes");
    scripts.OpenDocument(talk);
    EXPECT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->text(), "Good evening.");
    scripts.OpenDocument(notes);
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[1]->text(), "Plain notes");
    scripts.FileOpenRecentAction(notes);
    ASSERT_EQ(editors.size(), 3u);
    EXPECT_EQ(editors[2]->text(), "Plain notes");
    activateNewest();
    files->enqueue(write(QStringLiteral("second.ov6s"), nativeScript(QStringLiteral("Second script"))));
    scripts.FileOpenAction();
    ASSERT_EQ(files->requests().size(), 1u);
    ASSERT_EQ(editors.size(), 4u);
    EXPECT_EQ(editors[3]->text(), "Second script");
    EXPECT_EQ(manager.Manager().ScriptList().ItemCount(), 4);
}

TEST_F(ProgramScriptManagerTest, TheFontGoesToTheCurrentEditorsSelection)
{
    IScriptManager& scripts = manager;
    scripts.ChangeFontOfCurrentEditor(QStringLiteral("Liberation Serif")) /* no editor: nothing happens */;

    scripts.FileNewAction();
    scripts.FileNewAction();
    FakeEditor& other = *editors[0];
    FakeEditor& current = activateNewest();
    for (FakeEditor* e : {&other, &current}) {
        e->control->setText(QStringLiteral("hello world"));
        e->control->selectSegment(int64_t(0), 0, int64_t(0), 5);
    }
    scripts.ChangeFontOfCurrentEditor(QStringLiteral("Liberation Serif"));
    EXPECT_EQ(current.control->selectionFontName(), "Liberation Serif");
    EXPECT_NE(other.control->selectionFontName(), "Liberation Serif");
    EXPECT_EQ(current.text(), "hello world");

    // A selection whose ends coincide is dropped for a caret, so the font goes where the control puts it
    // without a selection (the word at the caret) rather than to an empty range.
    current.control->selectSegment(int64_t(0), 8, int64_t(0), 8);
    ASSERT_TRUE(current.getDoc()->isSelected());
    scripts.ChangeFontOfCurrentEditor(QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(current.getDoc()->isSelected());
    current.control->selectSegment(int64_t(0), 6, int64_t(0), 11);
    EXPECT_EQ(current.control->selectionFontName(), "DejaVu Sans");
    current.control->selectSegment(int64_t(0), 0, int64_t(0), 5);
    EXPECT_EQ(current.control->selectionFontName(), "Liberation Serif");
}

// The alerts of a file that did not open, each naming the file.
std::string naming(const char* alert, const QString& path)
{
    return QString::fromUtf8(alert).arg(QFileInfo(path).fileName()).toStdString();
}
std::string importFailed(const QString& path)
{
    return naming("Unable to import \"%1\". It is in an unrecognized format.", path);
}
std::string notFound(const QString& path)
{
    return naming("Unable to open \"%1\". The file could not be found.", path);
}
std::string unreadable(const QString& path)
{
    return naming("Unable to open \"%1\". The file could not be read.", path);
}

// Writes a zip package holding the entries, as a Word file is one.
bool writePackage(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        if (source == nullptr || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// The whole program in this process, as a user meets it: the application object with the program's own
// hooks and services, started by its open event, its real editor windows on the 1920 x 1080 display, and
// message and file dialogs answered by the test.
class ProgramWindows : public ::testing::Test {
protected:
    ProgramWindows()
    {
        MessageDialogService::setInstance(dialogs);
        FileDialogService::setInstance(files);
        QFile::remove(QRT_Preferences::FilePath());
        QRT_Preferences::setMyDict(nullptr);
        _InitFileTypes();
        mRecents::Reset();
        QRTSC::Reset();
        // The spelling plug-in, as the program loads it from its own folder.
        QString error;
        EXPECT_TRUE(PluginHost::instance().load(QStringLiteral(ORVELA_BINARY_DIR "/app/libGlossmark.so"), &error))
            << error.toStdString();
    }
    ~ProgramWindows() override
    {
        quit();
        QRTSC::Reset();
        apptest::resetProgramServices();
        QApplication::clipboard()->clear();
        MessageDialogService::setInstance(nullptr);
        FileDialogService::setInstance(nullptr);
        QRT_Preferences::setMyDict(nullptr);
        QFile::remove(QRT_Preferences::FilePath());
    }

    // Starts the program with `files` named on its command line (no splash), and waits for its front window.
    void launch(const QStringList& named, const std::function<void(App::Hooks&)>& adjust = {})
    {
        App::Hooks hooks = ProgramHooks();
        hooks.showSplash = {};
        if (adjust)
            adjust(hooks);
        app = std::make_unique<App>(hooks);
        app->_NewAppInstance();
        app->_ApplicationAddMenuHandlers();
        InstallProgramServices(*app);
        for (const QString& file : named)
            app->Event_OpenDocument(QFileInfo(file).absoluteFilePath());
        app->Event_Open();
        // Start-up's windows are the program's; the test's process goes on when the last one closes.
        qApp->setQuitOnLastWindowClosed(false);
        ASSERT_NE(scripts(), nullptr);
        ASSERT_FALSE(windows().empty());
        clickInto(*windows().back());
    }
    // Closes every window without asking and ends the application object.
    void quit()
    {
        if (clsScriptManager* m = scripts()) {
            for (int64_t i = m->ScriptList().ItemCount() - 1; i >= 0; --i) {
                const std::shared_ptr<clsScript> script = m->ScriptList().Item(i);
                script->setModified(false);
                if (script->Editor() != nullptr)
                    script->Editor()->Close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mPrompter::CloseStandBy();
        app.reset();
        mRecents::Reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    clsScriptManager* scripts()
    {
        auto* m = app ? dynamic_cast<ProgramScriptManager*>(app->ScriptManager()) : nullptr;
        return m ? &m->Manager() : nullptr;
    }
    // The editor windows on the screen, in the order their scripts are listed.
    std::vector<winScriptEditor*> windows()
    {
        std::vector<winScriptEditor*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = dynamic_cast<winScriptEditor*>(w); editor && editor->isVisible())
                shown.push_back(editor);
        std::vector<winScriptEditor*> listed;
        for (int64_t i = 0; scripts() && i < scripts()->ScriptList().ItemCount(); ++i)
            if (auto* e = dynamic_cast<winScriptEditor*>(scripts()->ScriptList().Item(i)->Editor()))
                if (std::find(shown.begin(), shown.end(), e) != shown.end())
                    listed.push_back(e);
        EXPECT_EQ(listed.size(), shown.size()) << "every window on the screen shows a listed script";
        return listed;
    }
    QStringList titles()
    {
        QStringList t;
        for (winScriptEditor* w : windows())
            t << w->windowTitle().remove(QStringLiteral("[*]"));
        return t;
    }
    // The editor window the user works in.
    winScriptEditor* front() { return dynamic_cast<winScriptEditor*>(QApplication::activeWindow()); }
    // Brings `window` to the front as a click on it does, and waits until its text has the keyboard.
    void clickInto(winScriptEditor& window)
    {
        ASSERT_TRUE(desktop::stampUserTime(&window));
        window.raise();
        window.activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([&] { return front() == &window; }, 20000));
        ASSERT_TRUE(window.vuvScript->isVisible()) << "the text is on its page";
        // A click only when the text lacks the keyboard: a second one there would make a double click.
        if (!window.vuvScript->hasFocus())
            QTest::mouseClick(window.vuvScript, Qt::LeftButton, {}, QPoint(200, 60));
        ASSERT_TRUE(testsupport::waitUntil([&] { return window.vuvScript->hasFocus(); }, 20000));
    }
    // File > Open by its shortcut in the front window, the dialog answering `path`.
    void openThroughMenu(const QString& path)
    {
        ASSERT_NE(front(), nullptr);
        const size_t asked = files->requests().size() + 1;
        files->enqueue(path);
        ASSERT_TRUE(desktop::stampUserTime(front()));
        QTest::keyClick(front(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(testsupport::waitUntil([&] { return files->requests().size() == asked; }, 20000));
    }
    // File > New by its shortcut in `window`; answers the new window.
    winScriptEditor* newThroughMenu(winScriptEditor& window)
    {
        const size_t before = windows().size();
        if (!desktop::stampUserTime(&window))
            return nullptr;
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        if (!testsupport::waitUntil([&] { return windows().size() == before + 1; }, 20000))
            return nullptr;
        return windows().back();
    }
    static QString textOf(winScriptEditor& window)
    {
        return QString::fromStdU32String(window.getDoc()->getText()).trimmed();
    }
    // The messages of the dialogs shown, one a line. The spell checker's own start-up alert is left out:
    // whether the checker could be made on this machine is not what these tests look at.
    std::string messages()
    {
        QStringList texts;
        for (const auto& r : dialogs->shown)
            if (r.message != QLatin1String("Could not create Spell Checker"))
                texts << r.message;
        return texts.join(QLatin1Char('\n')).toStdString();
    }
    QString write(const QString& name, const QByteArray& bytes) { return writeFile(folder, name, bytes); }
    // The rows of the file panel's recent list, as the user sees them after clicking RECENT on the Home page.
    static QStringList recentRows(winScriptEditor& window)
    {
        window.SetTabPanel(EditorPage::Home);
        QTest::mouseClick(window.oFileMenu->lblRecent, Qt::LeftButton, {}, QPoint(5, 5));
        QStringList rows;
        for (int i = 0; i < window.oFileMenu->lstRecents->topLevelItemCount(); ++i)
            rows << window.oFileMenu->lstRecents->topLevelItem(i)->text(0);
        window.SetTabPanel(EditorPage::Edit);
        return rows;
    }
    // The entries of File > Open Recent, without its separator and "Clear Menu".
    static QStringList openRecentTexts()
    {
        QStringList texts;
        if (QMenu* menu = OrvelaMenuBar::shared().menuOf(QStringLiteral("FileOpenRecent")))
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->text() != QLatin1String("-"))
                    texts << a->text();
        texts.removeAll(QStringLiteral("Clear Menu"));
        return texts;
    }

    QTemporaryDir folder;
    std::shared_ptr<apptest::ScriptedDialogs> dialogs = std::make_shared<apptest::ScriptedDialogs>();
    std::shared_ptr<ScriptedFileDialogService> files = std::make_shared<ScriptedFileDialogService>();
    std::unique_ptr<App> app;
};

// Given two editor windows, when Help > Check for Updates is chosen in each in turn, then the check opens
// over the editor window in front (before, the program never found its editor windows and the check opened
// with no parent).
TEST_F(ProgramWindows, TheUpdateCheckOpensOverTheEditorWindowInFront)
{
    QWidget* parent = nullptr;
    int checks = 0;
    ASSERT_NO_FATAL_FAILURE(launch({}, [&](App::Hooks& hooks) {
        hooks.checkForUpdates = [&](QWidget* over, bool quiet, std::function<void(bool)>) {
            if (quiet)
                return; // the start-up check, which the preferences may ask for
            parent = over;
            ++checks;
        };
    }));
    winScriptEditor* first = front();
    ASSERT_NE(first, nullptr);
    winScriptEditor* second = newThroughMenu(*first);
    ASSERT_NE(second, nullptr);
    OrvelaMenuBar& bar = OrvelaMenuBar::shared();
    for (winScriptEditor* window : {second, first}) {
        ASSERT_NO_FATAL_FAILURE(clickInto(*window));
        const int before = checks;
        ASSERT_TRUE(bar.choose(bar.findItem(QStringLiteral("HelpCheckForUpdates"))));
        ASSERT_EQ(checks, before + 1);
        EXPECT_EQ(parent, window);
    }
}

// Given a text file, and a file that is not there, named on the command line, when the program starts, then
// the text file is imported into a window titled after it, and the missing one is answered with the
// import's alert before the untitled script (before, either gave an empty "Untitled 1" without a word, as
// if the file had opened).
TEST_F(ProgramWindows, AForeignOrMissingFileNamedAtStartUpOpensAsFileOpenWouldOpenIt)
{
    const QString notes = write(QStringLiteral("notes.txt"), "Notes for the evening");
    ASSERT_NO_FATAL_FAILURE(launch({notes}));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("notes")});
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(textOf(*windows()[0]), "Notes for the evening");
    EXPECT_EQ(messages(), "");
    quit();

    ASSERT_NO_FATAL_FAILURE(launch({folder.filePath(QStringLiteral("gone.ov6s"))}));
    EXPECT_EQ(messages(), notFound(QStringLiteral("gone.ov6s")));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Untitled 1")});
}

// Given a running program, when later launches hand it files of each kind, then each opens as File > Open
// opens it: a script natively, RTF and text imported into windows of their own, and a missing or unreadable
// file gets the import's alert and no window (before, only a script opened; the others did nothing).
TEST_F(ProgramWindows, FilesHandedOverByALaterLaunchOpenAsFileOpenWouldOpenThem)
{
    ASSERT_NO_FATAL_FAILURE(launch({}));
    winScriptEditor& first = *front();
    clickInto(first);
    QTest::keyClicks(first.vuvScript, QStringLiteral("Kept"));

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.txt")));
    const struct Case {
        QString path;
        QString title; // of the new window; empty when none opens
        QString text;
        std::string alert; // when none opens
    } cases[] = {
        {write(QStringLiteral("letter.rtf"), "{\\rtf1\\ansi Dear viewers,\\par}"), QStringLiteral("letter"),
         QStringLiteral("Dear viewers,"), {}},
        {write(QStringLiteral("talk.ov6s"), nativeScript(QStringLiteral("Good evening"))),
         QStringLiteral("talk.ov6s"), QStringLiteral("Good evening"), {}},
        {write(QStringLiteral("cue.txt"), "Cue the music"), QStringLiteral("cue"), QStringLiteral("Cue the music"), {}},
        {folder.filePath(QStringLiteral("gone.rtf")), QString(), QString(), notFound(QStringLiteral("gone.rtf"))},
        {folder.filePath(QStringLiteral("folder.txt")), QString(), QString(), unreadable(QStringLiteral("folder.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs->shown.clear();
        const QStringList before = titles();
        app->Event_LaunchedAgain({c.path});
        if (c.title.isEmpty()) {
            EXPECT_EQ(messages(), c.alert);
            EXPECT_EQ(titles(), before);
            continue;
        }
        EXPECT_EQ(messages(), "");
        ASSERT_EQ(titles(), before + QStringList{c.title});
        EXPECT_EQ(textOf(*windows().back()), c.text);
    }
    EXPECT_EQ(textOf(first), "Kept");
}

// Given a script open and changed in one window, when the user opens the same file again (File > Open,
// through another name for it, Open Recent, a later launch) from another window, then its window comes to
// the front with the changes, and no second window shows the file (before, an untouched untitled window
// loaded it, and whichever window saved last silently undid the other's edits).
TEST_F(ProgramWindows, AScriptAlreadyOpenComesToTheFrontInsteadOfOpeningTwice)
{
    const QString talk = write(QStringLiteral("talk.ov6s"), nativeScript(QStringLiteral("Good evening")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("aside")));
    const QString link = folder.filePath(QStringLiteral("aside/same.ov6s"));
    ASSERT_TRUE(QFile::link(talk, link));
    ASSERT_NO_FATAL_FAILURE(launch({talk}));
    winScriptEditor& talkWindow = *front();
    clickInto(talkWindow);
    QTest::keyClick(talkWindow.vuvScript, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(talkWindow.vuvScript, QStringLiteral(" and welcome"));
    ASSERT_TRUE(talkWindow.Script()->Modified());
    winScriptEditor* made = newThroughMenu(talkWindow);
    ASSERT_NE(made, nullptr);
    winScriptEditor& untitled = *made;
    ASSERT_EQ(titles(), (QStringList{QStringLiteral("talk.ov6s"), QStringLiteral("Untitled 1")}));

    const std::function<void()> routes[] = {
        [&] { openThroughMenu(talk); },
        [&] { openThroughMenu(link); },
        [&] { app->HandleOpenRecent(link); },
        [&] { app->Event_LaunchedAgain({talk}); },
    };
    int route = 0;
    for (const auto& openAgain : routes) {
        SCOPED_TRACE(route++);
        clickInto(untitled);
        openAgain();
        EXPECT_TRUE(testsupport::waitUntil([&] { return front() == &talkWindow; }, 20000));
        EXPECT_EQ(titles(), (QStringList{QStringLiteral("talk.ov6s"), QStringLiteral("Untitled 1")}));
        EXPECT_EQ(textOf(talkWindow), "Good evening and welcome");
        EXPECT_TRUE(talkWindow.Script()->Modified());
        EXPECT_EQ(textOf(untitled), "");
    }
    EXPECT_EQ(messages(), "");
}

// Given damaged files of every kind the program imports, a folder, a file gone since it was chosen and a
// script whose text is cut off, when the user opens each through File > Open from a window holding work,
// then each gets an alert naming the file and what kept it from opening, with an "OK" button, leaves no
// window behind and stays out of the recent files, and the work is untouched (before, an RTF file whose
// braces did not match reached the error reporter's "An Error Occurred" and left an empty window without a
// title; the alerts had a blank button and said "the selected file", a missing file was "in an unrecognized
// format", and every failed file was listed among the recent files).
TEST_F(ProgramWindows, DamagedFilesGetTheImportAlertAndLeaveNoWindow)
{
    const QString docx = QStringLiteral(ORVELA_SOURCE_DIR "/tests/scripts/data/script.docx");
    QFile whole(docx);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray package = whole.readAll();
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131 + 7) % 256));
    // A picture's bytes under another name: binary, with a closing brace before any opening one.
    const QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0}\x01", 20) + binary;
    const QByteArray brokenPart = "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                                  "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>cut";
    const QByteArray declaredPart = "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a \"aaaa\">]>"
                                    "<w:document><w:body/></w:document>";
    const QString brokenDocx = folder.filePath(QStringLiteral("broken.docx"));
    const QString declaredDocx = folder.filePath(QStringLiteral("declared.docx"));
    ASSERT_TRUE(writePackage(brokenDocx, {{"word/document.xml", brokenPart}}));
    ASSERT_TRUE(writePackage(declaredDocx, {{"word/document.xml", declaredPart}}));

    const struct Case {
        QString path;
        std::string message;
    } cases[] = {
        {write(QStringLiteral("smile.rtf"), "See you soon :-}"), importFailed(QStringLiteral("smile.rtf"))},
        {write(QStringLiteral("picture.rtf"), picture), importFailed(QStringLiteral("picture.rtf"))},
        {write(QStringLiteral("plain.docx"), "This is not a Word package"), importFailed(QStringLiteral("plain.docx"))},
        {write(QStringLiteral("cut.docx"), package.left(package.size() / 2)), importFailed(QStringLiteral("cut.docx"))},
        {brokenDocx, importFailed(brokenDocx)},
        {declaredDocx, importFailed(declaredDocx)},
        {write(QStringLiteral("report.doc"), binary), "Unable to read the Word document (1)"},
        {folder.filePath(QStringLiteral("folder.rtf")), unreadable(QStringLiteral("folder.rtf"))},
        {folder.filePath(QStringLiteral("gone.rtf")), notFound(QStringLiteral("gone.rtf"))},
        {write(QStringLiteral("broken.ov6s"), "<root><FTDocument>cut off"),
         "Unable to open \"broken.ov6s\". It is in an unrecognized format."},
    };
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.rtf")));
    ASSERT_NO_FATAL_FAILURE(launch({}));
    winScriptEditor& work = *front();
    clickInto(work);
    QTest::keyClicks(work.vuvScript, QStringLiteral("My work"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs->shown.clear();
        clickInto(work);
        openThroughMenu(c.path);
        EXPECT_EQ(messages(), c.message);
        for (const MessageDialogService::Request& r : dialogs->shown)
            EXPECT_EQ(r.actionCaption, "OK") << r.message.toStdString();
        EXPECT_EQ(titles(), QStringList{QStringLiteral("Untitled 1")});
        EXPECT_EQ(textOf(work), "My work");
    }
    EXPECT_EQ(recentRows(work), QStringList{});
    EXPECT_EQ(openRecentTexts(), QStringList{});

    // Bytes that are no text in any encoding still import as text: the text reader has no way to fail.
    dialogs->shown.clear();
    clickInto(work);
    openThroughMenu(write(QStringLiteral("binary.txt"), binary));
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Untitled 1"), QStringLiteral("binary")}));
}

// Given "sample.rtf" and "sample.docx", when the user imports both through File > Open, then the file panel's
// recent list and Open Recent tell them apart by their extensions (before, both read "sample").
TEST_F(ProgramWindows, SameNamedImportsReadApartInTheRecentFiles)
{
    const QString rtf = write(QStringLiteral("sample.rtf"), "{\\rtf1\\ansi Good evening\\par}");
    const QString docx = folder.filePath(QStringLiteral("sample.docx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVELA_SOURCE_DIR "/tests/scripts/data/script.docx"), docx));
    ASSERT_NO_FATAL_FAILURE(launch({}));
    winScriptEditor& work = *front();
    for (const QString& sample : {rtf, docx}) {
        clickInto(work);
        openThroughMenu(sample);
    }
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("sample"), QStringLiteral("sample")}))
        << "the first fills the untouched untitled window";
    const QStringList samples{QStringLiteral("sample.docx"), QStringLiteral("sample.rtf")};
    EXPECT_EQ(recentRows(work), samples);
    EXPECT_EQ(openRecentTexts(), samples);
}

// Given the largest picture the program takes (64 megapixels, 16384 x 4096), pasted into a script, when
// the script is saved, closed and opened again, then it opens with the picture whole (before, the saved
// file was four times the size opening accepted, and it came back as "unrecognized format").
TEST_F(ProgramWindows, AScriptHoldingTheLargestPictureSavesAndOpensAgain)
{
    const int w = int(Picture::kMaxSide);
    const int h = int(Picture::kMaxPixels / Picture::kMaxSide);
    ASSERT_NO_FATAL_FAILURE(launch({}));
    winScriptEditor& first = *front();
    winScriptEditor* made = newThroughMenu(first);
    ASSERT_NE(made, nullptr);
    winScriptEditor& pictureWindow = *made;
    clickInto(pictureWindow);

    // Copied in a picture program, pasted here.
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x60, 0xE8));
        for (int x = 0; x < w; x += 1024)
            for (int y = x % 2048; y < h; y += 2048)
                image.setPixel(x, y, qRgb(0xD0, 0x20, 0xB0));
        auto* data = new QMimeData;
        data->setImageData(image);
        QApplication::clipboard()->setMimeData(data);
    }
    QTest::keyClick(pictureWindow.vuvScript, Qt::Key_V, Qt::ControlModifier);
    const auto pictureIn = [](winScriptEditor& window) -> std::shared_ptr<Picture> {
        FTDocument& doc = *window.getDoc();
        for (int64_t p = 0; p < doc.getParagraphCount(); ++p)
            for (int64_t i = 0; i < doc.getParagraph(p)->getItemCount(); ++i)
                if (auto picture = std::dynamic_pointer_cast<FTPicture>(doc.getParagraph(p)->getItem(i)))
                    return picture->getOriginalPicture();
        return nullptr;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return pictureIn(pictureWindow) != nullptr; }, 120000));
    ASSERT_EQ(pictureIn(pictureWindow)->width(), w);
    ASSERT_EQ(pictureIn(pictureWindow)->height(), h);

    const QString saved = folder.filePath(QStringLiteral("wide.ov6s"));
    files->enqueue(saved);
    QTest::keyClick(&pictureWindow, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !pictureWindow.Script()->Modified(); }, 120000));
    const qint64 size = QFileInfo(saved).size();
    RecordProperty("scriptBytes", std::to_string(size));
    EXPECT_GT(size, clsScript::kMaxFileBytes) << "beyond what a foreign file may be";
    EXPECT_LE(size, clsScript::kMaxNativeFileBytes);
    QPointer<winScriptEditor> closing(&pictureWindow);
    QTest::keyClick(&pictureWindow, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return closing.isNull() || !closing->isVisible(); }, 20000));

    clickInto(first);
    openThroughMenu(saved);
    ASSERT_TRUE(testsupport::waitUntil([&] { return pictureIn(first) != nullptr; }, 120000));
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(titles(), QStringList{QStringLiteral("wide.ov6s")});
    const std::shared_ptr<Picture> back = pictureIn(first);
    ASSERT_EQ(back->width(), w);
    ASSERT_EQ(back->height(), h);
    const QImage& image = back->image();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xD0, 0x20, 0xB0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0x20, 0x60, 0xE8));
    EXPECT_EQ(image.pixel(w - 1024, 1024), qRgb(0xD0, 0x20, 0xB0));
    EXPECT_EQ(image.pixel(w - 1, h - 1), qRgb(0x20, 0x60, 0xE8));
}

// Given a word processor's .docx of a paragraph, a picture and a bulleted list, and an RTF file whose colour
// table names red, when the user opens each through File > Open, then the editor's document holds the picture
// at the drawing's size in its paragraph, the list items at their 0.5 inch indent with a hanging bullet, and
// the RTF's paragraph after \pard in the default colour (before, the picture and the indents were lost, and
// every paragraph after the first took the table's first colour).
TEST_F(ProgramWindows, ImportedFilesKeepTheirPicturesListIndentsAndColours)
{
    const auto windowTitled = [&](const QString& title) -> winScriptEditor* {
        for (winScriptEditor* w : windows())
            if (w->windowTitle().remove(QStringLiteral("[*]")) == title)
                return w;
        return nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(launch({}));
    openThroughMenu(QStringLiteral(ORVELA_SOURCE_DIR "/tests/scripts/data/picture-list.docx"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return windowTitled(QStringLiteral("picture-list")) != nullptr; }, 20000));
    winScriptEditor* listWindow = windowTitled(QStringLiteral("picture-list"));
    FTDocument& doc = *listWindow->getDoc();
    // The new window's empty paragraph comes first; the file's five follow it.
    ASSERT_GE(doc.getParagraphCount(), 5);
    const int64_t first = doc.getParagraphCount() - 5;
    EXPECT_EQ(QString::fromStdU32String(doc.getParagraph(first)->getText(false)), "Tonight on the news:");
    std::shared_ptr<FTPicture> picture;
    for (int64_t i = 0; i < doc.getParagraph(first + 1)->getItemCount() && !picture; ++i)
        picture = std::dynamic_pointer_cast<FTPicture>(doc.getParagraph(first + 1)->getItem(i));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getOriginalPicture()->width(), 72);
    EXPECT_EQ(picture->getOriginalPicture()->height(), 36);
    for (int64_t i = first + 2; i < first + 5; ++i) {
        SCOPED_TRACE(QString::fromStdU32String(doc.getParagraph(i)->getText(false)).toStdString());
        EXPECT_TRUE(doc.getParagraph(i)->getText(false).starts_with(U"\u2022 "));
        EXPECT_DOUBLE_EQ(doc.getParagraph(i)->getLeftMargin(), 0.5);
        EXPECT_DOUBLE_EQ(doc.getParagraph(i)->getFirstIndent(), -0.25);
    }

    clickInto(*listWindow);
    openThroughMenu(write(QStringLiteral("colours.rtf"),
                          "{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}One \\cf1 red\\cf0 black.\\par\\pard Two}"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return windowTitled(QStringLiteral("colours")) != nullptr; }, 20000));
    EXPECT_EQ(messages(), "");
    winScriptEditor* colourWindow = windowTitled(QStringLiteral("colours"));
    FTDocument& colours = *colourWindow->getDoc();
    std::map<std::u32string, Color> look;
    for (int64_t p = 0; p < colours.getParagraphCount(); ++p)
        for (int64_t i = 0; i < colours.getParagraph(p)->getItemCount(); ++i)
            if (auto run = std::dynamic_pointer_cast<FTStyleRun>(colours.getParagraph(p)->getItem(i)))
                look[run->getText(false)] = run->textColor();
    ASSERT_EQ(look.count(U"red"), 1u);
    ASSERT_EQ(look.count(U"Two"), 1u);
    EXPECT_EQ(look[U"red"], Color(200, 0, 0));
    EXPECT_EQ(look[U"Two"], Color::black());
}

TEST(ProgramScriptManager, TheProgramMakesTheManagerOnlyOnceEditorWindowsCanBeMade)
{
    const App::Hooks hooks = ProgramHooks();
    ASSERT_TRUE(hooks.makeScriptManager);
    EXPECT_EQ(hooks.makeScriptManager(), nullptr) << "without editor windows the program ends instead";
    ScriptWindows::setEditorFactory([]() -> IScriptEditor* { return nullptr; });
    const std::unique_ptr<IScriptManager> made = hooks.makeScriptManager();
    EXPECT_NE(dynamic_cast<ProgramScriptManager*>(made.get()), nullptr);
    ScriptWindows::setEditorFactory({});
}

} // namespace
