// Tests of every setting's accessor, key and default, the reset values, and the notice to open windows.
#include "IPrompterWindowReload.h"
#include "IScriptEditorPreferences.h"
#include "PrefsTestSupport.h"
#include "QRT_Preferences.h"
#include "RuntimeException.h"
#include "mPreferences.h"

#include <QFileInfo>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

// Readable failure messages for the table's values.
void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.typeName() << " " << v.toString().toStdString();
}

namespace {

// Selects which typed setter and getter of QRT_Preferences a value goes through; store, stored and
// another each switch on it.
enum class Kind { Boolean, Integer, Double, String, Colour };

// Colours travel through the table as 0xRRGGBB.
QVariant rgb(const Color& c) { return QVariant(uint(c.rgb())); }

// One row of the settings table. accessor only labels failures, and key is the name the value has
// in the store. The two values are in the variant form that read returns, so EXPECT_EQ compares
// like with like.
struct Setting {
    const char* accessor;
    const char* key;
    Kind kind;
    // Integers are written as long long literals and colours as unsigned 0xRRGGBB values, the same
    // types that read produces.
    QVariant defaultValue;
    QVariant resetValue; // invalid: the reset leaves the key alone
    // Calls the accessor and wraps its result: integer accessors go through qlonglong and colour
    // accessors through rgb.
    std::function<QVariant()> read;
};

// The rows are settings whose accessor reads one key as it is stored. LastSpeed, PrompterCue,
// Metal and FloatingTalentBounds translate or combine their keys, so they get their own tests
// below. Both the accessor test and the reset test walk this table.
const std::vector<Setting>& plainSettings()
{
    using M = mPreferences;
    // Built once on first call and kept for the rest of the run. Most rows have a reset value
    // equal to their default. OpenGL resets to false although its default is true, and
    // SoftwareUpdateLastCheck has no reset value at all.
    static const std::vector<Setting> settings = {
        {"Acceleration", "Acceleration", Kind::Double, 0.15, 0.15, [] { return QVariant(M::Acceleration()); }},
        {"Bold", "StyleBold", Kind::Boolean, false, false, [] { return QVariant(M::Bold()); }},
        {"ChangeCase", "ChangeCase", Kind::Integer, 0LL, 0LL, [] { return QVariant(qlonglong(M::ChangeCase())); }},
        {"CheckUpdatesAtStartup", "CheckUpdatesAtStartup", Kind::Boolean, true, true, [] { return QVariant(M::CheckUpdatesAtStartup()); }},
        {"ContinuousLoop", "ContinuousLoop", Kind::Boolean, false, false, [] { return QVariant(M::ContinuousLoop()); }},
        {"CueColor", "CueColor", Kind::Colour, 0xEFEFEDu, 0xEFEFEDu, [] { return rgb(M::CueColor()); }},
        {"CustomStandbyImageData", "CustomStandbyImageData", Kind::String, "", "", [] { return QVariant(M::CustomStandbyImageData()); }},
        {"CustomStandbyImageName", "CustomStandbyImageName", Kind::String, "", "", [] { return QVariant(M::CustomStandbyImageName()); }},
        {"CustomStandbyImageUse", "CustomStandbyImageUse", Kind::Boolean, false, false, [] { return QVariant(M::CustomStandbyImageUse()); }},
        {"DualScreenMode", "DualScreenMode", Kind::Boolean, true, true, [] { return QVariant(M::DualScreenMode()); }},
        {"FloatingTalentTransparency", "FloatingTalentTransparency", Kind::Double, 0.0, 0.0, [] { return QVariant(M::FloatingTalentTransparency()); }},
        {"FontName", "StyleFont", Kind::String, "Times New Roman", "Times New Roman", [] { return QVariant(M::FontName()); }},
        {"FontSize", "StyleTextSize", Kind::Integer, 12LL, 12LL, [] { return QVariant(qlonglong(M::FontSize())); }},
        {"FullScreenMode", "FullScreenMode", Kind::Boolean, true, true, [] { return QVariant(M::FullScreenMode()); }},
        {"HorizontalMirror", "HorizontalMirror", Kind::Boolean, true, true, [] { return QVariant(M::HorizontalMirror()); }},
        {"Italic", "StyleItalic", Kind::Boolean, false, false, [] { return QVariant(M::Italic()); }},
        {"LineSpacing", "LineSpacing", Kind::Double, 1.0, 1.0, [] { return QVariant(M::LineSpacing()); }},
        {"OpenGL", "OpenGL", Kind::Boolean, true, false, [] { return QVariant(M::OpenGL()); }},
        {"OverallSpeed", "OverallSpeed", Kind::Double, 0.15, 0.15, [] { return QVariant(M::OverallSpeed()); }},
        {"PrompterBackgroundColor", "BackgroundColor", Kind::Colour, 0x000000u, 0x000000u, [] { return rgb(M::PrompterBackgroundColor()); }},
        {"PrompterFontSize", "PrompterFontSize", Kind::Integer, 100LL, 100LL, [] { return QVariant(qlonglong(M::PrompterFontSize())); }},
        {"PrompterMargin", "PrompterMargin", Kind::Integer, 30LL, 30LL, [] { return QVariant(qlonglong(M::PrompterMargin())); }},
        {"PrompterTextColor", "StyleColor", Kind::Colour, 0xC0C0C0u, 0xC0C0C0u, [] { return rgb(M::PrompterTextColor()); }},
        {"ShowProgress", "ShowProgress", Kind::Boolean, false, false, [] { return QVariant(M::ShowProgress()); }},
        {"ShowTimeElapsed", "ShowTimeElapsed", Kind::Boolean, false, false, [] { return QVariant(M::ShowTimeElapsed()); }},
        {"ShowTimer", "ShowTimer", Kind::Boolean, true, true, [] { return QVariant(M::ShowTimer()); }},
        {"ShowTimeRemaining", "ShowTimeRemaining", Kind::Boolean, true, true, [] { return QVariant(M::ShowTimeRemaining()); }},
        {"SoftwareUpdateLastCheck", "SoftwareUpdateLastCheck", Kind::String, "Never", QVariant(), [] { return QVariant(M::SoftwareUpdateLastCheck()); }},
        {"Strikethrough", "StyleStrikethrough", Kind::Boolean, false, false, [] { return QVariant(M::Strikethrough()); }},
        {"Underline", "StyleUnderline", Kind::Boolean, false, false, [] { return QVariant(M::Underline()); }},
        {"VerticalMirror", "VerticalMirror", Kind::Boolean, false, false, [] { return QVariant(M::VerticalMirror()); }},
    };
    return settings;
}

// Writes v under key through the setter for kind, after converting the variant to that setter's
// parameter type.
void store(const QString& key, Kind kind, const QVariant& v)
{
    switch (kind) {
    case Kind::Boolean: QRT_Preferences::setBooleanValue(key, v.toBool()); break;
    case Kind::Integer: QRT_Preferences::setIntegerValue(key, v.toLongLong()); break;
    case Kind::Double: QRT_Preferences::setDoubleValue(key, v.toDouble()); break;
    case Kind::String: QRT_Preferences::setStringValue(key, v.toString()); break;
    // Turns the unsigned 0xRRGGBB value back into a Color, the opposite direction to rgb.
    case Kind::Colour: QRT_Preferences::setColorValue(key, Color::fromRGB(v.toUInt())); break;
    }
}

// What the store holds under `key` as `kind`, or an invalid variant when it holds no such value.
QVariant stored(const QString& key, Kind kind)
{
    // Each typed getter is called with a marker default that no case here stores. Getting the
    // marker back means the key holds nothing of that kind.
    switch (kind) {
    case Kind::Boolean:
        // A boolean has no spare value to use as a marker, so it is read twice with opposite
        // defaults. A stored true reads true both times and is returned. An absent key reads false
        // then true, and the mismatch gives an invalid variant.
        if (QRT_Preferences::BooleanValue(key, false) == QRT_Preferences::BooleanValue(key, true))
            return QRT_Preferences::BooleanValue(key, false);
        return QVariant();
    case Kind::Integer: {
        // INT64_MIN is the marker, so a stored INT64_MIN would also read as absent; no caller of
        // stored writes it.
        const int64_t v = QRT_Preferences::IntegerValue(key, INT64_MIN);
        return v == INT64_MIN ? QVariant() : QVariant(qlonglong(v));
    }
    case Kind::Double: {
        // -1e300 is the marker; none of the settings compared through stored uses it.
        const double v = QRT_Preferences::DoubleValue(key, -1e300);
        return v == -1e300 ? QVariant() : QVariant(v);
    }
    case Kind::String: {
        // A one-character control string is the marker. An empty string cannot be the marker,
        // because several defaults are empty.
        const QString v = QRT_Preferences::StringValue(key, QStringLiteral("\x01"));
        return v == QStringLiteral("\x01") ? QVariant() : QVariant(v);
    }
    case Kind::Colour: {
        // The marker is a Color built from four components; it must not equal any colour a case
        // stores.
        const Color v = QRT_Preferences::ColorValue(key, Color(1, 2, 3, 4));
        return v == Color(1, 2, 3, 4) ? QVariant() : rgb(v);
    }
    }
    // The switch returns in every named case, so this is reached only for a value outside the
    // enumerators.
    return QVariant();
}

// A value of the kind that differs from `v`.
QVariant another(Kind kind, const QVariant& v)
{
    switch (kind) {
    // Flips the boolean, so true becomes false.
    case Kind::Boolean: return !v.toBool();
    // Adding 7 always differs from v; for example, FontSize's default 12 becomes 19, and 0.15
    // becomes 0.65 in the double case below.
    case Kind::Integer: return v.toLongLong() + 7;
    case Kind::Double: return v.toDouble() + 0.5;
    // Appending "x" differs even from an empty default: "" becomes "x" and "Never" becomes
    // "Neverx".
    case Kind::String: return v.toString() + QStringLiteral("x");
    // A fixed colour: the table's colour defaults are 0xEFEFED, 0x000000 and 0xC0C0C0, so it
    // differs from each of them.
    case Kind::Colour: return 0x123456u;
    }
    return QVariant();
}

// Answers HasMetalDevice with the value fixed at construction, so a test chooses whether a device
// seems to exist.
struct FakeProbe : IMetalDeviceProbe {
    explicit FakeProbe(bool has) : has(has) {}
    bool HasMetalDevice() override { return has; }
    bool has;
};

class mPreferencesTest : public ::testing::Test {
protected:
    // The probe is set through a static call, so it outlives the test. Clearing it here keeps a
    // later test from inheriting it. The Metal test expects false before it installs its own
    // probe.
    ~mPreferencesTest() override { mPreferences::setMetalDeviceProbe(nullptr); }
    // Each test gets its own sandbox. The tests expect to start on a store with no values in it,
    // since their first reads expect defaults.
    PrefsSandbox m_sandbox;
};

} // namespace

// For each row, the test checks three reads of the same accessor: on an empty store, after a write
// under an upper-cased key, and after the key is overwritten with the wrong kind.
TEST_F(mPreferencesTest, EveryAccessorReadsItsKeyWithItsDefault)
{
    for (const Setting& s : plainSettings()) {
        SCOPED_TRACE(s.accessor);
        const QString key = QString::fromUtf8(s.key);
        // Nothing is stored yet, so the accessor must return its default.
        EXPECT_EQ(s.read(), s.defaultValue) << "fresh store";

        const QVariant sample = another(s.kind, s.defaultValue);
        // Writes under the upper-cased key. The accessor still finds the value, which shows the
        // key lookup ignores case.
        store(key.toUpper(), s.kind, sample);
        EXPECT_EQ(s.read(), sample) << "stored value, key in other case";

        // Writes an integer under a string setting's key, and a string under every other key. The
        // original-case key names the same entry the previous step wrote.
        store(key, s.kind == Kind::String ? Kind::Integer : Kind::String, 1);
        // A value of the wrong kind is not converted; the accessor falls back to its default.
        EXPECT_EQ(s.read(), s.defaultValue) << "value of another kind";
    }
}

// Given each setter, when it writes a value, then the store holds it under the key the preferences file
// has always used, as its kind, and the getter beside it reads it back: callers write through the setters
// only, so a setter on a misspelt key would lose the setting.
TEST_F(mPreferencesTest, EverySetterWritesTheKeyItsGetterReads)
{
    using M = mPreferences;
    // Turns a case's unsigned 0xRRGGBB variant back into a Color for the colour setters.
    const auto colour = [](const QVariant& v) { return Color::fromRGB(v.toUInt()); };
    // Unlike the table, the cases also cover LastSpeed, Metal and PrompterCue, as well as indexed
    // keys such as Markup3, FontMRU_2, Recent4 and Pause_KeyCode. The font rows read back through
    // StoredFontName and StoredFontSize, not through FontName and FontSize.
    const struct {
        const char* key;
        Kind kind;
        QVariant value;
        // Converts the case's variant to the setter's parameter type before calling it.
        std::function<void(const QVariant&)> write;
        std::function<QVariant()> read;
    } cases[] = {
        {"Acceleration", Kind::Double, 0.4, [](const QVariant& v) { M::setAcceleration(v.toDouble()); }, [] { return QVariant(M::Acceleration()); }},
        {"StyleBold", Kind::Boolean, true, [](const QVariant& v) { M::setBold(v.toBool()); }, [] { return QVariant(M::Bold()); }},
        {"ChangeCase", Kind::Integer, 2LL, [](const QVariant& v) { M::setChangeCase(v.toLongLong()); }, [] { return QVariant(qlonglong(M::ChangeCase())); }},
        {"CheckUpdatesAtStartup", Kind::Boolean, false, [](const QVariant& v) { M::setCheckUpdatesAtStartup(v.toBool()); }, [] { return QVariant(M::CheckUpdatesAtStartup()); }},
        {"ContinuousLoop", Kind::Boolean, true, [](const QVariant& v) { M::setContinuousLoop(v.toBool()); }, [] { return QVariant(M::ContinuousLoop()); }},
        {"CueColor", Kind::Colour, 0x123456u, [&](const QVariant& v) { M::setCueColor(colour(v)); }, [] { return rgb(M::CueColor()); }},
        {"CustomStandbyImageData", Kind::String, "data", [](const QVariant& v) { M::setCustomStandbyImageData(v.toString()); }, [] { return QVariant(M::CustomStandbyImageData()); }},
        {"CustomStandbyImageName", Kind::String, "name", [](const QVariant& v) { M::setCustomStandbyImageName(v.toString()); }, [] { return QVariant(M::CustomStandbyImageName()); }},
        {"CustomStandbyImageUse", Kind::Boolean, true, [](const QVariant& v) { M::setCustomStandbyImageUse(v.toBool()); }, [] { return QVariant(M::CustomStandbyImageUse()); }},
        {"DualScreenMode", Kind::Boolean, false, [](const QVariant& v) { M::setDualScreenMode(v.toBool()); }, [] { return QVariant(M::DualScreenMode()); }},
        {"FloatingTalentTransparency", Kind::Double, 0.3, [](const QVariant& v) { M::setFloatingTalentTransparency(v.toDouble()); }, [] { return QVariant(M::FloatingTalentTransparency()); }},
        {"StyleFont", Kind::String, "Alpha Sans", [](const QVariant& v) { M::setFontName(v.toString()); }, [] { return QVariant(M::StoredFontName()); }},
        {"StyleTextSize", Kind::Integer, 18LL, [](const QVariant& v) { M::setFontSize(v.toLongLong()); }, [] { return QVariant(qlonglong(M::StoredFontSize())); }},
        {"FullScreenMode", Kind::Boolean, false, [](const QVariant& v) { M::setFullScreenMode(v.toBool()); }, [] { return QVariant(M::FullScreenMode()); }},
        {"HorizontalMirror", Kind::Boolean, false, [](const QVariant& v) { M::setHorizontalMirror(v.toBool()); }, [] { return QVariant(M::HorizontalMirror()); }},
        {"StyleItalic", Kind::Boolean, true, [](const QVariant& v) { M::setItalic(v.toBool()); }, [] { return QVariant(M::Italic()); }},
        {"LastSpeed", Kind::Double, 0.75, [](const QVariant& v) { M::setLastSpeed(v.toDouble()); }, [] { return QVariant(M::LastSpeed()); }},
        {"LineSpacing", Kind::Double, 2.0, [](const QVariant& v) { M::setLineSpacing(v.toDouble()); }, [] { return QVariant(M::LineSpacing()); }},
        {"Metal", Kind::Boolean, true, [](const QVariant& v) { M::setMetal(v.toBool()); }, [] { return QVariant(M::Metal()); }},
        {"OpenGL", Kind::Boolean, false, [](const QVariant& v) { M::setOpenGL(v.toBool()); }, [] { return QVariant(M::OpenGL()); }},
        {"OverallSpeed", Kind::Double, 0.6, [](const QVariant& v) { M::setOverallSpeed(v.toDouble()); }, [] { return QVariant(M::OverallSpeed()); }},
        {"BackgroundColor", Kind::Colour, 0x654321u, [&](const QVariant& v) { M::setPrompterBackgroundColor(colour(v)); }, [] { return rgb(M::PrompterBackgroundColor()); }},
        {"PrompterCue", Kind::Integer, 1LL, [](const QVariant& v) { M::setPrompterCue(PrompterPointerType(v.toLongLong())); }, [] { return QVariant(qlonglong(M::PrompterCue())); }},
        {"PrompterFontSize", Kind::Integer, 72LL, [](const QVariant& v) { M::setPrompterFontSize(v.toLongLong()); }, [] { return QVariant(qlonglong(M::PrompterFontSize())); }},
        {"PrompterMargin", Kind::Integer, 45LL, [](const QVariant& v) { M::setPrompterMargin(v.toLongLong()); }, [] { return QVariant(qlonglong(M::PrompterMargin())); }},
        {"StyleColor", Kind::Colour, 0xABCDEFu, [&](const QVariant& v) { M::setPrompterTextColor(colour(v)); }, [] { return rgb(M::PrompterTextColor()); }},
        {"ShowProgress", Kind::Boolean, true, [](const QVariant& v) { M::setShowProgress(v.toBool()); }, [] { return QVariant(M::ShowProgress()); }},
        {"ShowTimeElapsed", Kind::Boolean, true, [](const QVariant& v) { M::setShowTimeElapsed(v.toBool()); }, [] { return QVariant(M::ShowTimeElapsed()); }},
        {"ShowTimer", Kind::Boolean, false, [](const QVariant& v) { M::setShowTimer(v.toBool()); }, [] { return QVariant(M::ShowTimer()); }},
        {"ShowTimeRemaining", Kind::Boolean, false, [](const QVariant& v) { M::setShowTimeRemaining(v.toBool()); }, [] { return QVariant(M::ShowTimeRemaining()); }},
        {"SoftwareUpdateLastCheck", Kind::String, "today", [](const QVariant& v) { M::setSoftwareUpdateLastCheck(v.toString()); }, [] { return QVariant(M::SoftwareUpdateLastCheck()); }},
        {"StyleStrikethrough", Kind::Boolean, true, [](const QVariant& v) { M::setStrikethrough(v.toBool()); }, [] { return QVariant(M::Strikethrough()); }},
        {"StyleUnderline", Kind::Boolean, true, [](const QVariant& v) { M::setUnderline(v.toBool()); }, [] { return QVariant(M::Underline()); }},
        {"VerticalMirror", Kind::Boolean, true, [](const QVariant& v) { M::setVerticalMirror(v.toBool()); }, [] { return QVariant(M::VerticalMirror()); }},
        {"Markup3", Kind::Colour, 0x0F0F0Fu, [&](const QVariant& v) { M::setMarkupColor(3, colour(v)); }, [] { return rgb(M::MarkupColor(3)); }},
        {"SpellCheckEnabled", Kind::Boolean, false, [](const QVariant& v) { M::setSpellCheckEnabled(v.toBool()); }, [] { return QVariant(M::SpellCheckEnabled()); }},
        {"FirstOV6Run", Kind::String, "Done", [](const QVariant& v) { M::setFirstOV6Run(v.toString()); }, [] { return QVariant(M::FirstOV6Run()); }},
        {"LastUpdateCheck", Kind::String, "2020-03-14", [](const QVariant& v) { M::setLastUpdateCheck(v.toString()); }, [] { return QVariant(M::LastUpdateCheck()); }},
        {"FontMRU_2", Kind::String, "Beta Serif", [](const QVariant& v) { M::setRecentFont(2, v.toString()); }, [] { return QVariant(M::RecentFont(2)); }},
        {"Recent4", Kind::String, "L3RtcC9h", [](const QVariant& v) { M::setRecentFile(4, v.toString()); }, [] { return QVariant(M::RecentFile(4)); }},
        {"Pause_KeyCode", Kind::Integer, 13LL, [](const QVariant& v) { M::setKeyCode("Pause", v.toLongLong()); }, [] { return QVariant(qlonglong(M::KeyCode("Pause", -1))); }},
        {"Pause_Mouse", Kind::Integer, 3LL, [](const QVariant& v) { M::setMouseCode("Pause", v.toLongLong()); }, [] { return QVariant(qlonglong(M::MouseCode("Pause", -1))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Drops the store's dictionary before each case, so the count check below sees only what
        // this one setter wrote.
        QRT_Preferences::setMyDict(nullptr);
        c.write(c.value);
        // The key is read as the case's kind, so a setter that writes the right key as the wrong
        // kind also fails.
        EXPECT_EQ(stored(QString::fromUtf8(c.key), c.kind), c.value);
        // Exactly one entry is allowed: a setter that also writes a second key, or writes none,
        // fails here.
        EXPECT_EQ(QRT_Preferences::MyDict()->Count(), 1) << "one key written";
        EXPECT_EQ(c.read(), c.value);
    }
}

TEST_F(mPreferencesTest, ResetWritesEveryResetValueAndLeavesTheLastUpdateCheck)
{
    // Every table key first gets a value that differs from its default, so any key the reset skips
    // keeps that value, which the loop below checks.
    for (const Setting& s : plainSettings())
        store(QString::fromUtf8(s.key), s.kind, another(s.kind, s.defaultValue));
    // LastSpeed, PrompterCue and Metal are set to values that differ from what the reset writes;
    // the checks below expect 0.0, -1 and true.
    QRT_Preferences::setDoubleValue(QStringLiteral("LastSpeed"), 0.7);
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterCue"), 1);
    QRT_Preferences::setBooleanValue(QStringLiteral("Metal"), false);
    // Stores non-zero bounds so the check below can see the reset zero all four keys.
    mPreferences::setFloatingTalentBounds(QRect(1, 2, 3, 4));

    mPreferences::ResetToDefault();

    for (const Setting& s : plainSettings()) {
        SCOPED_TRACE(s.accessor);
        // A row with no reset value expects its pre-reset value. For SoftwareUpdateLastCheck that
        // is "Neverx", from another.
        const QVariant expected = s.resetValue.isValid() ? s.resetValue : another(s.kind, s.defaultValue);
        EXPECT_EQ(stored(QString::fromUtf8(s.key), s.kind), expected);
    }
    // The reset stores 0 for LastSpeed, and the accessor reads that 0 back as 0.5.
    EXPECT_EQ(stored(QStringLiteral("LastSpeed"), Kind::Double), 0.0);
    EXPECT_EQ(mPreferences::LastSpeed(), 0.5);
    // PrompterCue is reset to -1, which PrompterCue() reads as None.
    EXPECT_EQ(stored(QStringLiteral("PrompterCue"), Kind::Integer), -1LL);
    // The reset stores Metal as true; it does not leave the key for the device probe to decide.
    EXPECT_EQ(stored(QStringLiteral("Metal"), Kind::Boolean), true);
    // The reset writes zeros into all four bounds keys; it does not remove them, so each reads
    // back as the integer 0.
    for (const char* key : {"FloatingTalentBounds_Width", "FloatingTalentBounds_Height", "FloatingTalentBounds_Left",
                            "FloatingTalentBounds_Top"})
        EXPECT_EQ(stored(QString::fromUtf8(key), Kind::Integer), 0LL) << key;
    EXPECT_FALSE(QFileInfo::exists(QRT_Preferences::FilePath())) << "the reset saves nothing";
}

TEST_F(mPreferencesTest, LastSpeedReadsZeroAsHalf)
{
    // With no key stored, the accessor also reads 0.5.
    EXPECT_EQ(mPreferences::LastSpeed(), 0.5);
    const struct {
        double stored;
        double read;
    } cases[] = {{0.0, 0.5}, {-0.25, -0.25}, {0.8, 0.8}, {-1.0, -1.0}};
    // Only a stored 0.0 turns into 0.5. Other values come back unchanged, negatives included:
    // -0.25 reads -0.25 and -1.0 reads -1.0.
    for (const auto& c : cases) {
        QRT_Preferences::setDoubleValue(QStringLiteral("LastSpeed"), c.stored);
        EXPECT_EQ(mPreferences::LastSpeed(), c.read) << c.stored;
    }
    // An integer under the key is not a double, so the read falls back to 0.5, even though the
    // stored 1 is not zero.
    QRT_Preferences::setIntegerValue(QStringLiteral("LastSpeed"), 1);
    EXPECT_EQ(mPreferences::LastSpeed(), 0.5);
}

TEST_F(mPreferencesTest, PrompterCueIsArrowOnlyAboveZero)
{
    // With no key stored, the cue is None.
    EXPECT_EQ(mPreferences::PrompterCue(), PrompterPointerType::None);
    const struct {
        int64_t stored;
        PrompterPointerType read;
    } cases[] = {{-1, PrompterPointerType::None}, {0, PrompterPointerType::None}, {1, PrompterPointerType::Arrow},
                 {5, PrompterPointerType::Arrow}, {INT64_MIN, PrompterPointerType::None}};
    // Every stored value above zero gives Arrow, 5 as well as 1. Zero, -1 and INT64_MIN give None.
    for (const auto& c : cases) {
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterCue"), c.stored);
        EXPECT_EQ(mPreferences::PrompterCue(), c.read) << c.stored;
    }
    // A double 3.0 is not read as an integer, so the cue is None even though 3 is above zero.
    QRT_Preferences::setDoubleValue(QStringLiteral("PrompterCue"), 3.0);
    EXPECT_EQ(mPreferences::PrompterCue(), PrompterPointerType::None);
}

TEST_F(mPreferencesTest, MetalDefaultsToWhetherADeviceExistsAndAStoredValueWins)
{
    // With no probe installed, Metal's default is false.
    EXPECT_FALSE(mPreferences::Metal()) << "no drawing layer, no device";
    // With no stored value, the probe's answer becomes the default.
    mPreferences::setMetalDeviceProbe(std::make_shared<FakeProbe>(true));
    EXPECT_TRUE(mPreferences::Metal());
    // A stored false overrides a probe that reports a device.
    QRT_Preferences::setBooleanValue(QStringLiteral("Metal"), false);
    EXPECT_FALSE(mPreferences::Metal());

    // After a reset, Metal is true even though the new probe reports no device, because the reset
    // stores true. OpenGL takes its reset value, false, which differs from its default.
    mPreferences::setMetalDeviceProbe(std::make_shared<FakeProbe>(false));
    mPreferences::ResetToDefault();
    EXPECT_TRUE(mPreferences::Metal());
    EXPECT_FALSE(mPreferences::OpenGL());
}

TEST_F(mPreferencesTest, FloatingTalentBoundsNeedAWidthAndAHeight)
{
    // With no keys stored, there are no bounds.
    EXPECT_EQ(mPreferences::FloatingTalentBounds(), std::nullopt);
    // The setter writes the rectangle as four integer keys (Left, Top, Width, Height), and the
    // getter rebuilds the same rectangle from them.
    mPreferences::setFloatingTalentBounds(QRect(10, 20, 500, 300));
    EXPECT_EQ(mPreferences::FloatingTalentBounds(), QRect(10, 20, 500, 300));
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("FloatingTalentBounds_Left"), -1), 10);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("FloatingTalentBounds_Height"), -1), 300);

    // A zero height makes the getter report no bounds, even though the other three keys still hold
    // values.
    QRT_Preferences::setIntegerValue(QStringLiteral("FloatingTalentBounds_Height"), 0);
    EXPECT_EQ(mPreferences::FloatingTalentBounds(), std::nullopt);
    QRT_Preferences::setIntegerValue(QStringLiteral("FloatingTalentBounds_Height"), 40);
    // A negative width still yields bounds: a height of 40 with a width of -5 returns a rectangle
    // whose width is -5.
    QRT_Preferences::setIntegerValue(QStringLiteral("FloatingTalentBounds_Width"), -5);
    ASSERT_TRUE(mPreferences::FloatingTalentBounds());
    EXPECT_EQ(mPreferences::FloatingTalentBounds()->width(), -5);

    // Clearing the bounds writes zeros; the keys stay, so the reads below get 0 rather than their
    // -1 default.
    mPreferences::setFloatingTalentBounds(std::nullopt);
    EXPECT_EQ(mPreferences::FloatingTalentBounds(), std::nullopt);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("FloatingTalentBounds_Width"), -1), 0);
    EXPECT_EQ(QRT_Preferences::IntegerValue(QStringLiteral("FloatingTalentBounds_Top"), -1), 0);
}

namespace {
// Counts its Reload calls, and throws from Reload once fail is set, after it has counted the call.
struct PrompterWindow : QWidget, IPrompterWindowReload {
    void Reload() override
    {
        ++reloads;
        if (fail)
            throw UnsupportedOperationException(QStringLiteral("reload failed"));
    }
    int reloads = 0;
    bool fail = false;
};
// Counts the times it is told that the preferences changed.
struct EditorWindow : QWidget, IScriptEditorPreferences {
    void PreferencesChanged() override { ++changes; }
    int changes = 0;
};
// Implements both interfaces, to show which notice a window gets when it could take either.
struct BothWindow : QWidget, IPrompterWindowReload, IScriptEditorPreferences {
    void Reload() override { ++reloads; }
    void PreferencesChanged() override { ++changes; }
    int reloads = 0;
    int changes = 0;
};
} // namespace

TEST_F(mPreferencesTest, UpdateReloadsPrompterWindowsAndTellsEditorWindowsOnceEach)
{
    // With none of these windows in existence, Update throws nothing.
    EXPECT_NO_THROW(mPreferences::Update());

    PrompterWindow prompter;
    EditorWindow editor;
    BothWindow both;
    // Implements neither interface, so Update must pass over it.
    QWidget other;
    // None of the windows is handed to Update; it reaches each one from the widgets that exist,
    // and each is notified once.
    mPreferences::Update();
    EXPECT_EQ(prompter.reloads, 1);
    EXPECT_EQ(editor.changes, 1);
    EXPECT_EQ(both.reloads, 1);
    EXPECT_EQ(both.changes, 0) << "a prompter window is reloaded, not told as an editor";

    // An exception thrown by a window's Reload propagates out of Update as the same type.
    prompter.fail = true;
    EXPECT_THROW(mPreferences::Update(), UnsupportedOperationException);
}
