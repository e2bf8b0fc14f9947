// The menu bar: its items as built, the dispatch of a choice by item name, and the refresh that enables
// items, with real windows and a real formatted-text control.
#include "FTEditMenu.h"
#include "FormattedText.h"
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "TestSupport.h"
#include "WindowMenuWindow.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The bar is one process-wide object, so bindings, providers and added items outlive each test.
// That is why tests undo what they set.
OrvelaMenuBar& bar()
{
    return OrvelaMenuBar::shared();
}

// EXPECT_NE only records a failure and still returns null, so callers that dereference the result
// assert first.
OrvelaMenuItem* item(const char* name)
{
    OrvelaMenuItem* i = bar().findItem(QString::fromLatin1(name));
    EXPECT_NE(i, nullptr) << name;
    return i;
}

// Joins every shortcut in portable text with spaces. HelpHelp gives "Ctrl+? F1", and an item
// without shortcuts gives an empty string.
QString keys(const OrvelaMenuItem* i)
{
    QStringList all;
    for (const QKeySequence& k : i->shortcuts())
        all << k.toString(QKeySequence::PortableText);
    return all.join(QLatin1Char(' '));
}

// Restores the application's own front window and focus after a test that put its own in place.
struct ProviderReset {
    // Empty functions hand both lookups back to the application's own front window and focus, even
    // when the test fails part-way.
    ~ProviderReset()
    {
        bar().setFrontWindowProvider({});
        bar().setFocusProvider({});
    }
};

} // namespace

TEST(OrvelaMenuBar, ItemsAreBuiltAsTheTablesSay)
{
    // shared() must return the same instance on every call.
    ASSERT_EQ(&OrvelaMenuBar::shared(), &OrvelaMenuBar::shared());
    std::vector<QString> tops;
    for (OrvelaMenuItem* t : bar().topLevel())
        tops.push_back(t->name() + QLatin1Char('=') + t->text());
    // "&" marks the mnemonic letter; Format, Window and Help have none.
    EXPECT_EQ(tops, (std::vector<QString>{"FileMenu=&File", "EditMenu=&Edit", "FormatMenu=Format",
                                          "WindowMenu=Window", "HelpMenu=Help"}));

    // Expected text, shortcuts and auto-enabling for a sample of items, looked up by name.
    struct Row {
        const char* name;
        const char* text;
        const char* keys;
        bool autoEnabled;
    } rows[] = {
        {"FileNewScript", "New Script", "Ctrl+N", true},
        {"FileSaveAs", "Save As...", "Ctrl+Shift+S", false},
        {"FileReverttoSaved", "Revert to Saved", "", false},
        {"FilePageSetup", "Page Setup...", "Ctrl+Shift+P", false},
        {"FileQuit", "&Quit", "Ctrl+Q", true},
        {"EditUndo", "&Undo", "Ctrl+Z", false},
        {"EditRedo", "&Redo", "Ctrl+Shift+Z", false},
        {"EditCut", "Cu&t", "Ctrl+X", true},
        {"EditClear", "&Delete", "", true},
        {"EditFindAndReplace", "Find && Replace", "Ctrl+Shift+F", false},
        {"EditPreferences", "Preferences...", "", true},
        {"Size72", "72", "", false},
        {"StyleStrikethrough", "Strikethrough", "Ctrl+J", false},
        {"AlignmentLeft", "Left", "Ctrl+{", true},
        {"AlignmentCenter", "Center", "Ctrl+|", true},
        {"AlignmentRight", "Right", "Ctrl+}", true},
        {"LineSpacing_15", "1.5", "", true},
        {"WindowMinimize", "Minimize", "Ctrl+M", true},
        {"WindowBringalltoFront", "Bring All to Front", "", true},
        {"HelpHelp", "Orvela Help", "Ctrl+? F1", true},
        {"HelpCheckForUpdates", "Check For Updates", "", true},
    };
    // "Find && Replace" holds a doubled ampersand, which a menu shows as one literal "&" rather
    // than a mnemonic.
    for (const Row& r : rows) {
        OrvelaMenuItem* i = item(r.name);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->text(), QString::fromUtf8(r.text)) << r.name;
        EXPECT_EQ(keys(i), QString::fromUtf8(r.keys)) << r.name;
        EXPECT_EQ(i->autoEnabled(), r.autoEnabled) << r.name;
        EXPECT_TRUE(i->isVisible()) << r.name;
    }
    // Separators are named items too, so findItem reaches them.
    EXPECT_TRUE(item("HelpDividerAbout")->isSeparator());
    // The Font submenu has no children as built.
    EXPECT_TRUE(item("FormatFont")->children().isEmpty()) << "filled at start-up";

    // File menu order, separators included.
    QStringList file;
    // Each action's objectName is its item name, including the separators named
    // UntitledSeparatorN.
    for (QAction* a : bar().menuOf(QStringLiteral("FileMenu"))->actions())
        file << a->objectName();
    EXPECT_EQ(file.join(','), "FileNewScript,FileOpen,FileOpenRecent,FileClose,UntitledSeparator2,FileSave,"
                              "FileSaveAs,FileReverttoSaved,UntitledSeparator7,FilePageSetup,FilePrint,"
                              "UntitledSeparator1,FileQuit");
    // Names match without regard to case.
    EXPECT_EQ(bar().findItem(QStringLiteral("StyleStrikeThrough")), item("StyleStrikethrough"));
    // The formatted-text controls find the six Edit items.
    EXPECT_EQ(FTEditMenu::application().item(FTEditMenu::Undo), item("EditUndo"));
    // FTEditMenu::application() maps its own enum values onto the bar's items, so controls reach
    // the Edit items without naming them.
    EXPECT_EQ(FTEditMenu::application().item(FTEditMenu::Clear), item("EditClear"));
}

// Given an item added to a menu after the bar was built (as the Font menu's families are), then it is found by
// name like the bar's own items, and once deleted it is found no more.
TEST(OrvelaMenuBar, ItemsAddedLaterAreFoundUntilTheyAreDeleted)
{
    // menuOf gives the submenu under the FormatFont item.
    QMenu* fonts = bar().menuOf(QStringLiteral("FormatFont"));
    ASSERT_NE(fonts, nullptr);
    // The item is parented to the submenu and added after the bar was built, yet it must still be
    // found.
    auto* later = new OrvelaMenuItem(QStringLiteral("FontLaterFamily"), QStringLiteral("Later Family"), fonts);
    fonts->addAction(later);
    // The lookup in lower case must still find the item.
    EXPECT_EQ(bar().findItem(QStringLiteral("fontlaterfamily")), later);
    EXPECT_EQ(bar().findItem(QStringLiteral("FileSave")), item("FileSave"));
    // Deleting the item must drop it from lookup, so no pointer to the freed item comes back.
    delete later;
    EXPECT_EQ(bar().findItem(QStringLiteral("FontLaterFamily")), nullptr);
}

TEST(OrvelaMenuBar, EveryWindowsMenuBarShowsTheSameItems)
{
    // Each window gets its own QMenuBar, but both hold the same five top-level actions, so
    // enabling an item changes it in every window.
    QWidget a, b;
    QMenuBar* one = bar().createMenuBar(&a);
    QMenuBar* two = bar().createMenuBar(&b);
    ASSERT_EQ(one->actions().size(), 5);
    EXPECT_EQ(one->actions(), two->actions());
    EXPECT_EQ(one->actions().at(0)->menu(), bar().menuOf(QStringLiteral("FileMenu")));
}

TEST(OrvelaMenuBar, AChoiceReachesTheHandlerBoundUnderEitherFormOfTheName)
{
    // Declared first, so it is destroyed last and clears the providers set below.
    ProviderReset reset;
    WindowMenuWindow window;
    int strike = 0;
    // The handler is bound as "StyleStrikeThrough", but it is reached from the item
    // "StyleStrikethrough" and from an all-lowercase dispatch. The handler's true return is what
    // choose and dispatch report.
    window.bindMenuHandler(QStringLiteral("StyleStrikeThrough"), [&] {
        ++strike;
        return true;
    });
    // The provider names the window whose handlers receive the choice, and no control has the
    // focus.
    bar().setFrontWindowProvider([&] { return &window; });
    bar().setFocusProvider([] { return nullptr; });
    EXPECT_TRUE(bar().choose(item("StyleStrikethrough")));
    EXPECT_EQ(strike, 1);
    EXPECT_TRUE(bar().dispatch(QStringLiteral("stylestrikethrough")));
    EXPECT_EQ(strike, 2);
    // Nothing bound: not handled.
    EXPECT_FALSE(bar().choose(item("StyleBold")));
}

TEST(OrvelaMenuBar, WithAPrompterWindowInFrontOnlyReachableItemsAreEnabled)
{
    ProviderReset reset;
    // These application bindings stay on the shared bar after this test.
    bar().bindApplicationHandler(QStringLiteral("FileNewScript"), [] { return true; });
    bar().bindApplicationHandler(QStringLiteral("FileOpen"), [] { return true; });
    bar().bindApplicationHandler(QStringLiteral("FilePageSetup"), [] { return true; });
    bar().bindApplicationHandler(QStringLiteral("WindowBringalltoFront"), [] { return true; });
    QMenu* fonts = bar().menuOf(QStringLiteral("FormatFont"));
    // With auto-enabling off, only an enabling pass can turn this item on.
    auto* font = new OrvelaMenuItem(QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Sans"), fonts);
    font->setAutoEnabled(false);
    fonts->addAction(font);

    // The window binds no handlers of its own, so only application handlers and auto-enabling
    // decide what is enabled.
    WindowMenuWindow prompter; // a listed window that enables nothing of the editor's
    bar().setFrontWindowProvider([&] { return &prompter; });
    bar().setFocusProvider([] { return nullptr; });
    bar().refresh();

    EXPECT_TRUE(item("FileNewScript")->isEnabled());
    EXPECT_TRUE(item("FileOpen")->isEnabled());
    EXPECT_TRUE(item("WindowBringalltoFront")->isEnabled());
    // Close has no binding here and is enabled because the window itself answers it.
    EXPECT_TRUE(item("FileClose")->isEnabled()) << "the window answers Close";
    EXPECT_TRUE(item("WindowMinimize")->isEnabled());
    EXPECT_TRUE(item("FileQuit")->isEnabled());
    // FilePageSetup has a handler, but its row in the first test says it is not auto-enabled.
    EXPECT_FALSE(item("FilePageSetup")->isEnabled()) << "not auto-enabled; only the editor enables it";
    EXPECT_FALSE(font->isEnabled());
    EXPECT_FALSE(item("FileSave")->isEnabled());
    EXPECT_FALSE(item("EditCut")->isEnabled()) << "no control has the focus";
    // A top-level menu is enabled because it has items, even while items inside it, such as
    // StylePlain, are off.
    EXPECT_TRUE(item("FormatMenu")->isEnabled()) << "it has items";
    EXPECT_FALSE(item("StylePlain")->isEnabled());

    // Items that are not auto-enabled stay off even with a reachable handler, until a pass enables them.
    for (const char* name : {"Size12", "FileSave", "FileReverttoSaved", "FilePrint", "EditFind", "EditUndo"}) {
        // Bound, refreshed, then unbound with nullptr, so each name is checked alone and no
        // handler is left for later tests.
        bar().bindApplicationHandler(QString::fromLatin1(name), [] { return true; });
        bar().refresh();
        EXPECT_FALSE(item(name)->isEnabled()) << name;
        bar().bindApplicationHandler(QString::fromLatin1(name), nullptr);
    }

    // Removed and deleted, so the Font menu is back to its earlier contents for the tests that
    // follow.
    fonts->removeAction(font);
    delete font;
}

TEST(OrvelaMenuBar, AFocusedControlAfterTypingNamesAndEnablesUndo)
{
    WindowMenuWindow window;
    window.resize(600, 400);
    auto* control = new FormattedText(&window);
    window.setCentralWidget(control);
    control->setDefaultFont(QStringLiteral("Arial"));
    control->setDefaultFontSize(12);
    // Event_Open is called after the default font and size are set.
    control->Event_Open();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    control->setFocus();
    // Focus arrives through the event loop, so the test polls until the control holds it before
    // typing.
    ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::focusWidget() == control; }));

    // The typing becomes an undo step named Typing, which the refresh writes into the Undo item's
    // text.
    QTest::keyClicks(control, QStringLiteral("Hello"));
    bar().refresh();
    EXPECT_EQ(item("EditUndo")->text(), "&Undo Typing");
    EXPECT_TRUE(item("EditUndo")->isEnabled());
    EXPECT_FALSE(item("EditRedo")->isEnabled());
    // The cursor sits after the text with nothing selected.
    EXPECT_FALSE(item("EditCut")->isEnabled()) << "nothing selected";

    // Undo through the menu's shortcut: the refresh before the shortcut keeps the item enabled.
    QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
    // After the undo, Redo takes over the step's name.
    bar().refresh();
    EXPECT_EQ(item("EditRedo")->text(), "&Redo Typing");
    EXPECT_TRUE(item("EditRedo")->isEnabled());
    window.close();
}

TEST(OrvelaMenuBar, AShortcutOfAnItemOnlyAPassEnablesIsRefreshedBeforeItIsMatched)
{
    // A window whose enabling pass turns Page Setup on, as the editor does; the item is not auto-enabled and
    // starts disabled, so only a refresh before the shortcut lets the shortcut through.
    class Editor : public WindowMenuWindow {
    protected:
        // This pass is the only thing that enables Page Setup, since the item is not auto-enabled.
        void EnableMenuItems() override { OrvelaMenuBar::shared().findItem(QStringLiteral("FilePageSetup"))->setEnabled(true); }
    };
    Editor editor;
    // The shortcut is matched through this window's menu bar, built from the shared items.
    editor.setMenuBar(bar().createMenuBar(&editor));
    editor.setCentralWidget(new QWidget);
    editor.resize(400, 300);
    int pageSetup = 0;
    bar().bindApplicationHandler(QStringLiteral("FilePageSetup"), [&] {
        ++pageSetup;
        return true;
    });
    // Starting disabled means the handler can only run if a refresh happens before the shortcut is
    // matched.
    item("FilePageSetup")->setEnabled(false);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));

    // Ctrl+Shift+P is Page Setup's shortcut in the table.
    QTest::keyClick(&editor, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pageSetup, 1);
    // Rebinds to a lambda without captures, because the old one refers to pageSetup, which goes
    // out of scope with the test.
    bar().bindApplicationHandler(QStringLiteral("FilePageSetup"), [] { return true; });
    editor.close();
}

TEST(OrvelaMenuBar, OpeningAMenuOfAWindowsMenuBarRefreshesItsItems)
{
    // A real window at full size with the shared menu bar; the File menu is opened with the mouse.
    ProviderReset reset;
    // The window is full size so the File title sits on screen where the mouse can reach it.
    WindowMenuWindow editor;
    QMenuBar* menuBar = bar().createMenuBar(&editor);
    editor.setMenuBar(menuBar);
    editor.setCentralWidget(new QWidget);
    editor.setGeometry(0, 0, 1920, 1080);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));

    bar().bindApplicationHandler(QStringLiteral("FileNewScript"), [] { return true; });
    // Both items are switched off first, so seeing them enabled proves the menu's opening
    // refreshed them.
    item("FileNewScript")->setEnabled(false);
    item("FileClose")->setEnabled(false);
    QMenu* file = bar().menuOf(QStringLiteral("FileMenu"));
    // Clicks the centre of the first top-level action, the File menu's title.
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(menuBar->actions().at(0)).center());
    // The menu shows through the event loop, so the test polls until it is visible.
    ASSERT_TRUE(testsupport::waitUntil([&] { return file->isVisible(); }));
    EXPECT_TRUE(item("FileNewScript")->isEnabled()) << "refreshed as the menu opened";
    EXPECT_TRUE(item("FileClose")->isEnabled()) << "the window in front answers Close";
    // The menu is closed before its window.
    file->close();
    editor.close();
}
