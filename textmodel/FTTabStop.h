// One tab stop: where a tab ends, in inches, with its kind, its leader and whether it is a default stop.
#pragma once

#include "FTBase.h"
#include "FTTab.h"

#include <cstdint>

class FTTabStop : public FTBase {
public:
    // The kind of a stop as stored: 1 is the kind of the document's default stops; 2 and 3 are kept as read.
    using TabStopType = int64_t;

    FTTabStop(FTControl* control, TabStopType type, double position, bool isDefault, FTTab::Tab_Leader_Type leader);

    // A new stop with the same control, type, position, default flag and leader.
    std::shared_ptr<FTBase> clone() override;

    virtual FTTab::Tab_Leader_Type GetTabLeader() const { return tabLeader; }
    virtual double getTabStop() const { return tabStop; }
    virtual TabStopType getTabType() const { return tabType; }

    // Set for the document's default stops, which the paragraph XML never writes.
    bool isDefault = false;
    FTTab::Tab_Leader_Type tabLeader = FTTab::Tab_Leader_Type::None;
    double tabStop = 0; // inches from the start of a line's text
    TabStopType tabType = 1;
};
