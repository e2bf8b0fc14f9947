// A copy of a document made a slice at a time on the thread that owns the document, for another thread to
// write out: the copy holds the document as it stood when copyInto began it.
#pragma once

#include "FTDocument.h"

#include <cstdint>
#include <memory>
#include <vector>

// The target of a sliced copy. copyInto into it copies the styles, the page geometry and colours and the
// version texts at once and takes the list of the source's paragraphs as it stands; copySlice then copies
// those paragraphs, in order. The paragraphs are the source's own objects until copied: whoever drives the
// copy must complete it before anything changes a paragraph of the source (an edit, a deletion).
class FTSnapshotDocument : public FTDocument {
public:
    using FTDocument::FTDocument;

    // Copies paragraphs for about `budgetNs` nanoseconds (at least one; a negative budget copies the
    // rest). True once every paragraph is copied, and from then on.
    bool copySlice(int64_t budgetNs);
    bool complete() const { return m_next >= m_pending.size(); }
    // Gives up the copy: lets go of the source's paragraphs not copied yet, on the thread that owns them,
    // and copies no more.
    void abandon();
    // The source's paragraphs copied so far, and their number.
    int64_t copiedCount() const { return int64_t(m_next); }
    int64_t pendingCount() const { return int64_t(m_pending.size()); }

private:
    friend class FTDocument; // copyInto hands over the source's paragraph list
    std::vector<std::shared_ptr<FTParagraph>> m_pending;
    size_t m_next = 0;
};
