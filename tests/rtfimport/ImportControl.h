// A fake control whose RTF import is the real one, counting the refreshes it is asked for.
#pragma once

#include "../textmodel/FakeControl.h"
#include "VuvRtfReader.h"

#include <memory>

class ImportControl : public FakeControl {
public:
    std::unique_ptr<FTRtfImport> newRtfImport(FTDocument* d, bool useDocumentAttributes, bool applyStyles) override
    {
        return std::make_unique<VuvRtfReader>(d, useDocumentAttributes, applyStyles);
    }
    void update(bool, bool) override { ++updates; }

    int updates = 0;
};
