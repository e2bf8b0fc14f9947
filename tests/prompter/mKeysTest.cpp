// Tests of the key and mouse bindings: preference names, defaults, one binding per key or mouse input, and
// key names.
#include "mKeys.h"

#include "QRT_Preferences.h"
#include "TransportableDictionary.h"
#include "TransportableString.h"

#include <gtest/gtest.h>

namespace {
// Each test clears the preferences dictionary before and after it runs, so a binding stored by one
// test cannot leak into another's defaults.
struct KeysFixture : ::testing::Test {
    KeysFixture() { QRT_Preferences::setMyDict(nullptr); }
    ~KeysFixture() override { QRT_Preferences::setMyDict(nullptr); }
    static bool stored(const QString& key) { return QRT_Preferences::MyDict()->HasKey(key); }
    // The -999 fallback cannot be confused with the 0 and -1 that bindings store, so a key that
    // was never written cannot pass for one that was.
    static int64_t storedInt(const QString& key) { return QRT_Preferences::IntegerValue(key, -999); }
};
using M = mKeys::enMouse;
} // namespace

TEST_F(KeysFixture, DefaultsAndPreferenceWords)
{
    const char* words[] = {"Exit",         "Pause",       "Forward",   "Back",       "Reverse",
                           "PreviousLine", "NextLine",    "PreviousCuePoint",        "NextCuePoint",
                           "JumpToStart",  "JumpToEnd",   "ShowHideCue"};
    // Default key codes follow the words index for index; -1 means no key. Forward defaults to 31
    // (Down) and Back to 30 (Up).
    const int64_t keys[] = {27, 32, 31, 30, 8, 91, 93, 28, 29, 44, 46, -1};
    // Only the first five actions have a default mouse input.
    const M mice[] = {M::None, M::Click,  M::WheelDown, M::WheelUp, M::ContextualClick, M::None,
                      M::None, M::None,   M::None,      M::None,    M::None,            M::None};
    for (int64_t i = 0; i < 12; ++i) {
        EXPECT_EQ(mKeys::KeyWord(i), QString::fromLatin1(words[i]));
        EXPECT_EQ(mKeys::GetKeyCode(i), keys[i]) << i;
        EXPECT_EQ(mKeys::GetMouseCode(i), mice[i]) << i;
    }
    // Reading stores nothing.
    EXPECT_FALSE(stored("Exit_KeyCode"));
    // Outside 0..11.
    EXPECT_EQ(mKeys::GetKeyCode(12), -1);
    // A negative index reads as unbound, the same as an index past the last action.
    EXPECT_EQ(mKeys::GetKeyCode(-1), -1);
    EXPECT_EQ(mKeys::GetMouseCode(-1), M::None);
    EXPECT_EQ(mKeys::GetMouseCode(12), M::None);
}

TEST_F(KeysFixture, StoredValuesWinAndOtherTypesReadAsDefault)
{
    QRT_Preferences::setIntegerValue("Forward_KeyCode", 102);
    // A stored value of 4 reads back as WheelUp, which shows that mouse inputs are stored as their
    // enum values.
    QRT_Preferences::setIntegerValue("Reverse_Mouse", 4);
    QRT_Preferences::MyDict()->setValue("Pause_KeyCode", std::make_shared<TransportableString>("x"));
    EXPECT_EQ(mKeys::GetKeyCode(2), 102);
    EXPECT_EQ(mKeys::GetMouseCode(4), M::WheelUp);
    // Pause_KeyCode holds a string rather than an integer, so Pause still reads its default of 32
    // (Space).
    EXPECT_EQ(mKeys::GetKeyCode(1), 32);
}

TEST_F(KeysFixture, BindingAKeyTakesItFromEveryOtherAction)
{
    // Pause held Space by default, with nothing stored.
    mKeys::SetKeyCode(6, 32);
    EXPECT_EQ(storedInt("NextLine_KeyCode"), 32);
    // Pause loses Space and gets -1 written. Exit never held 32, so nothing is written for it.
    EXPECT_EQ(storedInt("Pause_KeyCode"), -1);
    EXPECT_EQ(mKeys::GetKeyCode(1), -1);
    EXPECT_FALSE(stored("Exit_KeyCode"));

    // Binding −1 also writes −1 for the other action without a key, changing no binding.
    mKeys::SetKeyCode(2, -1);
    EXPECT_EQ(storedInt("ShowHideCue_KeyCode"), -1);
    EXPECT_EQ(storedInt("Pause_KeyCode"), -1);
    EXPECT_EQ(mKeys::GetKeyCode(2), -1);
    // Only actions holding the bound code are touched, so Exit keeps its default of 27 (Esc).
    EXPECT_EQ(mKeys::GetKeyCode(0), 27);

    // Out of range stores nothing.
    mKeys::SetKeyCode(12, 27);
    EXPECT_EQ(mKeys::GetKeyCode(0), 27);
    EXPECT_FALSE(stored("Exit_KeyCode"));
}

TEST_F(KeysFixture, BindingAMouseInputTakesItFromOthersUnlessNone)
{
    // Click moves from Pause to ShowHideCue. Pause gets 0 written, so None is stored as 0 and
    // Click as 1.
    mKeys::SetMouseCode(11, M::Click);
    EXPECT_EQ(storedInt("ShowHideCue_Mouse"), 1);
    EXPECT_EQ(storedInt("Pause_Mouse"), 0);
    EXPECT_EQ(mKeys::GetMouseCode(1), M::None);

    // None is stored for the action alone; nobody else loses anything.
    QRT_Preferences::setMyDict(nullptr);
    // This runs on a cleared dictionary, so any stored key other than Back_Mouse would have come
    // from this call.
    mKeys::SetMouseCode(3, M::None);
    EXPECT_EQ(storedInt("Back_Mouse"), 0);
    for (int64_t i = 0; i < 12; ++i) {
        if (i != 3) {
            EXPECT_FALSE(stored(mKeys::KeyWord(i) + "_Mouse")) << i;
        }
    }

    // Index -1 is out of range, so Pause keeps its default of Click.
    mKeys::SetMouseCode(-1, M::Click);
    EXPECT_EQ(mKeys::GetMouseCode(1), M::Click);
}

TEST_F(KeysFixture, RestoreDefaultsStoresAll24Defaults)
{
    // These two changes must be overwritten too, not just the untouched defaults.
    mKeys::SetKeyCode(6, 32);
    mKeys::SetMouseCode(11, M::Click);
    mKeys::RestoreDefaults();
    for (int64_t i = 0; i < 12; ++i) {
        EXPECT_EQ(storedInt(mKeys::KeyWord(i) + "_KeyCode"), mKeys::DefaultKeyCode(i)) << i;
        EXPECT_EQ(storedInt(mKeys::KeyWord(i) + "_Mouse"), int64_t(mKeys::DefaultMouseCode(i))) << i;
    }
}

TEST(mKeys, KeyNames)
{
    // Every negative code is "[None]". Codes 1, 3, 4, 8, 9, 13, 27-32 and 127 have names, while 2
    // has none. Other codes give their own character, so 97 gives "a". A code one past 0x10FFFF,
    // beyond Unicode, gives "".
    const std::pair<int64_t, const char*> cases[] = {
        {-1, "[None]"}, {-27, "[None]"}, {1, "Home"},   {3, "Enter"}, {4, "End"},    {8, "Backspace"},
        {9, "Tab"},     {13, "Return"},  {27, "Esc"},   {28, "Left"}, {29, "Right"}, {30, "Up"},
        {31, "Down"},   {32, "Space"},   {127, "Delete"}, {97, "a"},  {65, "A"},     {44, ","},
        {33, "!"},      {2, ""},         {0x10FFFF + 1, ""}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(mKeys::GetKeyName(code), QString::fromUtf8(name)) << code;
    EXPECT_EQ(mKeys::GetKeyName(0xE9), QString::fromUtf8("é"));
    // A code outside the Basic Multilingual Plane still gives its single character, which QString
    // holds as a surrogate pair.
    EXPECT_EQ(mKeys::GetKeyName(0x1F600), QString::fromUtf8("😀"));
}
