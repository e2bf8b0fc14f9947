// The two choices of the start-up options window, carried into the start-up.
#pragma once

class ResetOptionsHB {
public:
    // Start without reading the stored preferences (the first-run values are written over them).
    bool ResetPreferences = false;
    // Start with an empty recent-files list.
    bool ClearRecents = false;
};
