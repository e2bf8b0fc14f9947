// A background pass over a document's paragraphs.
#include "FTBaseTimer.h"

#include "EventGuard.h"
#include "FTDocument.h"
#include "FTParagraph.h"

#include <algorithm>

FTBaseTimer::FTBaseTimer(FTDocument* document, int64_t period) : doc(document)
{
    setMode(Mode::Off);
    setPeriod(period);
}

void FTBaseTimer::kill()
{
    setMode(Mode::Off);
    doc = nullptr;
}

void FTBaseTimer::restart()
{
    needsRestart = true;
    setMode(Mode::Multiple);
}

void FTBaseTimer::action()
{
    // A tick already queued when the timer was killed finds no document.
    if (doc == nullptr) {
        setMode(Mode::Off);
        return;
    }
    if (index == 0)
        needsRestart = false;
    std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(index);
    if (paragraph) {
        // A paragraph that fails is passed over, or it would be retried at every tick and stall the pass.
        try {
            processParagraph(*paragraph);
        } catch (...) {
            reportFailure(paragraph, std::current_exception());
        }
        ++index;
        return;
    }
    index = 0;
    setMode(needsRestart ? Mode::Multiple : Mode::Off);
    needsRestart = false;
}

void FTBaseTimer::reportFailure(const std::shared_ptr<FTParagraph>& paragraph, std::exception_ptr error)
{
    std::erase_if(m_reported, [](const std::weak_ptr<FTParagraph>& p) { return p.expired(); });
    const bool known = std::any_of(m_reported.begin(), m_reported.end(),
                                   [&](const std::weak_ptr<FTParagraph>& p) { return p.lock() == paragraph; });
    if (known)
        return;
    m_reported.push_back(paragraph);
    EventGuard::report(error);
}
