// The application object: version texts, start-up in its order with its mends, open-document requests,
// quit, the Font menu, the migration and the first-run values.
#include "AppFixture.h"

#include "BugReportDoor.h"
#include "OrvelaFileTypes.h"
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "WindowMenuManager.h"
#include "mPreferences.h"

#include <QMenu>
#include <QTest>

TEST_F(AppFixture, VersionTextsAndCopyright)
{
    OrvelaFileTypes::_Initialize();
    EXPECT_EQ(App::DocumentFileType(), OrvelaFileTypes::Orvela6Script());
    EXPECT_EQ(App::ShortVersionText(), "6.1.0.0");
    EXPECT_EQ(App::AppNameAndBuildNumber(), "Orvela 6.1.0.0");
    EXPECT_EQ(App::AppNameNoVersion(), "Orvela");
    hooks.today = [] { return QDate(2030, 6, 1); };
    const QString copyright = make().CopyrightText();
    EXPECT_TRUE(copyright.startsWith(QStringLiteral("\u00A9 2006-2030 "))) << copyright.toStdString();
}

TEST_F(AppFixture, AFirstRunWritesTheElevenKeysAndTheNextStartWritesNothing)
{
    // The fixture removed the preferences file, so this start is a first run.
    make().Event_Open();
    ASSERT_TRUE(app->m_bInitComplete);
    const QByteArray written = preferencesBytes();
    // The file exists right after Event_Open, before any quit, so the first-run values are saved
    // during start-up.
    ASSERT_FALSE(written.isEmpty()) << "saved at once, during start-up";
    // There are eleven keys in all: FirstOV6Run, the seven colours below, PrompterCue,
    // PrompterFontSize and Acceleration.
    EXPECT_EQ(QRT_Preferences::StringValue(QStringLiteral("FirstOV6Run"), QString()), "Done");
    struct Row {
        const char* key;
        uint32_t rgb;
    } colours[] = {{"CueColor", 0xEFEFED},  {"StyleColor", 0xFFFFFF}, {"BackgroundColor", 0x1B140B},
                   {"Markup1", 0x6B702E},   {"Markup2", 0xA36929},    {"Markup3", 0xA24827},
                   {"Markup4", 0x0B706C}};
    // Each colour is compared by its rgb value; a missing key would read as a default Color and
    // fail.
    for (const Row& r : colours)
        EXPECT_EQ(QRT_Preferences::ColorValue(QString::fromLatin1(r.key), Color()).rgb(), r.rgb) << r.key;
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("PrompterCue"), 0), 1);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("PrompterFontSize"), 0), 72);
    EXPECT_EQ(QRT_Preferences::DoubleValue(QStringLiteral("Acceleration"), 0), 0.5);
    // A first run with no files handed over opens one untitled script.
    EXPECT_EQ(manager->newScripts, 1) << "an untitled script";

    // A second start with the file in place: nothing changes and nothing is written.
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 40);
    QRT_Preferences::Save();
    const QByteArray before = preferencesBytes();
    app.reset();
    // The store in memory is dropped, so the second start reads the file from disk.
    QRT_Preferences::setMyDict(nullptr);
    make().Event_Open();
    // Identical bytes show that the second start wrote nothing, and 40 kept shows that the
    // first-run values were not applied again.
    EXPECT_EQ(preferencesBytes(), before);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("PrompterFontSize"), 0), 40);
}

TEST_F(AppFixture, StartUpHidesTheAboutDividerAndMakesTheColourPanel)
{
    make().Event_Open();
    // The divider above About is hidden, while the one at the end of the Help menu stays visible.
    EXPECT_FALSE(OrvelaMenuBar::shared().findItem(QStringLiteral("HelpDividerAbout"))->isVisible());
    EXPECT_TRUE(OrvelaMenuBar::shared().findItem(QStringLiteral("HelpDividerEnd"))->isVisible());
    EXPECT_TRUE(app->m_bMacHelpBookRegistered);
    EXPECT_NE(app->oPageSetupDialog(), nullptr);
    EXPECT_EQ(splashes, 1);
    // Exactly one check runs, with quiet set to true.
    EXPECT_EQ(checks, std::vector<bool>{true}) << "a quiet check at start-up";
}

TEST_F(AppFixture, NoUpdateCheckWhenItIsSwitchedOff)
{
    // The saved file marks the first run as done and switches the start-up check off; dropping the
    // store makes Event_Open read it.
    QRT_Preferences::setStringValue(QStringLiteral("FirstOV6Run"), QStringLiteral("Done"));
    QRT_Preferences::setBooleanValue(QStringLiteral("CheckUpdatesAtStartup"), false);
    QRT_Preferences::Save();
    QRT_Preferences::setMyDict(nullptr);
    make().Event_Open();
    EXPECT_TRUE(checks.empty());
    // Start-up still completes without the check.
    EXPECT_TRUE(app->m_bInitComplete);
}

TEST_F(AppFixture, MigrationCopiesOnlyTheTwoWordListsOnlyWhenOrvela6IsMissing)
{
    const QDir data(dataFolder());
    struct Row {
        bool v6Exists;
        std::vector<const char*> v4Files; // empty with v4 missing when nullptr first
        bool v4Exists;
        std::vector<const char*> expected;
    } rows[] = {
        {false, {"user.tlx", "ignore.tlx", "other.txt"}, true, {"ignore.tlx", "user.tlx"}},
        {false, {"ignore.tlx"}, true, {"ignore.tlx"}},
        {true, {"user.tlx"}, true, {}},
        {false, {}, false, {}}, // neither: Orvela6 made empty by the next step
    };
    for (const Row& r : rows) {
        // Each row starts from an empty data folder.
        QDir(dataFolder()).removeRecursively();
        QDir().mkpath(dataFolder());
        if (r.v4Exists) {
            QDir().mkpath(data.filePath(QStringLiteral("Orvela4")));
            for (const char* f : r.v4Files) {
                QFile file(data.filePath(QStringLiteral("Orvela4/") + QString::fromLatin1(f)));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("words\n");
            }
        }
        if (r.v6Exists)
            QDir().mkpath(data.filePath(QStringLiteral("Orvela6")));
        make().Event_Open();
        QStringList expected;
        for (const char* f : r.expected)
            expected << QString::fromLatin1(f);
        // Only plain files are compared, by name.
        EXPECT_EQ(QDir(App::UserDataFolder()).entryList(QDir::Files, QDir::Name), expected);
        // The folder exists in every row, also when nothing was copied.
        EXPECT_TRUE(QFileInfo(App::UserDataFolder()).isDir());
        if (r.v4Exists) {
            // The source keeps all its files: the word lists are copied, not moved.
            EXPECT_EQ(QDir(data.filePath(QStringLiteral("Orvela4"))).entryList(QDir::Files).size(),
                      qsizetype(r.v4Files.size()))
                << "nothing is taken from Orvela4";
        }
        // The App and the store are dropped, so the next row's start is a fresh first run.
        app.reset();
        QRT_Preferences::setMyDict(nullptr);
    }
}

TEST_F(AppFixture, TheSupportFolderIsMadeWhenMissingOrNotAFolderKeepingTheFile)
{
    // A plain file is put where the support folder belongs.
    const QString path = QDir(dataFolder()).filePath(QStringLiteral("com.harbeckdigital.orvelaData"));
    QDir().mkpath(dataFolder());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The call answers the same path, which is now a folder.
    EXPECT_EQ(App::GetApplicationSupportFolder(), path);
    EXPECT_TRUE(QFileInfo(path).isDir());
    // A file now exists at the folder's path with ".file" added.
    EXPECT_TRUE(QFileInfo(path + QStringLiteral(".file")).isFile()) << "the file is kept, not deleted";
}

TEST_F(AppFixture, TheFontMenuListsEachFamilyOnceSortedOrNone)
{
    // With no families, the menu holds a single "None" item that is not enabled by itself.
    hooks.fontFamilies = [] { return QStringList{}; };
    make().Event_Open();
    QMenu* fonts = OrvelaMenuBar::shared().menuOf(QStringLiteral("FormatFont"));
    ASSERT_EQ(fonts->actions().size(), 1);
    EXPECT_EQ(fonts->actions().at(0)->text(), "None");
    EXPECT_FALSE(static_cast<OrvelaMenuItem*>(fonts->actions().at(0))->autoEnabled());

    // Choosing "None" applies that name.
    OrvelaMenuBar::shared().choose(static_cast<OrvelaMenuItem*>(fonts->actions().at(0)));
    EXPECT_EQ(manager->fonts, std::vector<QString>{"None"});

    app.reset();
    QRT_Preferences::setMyDict(nullptr);
    // Seven names collapse to four: the bracketed suffix is dropped, so the three "Nimbus Sans"
    // entries become one, the second "DejaVu Sans" goes, and the rest are sorted.
    hooks.fontFamilies = [] {
        return QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Sans [UKWN]"),
                           QStringLiteral("DejaVu Sans"),      QStringLiteral("Nimbus Sans [URW ]"),
                           QStringLiteral("Liberation Sans"),  QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Nimbus Sans [urw]")};
    };
    // The menu fetched before the restart is read again, so the second start fills the same menu
    // of the shared bar.
    make().Event_Open();
    QStringList names;
    for (QAction* a : fonts->actions())
        names << a->text();
    // Each family once: a twin from another foundry is the same family.
    EXPECT_EQ(names, (QStringList{"DejaVu Sans", "Liberation Sans", "Liberation Serif", "Nimbus Sans"}));
}

// Given files handed over during start-up, the first of them unreadable, when start-up opens them, then
// each opens in its turn, also one handed over while the alert about the first is up, and no untitled
// script is made; a file handed over afterwards opens at once. (Before, only the last file opened.)
TEST_F(AppFixture, OpenRequestsDuringStartUpAllOpenInTheirOrderAndLaterOnesAtOnce)
{
    // The factory is replaced before make, because make builds the App with the current hooks.
    hooks.makeScriptManager = [this] {
        auto m = std::make_unique<FakeScriptManager>();
        m->unreadable.push_back(QStringLiteral("/tmp/first.doc"));
        // This stands for an alert's event loop: while first.doc opens, the third file is handed
        // over.
        m->whileOpening = [this](const QString& path) {
            if (path == QLatin1String("/tmp/first.doc"))
                app->Event_OpenDocument(QStringLiteral("/tmp/third.ov6s"));
        };
        manager = m.get();
        return m;
    };
    // There is no Event_Open yet, so the two requests below arrive during start-up and wait.
    make();
    app->Event_OpenDocument(QStringLiteral("/tmp/first.doc"));
    app->Event_OpenDocument(QStringLiteral("/tmp/second.ov6s"));
    app->Event_Open();
    // third.ov6s opens after second.ov6s, though it was handed over while first.doc was still
    // opening.
    EXPECT_EQ(manager->opened, (std::vector<QString>{"/tmp/first.doc", "/tmp/second.ov6s", "/tmp/third.ov6s"}));
    // The opened files left windows, so no untitled script is added.
    EXPECT_EQ(manager->newScripts, 0) << "no untitled script";

    // After start-up a request opens at once, without waiting.
    app->Event_OpenDocument(QStringLiteral("/tmp/fourth.ov6s"));
    EXPECT_EQ(manager->opened.back(), "/tmp/fourth.ov6s");
}

// Given a running program with a minimized window, when the program is launched again without files, then
// its window comes back; launched again with files, it opens them (before, a launch without files did
// nothing the user could see).
TEST_F(AppFixture, ALaunchWithoutFilesBringsTheWindowsBackAndOneWithFilesOpensThem)
{
    make();
    app->Event_Open();
    // The one window is the untitled script made at start-up.
    ASSERT_EQ(manager->windows.size(), 1u);
    WindowMenuWindow& window = *manager->windows[0];
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    app->Event_LaunchedAgain({});
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    // Only the window came back; no file was opened.
    EXPECT_TRUE(manager->opened.empty());

    app->Event_LaunchedAgain({QStringLiteral("/tmp/a.ov6s"), QStringLiteral("/tmp/b.ov6s")});
    // With files, each one opens in the order given.
    EXPECT_EQ(manager->opened, (std::vector<QString>{"/tmp/a.ov6s", "/tmp/b.ov6s"}));
}

TEST_F(AppFixture, AFirstDocumentThatLeavesNoWindowIsFollowedByAnUntitledScript)
{
    // Earlier tests' windows are gone.
    make();
    // This first App's request is never opened, because the App is replaced below before its
    // Event_Open.
    app->Event_OpenDocument(QStringLiteral("/tmp/unreadable.doc"));
    // Cleared so that any manager seen below can only come from the second App's factory.
    manager = nullptr;
    hooks.makeScriptManager = [this] {
        auto m = std::make_unique<FakeScriptManager>();
        m->unreadable.push_back(QStringLiteral("/tmp/unreadable.doc"));
        manager = m.get();
        return m;
    };
    // Made directly, not by make, so the menu handlers are not added for this App.
    app = std::make_unique<App>(hooks);
    app->_NewAppInstance();
    // Queued for start-up; the manager lists this file as unreadable, so it will make no window.
    app->Event_OpenDocument(QStringLiteral("/tmp/unreadable.doc"));
    // No window is left over from earlier tests.
    ASSERT_TRUE(WindowMenuManager::windowList().isEmpty());
    app->Event_Open();
    EXPECT_EQ(manager->opened.size(), 1u);
    // The only queued file left no window, so start-up adds an untitled script.
    EXPECT_EQ(manager->newScripts, 1);
}

TEST_F(AppFixture, ShiftThenQuitShowsNothingAndLeavesThePreferencesFileAlone)
{
    // A saved, non-first-run file, whose bytes the test compares at the end.
    QRT_Preferences::setStringValue(QStringLiteral("FirstOV6Run"), QStringLiteral("Done"));
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 55);
    QRT_Preferences::Save();
    QRT_Preferences::setMyDict(nullptr);
    const QByteArray before = preferencesBytes();

    int offered = 0;
    // Counts how often the reset options are asked for; here a null answer ends start-up in a
    // quit.
    hooks.resetOptions = [&] {
        ++offered;
        return std::unique_ptr<ResetOptionsHB>();
    };
    make();
    {
        // Shift is held only while Event_Open runs; the scope restores the keyboard afterwards.
        Keyboard::Scope shift(Keyboard::State{true, false, false, {}});
        app->Event_Open();
    }
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(splashes, 0);
    // No manager was made, so there is no window and no script.
    EXPECT_EQ(manager, nullptr) << "no script manager, no window";
    EXPECT_TRUE(checks.empty());
    EXPECT_FALSE(app->m_bInitComplete);
    // Closing after the aborted start does not write the preferences.
    app->Event_Close();
    EXPECT_EQ(preferencesBytes(), before) << "byte for byte";
}

TEST_F(AppFixture, ResetPreferencesWritesOnlyTheFirstRunKeysAndClearRecentsSkipsTheList)
{
    QRT_Preferences::setStringValue(QStringLiteral("FirstOV6Run"), QStringLiteral("Done"));
    // A key that only the old file has; a reset must not carry it over.
    QRT_Preferences::setIntegerValue(QStringLiteral("OldKey"), 9);
    QRT_Preferences::Save();
    QRT_Preferences::setMyDict(nullptr);
    int recentLoads = 0;
    hooks.loadRecents = [&] { ++recentLoads; };
    // The update check stays under way, so it records nothing in the store.
    hooks.checkForUpdates = [](QWidget*, bool, std::function<void(bool)>) {};
    // Both the reset and the clearing of recents are chosen.
    hooks.resetOptions = [] {
        auto o = std::make_unique<ResetOptionsHB>();
        o->ResetPreferences = true;
        o->ClearRecents = true;
        return o;
    };
    make();
    {
        Keyboard::Scope shift(Keyboard::State{true, false, false, {}});
        app->Event_Open();
    }
    // -1 is the fallback, so OldKey is absent from the new store.
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("OldKey"), -1), -1) << "the old file was not read";
    EXPECT_EQ(QRT_Preferences::MyDict()->Count(), 11);
    // Clearing the recents skips loading them.
    EXPECT_EQ(recentLoads, 0);
    EXPECT_FALSE(preferencesBytes().contains("OldKey"));
}

TEST_F(AppFixture, AnUnreadablePreferencesFileIsSetAsideAndTheUserToldWhere)
{
    QDir().mkpath(QFileInfo(QRT_Preferences::FilePath()).path());
    QFile file(QRT_Preferences::FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A truncated XML tag that the store cannot parse.
    file.write("<not xml");
    file.close();
    make().Event_Open();
    // One alert, the one about the set-aside file.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    const QString aside = QRT_Preferences::LastSetAsidePath();
    ASSERT_FALSE(aside.isEmpty());
    // The alert's explanation contains the path the file was moved to.
    EXPECT_TRUE(dialogs->shown[0].explanation.contains(aside)) << dialogs->shown[0].explanation.toStdString();
    EXPECT_TRUE(app->m_bInitComplete) << "start-up goes on with defaults";
    // The defaults count as a first run, so an untitled script opens.
    EXPECT_EQ(manager->newScripts, 1);
    QFile::remove(aside);
}

TEST_F(AppFixture, AFailedFirstRunSaveIsReportedAndStartUpGoesOn)
{
    // The preferences file's place is taken by a folder, so the save cannot replace it.
    QDir().mkpath(QRT_Preferences::FilePath());
    // Only ResetPreferences is chosen, so a first-run save happens and runs into the folder.
    hooks.resetOptions = [] {
        auto o = std::make_unique<ResetOptionsHB>();
        o->ResetPreferences = true;
        return o;
    };
    make();
    {
        Keyboard::Scope shift(Keyboard::State{true, false, false, {}});
        app->Event_Open();
    }
    // The failed save is reported once through reportBug.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(app->m_bInitComplete);
    EXPECT_EQ(manager->newScripts, 1);
    // A folder needs removeRecursively; the fixture's QFile::remove does not delete folders.
    QDir(QRT_Preferences::FilePath()).removeRecursively();
}

TEST_F(AppFixture, EachQuitStepRunsEvenWhenAnEarlierOneFails)
{
    int dictionaries = 0;
    // The recents step of the quit throws.
    hooks.saveRecents = [] { throw std::runtime_error("recents failed"); };
    hooks.saveUserDictionary = [&] { ++dictionaries; };
    make().Event_Open();
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 33);
    app->Event_Close();
    // One report, whose place names the unhandled exception.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("UnhandledException:")));
    // The font size 33 still reached the file after the throw.
    EXPECT_TRUE(preferencesBytes().contains("33")) << "the preferences were still saved";
    // The user dictionary was saved once.
    EXPECT_EQ(dictionaries, 1);
}

TEST_F(AppFixture, MenuCommandsOfTheApplication)
{
    make();
    // Before Event_Open there is no script manager, so the command answers false.
    EXPECT_FALSE(app->_FileNewScript_Action()) << "no script manager yet";
    OrvelaMenuBar& bar = OrvelaMenuBar::shared();
    // make has already bound the application handlers.
    EXPECT_TRUE(bar.hasApplicationHandler(QStringLiteral("helphelp")));

    app->Event_Open();
    EXPECT_TRUE(bar.dispatch(QStringLiteral("FileNewScript")));
    // Two scripts: one from start-up and one from this command.
    EXPECT_EQ(manager->newScripts, 2);
    EXPECT_TRUE(bar.dispatch(QStringLiteral("FileOpen")));
    EXPECT_EQ(manager->openDialogs, 1);
    EXPECT_TRUE(bar.dispatch(QStringLiteral("HelpCheckForUpdates")));
    // The start-up check is quiet; the one from the menu is not.
    EXPECT_EQ(checks, (std::vector<bool>{true, false}));
    // A finished check from the menu records something other than "Never".
    EXPECT_TRUE(mPreferences::SoftwareUpdateLastCheck() != QLatin1String("Never"));

    // A recent file that no longer exists goes to the manager too, which tells the user so (before, the
    // choice did nothing at all).
    app->HandleOpenRecent(QStringLiteral("/nonexistent/gone.ov6s"));
    EXPECT_EQ(manager->recents, std::vector<QString>{QStringLiteral("/nonexistent/gone.ov6s")});

    // Help opens the guide from the resources folder.
    QString opened;
    // The App is dropped first, so the next make uses the new hook.
    app.reset();
    hooks.openWithDesktop = [&](const QString& p) {
        opened = p;
        return true;
    };
    App::setResourcesFolderForTesting(QStringLiteral("/opt/orvela/share/orvela"));
    make();
    EXPECT_TRUE(bar.dispatch(QStringLiteral("HelpHelp")));
    // The guide's path is the resources folder followed by HelpBook/Help.pdf.
    EXPECT_EQ(opened, "/opt/orvela/share/orvela/HelpBook/Help.pdf");
    // A successful open shows no alert.
    EXPECT_TRUE(dialogs->shown.empty());
    // The override is cleared for later tests.
    App::setResourcesFolderForTesting(QString());
}

// Given a desktop with no viewer for the guide, or no resources folder, when the user asks for Help, then an
// alert says so (naming the guide's place when there is one) instead of nothing happening.
TEST_F(AppFixture, HelpThatCannotBeShownSaysSo)
{
    // The desktop opens nothing.
    hooks.openWithDesktop = [](const QString&) { return false; };
    App::setResourcesFolderForTesting(QStringLiteral("/opt/orvela/share/orvela"));
    make();
    app->ShowHelp();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].message, QStringLiteral("Orvela Help could not be opened."));
    // The explanation names the guide's full path.
    EXPECT_TRUE(dialogs->shown[0].explanation.contains(QStringLiteral("/opt/orvela/share/orvela/HelpBook/Help.pdf")));

    // The test program's folder has no resources beside it.
    App::setResourcesFolderForTesting(QString());
    // With no override and no resources folder, there is no path to name.
    ASSERT_TRUE(App::AppResourcesFolder().isEmpty());
    app->ShowHelp();
    ASSERT_EQ(dialogs->shown.size(), 2u);
    // A different message follows: not found rather than not opened.
    EXPECT_EQ(dialogs->shown[1].message, QStringLiteral("Orvela Help could not be found."));
}

TEST_F(AppFixture, AnExceptionInAMenuCommandIsReportedAndTheMenusKeepWorking)
{
    make();
    // A window below the application reports what it caught through the door, naming the place.
    BugReportDoor::report(std::make_exception_ptr(std::runtime_error("prompter failed")));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("UnhandledException:")));
    reports.clear();
    OrvelaMenuBar& bar = OrvelaMenuBar::shared();
    // Rebinds FileOpen to a handler that throws.
    bar.bindApplicationHandler(QStringLiteral("FileOpen"), []() -> bool { throw std::runtime_error("boom"); });
    bar.choose(bar.findItem(QStringLiteral("FileOpen")));
    ASSERT_EQ(reports.size(), 1u);
    // The place is empty here, and a report is made of place, colon and description, so it starts
    // with the colon.
    EXPECT_TRUE(reports[0].startsWith(QLatin1Char(':'))) << "no location: nobody caught it";
    // Binding the handlers again replaces the throwing one.
    app->_ApplicationAddMenuHandlers();
    app->Event_Open();
    // The menu still works: the real handler runs and the manager counts the open dialog.
    EXPECT_TRUE(bar.choose(bar.findItem(QStringLiteral("FileOpen"))));
    EXPECT_EQ(manager->openDialogs, 1);
}

TEST_F(AppFixture, AnUpdateCheckRecordsWhenItEndedAndWhetherItFoundANewVersion)
{
    bool newVersion = true;
    hooks.checkForUpdates = [&](QWidget* parent, bool, std::function<void(bool)> done) {
        // No editor window is open, so the check gets no parent.
        EXPECT_EQ(parent, nullptr) << "no editor window in front";
        done(newVersion);
    };
    make().Event_Open();
    // A found new version records a text that starts with "New Version Available: ".
    EXPECT_TRUE(mPreferences::SoftwareUpdateLastCheck().startsWith(QStringLiteral("New Version Available: ")));
    newVersion = false;
    app->HandleCheckForUpdates(false);
    const QString last = mPreferences::SoftwareUpdateLastCheck();
    // Without a new version, the record is another text, and not "Never".
    EXPECT_FALSE(last.startsWith(QStringLiteral("New")));
    EXPECT_NE(last, "Never");

    // No update check in the program: nothing is recorded.
    app.reset();
    hooks.checkForUpdates = nullptr;
    // Set before make; it must stay "Never" because nothing checks.
    QRT_Preferences::setStringValue(QStringLiteral("SoftwareUpdateLastCheck"), QStringLiteral("Never"));
    make();
    app->HandleCheckForUpdates(false);
    EXPECT_EQ(mPreferences::SoftwareUpdateLastCheck(), "Never");
}
