// One composed page of a document: its paragraph pieces top to bottom, their height index and lookups.
#pragma once

#include "FTBase.h"
#include "FTInsertionOffset.h"

#include <cstdint>
#include <memory>
#include <vector>

class FTInsertionPoint;
class FTParagraph;
class FTParagraphProxy;
class FTPicture;
class Graphics;
class Picture;

// The page owns its list of pieces; a piece refers to its paragraph and records its page by number only.
// Vertical positions are display pixels. The block index and the index lookups measure y from the top of
// the first piece (without the top margin); a piece's own y position includes the scaled top margin.
// The first piece on a page never counts its paragraph's space before; every other piece does.
class FTPage : public FTBase {
public:
    // Pieces are summed per block of this many for the vertical lookups.
    static constexpr int64_t BlockSize = 25;

    FTPage() = default;
    explicit FTPage(FTControl* parentControl);
    ~FTPage() override;

    // Asks every piece to check itself.
    void audit() override;

    // Appends a new piece over all of the paragraph's lines on this page; the paragraph's own list of
    // pieces is not changed.
    virtual void addParagraph(FTParagraph* paragraph, double y);
    // Appends the piece and numbers it with this page.
    virtual void addParagraph(const std::shared_ptr<FTParagraphProxy>& proxy);
    virtual void clear();
    // Rebuilds the block index, gives every piece its y position and answers the total height. Must run
    // again after any change of the list or of a piece's height before the index lookups are used.
    virtual double computePositions();
    // The block holding y; blockTop receives that block's top. A y on a block boundary belongs to the
    // block that starts there.
    virtual int64_t findPositionSlot(int64_t y, double& blockTop);
    // The piece holding y: a y on a piece's bottom edge belongs to it; above the first gives 0, below the
    // last the last index, an empty page 0.
    virtual int64_t findParagraphIndex(int64_t y);
    // The top of the piece, in whole pixels. Needs at least one piece and a current block index.
    virtual int64_t findParagraphPosition(int64_t index);
    // The piece under the point, searching the visible range first in normal view; none when no piece
    // holds it or an index is out of range (an empty page, a stale visible range).
    virtual std::shared_ptr<FTParagraphProxy> findParagraph(int64_t x, int64_t y, double scale, bool yOnly);
    virtual bool isPointBeforeParagraphs(int64_t y);
    virtual bool isPointAfterParagraphs(int64_t y);
    // None outside 0..last index.
    virtual std::shared_ptr<FTParagraphProxy> getParagraph(int64_t index);
    virtual int64_t getParagraphCount() const { return int64_t(paragraphs.size()); }
    virtual int64_t getPageLineCount();
    // The id of the page's first line; -1 without pieces, paragraph or line.
    virtual int64_t getFirstLineId();
    // The first and last caret place of the page (bias clear). Need at least one piece.
    virtual FTInsertionOffset getBeginOffset();
    virtual FTInsertionOffset getEndOffset();
    // Moves the document's caret to the page's first (atStart) or last caret place.
    virtual void setInsertionPointToEnd(bool atStart);
    virtual bool containsPicture(FTPicture* picture);
    // Where the first piece holding the picture drew it; (0, 0) and false when no piece holds it.
    virtual bool findPictureCoordinates(FTPicture* picture, int64_t& x, int64_t& y);
    virtual void markAllParagraphsDirty();
    // Marks the paragraphs of the range last drawn in normal view.
    virtual void markVisibleNormalModeParagraphsDirty();
    // Removes the first piece with that id; nothing when none has it.
    virtual void removeProxy(int64_t id);
    // Detaches the piece at the index from its paragraph and takes exactly that piece off the page.
    virtual void removeParagraph(int64_t index);
    virtual int64_t getAbsolutePage() const { return absolutePage; }
    virtual void setAbsolutePage(int64_t n) { absolutePage = n; }

    // Drawing
    //
    // On screen a page is drawn into the document's clipping page at the display scale (never below 1) and
    // then copied onto the display, where a zoom below 1 shrinks it.

    // Draws the pieces visible in the continuous page of normal view, from the block index, and records
    // that range for hit testing. y is the vertical display offset (the negated scroll position).
    virtual void drawNormalViewMode(Graphics* g, FTDocument* document, int64_t x, int64_t y,
                                    FTInsertionPoint* insertionPoint);
    // Draws the whole page with its top-left corner at (x, y) of g; when printing, straight into g at
    // printScale, without caret, frame, margin guides or copy.
    virtual void drawPageViewMode(Graphics* g, FTDocument* document, int64_t x, int64_t y,
                                  FTInsertionPoint* insertionPoint, bool printing, double printScale);
    // Copies the off-screen page onto g.
    virtual void drawPage(Graphics* g, Picture* picture, int64_t x, int64_t y, double scale);

    int64_t absolutePage = 0;
    int64_t endParagraphNormalMode = 0; // last piece of the range visible in normal view, as last drawn
    std::vector<std::shared_ptr<FTParagraphProxy>> paragraphs; // top to bottom
    // positions[0] is 0; positions[k] is the height of pieces 25(k − 1)..25k − 1 in whole pixels.
    std::vector<int64_t> positions;
    int64_t startParagraphNormalMode = 0; // first piece of the range visible in normal view, as last drawn

private:
    // The piece's height as the page counts it: without the space before for the first piece.
    double pieceHeight(int64_t index, double scale);
};
