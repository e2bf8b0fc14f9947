// A paragraph of a formatted-text document: its items, attributes, lines and page pieces.
#pragma once

#include "Color.h"
#include "FTBase.h"

#include <cstdint>

// So far only the alignment type and the services the items and styles call are declared; the paragraph's
// content, attributes and layout are still to be built into this class and will define them.
class FTParagraph : public FTBase {
public:
    // Stored as a plain 64-bit number: a paragraph or style may hold any value, which drawing treats as Left.
    enum class Alignment_Type : int64_t { None = 0, Left = 1, Center = 2, Right = 3 };

    using FTBase::FTBase;

    // 1, 2 and 3 map to themselves; every other number to None.
    static Alignment_Type GetAlignmentFromValue(int64_t value)
    {
        return (value >= 1 && value <= 3) ? Alignment_Type(value) : Alignment_Type::None;
    }

    // The paragraph's index in its document.
    virtual int64_t getAbsoluteIndex() = 0;
    // The sum of its items' lengths.
    virtual int64_t getLength() = 0;

    // Spaces, indents and margins in inches; line spacing as a multiple of single spacing.
    virtual double getAfterParagraphSpace() = 0;
    virtual Alignment_Type getAlignment() = 0;
    virtual double getBeforeParagraphSpace() = 0;
    virtual double getFirstIndent() = 0;
    virtual double getLeftMargin() = 0;
    virtual double getLineSpacing() = 0;
    virtual double getRightMargin() = 0;
    virtual Color getBackgroundColor() = 0;
};
