// Dual-screen mode from the two settings that make it.
#include "mPrompter.h"

#include "mPreferences.h"

bool mPrompter::DualScreenMode()
{
    return mPreferences::DualScreenMode() && mPreferences::FullScreenMode();
}
