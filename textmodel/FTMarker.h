// A zero-length item that marks a place in a paragraph and moves with the text around it.
#pragma once

#include "FTObject.h"

class FTMarker : public FTObject {
public:
    FTMarker() = default;
    // A marker of the creator's `type` (moving content uses 1 and 2); it gets no identifier.
    FTMarker(FTControl* control, int64_t type);

    // A new, empty marker of the same control, without an identifier or positions.
    std::shared_ptr<FTBase> clone() override;
    int64_t getLength() override { return 0; }

    int64_t type = 0;
};
