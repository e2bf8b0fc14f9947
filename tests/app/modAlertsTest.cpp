// Tests of the two ready-made dialogs.
#include "AppTestSupport.h"
#include "modAlerts.h"

#include <QWidget>
#include <gtest/gtest.h>

using Button = MessageDialogService::Button;
using Icon = MessageDialogService::Icon;

// Each case scripts one press in the scope's dialog service and checks the number Alert returns
// for it: Action gives 1, Cancel 2, Alternate 3, and a dialog closed without any button 0. The
// type argument 2 is expected to pick the Caution icon.
TEST(modAlertsTest, AlertAnswersTheButtonThatClosedIt)
{
    const struct {
        Button pressed;
        int64_t answer;
    } cases[] = {{Button::Action, 1}, {Button::Alternate, 3}, {Button::Cancel, 2}, {Button::Closed, 0}};
    for (const auto& c : cases) {
        // A new scope is made on each pass, so shown.at(0) is this case's dialog and answers holds
        // only this case's press.
        apptest::DialogScope scope;
        scope.dialogs->answers.push_back(c.pressed);
        EXPECT_EQ(modAlerts::Alert(2, QStringLiteral("m"), QStringLiteral("e"), QStringLiteral("One"),
                                   QStringLiteral("Two"), QStringLiteral("Three")),
                  c.answer);
        const auto& r = scope.dialogs->shown.at(0);
        EXPECT_EQ(r.icon, Icon::Caution);
        EXPECT_EQ(r.message, QStringLiteral("m"));
        EXPECT_EQ(r.explanation, QStringLiteral("e"));
        EXPECT_EQ(r.actionCaption, QStringLiteral("One"));
        EXPECT_EQ(r.cancelCaption, QStringLiteral("Two"));
        EXPECT_EQ(r.alternateCaption, QStringLiteral("Three"));
        // No parent was passed, so the recorded dialog has none.
        EXPECT_EQ(r.parent, nullptr);
    }
}

TEST(modAlertsTest, ButtonsShowOnlyWithACaptionAndTheIconFollowsTheType)
{
    apptest::DialogScope scope;
    // Only argument 6: buttons 1 and 3.
    modAlerts::Alert(3, QString(), QString(), QStringLiteral("Go"), QString(), QStringLiteral("Other"));
    // An empty argument 4 still shows the action button.
    modAlerts::Alert(7, QString(), QString(), QString(), QString(), QString());
    // The third alert passes a parent and type 0 and has a non-empty argument 5, so it is expected
    // to show Cancel, use the Stop icon and keep the parent.
    QWidget parent;
    modAlerts::Alert(0, QString(), QString(), QStringLiteral("OK"), QStringLiteral("No"), QString(), &parent);
    const auto& shown = scope.dialogs->shown;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(shown[0].cancelVisible);
    EXPECT_TRUE(shown[0].alternateVisible);
    EXPECT_EQ(shown[0].icon, Icon::None);
    // The action button keeps the empty caption; no default caption is put in its place.
    EXPECT_EQ(shown[1].actionCaption, QString());
    EXPECT_FALSE(shown[1].cancelVisible);
    EXPECT_FALSE(shown[1].alternateVisible);
    EXPECT_EQ(shown[1].icon, Icon::Default);
    EXPECT_TRUE(shown[2].cancelVisible);
    EXPECT_EQ(shown[2].icon, Icon::Stop);
    EXPECT_EQ(shown[2].parent, &parent);
}

TEST(modAlertsTest, MessageBoxIsANoteWithOK)
{
    apptest::DialogScope scope;
    // The first argument becomes the message and the second the explanation.
    modAlerts::MessageBox(QStringLiteral("Error"), QStringLiteral("Error saving Error report"));
    ASSERT_EQ(scope.dialogs->shown.size(), 1u);
    const auto& r = scope.dialogs->shown[0];
    EXPECT_EQ(r.icon, Icon::Note);
    EXPECT_EQ(r.actionCaption, QStringLiteral("OK"));
    EXPECT_FALSE(r.cancelVisible);
    EXPECT_FALSE(r.alternateVisible);
    EXPECT_EQ(r.message, QStringLiteral("Error"));
    EXPECT_EQ(r.explanation, QStringLiteral("Error saving Error report"));
}
