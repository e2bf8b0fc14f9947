// Tests of dual-screen mode: both settings must be on.
#include "mPrompter.h"

#include "QRT_Preferences.h"

#include <gtest/gtest.h>

TEST(mPrompter, DualScreenModeNeedsDualScreenAndFullScreen)
{
    struct Case {
        bool dual, full, expected;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::setBooleanValue(QStringLiteral("DualScreenMode"), c.dual);
        QRT_Preferences::setBooleanValue(QStringLiteral("FullScreenMode"), c.full);
        EXPECT_EQ(mPrompter::DualScreenMode(), c.expected) << c.dual << " " << c.full;
    }
    // Both default to on.
    QRT_Preferences::setMyDict(nullptr);
    EXPECT_TRUE(mPrompter::DualScreenMode());
}
