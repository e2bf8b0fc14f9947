// A paragraph's layout: line breaking, composition into lines and page pieces, tab stops and line geometry.
#include "FTParagraph.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTLine.h"
#include "FTParagraphProxy.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "FTUtilities.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

FTPicture* asPicture(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTPicture*>(item.get());
}

FTTab* asTab(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTTab*>(item.get());
}

bool isSpaceCode(char32_t c)
{
    return c < 33;
}

// The width composition breaks at: a paragraph whose margins leave no room still lays its content out, one
// character (or one picture or tab) per line, instead of losing it or never ending.
double breakWidth(double width)
{
    return width >= 1.0 ? width : 1.0;
}

const std::shared_ptr<FTObject>& itemAt(const FTParagraph::ItemList& items, int64_t index)
{
    if (index < 0 || index >= int64_t(items.size()))
        throw OutOfBoundsException(
            QStringLiteral("Item index %1 outside 0..%2").arg(index).arg(int64_t(items.size()) - 1));
    return items[size_t(index)];
}

FTDocument& documentOf(FTControl& control)
{
    FTDocument* document = control.getDoc();
    requireObject(document, "document");
    return *document;
}

// While composition breaks a line: its width. Breaking looks at no item past the first that reaches it, so
// placing tabs stops there too; the tabs after it are placed when their own line is broken.
thread_local double t_tabReach = std::numeric_limits<double>::infinity();

// While composition breaks a paragraph's lines: its items from `next` on are not measured whole yet, and
// those before `kept` have let go of their whole measurement. Each run is measured whole when breaking first
// reaches it and lets go once the lines have passed it, so the measurements alive at once are a line's
// worth, whatever the paragraph's length.
struct BreakMeasuring {
    const FTParagraph::ItemList* items = nullptr; // none outside composition
    size_t next = 0;
    size_t kept = 0;
};
thread_local BreakMeasuring t_measuring;

// Measures the runs up to item `index` whole, while composing.
void measureThrough(int64_t index)
{
    BreakMeasuring& m = t_measuring;
    if (m.items == nullptr || index < 0)
        return;
    for (const size_t end = std::min(size_t(index) + 1, m.items->size()); m.next < end; ++m.next) {
        if (auto* run = dynamic_cast<FTStyleRun*>((*m.items)[m.next].get()))
            run->measureWhole(1.0);
    }
}

// Lets the runs before item `index` go of their whole measurement, while composing (no later line reaches
// them); false outside composition.
bool releaseBefore(int64_t index)
{
    BreakMeasuring& m = t_measuring;
    if (m.items == nullptr)
        return false;
    for (const size_t end = std::min({size_t(std::max<int64_t>(index, 0)), m.next, m.items->size()}); m.kept < end;
         ++m.kept) {
        if (auto* run = dynamic_cast<FTStyleRun*>((*m.items)[m.kept].get()))
            run->dropWholeMeasurement();
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Line breaking

std::shared_ptr<FTLine> FTParagraph::parseLine(int64_t& position, double width, [[maybe_unused]] bool isFirst)
{
    std::optional<FTLine> line = breakLine(position, width);
    return line ? std::make_shared<FTLine>(std::move(*line)) : nullptr;
}

std::optional<FTLine> FTParagraph::breakLine(int64_t& position, double width)
{
    if (control().isSingleViewMode()) {
        if (items.empty())
            return std::nullopt;
        return subRun(1, 0, 1, getItemCount() - 1, items.back()->getLength());
    }
    if (!(width > 0))
        return std::nullopt;
    // Every line starts at a character: lines numbered from before the first one would overlap.
    position = std::max<int64_t>(position, 1);
    int64_t startItem = -1;
    int64_t startOffset = -1;
    // The line starts where the last one ended, or after it.
    if (const int64_t hint = breakHints.item; breakHints.active && hint >= 0 && hint < getItemCount()) {
        for (int64_t i = hint; i < getItemCount(); ++i) {
            const FTObject& item = *items[size_t(i)];
            if (item.getStartPosition() > position)
                break;
            if (position <= item.getEndPosition()) {
                startItem = i;
                startOffset = position - item.getStartPosition() + 1;
                break;
            }
        }
    }
    if (startItem == -1)
        findRunItem(position, startItem, startOffset);
    if (startItem == -1)
        return std::nullopt;
    if (breakHints.active)
        t_tabReach = width;
    struct Unreach {
        ~Unreach() { t_tabReach = std::numeric_limits<double>::infinity(); }
    } unreach;
    populateTabs(startItem, startOffset);
    int64_t endItem = 0;
    int64_t endOffset = 0;
    findEndPosition(startItem, startOffset, endItem, endOffset, width);
    // A continuation line keeps any spaces it begins with, first line or not: skipping them would leave
    // characters that no line holds, and the lines must cover the paragraph without gap or overlap.
    trimEndPosition(startItem, startOffset, endItem, endOffset);
    FTLine line = subRun(position, startItem, startOffset, endItem, endOffset);
    breakHints.item = endItem;
    if (line.getLength() < 1)
        return std::nullopt;
    position += line.getLength();
    return line;
}

void FTParagraph::findEndPosition(int64_t startItem, int64_t startOffset, int64_t& endItem, int64_t& endOffset,
                                  double width)
{
    const std::shared_ptr<FTObject>& start = itemAt(items, startItem);
    measureThrough(startItem);
    double running = start->getWidth(startOffset, start->getLength(), 1.0, 0);
    if (running >= width) {
        endItem = startItem;
        // A picture is never cut: it stands alone on the line even when it is wider.
        endOffset = asPicture(start) != nullptr ? 1 : start->seekEndPosition(startOffset, Numeric::truncToInt64(width));
        // At least the start character, so that composition always advances.
        endOffset = std::max(endOffset, startOffset);
        return;
    }
    for (int64_t i = startItem + 1;; ++i) {
        if (i >= getItemCount()) {
            endItem = getItemCount() - 1;
            endOffset = items.back()->getLength();
            return;
        }
        const std::shared_ptr<FTObject>& item = items[size_t(i)];
        measureThrough(i);
        const double before = running;
        running += item->getWidth(1.0, running);
        if (running < width)
            continue;
        if (running == width) {
            endItem = i;
            endOffset = item->getLength();
            return;
        }
        const int64_t fit = item->seekEndPosition(1, Numeric::truncToInt64(width - before));
        if (fit == 0) {
            // Nothing of the item fits: it begins the next line.
            endItem = i - 1;
            endOffset = items[size_t(i - 1)]->getLength();
        } else {
            endItem = i;
            endOffset = fit;
        }
        return;
    }
}

void FTParagraph::trimEndPosition(int64_t startItem, int64_t startOffset, int64_t& endItem, int64_t& endOffset)
{
    const int64_t n = getLength();
    const int64_t p = getPosition(endItem, endOffset);
    if (p >= n || p < 1)
        return;
    // The paragraph's layout text read in place, one character at a time from the line's first item on:
    // copying the items' text for every line made long paragraphs superlinear.
    BreakHints local;
    BreakHints& hints = breakHints.active ? breakHints : local;
    if (hints.baseItem > startItem) {
        hints.baseItem = 0;
        hints.base = 0;
    }
    for (; hints.baseItem < startItem && hints.baseItem < getItemCount(); ++hints.baseItem)
        hints.base += std::max<int64_t>(items[size_t(hints.baseItem)]->getLength(), 0);
    const int64_t base = hints.base;
    std::u32string whole;
    int64_t cursor = startItem; // the item read last and where it begins
    int64_t cursorBase = base;
    const auto at = [&](int64_t q) {
        const int64_t k = q - 1;
        if (k < base) {
            if (whole.empty())
                whole = layoutText();
            return whole[size_t(k)];
        }
        while (cursor > startItem && k < cursorBase)
            cursorBase -= std::max<int64_t>(items[size_t(--cursor)]->getLength(), 0);
        while (cursor < getItemCount() && k >= cursorBase + std::max<int64_t>(items[size_t(cursor)]->getLength(), 0))
            cursorBase += std::max<int64_t>(items[size_t(cursor++)]->getLength(), 0);
        if (cursor >= getItemCount())
            return U'\0';
        return layoutCharacter(*items[size_t(cursor)], k - cursorBase);
    };
    // A line may end inside a word just before a picture.
    if (at(p + 1) == U'\0')
        return;
    const int64_t first = std::max<int64_t>(getPosition(startItem, startOffset), 1);
    const auto endAt = [&](int64_t q) {
        // While composing, the break lies on the line's own items: they are searched from its start.
        if (breakHints.active) {
            for (int64_t i = startItem; i < getItemCount(); ++i) {
                const FTObject& item = *items[size_t(i)];
                if (item.getStartPosition() > q)
                    break;
                if (q <= item.getEndPosition()) {
                    endItem = i;
                    endOffset = q - item.getStartPosition() + 1;
                    return;
                }
            }
        }
        getIndexOffsetFromPosition(q, endItem, endOffset);
    };
    const Alignment_Type alignment = getAlignment();
    const char32_t c = at(p);
    if (isSpaceCode(c) && alignment == Alignment_Type::Left) {
        if (c == U'\t')
            return;
        // Left-aligned lines hang the whole run of spaces at the break; only the space character (code 32)
        // is walked over, so a tab or a picture after the spaces still begins the next line.
        int64_t q = p;
        while (q < n && at(q + 1) == U' ')
            ++q;
        if (q < n && q != p)
            endAt(q);
        return;
    }
    int64_t q = p;
    while (q >= first && !isSpaceCode(at(q)))
        --q;
    // No space: a word longer than the line is cut where it reached the width.
    if (q < first)
        return;
    if (alignment != Alignment_Type::Right) {
        endAt(q);
        return;
    }
    // Right-aligned lines give the spaces at the break to the next line, so the right edge stays flush.
    int64_t r = q;
    while (r >= first && isSpaceCode(at(r)))
        --r;
    endAt(r >= first ? r : q);
}

std::shared_ptr<FTLine> FTParagraph::getSubRun(int64_t position, int64_t startItem, int64_t startOffset,
                                               int64_t endItem, int64_t endOffset)
{
    return std::make_shared<FTLine>(subRun(position, startItem, startOffset, endItem, endOffset));
}

FTLine FTParagraph::subRun(int64_t position, int64_t startItem, int64_t startOffset, int64_t endItem,
                           int64_t endOffset)
{
    // The line names its part of each item instead of copying it: characters `from` on, or the first `keep`
    // (below 0 and 0 skip their step), counted as cutting a copy of the item would count them.
    FTLine line(FTLine::Composed{}, parentControl, this, position, getLineSpacing());
    const auto piece = [&](const std::shared_ptr<FTObject>& item, int64_t keep, int64_t from) {
        auto* run = dynamic_cast<FTStyleRun*>(item.get());
        if (run == nullptr) {
            line.addPiece(item, 1, item->getLength());
            return;
        }
        int64_t available = int64_t(run->textData().size());
        int64_t count = run->getLength();
        int64_t first = 1;
        if (keep >= 0 && count > 0 && count >= keep) {
            available = std::min(keep, available);
            count = keep;
        }
        if (from > 0 && count > 0) {
            first = 1 + std::min(from - 1, available);
            available = from - 1 < available ? available - (from - 1) : 0;
            count = available;
        }
        line.addPiece(item, first, count);
    };
    if (startItem == endItem) {
        piece(itemAt(items, startItem), endOffset, startOffset);
        return line;
    }
    line.reservePieces(size_t(endItem - startItem + 1));
    const std::shared_ptr<FTObject>& start = itemAt(items, startItem);
    piece(start, -1, startOffset >= 1 ? startOffset : 0);
    for (int64_t i = startItem + 1; i < endItem; ++i)
        piece(items[size_t(i)], -1, 0);
    // A zero-length item at the end (a marker) stays out of the line.
    if (endOffset >= 1)
        piece(itemAt(items, endItem), endOffset, 0);
    return line;
}

bool FTParagraph::isSpace(const std::u32string& character)
{
    return character.empty() || isSpaceCode(character.front());
}

char32_t FTParagraph::layoutCharacter(FTObject& item, int64_t k)
{
    if (auto* run = dynamic_cast<FTStyleRun*>(&item)) {
        const RunText& text = run->textData();
        return k < int64_t(text.size()) ? text[size_t(k)] : U' ';
    }
    const std::u32string text = item.getText(true);
    return k < int64_t(text.size()) ? text[size_t(k)] : U' ';
}

std::u32string FTParagraph::layoutText()
{
    std::u32string text;
    for (const auto& item : items) {
        // One character per position, whatever an item answers as its text.
        std::u32string piece = item->getText(true);
        piece.resize(size_t(std::max<int64_t>(item->getLength(), 0)), U' ');
        text += piece;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// Widths and spacing

double FTParagraph::getFirstLineWidth(double scale)
{
    FTDocument* document = &documentOf(control());
    const FTUtilities::ParagraphAttributes& a = pa();
    return FTUtilities::getScaledLength(document->getMarginWidth() - a.leftMargin - a.rightMargin - a.firstIndent,
                                        scale, 72);
}

double FTParagraph::getLineStart(int64_t index, double scale)
{
    FTLine* line = index >= 0 && index < int64_t(lines.size()) ? &lines.at(size_t(index)) : nullptr;
    const double wrap = getWrapWidth() * scale;
    const double firstIndent = getFirstIndentWidth(scale);
    switch (getAlignment()) {
    case Alignment_Type::Center: {
        const double w = line ? line->getWidth(scale) : 0.0;
        // The indent shifts only the paragraph's own first line, not the first line of a continuing piece.
        const double shift = index == 0 ? firstIndent + ((wrap - firstIndent) - w) / 2 : (wrap - w) / 2;
        return std::floor(std::max(shift, 0.0));
    }
    case Alignment_Type::Right:
        return std::floor(wrap - (line ? line->getWidth(scale) : 0.0));
    default:
        // Left, and 0 or unknown values, which draw as Left.
        return index == 0 ? std::floor(firstIndent) : 0.0;
    }
}

double FTParagraph::getWrapWidth()
{
    if (wrapWidthCache != -1)
        return wrapWidthCache;
    FTDocument* document = &documentOf(control());
    wrapWidthCache =
        FTUtilities::getScaledLength(document->getMarginWidth() - pa().leftMargin - pa().rightMargin, 1.0, 72);
    return wrapWidthCache;
}

double FTParagraph::getSingleLineWidth()
{
    if (singleLineWidth >= 0)
        return singleLineWidth;
    double sum = 0;
    for (const auto& item : items)
        sum += item->getWidth(1.0, 0);
    singleLineWidth = sum;
    return singleLineWidth;
}

double FTParagraph::getFirstIndentWidth(double scale)
{
    return FTUtilities::getScaledLength(pa().firstIndent, scale, 72);
}

double FTParagraph::getLeftMarginWidth()
{
    return FTUtilities::getScaledLength(pa().leftMargin, 1.0, 72);
}

double FTParagraph::getRightMarginWidth()
{
    return FTUtilities::getScaledLength(pa().rightMargin, 1.0, 72);
}

double FTParagraph::getBeforeParagraphSpaceLength()
{
    if (beforeParagraphSpaceCache == -1)
        beforeParagraphSpaceCache = FTUtilities::getScaledLength(pa().beforeSpace, 1.0, 72);
    return beforeParagraphSpaceCache;
}

double FTParagraph::getAfterParagraphSpaceLength()
{
    if (afterParagraphSpaceCache == -1)
        afterParagraphSpaceCache = FTUtilities::getScaledLength(pa().afterSpace, 1.0, 72);
    return afterParagraphSpaceCache;
}

// ---------------------------------------------------------------------------------------------------------
// Composition

void FTParagraph::composeLines()
{
    if (!dirty)
        return;
    optimizeParagraph();
    dirty = false;
    if (spellingDirty)
        spellCheckParagraph(false);
    clearProxies(-1);

    // Restart one line before the edited line; the lines before it keep their objects.
    int64_t restart = 0;
    int64_t position = 1;
    if (characterInsertionPoint != -1) {
        int64_t edited = 0;
        int64_t offsetInLine = 0;
        findLine(0, characterInsertionPoint, true, edited, offsetInLine);
        restart = std::max<int64_t>(edited - 1, 0);
        position = getLineLength(0, restart - 1) + 1;
    }
    clearLines(restart - 1);
    updatePositions(false);
    // The kept lines name parts of the items: when an edit replaced or cut one of those (spelling marks cut
    // runs, empty runs go), they no longer show what they were made for, and every line is composed again.
    if (restart > 0) {
        size_t cursor = 0;
        bool kept = true;
        for (size_t i = 0; kept && i < lines.size(); ++i)
            kept = lines.at(i).piecesMatch(items, cursor);
        if (!kept) {
            restart = 0;
            position = 1;
            clearLines(-1);
        }
    }
    // Every line left names items the paragraph holds, and so will every line composed from here on: the
    // items edits took out can go.
    retiredItems.clear();
    retiredItems.shrink_to_fit();
    // Breaking asks the widths of many parts of every run from the restart on: each of those runs' text is
    // measured whole once instead, as breaking reaches it (a stale restart that composes every line
    // measures the earlier runs part by part, with the same results).
    int64_t firstItem = 0;
    if (int64_t offset = 0; position > 1) {
        findRunItem(position, firstItem, offset);
        firstItem = std::max<int64_t>(firstItem, 0);
    }
    struct Measuring {
        const BreakMeasuring outer = t_measuring;
        // However composition ends, what breaking measured lets go.
        ~Measuring()
        {
            releaseBefore(std::numeric_limits<int64_t>::max());
            t_measuring = outer;
        }
    } measuring;
    t_measuring = BreakMeasuring{&items, size_t(firstItem), size_t(firstItem)};

    // The hints hold for this composition only: the items do not change while the lines are broken.
    breakHints = BreakHints{};
    breakHints.active = true;
    breakHints.lastTab = getItemCount() - 1;
    while (breakHints.lastTab >= 0 && asTab(items[size_t(breakHints.lastTab)]) == nullptr)
        --breakHints.lastTab;
    struct ForgetHints {
        BreakHints& hints;
        ~ForgetHints() { hints = BreakHints{}; }
    } forget{breakHints};

    std::optional<FTLine> line;
    // Lines composed..composedEnd - 1 are trimmed as they are broken; the others once all are there.
    const Alignment_Type alignment = getAlignment();
    size_t composed = 0;
    size_t composedEnd = 0;
    if (control().isSingleViewMode()) {
        clearLines(-1);
        line = breakLine(position, 0);
        if (line)
            lines.push_back(std::move(*line));
    } else {
        const double wrap = breakWidth(getWrapWidth());
        if (restart > 0) {
            line = breakLine(position, wrap);
            // The kept lines no longer lead to content (the hint was stale): compose every line instead.
            if (!line) {
                restart = 0;
                position = 1;
                clearLines(-1);
            }
        }
        if (restart == 0)
            line = breakLine(position, breakWidth(getFirstLineWidth(1.0)));
        composed = lines.size();
        while (line) {
            // Trimmed and measured while its items are at hand: a pass over every line afterwards reads a
            // long paragraph's items again, long after the processor's cache let go of them.
            line->trim(alignment);
            line->getHeight(1.0);
            lines.push_back(std::move(*line));
            // The next line starts in the item this one ended in, or after it.
            releaseBefore(breakHints.item);
            line = breakLine(position, wrap);
        }
        composedEnd = lines.size();
    }
    if (lines.empty()) {
        // A paragraph without content shows one empty line holding a copy of its first item.
        FTLine& empty = lines.push_back(FTLine(parentControl, this, 0, getLineSpacing()));
        if (!items.empty())
            empty.addObject(std::dynamic_pointer_cast<FTObject>(items.front()->clone()));
        empty.computeDecent();
    }

    const double before = getBeforeParagraphSpace();
    const double after = getAfterParagraphSpace();
    if (lines.size() == 1) {
        lines.at(0).setLineType(FTLine::Line_Type::Only_Line, before, after);
    } else {
        lines.at(0).setLineType(FTLine::Line_Type::First_Line, before, 0);
        lines.at(lines.size() - 1).setLineType(FTLine::Line_Type::Last_Line, 0, after);
    }
    // The lines kept from before, and the one of an empty paragraph, are trimmed now.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i < composed || i >= composedEnd)
            lines.at(i).trim(alignment);
    }
    computeHeight();
    characterInsertionPoint = -1;
    dropWholeMeasurements();
    // Lines are added one by one: the list keeps no room beyond them while they stand.
    lines.shrink_to_fit();
}

void FTParagraph::dropWholeMeasurements()
{
    // Each run's whole measurement only serves breaking its lines: a later edit resets the runs and
    // measures them again anyway, so keeping them would only hold memory. While composing, only the runs
    // breaking measured hold one (those it has passed already let go).
    if (!releaseBefore(getItemCount())) {
        for (const auto& item : items) {
            if (auto* run = dynamic_cast<FTStyleRun*>(item.get()))
                run->dropWholeMeasurement();
        }
    }
    for (size_t i = 0; i < lines.size(); ++i)
        lines.at(i).dropWholeMeasurements();
}

void FTParagraph::computeHeight()
{
    double sum = getBeforeParagraphSpaceLength() + getAfterParagraphSpaceLength();
    for (size_t i = 0; i < lines.size(); ++i)
        sum += lines.at(i).getHeight(1.0);
    height = sum;
}

void FTParagraph::clearLines(int64_t n)
{
    const int64_t keep = std::max<int64_t>(n, -1) + 1;
    if (keep < getLineCount())
        lines.truncate(size_t(keep));
}

void FTParagraph::clearProxies(int64_t fromPage)
{
    // A copy: clearing a piece takes it off `proxies`, and the copy keeps it alive until the walk is done.
    const auto pieces = proxies;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if ((*it)->getAbsolutePage() < fromPage)
            continue;
        (*it)->clear();
        // A piece detached earlier no longer names this paragraph; it still leaves the list.
        removeProxy((*it)->getProxyId());
    }
}

void FTParagraph::addFullProxy(int64_t page, double composePosition)
{
    clearProxies(-1);
    proxies.push_back(
        std::make_shared<FTParagraphProxy>(parentControl, this, page, 0, getLineCount() - 1, composePosition));
}

void FTParagraph::addPartialProxy(int64_t page, int64_t lineStart, int64_t lineEnd, double composePosition)
{
    proxies.push_back(
        std::make_shared<FTParagraphProxy>(parentControl, this, page, lineStart, lineEnd, composePosition));
}

void FTParagraph::removeProxy(int64_t proxyId)
{
    const auto it =
        std::find_if(proxies.begin(), proxies.end(), [&](const auto& piece) { return piece->getProxyId() == proxyId; });
    if (it != proxies.end())
        proxies.erase(it);
}

void FTParagraph::checkPictureSizes()
{
    FTDocument* document = &documentOf(control());
    const int64_t maxWidth = Numeric::truncToInt64(FTUtilities::getScaledLength(document->getMarginWidth(), 1, 72));
    const int64_t maxHeight = Numeric::truncToInt64(FTUtilities::getScaledLength(document->getMarginHeight(), 1, 72));
    for (const auto& item : items) {
        FTPicture* picture = asPicture(item);
        if (picture == nullptr)
            continue;
        int64_t width = 0;
        int64_t height = 0;
        picture->getCurrentSize(width, height);
        if (width > maxWidth || height > maxHeight) {
            picture->checkDimensions(width, height, maxWidth, maxHeight, true);
            picture->setPictureSize(width, height);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tab stops

void FTParagraph::addTabStop(FTTabStop::TabStopType type, double position, FTTab::Tab_Leader_Type leader)
{
    std::vector<std::shared_ptr<FTTabStop>>& stops = tabStops.edit();
    std::erase_if(stops, [](const auto& stop) { return stop->isDefault; });
    addDefaultTabStops = true;
    auto stop = std::make_shared<FTTabStop>(parentControl, type, position, false, leader);
    if (!stops.empty() && position < stops.front()->getTabStop()) {
        stops.insert(stops.begin(), stop);
        return;
    }
    // After the last stop at or before the position that is followed by one at or after it, so a stop at
    // an existing position goes right after the first stop there.
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        if (stops[i]->getTabStop() <= position && position <= stops[i + 1]->getTabStop()) {
            stops.insert(stops.begin() + std::ptrdiff_t(i + 1), stop);
            return;
        }
    }
    stops.push_back(stop);
}

void FTParagraph::clearTabStops()
{
    if (tabStops.empty())
        return;
    tabStops.clear();
    addDefaultTabStops = true;
    makeDirty();
}

std::vector<std::shared_ptr<FTTabStop>>& FTParagraph::getTabStops()
{
    mergedTabStops();
    return tabStops.edit();
}

const std::vector<std::shared_ptr<FTTabStop>>& FTParagraph::mergedTabStops()
{
    if (!addDefaultTabStops)
        return tabStops.list();
    FTDocument* document = &documentOf(control());
    if (!tabStops.empty() || !document->getDefaultTabStops().empty()) {
        std::vector<std::shared_ptr<FTTabStop>>& stops = tabStops.edit();
        std::erase_if(stops, [](const auto& stop) { return stop->isDefault; });
        const double threshold = stops.empty() ? 0 : stops.back()->getTabStop();
        for (const auto& stop : document->getDefaultTabStops()) {
            if (stop != nullptr && stop->getTabStop() > threshold)
                stops.push_back(stop);
        }
        // Defaults that all lie before the own stops add nothing, which leaves the list as it was.
        if (stops.empty())
            tabStops.clear();
    }
    addDefaultTabStops = false;
    return tabStops.list();
}

double FTParagraph::findTabStop(double x)
{
    for (const auto& stop : mergedTabStops()) {
        if (FTUtilities::getScaledLength(stop->getTabStop(), 1.0, 72) > x)
            return stop->getTabStop();
    }
    // Past the last stop a tab runs to the end of the usable page width.
    return documentOf(control()).getMarginWidth();
}

FTTab::Tab_Leader_Type FTParagraph::findTabStopLeader(double x)
{
    for (const auto& stop : mergedTabStops()) {
        if (FTUtilities::getScaledLength(stop->getTabStop(), 1.0, 72) > x)
            return stop->GetTabLeader();
    }
    return FTTab::Tab_Leader_Type::None;
}

void FTParagraph::populateTabs(int64_t startItem, int64_t startOffset)
{
    if (startItem < 0 || startItem >= getItemCount())
        return;
    // x runs in points from the line's start; tabs after the line's end get provisional stops that the
    // breaking of their own line sets again.
    const auto placeTab = [&](FTTab* tab, double x) {
        const double stop = findTabStop(x);
        tab->setTabPosition(stop);
        tab->Leader = findTabStopLeader(x);
        return FTUtilities::getScaledLength(stop, 1.0, 72);
    };
    // Only the tabs need placing, and what follows the last of them moves none: without a tab from the
    // line's start on, nothing is measured at all.
    int64_t lastTab = breakHints.lastTab;
    if (lastTab == -2) {
        lastTab = getItemCount() - 1;
        while (lastTab >= startItem && asTab(items[size_t(lastTab)]) == nullptr)
            --lastTab;
    }
    if (lastTab < startItem)
        return;
    const std::shared_ptr<FTObject>& start = items[size_t(startItem)];
    measureThrough(startItem);
    double x = 0;
    if (FTTab* tab = asTab(start))
        x = placeTab(tab, 0);
    else
        x = start->getWidth(startOffset, start->getLength(), 1.0, 0);
    for (int64_t i = startItem + 1; i <= lastTab && x < t_tabReach; ++i) {
        const std::shared_ptr<FTObject>& item = items[size_t(i)];
        measureThrough(i);
        if (FTTab* tab = asTab(item))
            x = placeTab(tab, x);
        else
            x += item->getWidth(1.0, 0);
    }
}

void FTParagraph::SetTabStops(const std::vector<std::shared_ptr<FTTabStop>>& stops)
{
    // Emptying the list first would empty `stops` too when it is this very list.
    if (&stops == &tabStops.list())
        return;
    tabStops = stops;
}

void FTParagraph::SetDefaultTabStops(double interval)
{
    // No interval below or at 0 ever reaches the page width.
    if (!(interval > 0) || !std::isfinite(interval))
        return;
    const double pageWidth = documentOf(control()).getPageWidth();
    tabStops.clear();
    if (!std::isfinite(pageWidth))
        return;
    for (int64_t k = 1;; ++k) {
        const double position = double(k) * interval;
        if (!(position < pageWidth))
            break;
        tabStops.push_back(std::make_shared<FTTabStop>(parentControl, FTTabStop::TabStopType(1), position, true,
                                                       FTTab::Tab_Leader_Type::None));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Line geometry

std::shared_ptr<FTLine> FTParagraph::getLine(int64_t index) const
{
    if (index < 0 || index >= getLineCount())
        return nullptr;
    return lines[size_t(index)];
}

namespace {

FTLine& lineAt(const FTParagraph::LineList& lines, int64_t index)
{
    if (index < 0 || index >= int64_t(lines.size()))
        throw OutOfBoundsException(
            QStringLiteral("Line index %1 outside 0..%2").arg(index).arg(int64_t(lines.size()) - 1));
    return lines.at(size_t(index));
}

} // namespace

int64_t FTParagraph::getLineLength(int64_t first, int64_t last)
{
    int64_t sum = 0;
    for (int64_t i = first; i <= last; ++i)
        sum += lineAt(lines, i).getLength();
    return sum;
}

void FTParagraph::findLine(int64_t startLine, int64_t offset, bool bias, int64_t& lineIndex, int64_t& offsetInLine)
{
    const int64_t last = getLineCount() - 1;
    for (int64_t i = std::max<int64_t>(startLine, 0); i <= last; ++i) {
        const FTLine& line = lines.at(size_t(i));
        const int64_t s = line.getParagraphOffset() - 1;
        const int64_t n = line.getLength();
        if (offset < s || offset > s + n)
            continue;
        // At a wrap point the bias names the next line's start; the last line keeps its end.
        if (offset == s + n && bias && i < last) {
            lineIndex = i + 1;
            offsetInLine = 0;
        } else {
            lineIndex = i;
            offsetInLine = offset - s;
        }
        return;
    }
    if (last < 0) {
        lineIndex = 0;
        offsetInLine = 0;
    } else {
        lineIndex = last;
        offsetInLine = lines.at(size_t(last)).getLength();
    }
}

int64_t FTParagraph::getInsertionLine(int64_t offset, bool bias, int64_t& offsetInLine)
{
    int64_t lineIndex = 0;
    findLine(0, offset, bias, lineIndex, offsetInLine);
    return lineIndex;
}

int64_t FTParagraph::getCaretOffset(int64_t offset, bool bias)
{
    int64_t lineIndex = 0;
    int64_t offsetInLine = 0;
    findLine(0, offset, bias, lineIndex, offsetInLine);
    const std::shared_ptr<FTLine> line = getLine(lineIndex);
    if (line == nullptr)
        return 0;
    return Numeric::truncToInt64(line->getOffsetWidth(offsetInLine, control().getDisplayScale()));
}

int64_t FTParagraph::findOffsetInLine(int64_t lineIndex, int64_t x, double scale)
{
    return lineAt(lines, lineIndex).findOffset(double(x), scale);
}

double FTParagraph::getBaseLineOffset(int64_t first, int64_t last)
{
    double sum = 0;
    for (int64_t i = first; i <= last; ++i) {
        if (i >= 1)
            sum += lineAt(lines, i - 1).getDescent(1.0);
        sum += lineAt(lines, i).getAscent(1.0);
    }
    return sum * control().getDisplayScale();
}

double FTParagraph::getHeight(bool includeBefore)
{
    return includeBefore ? height : height - getBeforeParagraphSpaceLength();
}

double FTParagraph::getHeight(bool includeBefore, int64_t first, int64_t last, double scale)
{
    if (last < first)
        return 0;
    double h = includeBefore ? getBeforeParagraphSpaceLength() : 0;
    const int64_t lastLine = getLineCount() - 1;
    for (int64_t i = std::max<int64_t>(first, 0); i <= std::min(last, lastLine); ++i)
        h += lines.at(size_t(i)).getHeight(1.0);
    if (last == lastLine)
        h += getAfterParagraphSpaceLength();
    return h * scale;
}

void FTParagraph::trimLines()
{
    const Alignment_Type alignment = getAlignment();
    for (size_t i = 0; i < lines.size(); ++i)
        lines.at(i).trim(alignment);
}

void FTParagraph::notifyChangeScale()
{
    for (const auto& item : items)
        item->callScaleChanged();
}

QString FTParagraph::dumpLines()
{
    const QString rule(39, QLatin1Char('-'));
    const QString lineRule(16, QLatin1Char('-'));
    std::vector<QString> out{rule, QStringLiteral("Paragraph index: %1").arg(absoluteIndex), rule, QString()};
    for (int64_t i = 0; i < getLineCount(); ++i) {
        out.push_back(lineRule);
        out.push_back(QStringLiteral("Line index: %1").arg(i));
        out.push_back(lineRule);
        out.emplace_back();
        lines.at(size_t(i)).dumpRuns(out);
    }
    out.emplace_back();
    QString text;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += out[i];
    }
    return text;
}
