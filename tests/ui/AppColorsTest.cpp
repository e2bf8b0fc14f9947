// AppColors: every named colour, the roles bound to the base colours, all opaque.
#include "AppColors.h"

#include <gtest/gtest.h>

// Each accessor's colour must carry the listed 24-bit value and an alpha of 0, which the heading
// counts as opaque.
TEST(AppColors, EveryNameGivesItsColourOpaque)
{
    // One table entry per named colour: the name is only printed when a check fails, and the
    // colour field points at the static accessor.
    struct Row {
        const char* name;
        Color (*colour)();
        // Expected colour as 0xRRGGBB with no alpha bits, so rgb() must return the colour without
        // its alpha to compare equal.
        uint32_t rgb;
    } rows[] = {
        {"SelvaneLightPutty", &AppColors::SelvaneLightPutty, 0xE2DFD6},
        {"SelvaneOliveGreen", &AppColors::SelvaneOliveGreen, 0x77756F},
        {"SelvaneWhiteTab", &AppColors::SelvaneWhiteTab, 0xF0F0EE},
        {"SelvaneBackgroundDarkGreen", &AppColors::SelvaneBackgroundDarkGreen, 0x242D24},
        {"DefaultCueColor", &AppColors::DefaultCueColor, 0xEFEFED},
        {"DefaultScrollingTextBackground", &AppColors::DefaultScrollingTextBackground, 0x1B140B},
        {"DefaultScrollingTextColor", &AppColors::DefaultScrollingTextColor, 0xFFFFFF},
        {"EditorCursorColor", &AppColors::EditorCursorColor, 0x000000},
        {"EditorFramingLineColor", &AppColors::EditorFramingLineColor, 0xE2DFD6},
        {"LineUnderneathTabsColor", &AppColors::LineUnderneathTabsColor, 0x77756F},
        {"MainWindowDarkBackgroundColor", &AppColors::MainWindowDarkBackgroundColor, 0x242D25},
        {"MarkupColor1", &AppColors::MarkupColor1, 0x6B702E},
        {"MarkupColor2", &AppColors::MarkupColor2, 0xA36929},
        {"MarkupColor3", &AppColors::MarkupColor3, 0xA24827},
        {"MarkupColor4", &AppColors::MarkupColor4, 0x0B706C},
        {"SelvaneDialogBackgroundColor", &AppColors::SelvaneDialogBackgroundColor, 0xE2DFD6},
        {"ScriptsListBackgroundCellColor", &AppColors::ScriptsListBackgroundCellColor, 0xF0F0EE},
        {"ScriptsListTextForeColor", &AppColors::ScriptsListTextForeColor, 0x77756F},
        {"TimerRectBorderColor", &AppColors::TimerRectBorderColor, 0xE2DFD6},
        {"TimerRectFillColor", &AppColors::TimerRectFillColor, 0x242D24},
        {"TimerRectTextColor", &AppColors::TimerRectTextColor, 0xE2DFD6},
        {"ToolbarBackgroundUnderControlsColor", &AppColors::ToolbarBackgroundUnderControlsColor, 0xF0F0EE},
        {"ToolbarScrollTimePromptBarBackColor", &AppColors::ToolbarScrollTimePromptBarBackColor, 0x646567},
        {"ToolbarScrollTimePromptBarSliderBackColor", &AppColors::ToolbarScrollTimePromptBarSliderBackColor,
         0x646567},
    };
    // Role colours repeat the base values. For example, EditorFramingLineColor,
    // TimerRectBorderColor and SelvaneDialogBackgroundColor all expect 0xE2DFD6, the value of
    // SelvaneLightPutty.
    for (const Row& r : rows) {
        EXPECT_EQ(r.colour().rgb(), r.rgb) << r.name;
        // The accessor is called a second time here, so each call must give the same colour.
        EXPECT_EQ(r.colour().alpha(), 0) << r.name;
    }
    // Near-equal colours stay apart.
    EXPECT_NE(AppColors::MainWindowDarkBackgroundColor(), AppColors::SelvaneBackgroundDarkGreen());
    // MainWindowDarkBackgroundColor (0x242D25) differs from SelvaneBackgroundDarkGreen (0x242D24)
    // only by 1 in blue. DefaultCueColor (0xEFEFED) differs from SelvaneWhiteTab (0xF0F0EE) by 1
    // in each channel, so equality must compare every channel.
    EXPECT_NE(AppColors::DefaultCueColor(), AppColors::SelvaneWhiteTab());
}
