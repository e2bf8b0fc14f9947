// A formatted-text document.
#include "FTDocument.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTInsertionPoint.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTParagraphStyle.h"
#include "FTSegment.h"
#include "Picture.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A double cut toward zero into a 32-bit integer, saturating instead of overflowing.
int32_t toInt32(double v)
{
    // NaN is mapped to 0 first because it has no integer value and would slip through the clamp
    // below unchanged.
    if (std::isnan(v))
        return 0;
    // Truncating before clamping cuts toward zero the way the cast does, e.g. -2.7 becomes -2. The
    // clamp then holds a value such as 1e12 at 2147483647, so the cast cannot overflow.
    v = std::trunc(v);
    v = std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    return int32_t(v);
}

} // namespace

FTDocument::FTDocument() = default;

FTDocument::FTDocument(FTControl* control, const Color& background)
    : FTBase(control), dirtyIndexes(std::make_unique<FTUtilities::IndexSet>())
{
    // No selection: both ends unset.
    selectStart = FTInsertionOffset(this, 0, 0, false);
    selectEnd = FTInsertionOffset(this, 0, 0, false);
    selectStart.clear();
    selectEnd.clear();
    // Both style tables exist before the default paragraph style is built, so the named-style
    // lookups never meet a null table on a live document.
    paragraphStyles = std::make_shared<ParagraphStyleTable>();
    characterStyles = std::make_shared<CharacterStyleTable>();
    defaultParagraphStyle = createDefaultParagraphStyle();
    // The document's one caret, reporting its moves to the control; it starts at paragraph 0, offset 0.
    insertionPoint = std::make_shared<FTInsertionPoint>(control, this, true);
    computeBorderColors(background);
    // The control's resolution is stored as a whole number, so every pixel length derived from it
    // uses whole pixels per inch.
    setMonitorPixelsPerInch(Numeric::truncToInt64(control->GetMonitorPixelsPerInch()));
    // The page size is set through setPageSize so that the clipping page is sized once here. The
    // margins set afterwards do not affect it.
    setPageSize(8.5, 11);
    margins.leftMargin = 1;
    margins.topMargin = 1;
    margins.rightMargin = 1;
    margins.bottomMargin = 1;
    setPageSpace(10);
    setPageBackgroundColor(Color::white());
    // The background passes are created last and start stopped, so nothing runs until a restart
    // asks for a pass.
    startThreads();
}

FTDocument::~FTDocument() = default;

void FTDocument::setParentControl(FTControl* control)
{
    parentControl = control;
}

std::shared_ptr<FTDocument> FTDocument::clone(FTControl* control)
{
    requireObject(control, "control");
    // The copy takes the new control's background, so its page-frame shades are those of the
    // target control, not of this document.
    auto copy = std::make_shared<FTDocument>(control, control->BackgroundColor());
    copy->clearParagraphs();
    for (const auto& paragraph : paragraphs) {
        std::shared_ptr<FTParagraph> p = requireObject(paragraph, "paragraph")->clone(false);
        // Bound to the new control, or the copies would report their edits to the source's document.
        p->setParent(control);
        copy->paragraphs.push_back(p);
    }
    // Renumbering from 0 makes each copied paragraph's absolute index equal its position in the
    // copy, whatever numbers the clones carried.
    copy->updateParagraphIndexes(0);
    return copy;
}

void FTDocument::dispose()
{
    // Pages and paragraphs are emptied before the lists are dropped, so another holder of a shared
    // page or paragraph finds it empty rather than still populated.
    for (const auto& page : pages)
        requireObject(page, "page")->clear();
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->clear();
    characterStyles.reset();
    clippingPage.reset();
    defaultParagraphStyle.reset();
    // With the dirty set gone, dirtySet raises on any later dirty-tracking call.
    dirtyIndexes.reset();
    insertionPoint.reset();
    paragraphStyles.reset();
    resizeParagraph.reset();
    resizePicture.reset();
    selectEnd.clear();
    selectStart.clear();
    spellCheckTimer.reset();
    updateDataTimer.reset();
    parentControl = nullptr;
    defaultTabStops.clear();
    pages.clear();
    paragraphs.clear();
}

int64_t FTDocument::operator_compare(FTDocument* other)
{
    // A null document or a different paragraph count ends the comparison at once with -1.
    if (other == nullptr || getParagraphCount() != other->getParagraphCount())
        return -1;
    for (int64_t i = 0; i < getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraph> mine = getParagraph(i);
        const std::shared_ptr<FTParagraph> theirs = other->getParagraph(i);
        // A null entry matches only a null entry at the same index.
        if (!mine) {
            if (theirs)
                return -1;
            continue;
        }
        // Any nonzero answer of the paragraph comparison, whatever its sign, becomes -1.
        if (mine->operator_compare(theirs.get()) != 0)
            return -1;
    }
    return 0;
}

QString FTDocument::dump()
{
    QStringList lines;
    for (const auto& paragraph : paragraphs) {
        lines << requireObject(paragraph, "paragraph")->dump();
        // The blank entry follows every paragraph, so for paragraphs A and B the join gives
        // "A\n\nB\n", with a trailing newline.
        lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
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
    // Because absolute indexes equal positions, an appended paragraph's index is simply the
    // current count.
    return getParagraphCount();
}

std::shared_ptr<FTParagraph> FTDocument::getNextParagraph(int64_t index)
{
    // Out-of-range neighbours come back null through getParagraph. For example, the previous of
    // index 0 asks for -1.
    return getParagraph(index + 1);
}

std::shared_ptr<FTParagraph> FTDocument::getPreviousParagraph(int64_t index)
{
    return getParagraph(index - 1);
}

void FTDocument::clearParagraphs()
{
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->clear();
    paragraphs.clear();
}

int64_t FTDocument::findParagraphIndex(int64_t id)
{
    // The search is linear and skips null entries; the first paragraph with that id wins.
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (paragraphs[i] && paragraphs[i]->getId() == id)
            return int64_t(i);
    }
    return -1;
}

void FTDocument::updateParagraphIndexes(int64_t first)
{
    // A first index at or past the end is not an error; the loop just does nothing.
    if (first < 0)
        throw OutOfBoundsException(QStringLiteral("paragraph index %1 is outside the list").arg(first));
    for (size_t i = size_t(first); i < paragraphs.size(); ++i)
        requireObject(paragraphs[i], "paragraph")->setAbsoluteIndex(int64_t(i));
}

std::shared_ptr<FTParagraph> FTDocument::addNewParagraph(FTParagraph* previous)
{
    std::shared_ptr<FTParagraph> paragraph;
    // Appending needs no renumbering, since the new paragraph's index is the old count.
    if (previous == nullptr) {
        paragraph = std::make_shared<FTParagraph>(parentControl, getNextAbsoluteIndex(),
                                                  requireObject(defaultParagraphStyle, "default paragraph style")->getId());
        paragraphs.push_back(paragraph);
    } else {
        // The place is taken from the previous paragraph's number, not searched for.
        const int64_t position = previous->getAbsoluteIndex() + 1;
        // A stale index on previous is caught only when it falls outside the list. For example,
        // index 7 in a list of 5 gives position 8, which throws.
        if (position < 0 || position > getParagraphCount())
            throw OutOfBoundsException(QStringLiteral("paragraph index %1 is outside the list").arg(position));
        paragraph = std::make_shared<FTParagraph>(parentControl, position, previous);
        paragraphs.insert(paragraphs.begin() + std::ptrdiff_t(position), paragraph);
        // Every paragraph from the insertion point on shifts up by one, so the indexes are
        // rewritten from there.
        updateParagraphIndexes(position);
    }
    // The paragraph is marked dirty only after its index is final, so the dirty set receives its
    // real position.
    paragraph->makeDirty();
    return paragraph;
}

std::shared_ptr<FTParagraph> FTDocument::insertNewParagraph()
{
    auto paragraph = std::make_shared<FTParagraph>(parentControl, int64_t(0),
                                                   requireObject(defaultParagraphStyle, "default paragraph style")->getId());
    paragraphs.insert(paragraphs.begin(), paragraph);
    // An insertion at the front shifts every paragraph, so the whole list is renumbered.
    updateParagraphIndexes(0);
    paragraph->makeDirty();
    return paragraph;
}

std::shared_ptr<FTParagraph> FTDocument::insertNewParagraph(const FTInsertionOffset& position)
{
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(position.paragraph);
    // A position naming no paragraph returns null and changes nothing.
    if (!paragraph)
        return nullptr;
    return insertNewParagraph(paragraph.get(), position.offset);
}

std::shared_ptr<FTParagraph> FTDocument::insertNewParagraph(FTParagraph* paragraph, int64_t offset)
{
    if (paragraph == nullptr)
        return nullptr;
    paragraph->updatePositions(true);
    std::shared_ptr<FTParagraph> next = addNewParagraph(paragraph);
    // Whatever lies from offset + 1 on leaves the old paragraph. When that tail is empty, the new
    // paragraph keeps the content addNewParagraph gave it.
    FTParagraph::ItemList tail = paragraph->getLeftOvers(offset + 1);
    if (!tail.empty()) {
        // The new paragraph's own content is cleared before the tail is added, so the tail is not
        // appended after it.
        next->clearItems(-1);
        next->addObjects(tail);
    }
    // Typing goes on at the start of the new paragraph.
    requireObject(insertionPoint, "caret")->setInsertionPoint(next.get(), 0, true, false);
    return next;
}

std::shared_ptr<FTParagraph> FTDocument::insertParagraph(FTParagraph* paragraph, int64_t)
{
    requireObject(paragraph, "paragraph");
    std::shared_ptr<FTParagraph> copy = paragraph->clone(false);
    // The copy is bound to this document's control, not the source paragraph's.
    copy->parentControl = parentControl;
    // Numbered with its place, so that marking it dirty reaches the dirty set.
    copy->setAbsoluteIndex(getParagraphCount());
    // Appended without renumbering: its index was set to the count just before the push.
    paragraphs.push_back(copy);
    return copy;
}

void FTDocument::removeParagraph(int64_t index)
{
    if (index < 0 || index >= getParagraphCount())
        throw OutOfBoundsException(QStringLiteral("paragraph index %1 is outside the list").arg(index));
    // The paragraph is emptied before it leaves the list. Callers must renumber afterwards, as
    // deleteParagraph and combineParagraphs do.
    requireObject(paragraphs[size_t(index)], "paragraph")->clear();
    paragraphs.erase(paragraphs.begin() + std::ptrdiff_t(index));
}

void FTDocument::deleteParagraph(int64_t id)
{
    const int64_t index = findParagraphIndex(id);
    if (index < 0)
        return;
    removeParagraph(index);
    // Renumbering starts at the freed position, where the next paragraph has now moved.
    updateParagraphIndexes(index);
}

void FTDocument::combineParagraphs(int64_t index)
{
    // With 3 paragraphs the last index that can be joined is 1. Index 2 or more returns quietly,
    // while negative indexes pass this test and throw below.
    if (index > getParagraphCount() - 2)
        return;
    if (index < 0)
        throw OutOfBoundsException(QStringLiteral("paragraph index %1 is outside the list").arg(index));
    FTParagraph* joined = requireObject(paragraphs[size_t(index)], "paragraph").get();
    // The next paragraph's content moves onto the one at index before the next is removed, so
    // nothing is lost.
    joined->addParagraph(requireObject(paragraphs[size_t(index + 1)], "paragraph").get());
    removeParagraph(index + 1);
    // Only the paragraphs after the joined one moved, so renumbering starts at index + 1.
    updateParagraphIndexes(index + 1);
}

void FTDocument::checkFirstParagraph()
{
    if (paragraphs.empty() || !requireObject(paragraphs.front(), "paragraph")->getPageBreak())
        return;
    // The empty paragraph goes in front, so the paragraph carrying the page break is no longer
    // first.
    insertNewParagraph();
    // Every index has shifted by one, so every paragraph is marked dirty, not just the new one.
    markAllParagraphsDirty();
}

void FTDocument::optimizeAllParagraphs()
{
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->optimizeParagraph();
}

std::shared_ptr<FTSegment> FTDocument::getSegment(const FTInsertionOffset& from, const FTInsertionOffset& to)
{
    auto segment = std::make_shared<FTSegment>();
    // The order test is strict: equal positions give an empty segment, as does a reversed pair.
    const bool before = from.paragraph < to.paragraph || (from.paragraph == to.paragraph && from.offset < to.offset);
    if (!before)
        return segment;
    const std::shared_ptr<FTParagraph> first = getParagraph(from.paragraph);
    const std::shared_ptr<FTParagraph> last = getParagraph(to.paragraph);
    if (!first || !last)
        return segment;
    // The two ends are compared by paragraph id, not by pointer.
    if (first->getId() == last->getId()) {
        segment->addParagraph(first->clone(from.offset + 1, to.offset).get());
        return segment;
    }
    // The first paragraph contributes its tail from just after from.offset to its full length.
    segment->addParagraph(first->clone(from.offset + 1, first->getLength()).get());
    for (int64_t i = from.paragraph + 1;; ++i) {
        const std::shared_ptr<FTParagraph> p = getParagraph(i);
        // The walk stops at the last paragraph's id or at the end of the list, whichever comes
        // first.
        if (!p || p->getId() == last->getId())
            break;
        segment->addParagraph(p.get());
    }
    // The last paragraph contributes its head, from 1 up to to.offset.
    segment->addParagraph(last->clone(1, to.offset).get());
    return segment;
}

// --- default paragraph style and page-frame shades ---

std::shared_ptr<FTParagraphStyle> FTDocument::createDefaultParagraphStyle()
{
    FTControl& c = control();
    // The host's own default paragraph style is asked for first. The built one is only a fallback.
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
    // Each shade scales the lightened base by (i + 1)/8 at alpha 172. A background of 200 gives
    // base 239, so shade 0 is 29 (239 × 0.125) and shade 6 is 209 (239 × 0.875).
    for (size_t i = 0; i < borderColors.size(); ++i) {
        const double f = double(i + 1) * 0.125;
        borderColors[i] = Color(uint8_t(std::trunc(base.red() * f)), uint8_t(std::trunc(base.green() * f)),
                                uint8_t(std::trunc(base.blue() * f)), 172);
    }
}

Color FTDocument::getPageBorderColor(int64_t i)
{
    // Valid shades are 0 to 6, the size of borderColors.
    if (i < 0 || i >= int64_t(borderColors.size()))
        throw OutOfBoundsException(QStringLiteral("page border shade %1 is outside 0..6").arg(i));
    return borderColors[size_t(i)];
}

// --- named styles and default tab stops ---

void FTDocument::addCharacterStyle(const std::shared_ptr<FTCharacterStyle>& style)
{
    requireObject(style, "character style");
    // Keyed by id, so a replaced style keeps its original place in the table's order.
    requireObject(characterStyles, "character style table")->set(style->getId(), style);
}

std::shared_ptr<FTCharacterStyle> FTDocument::getCharacterStyle(int64_t id)
{
    return requireObject(characterStyles, "character style table")->value(id);
}

std::shared_ptr<FTCharacterStyle> FTDocument::getCharacterStyle(const QString& name)
{
    // A name lookup is a linear scan in insertion order, skipping null entries.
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
    // The table is stored as given. A null table makes the style operations raise until another
    // table is set.
    characterStyles = styles;
}

void FTDocument::clearCharacterStyles()
{
    requireObject(characterStyles, "character style table")->clear();
}

void FTDocument::addParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style)
{
    requireObject(style, "paragraph style");
    // Keyed by name, so two styles sharing an id can both be in the table. The id lookup below
    // then returns the earlier one.
    requireObject(paragraphStyles, "paragraph style table")->set(style->getStyleName(), style);
}

std::shared_ptr<FTParagraphStyle> FTDocument::getParagraphStyle(int64_t id)
{
    // An id lookup scans the whole table. An unknown id resolves to the default paragraph style,
    // never to null through this path.
    for (const auto& [name, style] : requireObject(paragraphStyles, "paragraph style table")->entries()) {
        if (style && style->getId() == id)
            return style;
    }
    return defaultParagraphStyle;
}

std::shared_ptr<FTParagraphStyle> FTDocument::getParagraphStyle(const QString& name)
{
    std::shared_ptr<FTParagraphStyle> style = requireObject(paragraphStyles, "paragraph style table")->value(name);
    // A missing name and a null stored under the name both fall back to the default paragraph
    // style.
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
    // The loop compares neighbouring pairs of stops. With stops 0.5, 1.0 and 1.5, a position of
    // 1.2 matches the pair (1.0, 1.5) and goes in at index 2. With fewer than two stops, the loop
    // never runs.
    for (size_t i = 0; i + 1 < defaultTabStops.size(); ++i) {
        if (defaultTabStops[i]->getTabStop() <= position && position <= defaultTabStops[i + 1]->getTabStop()) {
            defaultTabStops.insert(defaultTabStops.begin() + std::ptrdiff_t(i + 1), stop);
            return;
        }
    }
    // Also a position before the first stop: the list is then out of order, as callers have always had it.
    defaultTabStops.push_back(stop);
}

void FTDocument::addDefaultTabStops(FTTabStop::TabStopType type, double interval)
{
    // A list of more than 200 stops that already starts at this interval is kept as it is. For
    // example, 300 stops beginning at 0.5 survive a call with 0.5.
    if (!defaultTabStops.empty() && defaultTabStops.front()->getTabStop() == interval
        && defaultTabStops.size() > 200)
        return;
    // The stops are cleared and the paragraphs marked dirty even when the interval is then
    // rejected below.
    defaultTabStops.clear();
    markAllParagraphsDirty();
    if (!(interval > 0))
        return;
    // At most kMaxDefaultTabStops: a vanishingly small interval must not exhaust memory.
    constexpr double kMaxDefaultTabStops = 10000;
    // On an 8.5-inch page, an interval of 0.5 gives 22, raised to the minimum of 200. An interval
    // of 0.01 gives 855, and an interval of 1e-6 would give about 8.5 million, capped at 10000.
    const double wanted = std::max(200.0, getPageWidth() / interval + 5);
    const int64_t n = int64_t(std::min(std::trunc(wanted), kMaxDefaultTabStops));
    defaultTabStops.reserve(size_t(n));
    double position = 0;
    for (int64_t k = 1; k <= n; ++k) {
        // Positions accumulate, so stop k lies at k × interval, up to floating-point rounding.
        position += interval;
        defaultTabStops.push_back(
            std::make_shared<FTTabStop>(parentControl, type, position, true, FTTab::Tab_Leader_Type::None));
    }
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
    // At 72 points to the inch, the constructor's 1-inch margin gives 72.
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
    // On the default page this is 8.5 − 1 − 1 = 6.5 inches, which getDocumentWidth cuts to 6.
    return docMargins.pageWidth - margins.rightMargin - margins.leftMargin;
}

double FTDocument::getMarginHeight()
{
    return docMargins.pageHeight - margins.bottomMargin - margins.topMargin;
}

int64_t FTDocument::getDocumentWidth()
{
    return Numeric::truncToInt64(getMarginWidth());
}

double FTDocument::getPageWidthLength()
{
    // An 8.5-inch page at 96 pixels per inch gives 816.
    return docMargins.pageWidth * control().GetMonitorPixelsPerInch();
}

int64_t FTDocument::getPageHeightLength()
{
    FTControl& c = control();
    // Outside page view, the height is the one tall page's. An 11-inch page view page at 96 pixels
    // per inch gives 1056.
    const double height = c.isPageViewMode() ? docMargins.pageHeight : normalViewPageHeight;
    return Numeric::truncToInt64(height * c.GetMonitorPixelsPerInch());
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

void FTDocument::setMargins(double left, double right, double top, double bottom)
{
    setLeftMargin(left);
    setRightMargin(right);
    setTopMargin(top);
    setBottomMargin(bottom);
    // The paragraphs are marked dirty once, after all four margins are stored, rather than once
    // per margin.
    markAllParagraphsDirty();
}

void FTDocument::setMargins(const FTUtilities::DisplayMargins& record)
{
    setMargins(record.leftMargin, record.rightMargin, record.topMargin, record.bottomMargin);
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
        // Page view only enlarges. At scale 2, an 816 × 1056 page becomes 1632 × 2112, while at
        // scale 0.5 it stays 816 × 1056.
        const double s = std::max(scale, 1.0);
        w = std::floor(getPageWidthLength() * s);
        h = std::floor(double(getPageHeightLength()) * s);
    } else {
        // The other views only grow when zoomed out. At scale 0.5, an 800 × 600 display gives 1600
        // × 1200, while at scale 2 it stays 800 × 600.
        const double s = std::min(scale, 1.0);
        w = std::trunc(std::max(double(c.getDisplayWidth()) / s, 1.0));
        h = std::trunc(std::max(double(c.getDisplayHeight()) / s, 1.0));
    }
    const int64_t width = std::max<int64_t>(Numeric::truncToInt64(w), 1);
    const int64_t height = std::max<int64_t>(Numeric::truncToInt64(h), 1);
    // A picture of the same size is reused, so repeated calls with unchanged geometry allocate
    // nothing.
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
    // The stride is one scaled page plus the gap, saturated to 32 bits. At scale 1 that is 1056 +
    // 10 = 1066, so y = 2200 gives page 2.
    const int32_t stride = toInt32(c.getScale() * double(getPageHeightLength()) + double(getPageSpace()));
    const int32_t y32 = toInt32(double(y));
    if (stride == 0)
        return y32;
    return int64_t(y32) / int64_t(stride);
}

// --- dirty tracking ---

FTUtilities::IndexSet& FTDocument::dirtySet()
{
    return *requireObject(dirtyIndexes, "dirty set");
}

void FTDocument::setDirtyParagraph(int64_t index)
{
    FTUtilities::IndexSet& set = dirtySet();
    // Indexes outside the paragraph list are dropped. For example, index 5 in a list of 5 is
    // ignored.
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
    return dirtySet().keys();
}

bool FTDocument::hasDirtyParagraphs()
{
    return !dirtySet().empty();
}

void FTDocument::markAllPagesDirty()
{
    allPagesDirty = true;
}

void FTDocument::scanForDirtyParagraphs()
{
    FTUtilities::IndexSet& set = dirtySet();
    // The set is emptied first, so paragraphs that have become clean leave it.
    set.clear();
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (requireObject(paragraphs[i], "paragraph")->isDirty())
            set.insert(int64_t(i));
    }
}

void FTDocument::markAllParagraphsDirty()
{
    // Emptied first, so afterwards the set holds exactly what the paragraphs' makeDirty calls put
    // back.
    dirtySet().clear();
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->makeDirty();
}

void FTDocument::markDirtyParagraphsForSpellCheck()
{
    if (!control().SpellCheckWhileTyping())
        return;
    for (int64_t index : getDirtyIndexes()) {
        // Dirty indexes that no longer name a paragraph return null here and are skipped.
        if (const std::shared_ptr<FTParagraph> paragraph = getParagraph(index))
            paragraph->makeSpellingDirty();
    }
}

// --- background passes ---

void FTDocument::startThreads()
{
    updateDataTimer = std::make_unique<FTUpdateDataTimer>(this);
    spellCheckTimer = std::make_unique<FTSpellCheckTimer>(this);
}

void FTDocument::releaseThreads()
{
    // Each pass is killed before its owner lets go of it.
    requireObject(updateDataTimer, "data-update timer")->kill();
    updateDataTimer.reset();
    requireObject(spellCheckTimer, "spell-check timer")->kill();
    spellCheckTimer.reset();
}

void FTDocument::restartUpdateData()
{
    // Unlike the spell-check calls, this tolerates released passes and does nothing then.
    if (updateDataTimer)
        updateDataTimer->restart();
}

void FTDocument::StartSpellChecker()
{
    requireObject(spellCheckTimer, "spell-check timer")->restart();
}

void FTDocument::StopSpellChecker()
{
    // Turning the timer off, rather than killing it, leaves the pass available for a later
    // StartSpellChecker.
    requireObject(spellCheckTimer, "spell-check timer")->setMode(Timer::Mode::Off);
}

void FTDocument::checkSpelling(bool inBackground)
{
    if (inBackground) {
        StartSpellChecker();
        return;
    }
    // The foreground check runs in list order. An exception stops it, leaving the later paragraphs
    // unchecked.
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->spellCheckParagraph(true);
}

void FTDocument::clearMisspelledIndicators()
{
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->clearMisspelledIndicators();
}

Color FTDocument::DefaultTextColor()
{
    return defaultTextColor;
}

void FTDocument::setDefaultTextColor(const Color& color)
{
    defaultTextColor = color;
}

// --- document XML: version texts and the loading hook ---

QString FTDocument::getXMLCreator()
{
    return xmlCreator;
}

QString FTDocument::getXMLDocumentTag()
{
    return xmlDocumentTag;
}

QString FTDocument::getXMLFileType()
{
    return xmlFileType;
}

QString FTDocument::getXMLFileVersion()
{
    return xmlFileVersion;
}

void FTDocument::setXMLCreator(const QString& text)
{
    xmlCreator = text;
}

void FTDocument::setXMLDocumentTag(const QString& text)
{
    xmlDocumentTag = text;
}

void FTDocument::setXMLFileType(const QString& text)
{
    xmlFileType = text;
}

void FTDocument::setXMLFileVersion(const QString& text)
{
    xmlFileVersion = text;
}

void FTDocument::callXMLItemFromAttributeList(const XmlAttributeList& attributes)
{
    // The public entry point forwards to the protected hook, so a subclass override receives the
    // attributes.
    LoadXMLItemFromAttributeList(attributes);
}

void FTDocument::LoadXMLItemFromAttributeList(const XmlAttributeList&)
{
}
