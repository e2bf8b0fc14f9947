// A place in a document: a paragraph index and a character offset in that paragraph.
#pragma once

#include <cstdint>

// So far only the two fields the items read; the position's arithmetic, bias and document lookups are
// still to be added to this class.
class FTInsertionOffset {
public:
    FTInsertionOffset() = default;
    FTInsertionOffset(int64_t paragraph, int64_t offset) : paragraph(paragraph), offset(offset) {}

    // Index of the paragraph in the document, from 0; -1 marks an unset position.
    int64_t paragraph = -1;
    // 0-based place inside the paragraph, in the paragraph's length units.
    int64_t offset = 0;
};
