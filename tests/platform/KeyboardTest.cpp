// Tests of the keyboard state: scopes replace the live keyboard and nest.
#include "Keyboard.h"

#include <gtest/gtest.h>

TEST(KeyboardTest, ScopesHoldKeysAndRestoreTheOuterState)
{
    // Outside any scope no ordinary key reads as down.
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Keyboard::kLeftArrow));
    {
        Keyboard::Scope outer(Keyboard::State{true, false, true, {Keyboard::kLeftArrow}});
        EXPECT_TRUE(Keyboard::AsyncShiftKey());
        EXPECT_TRUE(Keyboard::AsyncCommandKey());
        EXPECT_FALSE(Keyboard::AsyncOptionKey());
        EXPECT_TRUE(Keyboard::AsyncKeyDown(Keyboard::kLeftArrow));
        EXPECT_FALSE(Keyboard::AsyncKeyDown(Keyboard::kRightArrow));
        {
            Keyboard::Scope inner(Keyboard::State{false, true, false, {}});
            EXPECT_FALSE(Keyboard::AsyncShiftKey());
            EXPECT_TRUE(Keyboard::AsyncOptionKey());
            EXPECT_FALSE(Keyboard::AsyncKeyDown(Keyboard::kLeftArrow));
        }
        EXPECT_TRUE(Keyboard::AsyncShiftKey());
        EXPECT_TRUE(Keyboard::AsyncKeyDown(Keyboard::kLeftArrow));
    }
    EXPECT_FALSE(Keyboard::AsyncKeyDown(Keyboard::kLeftArrow));
}
