// A zero-length place marker.
#include "FTMarker.h"

// The base gets false, so the marker never draws an identifier.
FTMarker::FTMarker(FTControl* control, int64_t type) : FTObject(control, false), type(type) {}

std::shared_ptr<FTBase> FTMarker::clone()
{
    return std::make_shared<FTMarker>(parentControl, 0);
}
