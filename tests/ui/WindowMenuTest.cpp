// The Window menu: the screen a window mainly lies on, Zoom and its restore, the entries of open windows,
// and Bring All to Front.
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "ScreenHB.h"
#include "TestSupport.h"
#include "WindowMenuItem.h"
#include "WindowMenuManager.h"
#include "WindowMenuWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Screens {
    explicit Screens(std::vector<ScreenHB> list) { ScreenHB::SetScreens(std::move(list)); }
    ~Screens() { ScreenHB::SetScreens(std::nullopt); }
};

QList<WindowMenuItem*> entries()
{
    QList<WindowMenuItem*> list;
    for (QAction* a : OrvelaMenuBar::shared().menuOf(QStringLiteral("WindowMenu"))->actions())
        if (auto* e = qobject_cast<WindowMenuItem*>(a))
            list.append(e);
    return list;
}

WindowMenuItem* entryOf(QWidget* w)
{
    for (WindowMenuItem* e : entries())
        if (e->window() == w)
            return e;
    return nullptr;
}

void open(WindowMenuWindow& w, const QString& title, QRect bounds = QRect(100, 100, 300, 200))
{
    w.setWindowTitle(title);
    w.setGeometry(bounds);
    w.show();
    WindowMenuManager::bringToFront(&w);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The desktop reports the activation later; a window opened next must not be overtaken by it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 20000));
}

} // namespace

TEST(WindowMenu, FindBestScreenPicksTheScreenOfTheLargestOverlap)
{
    Screens screens({ScreenHB(QRect(0, 0, 1440, 900), 1.0), ScreenHB(QRect(1440, 0, 1920, 1080), 1.0)});
    WindowMenuWindow w;
    struct Row {
        QRect window;
        int64_t screen;
    } rows[] = {
        {{1300, 100, 800, 300}, 1}, // 660 on screen 1, 140 on screen 0
        {{100, 100, 800, 300}, 0},
        {{1040, 100, 800, 300}, 1}, // 400 and 400: the higher index wins
        {{100, 2000, 800, 300}, 0}, // top on no screen
        {{1300, 950, 800, 300}, 1}, // below screen 0's height
    };
    for (const Row& r : rows) {
        w.setBounds(r.window.x(), r.window.y(), r.window.width(), r.window.height());
        EXPECT_EQ(WindowMenuManager::FindBestScreen(&w), r.screen) << r.window.x() << "," << r.window.y();
    }
    // One screen: 0 without looking at the window.
    ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0)});
    EXPECT_EQ(WindowMenuManager::FindBestScreen(nullptr), 0);
}

TEST(WindowMenu, ZoomFillsTheBestScreensUsableAreaAndASecondZoomRestores)
{
    Screens screens({ScreenHB(QRect(0, 0, 1440, 900), 1.0),
                     ScreenHB(QRect(1440, 0, 1920, 1080), QRect(1440, 25, 1920, 1055), 1.0)});
    WindowMenuWindow w;
    w.setBounds(1300, 100, 800, 500);
    WindowMenuManager::Zoom(&w);
    EXPECT_TRUE(w.IsZoomed);
    EXPECT_EQ(QRect(int(w.Left()), int(w.Top()), int(w.Width()), int(w.Height())), QRect(1440, 47, 1920, 1033));
    EXPECT_EQ(w.OldLeft, 1300);
    EXPECT_EQ(w.OldHeight, 500);

    // Moved by hand while zoomed: the next zoom still restores the bounds saved before.
    w.setBounds(1500, 60, 900, 700);
    WindowMenuManager::Zoom(&w);
    EXPECT_FALSE(w.IsZoomed);
    EXPECT_EQ(QRect(int(w.Left()), int(w.Top()), int(w.Width()), int(w.Height())), QRect(1300, 100, 800, 500));
}

TEST(WindowMenu, OpenWindowsGetNumberedEntriesThatFollowTheirWindows)
{
    // Entries of windows that earlier tests closed leave at this refresh.
    OrvelaMenuBar::shared().refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(entries().isEmpty());
    auto* a = new WindowMenuWindow;
    auto* b = new WindowMenuWindow;
    a->setAttribute(Qt::WA_DeleteOnClose);
    open(*a, QStringLiteral("Untitled 1"));
    open(*b, QStringLiteral("Talk & Notes"), QRect(200, 150, 300, 200));

    WindowMenuItem* ea = entryOf(a);
    WindowMenuItem* eb = entryOf(b);
    ASSERT_NE(ea, nullptr);
    ASSERT_NE(eb, nullptr);
    // A window that opens comes in front, at position 0.
    EXPECT_EQ(ea->shortcut().toString(QKeySequence::PortableText), "Ctrl+1");
    EXPECT_EQ(eb->shortcut().toString(QKeySequence::PortableText), "Ctrl+1");
    EXPECT_EQ(eb->text(), "Talk && Notes");
    EXPECT_EQ(entries().count(), 2) << "one entry per window";

    // Only the front window's entry is checked; titles follow the windows.
    b->setWindowTitle(QStringLiteral("Renamed"));
    OrvelaMenuBar::shared().setFrontWindowProvider({});
    OrvelaMenuBar::shared().refresh();
    EXPECT_TRUE(eb->isChecked());
    EXPECT_FALSE(ea->isChecked());
    EXPECT_EQ(eb->text(), "Renamed");

    // Choosing an entry brings its window to the front.
    OrvelaMenuBar::shared().choose(ea);
    EXPECT_EQ(WindowMenuManager::frontWindow(), a);
    OrvelaMenuBar::shared().refresh();
    EXPECT_TRUE(ea->isChecked());
    EXPECT_FALSE(eb->isChecked());

    // A closed window's entry stays until the next refresh, then goes.
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(entries().count(), 2);
    OrvelaMenuBar::shared().refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(entries().count(), 1);
    EXPECT_EQ(entryOf(b), eb);

    // A plain window (a dialog) that opened without an entry gets one, by its position, when the next listed
    // window opens.
    QWidget dialog;
    dialog.setWindowTitle(QStringLiteral("Dialog"));
    dialog.show();
    WindowMenuManager::bringToFront(b);
    ASSERT_EQ(entryOf(&dialog), nullptr);
    WindowMenuWindow c;
    open(c, QStringLiteral("Third"));
    ASSERT_NE(entryOf(&dialog), nullptr);
    EXPECT_EQ(entryOf(&dialog)->shortcut().toString(QKeySequence::PortableText), "Ctrl+3")
        << "c, b, then the dialog";
    dialog.close();
    c.close();
    b->close();
    delete b;
    OrvelaMenuBar::shared().refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entries().isEmpty());
}

TEST(WindowMenu, BringAllToFrontKeepsTheOrder)
{
    WindowMenuWindow a, b, c;
    open(c, QStringLiteral("C"));
    open(b, QStringLiteral("B"));
    open(a, QStringLiteral("A"));
    ASSERT_EQ(WindowMenuManager::windowList().mid(0, 3), (QList<QWidget*>{&a, &b, &c}));
    WindowMenuManager::BringAllToFront();
    EXPECT_EQ(WindowMenuManager::windowList().mid(0, 3), (QList<QWidget*>{&a, &b, &c}));
}

TEST(WindowMenu, ZoomIsEnabledOnlyForAWindowWithAZoomButton)
{
    WindowMenuWindow w;
    OrvelaMenuBar::shared().setFrontWindowProvider([&] { return &w; });
    w.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    OrvelaMenuBar::shared().refresh();
    EXPECT_TRUE(OrvelaMenuBar::shared().findItem(QStringLiteral("WindowMinimize"))->isEnabled());
    EXPECT_FALSE(OrvelaMenuBar::shared().findItem(QStringLiteral("WindowZoom"))->isEnabled());
    w.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    OrvelaMenuBar::shared().refresh();
    EXPECT_TRUE(OrvelaMenuBar::shared().findItem(QStringLiteral("WindowZoom"))->isEnabled());
    OrvelaMenuBar::shared().setFrontWindowProvider({});
    EXPECT_EQ(w.GetClassName(), "WindowMenuWindow");
}

TEST(WindowMenu, ZoomOnTheRealScreenThroughTheMenuCommand)
{
    // The display's own screen, no stand-in: the window is zoomed through its Zoom Window command.
    ScreenHB::SetScreens(std::nullopt);
    WindowMenuWindow w;
    w.setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint);
    open(w, QStringLiteral("Zoomed"), QRect(40, 60, 500, 300));
    ASSERT_EQ(ScreenHB::ScreenCount(), 1);
    const std::shared_ptr<ScreenHB> screen = ScreenHB::GetScreenByIndex(0);
    OrvelaMenuBar::shared().setFrontWindowProvider([&] { return &w; });
    OrvelaMenuBar::shared().refresh();
    OrvelaMenuItem* zoom = OrvelaMenuBar::shared().findItem(QStringLiteral("WindowZoom"));
    ASSERT_TRUE(zoom->isEnabled());
    OrvelaMenuBar::shared().choose(zoom);
    const QRect expected(int(screen->AvailableLeft()), int(screen->AvailableTop() + 22), int(screen->AvailableWidth()),
                         int(screen->AvailableHeight() - 22));
    EXPECT_TRUE(testsupport::waitUntil([&] { return w.geometry() == expected; })) << w.geometry().width();
    OrvelaMenuBar::shared().choose(zoom);
    EXPECT_TRUE(testsupport::waitUntil([&] { return w.geometry() == QRect(40, 60, 500, 300); }));
    OrvelaMenuBar::shared().setFrontWindowProvider({});
}

// Minimising needs a desktop that iconifies windows: these run with a window manager.
TEST(WindowMenuWithWindowManager, AMinimisedWindowStaysListedAndComesBackThroughTheMenu)
{
    OrvelaMenuBar::shared().setFrontWindowProvider({});
    WindowMenuWindow a, b;
    a.setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    b.setWindowFlags(a.windowFlags());
    open(a, QStringLiteral("First"), QRect(100, 100, 800, 600));
    open(b, QStringLiteral("Second"), QRect(300, 200, 800, 600));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b, 20000));
    const auto minimised = [](QWidget& w) {
        return testsupport::waitUntil([&] { return w.isMinimized() && !w.isActiveWindow(); }, 20000);
    };
    const auto restored = [](QWidget& w) {
        return testsupport::waitUntil([&] { return !w.isMinimized() && w.isActiveWindow(); }, 20000);
    };

    // Minimize Window on the front window.
    OrvelaMenuBar::shared().refresh();
    OrvelaMenuBar::shared().choose(OrvelaMenuBar::shared().findItem(QStringLiteral("WindowMinimize")));
    ASSERT_TRUE(minimised(b));
    OrvelaMenuBar::shared().refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowMenuItem* eb = entryOf(&b);
    ASSERT_NE(eb, nullptr) << "a minimised window keeps its entry";
    EXPECT_TRUE(WindowMenuManager::windowList().contains(&b));

    // Its entry brings it back, restored and active.
    OrvelaMenuBar::shared().choose(eb);
    EXPECT_TRUE(restored(b));

    // Bring All to Front restores every minimised window.
    WindowMenuManager::Minimize(&a);
    ASSERT_TRUE(minimised(a));
    WindowMenuManager::Minimize(&b);
    ASSERT_TRUE(minimised(b));
    // The command the application binds to Bring All to Front.
    WindowMenuManager::BringAllToFront();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !a.isMinimized() && !b.isMinimized(); }, 20000));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&a, 20000));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&b, 20000));
}
