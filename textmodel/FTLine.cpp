// One laid-out line of a paragraph: the copies of its items, its place in the paragraph, metrics and trimming.
#include "FTLine.h"

#include "FTControl.h"
#include "FTObject.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTUtilities.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>

namespace {

FTStyleRun* asRun(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTStyleRun*>(item.get());
}

// A custom object is a kind of picture and counts as one.
FTPicture* asPicture(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTPicture*>(item.get());
}

bool isTab(const std::shared_ptr<FTObject>& item)
{
    return dynamic_cast<FTTab*>(item.get()) != nullptr;
}

} // namespace

FTLine::FTLine(FTControl* control, FTParagraph* paragraph, int64_t paragraphOffset, double lineSpacing)
    : paragraph(paragraph), paragraphOffset(paragraphOffset)
{
    id = FTUtilities::getNewID();
    FTBase::setParent(control);
    lineType = Line_Type::Middle_Line;
    addObject(std::make_shared<FTStyleRun>(control, true));
    setLineSpacing(lineSpacing);
}

// ---------------------------------------------------------------------------------------------------------
// Building

void FTLine::addObject(const std::shared_ptr<FTObject>& item)
{
    requireObject(item, "item");
    // The placeholder goes only while it is alone: an empty run added after other items stays.
    if (items.size() == 1 && items.front()->isEmpty(true)) {
        items.clear();
        length = 0;
    }
    item->setParagraph(paragraph);
    item->setPosition(paragraphOffset + length);
    items.push_back(item);
    length += item->getLength();
}

void FTLine::setLineType(Line_Type type, double spaceBefore, double spaceAfter)
{
    lineType = type;
    beforeSpace = spaceBefore;
    afterSpace = spaceAfter;
}

void FTLine::trim(FTParagraph::Alignment_Type value)
{
    alignment = value;
    const int64_t last = getItemCount() - 1;
    for (int64_t i = 0; i <= last; ++i) {
        if (handleLeadingSpaces(i))
            break;
    }
    for (int64_t i = getItemCount() - 1; i >= 0; --i) {
        if (handleTrailingSpaces(i))
            break;
    }
    updateLinePositions();
}

bool FTLine::handleLeadingSpaces(int64_t i)
{
    const std::shared_ptr<FTObject> item = items[size_t(i)];
    if (isTab(item)) {
        item->clearLines();
        return false;
    }
    FTStyleRun* run = asRun(item);
    if (run == nullptr || !run->hasLines())
        return false;
    const std::u32string t = run->getText(false);
    if (t.empty() || t.front() != U' ')
        return true;
    const size_t firstOther = t.find_first_not_of(U' ');
    if (firstOther == std::u32string::npos) {
        run->clearLines();
        return false;
    }
    // The spaces become a run of their own, without the run's lines, in front of the rest.
    const int64_t k = int64_t(firstOther) + 1;
    auto spaces = std::dynamic_pointer_cast<FTObject>(run->clone());
    spaces->deleteRight(k - 1);
    spaces->clearLines();
    spaces->setParagraph(paragraph);
    items.insert(items.begin() + i, spaces);
    run->deleteLeft(k);
    return true;
}

bool FTLine::handleTrailingSpaces(int64_t i)
{
    const std::shared_ptr<FTObject> item = items[size_t(i)];
    if (asPicture(item) != nullptr)
        return false;
    FTStyleRun* run = asRun(item);
    if (run == nullptr) {
        item->clearLines();
        return false;
    }
    if (!run->hasLines())
        return true;
    const std::u32string t = run->getText(false);
    if (t.empty() || t.back() != U' ')
        return true;
    const size_t lastOther = t.find_last_not_of(U' ');
    if (lastOther == std::u32string::npos) {
        run->clearLines();
        return false;
    }
    // The spaces become a run of their own, without the run's lines, right after the rest.
    const int64_t j = int64_t(lastOther) + 1;
    auto spaces = std::dynamic_pointer_cast<FTObject>(run->clone());
    spaces->deleteLeft(j + 1);
    spaces->clearLines();
    spaces->setParagraph(paragraph);
    items.insert(items.begin() + i + 1, spaces);
    run->deleteRight(j);
    return true;
}

void FTLine::updateLinePositions()
{
    int64_t p = paragraphOffset;
    for (const auto& item : items) {
        item->setPosition(p);
        p += item->getLength();
    }
}

void FTLine::computeDecent()
{
    const double s = control().getDisplayScale();
    double d = 0;
    double h = 0;
    for (const auto& item : items) {
        if (FTStyleRun* run = asRun(item))
            d = std::max(d, run->getDescent(s));
        else if (FTPicture* picture = asPicture(item))
            h = std::max(h, double(picture->getPictureHeight()));
    }
    if (d == 0)
        d = 0.05 * h;
    for (const auto& item : items) {
        if (FTPicture* picture = asPicture(item))
            picture->setDescent(d);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Metrics

double FTLine::getAscent(double scale)
{
    if (ascent < 0 || ascentScale != scale) {
        ascentScale = scale;
        double a = 0;
        for (const auto& item : items)
            a = std::max(a, item->getAscent(scale));
        ascent = a;
    }
    return ascent;
}

double FTLine::getHeight(double scale)
{
    if (height < 0 || heightScale != scale) {
        heightScale = scale;
        double h = 0;
        bool shifted = false;
        for (const auto& item : items) {
            h = std::max(h, item->getHeight(scale));
            if (const FTStyleRun* run = asRun(item); run != nullptr && run->scriptLevel() != 0)
                shifted = true;
        }
        if (shifted) {
            // Raised and lowered text reaches past the other items' ascent or descent: the line holds
            // the highest ascent and the deepest descent together.
            double descent = 0;
            for (const auto& item : items)
                descent = std::max(descent, item->getHeight(scale) - item->getAscent(scale));
            h = std::max(h, getAscent(scale) + descent);
        }
        height = h;
    }
    return height * lineSpacing;
}

double FTLine::getDescent(double scale)
{
    return std::max(getHeight(scale) - getAscent(scale), 0.0);
}

double FTLine::getLineHeight(bool includeBefore, double scale)
{
    double h = getHeight(scale) + FTUtilities::getScaledLength(afterSpace, scale, 72);
    if (includeBefore)
        h += FTUtilities::getScaledLength(beforeSpace, scale, 72);
    return h;
}

double FTLine::getWidth(double scale)
{
    if (scale == 1.0 && width >= 0)
        return width;
    double sum = 0;
    for (const auto& item : items)
        sum += item->getWidth(scale, sum);
    if (scale == 1.0)
        width = sum;
    return sum;
}

double FTLine::getOffsetWidth(int64_t offset, double scale)
{
    if (offset < 1)
        return 0;
    const int64_t k = std::min(offset, length);
    int64_t c = 0;
    double w = 0;
    for (const auto& item : items) {
        const int64_t n = item->getLength();
        if (k <= c + n)
            return w + item->getWidth(1, k - c, scale, w);
        w += item->getWidth(scale, w);
        c += n;
    }
    return w;
}

FTObject& FTLine::itemAtOffset(int64_t offset)
{
    if (items.empty())
        throw OutOfBoundsException(QStringLiteral("The line holds no items"));
    int64_t total = 0;
    for (const auto& item : items) {
        total += item->getLength();
        if (offset <= total)
            return *item;
    }
    return *items.front();
}

double FTLine::getOffsetAscent(int64_t offset, double scale)
{
    return itemAtOffset(offset).getAscent(scale);
}

double FTLine::getOffsetDecent(int64_t offset, double scale)
{
    return itemAtOffset(offset).getDescent(scale);
}

int64_t FTLine::findOffset(double x, double scale)
{
    const int64_t n = getLength();
    // Midpoints round half up; either direction leaves the search's result intact.
    const auto mid = [](int64_t a, int64_t b) { return int64_t(std::floor(double(a + b) / 2.0 + 0.5)); };
    int64_t lo = 0;
    int64_t hi = n;
    int64_t m = mid(0, n);
    while (lo <= hi) {
        const double w = std::floor(getOffsetWidth(m, scale));
        if (x < w) {
            hi = m - 1;
        } else if (x == w) {
            break;
        } else {
            lo = m + 1;
        }
        m = mid(lo, hi);
    }
    if (m > hi)
        m = hi;
    const double w1 = getOffsetWidth(m, scale);
    const double w2 = getOffsetWidth(m + 1, scale);
    // A point at the middle of a character or right of it falls after the character.
    if (x - w1 >= (w2 - w1) / 2)
        ++m;
    if (m > n)
        m = isLastLine() ? n + 1 : n;
    return m;
}

// ---------------------------------------------------------------------------------------------------------
// Queries

std::shared_ptr<FTObject> FTLine::getItem(int64_t index)
{
    if (index < 0 || index >= getItemCount())
        throw OutOfBoundsException(
            QStringLiteral("Line item index %1 outside 0..%2").arg(index).arg(getItemCount() - 1));
    return items[size_t(index)];
}

std::shared_ptr<FTObject> FTLine::getItemFromOffset(int64_t position)
{
    for (const auto& item : items) {
        if (item->getStartPosition() <= position && position <= item->getEndPosition())
            return item;
    }
    return nullptr;
}

bool FTLine::containsPicture(FTPicture* picture)
{
    requireObject(picture, "picture");
    const int64_t pictureId = picture->getId();
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item->getId() == pictureId; });
}

bool FTLine::hasTabs()
{
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return isTab(item); });
}

bool FTLine::isEmpty(bool strict)
{
    if (length == 0)
        return true;
    return std::all_of(items.begin(), items.end(), [&](const auto& item) { return item->isEmpty(strict); });
}

void FTLine::getDrawnPosition(int64_t& x, int64_t& y) const
{
    x = xPos;
    y = yPos;
}

std::u32string FTLine::getText()
{
    if (gotText)
        return text;
    std::u32string t;
    for (const auto& item : items)
        t += item->getText(false);
    text = t;
    return text;
}

// ---------------------------------------------------------------------------------------------------------
// Diagnostics

QString FTLine::dump()
{
    QString out;
    for (const auto& item : items) {
        if (isTab(item))
            out += QStringLiteral("<tab-%1>").arg(item->getWidth(control().getDisplayScale(), 0));
        else if (asPicture(item) != nullptr)
            out += QStringLiteral("<picture>");
        else
            out += QString::fromStdU32String(item->getText(false));
    }
    return out;
}

void FTLine::dumpRuns(std::vector<QString>& list)
{
    list.push_back(QStringLiteral("Paragraph offset: %1").arg(paragraphOffset));
    list.emplace_back();
    for (const auto& item : items)
        item->dump(list);
}
