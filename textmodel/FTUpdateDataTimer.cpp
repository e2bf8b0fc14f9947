// The data-update pass.
#include "FTUpdateDataTimer.h"

#include "FTParagraph.h"

void FTUpdateDataTimer::processParagraph(FTParagraph& paragraph)
{
    // All the work and its cost lie in the paragraph; nothing is kept here between calls.
    paragraph.updateData();
}
