// One font of an RTF font table, and the font part of the character formatting: a name and a character set.
#include "RTFFont.h"

void RTFFont::reset()
{
    font.clear();
    characterSet = -1;
    family = FontFamilyFallback::Family::Unknown;
}
