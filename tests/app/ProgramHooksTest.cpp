// Tests of what the program plugs into the application object and the panels below it.
#include "AppTestSupport.h"
#include "EditorHooks.h"
#include "ProgramHooks.h"
#include "RuntimeException.h"
#include "mRecents.h"
#include "winAbout.h"

#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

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
