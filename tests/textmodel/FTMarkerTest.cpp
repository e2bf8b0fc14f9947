// Tests of markers: zero length, no size, and a clone that is a new empty marker.
#include "FTMarker.h"

#include "FakeControl.h"

#include <gtest/gtest.h>

TEST(FTMarker, LengthZeroAndCloneIsANewEmptyMarker)
{
    FakeControl control;
    auto marker = std::make_shared<FTMarker>(&control, 2);
    marker->setPosition(7);
    EXPECT_EQ(marker->getLength(), 0);
    EXPECT_EQ(marker->getId(), 0);
    EXPECT_EQ(marker->getWidth(1.0, 0), 0);
    EXPECT_EQ(marker->getHeight(1.0), 0);

    const auto copy = std::dynamic_pointer_cast<FTMarker>(marker->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, marker);
    EXPECT_EQ(copy->getId(), 0);
    EXPECT_EQ(copy->getStartPosition(), 0);
    EXPECT_EQ(copy->parentControl, &control);
}
