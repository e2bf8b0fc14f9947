// The spell-check pass: every 40 ms one paragraph has its spelling checked through the control's host.
#pragma once

#include "FTBaseTimer.h"

class FTSpellCheckTimer : public FTBaseTimer {
public:
    explicit FTSpellCheckTimer(FTDocument* document) : FTBaseTimer(document, 40) {}

protected:
    void processParagraph(FTParagraph& paragraph) override;
};
