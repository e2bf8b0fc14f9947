// One tab stop.
#include "FTTabStop.h"

// Stores each argument as given, without checks or rounding, so a stop keeps exactly the position
// and leader it was read with.
FTTabStop::FTTabStop(FTControl* control, TabStopType type, double position, bool isDefault,
                     FTTab::Tab_Leader_Type leader)
    : FTBase(control), isDefault(isDefault), tabLeader(leader), tabStop(position), tabType(type)
{
}

std::shared_ptr<FTBase> FTTabStop::clone()
{
    // The copy keeps the same control pointer, so it belongs to the same control as the original.
    auto copy = std::make_shared<FTTabStop>(parentControl, tabType, tabStop, isDefault, tabLeader);
    return copy;
}
