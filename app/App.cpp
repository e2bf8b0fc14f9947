// Start-up, quit, the application's menu commands and services.
#include "App.h"

#include "AppColors.h"
#include "AppInfo.h"
#include "BugReportDoor.h"
#include "EditorHooks.h"
#include "EventGuard.h"
#include "IScriptManager.h"
#include "Keyboard.h"
#include "MessageDialogService.h"
#include "OrvelaFileTypes.h"
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "QRT_Preferences.h"
#include "RuntimeException.h"
#include "SystemActivity.h"
#include "WindowMenuManager.h"
#include "clsFontMenuItem.h"
#include "clsMacColorPicker.h"
#include "mPreferences.h"
#include "winScriptEditor.h"
#include "winStartup.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {

App* g_app = nullptr;
QString g_resourcesForTesting;

const QString kPreferencesName = QStringLiteral("com.harbeckdigital.Orvela6.xml");

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace

App::App(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

App::~App()
{
    if (g_app == this)
        g_app = nullptr;
    EventGuard::setSink({});
    BugReportDoor::setHandler({});
}

App* App::instance()
{
    return g_app;
}

void App::_NewAppInstance()
{
    // The menu bar is built now, before the event loop runs.
    OrvelaMenuBar::shared();
    g_app = this;
    // Every exception that escapes an event handler ends here; one that a window caught comes through the
    // bug-report door.
    EventGuard::setSink([this](std::exception_ptr e) { Event_UnhandledException(e); });
    BugReportDoor::setHandler([this](std::exception_ptr e) { ReportBug(e); });
}

void App::_ApplicationAddMenuHandlers()
{
    if (g_app == nullptr)
        throw NilObjectException(QStringLiteral("there is no application object to bind menu handlers to"));
    OrvelaMenuBar& bar = OrvelaMenuBar::shared();
    const std::pair<const char*, bool (App::*)()> rows[] = {
        {"FileNewScript", &App::_FileNewScript_Action},
        {"FileOpen", &App::_FileOpen_Action},
        {"FilePageSetup", &App::_FilePageSetup_Action},
        {"HelpAbout", &App::_HelpAbout_Action},
        {"HelpCheckForUpdates", &App::_HelpCheckForUpdates_Action},
        {"HelpHelp", &App::_HelpHelp_Action},
        {"WindowBringalltoFront", &App::_WindowBringalltoFront_Action},
    };
    for (const auto& [name, handler] : rows) {
        App* app = g_app;
        bar.bindApplicationHandler(QString::fromLatin1(name), [app, handler] { return (app->*handler)(); });
    }
}

// --- start-up ---

void App::Event_Open()
{
    // Closing the last window quits.
    qApp->setQuitOnLastWindowClosed(true);

    // The options come first: they decide whether the stored preferences and recent files are read at all.
    const std::optional<ResetOptionsHB> options = OfferStartupOptions();
    if (!options) {
        if (m_hooks.quit)
            m_hooks.quit();
        else
            QCoreApplication::quit();
        return;
    }

    SetUpHelpMenuAndColorPanel();

    // The splash, modal until it closes itself.
    if (m_hooks.showSplash)
        m_hooks.showSplash();

    // Page setup.
    m_oPageSetupDialog = std::make_unique<QPrinter>();

    // The previous version's user data is copied before this version's folder exists, so that a first run
    // still finds it to copy.
    CopyUserData();
    QDir().mkpath(UserDataFolder());

    LoadPreferences(*options);

    // The recent files live in the preference store: they are read once it is loaded.
    if (!options->ClearRecents && m_hooks.loadRecents)
        m_hooks.loadRecents();

    // The script manager, which the Font menu and the first document reach.
    if (m_hooks.makeScriptManager)
        m_oScriptManager = m_hooks.makeScriptManager();

    BuildFontMenuWithItsAction();
    OpenFirstDocument();

    // A quiet update check, once there is an editor window for its messages to open over.
    if (DoCheckUpdatesAtStartup())
        HandleCheckForUpdates(true);

    // Until here a file handed to the program waits for the first-document step; from now on it opens at once.
    m_bInitComplete = true;
}

std::optional<ResetOptionsHB> App::OfferStartupOptions()
{
    // Offered only while Shift is held; otherwise nothing is reset.
    if (!Keyboard::AsyncShiftKey())
        return ResetOptionsHB{};
    std::unique_ptr<ResetOptionsHB> chosen = m_hooks.resetOptions ? m_hooks.resetOptions() : winStartup::ResetOptions();
    if (chosen == nullptr)
        return std::nullopt;
    return *chosen;
}

void App::SetUpHelpMenuAndColorPanel()
{
    OrvelaMenuBar& bar = OrvelaMenuBar::shared();
    if (OrvelaMenuItem* divider = bar.findItem(QStringLiteral("HelpDividerAbout")))
        divider->setVisible(false);
    m_bMacHelpBookRegistered = true;

    // The one colour panel.
    m_colorPicker = std::make_unique<clsMacColorPicker>();
    AppColors::MacColorPicker = m_colorPicker.get();

    // The closing divider shows while the help document is registered.
    if (OrvelaMenuItem* divider = bar.findItem(QStringLiteral("HelpDividerEnd")))
        divider->setVisible(m_bMacHelpBookRegistered);
}

void App::LoadPreferences(const ResetOptionsHB& options)
{
    // The stored preferences, unless reset. An unreadable file has been set aside by the store; the user
    // learns where, and the program goes on with the defaults.
    if (!options.ResetPreferences) {
        QRT_Preferences::Load();
        if (QRT_Preferences::pLastError() == QRT_Preferences::kLoadFailed) {
            const QString aside = QRT_Preferences::LastSetAsidePath();
            showAlert(QStringLiteral("Your preferences could not be read."),
                      aside.isEmpty()
                          ? QStringLiteral("Orvela starts with its default settings. %1")
                                .arg(QRT_Preferences::LastErrorMessage())
                          : QStringLiteral("The file was moved to %1. Orvela starts with its default settings.")
                                .arg(aside));
        }
    } else {
        // Nothing of the old file is read; the store starts empty.
        QRT_Preferences::setMyDict(nullptr);
    }

    // This version's first-run values are set when the loaded store says this version has not run yet, so
    // they follow the load. A failed save is reported and start-up goes on.
    try {
        ResetPreferencesForOV6(false);
    } catch (...) {
        ReportBug(std::current_exception());
    }
    m_bPreferencesReady = true;
}

void App::BuildFontMenuWithItsAction()
{
    // Format > Font's items reach the application through the editor's hook; looking the application up at
    // the choice keeps the hook harmless once this object is gone.
    EditorHooks::setFormatFontAction([](const QString& name) {
        if (App* app = App::instance())
            app->FormatFontAction(name);
    });
    BuildFontMenu();
}

void App::OpenFirstDocument()
{
    // The files passed during start-up, each opened or imported in turn as File > Open does, or a new
    // untitled script. Each file is a request of its own: one that fails leaves the others to open. An
    // alert about one file keeps the event loop running, so more files may join the queue meanwhile; they
    // open after it. Files that leave no window open (ones that could not be read, which the user has been
    // told of) are followed by an untitled script, so start-up never ends without a window.
    if (m_oScriptManager == nullptr)
        return;
    if (m_fOpenDocuments.isEmpty()) {
        m_oScriptManager->FileNewAction();
        return;
    }
    while (!m_fOpenDocuments.isEmpty()) {
        const QString file = m_fOpenDocuments.takeFirst();
        EventGuard::run([&] { m_oScriptManager->OpenDocument(file); });
    }
    if (WindowMenuManager::windowList().isEmpty())
        m_oScriptManager->FileNewAction();
}

void App::Event_OpenDocument(const QString& path)
{
    if (m_bInitComplete) {
        if (m_oScriptManager != nullptr)
            m_oScriptManager->OpenDocument(path);
        return;
    }
    m_fOpenDocuments << path;
}

void App::Event_LaunchedAgain(const QStringList& files)
{
    if (files.isEmpty()) {
        for (QWidget* window : WindowMenuManager::windowList())
            if (window->isMinimized())
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        WindowMenuManager::BringAllToFront();
        return;
    }
    for (const QString& file : files)
        EventGuard::run([&] { Event_OpenDocument(file); });
}

void App::Event_Close()
{
    // Each step runs on its own: a failure is reported and the next step still runs. Nothing is saved
    // unless start-up got the preferences into memory.
    if (!m_bPreferencesReady)
        return;
    const auto step = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            ReportBug(std::current_exception());
        }
    };
    step([this] {
        if (m_hooks.saveRecents)
            m_hooks.saveRecents();
    });
    step([] { QRT_Preferences::Save(); });
    step([this] {
        if (m_hooks.saveUserDictionary)
            m_hooks.saveUserDictionary();
    });
}

bool App::Event_UnhandledException(std::exception_ptr e)
{
    if (m_hooks.reportBug)
        m_hooks.reportBug(e, QString());
    else
        showAlert(QStringLiteral("An Error Occurred"), EventGuard::describe(e));
    return true;
}

void App::ReportBug(std::exception_ptr e)
{
    if (m_hooks.reportBug)
        m_hooks.reportBug(e, QStringLiteral("UnhandledException"));
    else
        showAlert(QStringLiteral("An Error Occurred"),
                  QStringLiteral("In UnhandledException: %1").arg(EventGuard::describe(e)));
}

void App::showAlert(const QString& message, const QString& explanation)
{
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Caution;
    request.message = message;
    request.explanation = explanation;
    request.actionCaption = QStringLiteral("OK");
    MessageDialogService::instance().ShowModal(request);
}

// --- first run, folders, migration ---

void App::ResetPreferencesForOV6(bool force)
{
    if (mPreferences::FirstOV6Run() != QLatin1String("No") && !force)
        return;
    mPreferences::setFirstOV6Run(QStringLiteral("Done"));
    mPreferences::setCueColor(AppColors::DefaultCueColor());
    mPreferences::setPrompterCue(PrompterPointerType::Arrow);
    mPreferences::setPrompterTextColor(AppColors::DefaultScrollingTextColor());
    mPreferences::setPrompterBackgroundColor(AppColors::DefaultScrollingTextBackground());
    mPreferences::setPrompterFontSize(72);
    mPreferences::setAcceleration(0.5);
    mPreferences::setMarkupColor(1, AppColors::MarkupColor1());
    mPreferences::setMarkupColor(2, AppColors::MarkupColor2());
    mPreferences::setMarkupColor(3, AppColors::MarkupColor3());
    mPreferences::setMarkupColor(4, AppColors::MarkupColor4());
    QRT_Preferences::Save();
}

bool App::DoCheckUpdatesAtStartup() const
{
    return mPreferences::CheckUpdatesAtStartup();
}

QString App::UserDataFolder()
{
    return QDir(dataFolder()).filePath(QStringLiteral("Orvela6"));
}

QString App::GetApplicationSupportFolder()
{
    const QString path = QDir(dataFolder()).filePath(QStringLiteral("com.harbeckdigital.orvelaData"));
    const QFileInfo info(path);
    if (!info.isDir()) {
        // A file of that name gives way to the folder; it is kept beside it rather than deleted.
        if (info.exists() || info.isSymLink()) {
            QString aside = path + QStringLiteral(".file");
            for (int n = 2; QFileInfo::exists(aside); ++n)
                aside = path + QStringLiteral(".file-%1").arg(n);
            QFile::rename(path, aside);
        }
        QDir().mkpath(path);
    }
    return path;
}

void App::CopyUserData()
{
    const QDir data(dataFolder());
    const QString v4 = data.filePath(QStringLiteral("Orvela4"));
    const QString v6 = data.filePath(QStringLiteral("Orvela6"));
    if (QFileInfo::exists(v6) || !QFileInfo(v4).isDir())
        return;
    QDir().mkpath(v6);
    for (const char* name : {"user.tlx", "ignore.tlx"}) {
        const QString from = QDir(v4).filePath(QString::fromLatin1(name));
        if (QFileInfo(from).isFile())
            QFile::copy(from, QDir(v6).filePath(QString::fromLatin1(name)));
    }
}

// --- Font menu ---

void App::BuildFontMenu()
{
    QMenu* menu = OrvelaMenuBar::shared().menuOf(QStringLiteral("FormatFont"));
    if (menu == nullptr)
        throw NilObjectException(QStringLiteral("the menu bar has no FormatFont menu"));
    const QList<QAction*> old = menu->actions();
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        menu->removeAction(*it);
        delete *it;
    }
    const QStringList names =
        clsFontMenuItem::FamilyNames(m_hooks.fontFamilies ? m_hooks.fontFamilies() : QFontDatabase::families());
    if (names.isEmpty()) {
        menu->addAction(new clsFontMenuItem(QStringLiteral("None"), menu));
        return;
    }
    for (const QString& name : names)
        menu->addAction(new clsFontMenuItem(name, menu));
}

void App::FormatFontAction(const QString& fontName)
{
    if (m_oScriptManager != nullptr)
        m_oScriptManager->ChangeFontOfCurrentEditor(fontName);
}

// --- menu handlers ---

bool App::_FileNewScript_Action()
{
    if (m_oScriptManager == nullptr)
        return false;
    m_oScriptManager->FileNewAction();
    return true;
}

bool App::_FileOpen_Action()
{
    if (m_oScriptManager != nullptr)
        m_oScriptManager->FileOpenAction();
    return true;
}

bool App::_FilePageSetup_Action()
{
    if (m_oPageSetupDialog == nullptr)
        m_oPageSetupDialog = std::make_unique<QPrinter>();
    if (m_hooks.showPageSetup) {
        m_hooks.showPageSetup(m_oPageSetupDialog.get());
    } else {
        QPageSetupDialog dialog(m_oPageSetupDialog.get());
        dialog.exec();
    }
    return true;
}

bool App::_HelpAbout_Action()
{
    if (m_hooks.showAbout)
        m_hooks.showAbout();
    return true;
}

bool App::_HelpCheckForUpdates_Action()
{
    HandleCheckForUpdates(false);
    return true;
}

bool App::_HelpHelp_Action()
{
    ShowHelp();
    return true;
}

bool App::_WindowBringalltoFront_Action()
{
    WindowMenuManager::BringAllToFront();
    return true;
}

// --- services ---

QString App::ShortVersionText()
{
    return AppInfo::ShortVersionText();
}

std::shared_ptr<const FileType> App::DocumentFileType()
{
    return OrvelaFileTypes::Orvela6Script();
}

QString App::AppNameAndBuildNumber()
{
    return AppInfo::ProductName();
}

QString App::CopyrightText() const
{
    return AppInfo::CopyrightTextFor((m_hooks.today ? m_hooks.today() : QDate::currentDate()).year());
}

void App::setResourcesFolderForTesting(const QString& folder)
{
    g_resourcesForTesting = folder;
}

QString App::AppResourcesFolder()
{
    if (!g_resourcesForTesting.isEmpty())
        return g_resourcesForTesting;
    // Not cached while missing: the next call looks again.
    static QString cached;
    if (!cached.isEmpty())
        return cached;
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {program.filePath(QStringLiteral("../share/orvela")),
                                     program.filePath(QStringLiteral("share/orvela"))}) {
        if (QFileInfo(candidate).isDir()) {
            cached = QDir::cleanPath(candidate);
            break;
        }
    }
    return cached;
}

void App::HandleOpenRecent(const QString& path)
{
    // A listed file that has gone since reaches the manager too, which tells the user so.
    if (path.isEmpty() || m_oScriptManager == nullptr)
        return;
    m_oScriptManager->FileOpenRecentAction(path);
}

void App::ShowHelp()
{
    // Help that cannot be shown says so, rather than leaving the command without an answer.
    const QString resources = AppResourcesFolder();
    if (resources.isEmpty()) {
        showAlert(QStringLiteral("Orvela Help could not be found."),
                  QStringLiteral("The folder of Orvela's resources is missing. Installing Orvela again brings it back."));
        return;
    }
    const QString pdf = QDir(resources).filePath(QStringLiteral("HelpBook/Help.pdf"));
    const bool opened = m_hooks.openWithDesktop ? m_hooks.openWithDesktop(pdf)
                                                : QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
    if (!opened)
        showAlert(QStringLiteral("Orvela Help could not be opened."),
                  QStringLiteral("No program on this computer opens the guide. You can open it yourself: %1").arg(pdf));
}

void App::HandleCheckForUpdates(bool atStartup)
{
    // The check's windows open over the script editor in front, when there is one.
    QWidget* parent = nullptr;
    for (QWidget* window : WindowMenuManager::windowList()) {
        if (qobject_cast<winScriptEditor*>(window) != nullptr) {
            parent = window;
            break;
        }
    }
    auto done = [this](bool newVersion) { HandleCheckForUpdatesResults(newVersion); };
    // Without an update check in the program nothing is checked, so nothing is recorded as checked either.
    if (m_hooks.checkForUpdates)
        m_hooks.checkForUpdates(parent, atStartup, done);
}

void App::HandleCheckForUpdatesResults(bool newVersion)
{
    QString text = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    if (newVersion)
        text.prepend(QStringLiteral("New Version Available: "));
    mPreferences::setSoftwareUpdateLastCheck(text);
    mPreferences::Update();
}

void App::OSXStopSleep()
{
    SystemActivity::instance().userActivity();
}

void App::WINSetAllowSleepScreenSaver(bool allow)
{
    SystemActivity::instance().setAllowSleep(allow);
}
