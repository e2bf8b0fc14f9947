// Test fixture of the application object: a recording script manager whose scripts open real windows, a
// scripted message dialog, a clean preference store and user-data folders in the test's own home.
#pragma once

#include "App.h"
#include "EventGuard.h"
#include "IScriptManager.h"
#include "Keyboard.h"
#include "MessageDialogService.h"
#include "QRT_Preferences.h"
#include "WindowMenuWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Records every request and answers Action at once, so an alert never waits for a user; tests read
// shown for the message and the explanation.
struct RecordingDialogs : MessageDialogService {
    std::vector<Request> shown;
    Button ShowModal(const Request& r) override
    {
        shown.push_back(r);
        return Button::Action;
    }
};

// Records each call instead of doing it, and opens a real window for each opened document or new
// script, so the window lists see them.
struct FakeScriptManager : IScriptManager {
    std::vector<QString> opened;
    int newScripts = 0;
    int openDialogs = 0;
    std::vector<QString> recents;
    std::vector<QString> fonts;
    // Files whose opening makes no window (a file that could not be read).
    std::vector<QString> unreadable;
    // Owned here, so the windows live exactly as long as the manager the App holds.
    std::vector<std::unique_ptr<WindowMenuWindow>> windows;
    // Runs while a file opens, as the event loop of an alert about it would.
    std::function<void(const QString&)> whileOpening;

    void openWindow(const QString& title)
    {
        auto w = std::make_unique<WindowMenuWindow>();
        w->setWindowTitle(title);
        w->resize(400, 300);
        w->show();
        windows.push_back(std::move(w));
    }
    void OpenDocument(const QString& path) override
    {
        opened.push_back(path);
        // Runs before this file gets its window, so a request made inside it arrives while the
        // file is still opening.
        if (whileOpening)
            whileOpening(path);
        // A path listed as unreadable is still recorded in opened, but it gets no window.
        if (std::find(unreadable.begin(), unreadable.end(), path) == unreadable.end())
            openWindow(path);
    }
    void FileNewAction() override
    {
        ++newScripts;
        openWindow(QStringLiteral("Untitled %1").arg(newScripts));
    }
    void FileOpenAction() override { ++openDialogs; }
    void FileOpenRecentAction(const QString& path) override { recents.push_back(path); }
    void ChangeFontOfCurrentEditor(const QString& name) override { fonts.push_back(name); }
};

class AppFixture : public ::testing::Test {
protected:
    AppFixture()
    {
        // The dialog service is installed before any App exists; the destructor removes it only
        // after the App is gone.
        dialogs = std::make_shared<RecordingDialogs>();
        MessageDialogService::setInstance(dialogs);
        // Removing the data folder and the preferences file makes each test start as a first run
        // unless it writes its own file.
        QDir(dataFolder()).removeRecursively();
        QFile::remove(QRT_Preferences::FilePath());
        QRT_Preferences::setMyDict(nullptr);
        // The App owns the manager; manager is a borrowed pointer that is valid only while app
        // lives, and it stays null until the App asks for one.
        hooks.makeScriptManager = [this] {
            auto m = std::make_unique<FakeScriptManager>();
            manager = m.get();
            return m;
        };
        hooks.showSplash = [this] { ++splashes; };
        hooks.quit = [this] { ++quits; };
        hooks.reportBug = [this](std::exception_ptr e, const QString& where) {
            reports.push_back(where + QLatin1Char(':') + EventGuard::describe(e));
        };
        hooks.fontFamilies = [] { return QStringList{QStringLiteral("Liberation Sans")}; };
        // The update check is off unless a test turns it on.
        hooks.checkForUpdates = [this](QWidget*, bool quiet, std::function<void(bool)> done) {
            checks.push_back(quiet);
            done(false);
        };
    }
    ~AppFixture() override
    {
        app.reset();
        MessageDialogService::setInstance(nullptr);
        QRT_Preferences::setMyDict(nullptr);
        QFile::remove(QRT_Preferences::FilePath());
    }

    static QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

    // The App takes the hooks when it is made, so a test changes hooks before calling make;
    // Event_Open is left to the test.
    App& make()
    {
        app = std::make_unique<App>(hooks);
        app->_NewAppInstance();
        app->_ApplicationAddMenuHandlers();
        return *app;
    }

    QByteArray preferencesBytes() const
    {
        QFile f(QRT_Preferences::FilePath());
        // A missing or unreadable file gives empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    App::Hooks hooks;
    std::unique_ptr<App> app;
    FakeScriptManager* manager = nullptr;
    std::shared_ptr<RecordingDialogs> dialogs;
    int splashes = 0;
    int quits = 0;
    std::vector<bool> checks;
    std::vector<QString> reports;
};
