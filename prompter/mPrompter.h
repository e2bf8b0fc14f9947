// Dual-screen prompting: whether it is in effect, which screens the operator and the talent use, and the
// one standby window that covers the talent screen while nothing is prompted there.
#pragma once

#include <cstdint>

class QWidget;
class winTalentStandby;

class mPrompter {
public:
    mPrompter() = delete;

    // True when both "DualScreenMode" and "FullScreenMode" are on.
    static bool DualScreenMode();

    // With two or more screens and a window: operatorScreen = the screen holding the window, talentScreen
    // = 1 when that is 0, else 0, and true. Otherwise both are 0 and the answer is false.
    static bool FindScreens(const QWidget* window, int64_t& operatorScreen, int64_t& talentScreen);

    // --- the standby window (at most one) ---

    // For the editor `window`: outside dual-screen mode or without a talent screen the standby window is
    // closed. A visible one reloads its picture and is brought to the top; a hidden one (a full-screen
    // prompter covers the talent screen) stays hidden; without one, one is made over the talent screen.
    static void ShowStandBy(const QWidget* window);
    // A full-screen prompter window takes the talent screen: the standby window goes. Nothing without one.
    static void HideStandBy();
    // The full-screen prompter window closed: the standby window comes back. Nothing without one.
    static void UnHideStandBy();
    // A mirror setting changed: a visible standby window reloads and repaints. Nothing otherwise.
    static void UpdateStandby();
    // Closes and forgets the standby window. Nothing without one.
    static void CloseStandBy();
    // The standby window, or none.
    static winTalentStandby* StandBy();
};
