// The document's drawing settings, read from its control.
#include "FTControl.h"
#include "FTDocument.h"

Color FTDocument::getMarginGuideColor()
{
    return control().MarginGuideColor();
}

bool FTDocument::showMarginGuides()
{
    return control().ShowMarginGuides();
}
