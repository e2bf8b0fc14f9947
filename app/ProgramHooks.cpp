// The program's hooks into the application object.
#include "ProgramHooks.h"

#include "AppInfo.h"
#include "EventGuard.h"
#include "QRT_clsBugReporter.h"
#include "RuntimeException.h"
#include "mConfig.h"
#include "mRecents.h"
#include "modUpdates.h"
#include "winAbout.h"
#include "winSplash.h"

#include <QDateTime>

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
        reporter.Report(EventGuard::describe(std::current_exception()), location, QString());
    }
}

App::Hooks ProgramHooks()
{
    App::Hooks hooks;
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
    return hooks;
}
