// The script list panel: the open scripts' titles in the manager's order, the drag reorder handed over
// 50 ms later to every window, and how the cells are painted.
#include "ccScriptList.h"

#include "AppColors.h"
#include "EditorTestSupport.h"
#include "FakeEditorWindow.h"
#include "SystemColors.h"
#include "TestSupport.h"
#include "clsScriptManager.h"

#include <QListWidget>
#include <QTest>

using editortest::at;

namespace {

// Three open scripts A, B, C, each in its own real editor window.
struct ScriptListFixture : ::testing::Test {
    ScriptListFixture()
    {
        for (const char* title : {"A", "B", "C"}) {
            auto script = std::make_shared<clsScript>(&manager);
            auto window = std::make_unique<FakeEditorWindow>();
            window->script = script;
            script->setEditor(window.get());
            script->setTitle(QString::fromLatin1(title));
            manager.AddOpenScript(script);
            window->show();
            windows.push_back(std::move(window));
        }
        manager.RefreshScriptList();
    }
    ~ScriptListFixture() override
    {
        for (int64_t i = 0; i < manager.ScriptList().ItemCount(); ++i)
            manager.ScriptList().Item(i)->setEditor(nullptr);
    }

    static std::vector<QString> rows(const ccScriptList& panel)
    {
        std::vector<QString> out;
        for (int i = 0; i < panel.lst->count(); ++i)
            out.push_back(panel.lst->item(i)->text());
        return out;
    }
    std::vector<QString> order()
    {
        std::vector<QString> out;
        for (int64_t i = 0; i < manager.ScriptList().ItemCount(); ++i)
            out.push_back(manager.ScriptList().Item(i)->Title());
        return out;
    }
    // What the list box does with a dropped row: it moves the row itself.
    static void dragRow(ccScriptList& panel, int from, int to)
    {
        ASSERT_TRUE(panel.lst->model()->moveRow(QModelIndex(), from, QModelIndex(), to));
    }

    clsScriptManager manager;
    std::vector<std::unique_ptr<FakeEditorWindow>> windows;
};

} // namespace

TEST_F(ScriptListFixture, EveryWindowListsTheTitlesInTheManagersOrderWithNoRowSelected)
{
    for (auto& w : windows) {
        EXPECT_EQ(rows(*w->list), (std::vector<QString>{"A", "B", "C"}));
        EXPECT_TRUE(w->list->lst->selectedItems().isEmpty());
        EXPECT_FALSE(w->list->bLoading);
    }
}

TEST_F(ScriptListFixture, DraggingTheThirdRowToTheTopReordersTheScriptsFiftyMillisecondsLater)
{
    ccScriptList& panel = *windows[1]->list;
    dragRow(panel, 2, 0);
    EXPECT_EQ(rows(panel), (std::vector<QString>{"C", "A", "B"}));
    // Not yet: the order is handed over by the single-shot 50 ms timer.
    EXPECT_EQ(order(), (std::vector<QString>{"A", "B", "C"}));
    EXPECT_TRUE(panel.trmReorder.isRunning());
    EXPECT_EQ(panel.trmReorder.period(), 50);
    EXPECT_EQ(panel.trmReorder.mode(), Timer::Mode::Single);

    ASSERT_TRUE(testsupport::waitUntil([&] { return order().front() == "C"; }));
    EXPECT_EQ(order(), (std::vector<QString>{"C", "A", "B"}));
    EXPECT_FALSE(panel.trmReorder.isRunning());
    // Every window's panel was reloaded in the new order, the next script after C is A.
    for (auto& w : windows)
        EXPECT_EQ(rows(*w->list), (std::vector<QString>{"C", "A", "B"}));
    EXPECT_TRUE(windows[2]->script->HasNextScript() && !windows[2]->script->HasPreviousScript());
}

TEST_F(ScriptListFixture, AReorderWithoutAChangeOrWithoutAScriptLeavesTheOrder)
{
    // One row dragged onto its own place changes nothing but rebuilds the list.
    ccScriptList& panel = *windows[0]->list;
    panel.lst->item(1)->setSelected(true);
    panel.Reorder();
    EXPECT_EQ(order(), (std::vector<QString>{"A", "B", "C"}));
    EXPECT_TRUE(panel.lst->selectedItems().isEmpty()); // reloaded

    ccScriptList lonely;
    lonely.Reorder(); // never loaded: nothing
    EXPECT_EQ(lonely.lst->count(), 0);
}

TEST_F(ScriptListFixture, CellsUseTheListColoursAndTheSelectedRowIsWhiteOnTheHighlight)
{
    // A long title is cut to the cell.
    windows[0]->script->setTitle(QStringLiteral("A very long title that goes on and on well beyond three hundred points "
                                                "of a narrow side panel"));
    manager.RefreshScriptList();
    FakeEditorWindow& w = *windows[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.list->lst->item(1)->setSelected(true);
    const QImage image = editortest::grab(*w.list->lst->viewport());
    const QRect first = w.list->lst->visualItemRect(w.list->lst->item(0));
    const QRect second = w.list->lst->visualItemRect(w.list->lst->item(1));
    EXPECT_EQ(at(image, first.right() - 1, first.top() + 1),
              AppColors::ScriptsListBackgroundCellColor());
    EXPECT_EQ(at(image, second.right() - 1, second.top() + 1), SystemColors::highlight());

    // Text colours: the darkest pixel of an unselected cell is the list text colour, a selected cell
    // has white text.
    bool textColour = false, white = false;
    for (int x = first.left(); x <= first.right(); ++x)
        for (int y = first.top(); y <= first.bottom(); ++y) {
            textColour |= at(image, x, y) == AppColors::ScriptsListTextForeColor();
        }
    for (int x = second.left(); x <= second.right(); ++x)
        for (int y = second.top(); y <= second.bottom(); ++y)
            white |= at(image, x, y) == Color::white();
    EXPECT_TRUE(textColour);
    EXPECT_TRUE(white);
    // The long title ends in an ellipsis inside the cell: the last columns of the cell are background.
    for (int y = first.top(); y <= first.bottom(); ++y)
        EXPECT_EQ(at(image, first.right(), y), AppColors::ScriptsListBackgroundCellColor()) << y;
}
