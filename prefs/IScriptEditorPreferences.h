// What a settings change needs of a script editor window: to bring itself in line with the settings.
#pragma once

class IScriptEditorPreferences {
public:
    virtual ~IScriptEditorPreferences() = default;
    virtual void PreferencesChanged() = 0;
};
