// The control's view modes, zoom, screen adaptation, layout on resize, page size and margins.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTTabStop.h"
#include "Numeric.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "ScreenHB.h"
#include "VUVUndoManager.h"

namespace {

// Page and normal view: the page pictures are checked, everything redrawn and laid out for the new mode,
// and the view starts at the top with both scroll bars.
void setPagedMode(FormattedText& text, FormattedText::Display_Mode mode)
{
    text.Mode = mode;
    requireObject(text.getDocument(), "document")->checkPictureSizes();
    text.updateFull();
    text.resize();
    text.vScrollTo(0);
    text.showHorizontalScrollbar(true);
    text.showVerticalScrollbar(true);
}

// Edit and single view: the document's own margins, with updates held back until the mode is set.
void setMarginMode(FormattedText& text, FormattedText::Display_Mode mode, double left, double right, double top,
                   double bottom, bool horizontalScrollbar)
{
    const bool previous = text.setInhibitUpdates(true);
    // Still in the old mode: coming from page or normal view this resets the zoom, with its TextChanged.
    text.setScale(1.0, true);
    text.Mode = mode;
    requireObject(text.getDocument(), "document")->setMargins(left, right, top, bottom);
    text.showHorizontalScrollbar(horizontalScrollbar);
    text.showVerticalScrollbar(true);
    text.setInhibitUpdates(previous);
    text.resize();
}

} // namespace

int64_t FormattedText::getDisplayWidth()
{
    return requireObject(picDisplay, "display picture")->width();
}

int64_t FormattedText::getDisplayHeight()
{
    return requireObject(picDisplay, "display picture")->height();
}

void FormattedText::setPageViewMode()
{
    setPagedMode(*this, Display_Mode::PageView);
    TextChanged();
}

void FormattedText::setNormalViewMode()
{
    setPagedMode(*this, Display_Mode::NormalView);
}

void FormattedText::setEditViewMode(double margin)
{
    setEditViewMode(margin, margin, margin, margin);
}

void FormattedText::setEditViewMode(double left, double right, double top, double bottom)
{
    setMarginMode(*this, Display_Mode::EditView, left, right, top, bottom, false);
}

void FormattedText::setSingleViewMode(double margin)
{
    setSingleViewMode(margin, margin, margin, margin);
}

void FormattedText::setSingleViewMode(double left, double right, double top, double bottom)
{
    setMarginMode(*this, Display_Mode::SingleView, left, right, top, bottom, true);
}

void FormattedText::checkDisplayMode()
{
    FTDocument& document = *requireObject(doc, "document");
    document.setPageSize(PageWidth, PageHeight);
    switch (Mode) {
    case Display_Mode::PageView:
    case Display_Mode::NormalView:
        document.setLeftMargin(LeftMargin);
        document.setRightMargin(RightMargin);
        document.setTopMargin(TopMargin);
        document.setBottomMargin(BottomMargin);
        if (Mode == Display_Mode::PageView)
            setPageViewMode();
        else
            setNormalViewMode();
        break;
    case Display_Mode::EditView:
        setEditViewMode(EditViewMargin);
        break;
    case Display_Mode::SingleView:
        // The document keeps its margins; zoom and bars wait for setSingleViewMode.
        break;
    }
}

void FormattedText::setDisplayAlignment(Display_Alignment alignment)
{
    DisplayAlignment = alignment;
    hasMoved = true;
    update(true, true);
}

void FormattedText::setScale(double factor, bool update)
{
    // Edit and single view always show the zoom they set on entry, 1.0.
    if (factor <= 0 || isEditViewMode() || isSingleViewMode())
        return;
    displayScale = factor < 1.0 ? 1.0 : factor;
    scale = factor;
    if (update) {
        FTDocument& document = *requireObject(doc, "document");
        document.adjustClippingPage();
        document.scale();
        TextChanged();
        updateFull();
    }
}

void FormattedText::PrepareForScreen(int64_t screenIndex)
{
    const std::shared_ptr<ScreenHB> screen = ScreenHB::GetScreenByIndex(screenIndex);
    if (screen == nullptr)
        throw NilObjectException(QStringLiteral("no screen has the index %1").arg(screenIndex));
    pContext_DPI = screen->DPI;
    pContext_ScaleFactor = screen->ScaleFactor;
    pContext_ScreenIndex = screenIndex;
    requireObject(doc, "document")->setMonitorPixelsPerInch(Numeric::truncToInt64(screen->DPI));
    resize();
}

void FormattedText::resize()
{
    if (!isInitialized())
        return;
    adjustScrollbars();
    adjustDisplayPicture();
    FTDocument& document = *requireObject(doc, "document");
    // Before the page width follows the display, so edit view's stops follow the width before the resize.
    if (isEditViewMode() || isSingleViewMode())
        document.addDefaultTabStops(FTTabStop::TabStopType(1), DefaultTabStop());
    if (isEditViewMode()) {
        // Before the control knows its screen there are no pixels per inch, and the page keeps its width.
        const double pixelsPerInch = document.getMonitorPixelsPerInch();
        if (pixelsPerInch > 0)
            document.setPageWidth(double(picDisplay->width()) / pixelsPerInch);
        update(true, true);
        return;
    }
    adjustScrollbarParameters();
    hasMoved = true;
    draw();
}

void FormattedText::setPageSize(double width, double height)
{
    FTDocument& document = *requireObject(doc, "document");
    if (width == document.getPageWidth() && height == document.getPageHeight())
        return;
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");
    undoManager.saveOriginalPage(QStringLiteral("Page Size"));
    document.setPageSize(width, height);
    undoManager.saveNewPage();
    TextChanged();
    updateFull();
}

void FormattedText::setMargins(double left, double right, double top, double bottom)
{
    FTDocument& document = *requireObject(doc, "document");
    if (left == document.getLeftMargin() && right == document.getRightMargin() && top == document.getTopMargin()
        && bottom == document.getBottomMargin())
        return;
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");
    undoManager.saveOriginalMargins(QStringLiteral("Margins"));
    document.setLeftMargin(left);
    document.setRightMargin(right);
    document.setTopMargin(top);
    document.setBottomMargin(bottom);
    undoManager.saveNewMargins();
    document.markAllParagraphsDirty();
    TextChanged();
    update(true, true);
}
