// The editor window's three pages by name, in the order of its tab bar.
#pragma once

#include "cCustomTabs.h"

#include <cstdint>

enum class EditorPage : int64_t { Home, Edit, Operator };

// The page the tab bar shows.
inline EditorPage shownPage(const cCustomTabs& tabs)
{
    return EditorPage(tabs.Value());
}
