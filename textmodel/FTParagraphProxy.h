// The piece of a paragraph placed on one page: a range of the paragraph's composed lines and its page number.
#pragma once

#include "FTBase.h"
#include "FTUtilities.h"
#include "Numeric.h"

#include <cstdint>
#include <memory>

class FTInsertionPoint;
class FTPage;
class FTParagraph;
class FTPicture;
class Graphics;

// Made by page composition through the paragraph, which holds it in its `proxies`; the piece refers to its
// paragraph without owning it. Its line range never changes after construction.
class FTParagraphProxy : public FTBase {
public:
    // A piece over lines lineStart..lineEnd with a new id; a negative page leaves the page number at 0.
    FTParagraphProxy(FTControl* control, FTParagraph* paragraph, int64_t page, int64_t lineStart, int64_t lineEnd,
                     double composePosition);

    // Takes the piece off its paragraph's list and off the list of the document's page with its page number
    // (when the document has that page), then forgets the paragraph.
    virtual void clear();

    virtual FTParagraph* getParent() const { return parent; }
    virtual int64_t getPage() const { return page; }
    virtual int64_t getAbsolutePage() const { return page; }
    virtual int64_t getLineStart() const { return lineStart; }
    virtual int64_t getLineEnd() const { return lineEnd; }
    virtual int64_t getLineCount() const { return int64_t(lineEnd) - int64_t(lineStart) + 1; }
    virtual double getComposePosition() const { return composePosition; }
    virtual int64_t getProxyId() const { return id; }

    double composePosition = 0; // top of the piece within its page at scale 1.0, as composition placed it
    FTParagraph* parent = nullptr; // none after clear
    // Line indexes, the page number and the id are held in 32 bits and read as 64-bit numbers.
    int32_t id = 0;
    int32_t lineEnd = 0; // inclusive
    int32_t lineStart = 0;
    int32_t page = 0;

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
    // Whether this very piece opens (or closes) the document's page with the piece's page number; false
    // when the document has no such page.
    virtual bool isFirstParagraphOnPage();
    virtual bool isLastParagraphOnPage();

    // Drawing
    //
    // Draws the paragraph's background, the piece's lines with their top at y and the caret when it lies in
    // this piece; records xPos (and yPos in page view) for hit testing and answers the height of the lines
    // drawn in whole pixels. countSpaceBefore is false for the first piece on a page.
    virtual int64_t drawNormalView(Graphics* g, bool countSpaceBefore, double y, FTInsertionPoint* caret);
    // Printing passes the printer's scale and no caret.
    virtual int64_t drawPageView(Graphics* g, bool countSpaceBefore, double y, FTInsertionPoint* caret,
                                 bool printing, double scale);

    double heightCache = 0;               // height at scale 1.0 while heightCached is set
    double xPos = 0;                      // left edge of the text area as last laid out for drawing
    double yPos = 0;                      // top of the piece within its page
    // The flags side by side, so that they share one word.
    bool drawBeforeSpace = false;   // set by every drawing call: false for the first piece on a page
    bool heightCached = false;      // heightCache holds the height at scale 1.0
    bool heightCacheBefore = false; // the space-before flag heightCache was computed for

private:
    int64_t drawLines(Graphics* g, double y, bool printing, double scale, FTInsertionPoint* caret);
    // Paints the paragraph's background colour behind the piece; nothing for white.
    void drawBackground(Graphics* g, int64_t x, int64_t y, bool printing, double scale);
    // Draws the caret from the reference point (x, y) (the text's left edge + 1, the first line's baseline),
    // never right of rightEdge − 1, and keeps its place for text input and the auto-complete window.
    void drawInsertionPoint(Graphics* g, double x, double y, double rightEdge, FTInsertionPoint* caret);
};
