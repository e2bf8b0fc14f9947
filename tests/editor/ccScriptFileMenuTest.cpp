// The file panel: the recent list behind RECENT, which commands hide it first, the double click that
// opens a recent file, the application's hooks reached through doubles, and the links' colour.
#include "ccScriptFileMenu.h"

#include "AppColors.h"
#include "EditorHooks.h"
#include "EditorTestSupport.h"
#include "FakeEditorWindow.h"
#include "ImageButtonHB.h"
#include "mRecents.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Each test gets a fresh fixture. It resets the recent list and the hooks, and routes every hook
// call into calls or opened. The destructor resets both again, so no hook still points at a
// fixture that is gone.
struct FileMenuFixture : ::testing::Test {
    FileMenuFixture()
    {
        // Test mode sends the standard locations to a test area, so whatever the recent list
        // stores stays apart from the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        mRecents::Reset();
        EditorHooks::Reset();
        EditorHooks::setShowHelp([this] { calls.push_back(QStringLiteral("help")); });
        EditorHooks::setShowAbout([this] { calls.push_back(QStringLiteral("about")); });
        // The preferences hook also keeps the widget it was handed, so a test can check which
        // window the dialog belongs to.
        EditorHooks::setShowPreferences([this](QWidget* w) {
            calls.push_back(QStringLiteral("preferences"));
            preferencesWindow = w;
        });
        EditorHooks::setHandleOpenRecent([this](const QString& f) { opened.push_back(f); });
        // Visibility checks and simulated clicks on the panel only mean something once the window
        // is really exposed.
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        menu = window.fileMenu;
    }
    ~FileMenuFixture() override
    {
        mRecents::Reset();
        EditorHooks::Reset();
    }

    // Writes a small real file into the temporary directory and answers its full path, such as
    // dir/alpha.ov6s, because the recent list works from files that exist.
    QString makeFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
        return path;
    }
    // Clicks the RECENT label at (5, 5), inside its top-left corner.
    void clickRecent() { QTest::mouseClick(menu->lblRecent, Qt::LeftButton, {}, QPoint(5, 5)); }
    // Reads column 0 of each top-level row from top to bottom, so a test can compare the order
    // shown directly.
    std::vector<QString> rows()
    {
        std::vector<QString> out;
        for (int i = 0; i < menu->lstRecents->topLevelItemCount(); ++i)
            out.push_back(menu->lstRecents->topLevelItem(i)->text(0));
        return out;
    }
    // A double click as the desktop delivers it: the first click's press and release, then the second
    // press as a double click.
    static void doubleClick(QWidget* w, QPoint at)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    }
    // The row's rectangle is in viewport coordinates, which is where mouse events on the tree must
    // be sent.
    QPoint rowCentre(int row)
    {
        return menu->lstRecents->visualItemRect(menu->lstRecents->topLevelItem(row)).center();
    }

    QTemporaryDir dir;
    FakeEditorWindow window;
    ccScriptFileMenu* menu = nullptr;
    std::vector<QString> calls;
    std::vector<QString> opened;
    QWidget* preferencesWindow = nullptr;
};

} // namespace

TEST_F(FileMenuFixture, RecentShowsTheListNewestFirstWithoutExtensionsEmptyToo)
{
    EXPECT_FALSE(menu->lstRecents->isVisible());
    clickRecent();
    EXPECT_TRUE(menu->lstRecents->isVisible());
    EXPECT_EQ(menu->lstRecents->headerItem()->text(0), "Recent");
    EXPECT_TRUE(rows().empty());

    // Beta is added after alpha, so it is the newest and heads the list; both the .ov6s and .txt
    // extensions are dropped from the titles.
    mRecents::AddRecent(makeFile(QStringLiteral("alpha.ov6s")), true);
    mRecents::AddRecent(makeFile(QStringLiteral("beta.txt")), true);
    // The list follows the recent files while it shows, without another click.
    EXPECT_EQ(rows(), (std::vector<QString>{"beta", "alpha"}));
    // A second click keeps the same two rows in the same order.
    clickRecent();
    EXPECT_EQ(rows(), (std::vector<QString>{"beta", "alpha"}));
}

TEST_F(FileMenuFixture, CommandsHideTheRecentListFirstHelpAndAboutLeaveIt)
{
    // Each row names one control, the signal it should raise (null when it reaches a hook
    // instead), the hook name expected in calls, and whether the recent list ends up hidden.
    struct Row {
        const char* what;
        std::function<QWidget*(ccScriptFileMenu&)> control;
        void (ccScriptFileMenu::*signal)();
        const char* hook; // the application hook it reaches, if any
        bool hides;
    };
    const Row rows[] = {
        {"New Script", [](ccScriptFileMenu& m) { return m.btnNewScript; }, &ccScriptFileMenu::NewScript, "", true},
        {"Save", [](ccScriptFileMenu& m) { return m.btnSave; }, &ccScriptFileMenu::Save, "", true},
        {"Save As", [](ccScriptFileMenu& m) { return m.btnSaveAs; }, &ccScriptFileMenu::SaveAs, "", true},
        {"Open", [](ccScriptFileMenu& m) { return m.btnOpen; }, &ccScriptFileMenu::OpenFile, "", true},
        {"HELP", [](ccScriptFileMenu& m) { return m.lblHelp; }, nullptr, "help", true},
        {"PREFERENCES", [](ccScriptFileMenu& m) { return m.lblPreferences; }, nullptr, "preferences", true},
        {"help button", [](ccScriptFileMenu& m) { return m.btnHelp; }, nullptr, "help", false},
        {"about button", [](ccScriptFileMenu& m) { return m.btnAbout; }, nullptr, "about", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The list is shown again and calls cleared before each control, so every case starts
        // alike and records only its own hook.
        clickRecent();
        calls.clear();
        std::vector<bool> shownWhenRaised;
        QMetaObject::Connection c;
        if (r.signal)
            c = QObject::connect(menu, r.signal, menu, [&] { shownWhenRaised.push_back(menu->lstRecents->isVisible()); });
        QTest::mouseClick(r.control(*menu), Qt::LeftButton, {}, QPoint(5, 5));
        QObject::disconnect(c);
        // Hidden before the host's command ran.
        EXPECT_EQ(shownWhenRaised, r.signal ? std::vector<bool>{false} : std::vector<bool>{});
        const std::vector<QString> expected =
            *r.hook ? std::vector<QString>{QString::fromLatin1(r.hook)} : std::vector<QString>{};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(menu->lstRecents->isVisible(), !r.hides);
    }
    // Across the loop, the preferences hook was given the fixture's own window.
    EXPECT_EQ(preferencesWindow, &window); // modal within the panel's window
}

TEST_F(FileMenuFixture, ADoubleClickOpensTheSelectedRecentFileOnly)
{
    const QString alpha = makeFile(QStringLiteral("alpha.ov6s"));
    const QString beta = makeFile(QStringLiteral("beta.ov6s"));
    mRecents::AddRecent(alpha, true);
    mRecents::AddRecent(beta, true);
    clickRecent();
    QWidget* viewport = menu->lstRecents->viewport();

    // On the header, and on empty space (which chooses no row): nothing.
    doubleClick(menu->lstRecents->header()->viewport(), QPoint(10, 5));
    doubleClick(viewport, QPoint(10, viewport->height() - 5));
    EXPECT_TRUE(opened.empty());

    // Row 1 is alpha, because beta was added last and shows first. Paths are compared canonically,
    // so different spellings of the same file still match.
    doubleClick(viewport, rowCentre(1));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QFileInfo(opened[0]).canonicalFilePath(), QFileInfo(alpha).canonicalFilePath());
    EXPECT_TRUE(menu->lstRecents->isVisible()); // the list stays

    // A recent file that vanished opens nothing and says nothing.
    ASSERT_TRUE(QFile::remove(beta));
    doubleClick(viewport, rowCentre(0));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(FileMenuFixture, LinksAreDarkGreenAndSaveButtonsFollowTheirState)
{
    // The WindowText palette colour of each of the three labels must equal RGB 0x242D25.
    for (QLabel* l : {menu->lblRecent, menu->lblPreferences, menu->lblHelp})
        EXPECT_EQ(Color::fromQColor(l->palette().color(QPalette::WindowText)), Color::fromRGB(0x242D25));
    EXPECT_EQ(menu->lblPreferences->text(), "PREFERENCES");

    menu->SaveEnabled(false);
    menu->SaveAsEnabled(true);
    EXPECT_FALSE(menu->btnSave->isEnabled());
    EXPECT_TRUE(menu->btnSaveAs->isEnabled());
    QSignalSpy save(menu, &ccScriptFileMenu::Save);
    // While Save is disabled, the click raises no Save; after SaveEnabled(true), the same click
    // raises exactly one.
    QTest::mouseClick(menu->btnSave, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(save.count(), 0);
    menu->SaveEnabled(true);
    QTest::mouseClick(menu->btnSave, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(save.count(), 1);

    // The panel paints itself white, its links in their colour.
    const QImage image = editortest::grab(*menu);
    // The pixel at (300, 360) of the grabbed panel must be white.
    EXPECT_EQ(editortest::at(image, 300, 360), Color::white());
}

TEST_F(FileMenuFixture, ThePanelWithItsRecentListMatchesTheReference)
{
    mRecents::AddRecent(makeFile(QStringLiteral("Morning news.ov6s")), true);
    mRecents::AddRecent(makeFile(QStringLiteral("Interview.txt")), true);
    clickRecent();
    // A plain click selects row 1, "Morning news", because "Interview" was added after it; the
    // reference image therefore includes a selected row.
    QTest::mouseClick(menu->lstRecents->viewport(), Qt::LeftButton, {}, rowCentre(1));
    editortest::compareWithReference(editortest::grab(*menu), QStringLiteral("file-panel-recent"));
}
