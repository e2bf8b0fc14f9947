// The paragraph formatting in effect while RTF is read; lengths in twips as the RTF gives them.
#pragma once

#include "Color.h"
#include "RTFUtilities.h"

#include <QString>
#include <cstdint>
#include <vector>

class RTFParagraphAttributes {
public:
    // Leader of a tab stop.
    enum Tab_Leader_Type : int64_t { None = 0, Dots = 1, Underline = 2, Hyphens = 3, MiddleDots = 4 };

    // Back to no formatting: alignment 4 (none given), spacing and indents 0, white, no tab stops.
    // `Leader` is kept.
    void reset();

    int64_t alignment = RTFUtilities::AlignLeft; // an RTFUtilities::RTFAlignment, or AlignNone
    double beforeSpace = 0;
    double afterspace = 0;
    double lineSpacing = 0; // 240 per single line
    double leftMargin = 0;
    double rightMargin = 0;
    double firstIndent = 0;
    Color backgroundColor = Color::white();
    bool pageBreak = false; // the paragraph starts on a new page
    // One entry per tab stop: the leader as decimal text, ";", the position in twips as decimal text.
    std::vector<QString> tabStops;
    int64_t Leader = None; // leader of the next tab stop
};
