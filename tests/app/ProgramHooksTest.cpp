// Tests of what the program plugs into the application object and the panels below it.
#include "AppTestSupport.h"
#include "EditorHooks.h"
#include "IScriptManager.h"
#include "MetalBindings.h"
#include "ProgramHooks.h"
#include "ProgramServicesReset.h"
#include "PrompterWindowBase.h"
#include "RuntimeException.h"
#include "ccMiniPrompterDirect.h"
#include "ScriptWindows.h"
#include "mRecents.h"
#include "mPreferences.h"
#include "winAbout.h"
#include "modUpdates.h"
#include "winPreferences.h"
#include "TestSupport.h"

#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

using Button = MessageDialogService::Button;

// Given an exception of our family and one of the standard library, when the program reports them, then
// the user is asked through the error reporter's caution alert each time (before the program's hooks, an
// exception reached only a plain alert and never the report window).
TEST(ProgramHooks, ExceptionsOfEveryKindReachTheErrorReporter)
{
    apptest::DialogScope scope;
    scope.dialogs->answers = {Button::Action, Button::Action};
    const App::Hooks hooks = ProgramHooks();
    ASSERT_TRUE(hooks.reportBug && hooks.showSplash && hooks.showAbout && hooks.checkForUpdates);
    hooks.reportBug(std::make_exception_ptr(NilObjectException(QStringLiteral("no editor"))), QString());
    hooks.reportBug(std::make_exception_ptr(std::runtime_error("disk full")), QStringLiteral("Save"));
    ASSERT_EQ(scope.dialogs->shown.size(), 2u);
    for (const auto& shown : scope.dialogs->shown) {
        EXPECT_EQ(shown.message, QStringLiteral("An Error Occurred"));
        EXPECT_EQ(shown.alternateCaption, QStringLiteral("Report Error"));
    }
}

// Given the program's hooks and services, then every hook the program needs is installed: an empty one would
// fall back to a default that does nothing (no script manager, no recents, no update check) without a word.
TEST(ProgramHooks, EveryHookTheProgramNeedsIsInstalled)
{
    const App::Hooks hooks = ProgramHooks();
    const std::pair<const char*, bool> needed[] = {
        {"makeScriptManager", bool(hooks.makeScriptManager)},
        {"showSplash", bool(hooks.showSplash)},
        {"showAbout", bool(hooks.showAbout)},
        {"checkForUpdates", bool(hooks.checkForUpdates)},
        {"reportBug", bool(hooks.reportBug)},
        {"loadRecents", bool(hooks.loadRecents)},
        {"saveRecents", bool(hooks.saveRecents)},
        {"saveUserDictionary", bool(hooks.saveUserDictionary)},
    };
    for (const auto& [name, installed] : needed)
        EXPECT_TRUE(installed) << name;

    App app;
    ScriptWindows::setEditorFactory({});
    InstallProgramServices(app);
    EXPECT_TRUE(ScriptWindows::hasEditorFactory()) << "no script manager is made without it";
    EXPECT_NE(hooks.makeScriptManager(), nullptr);

    apptest::resetProgramServices();
}

// Given no update server, when the application checks for updates quietly (at start-up) and loudly (Help),
// then only the loud check speaks, saying why, and neither is recorded as a check: no completion reaches
// the application, which would store a check time and have every window reload its settings.
TEST(ProgramHooks, WithNoUpdateServerNoCheckIsRecorded)
{
    apptest::DialogScope scope;
    modUpdates::options().serverURL = QUrl();
    const App::Hooks hooks = ProgramHooks();
    int completions = 0;
    hooks.checkForUpdates(nullptr, true, [&](bool) { ++completions; });
    EXPECT_TRUE(scope.dialogs->shown.empty());
    hooks.checkForUpdates(nullptr, false, [&](bool) { ++completions; });
    ASSERT_EQ(scope.dialogs->shown.size(), 1u);
    EXPECT_EQ(scope.dialogs->shown[0].explanation, QStringLiteral("No update server is set."));
    testsupport::pump(50);
    EXPECT_EQ(completions, 0);
    modUpdates::resetOptions();
}

// Given the installed services, when the editor panel's About link is used, then the one About window opens.
TEST(ProgramHooks, ThePanelsAboutLinkOpensTheAboutWindow)
{
    App app;
    InstallProgramServices(app);
    EditorHooks::ShowAbout();
    QPointer<winAbout> about = winAbout::Instance();
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(about->isVisible());
    about->close();
    QTest::qWait(20);
    EditorHooks::Reset();
    mRecents::setOpenHandler(nullptr);
    mRecents::setMenuProvider(nullptr);
}

// Given the installed services, when the editor asks for its preferences and for its control settings, then
// the dialog opens within the editor window with all pages (and the editor waits), or with "Controls"
// alone (and it does not); the Metal row follows the drawing layer's own device.
TEST(ProgramHooks, TheEditorsOpenersShowThePreferencesDialog)
{
    apptest::DialogScope scope;
    App app;
    InstallProgramServices(app);
    QWidget editor;
    editor.resize(1200, 800);
    editor.show();

    int pages = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (winPreferences* d : editor.findChildren<winPreferences*>()) {
            if (!d->isVisible())
                continue;
            poll.stop();
            pages = d->tbPrefs->count();
            d->reject();
        }
    });
    poll.start();
    EditorHooks::ShowPreferences(&editor);
    EXPECT_EQ(pages, 6);
    EXPECT_TRUE(editor.findChildren<winPreferences*>().isEmpty());

    EditorHooks::ShowControlSettings(&editor);
    const QList<winPreferences*> open = editor.findChildren<winPreferences*>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0]->isVisible());
    EXPECT_EQ(open[0]->tbPrefs->count(), 1);
    open[0]->reject();

    EXPECT_EQ(mPreferences::MetalDeviceExists(), MTLDeviceZNT::Instance() != nullptr);

    EditorHooks::Reset();
    mRecents::setOpenHandler(nullptr);
    mRecents::setMenuProvider(nullptr);
    PrompterWindowBase::setSettingsDialogHook(nullptr);
    winPreferences::setUpdateCheck(nullptr);
    mPreferences::setMetalDeviceProbe(nullptr);
}
