// Every application setting's typed accessor with its key and default, its reset, and the notice to
// open windows that settings changed.
#pragma once

#include "Color.h"
#include "IMetalDeviceProbe.h"
#include "PrompterPointerType.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class mPreferences {
public:
    mPreferences() = delete;

    static double Acceleration();
    static bool Bold();
    static int64_t ChangeCase();
    static bool CheckUpdatesAtStartup();
    static bool ContinuousLoop();
    static Color CueColor();
    static QString CustomStandbyImageData();
    static QString CustomStandbyImageName();
    static bool CustomStandbyImageUse();
    static bool DualScreenMode();
    // None while the stored width or height is 0; a negative size still gives a rectangle.
    static std::optional<QRect> FloatingTalentBounds();
    // None stores four zeros.
    static void setFloatingTalentBounds(const std::optional<QRect>& bounds);
    static double FloatingTalentTransparency();
    static QString FontName();
    static int64_t FontSize();
    static bool FullScreenMode();
    static bool HorizontalMirror();
    static bool Italic();
    // A stored (or missing) 0 reads as 0.5, the speed prompting starts at.
    static double LastSpeed();
    static double LineSpacing();
    // Defaults to whether a Metal device exists; a stored value wins.
    static bool Metal();
    static bool OpenGL();
    static double OverallSpeed();
    static Color PrompterBackgroundColor();
    // Arrow when the stored integer is above 0, else None.
    static PrompterPointerType PrompterCue();
    static int64_t PrompterFontSize();
    static int64_t PrompterMargin();
    static Color PrompterTextColor();
    static bool ShowProgress();
    static bool ShowTimeElapsed();
    static bool ShowTimer();
    static bool ShowTimeRemaining();
    static QString SoftwareUpdateLastCheck();
    static bool Strikethrough();
    static bool Underline();
    static bool VerticalMirror();

    // Writes every setting's reset value to the store (not "SoftwareUpdateLastCheck"); saves nothing.
    static void ResetToDefault();
    // Tells every open window that settings changed: prompter windows reload, editor windows follow.
    // An exception of a window ends the walk and reaches the caller.
    static void Update();

    // The default cue marker colour, the one definition of it: the interface's named colour of that name
    // (AppColors::DefaultCueColor) returns this value.
    static constexpr Color DefaultCueColor = Color::fromRGB(0xEFEFED);

    // Whether the installed probe finds a Metal device; false before one is installed.
    static bool MetalDeviceExists();
    // The drawing layer installs its probe; until then there is no Metal device.
    static void setMetalDeviceProbe(std::shared_ptr<IMetalDeviceProbe> probe);
};
