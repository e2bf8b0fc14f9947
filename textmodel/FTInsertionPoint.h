// The document's caret: its position, the page piece that shows its line, its x offset and blink state.
#pragma once

#include "FTBase.h"
#include "FTInsertionOffset.h"

#include <cstdint>
#include <memory>

class FTParagraph;
class FTParagraphProxy;

// One caret per document, made by the document's constructor; hit testing makes short-lived ones without
// change tracking. The caret names its page piece by proxy id only, so a rebuilt page list never leaves it
// pointing at a released piece.
class FTInsertionPoint : public FTBase {
public:
    // At paragraph 0, offset 0, bias false; changes are reported to the control when `trackChanges`.
    FTInsertionPoint(FTControl* control, FTDocument* doc, bool trackChanges);

    // Sets caretOffset from the paragraph's caret geometry at start line 0; 0 without a paragraph.
    virtual void calculateCaretOffset();
    // Finds the page piece of the caret's line (keeps a piece chosen by the caller once).
    virtual void findProxy();
    virtual bool getBias();
    // With `recalculate`, computes the offset first.
    virtual double getCaretOffset(bool recalculate);
    virtual bool getCaretState();
    // None while the caret is unset or names no paragraph.
    virtual std::shared_ptr<FTParagraph> getCurrentParagraph();
    // The piece with the remembered id; recomposes the document once when the piece is gone.
    virtual std::shared_ptr<FTParagraphProxy> getCurrentProxyParagraph();
    // From the top of the caret piece's lines to the bottom of the caret's line, display pixels.
    virtual int64_t getHeightToOffset();
    // A copy of the caret position.
    virtual FTInsertionOffset getOffset();
    // At the place after the paragraph's end mark (offset length + 1).
    virtual bool isAtEndOfParagraph();
    // Hidden and unset, with no piece; the previous position and the piece flag stay.
    virtual void reset();
    // Changes the bias only: no piece search, no offset, no report.
    virtual void setBias(bool bias);
    virtual void setCaretState(bool state);
    // None places the caret at the document start; otherwise the position's paragraph, offset and bias.
    virtual void setInsertionPoint(const FTInsertionOffset* position, bool recalculate);
    // Nothing for no paragraph; otherwise the paragraph's own index.
    virtual void setInsertionPoint(FTParagraph* paragraph, int64_t offset, bool recalculate, bool bias);
    // An offset counted from the piece's first line; the piece becomes the caret's piece without a search.
    // NilObjectException for no piece.
    virtual void setInsertionPoint(FTParagraphProxy* proxy, int64_t offset, bool recalculate, bool bias);
    // The central setter: normalises, clamps, finds the piece, reports a change of place.
    virtual void setInsertionPoint(int64_t paragraph, int64_t offset, bool recalculate, bool bias);

    double caretOffset = 0; // x of the caret within its line, display pixels
    bool caretState = false; // shown at this moment of the blink cycle
    int64_t currentProxyParagraph = -1; // proxy id of the caret's page piece; −1 when none is known
    FTInsertionOffset io;
    FTInsertionOffset previousInsertionOffset; // the position after the last reported placement
    bool setProxy = true; // false right after a placement through a given piece: the next search keeps it
    bool trackChanges = false;
};
