// The prompter's copy of a script: a document that draws only the band of lines a scroll position shows.
#pragma once

#include "FTDocument.h"

#include <cstdint>
#include <memory>
#include <vector>

class FTPage;
class FTParagraph;
class FTParagraphProxy;
class Graphics;

// Composes like any document into one continuous page, but is never drawn through the control's page
// drawing: every renderer asks it for the band that meets its drawing area.
class clsPrompterDoc : public FTDocument {
public:
    clsPrompterDoc(FTControl* control, const Color& background);

    // Draws the paragraphs that meet the band [position − TextStartOffset, + height) of page 0, document y d
    // landing at d + TextStartOffset − position; `offset` is added to the x of every line.
    // Lines whose box lies further from the area than the line's own height are left out.
    virtual void DrawText(Graphics* g, int64_t position, int64_t offset, int64_t height);
    // Whether DrawText over that area would draw any line; false, for one, above the document's start
    // and below its end.
    bool DrawsInto(int64_t position, int64_t height);

    // Pixels from the drawing area's top down to the top of the document at scroll position 0; kept equal
    // to the cue position.
    int64_t TextStartOffset = 0;

    // --- the one line geometry of the prompter ---
    //
    // Drawing, the scroll model's moves and hit tests and the measured script height all read line boxes
    // from here. A box is in whole pixels of document y; the lines of the page tile it top to bottom with
    // no gap and no overlap, each piece's lines end exactly at the piece's bottom (its floored height, as
    // the page sums it), so the last line's bottom is the script height.

    struct LineBox {
        int64_t paragraph = -1; // page piece index; −1 when no line
        int64_t line = -1;      // line number in the piece's paragraph
        int64_t top = 0;        // document y
        int64_t height = 0;
    };
    // The tops of the lines of page piece `index`, measured from the piece's top, followed by the piece's
    // height: entry k is line (lineStart + k). Empty without such a piece.
    std::vector<int64_t> LineTops(int64_t index);
    // The box of the line that covers document y (half open: a boundary belongs to the lower line).
    LineBox LineAt(int64_t y);
    // The box of line number `line` of page piece `index`; paragraph −1 when there is none.
    LineBox LineBoxOf(int64_t index, int64_t line);

    // Changes whenever the document is laid out or its content replaced: whatever is measured from or drawn
    // with the layout (script height, band pictures, tiles) is valid only for the version it was made at.
    int64_t LayoutVersion() const { return m_layoutVersion; }
    void compose() override;
    void composePartial() override;

    // --- taking over a copy made elsewhere ---

    // Replaces this document's content with `copy`'s paragraphs, style tables, page geometry and version
    // texts, moved to this document's control; `copy` is left without paragraphs. The loading thread
    // builds the prompter's copy apart and the main thread moves it in here. With `laidOut` the copy has
    // been composed at this document's page width: its lines are kept and only the page is rebuilt;
    // otherwise every paragraph is marked for a new layout. The first `bound` paragraphs of `copy` have
    // already been bound to this document's control by bindContentOf.
    virtual void takeContentOf(clsPrompterDoc& copy, bool laidOut = false, int64_t bound = 0);
    // Binds the paragraphs of `copy` from index `from` on (their tab stops, styles, lines and line items)
    // to this document's control, as takeContentOf does, stopping once `budgetNs` nanoseconds have passed
    // (never, when negative); `copy` keeps them. Answers the index of the first paragraph left unbound,
    // the paragraph count when none is left. Lets a long copy be bound in slices between events.
    int64_t bindContentOf(clsPrompterDoc& copy, int64_t from, int64_t budgetNs);

    // A prompter copy writes the model's own XML: a plain copy writes the same text.
    bool copyInto(FTDocument& target) override;

    // --- releasing old content elsewhere ---

    // What a document held: its paragraphs, with their lines and pieces, and its pages. Nothing in them
    // refers back to them but through plain pointers, so dropping these references frees them all on the
    // thread that drops them, without calling into any control or document.
    struct RetiredContent {
        std::vector<std::shared_ptr<FTParagraph>> paragraphs;
        std::vector<std::shared_ptr<FTPage>> pages;
    };
    // Empties the document as the model does, keeping what it held aside instead of freeing it: that
    // stays here until takeRetired hands it to whoever frees it, or the document goes.
    void deleteAll() override;
    // What deleteAll has set aside since the last call; none when nothing was.
    std::unique_ptr<RetiredContent> takeRetired() { return std::move(m_retired); }
    // Takes the paragraphs and pages out, leaving the document with none: for a copy that is dropped.
    std::unique_ptr<RetiredContent> releaseContent();

private:
    // Whether a line whose box spans drawing y [top, bottom) can leave ink in an area `height` high.
    static bool LineReaches(int64_t top, int64_t bottom, int64_t height);
    // Calls fn(index, proxy, drawing y of its top) for each page piece DrawText visits over the area, top
    // down, while fn answers true.
    template <class Fn>
    void forEachPiece(int64_t position, int64_t height, Fn&& fn);
    // Draws the lines of page piece `index`, whose top is at drawing y `y`.
    void drawLines(int64_t index, FTParagraphProxy* proxy, Graphics* g, bool drawSpaceBefore, int64_t offset,
                   int64_t y, int64_t height);

    int64_t m_layoutVersion = 0;
    std::unique_ptr<RetiredContent> m_retired;
};
