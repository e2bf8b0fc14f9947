// The Font menu's items: their text, their enabling left to the editor, and their choice handed to the
// application's hook.
#include "clsFontMenuItem.h"

#include "EditorHooks.h"
#include "OrvelaMenuBar.h"

#include <gtest/gtest.h>

TEST(clsFontMenuItem, ChoosingAnItemAppliesItsFontThroughTheHook)
{
    clsFontMenuItem item(QStringLiteral("Fish & Chips"));
    EXPECT_EQ(item.text(), "Fish && Chips");
    EXPECT_FALSE(item.autoEnabled());

    // Without an application nothing happens.
    EditorHooks::Reset();
    EXPECT_FALSE(item.Event_Action());

    std::vector<QString> applied;
    EditorHooks::setFormatFontAction([&](const QString& name) { applied.push_back(name); });
    item.trigger();
    EXPECT_EQ(applied, std::vector<QString>{"Fish & Chips"});
    EditorHooks::Reset();
}
