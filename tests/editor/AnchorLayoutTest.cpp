// The anchors: each control keeps its distances to the edges it is anchored to as its parent resizes,
// and a control moved by code keeps its new distances.
#include "AnchorLayout.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

constexpr int L = AnchorLayout::Left;
constexpr int T = AnchorLayout::Top;
constexpr int R = AnchorLayout::Right;
constexpr int B = AnchorLayout::Bottom;

} // namespace

TEST(AnchorLayout, ControlsKeepTheirDistancesToTheirAnchoredEdges)
{
    struct Case {
        const char* name;
        int anchors;
        QRect after; // in a 400 × 300 parent, from (10, 20, 100 × 50) in 300 × 200
    };
    const std::vector<Case> cases{
        {"left top", L | T, QRect(10, 20, 100, 50)},
        {"top right", T | R, QRect(110, 20, 100, 50)},
        {"left top right", L | T | R, QRect(10, 20, 200, 50)},
        {"all four", L | T | R | B, QRect(10, 20, 200, 150)},
        {"top right bottom", T | R | B, QRect(110, 20, 100, 150)},
        {"bottom only", B, QRect(10, 120, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(300, 200);
        auto* child = new QWidget(&parent);
        child->setGeometry(10, 20, 100, 50);
        AnchorLayout anchors(&parent);
        anchors.add(child, c.anchors);
        parent.show();
        parent.resize(400, 300);
        EXPECT_EQ(child->geometry(), c.after);
    }
}

TEST(AnchorLayout, AControlMovedByCodeKeepsItsNewDistancesAndHiddenParentsFollowOnRequest)
{
    QWidget parent;
    parent.resize(300, 200);
    auto* child = new QWidget(&parent);
    child->setGeometry(10, 20, 100, 50);
    AnchorLayout anchors(&parent);
    anchors.add(child, L | T | R);
    parent.show();
    child->resize(80, 50); // now 210 from the right edge
    parent.resize(400, 200);
    EXPECT_EQ(child->geometry(), QRect(10, 20, 180, 50));

    // A hidden parent hears of its new size only when shown: applyAll lays it out at once.
    parent.hide();
    parent.resize(500, 200);
    anchors.applyAll();
    EXPECT_EQ(child->width(), 280);
}
