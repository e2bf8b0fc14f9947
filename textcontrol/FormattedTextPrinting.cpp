// Printing from the control: the document prepared for paper, printed by the document, and put back.
#include "FormattedText.h"

#include "FTDocument.h"
#include "PrinterSetup.h"
#include "RuntimeException.h"

#include <functional>

namespace {

// Puts the control back when a print ends. The normal end calls finish(), which lets a failure of the
// restoring itself reach the caller; any other exit (a failure while printing) restores quietly, so that
// the print's own failure is the one that passes on.
class PrintRestore {
public:
    explicit PrintRestore(std::function<void(bool quietly)> restore) : m_restore(std::move(restore)) {}
    PrintRestore(const PrintRestore&) = delete;
    PrintRestore& operator=(const PrintRestore&) = delete;
    ~PrintRestore()
    {
        if (!m_done)
            m_restore(true);
    }
    void finish()
    {
        m_done = true;
        m_restore(false);
    }

private:
    std::function<void(bool)> m_restore;
    bool m_done = false;
};

} // namespace

void FormattedText::print(Graphics* g, PrinterSetup* setup, int64_t first, int64_t last)
{
    if (setup == nullptr)
        return;
    FTDocument& document = *requireObject(doc, "document");

    const bool inhibitedBefore = setInhibitUpdates(true);
    const Display_Mode modeBefore = Mode;
    const FTUtilities::DisplayMargins marginsBefore = document.getDisplayMargins();
    const double pageWidthBefore = document.getPageWidth();
    const double pageHeightBefore = document.getPageHeight();

    // Without this, a failed print would leave the control in page view with updates inhibited and the
    // print margins in the document, where the next save would keep them.
    PrintRestore restore([&](bool quietly) {
        const auto step = [quietly](const std::function<void()>& f) {
            if (!quietly) {
                f();
                return;
            }
            try {
                f();
            } catch (...) {
                // The print's own failure is the one reported.
            }
        };
        step([&] { document.setPageSize(pageWidthBefore, pageHeightBefore); });
        step([&] { Mode = modeBefore; });
        step([&] { document.setMargins(marginsBefore); });
        step([&] { setInhibitUpdates(inhibitedBefore); });
        step([&] { resize(); });
    });

    if (Mode == Display_Mode::EditView || Mode == Display_Mode::SingleView) {
        const auto printMargin = [this](double margin) {
            return margin == EditViewMargin ? EditViewPrintMargin : margin + EditViewPrintMargin;
        };
        document.setMargins(printMargin(marginsBefore.leftMargin), printMargin(marginsBefore.rightMargin),
                            printMargin(marginsBefore.topMargin), printMargin(marginsBefore.bottomMargin));
    }
    Mode = Display_Mode::PageView;
    document.markAllParagraphsDirty();
    document.compose();

    if (setup->HorizontalResolution <= 0 || setup->VerticalResolution <= 0)
        throw UnsupportedOperationException(QStringLiteral("The printer reports a resolution of %1 by %2 dots per inch")
                                                .arg(setup->HorizontalResolution)
                                                .arg(setup->VerticalResolution));
    document.setPageSize(double(setup->Width) / double(setup->HorizontalResolution),
                         double(setup->Height) / double(setup->VerticalResolution));

    // The job's chosen pages are kept with its setup. The document prints those whatever range it is
    // handed.
    if (first < 0) {
        first = setup->FirstPage;
        last = setup->LastPage;
    } else if (last < 0) {
        last = document.getNumberOfPages() - 1;
    }
    if (first < 0)
        first = 0;
    if (last < 0)
        last = document.getNumberOfPages() - 1;

    document.print(g, setup, first, last);
    restore.finish();
}

void FormattedText::setPrintMarginOffsets(double /*left*/, double /*right*/, double /*top*/, double /*bottom*/) {}
