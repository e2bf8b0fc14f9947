// The application's script manager: the script model's one clsScriptManager behind the application object's
// interface, with the Font menu's choice applied through the current editor's control.
#pragma once

#include "IScriptManager.h"
#include "clsScriptManager.h"

class ProgramScriptManager : public IScriptManager {
public:
    ProgramScriptManager() = default;

    clsScriptManager& Manager() { return m_manager; }

    void OpenDocument(const QString& path) override { m_manager.OpenDocument(path); }
    void FileNewAction() override { m_manager.FileNewAction(); }
    void FileOpenAction() override { m_manager.FileOpenAction(); }
    void FileOpenRecentAction(const QString& path) override { m_manager.FileOpenRecentAction(path); }
    // Applies the font to the selection of the editor window activated last, or to its typing style when
    // nothing (or an empty range) is selected, and gives that editor's control the keyboard focus.
    void ChangeFontOfCurrentEditor(const QString& fontName) override;

private:
    clsScriptManager m_manager;
};
