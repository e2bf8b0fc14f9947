// What a script asks of its editor window. The editor windows implement it; the script model drives them
// only through it, since the editor sits above the script model.
#pragma once

#include "IScript.h"

#include <QByteArray>
#include <QString>
#include <memory>

class FTDocument;
class FormattedText;
class QWidget;
class clsScript;

// An editor window is visible from its creation. Its close event calls its script's OnEditorClose and
// then the manager's Deactivate with the window; its activation calls the manager's Activate.
class IScriptEditor : public IScriptEditorWindow {
public:
    // The window's script. Setting a script gives the window the script's title and its mini prompter.
    virtual std::shared_ptr<clsScript> Script() = 0;
    virtual void setScript(const std::shared_ptr<clsScript>& script) = 0;
    // The unsaved-changes mark and the title of the window.
    virtual void setContentsChanged(bool changed) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void Show() = 0;
    // Closes the window; its close event runs before this returns.
    virtual void Close() = 0;

    // Replace the whole content: document XML, RTF bytes as they are, or plain text (made valid for XML
    // by the editor's document); then the default margins and a refresh of the window's controls. A
    // failure passes to the caller and leaves the control with the content it had before the call.
    virtual void setXML(const QString& xml) = 0;
    virtual void setRTF(const QByteArray& rtf) = 0;
    virtual void setText(const QString& text) = 0;
    // The document XML of the editor's document.
    virtual QString getXML() = 0;
    virtual FTDocument* getDoc() = 0;
    virtual FormattedText* GetVUV() = 0;

    // Redraws the text after a new document was loaded.
    virtual void RefreshScript() = 0;
    // Reloads the script-list panel from the manager's open scripts, in list order.
    virtual void RefreshScriptList() = 0;
    // Rebuilds the Home page's recent-file list from the recent files.
    virtual void RefreshRecents() = 0;
    // Prompting ended: the mini prompter runs again.
    virtual void DonePrompting() = 0;
    // Puts the caret at the position and scrolls it into view.
    virtual void ScrollToOffset(const FTInsertionOffset& offset) = 0;
    // The window itself, as the parent of its dialogs and the editor a prompter window is told of.
    virtual QWidget* Window() = 0;
};
