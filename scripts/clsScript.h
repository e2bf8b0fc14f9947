// One open script: the native file it came from (or none), its title, its unsaved-changes flag, its editor
// window and, while it is prompted, its prompter window; with its file, import and prompting operations.
#pragma once

#include "IScript.h"
#include "IScriptEditor.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class RuntimeException;
class clsScriptManager;

// Scripts are shared: the manager's list and the editor window keep one alive. The script refers to its
// windows without owning them; each window tells the script when it closes (OnEditorClose,
// OnPrompterWindowClose), and the script forgets it then.
class clsScript : public IScript, public std::enable_shared_from_this<clsScript> {
public:
    // A file read as text may be at most this long; a longer one is refused as unreadable.
    static constexpr int64_t kMaxFileBytes = 64LL * 1024 * 1024;
    // A native script file may be at most this long, both to be opened and to be saved, so that every
    // script the program saves opens again. The document XML holds each picture's pixels at 4 bytes a
    // pixel, so the largest picture the program takes (64 megapixels) needs 256 MiB: this holds it and as
    // much again for text and other pictures, while a file from outside still has a bound.
    static constexpr int64_t kMaxNativeFileBytes = 512LL * 1024 * 1024;
    // The native limit in force: kMaxNativeFileBytes, unless a test has set a smaller one (0 restores it),
    // so that what happens beyond it can be shown without files of hundreds of MiB.
    static int64_t MaxNativeFileBytes();
    static void setMaxNativeFileBytesForTesting(int64_t bytes);
    // Why a file could not be opened or imported.
    enum class OpenFailure {
        Missing,        // nothing is at its path
        Unreadable,     // it cannot be opened for reading (no permission, a folder)
        TooLarge,       // longer than a file read as text may be
        OpenFormat,     // a native script whose document XML cannot be read
        ImportFormat,   // a foreign file whose content cannot be read
    };
    // The alert of a failed open or import: it names the file and says which failure it was.
    static void AlertOpenFailure(OpenFailure failure, const QString& file);

    // `manager` created the script and outlives it; not owned.
    explicit clsScript(clsScriptManager* manager);
    ~clsScript() override = default;
    clsScript(const clsScript&) = delete;
    clsScript& operator=(const clsScript&) = delete;

    // --- the script model ---
    QString Title() override { return m_sTitle; }
    // Nothing when the title differs only in letter case; otherwise the window's title follows.
    virtual void setTitle(const QString& title);
    virtual bool Modified() { return m_bModified; }
    // Nothing when unchanged; otherwise the window's unsaved-changes mark and title follow.
    virtual void setModified(bool modified);
    // Whether the script is bound to a native file.
    virtual bool IsSaved() { return !m_fFile.isEmpty(); }
    // The bound native file's absolute path; empty when none.
    QString File() const { return m_fFile; }
    IScriptEditor* Editor() override { return m_oEditor; }
    void setEditor(IScriptEditor* editor) { m_oEditor = editor; }
    clsScriptManager* ScriptManager() const { return m_oManager; }
    // The editor window closed: the script forgets it and leaves the open-script list.
    virtual void OnEditorClose();

    // --- native files ---
    // Loads a native script file, making the editor window when there is none. True when opened, and
    // also when the file looked native but its XML was unreadable (the alert has been shown); false when
    // the file is missing, unreadable or not a native script (nothing shown).
    virtual bool OnOpen(const QString& file);
    // Writes to the bound file, or asks for one first. A bound file changed on disk since this script read
    // or wrote it is replaced only after the user agrees. True when written.
    virtual bool Save();
    // Asks for a file, writes to it and binds the script to it; a file another open script is bound to is
    // refused with an alert naming that script's window. True when written.
    virtual bool SaveAs();
    // After a confirmation, loads the bound file again. True when there was nothing to revert or it was
    // reloaded; false when cancelled or the file could not be read (the content is then kept).
    virtual bool Revert();

    // --- foreign files ---
    // Imports the file into this script, making the editor window when there is none. True when done;
    // false after a failure shown in an alert naming the file, or for a missing file (no alert).
    virtual bool OnImport(const QString& file);

    // --- prompting ---
    IPrompterWindow* Prompter() override { return m_oPrompter; }
    void setPrompter(IPrompterWindow* window) override { m_oPrompter = window; }
    // Makes the prompter window of the preferred kind when there is none; it is not shown.
    virtual void CreatePrompter();
    // Shows the prompter window and lays out its controls; nothing without one.
    virtual void ShowPrompter();
    void StopPrompting() override;
    void OnPrompterClose(const std::optional<FTInsertionOffset>& offset) override;
    // Only the script's own prompter window ends its prompting.
    void OnPrompterWindowClose(IPrompterWindow* window, const std::optional<FTInsertionOffset>& offset) override;
    bool HasNextScript() override;
    bool HasPreviousScript() override;
    void PromptNextScript() override;
    void PromptPreviousScript() override;

    // The editor's mini prompter, set and used by the editor window; not owned.
    IPrompterWindow* MiniPrompter = nullptr;

    // The text of a file read without a declared encoding: a byte-order mark decides first (UTF-8,
    // UTF-16 either way round), then text that is valid UTF-8 is read as UTF-8, and anything else as
    // Windows-1252, the encoding text files written on Windows mostly have.
    static QString DecodeText(const QByteArray& bytes);
    // Reads the rest of an open file into `bytes`, asking for the size the file has and one byte more (never
    // for the whole limit, which would set that much memory aside for every file read). False when the file
    // holds more than `limit` bytes or cannot be read to its end.
    static bool ReadAtMost(QFile& in, int64_t limit, QByteArray& bytes);

private:
    // A file's state on disk as far as a save needs to tell whether someone else has written it: its
    // modification time and size; no time and a size of -1 for a file that is not there.
    struct FileStamp {
        QDateTime modified;
        int64_t size = -1;
        static FileStamp Of(const QString& file);
        bool Exists() const { return size >= 0; }
        bool operator==(const FileStamp&) const = default;
    };

    IPrompterWindow* CreatePrompterWindow();
    // Makes the editor window for this script and lists the script; answers the window.
    IScriptEditor* MakeEditor();
    // Reads the file as text and sets it into the editor window by its extension; the failure, none when done.
    std::optional<OpenFailure> ImportReadFile(const QString& file, const QString& extension);
    // Runs `load` on the editor window, making it first when there is none (and showing it before the
    // load when `showFirst`, else after). What the readers raise on damaged input (IsDamagedInputError)
    // answers false: a window made for the import is closed again, a reused one gets its content back.
    // Other errors pass on.
    bool LoadImported(const std::function<void(IScriptEditor&)>& load, bool showFirst);
    static bool IsDamagedInputError(const RuntimeException& failure);
    void DropFailedImport(bool made, const QString& before);
    bool ImportRTF(const QString& file);
    bool OnSave(const QString& file);
    QString PromptForSave();
    // The save-failure dialog with its explanation: by default, that the file may be locked.
    void PromptSaveFailed(const QString& explanation = QString());
    // True when the bound file may be written: it is as this script last read or wrote it, it has gone
    // (nothing is lost by writing it again), or the user has chosen to replace the other version.
    bool ConfirmReplacingChangedFile();
    // True when no other open script is bound to `file`; otherwise an alert names that script's window.
    bool ConfirmFileNotHeldElsewhere(const QString& file);
    // Reads the file as UTF-8 into `xml`; true when it holds "FTDocument" in any letter case.
    bool ReadDocumentXml(const QString& file, QString& xml);
    void UpdateEditorTitle();

    bool m_bModified = false;
    QString m_fFile;
    // m_fFile as this script last read or wrote it.
    FileStamp m_fileStamp;
    QString m_sTitle;
    IScriptEditor* m_oEditor = nullptr;
    IPrompterWindow* m_oPrompter = nullptr;
    clsScriptManager* m_oManager = nullptr;
};
