// An editor window as the panels' tests need it: a real top-level window holding a script-list panel and
// a file panel, reloading them when the script model asks, as the editor window does.
#pragma once

#include "IScriptEditor.h"
#include "ccScriptFileMenu.h"
#include "ccScriptList.h"
#include "clsScript.h"

#include <QWidget>

class FakeEditorWindow : public QWidget, public IScriptEditor {
public:
    FakeEditorWindow()
    {
        resize(1184, 459);
        list = new ccScriptList(this);
        list->setGeometry(874, 0, 300, 300);
        fileMenu = new ccScriptFileMenu(this);
        fileMenu->setGeometry(11, 40, 576, 370);
    }
    std::shared_ptr<clsScript> Script() override { return script; }
    void setScript(const std::shared_ptr<clsScript>& s) override { script = s; }
    void setContentsChanged(bool) override {}
    void setTitle(const QString& t) override { setWindowTitle(t); }
    void Show() override { show(); }
    void Close() override { close(); }
    void SetTabPanel(EditorPage) override {}
    void setXML(const QString&) override {}
    void setRTF(const QByteArray&) override {}
    void setText(const QString&) override {}
    QString getXML() override { return {}; }
    FTDocument* getDoc() override { return nullptr; }
    FormattedText* GetVUV() override { return nullptr; }
    void RefreshScript() override {}
    void RefreshScriptList() override { list->Load(script); }
    void RefreshRecents() override { fileMenu->LoadRecents(); }
    void DonePrompting() override {}
    void ScrollToOffset(const FTInsertionOffset&) override {}
    QWidget* Window() override { return this; }

    std::shared_ptr<clsScript> script;
    ccScriptList* list = nullptr;
    ccScriptFileMenu* fileMenu = nullptr;
};
