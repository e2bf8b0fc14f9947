// The application object: start-up and quit, the open-document requests, the application's menu commands,
// the Font menu, the user-data folders with their one-time migration, the first-run values, and the
// services the rest of the program reaches through App::instance() (version texts, help, recent files,
// update hand-off, error reports, display sleep).
#pragma once

#include "ResetOptionsHB.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class FileType;
class IScriptManager;
class QPrinter;
class clsMacColorPicker;

class App : public QObject {
    Q_OBJECT
public:
    // What start-up and the menu commands reach outside this object. The script model, the splash, the
    // About window, the update check and the bug reporter plug in here; each empty hook has the default
    // noted.
    struct Hooks {
        // Makes the one script manager, at start-up once the recent files are read. Required for a start-up that opens a window.
        std::function<std::unique_ptr<IScriptManager>()> makeScriptManager;
        // The start-up options window; default winStartup::ResetOptions.
        std::function<std::unique_ptr<ResetOptionsHB>()> resetOptions;
        // Shows the splash modally until it closes itself; default: no splash.
        std::function<void()> showSplash;
        // Rebuilds and saves the recent-files list (to and from the preference store); default: nothing.
        std::function<void()> loadRecents;
        std::function<void()> saveRecents;
        // Writes the user dictionary when a checker of the program's own was in use; default: nothing.
        std::function<void()> saveUserDictionary;
        // Starts an update check (quiet at start-up) and calls `done(newVersion)` when it ends; default: no
        // check, and nothing recorded.
        std::function<void(QWidget* parent, bool quiet, std::function<void(bool)> done)> checkForUpdates;
        // Shows the About window (an open one comes to the front); default: nothing.
        std::function<void()> showAbout;
        // Shows the page-setup dialog for the printer settings; default: the desktop's dialog.
        std::function<void(QPrinter*)> showPageSetup;
        // Reports an exception: the error alert and the bug-report window. `location` is empty for an
        // exception nobody caught. Default: an alert naming the failure.
        std::function<void(std::exception_ptr, const QString& location)> reportBug;
        // The installed font families, in the platform's order; default: the font database's.
        std::function<QStringList()> fontFamilies;
        // Hands a file to the desktop to open in its viewer and answers whether the desktop took it; default:
        // QDesktopServices.
        std::function<bool(const QString& path)> openWithDesktop;
        // Ends the program; default: QCoreApplication::quit.
        std::function<void()> quit;
        // The local date; default: today.
        std::function<QDate()> today;
    };

    explicit App(Hooks hooks = {});
    ~App() override;

    // The one application object (made by the early start-up); none before it exists.
    static App* instance();

    // --- early start-up ---
    // Gives the application its menu bar and registers the object as the application object.
    void _NewAppInstance();
    // Binds the application's menu handlers by item name.
    void _ApplicationAddMenuHandlers();

    // --- the framework's application events ---
    void Event_Open();
    void Event_OpenDocument(const QString& path);
    void Event_Close();
    // A later launch of the program handed over its command line: its files are open-document requests; a
    // launch without files asks for the program itself, whose windows come to the front, restored when
    // minimized.
    void Event_LaunchedAgain(const QStringList& files);
    // The last stop for an exception nobody caught: reports it and lets the program go on (true).
    bool Event_UnhandledException(std::exception_ptr e);

    // --- menu handlers ---
    bool _FileNewScript_Action();
    bool _FileOpen_Action();
    bool _FilePageSetup_Action();
    bool _HelpAbout_Action();
    bool _HelpCheckForUpdates_Action();
    bool _HelpHelp_Action();
    bool _WindowBringalltoFront_Action();
    void FormatFontAction(const QString& fontName);

    // --- services ---
    static QString ShortVersionText();
    static QString AppNameAndBuildNumber();
    static QString AppNameNoVersion() { return QStringLiteral("Orvela"); }
    QString CopyrightText() const;
    // The native script type, which a script's save dialog offers.
    static std::shared_ptr<const FileType> DocumentFileType();
    // The resources folder: share/orvela beside the program's bin/ folder (the build tree alike); empty when
    // there is none.
    static QString AppResourcesFolder();
    static void setResourcesFolderForTesting(const QString& folder);
    void HandleOpenRecent(const QString& path);
    void ShowHelp();
    void HandleCheckForUpdates(bool atStartup);
    // Reports an exception a caller caught, naming "UnhandledException" as the place.
    void ReportBug(std::exception_ptr e);
    // Keeps the display awake on each prompter frame.
    void OSXStopSleep();
    // False while a prompter window is open: the desktop's screen saver is held off.
    void WINSetAllowSleepScreenSaver(bool allow);

    IScriptManager* ScriptManager() const { return m_oScriptManager.get(); }
    // "Orvela6" under the user's data folder (not created here).
    static QString UserDataFolder();
    // "com.harbeckdigital.orvelaData" under the user's data folder, created when missing.
    static QString GetApplicationSupportFolder();
    void ResetPreferencesForOV6(bool force);
    bool DoCheckUpdatesAtStartup() const;

    bool m_bInitComplete = false;
    bool m_bMacHelpBookRegistered = false;
    // The files handed to the program while start-up was under way, in the order they came; start-up opens
    // each of them.
    QStringList m_fOpenDocuments;
    // Whether start-up got the preferences into memory (loaded, or reset and saved): only then may quit
    // write them, so a quit before that never replaces the stored file with an empty store.
    bool preferencesReady() const { return m_bPreferencesReady; }
    QPrinter* oPageSetupDialog() const { return m_oPageSetupDialog.get(); }

private:
    // The steps of start-up, in the order Event_Open runs them.
    // The start-up options window while Shift is held, else no reset; none when the user chose to quit.
    std::optional<ResetOptionsHB> OfferStartupOptions();
    void SetUpHelpMenuAndColorPanel();
    // Loads the stored preferences (unless the options reset them) and this version's first-run values.
    void LoadPreferences(const ResetOptionsHB& options);
    void BuildFontMenuWithItsAction();
    void OpenFirstDocument();

    void BuildFontMenu();
    void CopyUserData();
    void HandleCheckForUpdatesResults(bool newVersion);
    void showAlert(const QString& message, const QString& explanation);

    Hooks m_hooks;
    std::unique_ptr<IScriptManager> m_oScriptManager;
    std::unique_ptr<QPrinter> m_oPageSetupDialog;
    std::unique_ptr<clsMacColorPicker> m_colorPicker;
    bool m_bPreferencesReady = false;
};
