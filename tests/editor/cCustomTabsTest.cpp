// The picture tab strip: where tabs are hit, what a click and a release select, what setting Value does,
// and how the strip draws its tabs and the line beside them.
#include "cCustomTabs.h"

#include "AppColors.h"
#include "EditorTestSupport.h"
#include "PictureResources.h"
#include "RuntimeException.h"
#include "clsMacColorPicker.h"
#include "clsNSColorPanelMBS.h"

#include <QSignalSpy>
#include <QTest>

using editortest::at;
using editortest::block;

namespace {

const Color kRed(200, 0, 0), kPink(240, 180, 180), kGreen(0, 160, 0), kPaleGreen(180, 230, 180),
    kBlue(0, 0, 200), kPaleBlue(180, 180, 240);

// Three tabs whose looks differ in width: selected 60, 40, 80 wide; unselected 50, 45, 70; all 30 high.
struct TabsFixture : ::testing::Test {
    TabsFixture()
    {
        AppColors::MacColorPicker = &picker;
        window.resize(1184, 200);
        tabs = new cCustomTabs(&window);
        tabs->setGeometry(0, 0, 1184, 34);
        tabs->AddTab(block(60, 30, kRed), block(50, 30, kPink));
        tabs->AddTab(block(40, 30, kGreen), block(45, 30, kPaleGreen));
        tabs->AddTab(block(80, 30, kBlue), block(70, 30, kPaleBlue));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~TabsFixture() override { AppColors::MacColorPicker = nullptr; }

    void openPanel()
    {
        picker.ShowColorPicker(&window, QStringLiteral("Cue Color"), Color(1, 2, 3), {}, {}, false);
        ASSERT_TRUE(picker.panel()->isVisible());
    }

    clsMacColorPicker picker;
    QWidget window;
    cCustomTabs* tabs = nullptr;
};

} // namespace

TEST_F(TabsFixture, AClickSelectsTheTabWhoseSelectedLookSpansIt)
{
    // Spans by the selected looks: [25, 85), [85, 125), [125, 205).
    struct Row {
        int x;
        int64_t value; // after the click, starting from 1
    };
    const Row rows[] = {
        {24, 1},  // the margin
        {25, 0},  // the first tab's left edge
        {84, 0},
        {85, 1},  // the first tab's right edge is the second's
        {124, 1},
        {125, 2},
        {204, 2},
        {205, 1}, // beyond the last
        {600, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        tabs->setValue(1);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(r.x, 10));
        EXPECT_EQ(tabs->Value(), r.value);
    }
}

TEST_F(TabsFixture, TheReleaseDecidesAndAPressBesideTheTabsIsNotFollowed)
{
    QSignalSpy change(tabs, &cCustomTabs::Change);
    // Pressed on the first, released over the third.
    QTest::mousePress(tabs, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(tabs->Value(), 2);
    // Released below the strip at the second tab's x: the second.
    QTest::mousePress(tabs, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(100, 120));
    EXPECT_EQ(tabs->Value(), 1);
    // Released to the right of the last tab: nothing.
    QTest::mousePress(tabs, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(tabs->Value(), 1);
    // Pressed in the margin: the release over a tab never reaches the strip.
    QTest::mousePress(tabs, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(tabs->Value(), 1);
    EXPECT_EQ(change.count(), 2);
}

TEST_F(TabsFixture, SettingValueClosesThePanelAndRaisesChangeOnlyOnAChange)
{
    QSignalSpy change(tabs, &cCustomTabs::Change);
    openPanel();
    tabs->setValue(0); // the current value
    EXPECT_EQ(change.count(), 0);
    EXPECT_TRUE(picker.panel()->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(30, 10)); // the selected tab
    EXPECT_EQ(change.count(), 0);
    EXPECT_TRUE(picker.panel()->isVisible());

    // Not checked against the number of tabs: 5 is stored and no tab looks selected.
    tabs->setValue(5);
    EXPECT_EQ(tabs->Value(), 5);
    EXPECT_EQ(change.count(), 1);
    EXPECT_FALSE(picker.panel()->isVisible());
    const QImage image = editortest::grab(*tabs);
    EXPECT_EQ(at(image, 25, 5), kPink);
    EXPECT_EQ(at(image, 75, 5), kPaleGreen);
    EXPECT_EQ(at(image, 120, 5), kPaleBlue);
    EXPECT_EQ(at(image, 189, 5), kPaleBlue);
    EXPECT_EQ(at(image, 191, 5), Color::white()); // the unselected looks end at 25 + 50 + 45 + 70
}

TEST_F(TabsFixture, TheLineRunsBesideTheTabsAtTheBottomAndNotUnderThem)
{
    tabs->setValue(1);
    const QImage image = editortest::grab(*tabs);
    const int h = tabs->height();
    const Color line = AppColors::LineUnderneathTabsColor();
    EXPECT_EQ(line, Color::fromRGB(0x77756F));
    // Drawn: pink 25..74, green 75..114, pale blue 115..184.
    EXPECT_EQ(at(image, 0, h - 1), line);
    EXPECT_EQ(at(image, 24, h - 1), line);
    EXPECT_EQ(at(image, 26, h - 1), line);           // the pen is 2 wide
    EXPECT_EQ(at(image, 28, h - 1), Color::white()); // under the tabs (whose pictures are 30 high)
    EXPECT_EQ(at(image, 150, h - 1), Color::white());
    EXPECT_EQ(at(image, 186, h - 1), line);
    EXPECT_EQ(at(image, 1183, h - 1), line);
    EXPECT_EQ(at(image, 600, h - 2), Color::white()); // one row: the pen's second row lies below the strip
    EXPECT_EQ(at(image, 80, 5), kGreen);
    editortest::compareWithReference(image, QStringLiteral("tabs-unequal"));
}

TEST(cCustomTabs, AStripWithoutTabsDrawsTwoLinesAndIgnoresClicks)
{
    clsMacColorPicker picker;
    AppColors::MacColorPicker = &picker;
    QWidget window;
    window.resize(400, 100);
    auto* tabs = new cCustomTabs(&window);
    tabs->setGeometry(0, 0, 400, 30);
    window.show();
    QSignalSpy change(tabs, &cCustomTabs::Change);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(change.count(), 0);
    const QImage image = editortest::grab(*tabs);
    for (int x : {0, 24, 25, 26, 399})
        EXPECT_EQ(at(image, x, 29), AppColors::LineUnderneathTabsColor()) << x;
    AppColors::MacColorPicker = nullptr;
}

TEST(cCustomTabs, AMissingPictureIsRefusedWhenAdded)
{
    cCustomTabs tabs;
    EXPECT_THROW(tabs.AddTab(nullptr, block(10, 10, kRed)), NilObjectException);
    EXPECT_THROW(tabs.AddTab(block(10, 10, kRed), nullptr), NilObjectException);
    EXPECT_EQ(tabs.TabCount(), 0);
    tabs.resize(100, 20);
    EXPECT_NO_THROW(editortest::grab(tabs));
}

TEST(cCustomTabs, TheEditorsThreeTabsMatchTheReference)
{
    clsMacColorPicker picker;
    AppColors::MacColorPicker = &picker;
    QWidget window;
    window.resize(1184, 100);
    auto* tabs = new cCustomTabs(&window);
    tabs->setGeometry(0, 0, 1184, 40);
    tabs->AddTab(TAB_Home(), TAB_Home_Inactive());
    tabs->AddTab(TAB_Edit(), TAB_Edit_Inactive());
    tabs->AddTab(TAB_Operator(), TAB_Operator_Inactive());
    tabs->setValue(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    editortest::compareWithReference(editortest::grab(*tabs), QStringLiteral("tabs-three"));
    AppColors::MacColorPicker = nullptr;
}
