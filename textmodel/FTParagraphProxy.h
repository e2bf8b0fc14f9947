// The piece of a paragraph placed on one page: a range of the paragraph's composed lines and its page number.
#pragma once

#include "FTBase.h"
#include "FTUtilities.h"

#include <cstdint>
#include <memory>

class FTPage;
class FTParagraph;
class FTPicture;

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

    // Placement, geometry and hit testing
    //
    // Coordinates are display pixels on the page; hit tests answer from the positions of the last drawing.
    virtual void getStartAndEndLines(int64_t& start, int64_t& end) const;
    virtual double getYPosition() const { return yPos; }
    // The y position cut toward zero.
    virtual int64_t getParagraphStart() const { return int64_t(yPos); }
    virtual int64_t getParentId();
    virtual void setPage(FTPage* onPage);
    virtual void setXPosition(double x) { xPos = x; }
    virtual void setYPosition(double y) { yPos = y; }
    // The paragraph's height over the piece's lines at the scale, floored; the value at scale 1.0 is
    // cached with the flag it was computed for.
    virtual double getHeight(bool countSpaceBefore, double scale);
    virtual bool isPointBeforeParagraph(int64_t y);
    virtual bool isPointAfterParagraph(bool countSpaceBefore, int64_t y);
    virtual bool isPointInParagraph(bool countSpaceBefore, int64_t x, int64_t y, bool yOnly, double scale);
    // The paragraph offset under the point; bias set means the start of the line found.
    virtual int64_t findOffset(int64_t x, int64_t y, int64_t startLine, int64_t endLine, bool& bias);
    // From the top of the piece's lines to the top (or bottom) of the line holding the offset.
    virtual double findLineHeightToOffset(int64_t offset, bool toTop, double scale);
    virtual bool containsPicture(FTPicture* picture);
    virtual bool findPictureCoordinates(FTPicture* picture, int64_t& x, int64_t& y);
    // The picture drawn under the point; none when no picture is.
    virtual std::shared_ptr<FTPicture> isPointInPicture(int64_t x, int64_t y, double scale);

    bool drawBeforeSpace = false; // set by every drawing call: false for the first piece on a page
    FTUtilities::DoubleCache heightCache; // height at scale 1.0; key 0 while empty
    bool heightCacheBefore = false;       // the space-before flag heightCache was computed for
    double xPos = 0;                      // left edge of the text area as last laid out for drawing
    double yPos = 0;                      // top of the piece within its page
};
