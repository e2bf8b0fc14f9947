// A copied stretch of a document: an ordered list of paragraph copies that share nothing with the document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class FTControl;
class FTParagraph;

class FTSegment {
public:
    // Appends a same-id copy of `paragraph`; NilObjectException without one.
    void addParagraph(FTParagraph* paragraph);
    // Appends a copy of the characters start..end (1-based, inclusive) of `paragraph`.
    void addParagraph(FTParagraph* paragraph, int64_t start, int64_t end);
    int64_t getNumberOfParagraphs() const { return int64_t(paragraphs.size()); }
    // The stored copy at `index`; OutOfBoundsException outside 0..count − 1.
    std::shared_ptr<FTParagraph> getParagraph(int64_t index) const;
    // Binds every stored copy to `control`.
    void setParent(FTControl* control);

private:
    std::vector<std::shared_ptr<FTParagraph>> paragraphs;
};
