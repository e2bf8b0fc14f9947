// Tests of the hidden conversion field.
#include "ControlFixture.h"

#include "FTEditField.h"

namespace {

using FTEditFieldTest = ControlFixture;

// Counts the calls to the FieldOpen hook, so the test can check that Event_Open reaches it exactly
// once.
class RecordingField : public FTEditField {
public:
    using FTEditField::FTEditField;
    int opened = 0;

protected:
    void FieldOpen() override { ++opened; }
};

TEST_F(FTEditFieldTest, OpensInEditViewWithSmallMarginsWhateverItsDesignValues)
{
    RecordingField field(&window);
    field.setGeometry(0, 0, 200, 100);
    EXPECT_EQ(field.Mode, FormattedText::Display_Mode::PageView);
    EXPECT_TRUE(field.AllowPictures());
    EXPECT_DOUBLE_EQ(field.EditViewPrintMargin, 0.5);
    // The left margin, the edit-view margin and the pilcrow flag are set before opening to show
    // that opening overrides them: afterwards the document's left and bottom margins are 0.06 and
    // pilcrows are off.
    field.LeftMargin = 2;
    field.EditViewMargin = 1;
    field.setShowPilcrows(true);
    field.Event_Open();
    EXPECT_TRUE(field.isEditViewMode());
    EXPECT_DOUBLE_EQ(field.getDoc()->getLeftMargin(), 0.06);
    EXPECT_DOUBLE_EQ(field.getDoc()->getBottomMargin(), 0.06);
    EXPECT_FALSE(field.ShowPilcrows());
    EXPECT_EQ(field.opened, 1);
    EXPECT_EQ(field.getHScrollbar(), nullptr);
    EXPECT_EQ(field.DefaultFont(), QStringLiteral("Arial"));
    EXPECT_EQ(field.DefaultFontSize(), 12);
}

} // namespace
