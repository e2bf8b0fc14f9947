// The prompter's copy of a script: a document that draws only the band of lines a scroll position shows.
#pragma once

#include "FTDocument.h"

#include <cstdint>

class FTParagraphProxy;
class Graphics;

// Composes like any document into one continuous page, but is never drawn through the control's page
// drawing: every renderer asks it for the band that meets its drawing area.
class clsPrompterDoc : public FTDocument {
public:
    clsPrompterDoc(FTControl* control, const Color& background);

    // Draws the paragraphs that meet the band [position − TextStartOffset, + height) of page 0, document y d
    // landing at d + TextStartOffset − position; `offset` is added to the x of every line.
    virtual void DrawText(Graphics* g, int64_t position, int64_t offset, int64_t height);

    // Pixels from the drawing area's top down to the top of the document at scroll position 0; kept equal
    // to the cue position.
    int64_t TextStartOffset = 0;

    // --- taking over a copy made elsewhere ---

    // Replaces this document's content with `copy`'s paragraphs, style tables, page geometry and version
    // texts, moved to this document's control; `copy` is left without paragraphs. The loading thread
    // builds the prompter's copy apart and the main thread moves it in here.
    virtual void takeContentOf(clsPrompterDoc& copy);

private:
    // Draws the lines of one paragraph piece whose top is at drawing y `y`.
    void drawLines(FTParagraphProxy* proxy, Graphics* g, bool drawSpaceBefore, int64_t offset, double y,
                   int64_t height);
};
