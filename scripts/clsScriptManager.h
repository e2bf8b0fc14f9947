// The one script manager: the open scripts in their order, the editor window activated last, untitled
// names, and the commands New, Open and Open Recent with the system's requests to open a document.
#pragma once

#include "clsScriptList.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class IScriptEditor;
class clsScript;

class clsScriptManager {
public:
    clsScriptManager();
    virtual ~clsScriptManager() = default;
    clsScriptManager(const clsScriptManager&) = delete;
    clsScriptManager& operator=(const clsScriptManager&) = delete;

    // The list itself; callers read and change it in place.
    virtual clsScriptList& ScriptList() { return m_oScriptList; }

    // An editor window was activated; it becomes the current editor.
    virtual void Activate(IScriptEditor* editor);
    // An editor window closed; it stops being the current editor when it was.
    virtual void Deactivate(IScriptEditor* editor);
    // The editor window activated last; none before the first activation and after it closed.
    virtual IScriptEditor* GetCurrentEditor() { return m_oCurrentEditor; }

    virtual void AddOpenScript(const std::shared_ptr<clsScript>& script);
    virtual void RemoveOpenScript(clsScript* script);
    // Every listed script's editor window reloads its script-list panel.
    virtual void RefreshScriptList();
    // The given scripts become the whole list, in their order.
    virtual void ReOrderList(const std::vector<std::shared_ptr<clsScript>>& scripts);

    // New: an untitled script in a new editor window.
    virtual void FileNewAction();
    // Open: asks for a file, then opens it natively or imports it.
    virtual void FileOpenAction();
    // A recent file chosen by the user: opened natively or imported.
    virtual void FileOpenRecentAction(const QString& file);
    // Opens a native script; never imports. A file already open in a window brings that window to the
    // front instead (true).
    virtual bool OpenScript(const QString& file);
    // A file handed to the program (named on its command line or by a later launch): opened or imported
    // as File > Open does after its dialog; one that is missing gets the alert of a file that cannot be
    // found.
    virtual void OpenDocument(const QString& file);

    // The listed script with a window bound to the same file as `file` (the same canonical path; for a file
    // that no longer exists, the same absolute path), other than `except`; none when there is none.
    std::shared_ptr<clsScript> ScriptOpenOn(const QString& file, const clsScript* except = nullptr);

    virtual bool HasNextScript(const clsScript* script);
    virtual bool HasPreviousScript(const clsScript* script);
    // Hands the running prompter window of `script` on to its neighbour in the list.
    virtual void PromptNextScript(clsScript* script);
    virtual void PromptPreviousScript(clsScript* script);

private:
    // How an attempt to open a file as a native script ended.
    enum class NativeOpen {
        NotNative, // not a native script: it may be imported
        Opened,    // open in a window (also one that was open already)
        Failed,    // a native script whose content could not be read; the alert has been shown
    };
    // OpenScript, telling a file that opened from one whose content could not be read.
    NativeOpen OpenNative(const QString& file);
    std::shared_ptr<clsScript> GetCurrentScript();
    QString GetNewDocumentName();
    bool ImportScript(const QString& file);
    // The untouched current script, to be reused, or else a new script without a window.
    std::shared_ptr<clsScript> ScriptForFile(bool& reused);
    void OpenOrImport(const QString& file);
    void PromptNeighbour(clsScript* script, int64_t step);

    int64_t m_iUntitledCount = 0;
    IScriptEditor* m_oCurrentEditor = nullptr;
    clsScriptList m_oScriptList;
};
