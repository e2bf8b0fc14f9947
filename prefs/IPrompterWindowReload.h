// What a settings change needs of a prompter window: to reload its prompter with the current settings.
#pragma once

class IPrompterWindowReload {
public:
    virtual ~IPrompterWindowReload() = default;
    virtual void Reload() = 0;
};
