// The data-update pass: every 25 ms one paragraph lets its pictures refresh their data.
#pragma once

#include "FTBaseTimer.h"

class FTUpdateDataTimer : public FTBaseTimer {
public:
    explicit FTUpdateDataTimer(FTDocument* document) : FTBaseTimer(document, 25) {}

protected:
    void processParagraph(FTParagraph& paragraph) override;
};
