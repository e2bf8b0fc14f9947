// The interface's named colours: four base colours and the roles bound to them, set in one place.
#pragma once

#include "Color.h"
#include "mPreferences.h"

#include <QPointer>

class clsMacColorPicker;

// Role colours that are defined as another name return that name's colour, so changing a base colour
// changes every role bound to it. Every colour is opaque.
class AppColors {
public:
    // Base colours.
    static Color SelvaneLightPutty() { return Color::fromRGB(0xE2DFD6); }
    static Color SelvaneOliveGreen() { return Color::fromRGB(0x77756F); }
    static Color SelvaneWhiteTab() { return Color::fromRGB(0xF0F0EE); }
    static Color SelvaneBackgroundDarkGreen() { return Color::fromRGB(0x242D24); }

    // Role colours.
    // The cue marker's default belongs to its setting, which the settings module below this library
    // defines; the palette hands out that one value.
    static Color DefaultCueColor() { return mPreferences::DefaultCueColor; }
    static Color DefaultScrollingTextBackground() { return Color::fromRGB(0x1B140B); }
    static Color DefaultScrollingTextColor() { return Color::fromRGB(0xFFFFFF); }
    static Color EditorCursorColor() { return Color::fromRGB(0x000000); }
    static Color EditorFramingLineColor() { return SelvaneLightPutty(); }
    static Color LineUnderneathTabsColor() { return SelvaneOliveGreen(); }
    static Color MainWindowDarkBackgroundColor() { return Color::fromRGB(0x242D25); }
    static Color MarkupColor1() { return mPreferences::DefaultMarkupColors[0]; }
    static Color MarkupColor2() { return mPreferences::DefaultMarkupColors[1]; }
    static Color MarkupColor3() { return mPreferences::DefaultMarkupColors[2]; }
    static Color MarkupColor4() { return mPreferences::DefaultMarkupColors[3]; }
    static Color SelvaneDialogBackgroundColor() { return SelvaneLightPutty(); }
    static Color ScriptsListBackgroundCellColor() { return SelvaneWhiteTab(); }
    static Color ScriptsListTextForeColor() { return SelvaneOliveGreen(); }
    static Color TimerRectBorderColor() { return SelvaneLightPutty(); }
    static Color TimerRectFillColor() { return SelvaneBackgroundDarkGreen(); }
    static Color TimerRectTextColor() { return SelvaneLightPutty(); }
    static Color ToolbarBackgroundUnderControlsColor() { return SelvaneWhiteTab(); }
    static Color ToolbarScrollTimePromptBarBackColor() { return Color::fromRGB(0x646567); }
    static Color ToolbarScrollTimePromptBarSliderBackColor() { return ToolbarScrollTimePromptBarBackColor(); }

    // The program's one colour panel, set once at start-up by the application (which owns it); every
    // colour button finds it here. None before start-up has made it, and after it is gone.
    static inline QPointer<clsMacColorPicker> MacColorPicker;
};
