// Dual-screen prompting: whether it is in effect and which screens the operator and the talent use. (The
// standby window follows with the prompter windows.)
#pragma once

#include <cstdint>

class QWidget;

class mPrompter {
public:
    mPrompter() = delete;

    // True when both "DualScreenMode" and "FullScreenMode" are on.
    static bool DualScreenMode();

    // With two or more screens and a window: operatorScreen = the screen holding the window, talentScreen
    // = 1 when that is 0, else 0, and true. Otherwise both are 0 and the answer is false.
    static bool FindScreens(const QWidget* window, int64_t& operatorScreen, int64_t& talentScreen);
};
