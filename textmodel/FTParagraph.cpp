// One paragraph of a formatted-text document: its items, attributes, named style, own tab stops and caches.
#include "FTParagraph.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTMarker.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "FTUtilities.h"
#include "RuntimeException.h"

#include <algorithm>

namespace {

// Null both for an item of another kind and for a null item, so callers may pass getItem's answer
// for an out-of-range index.
FTStyleRun* asRun(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTStyleRun*>(item.get());
}

// A custom object is a kind of picture and counts as one.
bool isPicture(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTPicture*>(item.get()) != nullptr;
}

bool isTab(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTTab*>(item.get()) != nullptr;
}

bool isMarker(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTMarker*>(item.get()) != nullptr;
}

// An empty run that is not flagged as saved: the kind of run the clean-up passes are free to drop.
bool isEmptyUnsavedRun(const std::shared_ptr<FTObject>& item)
{
    FTStyleRun* run = asRun(item);
    return run != nullptr && run->getLength() == 0 && !run->isSaved();
}

// Deep copy through the item's own clone; the cast gives null if the clone is not an FTObject.
std::shared_ptr<FTObject> cloneOf(const std::shared_ptr<FTObject>& item)
{
    return std::dynamic_pointer_cast<FTObject>(item->clone());
}

std::shared_ptr<FTStyleRun> cloneOf(FTStyleRun* run)
{
    return std::dynamic_pointer_cast<FTStyleRun>(run->clone());
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction, identity and copies

FTParagraph::FTParagraph() : attributes(FTUtilities::ParagraphAttributes::initialRecord()) {}

// The style is set from the previous paragraph's id, then that paragraph's whole attribute record
// is shared and its tab stops cloned. The new paragraph therefore ends with exactly the previous
// one's settings, and its one starting run gets the style's look.
FTParagraph::FTParagraph(FTControl* parent, int64_t absoluteIndex, FTParagraph* previous) : FTParagraph()
{
    requireObject(previous, "previous paragraph");
    initialise(parent, absoluteIndex);
    setParagraphStyle(previous->getParagraphStyle(), true);
    copyParagraphStyle(previous, true);
    makeDirty();
}

// Takes the named style's settings; an id with no style in the document is stored but changes
// nothing else.
FTParagraph::FTParagraph(FTControl* parent, int64_t absoluteIndex, int64_t paragraphStyle) : FTParagraph()
{
    initialise(parent, absoluteIndex);
    setParagraphStyle(paragraphStyle, true);
    makeDirty();
}

FTParagraph::~FTParagraph() = default;

// Every new paragraph gets one empty plain run, so the item list starts non-empty. The parent is
// set first because placeItem reaches the document through it.
void FTParagraph::initialise(FTControl* parent, int64_t index)
{
    FTBase::setParent(parent);
    FTUtilities::ParagraphAttributes a = pa();
    a.alignment = Alignment_Type::Left;
    a.lineSpacing = 1.0;
    a.backgroundColor = Color::white();
    setAttributes(a);
    setAbsoluteIndex(index);
    id = Numeric::clampToInt32(FTUtilities::getNewID()); // identifiers stay below 2^31
    placeItem(0, std::make_shared<FTStyleRun>(parentControl, true));
}

const FTUtilities::ParagraphAttributes& FTParagraph::pa() const
{
    return *attributes;
}

// Attribute records are never changed in place. An equal value does nothing; otherwise the
// document hands out its shared record for that value, or a private one is made when there is no
// document. Paragraphs with the same settings can thus hold the same record.
void FTParagraph::setAttributes(const FTUtilities::ParagraphAttributes& value)
{
    if (value.sameAs(*attributes))
        return;
    FTDocument* document = parentControl != nullptr ? parentControl->getDoc() : nullptr;
    attributes = document != nullptr ? document->shareParagraphAttributes(value)
                                     : std::make_shared<const FTUtilities::ParagraphAttributes>(value);
}

// Copy, change one field, store: this is how a single field is edited. std::type_identity_t keeps
// value out of deduction, so T comes from the field, and an integer literal, for example, converts
// to a double field.
template <class T>
void FTParagraph::editAttribute(T FTUtilities::ParagraphAttributes::*field, std::type_identity_t<T> value)
{
    FTUtilities::ParagraphAttributes a = pa();
    a.*field = value;
    setAttributes(a);
}

const FTParagraph::TabStopList::Stops& FTParagraph::TabStopList::emptyList()
{
    static const Stops empty;
    return empty;
}

const std::u32string& FTParagraph::TextCache::emptyText()
{
    static const std::u32string empty;
    return empty;
}

// The constructor copies this paragraph's style, attributes and tab stops. Its starting run is
// then dropped, so the clone holds deep copies of these items only; without newId it takes this
// id.
std::shared_ptr<FTParagraph> FTParagraph::clone(bool newId)
{
    auto copy = std::make_shared<FTParagraph>(parentControl, int64_t(-1), this);
    copy->clearItems(-1);
    FTBase::copy(copy.get());
    if (!newId)
        copy->id = id;
    for (const auto& item : items)
        copy->placeItem(copy->getItemCount(), cloneOf(item));
    return copy;
}

std::shared_ptr<FTParagraph> FTParagraph::clone(int64_t first, int64_t last)
{
    auto copy = clone(false);
    // Example: with length 20, first 5 and last 12, characters 13..20 are deleted, then 0..4,
    // leaving 5..12. A first of 1 or less keeps the start.
    const int64_t n = getLength();
    // The end goes first, so the positions the second cut looks up still hold.
    if (last < n)
        copy->deleteSegment(last + 1, n);
    if (first >= 2)
        copy->deleteSegment(0, first - 1);
    return copy;
}

// Every item gets the same parent as the paragraph.
void FTParagraph::setParent(FTControl* parent)
{
    FTBase::setParent(parent);
    for (const auto& item : items)
        item->setParent(parent);
}

// Unlike setParent, this writes the control and document straight into each item without calling
// the items' setParent.
void FTParagraph::changeParent(FTControl* parent)
{
    requireObject(parent, "control");
    parentControl = parent;
    doc = parent->getDoc();
    for (const auto& item : items) {
        item->parentControl = parentControl;
        item->doc = doc;
    }
}

// Answers 0 when the paragraphs are equal and −1 for any difference, never a positive value. Both
// paragraphs are optimised first, which changes both item lists, so runs that are split
// differently but hold the same text and styles compare equal.
int64_t FTParagraph::operator_compare(FTParagraph* other)
{
    if (other == nullptr)
        return -1;
    optimizeParagraph();
    other->optimizeParagraph();
    if (getLength() != other->getLength())
        return -1;
    // Includes the pictures' characters, so a picture and a plain character at the same place
    // differ.
    const auto textWithPictures = [](FTParagraph* p) {
        std::u32string text;
        for (const auto& item : p->items)
            text += item->getText(true);
        return text;
    };
    if (textWithPictures(this) != textWithPictures(other))
        return -1;
    if (getItemCount() != other->getItemCount())
        return -1;
    for (int64_t i = 0; i < getItemCount(); ++i) {
        if (!items[size_t(i)]->isSame(other->items[size_t(i)].get()))
            return -1;
    }
    return 0;
}

QString FTParagraph::dump()
{
    const QString rule(39, QLatin1Char('-'));
    std::vector<QString> lines{rule, QStringLiteral("Paragraph index: %1").arg(absoluteIndex), rule, QString()};
    for (const auto& item : items)
        item->dump(lines);
    lines.emplace_back();
    QString text;
    // Joined with line feeds; the final empty entry makes the text end in one.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += lines[i];
    }
    return text;
}

// Pieces first, then lines, then items: everything composed from the items goes before the items
// themselves.
void FTParagraph::clear()
{
    clearProxies(-1);
    clearLines(-1);
    clearItems(-1);
}

// ---------------------------------------------------------------------------------------------------------
// Caches and flags

void FTParagraph::reset()
{
    // Empties every cache; −1 marks a value not yet computed, which its getter computes again on
    // demand.
    for (const auto& item : items)
        item->reset();
    wrapWidthCache = -1;
    beforeParagraphSpaceCache = -1;
    afterParagraphSpaceCache = -1;
    singleLineWidth = -1;
    wordCountCache = -1;
    length = -1;
    currentTexts.clear();
}

// The sum of item lengths, cached until reset or an edit sets length back to −1.
int64_t FTParagraph::getLength()
{
    if (length != -1)
        return length;
    int64_t sum = 0;
    for (const auto& item : items)
        sum += item->getLength();
    length = sum;
    return length;
}

// Renumbers only when positions changed or when forced. A forced pass also gives back spare room
// (100 items in room for 130 leaves 30 spare, which exceeds 100/4 + 2 = 27) and gathers the text.
void FTParagraph::updatePositions(bool force)
{
    if (!force && !positionsChanged)
        return;
    // A forced renumbering comes once a paragraph is built or rebuilt (and costs a walk of the whole list
    // anyway): the list lets go of the room its growth left, up to twice what it holds.
    if (force && items.capacity() - items.size() > items.size() / 4 + 2)
        items.shrink_to_fit();
    // Positions are 1-based and contiguous, each item starting one past the previous item's end:
    // runs of 5 and 3 characters start at 1 and 6 and end at 5 and 8.
    int64_t next = 1;
    for (const auto& item : items) {
        item->setPosition(next);
        next = item->getEndPosition() + 1;
    }
    positionsChanged = false;
    if (force)
        gatherText();
}

// The central edit notice: the document learns the index, every cache empties and the next
// updatePositions renumbers.
void FTParagraph::makeDirty()
{
    FTDocument* document = control().getDoc();
    if (document != nullptr)
        document->setDirtyParagraph(absoluteIndex);
    reset();
    dirty = true;
    positionsChanged = true;
}

void FTParagraph::makeSpellingDirty()
{
    // Flagged only when spell checking runs while typing; an empty paragraph clears the flag
    // because it has nothing to check.
    if (control().SpellCheckWhileTyping())
        spellingDirty = getLength() > 0;
}

// ---------------------------------------------------------------------------------------------------------
// Attributes

FTParagraph::Alignment_Type FTParagraph::getAlignment()
{
    return pa().alignment;
}

void FTParagraph::setAlignment(Alignment_Type value)
{
    editAttribute(&FTUtilities::ParagraphAttributes::alignment, value);
    makeDirty();
}

double FTParagraph::getLineSpacing()
{
    return pa().lineSpacing;
}

void FTParagraph::setLineSpacing(double value)
{
    // Zero or negative spacing falls back to single spacing.
    editAttribute(&FTUtilities::ParagraphAttributes::lineSpacing, value <= 0 ? 1.0 : value);
    makeDirty();
}

int64_t FTParagraph::getParagraphStyle()
{
    return pa().paragraphStyle;
}

// The id is stored even when the document has no such style, and every other setting then stays as
// it was. Otherwise each setting the style leaves undefined falls back to 0 or left alignment, not
// to the paragraph's previous value.
void FTParagraph::setParagraphStyle(int64_t styleId, bool applyToItems)
{
    FTParagraphStyle* style = findParagraphStyle(styleId);
    editAttribute(&FTUtilities::ParagraphAttributes::paragraphStyle, styleId);
    if (style == nullptr)
        return;
    if (applyToItems) {
        for (const auto& item : items)
            item->updateWithStyle(style);
    }
    setFirstIndent(style->isFirstIndentDefined() ? style->getFirstIndent() : 0);
    setLeftMargin(style->isLeftMarginDefined() ? style->getLeftMargin() : 0);
    setRightMargin(style->isRightMarginDefined() ? style->getRightMargin() : 0);
    // Written directly without a setter's dirty mark; the makeDirty at the end covers it.
    editAttribute(&FTUtilities::ParagraphAttributes::alignment,
                  style->isAlignmentDefined() ? style->getAlignment() : Alignment_Type::Left);
    setBeforeSpace(style->getBeforeSpace());
    setAfterSpace(style->getAfterSpace());
    setLineSpacing(style->getLineSpacing());
    makeDirty();
}

double FTParagraph::getAfterParagraphSpace()
{
    return pa().afterSpace;
}

void FTParagraph::setAfterSpace(double value)
{
    editAttribute(&FTUtilities::ParagraphAttributes::afterSpace, value);
    afterParagraphSpaceCache = -1;
    makeDirty();
}

double FTParagraph::getBeforeParagraphSpace()
{
    return pa().beforeSpace;
}

void FTParagraph::setBeforeSpace(double value)
{
    editAttribute(&FTUtilities::ParagraphAttributes::beforeSpace, value);
    makeDirty();
}

double FTParagraph::getFirstIndent()
{
    return pa().firstIndent;
}

void FTParagraph::setFirstIndent(double value)
{
    editAttribute(&FTUtilities::ParagraphAttributes::firstIndent, value);
    wrapWidthCache = -1;
    makeDirty();
}

double FTParagraph::getLeftMargin()
{
    return pa().leftMargin;
}

void FTParagraph::setLeftMargin(double value)
{
    wrapWidthCache = -1;
    // Negative margins are raised to 0. The wrap width cache is cleared even in single view, where
    // no dirty mark follows.
    editAttribute(&FTUtilities::ParagraphAttributes::leftMargin, std::max(value, 0.0));
    // In single view the whole paragraph lies on one line, which margins do not change.
    if (!control().isSingleViewMode())
        makeDirty();
}

double FTParagraph::getRightMargin()
{
    return pa().rightMargin;
}

void FTParagraph::setRightMargin(double value)
{
    wrapWidthCache = -1;
    editAttribute(&FTUtilities::ParagraphAttributes::rightMargin, std::max(value, 0.0));
    if (!control().isSingleViewMode())
        makeDirty();
}

// Requires the current style to exist. Example: with a blue style, an own white gives blue, an own
// red gives red, and an own blue gives the style's blue.
Color FTParagraph::getBackgroundColor()
{
    FTParagraphStyle* style = findParagraphStyle(pa().paragraphStyle);
    requireObject(style, "paragraph style");
    if (!style->isBackgroundColorDefined())
        return pa().backgroundColor;
    // White is no colour of its own where the style gives one.
    if (pa().backgroundColor != Color::white() && pa().backgroundColor != style->getBackgroundColor())
        return pa().backgroundColor;
    return style->getBackgroundColor();
}

void FTParagraph::setBackgroundColor()
{
    // Back to white, which getBackgroundColor treats as following the style.
    editAttribute(&FTUtilities::ParagraphAttributes::backgroundColor, Color::white());
}

void FTParagraph::setBackgroundColor(const Color& value)
{
    editAttribute(&FTUtilities::ParagraphAttributes::backgroundColor, value);
}

bool FTParagraph::getPageBreak()
{
    return pa().pageBreak;
}

void FTParagraph::setPageBreak(bool value)
{
    editAttribute(&FTUtilities::ParagraphAttributes::pageBreak, value);
}

FTUtilities::ParagraphAttributes FTParagraph::getParagraphAttributes()
{
    return pa();
}

void FTParagraph::setParagraphAttributes(const FTUtilities::ParagraphAttributes& value)
{
    setAttributes(value);
}

// The other paragraph's record is shared outright, overwriting what setParagraphStyle wrote, and
// its tab stops are deep-cloned to replace these ones. No dirty mark is made here.
void FTParagraph::copyParagraphStyle(FTParagraph* other, bool withStyle)
{
    requireObject(other, "paragraph");
    if (withStyle)
        setParagraphStyle(other->getParagraphStyle(), false);
    attributes = other->attributes;
    std::vector<std::shared_ptr<FTTabStop>> stops;
    stops.reserve(other->tabStops.size());
    for (const auto& stop : other->tabStops)
        stops.push_back(std::dynamic_pointer_cast<FTTabStop>(stop->clone()));
    tabStops = std::move(stops);
}

// Unlike setParagraphStyle, this takes every value from the style whether or not it is defined;
// only the background colour must be defined. Each setter marks the paragraph dirty.
void FTParagraph::updateSettings(FTParagraphStyle* style)
{
    requireObject(style, "paragraph style");
    setAfterSpace(style->getAfterSpace());
    setFirstIndent(style->getFirstIndent());
    setAlignment(style->getAlignment());
    setBeforeSpace(style->getBeforeSpace());
    setLeftMargin(style->getLeftMargin());
    setLineSpacing(style->getLineSpacing());
    setRightMargin(style->getRightMargin());
    if (style->isBackgroundColorDefined())
        setBackgroundColor(style->getBackgroundColor());
}

void FTParagraph::verifyAttibutes()
{
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    const double width = document->getMarginWidth();
    FTUtilities::ParagraphAttributes a = pa();
    // Margins that leave room are kept. Otherwise the margin on the side the text is aligned away
    // from goes first, centred text loses both, and any other alignment keeps both for the last
    // check. Example: width 400, left 300, right 150, left-aligned: right becomes 0, and since 400
    // > 300, left stays.
    if (width > a.leftMargin + a.rightMargin)
        return;
    switch (a.alignment) {
    case Alignment_Type::Left:
        a.rightMargin = 0;
        break;
    case Alignment_Type::Center:
        a.leftMargin = 0;
        a.rightMargin = 0;
        break;
    case Alignment_Type::Right:
        a.leftMargin = 0;
        break;
    default:
        break;
    }
    // If there is still no room, both margins go.
    if (width <= a.leftMargin + a.rightMargin) {
        a.leftMargin = 0;
        a.rightMargin = 0;
    }
    setAttributes(a);
    // The margins were written directly, so the wrap width must be computed again.
    reset();
}

FTParagraphStyle* FTParagraph::findParagraphStyle(int64_t styleId)
{
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    // Null when the document has no style with that id, so callers check.
    return document->getParagraphStyle(styleId).get();
}

std::shared_ptr<FTStyleRun> FTParagraph::newPlainRun()
{
    return std::make_shared<FTStyleRun>(parentControl, true);
}

// A plain run given the paragraph style's look when that style exists.
std::shared_ptr<FTStyleRun> FTParagraph::newStyledRun()
{
    auto run = newPlainRun();
    if (FTParagraphStyle* style = findParagraphStyle(pa().paragraphStyle))
        run->updateWithStyle(style);
    return run;
}

// ---------------------------------------------------------------------------------------------------------
// Item list primitives

std::shared_ptr<FTObject> FTParagraph::getItem(int64_t index) const
{
    // Answers null outside 0..count−1 rather than throwing.
    if (index < 0 || index >= getItemCount())
        return nullptr;
    return items[size_t(index)];
}

// Only attaches and stores the item: there is no renumbering, dirty mark or cache reset, which
// callers do. An index at or past the end appends, and a negative one inserts at the front.
void FTParagraph::placeItem(int64_t index, const std::shared_ptr<FTObject>& item)
{
    requireObject(item, "item");
    item->setParagraph(this);
    // The table of the document the paragraph's control shows, which lives as long as the control.
    item->shareLook(parentControl != nullptr ? parentControl->getDoc() : nullptr);
    textAdopted = true;
    if (index >= getItemCount())
        items.push_back(item);
    else
        items.insert(items.begin() + std::max<int64_t>(index, 0), item);
}

void FTParagraph::replaceItem(int64_t index, const std::shared_ptr<FTObject>& item)
{
    item->setParagraph(this);
    textAdopted = true;
    // The old item is retired before its slot is overwritten, so lines that still name it keep it
    // alive.
    retireItems(index, index + 1);
    items[size_t(index)] = item;
}

// Retired first, then erased; there is no renumbering here.
void FTParagraph::removeItem(int64_t index)
{
    retireItems(index, index + 1);
    items.erase(items.begin() + index);
}

// Replaced and removed items are held in retiredItems while composed lines exist; the range is
// clamped to the list.
void FTParagraph::retireItems(int64_t from, int64_t to)
{
    // Only composed lines name items: a paragraph without lines has nothing to keep.
    if (lines.empty())
        return;
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, getItemCount());
    for (int64_t i = from; i < to; ++i)
        retiredItems.push_back(items[size_t(i)]);
}

// ---------------------------------------------------------------------------------------------------------
// Item lookup and range splitting

int64_t FTParagraph::findItem(int64_t position, bool zeroLength)
{
    // Answers −1 for an empty list, and one past the last index when the position lies beyond the
    // last item's end.
    if (items.empty())
        return -1;
    if (items.back()->getEndPosition() < position)
        return getItemCount();
    // Searched from the back: with runs at 1..5 and 6..8, position 6 gives 1 and position 9 gives
    // 2. With zeroLength, an empty item such as a marker that ends at the position also matches;
    // when nothing matches the answer is 0.
    for (int64_t i = getItemCount() - 1; i >= 0; --i) {
        const auto& item = items[size_t(i)];
        if (item->getStartPosition() <= position && position <= item->getEndPosition())
            return i;
        if (zeroLength && item->getLength() == 0 && item->getEndPosition() == position)
            return i;
    }
    return 0;
}

int64_t FTParagraph::findItemReverse(int64_t position, bool zeroLength)
{
    // The same search, except that a position before the first item gives 0 and there is no
    // past-end answer: a position beyond every item also ends at 0.
    if (items.empty())
        return -1;
    if (position < items.front()->getStartPosition())
        return 0;
    for (int64_t i = getItemCount() - 1; i >= 0; --i) {
        const auto& item = items[size_t(i)];
        if (item->getStartPosition() <= position && position <= item->getEndPosition())
            return i;
        if (zeroLength && item->getLength() == 0 && item->getEndPosition() == position)
            return i;
    }
    return 0;
}

// Offsets inside the item are 1-based: with runs at 1..5 and 6..8, position 7 gives item 1, offset
// 2. A position of 0 or below names item 0 with offset 0, and a position past the end gives −1,
// −1.
void FTParagraph::findRunItem(int64_t position, int64_t& index, int64_t& offset)
{
    if (position <= 0) {
        index = 0;
        offset = 0;
        return;
    }
    for (int64_t i = 0; i < getItemCount(); ++i) {
        const auto& item = items[size_t(i)];
        if (item->getStartPosition() <= position && position <= item->getEndPosition()) {
            index = i;
            offset = position - item->getStartPosition() + 1;
            return;
        }
    }
    index = -1;
    offset = -1;
}

void FTParagraph::getIndexOffsetFromPosition(int64_t position, int64_t& index, int64_t& offset)
{
    index = findItem(position, false);
    if (index < 0 || index >= getItemCount()) {
        index = -1;
        offset = -1;
        return;
    }
    offset = position - items[size_t(index)]->getStartPosition() + 1;
}

// The inverse of findRunItem's offset: item 1 starting at 6 with offset 2 gives 7.
int64_t FTParagraph::getPosition(int64_t index, int64_t offset)
{
    const std::shared_ptr<FTObject> item = getItem(index);
    requireObject(item, "item");
    return item->getStartPosition() + offset - 1;
}

// offset is the 1-based character that begins the second part, so "abcdef" cut at 3 becomes "ab"
// and "cdef". A cut at or past the end leaves the run whole, since the second part would be empty.
void FTParagraph::splitItem(int64_t index, int64_t offset)
{
    if (index < 0 || index >= getItemCount())
        return;
    const std::shared_ptr<FTObject> item = items[size_t(index)];
    // Only a run can be cut; any other kind holds one indivisible character and stays whole and single.
    if (asRun(item) == nullptr)
        return;
    auto second = cloneOf(item);
    second->deleteLeft(offset);
    if (second->getLength() == 0)
        return;
    item->deleteRight(offset - 1);
    placeItem(index + 1, second);
    updatePositions(false);
}

// Splits runs so that characters start..end are exactly items first..last, then marks the
// paragraph dirty. Example: one run "abcdefgh" with range 3..5 is cut after 5 into "abcde", "fgh",
// then before 3 into "ab", "cde", "fgh", giving first = last = 1. The end is cut first so the
// start's index and offset stay valid.
bool FTParagraph::setupChange(int64_t start, int64_t end, int64_t& first, int64_t& last)
{
    updatePositions(false);
    const int64_t n = getLength();
    // An empty paragraph answers item 0 for any range.
    if (n < 1) {
        first = last = 0;
        makeDirty();
        return true;
    }
    start = std::max<int64_t>(start, 0);
    end = std::min(end, n);
    if (start == 0 && end == 0)
        return false;
    if (start < 1)
        start = 1;
    // A reversed range names no character: nothing is cut or marked.
    if (end < start)
        return false;
    int64_t startIndex = 0, startOffset = 0, endIndex = 0, endOffset = 0;
    findRunItem(start, startIndex, startOffset);
    findRunItem(end, endIndex, endOffset);
    if (startIndex == -1 || endIndex == -1)
        return false;

    if (startIndex == endIndex) {
        FTStyleRun* run = asRun(items[size_t(startIndex)]);
        if (run != nullptr && (startOffset > 1 || endOffset < run->getLength())) {
            splitItem(endIndex, endOffset + 1);
            splitItem(startIndex, startOffset);
            first = last = startIndex + 1;
        } else {
            first = last = startIndex;
        }
    } else {
        FTStyleRun* endRun = asRun(items[size_t(endIndex)]);
        if (endRun != nullptr && endOffset < endRun->getLength())
            splitItem(endIndex, endOffset + 1);
        last = endIndex;
        // The start run is cut unless the range starts at the paragraph's first character; that
        // cut shifts the end one index on.
        if (asRun(items[size_t(startIndex)]) != nullptr && !(startIndex == 0 && startOffset == 1)) {
            splitItem(startIndex, startOffset);
            first = startIndex + 1;
            last = endIndex + 1;
        } else {
            first = startIndex;
        }
    }
    makeDirty();
    return true;
}

// Splits so that an item begins at position and answers that item's index: "abcdef" at 3 gives
// "ab", "cdef" and 1. A position past the end answers the item count.
int64_t FTParagraph::findAndSplitSegment(int64_t position)
{
    int64_t index = 0, offset = 0;
    findRunItem(position, index, offset);
    if (index == -1)
        return getItemCount();
    splitItem(index, offset);
    return index + 1;
}

bool FTParagraph::isOffsetPicture(int64_t position)
{
    const int64_t index = findItem(position, false);
    if (index < 0 || index >= getItemCount())
        return false;
    return isPicture(items[size_t(index)]);
}

// The first item of any kind that reaches the position, or the item count if none does.
int64_t FTParagraph::findPictureItem(int64_t position)
{
    for (int64_t i = 0; i < getItemCount(); ++i) {
        if (items[size_t(i)]->getEndPosition() >= position)
            return i;
    }
    return getItemCount();
}

std::shared_ptr<FTPicture> FTParagraph::findPictureItem(int64_t x, int64_t y)
{
    FTControl& c = control();
    for (const auto& item : items) {
        auto picture = std::dynamic_pointer_cast<FTPicture>(item);
        if (picture == nullptr)
            continue;
        int64_t page = 0, drawnX = 0, drawnY = 0;
        // The recorded y is the picture's bottom: its top is that value less its height at the
        // display scale, and the point is passed relative to the picture's top-left corner.
        picture->getLastDrawnCoordinates(page, drawnX, drawnY);
        // Every view draws across at page coordinates; outside page view the drawing runs down at
        // display coordinates that carry the vertical scroll.
        if (!c.isPageViewMode())
            drawnY -= c.getYDisplayPosition();
        const double top = double(drawnY) - picture->getHeight(c.getDisplayScale());
        if (picture->isPointWithin(x - drawnX, int64_t(double(y) - top)))
            return picture;
    }
    return nullptr;
}

// Matched by object identity; −1 when the picture is not one of the items.
int64_t FTParagraph::findOffsetOfPicture(FTPicture* picture)
{
    for (const auto& item : items) {
        if (item.get() == picture)
            return item->getStartPosition();
    }
    return -1;
}

bool FTParagraph::containsPicture(FTPicture* picture)
{
    requireObject(picture, "picture");
    const int64_t pictureId = picture->getId();
    // Matched by id rather than by object, so any item carrying the picture's id counts.
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item->getId() == pictureId; });
}

bool FTParagraph::hasTabs()
{
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return isTab(item); });
}

// Two or more items always count as content, even if all are empty; a lone marker or a lone empty
// run does not.
bool FTParagraph::HasContent()
{
    if (items.empty())
        return false;
    if (items.size() >= 2)
        return true;
    const auto& item = items.front();
    if (FTStyleRun* run = asRun(item))
        return run->getLength() > 0;
    return isTab(item) || isPicture(item);
}

int64_t FTParagraph::isPreviousItemTab(int64_t index)
{
    // Walks back from before index over empty runs, pictures and markers. It answers the nearest
    // tab's width in whole pixels, or 0 once a run with text or the paragraph's start comes first.
    for (int64_t i = std::min(index, getItemCount()) - 1; i >= 0; --i) {
        const auto& item = items[size_t(i)];
        if (isTab(item))
            return int64_t(item->getWidth(control().getDisplayScale(), 0));
        if (FTStyleRun* run = asRun(item); run != nullptr && run->getLength() > 0)
            return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Adding and inserting

namespace {

// Whether a character of the item begins after the offset: the place lies before it (a tab or a picture
// opening the paragraph), so what is inserted there goes in front of it, not behind it. Zero-length items
// (markers) always start after the gap they stand in and keep their place before inserted text.
bool startsAfter(const std::shared_ptr<FTObject>& item, int64_t offset)
{
    return item->getLength() > 0 && item->getStartPosition() > offset;
}

} // namespace

void FTParagraph::addObjectFast(const std::shared_ptr<FTObject>& item)
{
    // Appends only: no merging, cache handling or dirty mark.
    placeItem(getItemCount(), item);
}

void FTParagraph::addObject(const std::shared_ptr<FTObject>& item)
{
    requireObject(item, "item");
    // Once the paragraph has two items, empty items other than markers are dropped; pictures are
    // refused silently when the control disallows them.
    if (getItemCount() >= 2 && item->getLength() <= 0 && !isMarker(item))
        return;
    if (isPicture(item) && !control().AllowPictures())
        return;
    // An item added at the end changes no other item's measurements, and the length grows by its own: only
    // the item it lands in and the paragraph's own caches are emptied. Emptying every item's caches (and
    // counting the length again) at each addition made adding the runs of a long paragraph quadratic.
    const int64_t lengthBefore = length;
    // A known length grows by the added characters without a new sum, so 10 plus a 4-character run
    // gives 14; an unknown length stays unknown.
    const auto emptyOwnCaches = [this, lengthBefore](int64_t added) {
        wrapWidthCache = -1;
        beforeParagraphSpaceCache = -1;
        afterParagraphSpaceCache = -1;
        singleLineWidth = -1;
        wordCountCache = -1;
        currentTexts.clear();
        length = lengthBefore >= 0 ? lengthBefore + added : -1;
    };
    length = -1;
    FTStyleRun* run = asRun(item);
    // A run's line endings are stripped, since a paragraph holds no breaks.
    if (run != nullptr)
        run->removeLineEndings();
    if (!items.empty()) {
        FTStyleRun* lastRun = asRun(items.back());
        if (run != nullptr && lastRun != nullptr) {
            if (run->isSameStyle(lastRun)) {
                // The text grew without a dirty mark: the caches over it must not keep the old text.
                lastRun->appendText(run->getText(false));
                textAdopted = true;
                lastRun->reset();
                emptyOwnCaches(run->getLength());
                return;
            }
            // A lone empty run is replaced by the new run rather than kept in front of it; it is
            // retired first because composed lines may name it.
            if (items.size() == 1 && lastRun->getLength() == 0) {
                retireItems(0, 1);
                items.pop_back();
            }
        }
    }
    addObjectFast(item);
    // Only the document's dirty record, the new item and the paragraph's own caches are touched,
    // unlike makeDirty, which resets every item.
    if (FTDocument* document = control().getDoc())
        document->setDirtyParagraph(absoluteIndex);
    item->reset();
    emptyOwnCaches(item->getLength());
    dirty = true;
    positionsChanged = true;
    makeSpellingDirty();
}

void FTParagraph::addObjects(const ItemList& list)
{
    length = -1;
    for (const auto& item : list)
        addObject(item);
    // After the additions comes a full makeDirty and renumbering.
    makeDirty();
    updatePositions(false);
}

void FTParagraph::addParagraph(FTParagraph* other)
{
    requireObject(other, "paragraph");
    // A copy of the list: `other` may be this very paragraph.
    const ItemList theirs = other->items;
    // The items are not copied: each is re-parented to this paragraph by placeItem, or only its
    // text is taken when it merges into the last run.
    for (const auto& item : theirs)
        addObject(item);
    updatePositions(false);
    makeDirty();
}

void FTParagraph::addText(const std::u32string& text, int64_t count)
{
    std::u32string plain;
    plain.reserve(text.size());
    // Carriage returns and line feeds are dropped; splitOnTabs then makes the tabs separate items
    // before they are added.
    for (char32_t c : text) {
        if (c != U'\r' && c != U'\n')
            plain += c;
    }
    auto run = std::make_shared<FTStyleRun>(parentControl, plain, true, count);
    if (FTParagraphStyle* style = findParagraphStyle(pa().paragraphStyle))
        run->updateWithStyle(style);
    for (const auto& piece : run->splitOnTabs())
        addObject(piece);
}

void FTParagraph::insertObject(int64_t index, const std::shared_ptr<FTObject>& item, bool renumber)
{
    requireObject(item, "item");
    if (isPicture(item) && !control().AllowPictures())
        return;
    // The index is clamped to 0..count, so an out-of-range index appends or prepends.
    placeItem(std::clamp<int64_t>(index, 0, getItemCount()), item);
    if (renumber)
        updatePositions(false);
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::insertObjects(int64_t offset, const ItemList& list)
{
    length = -1;
    // Zero-length items count here, so a marker at the offset is found. Offsets are gaps: offset 3
    // is the place after the third character.
    int64_t i = findItem(offset, true);
    if (i == -1) {
        i = 0;
    } else {
        std::shared_ptr<FTObject> target;
        if (pastEnd(i)) {
            target = items.back();
            i = getItemCount();
        } else {
            // A tab or picture that does not start after the offset is stepped over, so the items
            // go behind it.
            if (items[size_t(i)]->isMonolithic() && !startsAfter(items[size_t(i)], offset))
                ++i;
            if (pastEnd(i)) {
                target = items.back();
                i = getItemCount();
            } else {
                target = items[size_t(i)];
            }
        }
        // Next to a picture or tab, a fresh styled run is put at the place and the items then go
        // in front of it, so the run stays between them and the picture or tab.
        if (isPicture(target) || isTab(target)) {
            placeItem(i, newStyledRun());
        } else if (asRun(target) != nullptr && !pastEnd(i)) {
            // Example: with run "abcdefgh" at 1..8 and offset 3, the cut at 3 − 1 + 2 = 4 gives
            // "abc", "defgh", and the items go before "defgh".
            splitItem(i, offset - target->getStartPosition() + 2);
            ++i;
        }
    }
    // All at once: placing the items one by one at the same index moved the items after it every time,
    // quadratic in the number of items (a paragraph of many runs imported in minutes).
    const bool allowPictures = control().AllowPictures();
    FTDocument* document = parentControl != nullptr ? parentControl->getDoc() : nullptr;
    ItemList placed;
    placed.reserve(list.size());
    for (const auto& item : list) {
        if (item == nullptr || (isPicture(item) && !allowPictures))
            continue;
        item->setParagraph(this);
        item->shareLook(document);
        placed.push_back(item);
    }
    textAdopted = true;
    items.insert(items.begin() + std::clamp<int64_t>(i, 0, getItemCount()), placed.begin(), placed.end());
    // Inserting nothing into an empty paragraph still leaves it one run.
    if (items.empty())
        placeItem(i, newPlainRun());
    makeDirty();
}

void FTParagraph::insertPicture(int64_t offset, const std::shared_ptr<FTPicture>& picture)
{
    requireObject(picture, "picture");
    if (!control().AllowPictures())
        return;
    length = -1;
    int64_t i = 0;
    std::shared_ptr<FTObject> target;
    if (items.empty()) {
        i = 0;
    } else if (offset <= 0) {
        i = 0;
        target = items.front();
    } else if (offset > getLength()) {
        target = items.back();
        i = getItemCount();
    } else {
        i = findItem(offset, false);
        if (pastEnd(i)) {
            target = items.back();
        } else {
            // Unlike insertObjects and insertString, a tab or picture found at the offset is
            // always stepped over here.
            if (items[size_t(i)]->isMonolithic())
                ++i;
            if (!pastEnd(i))
                target = items[size_t(i)];
        }
    }
    if (target != nullptr) {
        if (isPicture(target) || isTab(target)) {
            placeItem(i, newStyledRun());
        } else if (asRun(target) != nullptr) {
            // The same cut as in insertObjects. Past the end the index is out of range, so the cut
            // does nothing and the picture is appended.
            splitItem(i, offset - target->getStartPosition() + 2);
            ++i;
        }
    }
    placeItem(i, picture);
    updatePositions(false);
    makeDirty();
}

void FTParagraph::insertPicture(int64_t offset, const Picture* picture)
{
    insertPicture(offset, std::make_shared<FTPicture>(parentControl, picture, true, false));
}

void FTParagraph::insertString(int64_t offset, const std::u32string& text)
{
    length = -1;
    // Nothing to work from in a list without items: the text becomes its one run.
    if (items.empty()) {
        placeItem(0, std::make_shared<FTStyleRun>(parentControl, text, true, -1));
        makeDirty();
        return;
    }
    int64_t i = findItem(offset, true);
    std::shared_ptr<FTObject> target;
    std::shared_ptr<FTObject> next;
    if (pastEnd(i)) {
        target = items.back();
        i = getItemCount();
    } else {
        // Stepping past a tab or picture that ends the list adds an empty run at the end to take
        // the text.
        if (items[size_t(i)]->isMonolithic() && !startsAfter(items[size_t(i)], offset)) {
            ++i;
            if (pastEnd(i)) {
                placeItem(i, std::make_shared<FTStyleRun>(parentControl, std::u32string(), true, -1));
            }
        }
        target = items[size_t(i)];
        next = getItem(i + 1);
    }

    // Next to a tab or picture, the text becomes a new run in front of it.
    if (isPicture(target) || isTab(target)) {
        placeItem(i, std::make_shared<FTStyleRun>(parentControl, text, true, -1));
        makeDirty();
        return;
    }
    FTStyleRun* run = asRun(target);
    if (run == nullptr) {
        // A marker where a run was expected: the text goes into a run of its own at the gap.
        placeItem(i, std::make_shared<FTStyleRun>(parentControl, text, true, -1));
        makeDirty();
        return;
    }
    if (run->isHyperlink() && offset >= run->getEndPosition()) {
        // At the end of a link the text joins what follows the link, never the link itself.
        auto outside = std::dynamic_pointer_cast<FTStyleRun>(next);
        // Without a following run, a copy of the link with the link cleared supplies the style; if
        // the following run is itself a link, the text goes into this run.
        if (outside == nullptr) {
            outside = cloneOf(run);
            outside->setHyperLink(QString());
        }
        if (!outside->isHyperlink()) {
            auto piece = cloneOf(outside.get());
            piece->setText(text, -1);
            placeItem(std::min(i, getItemCount() - 1) + 1, piece);
            makeDirty();
            return;
        }
    }
    // Offsets outside the run (past the paragraph's end) go to its nearest end.
    offset = std::clamp(offset, run->getStartPosition() - 1, run->getStartPosition() - 1 + run->getLength());
    // Example: for a run at 6..8, offset 20 becomes 8, the run's end.
    run->insertText(offset, text);
    makeDirty();
}

void FTParagraph::insertTabCharacter(int64_t offset)
{
    length = -1;
    if (items.empty()) {
        // Nothing to work from: the tab gets the runs it would have had around it.
        placeItem(0, newStyledRun());
    }
    // Zero-length items are not matched here, so a marker at the offset is passed over.
    int64_t i = findItem(offset, false);
    std::shared_ptr<FTObject> target;
    if (pastEnd(i)) {
        i = getItemCount() - 1;
        target = items.back();
    } else {
        if (items[size_t(i)]->isMonolithic())
            ++i;
        target = getItem(i);
    }
    if (target != nullptr) {
        if (isPicture(target)) {
            placeItem(i, newStyledRun());
        } else if (asRun(target) != nullptr) {
            // A place before the run (after a tab opening the paragraph) needs no cut: the tab goes in
            // front of the run. Cutting there would copy the whole run.
            const int64_t cut = offset - target->getStartPosition() + 2;
            if (cut >= 1) {
                // Example: with run "abcde" at 1..5 and offset 2, the cut at 3 gives "ab", "cde",
                // and the tab goes between them.
                splitItem(i, cut);
                ++i;
            }
        }
    }
    placeItem(i, std::make_shared<FTTab>(parentControl, true));
    auto run = newStyledRun();
    // The search starts at the tab itself, which is no run, so it finds the nearest run in front
    // of the tab; that run's copyStyleData is given the new run that follows the tab.
    for (int64_t k = std::min(i, getItemCount() - 1); k >= 0; --k) {
        if (FTStyleRun* before = asRun(items[size_t(k)])) {
            before->copyStyleData(run.get());
            break;
        }
    }
    placeItem(i + 1, run);
    makeDirty();
    makeSpellingDirty();
}

// ---------------------------------------------------------------------------------------------------------
// Deleting and normalising

void FTParagraph::clearItems(int64_t lastIndex)
{
    // Keeps items 0..lastIndex and retires the rest, so −1 clears all. The text cache is emptied
    // even when nothing is cut, and no dirty mark is made.
    currentTexts.clear();
    if (lastIndex < getItemCount() - 1) {
        retireItems(lastIndex + 1, getItemCount());
        items.resize(size_t(std::max<int64_t>(lastIndex + 1, 0)));
    }
}

void FTParagraph::deleteCharacter(int64_t position)
{
    if (items.empty())
        return;
    // A position past the end falls to the last item. A run loses the one character; any other
    // item goes whole.
    position = std::min(position, getLength());
    length = -1;
    int64_t index = findItem(position, false);
    if (pastEnd(index))
        index = getItemCount() - 1;
    if (FTStyleRun* run = asRun(items[size_t(index)]))
        run->deleteText(position);
    else
        removeItem(index);
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::deleteSegment(int64_t start, int64_t end)
{
    updatePositions(false);
    // The range is inclusive and 1-based; a start of 0 reads as 1.
    start = std::max<int64_t>(start, 0);
    end = std::min(end, getLength());
    // A reversed range names no character.
    if (end < std::max<int64_t>(start, 1))
        return;
    int64_t startIndex = 0, startOffset = 0, endIndex = 0, endOffset = 0;
    findRunItem(start, startIndex, startOffset);
    findRunItem(end, endIndex, endOffset);
    if (startIndex == -1 || endIndex == -1)
        return;

    // Within one item, a run loses the middle, a picture or tab goes whole, and a marker stays.
    if (startIndex == endIndex) {
        const auto& item = items[size_t(startIndex)];
        if (FTStyleRun* run = asRun(item))
            run->deleteMid(std::max<int64_t>(startOffset, 1), endOffset);
        else if (isPicture(item) || isTab(item))
            removeItem(startIndex);
    } else {
        // Example: with "abc", "def", "ghi" and range 2..8, the first run keeps "a", the last
        // keeps "i" and the middle item goes, leaving "a", "i". A tab or picture at either end is
        // replaced by an empty plain run.
        if (FTStyleRun* run = asRun(items[size_t(startIndex)]))
            run->deleteRight(std::max<int64_t>(startOffset - 1, 0));
        else
            replaceItem(startIndex, newPlainRun());
        if (FTStyleRun* run = asRun(items[size_t(endIndex)]))
            run->deleteLeft(endOffset + 1);
        else
            replaceItem(endIndex, newPlainRun());
        // Removed from the back so the indices still to visit keep their items.
        for (int64_t i = endIndex - 1; i > startIndex; --i)
            removeItem(i);
    }
    // Only caches are emptied here: no dirty mark is made and the document is not notified.
    reset();
    if (getLength() == 0)
        spellingDirty = false;
    else
        makeSpellingDirty();
}

// Cuts the paragraph at position: this paragraph keeps what lies before, and the answer holds the
// rest. Example: one run "hello world" cut at 7 keeps "hello " and answers "world".
FTParagraph::ItemList FTParagraph::getLeftOvers(int64_t position)
{
    ItemList result;
    if (items.empty()) {
        result.push_back(newPlainRun());
        return result;
    }
    int64_t index = 0, offset = 0;
    findRunItem(position, index, offset);
    // A position past the end changes nothing and answers an empty run in the last run's style, or
    // a plain run.
    if (index == -1) {
        if (FTStyleRun* lastRun = asRun(items.back())) {
            auto empty = cloneOf(lastRun);
            empty->setText(std::u32string(), 0);
            result.push_back(empty);
        } else {
            result.push_back(newPlainRun());
        }
        return result;
    }
    // A position below 1 names the first character.
    offset = std::max<int64_t>(offset, 1);
    const auto item = items[size_t(index)];
    if (FTStyleRun* run = asRun(item)) {
        // At the start of a run, the answer begins with an empty copy of the run before, carrying
        // the style at the break.
        if (index > 0 && offset == 1) {
            if (FTStyleRun* before = asRun(items[size_t(index - 1)])) {
                auto empty = cloneOf(before);
                empty->setText(std::u32string(), 0);
                result.push_back(empty);
            }
        }
        auto rest = cloneOf(run);
        run->deleteRight(offset - 1);
        rest->deleteLeft(offset);
        result.push_back(rest);
        // Later items move into the answer as they are, still linked to this paragraph, and the
        // list is cut after the split run.
        result.insert(result.end(), items.begin() + index + 1, items.end());
        clearItems(index);
    } else {
        // A tab, picture or marker at the position goes along whole, together with everything
        // after it.
        result.insert(result.end(), items.begin() + index, items.end());
        clearItems(index - 1);
    }
    makeDirty();
    return result;
}

void FTParagraph::optimizeParagraph()
{
    // Empty runs that carry nothing.
    const int64_t last0 = getItemCount() - 1;
    // last0 is the list's original end; removals shrink the list, hence the count check. An empty
    // run is dropped between two runs, next to a run of its look, between a picture and a run, or
    // at either original end beside a run.
    for (int64_t i = last0; i >= 0; --i) {
        if (i >= getItemCount() || !isEmptyUnsavedRun(items[size_t(i)]))
            continue;
        FTStyleRun* cur = asRun(items[size_t(i)]);
        const std::shared_ptr<FTObject> prev = getItem(i - 1);
        const std::shared_ptr<FTObject> next = i < getItemCount() - 1 ? getItem(i + 1) : nullptr;
        FTStyleRun* prevRun = asRun(prev);
        FTStyleRun* nextRun = asRun(next);
        const bool remove = (prevRun != nullptr && nextRun != nullptr)
                            || (prevRun != nullptr && prevRun->isSameStyle(cur))
                            || (nextRun != nullptr && nextRun->isSameStyle(cur))
                            || (isPicture(prev) && nextRun != nullptr)
                            || (prevRun != nullptr && isPicture(next))
                            || (i == 0 && nextRun != nullptr)
                            || (i == last0 && prevRun != nullptr);
        if (remove)
            removeItem(i);
    }
    // Neighbouring runs of one look become one.
    for (int64_t i = getItemCount() - 1; i >= 1; --i) {
        // Works from the back so that merging into the earlier run keeps the unvisited indices:
        // bold "ab" and bold "cd" become bold "abcd".
        FTStyleRun* later = asRun(items[size_t(i)]);
        FTStyleRun* earlier = asRun(items[size_t(i - 1)]);
        if (later != nullptr && earlier != nullptr && later->isSameStyle(earlier)) {
            earlier->appendText(later->getText(false));
            removeItem(i);
            textAdopted = true;
        }
    }
    // A run before a leading picture and after a trailing one.
    if (items.empty()) {
        placeItem(0, newStyledRun());
    } else {
        if (isPicture(items.front()))
            placeItem(0, newStyledRun());
        if (isPicture(items.back()))
            placeItem(getItemCount(), newStyledRun());
    }
    // Finally, an empty unsaved run at either end is dropped when a run stands next to it.
    if (items.size() >= 2 && isEmptyUnsavedRun(items.back()) && asRun(items[items.size() - 2]) != nullptr)
        removeItem(getItemCount() - 1);
    if (items.size() >= 2 && isEmptyUnsavedRun(items.front()) && asRun(items[1]) != nullptr)
        removeItem(0);
    // The forced pass brings positions, spare room and gathered text up to date, and getLength
    // caches the length.
    updatePositions(true);
    getLength();
}

// Every empty unsaved run goes, then optimizeParagraph puts back the runs the list needs: one in
// an empty list and one outside a leading or trailing picture.
void FTParagraph::removeEmptyStyleRuns()
{
    for (int64_t i = getItemCount() - 1; i >= 0; --i) {
        if (isEmptyUnsavedRun(items[size_t(i)]))
            removeItem(i);
    }
    optimizeParagraph();
}

// Markers go from the back, then the list is tidied the same way.
void FTParagraph::removeMarkers()
{
    for (int64_t i = getItemCount() - 1; i >= 0; --i) {
        if (isMarker(items[size_t(i)]))
            removeItem(i);
    }
    optimizeParagraph();
}

// ---------------------------------------------------------------------------------------------------------
// Background data

void FTParagraph::updateData()
{
    // Runs only when the control allows background updates, and only pictures have data to
    // refresh.
    if (!control().AllowBackgroundUpdates())
        return;
    for (const auto& item : items) {
        if (auto* picture = dynamic_cast<FTPicture*>(item.get()))
            picture->updateData(false);
    }
}
