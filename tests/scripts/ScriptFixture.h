// Test fixture of the script model: fake editor windows holding a real formatted-text control, fake
// prompter windows that behave like a prompter pane on close, scripted dialogs, a real Open Recent submenu
// and a private preference store and Documents folder.
#pragma once

#include "FTDocument.h"
#include "ScriptedFileDialogService.h"
#include "FileTypes.h"
#include "FormattedText.h"
#include "NullPrompterWindow.h"
#include "IScriptEditor.h"
#include "ScriptedMessageDialogService.h"
#include "QRT_Preferences.h"
#include "RuntimeException.h"
#include "ScreenHB.h"
#include "ScriptWindows.h"
#include "Text.h"
#include "clsRecentMenu.h"
#include "clsScript.h"
#include "clsScriptManager.h"
#include "mPrompter.h"
#include "mRecents.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace scripttest {

// An editor window as the script sees it: a hidden top-level widget with a real control, recording what
// the script asks of it. Its close runs the close event of a real editor window.
class FakeEditor : public QWidget, public IScriptEditor {
public:
    // Gives the window its control at a fixed 1200 by 900 geometry and opens it, then records the
    // window in the fixture's shared open list, which teardown walks to close whatever is still
    // open.
    FakeEditor(clsScriptManager* manager, std::vector<FakeEditor*>* open)
        : m_manager(manager)
        , m_open(open)
    {
        control = new FormattedText(this);
        control->setGeometry(0, 0, 1200, 900);
        control->Event_Open();
        m_open->push_back(this);
    }
    // Destruction also takes the window out of the open list, so a window deleted without Close
    // leaves no dangling pointer there.
    ~FakeEditor() override { forget(); }

    std::shared_ptr<clsScript> Script() override { return script; }
    // Setting a script copies its title into the window, which counts as a title write; a null
    // script only clears the pointer and writes no title.
    void setScript(const std::shared_ptr<clsScript>& s) override
    {
        script = s;
        if (s)
            setTitle(s->Title());
    }
    // markWrites counts every call, including calls that repeat the current value, so tests can
    // see how often the script marked the window.
    void setContentsChanged(bool changed) override
    {
        contentsChanged = changed;
        ++markWrites;
    }
    void setTitle(const QString& t) override
    {
        title = t;
        ++titleWrites;
    }
    // Only the first Show records the text; later shows just raise the count, so a test can see
    // what the window held when it first appeared.
    void Show() override
    {
        if (++shows == 1)
            textAtFirstShow = text();
    }
    // Close runs its steps at most once per window; any later call returns at once. The order is:
    // the script is told first, then the manager deactivates the window, then it leaves the open
    // list and is queued for deletion.
    void Close() override
    {
        if (closing)
            return;
        closing = true;
        if (script)
            script->OnEditorClose();
        m_manager->Deactivate(this);
        forget();
        deleteLater();
    }
    void SetTabPanel(EditorPage page) override { tab = page; }
    void setXML(const QString& xml) override { control->setXML(xml); }
    void setRTF(const QByteArray& rtf) override { control->setRTF(rtf); }
    void setText(const QString& text) override { control->setText(text); }
    QString getXML() override { return control->getDoc()->getXML(); }
    FTDocument* getDoc() override { return control->getDoc(); }
    FormattedText* GetVUV() override { return control; }
    void RefreshScript() override { ++scriptRefreshes; }
    // Rebuilds listShown from the manager's script list on every call, holding the scripts' titles
    // in list order.
    void RefreshScriptList() override
    {
        listShown.clear();
        clsScriptList& list = m_manager->ScriptList();
        for (int64_t i = 0; i < list.ItemCount(); ++i)
            listShown.push_back(list.Item(i)->Title());
    }
    void RefreshRecents() override { ++recentRefreshes; }
    void DonePrompting() override { ++donePrompting; }
    void ScrollToOffset(const FTInsertionOffset& offset) override { scrolledTo = offset; }
    QWidget* Window() override { return this; }

    void activate() { m_manager->Activate(this); }
    // Joins the paragraphs' texts with newlines, with no newline at the end, so a document of one
    // empty paragraph gives an empty string.
    QString text()
    {
        QString all;
        FTDocument& doc = *control->getDoc();
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
            if (i > 0)
                all += u'\n';
            all += Text::fromU32(doc.getParagraph(i)->getText(false));
        }
        return all;
    }

    // Created with this widget as its Qt parent.
    FormattedText* control = nullptr;
    std::shared_ptr<clsScript> script;
    QString title;
    bool contentsChanged = false;
    int markWrites = 0, titleWrites = 0, shows = 0, scriptRefreshes = 0, recentRefreshes = 0, donePrompting = 0;
    QString textAtFirstShow;
    std::optional<EditorPage> tab;
    bool closing = false;
    std::vector<QString> listShown;
    std::optional<FTInsertionOffset> scrolledTo;

private:
    // Removes every occurrence of this window from the shared open list.
    void forget()
    {
        m_open->erase(std::remove(m_open->begin(), m_open->end(), this), m_open->end());
    }
    clsScriptManager* m_manager;
    std::vector<FakeEditor*>* m_open;
};

// A prompter window as the script sees it; its close does what the prompter pane's close event does.
class FakePrompter : public testsupport::NullPrompterWindow {
public:
    // Keeps the drawing, presentation and bounds the factory was called with, so tests can check
    // how the prompter was requested.
    FakePrompter(ScriptWindows::Drawing d, ScriptWindows::Presentation p, std::optional<QRect> b)
        : drawing(d)
        , presentation(p)
        , bounds(b)
    {
    }
    // The editor is switched back to its Edit tab before the shown script hears of the close along
    // with endOffset; nothing happens when no script is shown.
    void Close() override
    {
        if (closed)
            return; // already closing
        closed = true;
        if (shown) {
            if (IScriptEditorWindow* editor = shown->Editor())
                editor->SetTabPanel(EditorPage::Edit);
            shown->OnPrompterWindowClose(this, endOffset);
        }
    }
    // Counts every display, including displays of the script already shown.
    void DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, QWidget* editor) override
    {
        // The pane lets go of its previous script.
        if (shown && shown != script)
            shown->setPrompter(nullptr);
        shown = script;
        document = doc;
        editorWindow = editor;
        ++displays;
    }
    // PositionControls and Show are recorded in the order they arrive, so tests can check that
    // order.
    void PositionControls() override { calls.push_back(QStringLiteral("PositionControls")); }
    void Show() override { calls.push_back(QStringLiteral("Show")); }

    ScriptWindows::Drawing drawing;
    ScriptWindows::Presentation presentation;
    std::optional<QRect> bounds;
    std::shared_ptr<IScript> shown;
    FTDocument* document = nullptr;
    QWidget* editorWindow = nullptr;
    std::optional<FTInsertionOffset> endOffset;
    int displays = 0;
    bool closed = false;
    std::vector<QString> calls;
};

using ScriptedMessages = ScriptedMessageDialogService;

class ScriptFixture : public ::testing::Test {
protected:
    // Preferences and file types are set up before any script code runs, and the dialog services
    // and window factories are installed before a test asks for windows. The recents are reset
    // before the menu provider and the open handler are set.
    ScriptFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::TestSetup();
        _InitFileTypes();
        MessageDialogService::setInstance(messages);
        FileDialogService::setInstance(files);
        // Each editor the script code asks for is a FakeEditor tied to this fixture's manager and
        // open list; editorsMade also counts editors that were closed afterwards.
        ScriptWindows::setEditorFactory([this]() -> IScriptEditor* {
            ++editorsMade;
            return new FakeEditor(&manager, &editors);
        });
        // The fixture owns every prompter, and each one lives until the fixture is destroyed, even
        // after it has closed.
        ScriptWindows::setPrompterFactory(
            [this](ScriptWindows::Drawing d, ScriptWindows::Presentation p, const std::optional<QRect>& b) {
                prompters.push_back(std::make_unique<FakePrompter>(d, p, b));
                return prompters.back().get();
            });
        mRecents::Reset();
        mRecents::setMenuProvider([this] { return &recentMenu; });
        // A recent entry whose file no longer exists is ignored instead of being opened.
        mRecents::setOpenHandler([this](const QString& file) {
            if (QFile::exists(file))
                manager.FileOpenRecentAction(file);
        });
    }
    // Walks a copy of the list because each Close removes its window from editors. Deferred
    // deletes are flushed after the closes and again after the recents reset. Only then are the
    // hooks cleared and the global services set back to null, so the next test starts without
    // them.
    ~ScriptFixture() override
    {
        for (FakeEditor* e : std::vector<FakeEditor*>(editors))
            e->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mRecents::Reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mRecents::setMenuProvider({});
        mRecents::setOpenHandler({});
        ScriptWindows::setEditorFactory({});
        ScriptWindows::setPrompterFactory({});
        mPrompter::CloseStandBy();
        ScreenHB::SetScreens(std::nullopt);
        MessageDialogService::setInstance(nullptr);
        FileDialogService::setInstance(nullptr);
        QRT_Preferences::setMyDict(nullptr);
    }

    // Writes `bytes` to a file of that name in the test's folder and answers its path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        // A file that fails to open is reported as a test failure, but its path is still returned.
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // Returns the text "<unreadable>" when the file cannot be opened, so the comparison fails with
    // a readable message instead of matching an empty file.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // The document XML of a one-paragraph document holding `text`.
    static QByteArray nativeScript(const QString& text)
    {
        // Uses a throwaway control so that the bytes are exactly what a real control writes for
        // that text.
        FormattedText control;
        control.Event_Open();
        control.setText(text);
        return control.getDoc()->getXML().toUtf8();
    }
    FakeEditor* editorOf(const std::shared_ptr<clsScript>& script)
    {
        // Returns null when the script is null, when it has no editor, or when its editor is not a
        // FakeEditor.
        return dynamic_cast<FakeEditor*>(script ? script->Editor() : nullptr);
    }
    FakeEditor* current() { return dynamic_cast<FakeEditor*>(manager.GetCurrentEditor()); }
    // New, and the new window activated, as a user sees it.
    FakeEditor* newScript()
    {
        // The new window is the last entry in editors because the editor factory appends each new
        // FakeEditor.
        manager.FileNewAction();
        FakeEditor* e = editors.back();
        e->activate();
        return e;
    }
    // Open through the File menu with the dialog answering `path`.
    void openThroughDialog(const QString& path)
    {
        // The answer is queued before FileOpenAction asks the dialog service for a file.
        files->enqueue(path);
        manager.FileOpenAction();
    }
    // Separators appear as "-" and other actions as their text, in menu order.
    std::vector<QString> menuTexts()
    {
        std::vector<QString> texts;
        for (QAction* a : recentMenu.actions())
            texts.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    // Each test writes its files into its own temporary folder, which is removed along with the
    // fixture.
    QTemporaryDir folder;
    clsScriptManager manager;
    std::vector<FakeEditor*> editors; // the open ones, oldest first
    std::vector<std::unique_ptr<FakePrompter>> prompters;
    // Both services are installed as the global dialog services in the constructor and removed
    // again in the destructor.
    std::shared_ptr<ScriptedMessages> messages = std::make_shared<ScriptedMessages>();
    std::shared_ptr<ScriptedFileDialogService> files = std::make_shared<ScriptedFileDialogService>();
    QMenu recentMenu;
    int editorsMade = 0;
};

} // namespace scripttest
