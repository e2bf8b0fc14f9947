// The application settings over the preference store: each key spelt once, read and written by its
// typed accessors.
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

// The keys of the store, as the preferences file names them.
namespace key {
// These strings are the key text stored in the file. Renaming one leaves values saved under the
// old spelling unreachable through these accessors, so a changed setting needs a new constant
// rather than a renamed one.
const QString Acceleration = QStringLiteral("Acceleration");
const QString BackgroundColor = QStringLiteral("BackgroundColor");
const QString ChangeCase = QStringLiteral("ChangeCase");
const QString CheckUpdatesAtStartup = QStringLiteral("CheckUpdatesAtStartup");
const QString ContinuousLoop = QStringLiteral("ContinuousLoop");
const QString CueColor = QStringLiteral("CueColor");
const QString CustomStandbyImageData = QStringLiteral("CustomStandbyImageData");
const QString CustomStandbyImageName = QStringLiteral("CustomStandbyImageName");
const QString CustomStandbyImageUse = QStringLiteral("CustomStandbyImageUse");
const QString DualScreenMode = QStringLiteral("DualScreenMode");
const QString FirstOV6Run = QStringLiteral("FirstOV6Run");
const QString FloatingTalentTransparency = QStringLiteral("FloatingTalentTransparency");
const QString FullScreenMode = QStringLiteral("FullScreenMode");
const QString HorizontalMirror = QStringLiteral("HorizontalMirror");
const QString LastSpeed = QStringLiteral("LastSpeed");
const QString LastUpdateCheck = QStringLiteral("LastUpdateCheck");
const QString LineSpacing = QStringLiteral("LineSpacing");
const QString Metal = QStringLiteral("Metal");
const QString OpenGL = QStringLiteral("OpenGL");
const QString OverallSpeed = QStringLiteral("OverallSpeed");
const QString PrompterCue = QStringLiteral("PrompterCue");
const QString PrompterFontSize = QStringLiteral("PrompterFontSize");
const QString PrompterMargin = QStringLiteral("PrompterMargin");
const QString ShowProgress = QStringLiteral("ShowProgress");
const QString ShowTimeElapsed = QStringLiteral("ShowTimeElapsed");
const QString ShowTimeRemaining = QStringLiteral("ShowTimeRemaining");
const QString ShowTimer = QStringLiteral("ShowTimer");
const QString SoftwareUpdateLastCheck = QStringLiteral("SoftwareUpdateLastCheck");
const QString SpellCheckEnabled = QStringLiteral("SpellCheckEnabled");
const QString StyleBold = QStringLiteral("StyleBold");
const QString StyleColor = QStringLiteral("StyleColor");
const QString StyleFont = QStringLiteral("StyleFont");
const QString StyleItalic = QStringLiteral("StyleItalic");
const QString StyleStrikethrough = QStringLiteral("StyleStrikethrough");
const QString StyleTextSize = QStringLiteral("StyleTextSize");
const QString StyleUnderline = QStringLiteral("StyleUnderline");
const QString VerticalMirror = QStringLiteral("VerticalMirror");
// The four bounds keys carry a "FloatingTalentBounds_" prefix that the constant names drop. They
// are read and written together, only through FloatingTalentBounds and setFloatingTalentBounds.
const QString BoundsWidth = QStringLiteral("FloatingTalentBounds_Width");
const QString BoundsHeight = QStringLiteral("FloatingTalentBounds_Height");
const QString BoundsLeft = QStringLiteral("FloatingTalentBounds_Left");
const QString BoundsTop = QStringLiteral("FloatingTalentBounds_Top");
// markup(3) gives "Markup3", with no separator between word and number.
QString markup(int which) { return QStringLiteral("Markup") + QString::number(which); }
// recentFont(2) gives "FontMRU_2".
QString recentFont(int position) { return QStringLiteral("FontMRU_") + QString::number(position); }
// recentFile(4) gives "Recent4". The number is not checked, so -1 forms "Recent-1".
QString recentFile(int index) { return QStringLiteral("Recent%1").arg(index); }
// keyCode("Play") gives "Play_KeyCode". The action text is joined as given, so a read and its
// write must pass the same action string.
QString keyCode(const QString& action) { return action + QStringLiteral("_KeyCode"); }
// mouse("Play") gives "Play_Mouse", built the same way as keyCode.
QString mouse(const QString& action) { return action + QStringLiteral("_Mouse"); }
} // namespace key

// This one constant serves as both the FontName fallback and the value ResetToDefault writes, so
// the two cannot drift apart.
const QString kDefaultFont = QStringLiteral("Times New Roman");
// The two colours, like kDefaultFont, serve as both getter fallbacks and ResetToDefault values.
constexpr Color kDefaultBackground = Color::fromRGB(0x000000);
constexpr Color kDefaultTextColor = Color::fromRGB(0xC0C0C0);

// The mutex guards only the g_probe pointer; calls on the probe itself run outside it.
std::mutex g_probeMutex;
std::shared_ptr<IMetalDeviceProbe> g_probe;

// The shared pointer is copied under the lock and the probe is asked after the lock is released.
// The copy keeps the probe alive if setMetalDeviceProbe replaces it meanwhile, and a slow probe
// never holds the mutex. With no probe set, the answer is false.
bool metalDeviceExists()
{
    std::shared_ptr<IMetalDeviceProbe> probe;
    {
        std::lock_guard lock(g_probeMutex);
        probe = g_probe;
    }
    return probe && probe->HasMetalDevice();
}

// Stored integers are 64-bit but QRect takes int. 5,000,000,000 becomes 2,147,483,647,
// -5,000,000,000 becomes -2,147,483,648, and values already in range pass unchanged.
int clampToInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

// Each getter names its key and the fallback it passes to the store, and its setter writes that
// same key, so a getter and setter pair must always use the same constant. For the settings
// ResetToDefault rewrites, the fallbacks here match what it writes for all but OpenGL.
double mPreferences::Acceleration() { return QRT_Preferences::DoubleValue(key::Acceleration, 0.15); }
void mPreferences::setAcceleration(double value) { QRT_Preferences::setDoubleValue(key::Acceleration, value); }
// The style settings are stored under "Style…" keys whose names differ from the accessors: Bold
// uses StyleBold, FontName uses StyleFont, FontSize uses StyleTextSize and PrompterTextColor uses
// StyleColor.
bool mPreferences::Bold() { return QRT_Preferences::BooleanValue(key::StyleBold, false); }
void mPreferences::setBold(bool value) { QRT_Preferences::setBooleanValue(key::StyleBold, value); }
// The case mode is stored as a plain integer with no range check here; whatever is written is read
// back.
int64_t mPreferences::ChangeCase() { return QRT_Preferences::IntegerValue(key::ChangeCase, 0); }
void mPreferences::setChangeCase(int64_t value) { QRT_Preferences::setIntegerValue(key::ChangeCase, value); }
bool mPreferences::CheckUpdatesAtStartup() { return QRT_Preferences::BooleanValue(key::CheckUpdatesAtStartup, true); }
void mPreferences::setCheckUpdatesAtStartup(bool value) { QRT_Preferences::setBooleanValue(key::CheckUpdatesAtStartup, value); }
bool mPreferences::ContinuousLoop() { return QRT_Preferences::BooleanValue(key::ContinuousLoop, false); }
void mPreferences::setContinuousLoop(bool value) { QRT_Preferences::setBooleanValue(key::ContinuousLoop, value); }
// The fallback is the same DefaultCueColor that ResetToDefault writes.
Color mPreferences::CueColor() { return QRT_Preferences::ColorValue(key::CueColor, DefaultCueColor); }
void mPreferences::setCueColor(const Color& value) { QRT_Preferences::setColorValue(key::CueColor, value); }
// The empty string is both the fallback and the reset value, so a reader cannot tell a cleared
// image from one never set.
QString mPreferences::CustomStandbyImageData() { return QRT_Preferences::StringValue(key::CustomStandbyImageData, QString()); }
void mPreferences::setCustomStandbyImageData(const QString& value) { QRT_Preferences::setStringValue(key::CustomStandbyImageData, value); }
QString mPreferences::CustomStandbyImageName() { return QRT_Preferences::StringValue(key::CustomStandbyImageName, QString()); }
void mPreferences::setCustomStandbyImageName(const QString& value) { QRT_Preferences::setStringValue(key::CustomStandbyImageName, value); }
bool mPreferences::CustomStandbyImageUse() { return QRT_Preferences::BooleanValue(key::CustomStandbyImageUse, false); }
void mPreferences::setCustomStandbyImageUse(bool value) { QRT_Preferences::setBooleanValue(key::CustomStandbyImageUse, value); }
bool mPreferences::DualScreenMode() { return QRT_Preferences::BooleanValue(key::DualScreenMode, true); }
void mPreferences::setDualScreenMode(bool value) { QRT_Preferences::setBooleanValue(key::DualScreenMode, value); }
double mPreferences::FloatingTalentTransparency() { return QRT_Preferences::DoubleValue(key::FloatingTalentTransparency, 0.0); }
void mPreferences::setFloatingTalentTransparency(double value) { QRT_Preferences::setDoubleValue(key::FloatingTalentTransparency, value); }
// FontName falls back to kDefaultFont; StoredFontName below reads the same key with an empty
// fallback.
QString mPreferences::FontName() { return QRT_Preferences::StringValue(key::StyleFont, kDefaultFont); }
void mPreferences::setFontName(const QString& value) { QRT_Preferences::setStringValue(key::StyleFont, value); }
int64_t mPreferences::FontSize() { return QRT_Preferences::IntegerValue(key::StyleTextSize, 12); }
void mPreferences::setFontSize(int64_t value) { QRT_Preferences::setIntegerValue(key::StyleTextSize, value); }
bool mPreferences::FullScreenMode() { return QRT_Preferences::BooleanValue(key::FullScreenMode, true); }
void mPreferences::setFullScreenMode(bool value) { QRT_Preferences::setBooleanValue(key::FullScreenMode, value); }
bool mPreferences::HorizontalMirror() { return QRT_Preferences::BooleanValue(key::HorizontalMirror, true); }
void mPreferences::setHorizontalMirror(bool value) { QRT_Preferences::setBooleanValue(key::HorizontalMirror, value); }
bool mPreferences::Italic() { return QRT_Preferences::BooleanValue(key::StyleItalic, false); }
void mPreferences::setItalic(bool value) { QRT_Preferences::setBooleanValue(key::StyleItalic, value); }
double mPreferences::LineSpacing() { return QRT_Preferences::DoubleValue(key::LineSpacing, 1.0); }
void mPreferences::setLineSpacing(double value) { QRT_Preferences::setDoubleValue(key::LineSpacing, value); }
bool mPreferences::OpenGL() { return QRT_Preferences::BooleanValue(key::OpenGL, true); }
void mPreferences::setOpenGL(bool value) { QRT_Preferences::setBooleanValue(key::OpenGL, value); }
double mPreferences::OverallSpeed() { return QRT_Preferences::DoubleValue(key::OverallSpeed, 0.15); }
void mPreferences::setOverallSpeed(double value) { QRT_Preferences::setDoubleValue(key::OverallSpeed, value); }
// The background colour is stored under BackgroundColor and the text colour under StyleColor.
Color mPreferences::PrompterBackgroundColor() { return QRT_Preferences::ColorValue(key::BackgroundColor, kDefaultBackground); }
void mPreferences::setPrompterBackgroundColor(const Color& value) { QRT_Preferences::setColorValue(key::BackgroundColor, value); }
int64_t mPreferences::PrompterFontSize() { return QRT_Preferences::IntegerValue(key::PrompterFontSize, 100); }
void mPreferences::setPrompterFontSize(int64_t value) { QRT_Preferences::setIntegerValue(key::PrompterFontSize, value); }
int64_t mPreferences::PrompterMargin() { return QRT_Preferences::IntegerValue(key::PrompterMargin, 30); }
void mPreferences::setPrompterMargin(int64_t value) { QRT_Preferences::setIntegerValue(key::PrompterMargin, value); }
Color mPreferences::PrompterTextColor() { return QRT_Preferences::ColorValue(key::StyleColor, kDefaultTextColor); }
void mPreferences::setPrompterTextColor(const Color& value) { QRT_Preferences::setColorValue(key::StyleColor, value); }
bool mPreferences::ShowProgress() { return QRT_Preferences::BooleanValue(key::ShowProgress, false); }
void mPreferences::setShowProgress(bool value) { QRT_Preferences::setBooleanValue(key::ShowProgress, value); }
bool mPreferences::ShowTimeElapsed() { return QRT_Preferences::BooleanValue(key::ShowTimeElapsed, false); }
void mPreferences::setShowTimeElapsed(bool value) { QRT_Preferences::setBooleanValue(key::ShowTimeElapsed, value); }
bool mPreferences::ShowTimer() { return QRT_Preferences::BooleanValue(key::ShowTimer, true); }
void mPreferences::setShowTimer(bool value) { QRT_Preferences::setBooleanValue(key::ShowTimer, value); }
bool mPreferences::ShowTimeRemaining() { return QRT_Preferences::BooleanValue(key::ShowTimeRemaining, true); }
void mPreferences::setShowTimeRemaining(bool value) { QRT_Preferences::setBooleanValue(key::ShowTimeRemaining, value); }
// SoftwareUpdateLastCheck, SpellCheckEnabled, FirstOV6Run and LastUpdateCheck are not rewritten by
// ResetToDefault, so they survive a reset.
QString mPreferences::SoftwareUpdateLastCheck() { return QRT_Preferences::StringValue(key::SoftwareUpdateLastCheck, QStringLiteral("Never")); }
void mPreferences::setSoftwareUpdateLastCheck(const QString& value) { QRT_Preferences::setStringValue(key::SoftwareUpdateLastCheck, value); }
bool mPreferences::Strikethrough() { return QRT_Preferences::BooleanValue(key::StyleStrikethrough, false); }
void mPreferences::setStrikethrough(bool value) { QRT_Preferences::setBooleanValue(key::StyleStrikethrough, value); }
bool mPreferences::Underline() { return QRT_Preferences::BooleanValue(key::StyleUnderline, false); }
void mPreferences::setUnderline(bool value) { QRT_Preferences::setBooleanValue(key::StyleUnderline, value); }
bool mPreferences::VerticalMirror() { return QRT_Preferences::BooleanValue(key::VerticalMirror, false); }
void mPreferences::setVerticalMirror(bool value) { QRT_Preferences::setBooleanValue(key::VerticalMirror, value); }
bool mPreferences::SpellCheckEnabled() { return QRT_Preferences::BooleanValue(key::SpellCheckEnabled, true); }
void mPreferences::setSpellCheckEnabled(bool value) { QRT_Preferences::setBooleanValue(key::SpellCheckEnabled, value); }
// The setting is kept as text with the fallback "No", so callers compare strings rather than test
// a Boolean.
QString mPreferences::FirstOV6Run() { return QRT_Preferences::StringValue(key::FirstOV6Run, QStringLiteral("No")); }
void mPreferences::setFirstOV6Run(const QString& value) { QRT_Preferences::setStringValue(key::FirstOV6Run, value); }
QString mPreferences::LastUpdateCheck() { return QRT_Preferences::StringValue(key::LastUpdateCheck, QString()); }
void mPreferences::setLastUpdateCheck(const QString& value) { QRT_Preferences::setStringValue(key::LastUpdateCheck, value); }

// StoredFontName and StoredFontSize read the same keys as FontName and FontSize but with empty and
// 0 fallbacks. An empty name or 0 size thus shows that no usable value was stored, instead of
// answering the defaults.
QString mPreferences::StoredFontName() { return QRT_Preferences::StringValue(key::StyleFont, QString()); }
int64_t mPreferences::StoredFontSize() { return QRT_Preferences::IntegerValue(key::StyleTextSize, 0); }

double mPreferences::LastSpeed()
{
    const double speed = QRT_Preferences::DoubleValue(key::LastSpeed, 0.0);
    // A stored 0.0, which ResetToDefault writes, and a missing key both answer 0.5; a stored 0.8
    // answers 0.8. Because of this, 0 cannot be kept as a real last speed.
    return speed == 0.0 ? 0.5 : speed;
}

void mPreferences::setLastSpeed(double value)
{
    QRT_Preferences::setDoubleValue(key::LastSpeed, value);
}

bool mPreferences::Metal()
{
    // When no Metal value is stored, the fallback comes from the probe, so it can change at run
    // time through setMetalDeviceProbe; without a probe it is false.
    return QRT_Preferences::BooleanValue(key::Metal, metalDeviceExists());
}

void mPreferences::setMetal(bool value)
{
    QRT_Preferences::setBooleanValue(key::Metal, value);
}

PrompterPointerType mPreferences::PrompterCue()
{
    // Only a stored value above zero gives Arrow. The -1 fallback, the -1 ResetToDefault writes, 0
    // and any other negative all give None; a stored 2 gives Arrow.
    return QRT_Preferences::IntegerValue(key::PrompterCue, -1) > 0 ? PrompterPointerType::Arrow
                                                                  : PrompterPointerType::None;
}

void mPreferences::setPrompterCue(PrompterPointerType value)
{
    // The enum's integer is written, so the value reads back as Arrow only if that integer is
    // positive.
    QRT_Preferences::setIntegerValue(key::PrompterCue, int64_t(value));
}

std::optional<QRect> mPreferences::FloatingTalentBounds()
{
    const int64_t width = QRT_Preferences::IntegerValue(key::BoundsWidth, 0);
    // A zero width or height means no bounds are stored: none is answered and the remaining keys
    // are not read.
    if (width == 0)
        return std::nullopt;
    const int64_t height = QRT_Preferences::IntegerValue(key::BoundsHeight, 0);
    if (height == 0)
        return std::nullopt;
    const int64_t left = QRT_Preferences::IntegerValue(key::BoundsLeft, 0);
    const int64_t top = QRT_Preferences::IntegerValue(key::BoundsTop, 0);
    // Each of the four 64-bit values is clamped into int range on its own before the rectangle is
    // built.
    return QRect(clampToInt(left), clampToInt(top), clampToInt(width), clampToInt(height));
}

void mPreferences::setFloatingTalentBounds(const std::optional<QRect>& bounds)
{
    // With no bounds, all four keys become 0, which FloatingTalentBounds reads back as none. A
    // rectangle of zero width or height also reads back as none.
    QRT_Preferences::setIntegerValue(key::BoundsWidth, bounds ? bounds->width() : 0);
    QRT_Preferences::setIntegerValue(key::BoundsHeight, bounds ? bounds->height() : 0);
    QRT_Preferences::setIntegerValue(key::BoundsLeft, bounds ? bounds->left() : 0);
    QRT_Preferences::setIntegerValue(key::BoundsTop, bounds ? bounds->top() : 0);
}

Color mPreferences::MarkupColor(int which)
{
    // Q_ASSERT checks only in debug builds. In other builds the clamp below keeps the table index
    // in range: a which of 0 takes the first default colour while the key stays "Markup0".
    Q_ASSERT(which >= 1 && which <= int(DefaultMarkupColors.size()));
    const Color fallback = DefaultMarkupColors[size_t(std::clamp(which, 1, int(DefaultMarkupColors.size())) - 1)];
    return QRT_Preferences::ColorValue(key::markup(which), fallback);
}

void mPreferences::setMarkupColor(int which, const Color& value)
{
    // Outside debug builds an out-of-range which is written under its own key, such as "Markup9",
    // without any check.
    Q_ASSERT(which >= 1 && which <= int(DefaultMarkupColors.size()));
    QRT_Preferences::setColorValue(key::markup(which), value);
}

// Positions and indexes are not range-checked here; any int forms a key.
QString mPreferences::RecentFont(int position) { return QRT_Preferences::StringValue(key::recentFont(position), QString()); }
void mPreferences::setRecentFont(int position, const QString& name) { QRT_Preferences::setStringValue(key::recentFont(position), name); }
QString mPreferences::RecentFile(int index) { return QRT_Preferences::StringValue(key::recentFile(index), QString()); }
void mPreferences::setRecentFile(int index, const QString& reference) { QRT_Preferences::setStringValue(key::recentFile(index), reference); }
// The caller supplies the fallback, because each action has its own default code.
int64_t mPreferences::KeyCode(const QString& action, int64_t fallback) { return QRT_Preferences::IntegerValue(key::keyCode(action), fallback); }
void mPreferences::setKeyCode(const QString& action, int64_t code) { QRT_Preferences::setIntegerValue(key::keyCode(action), code); }
int64_t mPreferences::MouseCode(const QString& action, int64_t fallback) { return QRT_Preferences::IntegerValue(key::mouse(action), fallback); }
void mPreferences::setMouseCode(const QString& action, int64_t code) { QRT_Preferences::setIntegerValue(key::mouse(action), code); }

// Each value goes through its setter, one store write per key. Markup colours, recent fonts and
// files, key and mouse codes, spell checking and the update-check strings are left as they are.
void mPreferences::ResetToDefault()
{
    // Clearing the bounds writes 0 to all four bounds keys.
    setFloatingTalentBounds(std::nullopt);
    setAcceleration(0.15);
    setBold(false);
    setChangeCase(0);
    setCheckUpdatesAtStartup(true);
    setContinuousLoop(false);
    setCueColor(DefaultCueColor);
    setCustomStandbyImageData(QString());
    setCustomStandbyImageName(QString());
    setCustomStandbyImageUse(false);
    setDualScreenMode(true);
    setFontName(kDefaultFont);
    setFontSize(12);
    setFullScreenMode(true);
    setFloatingTalentTransparency(0.0);
    setHorizontalMirror(true);
    setItalic(false);
    // A stored 0.0 makes LastSpeed answer 0.5.
    setLastSpeed(0.0);
    setLineSpacing(1.0);
    setOpenGL(false);
    setMetal(true);
    setOverallSpeed(0.15);
    setPrompterBackgroundColor(kDefaultBackground);
    // -1, not None's 0: the value a store holds before anyone chose a cue.
    QRT_Preferences::setIntegerValue(key::PrompterCue, -1);
    setPrompterFontSize(100);
    setPrompterMargin(30);
    setPrompterTextColor(kDefaultTextColor);
    setShowProgress(false);
    setShowTimeElapsed(false);
    setShowTimer(true);
    setShowTimeRemaining(true);
    setStrikethrough(false);
    setUnderline(false);
    setVerticalMirror(false);
}

// Each top-level window whose class implements IPrompterWindowReload is reloaded; failing that,
// one implementing IScriptEditorPreferences gets PreferencesChanged. A window implementing both is
// only reloaded, and all other windows are passed over.
void mPreferences::Update()
{
    // The list is asked anew on every pass: a window's reload may open or close windows.
    for (qsizetype i = 0;; ++i) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        // The loop ends once the index reaches the size of the list as it stands now, so a window
        // opened during a reload is visited if it lands at a later index.
        if (i >= windows.size())
            return;
        QWidget* window = windows.at(i);
        // The dynamic_cast finds the interface only when the window's class derives from it;
        // otherwise it yields null and the next test runs.
        if (auto* prompter = dynamic_cast<IPrompterWindowReload*>(window))
            prompter->Reload();
        else if (auto* editor = dynamic_cast<IScriptEditorPreferences*>(window))
            editor->PreferencesChanged();
    }
}

bool mPreferences::MetalDeviceExists()
{
    // This gives the same answer Metal uses as its fallback when no value is stored.
    return metalDeviceExists();
}

void mPreferences::setMetalDeviceProbe(std::shared_ptr<IMetalDeviceProbe> probe)
{
    // Passing null makes MetalDeviceExists answer false. Calls already running keep the old probe
    // alive through their own copy.
    std::lock_guard lock(g_probeMutex);
    g_probe = std::move(probe);
}
