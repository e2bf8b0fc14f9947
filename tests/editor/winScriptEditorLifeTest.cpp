// The editor window's life: the start on the Edit page, activation and the spell-check timer, and the
// save prompt when the window closes or the application quits.
#include "EditorWindowFixture.h"

#include "OrvelaMenuBar.h"
#include "WindowMenuItem.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QWindow>

using namespace editortest;

namespace {

// Gives an empty QString when the file cannot be opened, so a file removed in the write-failure
// case reads as empty rather than failing the test.
QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

using winScriptEditorLife = EditorWindowFixture;

TEST_F(winScriptEditorLife, ANewWindowStartsOnTheEditPageWithTheEditorFocused)
{
    winScriptEditor& w = newWindow();
    // The "[*]" is Qt's window-modified placeholder, which Qt drops from the shown title while the
    // window is unmodified.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled 1[*]"));
    // Focus arrives through the event loop, so the check waits rather than reading it at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.vuvScript->hasFocus(); }));
    EXPECT_EQ(w.ccTabMain->Value(), 1);
    EXPECT_EQ(w.tmrStart->mode(), Timer::Mode::Off);
}

// Given a new full-screen window, when the user types into it, then the title bar shows the desktop's
// unsaved-changes mark while the Window menu lists the plain title; saving takes the mark away again.
TEST_F(winScriptEditorLife, TheTitleBarMarksUnsavedChangesAndTheWindowMenuKeepsThePlainTitle)
{
    winScriptEditor& w = shownWindow();
    // Unmodified, the placeholder vanishes, and the native title is the plain name.
    EXPECT_EQ(w.windowHandle()->title(), QStringLiteral("Untitled 1"));

    QTest::keyClicks(w.vuvScript, QStringLiteral("Hi"));
    ASSERT_TRUE(w.Script()->Modified());
    EXPECT_TRUE(w.isWindowModified());
    // Once the script is modified, Qt draws the placeholder as "*", giving "Untitled 1*".
    EXPECT_EQ(w.windowHandle()->title(), QStringLiteral("Untitled 1*"));
    OrvelaMenuBar::shared().refresh();
    QStringList entries;
    // Only WindowMenuItem entries that belong to w are kept, so other windows' entries and other
    // actions in the menu are skipped.
    for (QAction* a : OrvelaMenuBar::shared().menuOf(QStringLiteral("WindowMenu"))->actions())
        if (auto* entry = qobject_cast<WindowMenuItem*>(a); entry != nullptr && entry->window() == &w)
            entries << entry->text();
    EXPECT_EQ(entries, QStringList{QStringLiteral("Untitled 1")});

    // A file name holding a literal "[*]" checks that the saved title is shown as typed: the
    // native title at 541 keeps "[*]" instead of turning it into the modified mark.
    files->enqueue(folder.filePath(QStringLiteral("Saved [*] draft.ov6s")));
    emit w.oFileMenu->SaveAs();
    ASSERT_FALSE(w.Script()->Modified());
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_EQ(w.windowHandle()->title(), QStringLiteral("Saved [*] draft.ov6s"));
    OrvelaMenuBar::shared().refresh();
    for (QAction* a : OrvelaMenuBar::shared().menuOf(QStringLiteral("WindowMenu"))->actions()) {
        if (auto* entry = qobject_cast<WindowMenuItem*>(a); entry != nullptr && entry->window() == &w) {
            EXPECT_EQ(entry->text(), QStringLiteral("Saved [*] draft.ov6s"));
        }
    }
}

TEST_F(winScriptEditorLife, TheSpellTimerRunsWhileActiveAndTheWindowStaysCurrentWhenDeactivated)
{
    for (bool spelling : {true, false}) {
        SCOPED_TRACE(spelling);
        setPref("SpellCheckEnabled", spelling);
        winScriptEditor& w = newWindow();
        EXPECT_EQ(w.vuvScript->SpellCheckEnabled, spelling);
        w.Event_Activate();
        // Activation starts the spell timer repeating only when spelling is on.
        EXPECT_EQ(w.tmrSpellCheck->mode(), spelling ? Timer::Mode::Multiple : Timer::Mode::Off);
        EXPECT_EQ(manager.GetCurrentEditor(), &w);
        // Deactivation stops the timer but leaves w as the manager's current editor.
        w.Event_Deactivate();
        EXPECT_EQ(w.tmrSpellCheck->mode(), Timer::Mode::Off);
        EXPECT_EQ(manager.GetCurrentEditor(), &w);
    }
}

TEST_F(winScriptEditorLife, ClosingAnotherWindowLeavesTheCurrentEditor)
{
    winScriptEditor& first = newWindow();
    winScriptEditor& second = newWindow();
    // Second is made current first, so the checks show that closing first leaves it current.
    second.Event_Activate();
    first.Close();
    EXPECT_EQ(manager.GetCurrentEditor(), &second);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 1);
    second.Close();
    EXPECT_EQ(manager.GetCurrentEditor(), nullptr);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 0);
}

TEST_F(winScriptEditorLife, TheSavePromptDecidesBetweenClosingAndStaying)
{
    using B = MessageDialogService::Button;
    // Save says whether a save is attempted after the prompt and how it ends: not asked, written,
    // cancelled in the file dialog, or failing to write.
    enum class Save { NotAsked, Works, DialogCancelled, WriteFails };
    struct Case {
        const char* name;
        bool hasFile;
        bool modified;
        B answer;
        Save save;
        bool closes;
        bool written;
    };
    const std::vector<Case> cases{
        {"new, Save, dialog cancelled", false, true, B::Action, Save::DialogCancelled, false, false},
        {"new, Save, file chosen", false, true, B::Action, Save::Works, true, true},
        {"saved, Save", true, true, B::Action, Save::Works, true, true},
        {"saved, Save, write fails", true, true, B::Action, Save::WriteFails, false, false},
        {"saved, Don't Save", true, true, B::Alternate, Save::NotAsked, true, false},
        {"saved, Cancel", true, true, B::Cancel, Save::NotAsked, false, false},
        {"saved, unmodified", true, false, B::Action, Save::NotAsked, true, false},
        {"new, unmodified", false, false, B::Action, Save::NotAsked, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, case1 to case8, so deleting one folder for WriteFails
        // touches no other case.
        const QString dir = folder.filePath(QStringLiteral("case%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + QStringLiteral("/script.ov6s");
        // A QPointer is used because Close may delete the window; the raw pointer kept at 626 is
        // only compared, never dereferenced.
        QPointer<winScriptEditor> w = &newWindow();
        const std::shared_ptr<clsScript> script = w->Script();
        if (c.hasFile) {
            w->setText(QStringLiteral("first"));
            files->enqueue(path);
            // Saving "first" gives the script a file, so the later Save writes there without
            // asking for a name and the prompt caption has no dots.
            ASSERT_TRUE(script->SaveAs());
        }
        const QString before = readFile(path);
        w->setText(QStringLiteral("second"));
        // The flag is forced after setText, so an unmodified case still holds unsaved-looking
        // text, and the prompt is skipped on the flag alone.
        script->setModified(c.modified);
        if (c.save == Save::WriteFails) {
            // Removing the folder makes the save to the known path fail, so the window must stay
            // open.
            ASSERT_TRUE(QDir(dir).removeRecursively());
        }
        // Only a new script that should save needs a queued path; the cancelled case queues none.
        if (c.save == Save::Works && !c.hasFile)
            files->enqueue(path);
        messages->requests.clear();
        // The single queued answer is the button chosen in the save prompt.
        messages->answers = {c.answer};
        const QString title = script->Title();
        const QWidget* window = w.data();

        w->Close();
        QApplication::processEvents();

        if (c.modified) {
            ASSERT_FALSE(messages->requests.empty());
            const MessageDialogService::Request& r = messages->requests.front();
            EXPECT_EQ(r.message, QStringLiteral("Do you want to save your changes to \"%1\"?").arg(title));
            EXPECT_EQ(r.explanation, QStringLiteral("Your changes will be lost if you do not save."));
            EXPECT_EQ(r.actionCaption, c.hasFile ? QStringLiteral("&Save") : QStringLiteral("&Save..."));
            EXPECT_EQ(r.cancelCaption, QStringLiteral("Cancel"));
            EXPECT_EQ(r.alternateCaption, QStringLiteral("&Don't Save"));
            EXPECT_TRUE(r.cancelVisible && r.alternateVisible);
            EXPECT_EQ(r.icon, MessageDialogService::Icon::Question);
            EXPECT_EQ(r.parent, window);
        } else {
            EXPECT_TRUE(messages->requests.empty());
        }
        // A script with no editor means the window closed.
        EXPECT_EQ(script->Editor() == nullptr, c.closes);
        // The document keeps its text runs in base 64.
        EXPECT_EQ(readFile(path).contains(QString::fromLatin1(QByteArray("second").toBase64())), c.written);
        // With no write, the file must be byte-for-byte as before; WriteFails is excluded because
        // its file is gone.
        if (!c.written && c.save != Save::WriteFails) {
            EXPECT_EQ(readFile(path), before);
        }
        // A window that stays keeps its unsaved changes; Don't Save leaves the flag as it was.
        if (!c.written) {
            EXPECT_EQ(script->Modified(), c.modified);
        }
        // Windows that stayed open are marked clean and closed again so the next case starts
        // without them.
        if (!c.closes) {
            script->setModified(false);
            w->Close();
        }
    }
}

TEST_F(winScriptEditorLife, QuittingAsksOnlyForModifiedScripts)
{
    winScriptEditor& clean = newWindow();
    // False means quitting may go on; an unmodified script raises no prompt.
    EXPECT_FALSE(clean.Event_CancelClose(true));
    EXPECT_TRUE(messages->requests.empty());
    winScriptEditor& dirty = newWindow();
    dirty.Script()->setModified(true);
    messages->answers = {MessageDialogService::Button::Cancel};
    // Answering Cancel on the modified script returns true, which stops the quit after exactly one
    // prompt.
    EXPECT_TRUE(dirty.Event_CancelClose(true));
    EXPECT_EQ(messages->requests.size(), 1u);
}

TEST_F(winScriptEditorLife, AUserTypesSavesWithTheShortcutAndCloses)
{
    winScriptEditor& w = newWindow();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.vuvScript->hasFocus(); }));
    QTest::keyClicks(w.vuvScript, QStringLiteral("Hello"));
    const std::shared_ptr<clsScript> script = w.Script();
    EXPECT_TRUE(script->Modified());

    const QString path = folder.filePath(QStringLiteral("hello.ov6s"));
    files->enqueue(path);
    // The shortcut goes to the window; as the script has no file yet, the queued path answers its
    // Save As dialog.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !script->Modified(); }));
    EXPECT_TRUE(readFile(path).contains(QString::fromLatin1(QByteArray("Hello").toBase64())));

    QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return script->Editor() == nullptr; }));
    EXPECT_TRUE(messages->requests.empty());
}
