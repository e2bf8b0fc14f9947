// The application settings over the preference store.
#include "mPreferences.h"

#include "IPrompterWindowReload.h"
#include "IScriptEditorPreferences.h"
#include "QRT_Preferences.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <mutex>

namespace {

const QString kBoundsWidth = QStringLiteral("FloatingTalentBounds_Width");
const QString kBoundsHeight = QStringLiteral("FloatingTalentBounds_Height");
const QString kBoundsLeft = QStringLiteral("FloatingTalentBounds_Left");
const QString kBoundsTop = QStringLiteral("FloatingTalentBounds_Top");
const QString kDefaultFont = QStringLiteral("Times New Roman");
constexpr Color kDefaultBackground = Color::fromRGB(0x000000);
constexpr Color kDefaultTextColor = Color::fromRGB(0xC0C0C0);

std::mutex g_probeMutex;
std::shared_ptr<IMetalDeviceProbe> g_probe;

bool metalDeviceExists()
{
    std::shared_ptr<IMetalDeviceProbe> probe;
    {
        std::lock_guard lock(g_probeMutex);
        probe = g_probe;
    }
    return probe && probe->HasMetalDevice();
}

int clampToInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

double mPreferences::Acceleration() { return QRT_Preferences::DoubleValue(QStringLiteral("Acceleration"), 0.15); }
bool mPreferences::Bold() { return QRT_Preferences::BooleanValue(QStringLiteral("StyleBold"), false); }
int64_t mPreferences::ChangeCase() { return QRT_Preferences::IntegerValue(QStringLiteral("ChangeCase"), 0); }
bool mPreferences::CheckUpdatesAtStartup() { return QRT_Preferences::BooleanValue(QStringLiteral("CheckUpdatesAtStartup"), true); }
bool mPreferences::ContinuousLoop() { return QRT_Preferences::BooleanValue(QStringLiteral("ContinuousLoop"), false); }
Color mPreferences::CueColor() { return QRT_Preferences::ColorValue(QStringLiteral("CueColor"), DefaultCueColor); }
QString mPreferences::CustomStandbyImageData() { return QRT_Preferences::StringValue(QStringLiteral("CustomStandbyImageData"), QString()); }
QString mPreferences::CustomStandbyImageName() { return QRT_Preferences::StringValue(QStringLiteral("CustomStandbyImageName"), QString()); }
bool mPreferences::CustomStandbyImageUse() { return QRT_Preferences::BooleanValue(QStringLiteral("CustomStandbyImageUse"), false); }
bool mPreferences::DualScreenMode() { return QRT_Preferences::BooleanValue(QStringLiteral("DualScreenMode"), true); }
double mPreferences::FloatingTalentTransparency() { return QRT_Preferences::DoubleValue(QStringLiteral("FloatingTalentTransparency"), 0.0); }
QString mPreferences::FontName() { return QRT_Preferences::StringValue(QStringLiteral("StyleFont"), kDefaultFont); }
int64_t mPreferences::FontSize() { return QRT_Preferences::IntegerValue(QStringLiteral("StyleTextSize"), 12); }
bool mPreferences::FullScreenMode() { return QRT_Preferences::BooleanValue(QStringLiteral("FullScreenMode"), true); }
bool mPreferences::HorizontalMirror() { return QRT_Preferences::BooleanValue(QStringLiteral("HorizontalMirror"), true); }
bool mPreferences::Italic() { return QRT_Preferences::BooleanValue(QStringLiteral("StyleItalic"), false); }
double mPreferences::LineSpacing() { return QRT_Preferences::DoubleValue(QStringLiteral("LineSpacing"), 1.0); }
bool mPreferences::OpenGL() { return QRT_Preferences::BooleanValue(QStringLiteral("OpenGL"), true); }
double mPreferences::OverallSpeed() { return QRT_Preferences::DoubleValue(QStringLiteral("OverallSpeed"), 0.15); }
Color mPreferences::PrompterBackgroundColor() { return QRT_Preferences::ColorValue(QStringLiteral("BackgroundColor"), kDefaultBackground); }
int64_t mPreferences::PrompterFontSize() { return QRT_Preferences::IntegerValue(QStringLiteral("PrompterFontSize"), 100); }
int64_t mPreferences::PrompterMargin() { return QRT_Preferences::IntegerValue(QStringLiteral("PrompterMargin"), 30); }
Color mPreferences::PrompterTextColor() { return QRT_Preferences::ColorValue(QStringLiteral("StyleColor"), kDefaultTextColor); }
bool mPreferences::ShowProgress() { return QRT_Preferences::BooleanValue(QStringLiteral("ShowProgress"), false); }
bool mPreferences::ShowTimeElapsed() { return QRT_Preferences::BooleanValue(QStringLiteral("ShowTimeElapsed"), false); }
bool mPreferences::ShowTimer() { return QRT_Preferences::BooleanValue(QStringLiteral("ShowTimer"), true); }
bool mPreferences::ShowTimeRemaining() { return QRT_Preferences::BooleanValue(QStringLiteral("ShowTimeRemaining"), true); }
QString mPreferences::SoftwareUpdateLastCheck() { return QRT_Preferences::StringValue(QStringLiteral("SoftwareUpdateLastCheck"), QStringLiteral("Never")); }
bool mPreferences::Strikethrough() { return QRT_Preferences::BooleanValue(QStringLiteral("StyleStrikethrough"), false); }
bool mPreferences::Underline() { return QRT_Preferences::BooleanValue(QStringLiteral("StyleUnderline"), false); }
bool mPreferences::VerticalMirror() { return QRT_Preferences::BooleanValue(QStringLiteral("VerticalMirror"), false); }

double mPreferences::LastSpeed()
{
    const double speed = QRT_Preferences::DoubleValue(QStringLiteral("LastSpeed"), 0.0);
    return speed == 0.0 ? 0.5 : speed;
}

bool mPreferences::Metal()
{
    return QRT_Preferences::BooleanValue(QStringLiteral("Metal"), metalDeviceExists());
}

PrompterPointerType mPreferences::PrompterCue()
{
    return QRT_Preferences::IntegerValue(QStringLiteral("PrompterCue"), -1) > 0 ? PrompterPointerType::Arrow
                                                                               : PrompterPointerType::None;
}

std::optional<QRect> mPreferences::FloatingTalentBounds()
{
    const int64_t width = QRT_Preferences::IntegerValue(kBoundsWidth, 0);
    if (width == 0)
        return std::nullopt;
    const int64_t height = QRT_Preferences::IntegerValue(kBoundsHeight, 0);
    if (height == 0)
        return std::nullopt;
    const int64_t left = QRT_Preferences::IntegerValue(kBoundsLeft, 0);
    const int64_t top = QRT_Preferences::IntegerValue(kBoundsTop, 0);
    return QRect(clampToInt(left), clampToInt(top), clampToInt(width), clampToInt(height));
}

void mPreferences::setFloatingTalentBounds(const std::optional<QRect>& bounds)
{
    QRT_Preferences::setIntegerValue(kBoundsWidth, bounds ? bounds->width() : 0);
    QRT_Preferences::setIntegerValue(kBoundsHeight, bounds ? bounds->height() : 0);
    QRT_Preferences::setIntegerValue(kBoundsLeft, bounds ? bounds->left() : 0);
    QRT_Preferences::setIntegerValue(kBoundsTop, bounds ? bounds->top() : 0);
}

void mPreferences::ResetToDefault()
{
    setFloatingTalentBounds(std::nullopt);
    QRT_Preferences::setDoubleValue(QStringLiteral("Acceleration"), 0.15);
    QRT_Preferences::setBooleanValue(QStringLiteral("StyleBold"), false);
    QRT_Preferences::setIntegerValue(QStringLiteral("ChangeCase"), 0);
    QRT_Preferences::setBooleanValue(QStringLiteral("CheckUpdatesAtStartup"), true);
    QRT_Preferences::setBooleanValue(QStringLiteral("ContinuousLoop"), false);
    QRT_Preferences::setColorValue(QStringLiteral("CueColor"), DefaultCueColor);
    QRT_Preferences::setStringValue(QStringLiteral("CustomStandbyImageData"), QString());
    QRT_Preferences::setStringValue(QStringLiteral("CustomStandbyImageName"), QString());
    QRT_Preferences::setBooleanValue(QStringLiteral("CustomStandbyImageUse"), false);
    QRT_Preferences::setBooleanValue(QStringLiteral("DualScreenMode"), true);
    QRT_Preferences::setStringValue(QStringLiteral("StyleFont"), kDefaultFont);
    QRT_Preferences::setIntegerValue(QStringLiteral("StyleTextSize"), 12);
    QRT_Preferences::setBooleanValue(QStringLiteral("FullScreenMode"), true);
    QRT_Preferences::setDoubleValue(QStringLiteral("FloatingTalentTransparency"), 0.0);
    QRT_Preferences::setBooleanValue(QStringLiteral("HorizontalMirror"), true);
    QRT_Preferences::setBooleanValue(QStringLiteral("StyleItalic"), false);
    QRT_Preferences::setDoubleValue(QStringLiteral("LastSpeed"), 0.0);
    QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), 1.0);
    QRT_Preferences::setBooleanValue(QStringLiteral("OpenGL"), false);
    QRT_Preferences::setBooleanValue(QStringLiteral("Metal"), true);
    QRT_Preferences::setDoubleValue(QStringLiteral("OverallSpeed"), 0.15);
    QRT_Preferences::setColorValue(QStringLiteral("BackgroundColor"), kDefaultBackground);
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterCue"), -1);
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 100);
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterMargin"), 30);
    QRT_Preferences::setColorValue(QStringLiteral("StyleColor"), kDefaultTextColor);
    QRT_Preferences::setBooleanValue(QStringLiteral("ShowProgress"), false);
    QRT_Preferences::setBooleanValue(QStringLiteral("ShowTimeElapsed"), false);
    QRT_Preferences::setBooleanValue(QStringLiteral("ShowTimer"), true);
    QRT_Preferences::setBooleanValue(QStringLiteral("ShowTimeRemaining"), true);
    QRT_Preferences::setBooleanValue(QStringLiteral("StyleStrikethrough"), false);
    QRT_Preferences::setBooleanValue(QStringLiteral("StyleUnderline"), false);
    QRT_Preferences::setBooleanValue(QStringLiteral("VerticalMirror"), false);
}

void mPreferences::Update()
{
    // The list is asked anew on every pass: a window's reload may open or close windows.
    for (qsizetype i = 0;; ++i) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (i >= windows.size())
            return;
        QWidget* window = windows.at(i);
        if (auto* prompter = dynamic_cast<IPrompterWindowReload*>(window))
            prompter->Reload();
        else if (auto* editor = dynamic_cast<IScriptEditorPreferences*>(window))
            editor->PreferencesChanged();
    }
}

bool mPreferences::MetalDeviceExists()
{
    return metalDeviceExists();
}

void mPreferences::setMetalDeviceProbe(std::shared_ptr<IMetalDeviceProbe> probe)
{
    std::lock_guard lock(g_probeMutex);
    g_probe = std::move(probe);
}
