// The spell-check pass.
#include "FTSpellCheckTimer.h"

#include "FTParagraph.h"

// Each paragraph this pass reaches has its spelling checked again.
void FTSpellCheckTimer::processParagraph(FTParagraph& paragraph)
{
    paragraph.spellCheckParagraph(true);
}
