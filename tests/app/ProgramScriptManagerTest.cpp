// The application's script manager: New, Open, Open Recent and open requests reach the script model and
// its editor windows, the Font menu reaches the current editor's control, and the program makes the
// manager only once editor windows can be made.
#include "AppTestSupport.h"

#include "FTDocument.h"
#include "ScriptedFileDialogService.h"
#include "FileTypes.h"
#include "FormattedText.h"
#include "IScriptEditor.h"
#include "ProgramHooks.h"
#include "ProgramScriptManager.h"
#include "QRT_Preferences.h"
#include "ScriptWindows.h"
#include "clsScript.h"
#include "mRecents.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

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
    void SetTabPanel(int64_t) override {}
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
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray nativeScript(const QString& text)
    {
        FormattedText control;
        control.Event_Open();
        control.setText(text);
        return control.getDoc()->getXML().toUtf8();
    }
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

    // A native script goes into the untouched untitled one; a file of another type is not opened here.
    const QString talk = write(QStringLiteral("talk.ov6s"), nativeScript(QStringLiteral("Good evening.")));
    const QString notes = write(QStringLiteral("notes.txt"), "Plain notes");
    EXPECT_TRUE(scripts.OpenScript(talk));
    EXPECT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->text(), "Good evening.");
    EXPECT_FALSE(scripts.OpenScript(notes));
    EXPECT_EQ(editors.size(), 1u);

    // A recent file and File > Open import what is not native, each into a window of its own.
    scripts.FileOpenRecentAction(notes);
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[1]->text(), "Plain notes");
    activateNewest();
    files->enqueue(write(QStringLiteral("second.ov6s"), nativeScript(QStringLiteral("Second script"))));
    scripts.FileOpenAction();
    ASSERT_EQ(files->requests().size(), 1u);
    ASSERT_EQ(editors.size(), 3u);
    EXPECT_EQ(editors[2]->text(), "Second script");
    EXPECT_EQ(manager.Manager().ScriptList().ItemCount(), 3);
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
