// Drawing the document into its control's display in the control's view mode, and the drawing settings.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTPage.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cstdlib>

Color FTDocument::getMarginGuideColor()
{
    return control().MarginGuideColor();
}

bool FTDocument::showMarginGuides()
{
    return control().ShowMarginGuides();
}

void FTDocument::draw(int64_t x, int64_t y, int64_t height)
{
    if (control().isPageViewMode())
        drawPageViewMode(x, y, height);
    else
        drawNormalViewMode(x, y);
}

void FTDocument::drawNormalViewMode(int64_t x, int64_t y)
{
    FTControl& owner = control();
    Graphics* display = requireObject(owner.getDisplay(), "display");
    // Composition outside page view always leaves exactly page 0, holding every paragraph.
    const std::shared_ptr<FTPage> page = getPage(0);
    if (page == nullptr)
        throw OutOfBoundsException(QStringLiteral("The document has no page 0 to draw"));
    page->drawNormalViewMode(display, this, x, y, insertionPoint.get());
}

void FTDocument::drawPageViewMode(int64_t x, int64_t y, int64_t height)
{
    FTControl& owner = control();
    Graphics* display = requireObject(owner.getDisplay(), "display");
    const int64_t top = y < 0 ? -y : y;
    const int64_t first = findVisiblePage(top);
    const int64_t last = std::min(findVisiblePage(top + height), getNumberOfPages() - 1);
    // From the top of one page to the top of the next on screen.
    const int64_t pitch =
        Numeric::truncToInt64(double(getPageHeightLength()) * owner.getScale() + double(getPageSpace()));
    // The remainder keeps the sign of y: the first visible page starts at or above the display's top.
    if (pitch != 0)
        y %= pitch;
    owner.TIC_PageTop = y;
    for (int64_t i = first; i <= last; ++i) {
        // Held while it draws: the caret may have the document composed again, replacing the page.
        const std::shared_ptr<FTPage> page = getPage(i);
        if (page != nullptr)
            page->drawPageViewMode(display, this, x, y, insertionPoint.get(), false, 1.0);
        y += pitch;
    }
}
