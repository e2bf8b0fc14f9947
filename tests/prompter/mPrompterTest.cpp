// Tests of dual-screen mode: both settings must be on; the talent screen is the first one the operator is not on.
#include "mPrompter.h"

#include "QRT_Preferences.h"
#include "ScreenHB.h"

#include <QWidget>
#include <algorithm>

#include <gtest/gtest.h>

TEST(mPrompter, DualScreenModeNeedsDualScreenAndFullScreen)
{
    struct Case {
        bool dual, full, expected;
    };
    // All four combinations are covered; only both settings on gives dual-screen mode.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        // The dictionary is cleared so that only this case's two values are stored.
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::setBooleanValue(QStringLiteral("DualScreenMode"), c.dual);
        QRT_Preferences::setBooleanValue(QStringLiteral("FullScreenMode"), c.full);
        EXPECT_EQ(mPrompter::DualScreenMode(), c.expected) << c.dual << " " << c.full;
    }
    // Both default to on.
    QRT_Preferences::setMyDict(nullptr);
    EXPECT_TRUE(mPrompter::DualScreenMode());
}

TEST(mPrompter, FindScreensPicksTheTalentScreen)
{
    struct Case {
        int screens;
        int editorOn; // −1: no window
        bool found;
        int64_t operatorScreen, talentScreen;
    };
    // Screens sit side by side, 1920 points wide, and the editor is placed 100 points into screen
    // editorOn. With the editor on screen 2 of 3, the talent screen is 0. One screen, or no
    // window, fails and leaves 0 in both outputs.
    const Case cases[] = {
        {1, 0, false, 0, 0}, {2, 0, true, 0, 1}, {2, 1, true, 1, 0}, {3, 2, true, 2, 0}, {3, 1, true, 1, 0},
        {2, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<ScreenHB> screens;
        for (int i = 0; i < c.screens; ++i)
            screens.emplace_back(QRect(i * 1920, 0, 1920, 1080), 1.0);
        ScreenHB::SetScreens(screens);
        QWidget editor;
        editor.setGeometry(std::max(c.editorOn, 0) * 1920 + 100, 100, 800, 600);
        // No case expects 7, so every output proves it was written, even when the search fails.
        int64_t op = 7, talent = 7;
        EXPECT_EQ(mPrompter::FindScreens(c.editorOn < 0 ? nullptr : &editor, op, talent), c.found) << c.screens;
        EXPECT_EQ(op, c.operatorScreen) << c.screens << " " << c.editorOn;
        EXPECT_EQ(talent, c.talentScreen) << c.screens << " " << c.editorOn;
    }
    ScreenHB::SetScreens(std::nullopt);
}
