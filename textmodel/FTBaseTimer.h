// A background pass over a document's paragraphs: one paragraph per tick of a repeating timer.
#pragma once

#include "Timer.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

class FTDocument;
class FTParagraph;

// States: off with index 0 (idle), repeating (a pass under way, index = next paragraph), off with
// index > 0 (stopped in the middle of a pass). A pass over N paragraphs takes N + 1 ticks.
class FTBaseTimer : public Timer {
public:
    // Keeps the document (not owned: the document owns its timers), turned off, with the period in ms.
    FTBaseTimer(FTDocument* document, int64_t period);

    // Turns the timer off and lets go of the document; the position in the pass stays.
    virtual void kill();
    // Asks for a full pass after the one under way (or the one that the next tick starts).
    virtual void restart();

protected:
    // One tick: the paragraph at `index` is worked on and the pass moves on; past the last paragraph
    // the pass ends, and another begins when a restart was asked for meanwhile.
    void action() override;
    // The work of a tick on one paragraph.
    virtual void processParagraph(FTParagraph& paragraph) = 0;

    FTDocument* doc = nullptr;
    int64_t index = 0; // the paragraph the next tick visits
    bool needsRestart = false;

private:
    // A paragraph whose work fails is reported the first time only, so a pass that keeps meeting it
    // does not flood the error report.
    void reportFailure(const std::shared_ptr<FTParagraph>& paragraph, std::exception_ptr error);

    std::vector<std::weak_ptr<FTParagraph>> m_reported;
};
