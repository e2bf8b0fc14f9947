// Dual-screen prompting: whether it is in effect. (Choosing the screens and the standby window follow with
// the screens and the prompter windows.)
#pragma once

class mPrompter {
public:
    mPrompter() = delete;

    // True when both "DualScreenMode" and "FullScreenMode" are on.
    static bool DualScreenMode();
};
