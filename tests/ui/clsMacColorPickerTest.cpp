// The colour panel: where it opens, how a second request takes it over, and what reaches the delegate.
#include "clsMacColorPicker.h"
#include "clsNSColorPanelMBS.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// The arguments are, in order, the parent's x, width and height, the parent frame's top and the
// panel frame's height, which is the order the second test passes them in; these inputs must give
// exactly (710, 430).
TEST(clsMacColorPicker, PanelOpensBesideItsParentByTheFormula)
{
    const QPointF at = clsMacColorPicker::PanelPosition(100, 600, 400, 300.0, 250.0);
    EXPECT_EQ(at, QPointF(710, 430));
}

TEST(clsMacColorPicker, ASecondRequestKeepsThePlaceAndTakesThePanelOver)
{
    QWidget parent;
    parent.setGeometry(100, 300, 600, 400);
    parent.show();
    // The window must be exposed before the test reads its geometry and frame geometry, which feed
    // the expected panel position.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    clsMacColorPicker picker;
    std::vector<std::pair<QString, Color>> first, second;

    picker.ShowColorPicker(&parent, QStringLiteral("Cue Color"), Color(10, 20, 30),
                           [&](const QString& tag, Color c) { first.emplace_back(tag, c); },
                           QStringLiteral("Cue colour"), false);
    // The picker hands out the same panel object for its whole life, so this pointer stays valid
    // after the second request.
    clsNSColorPanelMBS* panel = picker.panel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isModal());
    EXPECT_EQ(panel->windowTitle(), "Cue colour");
    // Opening the panel on the start colour must not call the delegate.
    EXPECT_TRUE(first.empty()) << "the start colour is no change";
    const QPointF expected = clsMacColorPicker::PanelPosition(
        parent.geometry().x(), parent.width(), parent.height(), parent.frameGeometry().y(),
        panel->frameGeometry().height());
    // Only the x coordinate is checked, and the expected value is truncated to an int before the
    // comparison.
    EXPECT_EQ(panel->pos().x(), int(expected.x()));

    // Setting the colour in code reaches the delegate with the tag from the request, not with the
    // panel title.
    panel->setCurrentColor(QColor(1, 2, 3));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, "Cue Color");
    EXPECT_EQ(first[0].second, Color(1, 2, 3));

    // The user moves the panel; a second request re-targets it without moving it or changing the title.
    panel->move(50, 60);
    const QPoint moved = panel->pos();
    // An empty title with a second delegate: the panel keeps its old title, and from now on only
    // the new delegate is called.
    picker.ShowColorPicker(&parent, QStringLiteral("Color #2"), Color(0, 0, 0),
                           [&](const QString& tag, Color c) { second.emplace_back(tag, c); }, QString(), false);
    EXPECT_EQ(panel->pos(), moved);
    EXPECT_EQ(panel->windowTitle(), "Cue colour");
    panel->setCurrentColor(QColor(4, 5, 6));
    EXPECT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].first, "Color #2");

    picker.CloseColorPicker();
    EXPECT_FALSE(panel->isVisible());
    // A second close on a panel that is already hidden must be harmless.
    picker.CloseColorPicker(); // already closed: nothing happens
    EXPECT_FALSE(panel->isVisible());
}
