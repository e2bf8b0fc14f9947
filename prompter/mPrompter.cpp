// Dual-screen mode from the two settings that make it.
#include "mPrompter.h"

#include "ScreenHB.h"
#include "WidgetScreenWindow.h"
#include "mPreferences.h"

#include <QWidget>

bool mPrompter::DualScreenMode()
{
    // Either setting being off turns dual-screen mode off.
    return mPreferences::DualScreenMode() && mPreferences::FullScreenMode();
}

bool mPrompter::FindScreens(const QWidget* window, int64_t& operatorScreen, int64_t& talentScreen)
{
    // Both outputs are zeroed on failure, so the caller never reads stale screen numbers.
    if (ScreenHB::ScreenCount() < 2 || !window) {
        operatorScreen = 0;
        talentScreen = 0;
        return false;
    }
    const WidgetScreenWindow screenWindow(const_cast<QWidget*>(window));
    operatorScreen = ScreenHB::GetScreenIndexByWindow(&screenWindow);
    // The talent gets screen 1 when the operator is on 0 and screen 0 otherwise; for example, an
    // operator on screen 2 gives talent 0.
    talentScreen = operatorScreen == 0 ? 1 : 0;
    return true;
}
