// A range of flat character offsets as the text-input protocol exchanges it.
#pragma once

#include <cstdint>

// Flat offsets count every paragraph end as one character. Which offset Location names depends on the
// request: the selected and marked ranges put it one past the first character's flat offset.
struct TextRange {
    int64_t Location = 0;
    int64_t Length = 0;

    int64_t EndLocation() const { return Location + Length; }
    bool operator==(const TextRange&) const = default;
};
