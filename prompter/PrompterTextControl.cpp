// The prompter pane's hidden text control.
#include "PrompterTextControl.h"

#include "FTDocument.h"

#include <algorithm>
#include <limits>

namespace {
int clampToInt(int64_t v)
{
    // Negative values become 0 and values past the int range become INT_MAX. For example, −3 gives
    // 0 and 2^40 gives 2147483647.
    return int(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
}
} // namespace

PrompterTextControl::PrompterTextControl(QWidget* parent)
    : FormattedText(parent)
{
    Mode = Display_Mode::EditView;
    EditViewMargin = 0;
    LeftMargin = 0;
    RightMargin = 0;
    TopMargin = 0;
    BottomMargin = 0;
    PageWidth = 8.5;
    PageHeight = 11;
    UndoLimit = 128;
    setAllowPictures(false);
    setAutoComplete(false);
    setSpellCheckWhileTyping(false);
    setDefaultFont(QStringLiteral("Arial"));
    setDefaultFontSize(12);
    setDefaultTabStop(0.5);
    setBackgroundColor(Color::fromRGB(0xA0ADCD));
    setVisible(false);
}

void PrompterTextControl::deleteAll()
{
    // The earlier state is kept and restored, so a caller that already inhibits updates stays
    // inhibited afterwards.
    const bool inhibited = setInhibitUpdates(true);
    FormattedText::deleteAll();
    setInhibitUpdates(inhibited);
}

void PrompterTextControl::setLeft(int64_t left)
{
    // The position may be negative (the window parks the control at y −5000), so only the ends of
    // the int range are clamped. The control's y is kept.
    move(int(std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())), y());
}

void PrompterTextControl::setWidth(int64_t width)
{
    QWidget::resize(clampToInt(width), height());
}

void PrompterTextControl::setHeight(int64_t height)
{
    QWidget::resize(width(), clampToInt(height));
}

void PrompterTextControl::resizeDisplay()
{
    // Scroll bars are adjusted first, then the display picture. Nothing is done before the control
    // is initialised.
    if (!isInitialized())
        return;
    adjustScrollbars();
    adjustDisplayPicture();
}

void PrompterTextControl::draw()
{
}

double PrompterTextControl::layoutPageWidth()
{
    // What the edit view's layout sets: the display picture's width at the monitor's pixels per inch.
    FTDocument* document = getDoc();
    if (!document)
        return 0;
    const double pixelsPerInch = document->getMonitorPixelsPerInch();
    // At 96 pixels per inch, a display 816 pixels wide gives 8.5 inches. Without a usable
    // pixels-per-inch value, the document's own page width is used.
    return pixelsPerInch > 0 ? double(getDisplayWidth()) / pixelsPerInch : document->getPageWidth();
}

std::shared_ptr<FTDocument> PrompterTextControl::NewDocument()
{
    // With no hook set, nullptr goes back to FormattedText.
    return onNewDocument ? onNewDocument() : nullptr;
}

void PrompterTextControl::Close()
{
    // With no hook set, closing raises nothing.
    if (onClose)
        onClose();
}
