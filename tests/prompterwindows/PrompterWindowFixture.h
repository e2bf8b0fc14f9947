// Shared pieces of the prompter window tests: a pane that records what its window asks of it, a script
// that ends prompting as the script model does, and a clean settings store with one injected screen.
#pragma once

#include "IPrompterWindow.h"
#include "IScript.h"
#include "PrompterWindowBase.h"
#include "QRT_Preferences.h"
#include "ScreenHB.h"
#include "TestSupport.h"
#include "ccScriptPrompter.h"

#include <QCoreApplication>
#include <QPointer>

#include <QString>
#include <memory>
#include <vector>

struct RecordingPane : ccScriptPrompter {
    using ccScriptPrompter::ccScriptPrompter;

    void DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, int64_t width) override
    {
        displayWidths.push_back(width);
        if (loads)
            ccScriptPrompter::DisplayScript(script, doc, width);
        else
            m_oScript = script;
    }
    void Reload() override
    {
        ++reloads;
        if (loads)
            ccScriptPrompter::Reload();
    }
    void HandleKeyCode(int64_t code) override
    {
        keys.push_back(code);
        ccScriptPrompter::HandleKeyCode(code);
    }
    void HandleMouse(int64_t code) override
    {
        mouse.push_back(code);
        ccScriptPrompter::HandleMouse(code);
    }
    void Event_Close() override
    {
        ++closes;
        ccScriptPrompter::Event_Close();
    }

    bool loads = false; // whether DisplayScript and Reload do their real work
    std::vector<int64_t> displayWidths;
    int reloads = 0;
    std::vector<int64_t> keys;
    std::vector<int64_t> mouse;
    int closes = 0;
};

// Made once per window: the window owns the pane, the test keeps a plain pointer to it.
struct PaneSpy {
    RecordingPane* pane = nullptr;
    bool loads = false;
    PrompterWindowBase::PaneFactory factory()
    {
        return [this](FTControl* control) {
            auto p = std::make_unique<RecordingPane>(control, false);
            p->loads = loads;
            pane = p.get();
            return p;
        };
    }
};

struct RecordingEditor : IScriptEditorWindow {
    void SetTabPanel(EditorPage page) override { tabs.push_back(page); }
    std::vector<EditorPage> tabs;
};

// Ends prompting as the script model does: StopPrompting closes the window, the window's close reports
// back, and the report closes the window again.
struct EndingScript : IScript {
    QString Title() override { return QStringLiteral("Script"); }
    IScriptEditorWindow* Editor() override { return &editor; }
    IPrompterWindow* Prompter() override { return prompter; }
    void setPrompter(IPrompterWindow* w) override { prompter = w; }
    void OnPrompterClose(const std::optional<FTInsertionOffset>& offset) override
    {
        ++closeReports;
        endOffset = offset;
        IPrompterWindow* w = prompter;
        prompter = nullptr;
        if (w)
            w->Close();
    }
    void StopPrompting() override
    {
        ++stops;
        if (IPrompterWindow* w = prompter) {
            editor.SetTabPanel(EditorPage::Edit);
            w->Close();
            prompter = nullptr;
        }
    }

    RecordingEditor editor;
    IPrompterWindow* prompter = nullptr;
    int closeReports = 0;
    int stops = 0;
    std::optional<FTInsertionOffset> endOffset;
};

struct WindowSettings {
    WindowSettings()
    {
        QRT_Preferences::setMyDict(nullptr);
        ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0)});
    }
    ~WindowSettings()
    {
        PrompterWindowBase::setKeepAwakeHook(nullptr);
        ScreenHB::SetScreens(std::nullopt);
        QRT_Preferences::setMyDict(nullptr);
    }
};

// Whether the window has been deleted once its close has run; deferred deletes posted outside an event
// loop are delivered here as the event loop would.
inline bool waitDeleted(const QPointer<QWidget>& window, int timeoutMs = 2000)
{
    return testsupport::waitUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.isNull();
        },
        timeoutMs);
}
