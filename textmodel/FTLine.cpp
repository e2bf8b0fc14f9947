// One laid-out line of a paragraph: the pieces of its paragraph's items, its place in the paragraph, metrics and
// trimming.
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

FTLine::FTLine(Composed, FTControl* control, FTParagraph* paragraph, int64_t paragraphOffset, double lineSpacing)
    : paragraph(paragraph), paragraphOffset(paragraphOffset)
{
    id = FTUtilities::getNewID();
    FTBase::setParent(control);
    requireObject(control, "control");
    // The identifier the placeholder run of a line built by hand takes: numbering stays as it always was.
    FTUtilities::getNewID();
    lineType = Line_Type::Middle_Line;
    setLineSpacing(lineSpacing);
}

// ---------------------------------------------------------------------------------------------------------
// The list of items

std::shared_ptr<FTObject> FTLine::ItemList::iterator::operator*() const
{
    return line->getItem(int64_t(index));
}

FTLine::ItemList::iterator FTLine::ItemList::end() const
{
    return {line, line->pieces.size()};
}

size_t FTLine::ItemList::size() const
{
    return line->pieces.size();
}

std::shared_ptr<FTObject> FTLine::ItemList::operator[](size_t index) const
{
    return line->getItem(int64_t(index));
}

void FTLine::ItemList::clear()
{
    line->pieces.clear();
}

void FTLine::ItemList::push_back(const std::shared_ptr<FTObject>& item)
{
    requireObject(item, "item");
    Piece piece;
    piece.item = item;
    piece.own = true;
    line->pieces.push_back(std::move(piece));
}

// ---------------------------------------------------------------------------------------------------------
// The line view

int64_t FTLine::pieceLength(const Piece& piece)
{
    return piece.own ? piece.item->getLength() : int64_t(piece.count);
}

std::u32string FTLine::pieceText(const Piece& piece)
{
    FTStyleRun* run = asRun(piece.item);
    if (piece.own || run == nullptr)
        return piece.item->getText(false);
    const RunText& text = run->textData();
    const size_t from = size_t(std::clamp<int64_t>(piece.first - 1, 0, int64_t(text.size())));
    return text.substr(from, size_t(std::clamp<int64_t>(piece.count, 0, int64_t(text.size() - from))));
}

double FTLine::pieceWidth(const Piece& piece, double scale, double x)
{
    if (piece.own || asRun(piece.item) == nullptr)
        return piece.item->getWidth(scale, x);
    if (piece.width >= 0 && double(piece.widthScale) == scale)
        return double(piece.width);
    const double w = piece.item->getWidth(piece.first, int64_t(piece.first) + piece.count - 1, scale, x);
    // Kept only where the width and the scale are held exactly.
    if (double(float(scale)) == scale && double(float(w)) == w) {
        piece.width = float(w);
        piece.widthScale = float(scale);
    }
    return w;
}

double FTLine::piecePrefixWidth(const Piece& piece, int64_t n, double scale, double x)
{
    if (!piece.own && asRun(piece.item) != nullptr)
        return piece.item->getWidth(piece.first, int64_t(piece.first) + n - 1, scale, x);
    return piece.item->getWidth(1, n, scale, x);
}

bool FTLine::pieceHasLines(const Piece& piece)
{
    return !piece.trimmed && piece.item->hasLines();
}

void FTLine::clearPieceLines(Piece& piece)
{
    if (piece.own)
        piece.item->clearLines();
    else
        piece.trimmed = true;
}

bool FTLine::pieceIsEmpty(const Piece& piece, bool strict)
{
    if (piece.own || asRun(piece.item) == nullptr)
        return piece.item->isEmpty(strict);
    if (piece.count == 0)
        return true;
    if (strict)
        return false;
    const std::u32string text = pieceText(piece);
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return QChar::isSpace(c); });
}

bool FTLine::drawsItself(const Piece& piece)
{
    return piece.own || asPicture(piece.item) != nullptr;
}

std::vector<int64_t> FTLine::pieceStarts() const
{
    std::vector<int64_t> starts;
    starts.reserve(pieces.size());
    int64_t p = paragraphOffset;
    for (const Piece& piece : pieces) {
        starts.push_back(piece.own ? piece.item->getStartPosition() : p);
        p += pieceLength(piece);
    }
    return starts;
}

std::shared_ptr<FTObject> FTLine::makeObject(const Piece& piece, int64_t start)
{
    if (drawsItself(piece))
        return piece.item;
    std::shared_ptr<FTObject> made;
    if (FTStyleRun* run = asRun(piece.item))
        made = run->clonePiece(piece.first, piece.count);
    else
        made = std::dynamic_pointer_cast<FTObject>(piece.item->clone());
    requireObject(made, "item");
    if (piece.trimmed)
        made->clearLines();
    made->setParagraph(paragraph);
    made->setPosition(start);
    made->setLastDrawnCoordinates(piece.drawn.page, piece.drawn.x, piece.drawn.y);
    made->saveSelectDimensions(piece.drawn.selectX, piece.drawn.selectY, piece.drawn.selectWidth,
                               piece.drawn.selectHeight);
    return made;
}

bool FTLine::pieceSelected(const Piece& piece, int64_t start)
{
    if (drawsItself(piece))
        return piece.item->isSelected();
    return piece.item->isSelectedAt(start, piece.count);
}

// ---------------------------------------------------------------------------------------------------------
// Building

void FTLine::addObject(const std::shared_ptr<FTObject>& item)
{
    requireObject(item, "item");
    // The placeholder goes only while it is alone: an empty run added after other items stays.
    if (pieces.size() == 1 && pieceIsEmpty(pieces.front(), true)) {
        pieces.clear();
        length = 0;
    }
    item->setParagraph(paragraph);
    item->setPosition(paragraphOffset + length);
    Piece piece;
    piece.item = item;
    piece.own = true;
    pieces.push_back(std::move(piece));
    length += item->getLength();
}

void FTLine::addPiece(const std::shared_ptr<FTObject>& item, int64_t first, int64_t count)
{
    requireObject(item, "item");
    // As addObject does: a first piece that is empty goes when another follows it.
    if (pieces.size() == 1 && pieceIsEmpty(pieces.front(), true)) {
        pieces.clear();
        length = 0;
    }
    Piece piece;
    piece.item = item;
    piece.first = int32_t(first);
    piece.count = int32_t(count);
    pieces.push_back(std::move(piece));
    length += count;
}

bool FTLine::piecesMatch(const FTParagraph::ItemList& paragraphItems, size_t& cursor) const
{
    int64_t p = paragraphOffset;
    for (const Piece& piece : pieces) {
        if (piece.own)
            return false;
        while (cursor < paragraphItems.size() && paragraphItems[cursor] != piece.item)
            ++cursor;
        if (cursor >= paragraphItems.size())
            return false;
        FTObject& item = *piece.item;
        const int64_t last = int64_t(piece.first) + piece.count - 1;
        if (item.getStartPosition() + piece.first - 1 != p || last > item.getLength())
            return false;
        if (FTStyleRun* run = asRun(piece.item); run != nullptr && last > int64_t(run->textData().size()))
            return false;
        p += piece.count;
    }
    return p == paragraphOffset + length;
}

void FTLine::dropWholeMeasurements()
{
    for (const Piece& piece : pieces) {
        if (!piece.own)
            continue;
        if (FTStyleRun* run = asRun(piece.item))
            run->dropWholeMeasurement();
    }
}

void FTLine::bindTo(FTControl* parentControl)
{
    setParent(parentControl);
    for (const Piece& piece : pieces) {
        if (piece.own)
            piece.item->setParent(parentControl);
    }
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
    Piece& piece = pieces[size_t(i)];
    if (isTab(piece.item)) {
        clearPieceLines(piece);
        return false;
    }
    FTStyleRun* run = asRun(piece.item);
    if (run == nullptr || !pieceHasLines(piece))
        return false;
    const std::u32string t = pieceText(piece);
    if (t.empty() || t.front() != U' ')
        return true;
    const size_t firstOther = t.find_first_not_of(U' ');
    if (firstOther == std::u32string::npos) {
        clearPieceLines(piece);
        return false;
    }
    // The spaces become a piece of their own, without the run's lines, in front of the rest.
    const int64_t k = int64_t(firstOther) + 1;
    if (piece.own) {
        auto spaces = std::dynamic_pointer_cast<FTObject>(run->clone());
        spaces->deleteRight(k - 1);
        spaces->clearLines();
        spaces->setParagraph(paragraph);
        run->deleteLeft(k);
        Piece own;
        own.item = spaces;
        own.own = true;
        pieces.insert(pieces.begin() + i, std::move(own));
        return true;
    }
    Piece spaces = piece;
    spaces.count = int32_t(k - 1);
    spaces.trimmed = true;
    piece.first += int32_t(k - 1);
    piece.count -= int32_t(k - 1);
    piece.width = spaces.width = -1;
    pieces.insert(pieces.begin() + i, std::move(spaces));
    return true;
}

bool FTLine::handleTrailingSpaces(int64_t i)
{
    Piece& piece = pieces[size_t(i)];
    if (asPicture(piece.item) != nullptr)
        return false;
    FTStyleRun* run = asRun(piece.item);
    if (run == nullptr) {
        clearPieceLines(piece);
        return false;
    }
    if (!pieceHasLines(piece))
        return true;
    const std::u32string t = pieceText(piece);
    if (t.empty() || t.back() != U' ')
        return true;
    const size_t lastOther = t.find_last_not_of(U' ');
    if (lastOther == std::u32string::npos) {
        clearPieceLines(piece);
        return false;
    }
    // The spaces become a piece of their own, without the run's lines, right after the rest.
    const int64_t j = int64_t(lastOther) + 1;
    if (piece.own) {
        auto spaces = std::dynamic_pointer_cast<FTObject>(run->clone());
        spaces->deleteLeft(j + 1);
        spaces->clearLines();
        spaces->setParagraph(paragraph);
        run->deleteRight(j);
        Piece own;
        own.item = spaces;
        own.own = true;
        pieces.insert(pieces.begin() + i + 1, std::move(own));
        return true;
    }
    Piece spaces = piece;
    spaces.first += int32_t(j);
    spaces.count -= int32_t(j);
    spaces.trimmed = true;
    piece.count = int32_t(j);
    piece.width = spaces.width = -1;
    pieces.insert(pieces.begin() + i + 1, std::move(spaces));
    return true;
}

void FTLine::updateLinePositions()
{
    int64_t p = paragraphOffset;
    for (const Piece& piece : pieces) {
        if (piece.own)
            piece.item->setPosition(p);
        p += pieceLength(piece);
    }
}

void FTLine::computeDecent()
{
    const double s = control().getDisplayScale();
    double d = 0;
    double h = 0;
    for (const Piece& piece : pieces) {
        if (FTStyleRun* run = asRun(piece.item))
            d = std::max(d, run->getDescent(s));
        else if (FTPicture* picture = asPicture(piece.item))
            h = std::max(h, double(picture->getPictureHeight()));
    }
    if (d == 0)
        d = 0.05 * h;
    for (const Piece& piece : pieces) {
        if (FTPicture* picture = asPicture(piece.item))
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
        for (const Piece& piece : pieces)
            a = std::max(a, piece.item->getAscent(scale));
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
        for (const Piece& piece : pieces) {
            h = std::max(h, piece.item->getHeight(scale));
            if (const FTStyleRun* run = asRun(piece.item); run != nullptr && run->scriptLevel() != 0)
                shifted = true;
        }
        if (shifted) {
            // Raised and lowered text reaches past the other items' ascent or descent: the line holds
            // the highest ascent and the deepest descent together.
            double descent = 0;
            for (const Piece& piece : pieces)
                descent = std::max(descent, piece.item->getHeight(scale) - piece.item->getAscent(scale));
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
    for (const Piece& piece : pieces)
        sum += pieceWidth(piece, scale, sum);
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
    for (const Piece& piece : pieces) {
        const int64_t n = pieceLength(piece);
        if (k <= c + n)
            return w + piecePrefixWidth(piece, k - c, scale, w);
        w += pieceWidth(piece, scale, w);
        c += n;
    }
    return w;
}

FTObject& FTLine::itemAtOffset(int64_t offset)
{
    if (pieces.empty())
        throw OutOfBoundsException(QStringLiteral("The line holds no items"));
    int64_t total = 0;
    for (const Piece& piece : pieces) {
        total += pieceLength(piece);
        if (offset <= total)
            return *piece.item;
    }
    return *pieces.front().item;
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
    int64_t start = paragraphOffset;
    for (int64_t i = 0; i < index; ++i)
        start += pieceLength(pieces[size_t(i)]);
    return makeObject(pieces[size_t(index)], start);
}

std::shared_ptr<FTObject> FTLine::getItemFromOffset(int64_t position)
{
    const std::vector<int64_t> starts = pieceStarts();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const int64_t end = piece.own ? piece.item->getEndPosition() : starts[i] + piece.count - 1;
        if (starts[i] <= position && position <= end)
            return makeObject(piece, starts[i]);
    }
    return nullptr;
}

bool FTLine::isMonolithicAt(int64_t position)
{
    const std::vector<int64_t> starts = pieceStarts();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const int64_t end = piece.own ? piece.item->getEndPosition() : starts[i] + piece.count - 1;
        if (starts[i] <= position && position <= end)
            return piece.item->isMonolithic();
    }
    return false;
}

std::shared_ptr<FTPicture> FTLine::getPicture(int64_t index)
{
    if (index < 0 || index >= getItemCount())
        throw OutOfBoundsException(
            QStringLiteral("Line item index %1 outside 0..%2").arg(index).arg(getItemCount() - 1));
    return std::dynamic_pointer_cast<FTPicture>(pieces[size_t(index)].item);
}

bool FTLine::containsPicture(FTPicture* picture)
{
    requireObject(picture, "picture");
    const int64_t pictureId = picture->getId();
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const Piece& piece) { return piece.item->getId() == pictureId; });
}

bool FTLine::hasTabs()
{
    return std::any_of(pieces.begin(), pieces.end(), [](const Piece& piece) { return isTab(piece.item); });
}

bool FTLine::isEmpty(bool strict)
{
    if (length == 0)
        return true;
    return std::all_of(pieces.begin(), pieces.end(), [&](const Piece& piece) { return pieceIsEmpty(piece, strict); });
}

void FTLine::getDrawnPosition(int64_t& x, int64_t& y) const
{
    x = xPos;
    y = yPos;
}

std::u32string FTLine::getText()
{
    std::u32string t;
    for (const Piece& piece : pieces)
        t += pieceText(piece);
    return t;
}

// ---------------------------------------------------------------------------------------------------------
// Diagnostics

QString FTLine::dump()
{
    QString out;
    for (const Piece& piece : pieces) {
        if (isTab(piece.item))
            out += QStringLiteral("<tab-%1>").arg(piece.item->getWidth(control().getDisplayScale(), 0));
        else if (asPicture(piece.item) != nullptr)
            out += QStringLiteral("<picture>");
        else
            out += QString::fromStdU32String(pieceText(piece));
    }
    return out;
}

void FTLine::dumpRuns(std::vector<QString>& list)
{
    list.push_back(QStringLiteral("Paragraph offset: %1").arg(paragraphOffset));
    list.emplace_back();
    for (int64_t i = 0; i < getItemCount(); ++i)
        getItem(i)->dump(list);
}
