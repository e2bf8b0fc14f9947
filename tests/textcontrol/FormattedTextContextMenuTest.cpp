// Tests of the contextual menu: built by the picture under the pointer, else by the host; the choice reaches
// the one that built the menu; the caret stays; a closed menu, chosen or not, leaves typing working.
#include "MouseFixture.h"

namespace {

// A picture kind with a menu of its own.
class MenuPicture : public FTPicture {
public:
    MenuPicture(FTControl* control, const Picture* picture) : FTPicture(control, picture, true, false) {}
    QAction* own = nullptr;
    std::vector<QAction*> chosen;

protected:
    bool ConstructContextualMenu(QMenu* base, int64_t, int64_t) override
    {
        own = base->addAction(QStringLiteral("Picture item"));
        return true;
    }
    bool ContextualMenuAction(QAction* hitItem) override
    {
        chosen.push_back(hitItem);
        return hitItem == own;
    }
};

class FormattedTextContextMenuTest : public MouseFixture {};

TEST_F(FormattedTextContextMenuTest, TheHostBuildsTheMenuOverTextAndCarriesOutItsItem)
{
    MouseControl& c = openWith({U"alpha beta gamma"});
    doc().selectSegment(0, 0, 0, 5);
    doc().setInsertionPoint(int64_t(0), 5, false);
    contextClick(at(0, 12));
    EXPECT_EQ(c.shownMenu, QStringList{QStringLiteral("Host item")});
    ASSERT_EQ(c.hostActions.size(), size_t(1));
    EXPECT_EQ(c.hostActions.front(), c.hostItem);
    // The caret and the selection are where they were, and typing is no longer held back.
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(5)));
    EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 0, 0, 5}));
    EXPECT_FALSE(c.inMouseDownEvent);
    EXPECT_TRUE(failures.empty());
}

TEST_F(FormattedTextContextMenuTest, APictureWithAMenuBuildsItAndTakesTheChoice)
{
    MouseControl& c = openWith({U"ab"});
    control->setAllowPictures(true);
    doc().setInsertionPoint(int64_t(0), 1, false);
    const Picture pixels(80, 40, Color::fromRGB(0x336699));
    const auto picture = std::make_shared<MenuPicture>(control, &pixels);
    doc().insertPicture(picture);
    control->updateFull();
    contextClick(onPicture(*picture, 40, 20));
    EXPECT_EQ(c.shownMenu, QStringList{QStringLiteral("Picture item")});
    // The host was not asked to build, nor to carry out the picture's item.
    EXPECT_TRUE(c.menuPoints.empty());
    EXPECT_TRUE(c.hostActions.empty());
    ASSERT_EQ(picture->chosen.size(), size_t(1));
    EXPECT_EQ(picture->chosen.front(), picture->own);
    EXPECT_FALSE(c.inMouseDownEvent);
}

TEST_F(FormattedTextContextMenuTest, APlainPictureLeavesTheMenuToTheHost)
{
    MouseControl& c = openWith({U"ab"});
    const std::shared_ptr<FTPicture> picture = insertPicture(0, 1, 80, 40);
    contextClick(onPicture(*picture, 40, 20));
    EXPECT_EQ(c.shownMenu, QStringList{QStringLiteral("Host item")});
    ASSERT_EQ(c.hostActions.size(), size_t(1));
    EXPECT_EQ(c.hostActions.front(), c.hostItem);
}

TEST_F(FormattedTextContextMenuTest, AMenuClosedWithoutAChoiceLeavesTypingWorking)
{
    // Fault guarded: a dismissed menu (or none built) left the press state set, so typed text and editing
    // commands were ignored until the next click.
    struct Case {
        const char* name;
        bool hostBuilds;
        int choose;
    };
    for (const Case& k : {Case{"dismissed", true, -1}, Case{"no menu built", false, 0}}) {
        MouseControl& c = openWith({U"alpha"});
        c.buildMenu = k.hostBuilds;
        c.chooseIndex = k.choose;
        contextClick(at(0, 2));
        EXPECT_TRUE(c.hostActions.empty()) << k.name;
        EXPECT_FALSE(c.inMouseDownEvent) << k.name;
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextContextMenuTest, TheHostGetsThePointInDisplayPixels)
{
    MouseControl& c = openWith({U"alpha"}, 1);
    contextClick(QPoint(10, 20));
    ASSERT_EQ(c.menuPoints.size(), size_t(1));
    EXPECT_EQ(c.menuPoints.front(), std::make_pair(int64_t(20), int64_t(40)));
}

} // namespace
