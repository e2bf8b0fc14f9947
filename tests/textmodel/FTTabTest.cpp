// Tests of tab items: text, length, clone, leader examples, width to the stop, RTF, leaders and decorations.
#include "FTTab.h"

#include "FakeControl.h"
#include "RTFWriter.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

using Leader = FTTab::Tab_Leader_Type;

TEST(FTTab, IsOneTabCharacter)
{
    FakeControl control;
    FTTab tab(&control, true);
    EXPECT_GT(tab.getId(), 0);
    EXPECT_EQ(tab.getLength(), 1);
    EXPECT_EQ(tab.getText(true), U"\t");
    EXPECT_EQ(tab.getText(false), U"\t");
    EXPECT_EQ(tab.getText(1, 1), U" ");
    EXPECT_EQ(tab.seekEndPosition(1, 0), 1);
    EXPECT_EQ(tab.Leader, Leader::None);
    EXPECT_EQ(tab.tabPosition, 0);
}

TEST(FTTab, CloneIsANewTabWithTheSameIdentifierAndFields)
{
    // Sharing one tab between two paragraphs let one paragraph's layout move the other's tab.
    FakeControl control;
    auto tab = std::make_shared<FTTab>(&control, true);
    tab->Leader = Leader::Dots;
    tab->setTabPosition(1.5);
    tab->underline = true;
    tab->setPosition(4);

    const auto copy = std::dynamic_pointer_cast<FTTab>(tab->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, tab);
    EXPECT_EQ(copy->getId(), tab->getId());
    EXPECT_EQ(copy->Leader, Leader::Dots);
    EXPECT_EQ(copy->tabPosition, 1.5);
    EXPECT_TRUE(copy->underline);
    EXPECT_EQ(copy->getStartPosition(), 4);

    copy->setTabPosition(3);
    EXPECT_EQ(tab->tabPosition, 1.5);
}

TEST(FTTab, LeaderExamples)
{
    const std::pair<int64_t, QString> cases[] = {
        {0, QStringLiteral("None")},
        {1, QStringLiteral("..........")},
        {2, QStringLiteral("_______")},
        {3, QStringLiteral("------")},
        {4, QString(10, QChar(0x00B7))},
        {5, QString()},
        {-1, QString()},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FTTab::GetTabLeaderExample(Leader(value)), text) << value;
        if (!text.isEmpty()) {
            EXPECT_EQ(FTTab::GetTabLeaderFromText(text), Leader(value)) << value;
        }
    }
    EXPECT_EQ(FTTab::GetTabLeaderFromText(QStringLiteral("none")), Leader::None);
    EXPECT_EQ(FTTab::GetTabLeaderFromText(QStringLiteral(".........")), Leader::None); // nine dots
    EXPECT_EQ(FTTab::GetTabLeaderFromText(QStringLiteral("dots")), Leader::None);
}

TEST(FTTab, WidthRunsFromItsStartToTheStop)
{
    struct Case {
        double ppi, contextScale, tabPosition, scale, x;
        double width;
    };
    const Case cases[] = {
        {72, 1, 1.0, 1, 0, 72},      {72, 1, 1.0, 1, 30, 42},     {72, 1, 1.0, 2, 30, 114},
        {144, 2, 0.5, 1, 10.5, 26},  {72, 1, 0.5, 1, 40, -4},     {96, 1, 1.0, 1, 0.2, 96},
    };
    for (const Case& c : cases) {
        FakeControl control;
        control.document.monitorPixelsPerInch = c.ppi;
        control.contextScale = c.contextScale;
        FTTab tab(&control, false);
        tab.setTabPosition(c.tabPosition);
        EXPECT_EQ(tab.getWidth(c.scale, c.x), c.width) << c.tabPosition << " " << c.x;
        EXPECT_EQ(tab.getWidth(1, 1, c.scale, c.x), c.width);
    }
}

TEST(FTTab, RtfIsOneGroupWithTheTabCharacter)
{
    FakeControl control;
    FTTab tab(&control, false);
    tab.underline = true;
    RTFWriter writer;
    writer.newParagraph();
    tab.getRTF(&writer);
    EXPECT_FALSE(writer.getContext().underline); // the group is closed again
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\t"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\ul"))) << rtf.toStdString();
}
