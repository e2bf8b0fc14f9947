// The piece of a paragraph placed on one page: a range of the paragraph's composed lines and its page number.
#pragma once

#include "FTBase.h"

#include <cstdint>

class FTParagraph;

// Made by page composition through the paragraph, which holds it in its `proxies`; the piece refers to its
// paragraph without owning it. Its line range never changes after construction.
class FTParagraphProxy : public FTBase {
public:
    // A piece over lines lineStart..lineEnd with a new id; a negative page leaves the page number at 0.
    FTParagraphProxy(FTControl* control, FTParagraph* paragraph, int64_t page, int64_t lineStart, int64_t lineEnd,
                     double composePosition);

    // Takes the piece off its paragraph's list and forgets the paragraph. Pages keep no pieces of their own
    // yet, so there is no page list to leave.
    virtual void clear();

    virtual FTParagraph* getParent() const { return parent; }
    virtual int64_t getPage() const { return page; }
    virtual int64_t getAbsolutePage() const { return page; }
    virtual int64_t getLineStart() const { return lineStart; }
    virtual int64_t getLineEnd() const { return lineEnd; }
    virtual int64_t getLineCount() const { return lineEnd - lineStart + 1; }
    virtual double getComposePosition() const { return composePosition; }
    virtual int64_t getProxyId() const { return id; }

    double composePosition = 0; // top of the piece within its page at scale 1.0, as composition placed it
    int64_t id = 0;
    int64_t lineEnd = 0; // inclusive
    int64_t lineStart = 0;
    int64_t page = 0;
    FTParagraph* parent = nullptr; // none after clear
};
