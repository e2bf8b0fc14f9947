// The program's hooks into the application object.
#include "ProgramHooks.h"

#include "AppInfo.h"
#include "EditorHooks.h"
#include "EventGuard.h"
#include "OrvelaMenuBar.h"
#include "ProgramScriptManager.h"
#include "QRTSC.h"
#include "QRT_clsBugReporter.h"
#include "RuntimeException.h"
#include "ScriptWindows.h"
#include "mConfig.h"
#include "mRecents.h"
#include "modUpdates.h"
#include "winAbout.h"
#include "winSplash.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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
    mRecents::setMenuProvider([] { return OrvelaMenuBar::shared().menuOf(QStringLiteral("FileOpenRecent")); });
}
