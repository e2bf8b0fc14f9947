// A formatted-text document.
#include "FTDocument.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A double cut toward zero into a 32-bit integer, saturating instead of overflowing.
int32_t toInt32(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::trunc(v);
    v = std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    return int32_t(v);
}

// A double cut toward zero into a 64-bit integer, saturating.
int64_t toInt64(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::trunc(v);
    if (v >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

} // namespace

FTDocument::FTDocument() = default;

FTDocument::FTDocument(FTControl* control, const Color& background)
    : FTBase(control), dirtyIndexes(std::make_unique<std::set<int64_t>>())
{
    // No selection: both ends unset.
    selectStart = FTInsertionOffset(-1, -1);
    selectEnd = FTInsertionOffset(-1, -1);
    paragraphStyles = std::make_shared<ParagraphStyleTable>();
    characterStyles = std::make_shared<CharacterStyleTable>();
    defaultParagraphStyle = createDefaultParagraphStyle();
    computeBorderColors(background);
    setMonitorPixelsPerInch(toInt64(control->GetMonitorPixelsPerInch()));
    setPageSize(8.5, 11);
    margins.leftMargin = 1;
    margins.topMargin = 1;
    margins.rightMargin = 1;
    margins.bottomMargin = 1;
    setPageSpace(10);
    setPageBackgroundColor(Color::white());
}

FTDocument::~FTDocument() = default;

void FTDocument::setParentControl(FTControl* control)
{
    parentControl = control;
}

// --- paragraphs ---

std::shared_ptr<FTParagraph> FTDocument::getParagraph(int64_t index)
{
    if (index < 0 || index >= int64_t(paragraphs.size()))
        return nullptr;
    return paragraphs[size_t(index)];
}

int64_t FTDocument::getParagraphCount()
{
    return int64_t(paragraphs.size());
}

int64_t FTDocument::getNextAbsoluteIndex()
{
    return getParagraphCount();
}

std::shared_ptr<FTParagraph> FTDocument::getNextParagraph(int64_t index)
{
    return getParagraph(index + 1);
}

std::shared_ptr<FTParagraph> FTDocument::getPreviousParagraph(int64_t index)
{
    return getParagraph(index - 1);
}

// --- default paragraph style and page-frame shades ---

std::shared_ptr<FTParagraphStyle> FTDocument::createDefaultParagraphStyle()
{
    FTControl& c = control();
    std::shared_ptr<FTParagraphStyle> style = c.callDefaultParagraphStyle();
    if (!style) {
        style = std::make_shared<FTParagraphStyle>(&c, QString());
        style->setFontName(c.DefaultFont());
        style->setFontSize(c.DefaultFontSize());
        style->setTextColor(c.DefaultTextColor());
        style->setAfterSpace(0.15);
    }
    // The default style is the one that paragraphs with style id 0 resolve to.
    style->setId(0);
    return style;
}

void FTDocument::computeBorderColors(const Color& background)
{
    // A component above 216 would overflow a byte; it is held at 255.
    const Color base = Color::fromComponents(int64_t(background.red()) + 39, int64_t(background.green()) + 39,
                                             int64_t(background.blue()) + 39);
    for (size_t i = 0; i < borderColors.size(); ++i) {
        const double f = double(i + 1) * 0.125;
        borderColors[i] = Color(uint8_t(std::trunc(base.red() * f)), uint8_t(std::trunc(base.green() * f)),
                                uint8_t(std::trunc(base.blue() * f)), 172);
    }
}

Color FTDocument::getPageBorderColor(int64_t i)
{
    if (i < 0 || i >= int64_t(borderColors.size()))
        throw OutOfBoundsException(QStringLiteral("page border shade %1 is outside 0..6").arg(i));
    return borderColors[size_t(i)];
}

// --- named styles and default tab stops ---

void FTDocument::addCharacterStyle(const std::shared_ptr<FTCharacterStyle>& style)
{
    requireObject(style, "character style");
    requireObject(characterStyles, "character style table")->set(style->getId(), style);
}

std::shared_ptr<FTCharacterStyle> FTDocument::getCharacterStyle(int64_t id)
{
    return requireObject(characterStyles, "character style table")->value(id);
}

std::shared_ptr<FTCharacterStyle> FTDocument::getCharacterStyle(const QString& name)
{
    for (const auto& [id, style] : requireObject(characterStyles, "character style table")->entries()) {
        if (style && style->getStyleName() == name)
            return style;
    }
    return nullptr;
}

bool FTDocument::hasCharacterStyle(const QString& name)
{
    return getCharacterStyle(name) != nullptr;
}

std::shared_ptr<FTDocument::CharacterStyleTable> FTDocument::getCharacterStyles()
{
    return characterStyles;
}

void FTDocument::setCharacterStyles(const std::shared_ptr<CharacterStyleTable>& styles)
{
    characterStyles = styles;
}

void FTDocument::clearCharacterStyles()
{
    requireObject(characterStyles, "character style table")->clear();
}

void FTDocument::addParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style)
{
    requireObject(style, "paragraph style");
    requireObject(paragraphStyles, "paragraph style table")->set(style->getStyleName(), style);
}

std::shared_ptr<FTParagraphStyle> FTDocument::getParagraphStyle(int64_t id)
{
    for (const auto& [name, style] : requireObject(paragraphStyles, "paragraph style table")->entries()) {
        if (style && style->getId() == id)
            return style;
    }
    return defaultParagraphStyle;
}

std::shared_ptr<FTParagraphStyle> FTDocument::getParagraphStyle(const QString& name)
{
    std::shared_ptr<FTParagraphStyle> style = requireObject(paragraphStyles, "paragraph style table")->value(name);
    return style ? style : defaultParagraphStyle;
}

bool FTDocument::hasParagraphStyle(const QString& name)
{
    return requireObject(paragraphStyles, "paragraph style table")->hasKey(name);
}

std::shared_ptr<FTDocument::ParagraphStyleTable> FTDocument::getParagraphStyles()
{
    return paragraphStyles;
}

void FTDocument::setParagraphStyles(const std::shared_ptr<ParagraphStyleTable>& styles)
{
    paragraphStyles = styles;
}

void FTDocument::clearParagraphStyles()
{
    requireObject(paragraphStyles, "paragraph style table")->clear();
}

void FTDocument::setDefaultParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style)
{
    defaultParagraphStyle = style;
}

std::vector<std::shared_ptr<FTTabStop>>& FTDocument::getDefaultTabStops()
{
    return defaultTabStops;
}

void FTDocument::addDefaultTabStop(FTTabStop::TabStopType type, double position)
{
    auto stop = std::make_shared<FTTabStop>(parentControl, type, position, true, FTTab::Tab_Leader_Type::None);
    for (size_t i = 0; i + 1 < defaultTabStops.size(); ++i) {
        if (defaultTabStops[i]->getTabStop() <= position && position <= defaultTabStops[i + 1]->getTabStop()) {
            defaultTabStops.insert(defaultTabStops.begin() + std::ptrdiff_t(i + 1), stop);
            return;
        }
    }
    // Also a position before the first stop: the list is then out of order, as callers have always had it.
    defaultTabStops.push_back(stop);
}

// --- page geometry and margins ---

double FTDocument::getPageWidth()
{
    return docMargins.pageWidth;
}

double FTDocument::getPageHeight()
{
    return docMargins.pageHeight;
}

double FTDocument::getLeftMargin()
{
    return margins.leftMargin;
}

double FTDocument::getRightMargin()
{
    return margins.rightMargin;
}

double FTDocument::getTopMargin()
{
    return margins.topMargin;
}

double FTDocument::getBottomMargin()
{
    return margins.bottomMargin;
}

double FTDocument::getLeftMarginWidth()
{
    return FTUtilities::getScaledLength(margins.leftMargin, 1.0, 72);
}

double FTDocument::getRightMarginWidth()
{
    return FTUtilities::getScaledLength(margins.rightMargin, 1.0, 72);
}

double FTDocument::getTopMarginWidth()
{
    return FTUtilities::getScaledLength(margins.topMargin, 1.0, 72);
}

double FTDocument::getBottomMarginWidth()
{
    return FTUtilities::getScaledLength(margins.bottomMargin, 1.0, 72);
}

double FTDocument::getMarginWidth()
{
    return docMargins.pageWidth - margins.rightMargin - margins.leftMargin;
}

double FTDocument::getMarginHeight()
{
    return docMargins.pageHeight - margins.bottomMargin - margins.topMargin;
}

int64_t FTDocument::getDocumentWidth()
{
    return toInt64(getMarginWidth());
}

double FTDocument::getPageWidthLength()
{
    return docMargins.pageWidth * control().GetMonitorPixelsPerInch();
}

int64_t FTDocument::getPageHeightLength()
{
    FTControl& c = control();
    const double height = c.isPageViewMode() ? docMargins.pageHeight : normalViewPageHeight;
    return toInt64(height * c.GetMonitorPixelsPerInch());
}

int64_t FTDocument::getPageSpace()
{
    return pageSpace;
}

Color FTDocument::getPageBackgroundColor()
{
    return pageBackgroundColor;
}

double FTDocument::getMonitorPixelsPerInch()
{
    return MonitorPixelsPerInch;
}

FTUtilities::DocumentMargins FTDocument::getDocumentMargins()
{
    return docMargins;
}

FTUtilities::DisplayMargins FTDocument::getDisplayMargins()
{
    return margins;
}

std::shared_ptr<Picture> FTDocument::getClippingPage()
{
    return clippingPage;
}

void FTDocument::setPageWidth(double width)
{
    docMargins.pageWidth = width;
}

void FTDocument::setPageHeight(double height)
{
    docMargins.pageHeight = height;
}

void FTDocument::setPageSize(double width, double height)
{
    docMargins.pageWidth = width;
    docMargins.pageHeight = height;
    adjustClippingPage();
}

void FTDocument::setDocumentMargins(const FTUtilities::DocumentMargins& record)
{
    docMargins = record;
    adjustClippingPage();
}

void FTDocument::setLeftMargin(double value)
{
    margins.leftMargin = value;
}

void FTDocument::setRightMargin(double value)
{
    margins.rightMargin = value;
}

void FTDocument::setTopMargin(double value)
{
    margins.topMargin = value;
}

void FTDocument::setBottomMargin(double value)
{
    margins.bottomMargin = value;
}

void FTDocument::setDisplayMargins(const FTUtilities::DisplayMargins& record)
{
    margins = record;
}

void FTDocument::setPageSpace(int64_t value)
{
    pageSpace = value;
}

void FTDocument::setPageBackgroundColor(const Color& color)
{
    pageBackgroundColor = color;
}

void FTDocument::setMonitorPixelsPerInch(int64_t value)
{
    MonitorPixelsPerInch = double(value);
}

void FTDocument::setNormalViewLength(double height)
{
    normalViewPageHeight = height;
}

void FTDocument::adjustClippingPage()
{
    FTControl& c = control();
    double scale = c.getScale();
    // The control never keeps a scale of 0 or less; should one arrive, the page is made at scale 1.
    if (!(scale > 0))
        scale = 1.0;
    double w = 0;
    double h = 0;
    if (c.isPageViewMode()) {
        const double s = std::max(scale, 1.0);
        w = std::floor(getPageWidthLength() * s);
        h = std::floor(double(getPageHeightLength()) * s);
    } else {
        const double s = std::min(scale, 1.0);
        w = std::trunc(std::max(double(c.getDisplayWidth()) / s, 1.0));
        h = std::trunc(std::max(double(c.getDisplayHeight()) / s, 1.0));
    }
    const int64_t width = std::max<int64_t>(toInt64(w), 1);
    const int64_t height = std::max<int64_t>(toInt64(h), 1);
    if (clippingPage && clippingPage->width() == width && clippingPage->height() == height)
        return;
    // The contents are not carried over: every page draw repaints the whole picture.
    clippingPage = std::make_shared<Picture>(width, height);
}

int64_t FTDocument::findVisiblePage(int64_t y)
{
    FTControl& c = control();
    if (!c.isPageViewMode())
        return 0;
    const int32_t stride = toInt32(c.getScale() * double(getPageHeightLength()) + double(getPageSpace()));
    const int32_t y32 = toInt32(double(y));
    if (stride == 0)
        return y32;
    return int64_t(y32) / int64_t(stride);
}

// --- dirty tracking ---

std::set<int64_t>& FTDocument::dirtySet()
{
    return *requireObject(dirtyIndexes, "dirty set");
}

void FTDocument::setDirtyParagraph(int64_t index)
{
    std::set<int64_t>& set = dirtySet();
    if (index >= 0 && index < getParagraphCount())
        set.insert(index);
}

void FTDocument::setCleanParagraph(int64_t index)
{
    dirtySet().erase(index);
}

void FTDocument::clearDirtyParagraphs()
{
    dirtySet().clear();
}

std::vector<int64_t> FTDocument::getDirtyIndexes()
{
    const std::set<int64_t>& set = dirtySet();
    return std::vector<int64_t>(set.begin(), set.end());
}

bool FTDocument::hasDirtyParagraphs()
{
    return !dirtySet().empty();
}

void FTDocument::markAllPagesDirty()
{
    allPagesDirty = true;
}

Color FTDocument::DefaultTextColor()
{
    return defaultTextColor;
}

void FTDocument::setDefaultTextColor(const Color& color)
{
    defaultTextColor = color;
}

// --- selection ---

void FTDocument::getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end)
{
    start = selectStart;
    end = selectEnd;
}
