// The script editor's three pages by name, in the order of its tab bar. The prompter turns the editor to a
// page, so the names live at the prompter's level, below the editor.
#pragma once

#include <cstdint>

enum class EditorPage : int64_t { Home, Edit, Operator };
