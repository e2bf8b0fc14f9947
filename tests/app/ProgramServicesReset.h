// Takes back what InstallProgramServices put in place, so that a test leaves the layers below as it found them.
#pragma once

#include "EditorHooks.h"
#include "PrompterWindowBase.h"
#include "ScriptWindows.h"
#include "ccMiniPrompterDirect.h"
#include "mPreferences.h"
#include "mRecents.h"
#include "winPreferences.h"

namespace apptest {

inline void resetProgramServices()
{
    EditorHooks::Reset();
    mRecents::setOpenHandler(nullptr);
    mRecents::setMenuProvider(nullptr);
    ScriptWindows::setEditorFactory({});
    ScriptWindows::setPrompterFactory({});
    PrompterWindowBase::setSettingsDialogHook(nullptr);
    ccMiniPrompterDirect::SettingsDialog = nullptr;
    winPreferences::setUpdateCheck(nullptr);
    mPreferences::setMetalDeviceProbe(nullptr);
}

} // namespace apptest
