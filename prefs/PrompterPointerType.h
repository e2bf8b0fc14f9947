// The kind of cue marker the prompter draws, as the settings store it.
#pragma once

#include <cstdint>

enum class PrompterPointerType : int64_t {
    None = 0,
    Arrow = 1,
};
