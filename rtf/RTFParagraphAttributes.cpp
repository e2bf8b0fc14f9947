// The paragraph formatting in effect while RTF is read; lengths in twips as the RTF gives them.
#include "RTFParagraphAttributes.h"

void RTFParagraphAttributes::reset()
{
    alignment = RTFUtilities::AlignNone;
    beforeSpace = 0;
    afterspace = 0;
    lineSpacing = 0;
    leftMargin = 0;
    rightMargin = 0;
    firstIndent = 0;
    backgroundColor = Color::white();
    pageBreak = false;
    tabStops.clear();
}
