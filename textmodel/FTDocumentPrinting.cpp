// Printing: the document composed again at the printable area's size and drawn page by page into the job.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTPage.h"
#include "Graphics.h"
#include "PrinterSetup.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cstdlib>

void FTDocument::print(Graphics* g, PrinterSetup* ps, int64_t, int64_t)
{
    requireObject(g, "print graphics");
    requireObject(ps, "printer setup");
    // Every length below is divided by the resolution; none would make the page infinitely large.
    if (ps->HorizontalResolution <= 0)
        throw UnsupportedOperationException(
            QStringLiteral("The printer reports a resolution of %1 dots per inch").arg(ps->HorizontalResolution));
    FTControl& owner = control();

    printer = ps;
    const bool inhibitedBefore = owner.setInhibitUpdates(true);
    const double r = double(ps->HorizontalResolution);
    const double pageWidth = getPageWidth();
    const double pageHeight = getPageHeight();
    const double scaleBefore = owner.getScale();
    const double left = getLeftMargin();
    const double right = getRightMargin();
    const double top = getTopMargin();
    const double bottom = getBottomMargin();

    // The document is the user's: whatever happens while printing, it gets back its page, margins and
    // zoom, and the control its updates, before the print job's failure reaches the caller.
    const auto restore = [&](bool quietly) {
        const auto step = [quietly](const auto& f) {
            if (!quietly) {
                f();
                return;
            }
            try {
                f();
            } catch (...) {
                // The print job's own failure is the one reported.
            }
        };
        step([&] { setPageSize(pageWidth, pageHeight); });
        step([&] { setMargins(left, right, top, bottom); });
        step([&] { owner.setInhibitUpdates(inhibitedBefore); });
        // The zoom comes back as composition gives it back, and the layout follows it here: the control's
        // notified zoom change would tell its host that the content changed, and a printed script is not
        // modified.
        step([&] {
            owner.setScale(scaleBefore, false);
            adjustClippingPage();
            scale();
            owner.invalidateBackground();
            owner.update(true, true);
        });
        printer = nullptr;
    };

    try {
        owner.setScale(1.0, false);
        setPageSize(double(ps->Width) / r, double(ps->Height) / r);
        const double pageLeft = double(std::abs(ps->PageLeft));
        const double pageTop = double(std::abs(ps->PageTop));
        setMargins(left - pageLeft / r + printOffset.leftOffset,
                   right - ((double(ps->PageWidth) - double(ps->Width)) - pageLeft) / r + printOffset.rightOffset,
                   top - pageTop / r + printOffset.topOffset,
                   bottom - ((double(ps->PageHeight) - double(ps->Height)) - pageTop) / r + printOffset.bottomOffset);
        const double k = r / 72; // printer dots per point
        markAllParagraphsDirty();
        compose();

        // The job numbers its pages from 1, the document from 0. The range goes out once, whatever the
        // number of copies.
        const int64_t first = std::max<int64_t>(ps->FirstPage - 1, 0);
        const int64_t last = std::min<int64_t>(ps->LastPage - 1, getNumberOfPages() - 1);
        for (int64_t p = first; p <= last; ++p) {
            if (p != first)
                g->nextPage();
            const std::shared_ptr<FTPage> page = getPage(p);
            if (page != nullptr)
                page->drawPageViewMode(g, this, ps->PageLeft, ps->PageTop, nullptr, true, k);
        }
    } catch (...) {
        restore(true);
        throw;
    }
    restore(false);
}

PrinterSetup* FTDocument::getPrinterSetup()
{
    return printer;
}

void FTDocument::setPrintMarginOffsets(double, double, double, double) {}
