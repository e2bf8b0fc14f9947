// One laid-out line of a paragraph: the pieces of its paragraph's items, its place in the paragraph, metrics and
// trimming.
#include "FTLine.h"

#include "FTControl.h"
#include "FTObject.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTUtilities.h"
#include "Numeric.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Null for any item that is not a style run; the piece helpers take that as the cue to treat the
// item as one whole object rather than a slice of run text.
FTStyleRun* asRun(FTObject* item)
{
    return dynamic_cast<FTStyleRun*>(item);
}

// A custom object is a kind of picture and counts as one.
FTPicture* asPicture(FTObject* item)
{
    return dynamic_cast<FTPicture*>(item);
}

bool isTab(FTObject* item)
{
    return dynamic_cast<FTTab*>(item) != nullptr;
}

} // namespace

// The line starts with one empty placeholder run, which addObject or addPiece drops as soon as a
// real item arrives, so a line built by hand is never without a piece.
FTLine::FTLine(FTControl* control, FTParagraph* paragraph, int64_t paragraphOffset, double lineSpacing)
    : paragraph(paragraph), paragraphOffset(paragraphOffset)
{
    id = int32_t(FTUtilities::getNewID());
    setControl(requireObject(control, "control"));
    lineType = Line_Type::Middle_Line;
    addObject(std::make_shared<FTStyleRun>(control, true));
    setLineSpacing(lineSpacing);
}

FTLine::FTLine(Composed, FTControl* control, FTParagraph* paragraph, int64_t paragraphOffset, double lineSpacing)
    : paragraph(paragraph), paragraphOffset(paragraphOffset)
{
    id = int32_t(FTUtilities::getNewID());
    setControl(requireObject(control, "control"));
    // The identifier the placeholder run of a line built by hand takes: numbering stays as it always was.
    FTUtilities::getNewID();
    // Unlike the other constructor, this one adds no placeholder: the line has no pieces and a
    // length of 0 until the composer adds them.
    lineType = Line_Type::Middle_Line;
    setLineSpacing(lineSpacing);
}

// A move carries the pieces and the extras block along; the source's piece list is left empty.
FTLine::FTLine(FTLine&& other) noexcept = default;
FTLine& FTLine::operator=(FTLine&& other) noexcept = default;
FTLine::~FTLine() = default;

// Throws NilObjectException when the line has neither a control of its own nor a paragraph with
// one.
FTControl& FTLine::control() const
{
    FTControl* owner = parentControl();
    if (owner == nullptr)
        throw NilObjectException(QStringLiteral("control is nil"));
    return *owner;
}

FTControl* FTLine::parentControl() const
{
    // Once a control has been given, the extras copy wins even if it later matches the
    // paragraph's; otherwise the line follows whatever control its paragraph has at the time of
    // the call.
    if (extras != nullptr && extras->controlGiven)
        return extras->control;
    return paragraph != nullptr ? paragraph->parentControl : nullptr;
}

void FTLine::setControl(FTControl* control)
{
    // A given control stays recorded in the extras from then on, even when the new one equals the
    // paragraph's.
    if (extras != nullptr && extras->controlGiven) {
        extras->control = control;
        return;
    }
    // A line draws for its paragraph's control without holding it: only another control is kept.
    if (control == (paragraph != nullptr ? paragraph->parentControl : nullptr))
        return;
    Extras& e = extrasToWrite();
    e.controlGiven = true;
    e.control = control;
}

// ---------------------------------------------------------------------------------------------------------
// Pieces

std::shared_ptr<FTObject> FTLine::Piece::item() const
{
    // The piece keeps only a raw pointer: shared ownership is recovered through shared_from_this,
    // which requires the object to be held already by a shared_ptr, either in the paragraph or in
    // extras->owned.
    if (object == nullptr)
        return nullptr;
    return std::static_pointer_cast<FTObject>(object->shared_from_this());
}

FTLine::PieceList::PieceList(PieceList&& other) noexcept : held(other.held), room(other.room)
{
    // Copies the bytes of `one` whole, whatever they hold; the source then counts as empty with
    // room 1, so its release() frees nothing.
    std::memcpy(static_cast<void*>(one), static_cast<const void*>(other.one), sizeof(one));
    other.held = 0;
    other.room = 1;
}

FTLine::PieceList& FTLine::PieceList::operator=(PieceList&& other) noexcept
{
    if (this != &other) {
        // This list's own heap block goes first, or it would leak when the other list's storage is
        // copied over it.
        release();
        std::memcpy(static_cast<void*>(one), static_cast<const void*>(other.one), sizeof(one));
        held = other.held;
        room = other.room;
        other.held = 0;
        other.room = 1;
    }
    return *this;
}

void FTLine::PieceList::release()
{
    // A room above 1 means the pieces live in a heap block; room 1 is the inline slot, which needs
    // no freeing. The count `held` is left for the caller to reset.
    if (room > 1)
        ::operator delete(many);
    room = 1;
}

void FTLine::PieceList::reserve(size_t count)
{
    // Only grows. The block comes from raw operator new with no constructors run, which insert's
    // static_assert makes sound: pieces are trivially copyable, so memcpy moves them.
    if (count <= room)
        return;
    if (count > UINT32_MAX)
        throw std::length_error("too many pieces in one line");
    auto* block = static_cast<Piece*>(::operator new(count * sizeof(Piece)));
    if (held > 0)
        std::memcpy(static_cast<void*>(block), static_cast<const void*>(data()), held * sizeof(Piece));
    release();
    many = block;
    room = uint32_t(count);
}

void FTLine::PieceList::insert(size_t at, const Piece& piece)
{
    static_assert(std::is_trivially_copyable_v<Piece> && std::is_trivially_destructible_v<Piece>);
    // The piece may be one of the list's own: copied before the list moves.
    const Piece added = piece;
    // Room doubles when full: 1, 2, 4, 8 and so on, so n inserts cost amortised constant time
    // each.
    if (held == room)
        reserve(size_t(room) * 2);
    Piece* p = data();
    // Shifts the tail one slot right to open slot `at`; inserting at the end moves nothing.
    if (at < held)
        std::memmove(static_cast<void*>(p + at + 1), static_cast<const void*>(p + at), (held - at) * sizeof(Piece));
    new (p + at) Piece(added);
    ++held;
}

void FTLine::PieceList::clear()
{
    release();
    held = 0;
}

void FTLine::insertPiece(size_t at, const Piece& piece, int64_t recordOf)
{
    // Records are kept in step with the pieces only once they exist. `recordOf` is read before the
    // insert, so it names a piece by its index before the shift; −1 gives a blank record.
    if (extras != nullptr && !extras->records.empty()) {
        const PieceRecord record = recordOf >= 0 ? extras->records[size_t(recordOf)] : PieceRecord{};
        extras->records.insert(extras->records.begin() + int64_t(at), record);
    }
    pieces.insert(at, piece);
}

void FTLine::clearPieces()
{
    // Clearing also drops the owned objects, so no piece may be used after this.
    pieces.clear();
    if (extras != nullptr) {
        extras->owned.clear();
        extras->records.clear();
    }
}

FTLine::Extras& FTLine::extrasToWrite()
{
    // The extras block is made on first write only; most lines never need one.
    if (extras == nullptr)
        extras = std::make_unique<Extras>();
    return *extras;
}

FTLine::DrawnLine& FTLine::lastDrawToWrite()
{
    return extrasToWrite().line;
}

FTLine::Piece FTLine::ownPiece(const std::shared_ptr<FTObject>& item)
{
    // The object is kept alive by the extras' owned list; the piece marked `own` stands for the
    // whole object, its length read from the object itself.
    extrasToWrite().owned.push_back(item);
    Piece piece;
    piece.object = item.get();
    piece.own = true;
    return piece;
}

const FTDrawRecord& FTLine::drawnRecord(size_t index) const
{
    // A line with no records answers with one shared default record rather than allocating.
    static const FTDrawRecord never;
    if (extras == nullptr || extras->records.empty())
        return never;
    return extras->records[index].drawn;
}

std::vector<FTLine::PieceRecord>& FTLine::recordsToWrite()
{
    extrasToWrite();
    // The first write creates one record per existing piece; from then on insertPiece and
    // clearPieces keep the two lists the same length.
    if (extras->records.empty())
        extras->records.resize(pieces.size());
    return extras->records;
}

FTDrawRecord& FTLine::drawnRecordToWrite(size_t index)
{
    return recordsToWrite()[index].drawn;
}

void FTLine::forgetWidth(size_t index)
{
    // −1 marks the width as unmeasured, which pieceWidth checks with `width >= 0`.
    if (extras != nullptr && index < extras->records.size())
        extras->records[index].width = -1;
}

// ---------------------------------------------------------------------------------------------------------
// The list of items

std::shared_ptr<FTObject> FTLine::ItemList::itemAt(FTLine* line, size_t index)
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
    // Goes through getItem, so pieces that neither own their object nor are pictures come back as
    // fresh copies: changing the result does not change the line.
    return line->getItem(int64_t(index));
}

void FTLine::ItemList::clear()
{
    line->clearPieces();
}

void FTLine::ItemList::push_back(const std::shared_ptr<FTObject>& item)
{
    requireObject(item, "item");
    // Unlike addObject, this sets neither the item's paragraph nor its position and does not add
    // to `length`.
    line->insertPiece(line->pieces.size(), line->ownPiece(item));
}

// ---------------------------------------------------------------------------------------------------------
// The line view

int64_t FTLine::pieceLength(const Piece& piece)
{
    // An owned piece is as long as its object; a borrowed slice is as long as its count.
    return piece.own ? piece.object->getLength() : int64_t(piece.count);
}

std::u32string FTLine::pieceText(const Piece& piece)
{
    FTStyleRun* run = asRun(piece.object);
    if (piece.own || run == nullptr)
        return piece.object->getText(false);
    // `first` counts from 1: a piece with first 3 and count 4 reads substr(2, 4). Both ends are
    // clamped to the run's text, so a run that has since shrunk yields a shorter slice rather than
    // throwing.
    const RunText& text = run->textData();
    const size_t from = size_t(std::clamp<int64_t>(piece.first - 1, 0, int64_t(text.size())));
    return text.substr(from, size_t(std::clamp<int64_t>(piece.count, 0, int64_t(text.size() - from))));
}

double FTLine::measurePiece(const Piece& piece, double scale, double x)
{
    if (piece.own || asRun(piece.object) == nullptr)
        return piece.object->getWidth(scale, x);
    // The character range is inclusive and 1-based: first 3, count 4 measures characters 3 to 6.
    return piece.object->getWidth(piece.first, int64_t(piece.first) + piece.count - 1, scale, x);
}

double FTLine::pieceWidth(size_t index, double scale, double x)
{
    const Piece& piece = pieces[index];
    // Only borrowed run slices with records use the width cache; everything else is measured on
    // every call.
    if (piece.own || asRun(piece.object) == nullptr || extras == nullptr || extras->records.empty())
        return measurePiece(piece, scale, x);
    PieceRecord& record = extras->records[index];
    // A cached width counts only for the scale it was measured at; any other scale measures again.
    if (record.width >= 0 && double(record.widthScale) == scale)
        return double(record.width);
    const double w = measurePiece(piece, scale, x);
    // Kept only where the width and the scale are held exactly.
    if (double(float(scale)) == scale && double(float(w)) == w) {
        record.width = float(w);
        record.widthScale = float(scale);
    }
    return w;
}

double FTLine::piecePrefixWidth(const Piece& piece, int64_t n, double scale, double x)
{
    // Width of the first n characters of the piece: a borrowed slice starts at its own `first`, a
    // whole object at character 1.
    if (!piece.own && asRun(piece.object) != nullptr)
        return piece.object->getWidth(piece.first, int64_t(piece.first) + n - 1, scale, x);
    return piece.object->getWidth(1, n, scale, x);
}

bool FTLine::pieceHasLines(const Piece& piece)
{
    // A trimmed borrowed slice reports no lines even though the run it reads from still has them.
    return !piece.trimmed && piece.object->hasLines();
}

void FTLine::clearPieceLines(Piece& piece)
{
    // An owned object can be changed in place; a borrowed run is shared with the paragraph, so
    // only the piece is marked trimmed and makeObject clears the lines on its copy.
    if (piece.own)
        piece.object->clearLines();
    else
        piece.trimmed = true;
}

bool FTLine::pieceIsEmpty(const Piece& piece, bool strict)
{
    if (piece.own || asRun(piece.object) == nullptr)
        return piece.object->isEmpty(strict);
    // Strictly, a borrowed slice is empty only with a count of 0; loosely, also when all its
    // characters are whitespace.
    if (piece.count == 0)
        return true;
    if (strict)
        return false;
    const std::u32string text = pieceText(piece);
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return QChar::isSpace(c); });
}

bool FTLine::drawsItself(const Piece& piece)
{
    // Owned objects and pictures are handed out as they are; every other piece is handed out as a
    // copy.
    return piece.own || asPicture(piece.object) != nullptr;
}

std::vector<int64_t> FTLine::pieceStarts() const
{
    std::vector<int64_t> starts;
    starts.reserve(pieces.size());
    int64_t p = paragraphOffset;
    for (const Piece& piece : pieces) {
        // Owned pieces report their own start; a borrowed slice starts where the running sum from
        // paragraphOffset stands, so it needs no stored position.
        starts.push_back(piece.own ? piece.object->getStartPosition() : p);
        p += pieceLength(piece);
    }
    return starts;
}

std::shared_ptr<FTObject> FTLine::makeObject(const Piece& piece, const FTDrawRecord& drawn, int64_t start)
{
    if (drawsItself(piece))
        return piece.item();
    std::shared_ptr<FTObject> made;
    // A run slice is cut down to its own characters; any other borrowed item is cloned whole. The
    // copy then takes the slice's position and the draw and selection geometry last recorded for
    // it.
    if (FTStyleRun* run = asRun(piece.object))
        made = run->clonePiece(piece.first, piece.count);
    else
        made = std::dynamic_pointer_cast<FTObject>(piece.object->clone());
    requireObject(made, "item");
    if (piece.trimmed)
        made->clearLines();
    made->setParagraph(paragraph);
    made->setPosition(start);
    made->setLastDrawnCoordinates(drawn.page, drawn.x, drawn.y);
    made->saveSelectDimensions(drawn.selectX, drawn.selectY, drawn.selectWidth, drawn.selectHeight);
    return made;
}

bool FTLine::pieceSelected(const Piece& piece, int64_t start)
{
    if (drawsItself(piece))
        return piece.object->isSelected();
    // A slice asks its item whether its own characters, from `start` for `count`, are selected.
    return piece.object->isSelectedAt(start, piece.count);
}

// ---------------------------------------------------------------------------------------------------------
// Building

void FTLine::addObject(const std::shared_ptr<FTObject>& item)
{
    requireObject(item, "item");
    // The placeholder goes only while it is alone: an empty run added after other items stays.
    if (pieces.size() == 1 && pieceIsEmpty(pieces.front(), true)) {
        clearPieces();
        length = 0;
    }
    item->setParagraph(paragraph);
    // The item sits after what the line already holds: with paragraphOffset 10 and length 5 its
    // position is 15.
    item->setPosition(paragraphOffset + length);
    insertPiece(pieces.size(), ownPiece(item));
    length += int32_t(item->getLength());
}

void FTLine::addPiece(const std::shared_ptr<FTObject>& item, int64_t first, int64_t count)
{
    requireObject(item, "item");
    // As addObject does: a first piece that is empty goes when another follows it.
    if (pieces.size() == 1 && pieceIsEmpty(pieces.front(), true)) {
        clearPieces();
        length = 0;
    }
    // A borrowed slice: the item must stay alive in the paragraph, which owns it. `first` counts
    // from 1, and neither the item's paragraph nor its position is changed.
    Piece piece;
    piece.object = item.get();
    piece.first = int32_t(first);
    piece.count = int32_t(count);
    insertPiece(pieces.size(), piece);
    length += int32_t(count);
}

bool FTLine::piecesMatch(const FTParagraph::ItemList& paragraphItems, size_t& cursor) const
{
    // Checks that the borrowed slices still follow the paragraph's items in order and sit where
    // the running offset says. `cursor` is in and out, so successive lines can go on from where
    // the last one stopped.
    int64_t p = paragraphOffset;
    for (const Piece& piece : pieces) {
        if (piece.own)
            return false;
        while (cursor < paragraphItems.size() && paragraphItems[cursor].get() != piece.object)
            ++cursor;
        if (cursor >= paragraphItems.size())
            return false;
        FTObject& item = *piece.object;
        const int64_t last = int64_t(piece.first) + piece.count - 1;
        // An item starting at 5 with a slice first of 3 must place the slice at offset 7; a slice
        // that runs past the item's length fails.
        if (item.getStartPosition() + piece.first - 1 != p || last > item.getLength())
            return false;
        if (FTStyleRun* run = asRun(piece.object); run != nullptr && last > int64_t(run->textData().size()))
            return false;
        p += piece.count;
    }
    return p == paragraphOffset + length;
}

void FTLine::dropWholeMeasurements()
{
    for (const Piece& piece : pieces) {
        // Only owned runs are told to drop their whole-run measurement; borrowed runs are left as
        // they are.
        if (!piece.own)
            continue;
        if (FTStyleRun* run = asRun(piece.object))
            run->dropWholeMeasurement();
    }
}

void FTLine::bindTo(FTControl* control)
{
    // Without a new control the line is left with none.
    setControl(control);
    requireObject(control, "control");
    // Only owned objects get the new parent; borrowed items belong to the paragraph and keep their
    // own.
    for (const Piece& piece : pieces) {
        if (piece.own)
            piece.object->setParent(control);
    }
}

void FTLine::setLineType(Line_Type type, double spaceBefore, double spaceAfter)
{
    lineType = type;
    // Most lines carry no space, and the others their paragraph's: those hold no block for it.
    beforeOfParagraph = spaceBefore != 0 && paragraph != nullptr && spaceBefore == paragraph->getBeforeParagraphSpace();
    afterOfParagraph = spaceAfter != 0 && paragraph != nullptr && spaceAfter == paragraph->getAfterParagraphSpace();
    const bool held = (spaceBefore != 0 && !beforeOfParagraph) || (spaceAfter != 0 && !afterOfParagraph);
    // Once extras exist, both values are written there every time, so no stale value from an
    // earlier call stays behind.
    if (held || extras != nullptr) {
        Extras& e = extrasToWrite();
        e.beforeSpace = spaceBefore;
        e.afterSpace = spaceAfter;
    }
}

void FTLine::setLineSpacing(double factor)
{
    // A factor equal to the paragraph's is read from the paragraph live; 1.0 is the default and
    // needs no extras.
    spacingOfParagraph = paragraph != nullptr && factor == paragraph->getLineSpacing();
    if ((!spacingOfParagraph && factor != 1.0) || extras != nullptr)
        extrasToWrite().lineSpacing = factor;
}

double FTLine::getLineSpacing() const
{
    if (spacingOfParagraph)
        return paragraph->getLineSpacing();
    // With no extras the line is single spaced.
    return extras ? extras->lineSpacing : 1.0;
}

double FTLine::beforeSpace() const
{
    if (beforeOfParagraph)
        return paragraph->getBeforeParagraphSpace();
    return extras ? extras->beforeSpace : 0.0;
}

double FTLine::afterSpace() const
{
    if (afterOfParagraph)
        return paragraph->getAfterParagraphSpace();
    return extras ? extras->afterSpace : 0.0;
}

void FTLine::trim(FTParagraph::Alignment_Type value)
{
    const int32_t a = Numeric::clampToInt32(int64_t(value));
    // Values from INT8_MIN + 1 to INT8_MAX are stored inline; any other value goes to the extras
    // and alignmentValue holds the marker saying so.
    if (a > INT8_MIN && a <= INT8_MAX) {
        alignmentValue = int8_t(a);
    } else {
        extrasToWrite().alignment = a;
        alignmentValue = kAlignmentInExtras;
    }
    const int64_t last = getItemCount() - 1;
    // The scan from the front stops at the first piece whose handler returns true; the scan from
    // the back then starts from the count after any split, so it sees the added piece.
    for (int64_t i = 0; i <= last; ++i) {
        if (handleLeadingSpaces(i))
            break;
    }
    for (int64_t i = getItemCount() - 1; i >= 0; --i) {
        if (handleTrailingSpaces(i))
            break;
    }
    // Splitting changes where owned pieces start, so positions are set again afterwards.
    updateLinePositions();
}

bool FTLine::handleLeadingSpaces(int64_t i)
{
    Piece& piece = pieces[size_t(i)];
    // False means go on to the next piece. Tabs lose their lines and are passed over, and so are
    // non-run items and runs with no lines; the first run whose text does not begin with a space
    // ends the scan.
    if (isTab(piece.object)) {
        clearPieceLines(piece);
        return false;
    }
    FTStyleRun* run = asRun(piece.object);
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
        insertPiece(size_t(i), ownPiece(spaces));
        return true;
    }
    // A borrowed slice is split in place: for "  ab" with first 1 and count 4, the spaces take
    // first 1, count 2, and the rest take first 3, count 2.
    Piece spaces = piece;
    spaces.count = int32_t(k - 1);
    spaces.trimmed = true;
    piece.first += int32_t(k - 1);
    piece.count -= int32_t(k - 1);
    insertPiece(size_t(i), spaces, i);
    // Both slices inherited the whole piece's record, so both cached widths are stale.
    forgetWidth(size_t(i));
    forgetWidth(size_t(i) + 1);
    return true;
}

bool FTLine::handleTrailingSpaces(int64_t i)
{
    Piece& piece = pieces[size_t(i)];
    // Pictures are passed over; other non-run items lose their lines and the scan goes on to the
    // left.
    if (asPicture(piece.object) != nullptr)
        return false;
    FTStyleRun* run = asRun(piece.object);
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
        insertPiece(size_t(i) + 1, ownPiece(spaces));
        return true;
    }
    // For "ab  " with first 1 and count 4, lastOther is 1 and j is 2: the rest keeps count 2, and
    // the spaces take first 3, count 2.
    Piece spaces = piece;
    spaces.first += int32_t(j);
    spaces.count -= int32_t(j);
    spaces.trimmed = true;
    piece.count = int32_t(j);
    insertPiece(size_t(i) + 1, spaces, i);
    forgetWidth(size_t(i));
    forgetWidth(size_t(i) + 1);
    return true;
}

void FTLine::updateLinePositions()
{
    int64_t p = paragraphOffset;
    for (const Piece& piece : pieces) {
        // Only owned objects carry a position; borrowed slices derive theirs from the running sum.
        if (piece.own)
            piece.object->setPosition(p);
        p += pieceLength(piece);
    }
}

void FTLine::computeDecent()
{
    // Pictures take the deepest run descent at the current scale; with no runs, or runs without
    // descent, 5% of the tallest picture, so 10 for a picture 200 high.
    const double s = control().getDisplayScale();
    double d = 0;
    double h = 0;
    for (const Piece& piece : pieces) {
        if (FTStyleRun* run = asRun(piece.object))
            d = std::max(d, run->getDescent(s));
        else if (FTPicture* picture = asPicture(piece.object))
            h = std::max(h, double(picture->getPictureHeight()));
    }
    if (d == 0)
        d = 0.05 * h;
    for (const Piece& piece : pieces) {
        if (FTPicture* picture = asPicture(piece.object))
            picture->setDescent(d);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Metrics

void FTLine::forgetMetricsUnlessAt(double scale)
{
    // Metrics are cached for one scale only; −1 marks them as not yet known.
    if (metricsScale != scale) {
        metricsScale = scale;
        ascent = -1;
        height = -1;
    }
}

double FTLine::getAscent(double scale)
{
    forgetMetricsUnlessAt(scale);
    if (ascent < 0) {
        double a = 0;
        for (const Piece& piece : pieces)
            a = std::max(a, piece.object->getAscent(scale));
        ascent = a;
    }
    return ascent;
}

double FTLine::getHeight(double scale)
{
    forgetMetricsUnlessAt(scale);
    if (height < 0) {
        double h = 0;
        bool shifted = false;
        for (const Piece& piece : pieces) {
            h = std::max(h, piece.object->getHeight(scale));
            if (const FTStyleRun* run = asRun(piece.object); run != nullptr && run->scriptLevel() != 0)
                shifted = true;
        }
        if (shifted) {
            // Raised and lowered text reaches past the other items' ascent or descent: the line holds
            // the highest ascent and the deepest descent together.
            double descent = 0;
            // Example: an item with ascent 12 and height 16 (descent 4), beside a raised run with
            // ascent 18 and height 20: the largest height is 20, but 18 + 4 gives 22.
            for (const Piece& piece : pieces)
                descent = std::max(descent, piece.object->getHeight(scale) - piece.object->getAscent(scale));
            h = std::max(h, getAscent(scale) + descent);
        }
        height = h;
    }
    // The cache holds the height without spacing: 20 at a spacing of 1.5 returns 30.
    return height * getLineSpacing();
}

double FTLine::getDescent(double scale)
{
    // Because getHeight already includes line spacing, the extra room from spacing counts as
    // descent; the result is never negative.
    return std::max(getHeight(scale) - getAscent(scale), 0.0);
}

double FTLine::getLineHeight(bool includeBefore, double scale)
{
    // Space after is always added; space before only when the caller asks for it.
    double h = getHeight(scale) + FTUtilities::getScaledLength(afterSpace(), scale, 72);
    if (includeBefore)
        h += FTUtilities::getScaledLength(beforeSpace(), scale, 72);
    return h;
}

double FTLine::getWidth(double scale)
{
    // Only the width at scale 1.0 is cached; every other scale is summed again.
    if (scale == 1.0 && width >= 0)
        return width;
    double sum = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        sum += pieceWidth(i, scale, sum);
    if (scale == 1.0)
        width = sum;
    return sum;
}

double FTLine::getOffsetWidth(int64_t offset, double scale)
{
    if (offset < 1)
        return 0;
    // `offset` counts characters from 1. With pieces of lengths 3 and 5 and offset 5, the first
    // piece is added whole, then the first 2 characters of the second; offset 3 ends inside the
    // first piece.
    const int64_t k = std::min<int64_t>(offset, length);
    int64_t c = 0;
    double w = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const int64_t n = pieceLength(piece);
        if (k <= c + n)
            return w + piecePrefixWidth(piece, k - c, scale, w);
        w += pieceWidth(i, scale, w);
        c += n;
    }
    return w;
}

FTObject& FTLine::itemAtOffset(int64_t offset)
{
    // Offsets up to 0 fall to the first piece, and so do offsets past the end, since the loop
    // returns the first piece after it runs out.
    if (pieces.empty())
        throw OutOfBoundsException(QStringLiteral("The line holds no items"));
    int64_t total = 0;
    for (const Piece& piece : pieces) {
        total += pieceLength(piece);
        if (offset <= total)
            return *piece.object;
    }
    return *pieces.front().object;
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
    // A binary search on floored prefix widths, then a snap to the nearer edge. With three
    // characters 10 wide, x 14 ends at m 1 (4 is less than half of 10), and x 16 ends at 2.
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
    // Past the end is allowed only on the last line, where n + 1 puts the caret after the end
    // mark.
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
    // Start offset of the piece, summed from paragraphOffset over the pieces before it; borrowed
    // pieces come back as copies.
    int64_t start = paragraphOffset;
    for (int64_t i = 0; i < index; ++i)
        start += pieceLength(pieces[size_t(i)]);
    return makeObject(pieces[size_t(index)], drawnRecord(size_t(index)), start);
}

std::shared_ptr<FTObject> FTLine::getItemFromOffset(int64_t position)
{
    const std::vector<int64_t> starts = pieceStarts();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        // `position` is in paragraph coordinates; null when no piece covers it.
        const int64_t end = piece.own ? piece.object->getEndPosition() : starts[i] + piece.count - 1;
        if (starts[i] <= position && position <= end)
            return makeObject(piece, drawnRecord(i), starts[i]);
    }
    return nullptr;
}

bool FTLine::isMonolithicAt(int64_t position)
{
    const std::vector<int64_t> starts = pieceStarts();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const int64_t end = piece.own ? piece.object->getEndPosition() : starts[i] + piece.count - 1;
        if (starts[i] <= position && position <= end)
            return piece.object->isMonolithic();
    }
    return false;
}

std::shared_ptr<FTPicture> FTLine::getPicture(int64_t index)
{
    if (index < 0 || index >= getItemCount())
        throw OutOfBoundsException(
            QStringLiteral("Line item index %1 outside 0..%2").arg(index).arg(getItemCount() - 1));
    // Returns the piece's own object, not a copy; null when the item is not a picture.
    return std::dynamic_pointer_cast<FTPicture>(pieces[size_t(index)].item());
}

bool FTLine::containsPicture(FTPicture* picture)
{
    requireObject(picture, "picture");
    const int64_t pictureId = picture->getId();
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const Piece& piece) { return piece.object->getId() == pictureId; });
}

bool FTLine::hasTabs()
{
    return std::any_of(pieces.begin(), pieces.end(), [](const Piece& piece) { return isTab(piece.object); });
}

bool FTLine::isEmpty(bool strict)
{
    // A line of length 0 is empty without looking at its pieces.
    if (length == 0)
        return true;
    return std::all_of(pieces.begin(), pieces.end(), [&](const Piece& piece) { return pieceIsEmpty(piece, strict); });
}

void FTLine::getDrawnPosition(int64_t& x, int64_t& y) const
{
    x = xPos();
    y = yPos();
}

std::u32string FTLine::getText()
{
    std::u32string t;
    // Borrowed slices add only their own characters, not the whole run.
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
        if (isTab(piece.object))
            out += QStringLiteral("<tab-%1>").arg(piece.object->getWidth(control().getDisplayScale(), 0));
        else if (asPicture(piece.object) != nullptr)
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
    // Goes through getItem, so slices are dumped as the copies a reader would get.
    for (int64_t i = 0; i < getItemCount(); ++i)
        getItem(i)->dump(list);
}

// ---------------------------------------------------------------------------------------------------------
// A paragraph's lines
//
// The lines stand in segments, each an exactly sized array: a composition that keeps the first lines cuts the
// segment they end in and adds the lines it composes where that segment has room left, then in one new
// segment, so a kept line never moves. Past a few segments the list joins them into one when a composition
// ends.

namespace {

// More segments than this are joined into one when shrink_to_fit seals the list.
constexpr size_t kMaxSegments = 4;

} // namespace

struct FTParagraph::LineList::Block {
    std::vector<std::vector<FTLine>> segments;
    // Total lines over all segments, kept so size() need not walk them.
    size_t count = 0;
    // The last segment holds only lines added since the list was last sealed (shrink_to_fit): it may grow.
    bool open = false;

    FTLine& at(size_t index)
    {
        // A linear walk over the segments, which stay few because shrink_to_fit joins them.
        for (std::vector<FTLine>& segment : segments) {
            if (index < segment.size())
                return segment[index];
            index -= segment.size();
        }
        throw OutOfBoundsException(QStringLiteral("Line index outside the composed lines"));
    }
};

size_t FTParagraph::LineList::size() const
{
    return block ? block->count : 0;
}

std::shared_ptr<FTLine> FTParagraph::LineList::operator[](size_t index) const
{
    if (!block || index >= block->count)
        return nullptr;
    // The aliasing constructor: the returned pointer keeps the whole block alive while the reader
    // holds one line of it; null when out of range.
    return std::shared_ptr<FTLine>(block, &block->at(index));
}

FTLine& FTParagraph::LineList::at(size_t index) const
{
    if (!block)
        throw OutOfBoundsException(QStringLiteral("Line index outside the composed lines"));
    return block->at(index);
}

FTParagraph::LineList::Block& FTParagraph::LineList::own()
{
    if (!block) {
        block = std::make_shared<Block>();
    } else if (block.use_count() > 1) {
        // A reader holds a line of this block: the lines move to a new one and the reader's block stands,
        // its lines left without pieces.
        auto fresh = std::make_shared<Block>();
        // The moved lines go into one segment sized by reserve for exactly the count.
        std::vector<FTLine> moved;
        moved.reserve(block->count);
        for (std::vector<FTLine>& segment : block->segments) {
            for (FTLine& line : segment) {
                moved.push_back(std::move(line));
                // A moved-from line is set to length 0, so the reader's copies report themselves
                // empty.
                line.length = 0;
            }
        }
        fresh->count = moved.size();
        fresh->segments.push_back(std::move(moved));
        block = std::move(fresh);
    }
    return *block;
}

FTLine& FTParagraph::LineList::push_back(FTLine&& line)
{
    Block& b = own();
    // A sealed segment takes lines only while it has spare capacity, so its lines never move; an
    // open segment may reallocate, moving only lines added since the last seal.
    if (b.segments.empty() || (!b.open && b.segments.back().size() == b.segments.back().capacity())) {
        b.segments.emplace_back();
        b.open = true;
    }
    FTLine& added = b.segments.back().emplace_back(std::move(line));
    ++b.count;
    return added;
}

void FTParagraph::LineList::truncate(size_t count)
{
    if (count >= size())
        return;
    Block& b = own();
    // Example: segments of 3 and 4 lines cut to 5 keep 2 lines of the second; cut to 3, the second
    // segment is emptied and removed.
    size_t start = 0;
    size_t k = 0;
    for (; k < b.segments.size(); ++k) {
        std::vector<FTLine>& segment = b.segments[k];
        if (count < start + segment.size()) {
            segment.erase(segment.begin() + std::ptrdiff_t(count - start), segment.end());
            break;
        }
        start += segment.size();
    }
    // Segments left empty go with the ones after the cut.
    if (k < b.segments.size() && b.segments[k].empty())
        b.segments.erase(b.segments.begin() + std::ptrdiff_t(k), b.segments.end());
    else if (k < b.segments.size())
        b.segments.erase(b.segments.begin() + std::ptrdiff_t(k + 1), b.segments.end());
    b.count = count;
    // Sealed again, so the segment cut short takes new lines only within its spare capacity.
    b.open = false;
}

void FTParagraph::LineList::shrink_to_fit()
{
    if (!block)
        return;
    // Goes through own(), so a reader still holding a line keeps the old block, and the joining
    // below moves lines only in this list's block.
    Block& b = own();
    if (b.open && !b.segments.empty())
        b.segments.back().shrink_to_fit();
    b.open = false;
    if (b.segments.size() > kMaxSegments) {
        std::vector<FTLine> joined;
        joined.reserve(b.count);
        for (std::vector<FTLine>& segment : b.segments) {
            for (FTLine& line : segment)
                joined.push_back(std::move(line));
        }
        b.segments.clear();
        b.segments.push_back(std::move(joined));
    }
    b.segments.shrink_to_fit();
}

void FTParagraph::LineList::clear()
{
    // Readers holding lines keep the old block alive; the list itself starts again from nothing.
    block.reset();
}
