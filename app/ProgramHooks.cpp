// The program's hooks into the application object.
#include "ProgramHooks.h"

#include "AppInfo.h"
#include "EditorHooks.h"
#include "EventGuard.h"
#include "IMetalDeviceProbe.h"
#include "MetalBindings.h"
#include "OrvelaMenuBar.h"
#include "ProgramPrompterWindows.h"
#include "ProgramScriptManager.h"
#include "PrompterWindowBase.h"
#include "QRTSC.h"
#include "QRT_clsBugReporter.h"
#include "RuntimeException.h"
#include "ScriptWindows.h"
#include "ccMiniPrompterDirect.h"
#include "mConfig.h"
#include "mPreferences.h"
#include "mRecents.h"
#include "modUpdates.h"
#include "winAbout.h"
#include "winPreferences.h"
#include "winScriptEditor.h"
#include "winSplash.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <optional>

namespace {

// Whether the machine has a Metal device, asked of the drawing layer once. Making the device makes a
// graphics context, which only the main thread may do: asked elsewhere before the main thread has asked,
// the probe answers false without remembering it.
class MetalDeviceProbe final : public IMetalDeviceProbe {
public:
    bool HasMetalDevice() override
    {
        if (m_answer)
            return *m_answer;
        if (QCoreApplication::instance() == nullptr
            || QThread::currentThread() != QCoreApplication::instance()->thread())
            return false;
        m_answer = MTLDeviceZNT::Instance() != nullptr;
        return *m_answer;
    }

private:
    std::optional<bool> m_answer;
};

} // namespace

void ReportThroughBugReporter(std::exception_ptr e, const QString& location)
{
    QRT_clsBugReporter reporter;
    reporter.dtOccurred = QDateTime::currentDateTime();
    reporter.sCompanyName = AppInfo::CompanyName();
    reporter.sEmailAddress = mConfig::SupportEmailAddress();
    reporter.sProductName = AppInfo::ProductName();
    try {
        std::rethrow_exception(e);
    } catch (const RuntimeException& failure) {
        reporter.Report(&failure, location, QString());
    } catch (...) {
        // Another kind of exception carries no stack of ours: it is reported as a run-time failure with its
        // description, through the same question to the user.
        const RuntimeException failure(EventGuard::describe(std::current_exception()));
        reporter.Report(&failure, location, QString());
    }
}

App::Hooks ProgramHooks()
{
    App::Hooks hooks;
    // No script manager while no editor window can be made: the program then ends, as it says, rather
    // than failing at its first script.
    hooks.makeScriptManager = []() -> std::unique_ptr<IScriptManager> {
        if (!ScriptWindows::hasEditorFactory())
            return nullptr;
        return std::make_unique<ProgramScriptManager>();
    };
    hooks.showSplash = [] {
        winSplash splash;
        splash.ShowModal();
    };
    hooks.showAbout = [] { winAbout::ShowAbout(); };
    hooks.checkForUpdates = [](QWidget* parent, bool quiet, std::function<void(bool)> done) {
        // With no update server set nothing is checked: a loud check says so, and no check is recorded
        // (nor do the open windows reload their settings for one).
        if (!modUpdates::HasServer())
            done = nullptr;
        modUpdates::CheckForUpdates(parent, quiet, std::move(done));
    };
    hooks.reportBug = ReportThroughBugReporter;
    hooks.loadRecents = [] { mRecents::LoadRecents(); };
    hooks.saveRecents = [] { mRecents::SaveRecents(); };
    hooks.saveUserDictionary = [] { QRTSC::SaveUserDictionary(); };
    return hooks;
}

void InstallProgramServices(App& app)
{
    EditorHooks::setShowHelp([&app] { app.ShowHelp(); });
    EditorHooks::setShowAbout([] { winAbout::ShowAbout(); });
    EditorHooks::setHandleOpenRecent([&app](const QString& file) { app.HandleOpenRecent(file); });
    mRecents::setOpenHandler([&app](const QString& file) { app.HandleOpenRecent(file); });
    QRTSC::setApplicationSupportFolder([] { return App::GetApplicationSupportFolder(); });
    // The program's own dictionaries: those of its resources folder, else the system's US English ones
    // that the program's package depends on.
    QRTSC::setResourceDictionaryFolder([] {
        const QString own = QDir(App::AppResourcesFolder()).filePath(QStringLiteral("Dictionaries"));
        if (!App::AppResourcesFolder().isEmpty() && QFileInfo::exists(QDir(own).filePath(QStringLiteral("en_US.dic"))))
            return own;
        return QStringLiteral("/usr/share/hunspell");
    });
    ScriptWindows::setPrompterFactory(ProgramPrompterWindows::Make);
    mRecents::setMenuProvider([] { return OrvelaMenuBar::shared().menuOf(QStringLiteral("FileOpenRecent")); });
    ScriptWindows::setEditorFactory([] { return winScriptEditor::Create(); });
    EditorHooks::setPageSetup([&app] { return app.oPageSetupDialog(); });

    // The preferences dialog: the editor's Preferences command and PREFERENCES link, its Control Settings
    // button and a prompter's settings command open it; its "Check Now" runs the update check, and the
    // Metal probe decides whether it offers the Metal renderer.
    EditorHooks::setShowPreferences([](QWidget* window) { winPreferences::ShowFromEditor(window); });
    EditorHooks::setShowControlSettings([](QWidget* window) { winPreferences::ShowControlSettings(window); });
    PrompterWindowBase::setSettingsDialogHook([](QWidget* window) { winPreferences::ShowFromPrompter(window); });
    ccMiniPrompterDirect::SettingsDialog = [](QWidget* editorWindow, clsPrompter&) {
        winPreferences::ShowFromMiniPrompter(editorWindow);
    };
    winPreferences::setUpdateCheck([](QWidget* parent, bool quiet, std::function<void(bool)> done) {
        modUpdates::CheckForUpdates(parent, quiet, std::move(done));
    });
    mPreferences::setMetalDeviceProbe(std::make_shared<MetalDeviceProbe>());
}
