// What the application object asks of the script manager. The script model fills this in; until then the
// program starts with a stand-in (see App::Hooks).
#pragma once

#include <QString>

class IScriptManager {
public:
    virtual ~IScriptManager() = default;
    // Opens the file as a native script (another type is not imported); the result says whether it opened.
    virtual bool OpenScript(const QString& path) = 0;
    // A new untitled script in a new editor window.
    virtual void FileNewAction() = 0;
    // The open-file dialog, then open or import of the chosen file.
    virtual void FileOpenAction() = 0;
    // Opens a file chosen from a recent-file list, as File > Open does after its dialog.
    virtual void FileOpenRecentAction(const QString& path) = 0;
    // Applies the font to the selection of the editor window activated last; nothing when there is none.
    virtual void ChangeFontOfCurrentEditor(const QString& fontName) = 0;
};
