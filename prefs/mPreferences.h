// Every application setting's typed accessor with its key and default, its reset, and the notice to
// open windows that settings changed.
#pragma once

#include "Color.h"
#include "IMetalDeviceProbe.h"
#include "PrompterPointerType.h"

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// Each setting's key is spelt once, in mPreferences.cpp; everything else reads and writes it through the
// getter and the setter beside it. A setter writes the store in memory only.
class mPreferences {
public:
    mPreferences() = delete;

    static double Acceleration();
    static void setAcceleration(double value);
    static bool Bold();
    static void setBold(bool value);
    static int64_t ChangeCase();
    static void setChangeCase(int64_t value);
    static bool CheckUpdatesAtStartup();
    static void setCheckUpdatesAtStartup(bool value);
    static bool ContinuousLoop();
    static void setContinuousLoop(bool value);
    static Color CueColor();
    static void setCueColor(const Color& value);
    static QString CustomStandbyImageData();
    static void setCustomStandbyImageData(const QString& value);
    static QString CustomStandbyImageName();
    static void setCustomStandbyImageName(const QString& value);
    static bool CustomStandbyImageUse();
    static void setCustomStandbyImageUse(bool value);
    static bool DualScreenMode();
    static void setDualScreenMode(bool value);
    // None while the stored width or height is 0; a negative size still gives a rectangle.
    static std::optional<QRect> FloatingTalentBounds();
    // None stores four zeros.
    static void setFloatingTalentBounds(const std::optional<QRect>& bounds);
    static double FloatingTalentTransparency();
    static void setFloatingTalentTransparency(double value);
    static QString FontName();
    static void setFontName(const QString& value);
    static int64_t FontSize();
    static void setFontSize(int64_t value);
    // The stored font name and size with no default of their own (empty, 0): the editor's toolbar shows
    // what is stored, never a made-up font.
    static QString StoredFontName();
    static int64_t StoredFontSize();
    static bool FullScreenMode();
    static void setFullScreenMode(bool value);
    static bool HorizontalMirror();
    static void setHorizontalMirror(bool value);
    static bool Italic();
    static void setItalic(bool value);
    // A stored (or missing) 0 reads as 0.5, the speed prompting starts at.
    static double LastSpeed();
    static void setLastSpeed(double value);
    static double LineSpacing();
    static void setLineSpacing(double value);
    // Defaults to whether a Metal device exists; a stored value wins.
    static bool Metal();
    static void setMetal(bool value);
    static bool OpenGL();
    static void setOpenGL(bool value);
    static double OverallSpeed();
    static void setOverallSpeed(double value);
    static Color PrompterBackgroundColor();
    static void setPrompterBackgroundColor(const Color& value);
    // Arrow when the stored integer is above 0, else None.
    static PrompterPointerType PrompterCue();
    static void setPrompterCue(PrompterPointerType value);
    static int64_t PrompterFontSize();
    static void setPrompterFontSize(int64_t value);
    static int64_t PrompterMargin();
    static void setPrompterMargin(int64_t value);
    static Color PrompterTextColor();
    static void setPrompterTextColor(const Color& value);
    static bool ShowProgress();
    static void setShowProgress(bool value);
    static bool ShowTimeElapsed();
    static void setShowTimeElapsed(bool value);
    static bool ShowTimer();
    static void setShowTimer(bool value);
    static bool ShowTimeRemaining();
    static void setShowTimeRemaining(bool value);
    static QString SoftwareUpdateLastCheck();
    static void setSoftwareUpdateLastCheck(const QString& value);
    static bool Strikethrough();
    static void setStrikethrough(bool value);
    static bool Underline();
    static void setUnderline(bool value);
    static bool VerticalMirror();
    static void setVerticalMirror(bool value);

    // --- settings of the editor and the program ---
    // The four markup colours, `which` from 1 to 4; the defaults are DefaultMarkupColors.
    static Color MarkupColor(int which);
    static void setMarkupColor(int which, const Color& value);
    // Whether the editor checks spelling as the user types; on by default.
    static bool SpellCheckEnabled();
    static void setSpellCheckEnabled(bool value);
    // "No" until the first run of this version has written its values ("Done").
    static QString FirstOV6Run();
    static void setFirstOV6Run(const QString& value);
    // When a reply of the update server was last accepted; empty before the first.
    static QString LastUpdateCheck();
    static void setLastUpdateCheck(const QString& value);
    // The recently used fonts, `position` from 1; empty where none is stored.
    static QString RecentFont(int position);
    static void setRecentFont(int position, const QString& name);
    // The recent files' stored references, `index` from 0; empty where none is stored.
    static QString RecentFile(int index);
    static void setRecentFile(int index, const QString& reference);
    // The prompter's key and mouse bindings, by the action's word ("Pause"); `fallback` where none is stored.
    static int64_t KeyCode(const QString& action, int64_t fallback);
    static void setKeyCode(const QString& action, int64_t code);
    static int64_t MouseCode(const QString& action, int64_t fallback);
    static void setMouseCode(const QString& action, int64_t code);

    // Writes every setting's reset value to the store (not "SoftwareUpdateLastCheck"); saves nothing.
    static void ResetToDefault();
    // Tells every open window that settings changed: prompter windows reload, editor windows follow.
    // An exception of a window ends the walk and reaches the caller.
    static void Update();

    // The default cue marker colour, the one definition of it: the interface's named colour of that name
    // (AppColors::DefaultCueColor) returns this value.
    static constexpr Color DefaultCueColor = Color::fromRGB(0xEFEFED);
    // The default markup colours, 1 to 4 in order; the interface's named colours return these.
    static constexpr std::array<Color, 4> DefaultMarkupColors = {Color::fromRGB(0x6B702E), Color::fromRGB(0xA36929),
                                                                 Color::fromRGB(0xA24827), Color::fromRGB(0x0B706C)};

    // Whether the installed probe finds a Metal device; false before one is installed.
    static bool MetalDeviceExists();
    // The drawing layer installs its probe; until then there is no Metal device.
    static void setMetalDeviceProbe(std::shared_ptr<IMetalDeviceProbe> probe);
};
