// The script manager: list upkeep, the current editor, untitled names, New, Open and Open Recent, and the
// hand-over of a prompter window between neighbouring scripts.
#include "clsScriptManager.h"

#include "FileDialogService.h"
#include "FileTypeGroup1.h"
#include "FileType.h"
#include "IPrompterWindow.h"
#include "IScriptEditor.h"
#include "ScriptWindows.h"
#include "clsScript.h"
#include "mRecents.h"

#include <QFileInfo>
#include <QWidget>

clsScriptManager::clsScriptManager() = default;

void clsScriptManager::Activate(IScriptEditor* editor)
{
    m_oCurrentEditor = editor;
}

void clsScriptManager::Deactivate(IScriptEditor* editor)
{
    if (m_oCurrentEditor == editor)
        m_oCurrentEditor = nullptr;
}

std::shared_ptr<clsScript> clsScriptManager::GetCurrentScript()
{
    return m_oCurrentEditor ? m_oCurrentEditor->Script() : nullptr;
}

QString clsScriptManager::GetNewDocumentName()
{
    ++m_iUntitledCount;
    return QStringLiteral("Untitled %1").arg(m_iUntitledCount);
}

void clsScriptManager::AddOpenScript(const std::shared_ptr<clsScript>& script)
{
    m_oScriptList.Add(script);
    if (script && script->Editor())
        ScriptWindows::ShowStandBy(script->Editor());
}

void clsScriptManager::RemoveOpenScript(clsScript* script)
{
    // The list may hold the last reference: keep the script alive until the list panels are refreshed.
    const int64_t i = m_oScriptList.IndexOf(script);
    const std::shared_ptr<clsScript> keep = i >= 0 ? m_oScriptList.Item(i) : nullptr;
    m_oScriptList.Remove(script);
    if (m_oScriptList.ItemCount() == 0)
        ScriptWindows::CloseStandBy();
    RefreshScriptList();
}

void clsScriptManager::RefreshScriptList()
{
    // The count is read at every step: a panel's refresh may change the list.
    for (int64_t i = 0; i < m_oScriptList.ItemCount(); ++i) {
        const std::shared_ptr<clsScript> script = m_oScriptList.Item(i);
        if (IScriptEditor* editor = script->Editor())
            editor->RefreshScriptList();
    }
}

void clsScriptManager::ReOrderList(const std::vector<std::shared_ptr<clsScript>>& scripts)
{
    m_oScriptList.RemoveAll();
    for (const std::shared_ptr<clsScript>& script : scripts)
        m_oScriptList.Add(script);
    RefreshScriptList();
}

void clsScriptManager::FileNewAction()
{
    auto script = std::make_shared<clsScript>(this);
    script->setTitle(GetNewDocumentName());
    IScriptEditor* editor = ScriptWindows::CreateEditor();
    editor->setScript(script);
    script->setEditor(editor);
    script->setModified(false);
    AddOpenScript(script);
    editor->Show();
    RefreshScriptList();
}

std::shared_ptr<clsScript> clsScriptManager::ScriptForFile(bool& reused)
{
    const std::shared_ptr<clsScript> current = GetCurrentScript();
    reused = current && !current->IsSaved() && !current->Modified();
    if (reused)
        return current;
    return std::make_shared<clsScript>(this);
}

namespace {

// What names a file whichever way its path is spelled; a file that has gone keeps its absolute path, so
// that a script bound to a deleted file still holds its name.
QByteArray fileIdentity(const QString& file)
{
    const QByteArray reference = mRecents::SavedReference(file);
    return reference.isEmpty() ? QFileInfo(file).absoluteFilePath().toUtf8() : reference;
}

} // namespace

std::shared_ptr<clsScript> clsScriptManager::ScriptOpenOn(const QString& file, const clsScript* except)
{
    if (file.isEmpty())
        return nullptr;
    const QByteArray identity = fileIdentity(file);
    for (int64_t i = 0; i < m_oScriptList.ItemCount(); ++i) {
        const std::shared_ptr<clsScript> script = m_oScriptList.Item(i);
        if (script.get() != except && script->Editor() && script->IsSaved() && fileIdentity(script->File()) == identity)
            return script;
    }
    return nullptr;
}

bool clsScriptManager::OpenScript(const QString& file)
{
    return OpenNative(file) != NativeOpen::NotNative;
}

clsScriptManager::NativeOpen clsScriptManager::OpenNative(const QString& file)
{
    // A second window on the same file would let each save overwrite the other's edits.
    if (const std::shared_ptr<clsScript> open = ScriptOpenOn(file)) {
        QWidget* window = open->Editor()->Window();
        if (window) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->activateWindow();
        }
        return NativeOpen::Opened;
    }
    bool reused = false;
    const std::shared_ptr<clsScript> script = ScriptForFile(reused);
    if (!script->OnOpen(file))
        return NativeOpen::NotNative;
    // The script is bound to the file only once its content was read; an unreadable one has had its alert.
    if (!script->IsSaved())
        return NativeOpen::Failed;
    if (reused)
        mRecents::AddRecent(file, true);
    return NativeOpen::Opened;
}

bool clsScriptManager::ImportScript(const QString& file)
{
    bool reused = false;
    const std::shared_ptr<clsScript> script = ScriptForFile(reused);
    return script->OnImport(file);
}

// Opens or imports the file, listing it among the recent files only when it opened.
void clsScriptManager::OpenOrImport(const QString& file)
{
    // No file: the dialog was cancelled.
    if (file.isEmpty())
        return;
    // A file gone since it was chosen or listed, or a path handed over that names nothing.
    if (!QFileInfo::exists(file)) {
        clsScript::AlertOpenFailure(clsScript::OpenFailure::Missing, file);
        return;
    }
    NativeOpen native = OpenNative(file);
    if (native == NativeOpen::NotNative)
        native = ImportScript(file) ? NativeOpen::Opened : NativeOpen::Failed;
    RefreshScriptList();
    // Only a file that opened is worth offering again.
    if (native == NativeOpen::Opened)
        mRecents::AddRecent(file, true);
}

void clsScriptManager::OpenDocument(const QString& file)
{
    OpenOrImport(file);
}

void clsScriptManager::FileOpenAction()
{
    FileDialogService::Request request;
    request.mode = FileDialogService::Mode::Open;
    request.filters = FileTypeRegistry::instance().nameFilters(FileTypeGroup1::ProfessionAllItems()->name());
    if (m_oCurrentEditor)
        request.parent = m_oCurrentEditor->Window();
    OpenOrImport(FileDialogService::instance().ShowModal(request));
}

void clsScriptManager::FileOpenRecentAction(const QString& file)
{
    OpenOrImport(file);
}

bool clsScriptManager::HasNextScript(const clsScript* script)
{
    return m_oScriptList.IndexOf(script) < m_oScriptList.ItemCount() - 1;
}

bool clsScriptManager::HasPreviousScript(const clsScript* script)
{
    return m_oScriptList.IndexOf(script) > 0;
}

void clsScriptManager::PromptNextScript(clsScript* script)
{
    PromptNeighbour(script, 1);
}

void clsScriptManager::PromptPreviousScript(clsScript* script)
{
    PromptNeighbour(script, -1);
}

void clsScriptManager::PromptNeighbour(clsScript* script, int64_t step)
{
    // A script no longer listed (its editor closed while it was prompted) counts as before the first.
    const int64_t i = m_oScriptList.IndexOf(script);
    if (step > 0 ? i >= m_oScriptList.ItemCount() - 1 : i <= 0)
        return;
    const std::shared_ptr<clsScript> neighbour = m_oScriptList.Item(i + step);
    IPrompterWindow* window = script->Prompter();
    if (!neighbour->Editor() || !window || neighbour.get() == script)
        return;
    // A neighbour prompting in its own window closes that one first: it would otherwise stay open with
    // the neighbour in its pane, and closing it later would end the handed-over prompting too.
    if (IPrompterWindow* own = neighbour->Prompter(); own && own != window)
        own->Close();
    neighbour->setPrompter(window);
    window->DisplayScript(neighbour, neighbour->Editor()->getDoc(),
                          m_oCurrentEditor ? m_oCurrentEditor->Window() : nullptr);
    // The script that was prompted lets go of the window without closing it.
    script->setPrompter(nullptr);
}
