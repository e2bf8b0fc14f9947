// What the application object asks of the script manager, which the program makes through
// App::Hooks::makeScriptManager.
#pragma once

#include <QString>

class IScriptManager {
public:
    virtual ~IScriptManager() = default;
    // A file handed to the program (its command line, a later launch): opened or imported as File > Open
    // does after its dialog, or brought to the front when it is open already; a missing or unreadable one
    // is reported.
    virtual void OpenDocument(const QString& path) = 0;
    // A new untitled script in a new editor window.
    virtual void FileNewAction() = 0;
    // The open-file dialog, then open or import of the chosen file.
    virtual void FileOpenAction() = 0;
    // Opens a file chosen from a recent-file list, as File > Open does after its dialog.
    virtual void FileOpenRecentAction(const QString& path) = 0;
    // Applies the font to the selection of the editor window activated last; nothing when there is none.
    virtual void ChangeFontOfCurrentEditor(const QString& fontName) = 0;
};
