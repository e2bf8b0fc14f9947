// One laid-out line of a paragraph: the pieces of the paragraph's items it shows, its place in the paragraph,
// metrics and trimming.
#pragma once

#include "FTParagraph.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FTControl;
class FTObject;
class FTParagraphProxy;
class FTPicture;
class Graphics;

// A composed line holds no copies of its paragraph's items: each of its pieces names an item of the paragraph
// and the characters of it the line shows. An item added whole with addObject (a line built by hand, or the
// one line of an empty paragraph) is the line's own and is measured, painted and recorded on itself. Every
// reader reaches the pieces through the line's calls; getItem answers a piece as an object made on demand.
// Invariant once built: `length` is the sum of the pieces' lengths and the line's k-th character is the
// paragraph's character `paragraphOffset` + k − 1.
// A line is a plain record its paragraph holds by value (see FTParagraph::LineList): it is not shared on its own,
// has no host tag and no overridable calls, and can move (its pieces and records with it) when the paragraph
// rearranges its lines.
class FTLine {
public:
    // The line's place in its paragraph: a first line carries the space before, a last line the space after.
    enum class Line_Type : int8_t { First_Line = 0, Middle_Line = 1, Last_Line = 2, Only_Line = 3 };

    // The initial values only: no control, no items.
    FTLine() = default;
    // A middle line of `paragraph` starting at `paragraphOffset`, holding one empty placeholder run that the
    // first added item replaces. Throws NilObjectException without a control.
    FTLine(FTControl* control, FTParagraph* paragraph, int64_t paragraphOffset, double lineSpacing);
    // What a paragraph composes: a middle line without the placeholder, whose pieces the paragraph adds.
    struct Composed {};
    FTLine(Composed, FTControl* control, FTParagraph* paragraph, int64_t paragraphOffset, double lineSpacing);
    FTLine(const FTLine&) = delete;
    FTLine& operator=(const FTLine&) = delete;
    // A moved-from line holds no pieces and no extras.
    FTLine(FTLine&& other) noexcept;
    FTLine& operator=(FTLine&& other) noexcept;
    ~FTLine();

    // One piece of the line: `count` characters of `object` from its character `first` (1-based). The item is
    // the paragraph's, which keeps it until it composes its lines again (FTParagraph::retiredItems), unless
    // `own` is set: then the line holds it. What the line last drew of each piece, and the piece's width as
    // drawn, live apart (see drawnRecord), so a line never drawn holds no record.
    struct Piece {
        FTObject* object = nullptr;
        int32_t first = 1;
        // Fewer than 2^29 characters of one item (a gigabyte of text; the paragraph's positions are 32-bit).
        int32_t count : 30 = 0;
        bool own : 1 = false;     // the line's own item, used as it stands
        bool trimmed : 1 = false; // spaces at an end of the line: drawn without underline, strike-through and mark

        // The item as the shared object it is.
        std::shared_ptr<FTObject> item() const;
    };

    // A line's pieces: most lines have one, held in place; more take one block of the heap.
    class PieceList {
    public:
        PieceList() {}
        ~PieceList() { release(); }
        PieceList(const PieceList&) = delete;
        PieceList& operator=(const PieceList&) = delete;
        // Takes the pieces and any block; `other` is left empty.
        PieceList(PieceList&& other) noexcept;
        PieceList& operator=(PieceList&& other) noexcept;
        Piece* begin() { return data(); }
        Piece* end() { return data() + held; }
        const Piece* begin() const { return data(); }
        const Piece* end() const { return data() + held; }
        size_t size() const { return held; }
        bool empty() const { return held == 0; }
        Piece& operator[](size_t index) { return data()[index]; }
        const Piece& operator[](size_t index) const { return data()[index]; }
        Piece& front() { return data()[0]; }
        const Piece& front() const { return data()[0]; }
        Piece& back() { return data()[held - 1]; }
        const Piece& back() const { return data()[held - 1]; }
        void reserve(size_t count);
        void insert(size_t at, const Piece& piece);
        void push_back(const Piece& piece) { insert(held, piece); }
        // Drops every piece and any block held.
        void clear();

    private:
        Piece* data() { return room > 1 ? many : reinterpret_cast<Piece*>(one); }
        const Piece* data() const { return room > 1 ? many : reinterpret_cast<const Piece*>(one); }
        void release();

        union {
            alignas(Piece) unsigned char one[sizeof(Piece)];
            Piece* many;
        };
        uint32_t held = 0;
        uint32_t room = 1;
    };

    // The pieces as the objects getItem answers, for readers that walk a line's items as a list.
    class ItemList {
    public:
        explicit ItemList(FTLine& line) : line(&line) {}
        ItemList(const ItemList&) = delete;
        ItemList& operator=(const ItemList&) = delete;
        // Piece `index` of `line`, as getItem answers it.
        static std::shared_ptr<FTObject> itemAt(FTLine* line, size_t index);
        using iterator = IndexIterator<FTLine, &ItemList::itemAt>;
        iterator begin() const { return {line, 0}; }
        iterator end() const;
        size_t size() const;
        bool empty() const { return size() == 0; }
        std::shared_ptr<FTObject> operator[](size_t index) const;
        std::shared_ptr<FTObject> front() const { return (*this)[0]; }
        std::shared_ptr<FTObject> back() const { return (*this)[size() - 1]; }
        // Drops every piece; the line's length stays as it was.
        void clear();
        // Adds the item whole as the line's own, unplaced and uncounted.
        void push_back(const std::shared_ptr<FTObject>& item);

    private:
        FTLine* line;
    };

    // --- building ---

    // Appends the item as the line's own, ties it to the line's paragraph and places it after the characters
    // already held.
    void addObject(const std::shared_ptr<FTObject>& item);
    // Appends `count` characters of the paragraph's item from its character `first`; an empty first piece
    // gives way to the next, as with addObject. The line holds no share of the item: its owner keeps it.
    void addPiece(const std::shared_ptr<FTObject>& item, int64_t first, int64_t count);
    // Room for `count` pieces, so that a line composed of a known number of parts holds no spare room.
    void reservePieces(size_t count) { pieces.reserve(count); }
    const PieceList& getPieces() const { return pieces; }
    // What the line's last draw recorded for piece `index`: the initial record while the line was never drawn.
    const FTDrawRecord& drawnRecord(size_t index) const;
    // Whether every piece still shows the characters of its paragraph's items it was made for (the items'
    // positions up to date): a kept line whose items an edit replaced or cut must be composed again.
    bool piecesMatch(const FTParagraph::ItemList& paragraphItems, size_t& cursor) const;
    // Lets go of the whole-text measurements the line's own runs share.
    void dropWholeMeasurements();
    // Binds the line and its own items to `parentControl`.
    void bindTo(FTControl* parentControl);
    void setLineSpacing(double factor);
    // The multiple of single spacing the line's height is given.
    double getLineSpacing() const;
    // Spaces in inches.
    void setLineType(Line_Type type, double spaceBefore, double spaceAfter);
    // Separates the spaces at both ends of the line from their underline, strike-through and mark, then
    // renumbers the items.
    void trim(FTParagraph::Alignment_Type value);
    // Numbers the items' positions from `paragraphOffset`.
    void updateLinePositions();
    // Gives every picture of the line the descent of the line's text, so pictures sit on its baseline.
    void computeDecent();

    // --- metrics (pixels at the scale asked) ---

    // The greatest item ascent, cached for the last scale asked.
    double getAscent(double scale);
    // The greatest item height times the line spacing; the unspaced height is cached for the last scale.
    double getHeight(double scale);
    // What the height leaves below the ascent, never negative: line spacing adds room below the baseline.
    double getDescent(double scale);
    // The height plus the paragraph's space after, and its space before when asked.
    double getLineHeight(bool includeBefore, double scale);
    // The sum of the item widths, each measured from where it starts; cached at scale 1.0 only.
    double getWidth(double scale);
    // From the line's start to the gap after `offset` (clamped to 0..length).
    double getOffsetWidth(int64_t offset, double scale);
    // The ascent or descent of the first item whose running length reaches `offset`; the first item when
    // none does. OutOfBoundsException for a line without items.
    double getOffsetAscent(int64_t offset, double scale);
    double getOffsetDecent(int64_t offset, double scale);
    // The gap nearest to `x` (measured from the line's start at `scale`): −1 left of the start; past the end
    // the length, or the length + 1 on a paragraph's last line.
    int64_t findOffset(double x, double scale);

    // --- queries ---

    // The piece as an object: a picture or an own item itself, any other piece a new object made from the
    // piece (its characters, trimming, position and last draw), not kept by the line. OutOfBoundsException
    // outside 0..count − 1.
    std::shared_ptr<FTObject> getItem(int64_t index);
    int64_t getItemCount() const { return int64_t(pieces.size()); }
    // The first piece whose positions hold the paragraph position, as getItem answers it; none when no
    // piece does.
    std::shared_ptr<FTObject> getItemFromOffset(int64_t position);
    // Whether the first piece holding the paragraph position is an indivisible item; false when none does.
    bool isMonolithicAt(int64_t position);
    // The piece's picture; none for a piece of another kind. OutOfBoundsException outside 0..count − 1.
    std::shared_ptr<FTPicture> getPicture(int64_t index);
    bool containsPicture(FTPicture* picture);
    bool hasTabs();
    // True for no characters, or when every item is empty in the sense of `strict`.
    bool isEmpty(bool strict);
    // The control the line draws for: its paragraph's, unless it was given another (kept in its extras);
    // none for a line without either.
    FTControl* parentControl() const;
    int64_t getId() const { return id; }
    int64_t getLength() const { return length; }
    Line_Type getLineType() const { return lineType; }
    int64_t getParagraphOffset() const { return paragraphOffset; }
    int64_t getYPos() const { return yPos(); }
    void getDrawnPosition(int64_t& x, int64_t& y) const;
    // Rebuilt from the items on every call.
    std::u32string getText();

    // --- diagnostics ---

    // One line: run text as is, "<tab-width>" and "<picture>".
    QString dump();
    // "Paragraph offset: n", an empty line, then each item's own dump.
    void dumpRuns(std::vector<QString>& list);

    // --- state ---

    // The pieces as the objects getItem answers, for readers that walk a line's items as a list.
    ItemList items() { return ItemList(*this); }
    FTParagraph::Alignment_Type alignment() const
    {
        return FTParagraph::Alignment_Type(alignmentValue == kAlignmentInExtras ? extras->alignment : alignmentValue);
    }

    // The spaces the line carries, in inches: non-zero only on a paragraph's first (before) or last (after)
    // line, or the only one. Doubles, as they are read.
    double beforeSpace() const;
    double afterSpace() const;
    // What the last draw recorded: pixel places of the line (document coordinates outside page view), held to
    // 32 bits as an item's draw record is, and the flags it drew with; zero and false while never drawn.
    int32_t xPos() const { return lastDraw().xPos; }
    int32_t yPos() const { return lastDraw().yPos; }
    int32_t top() const { return lastDraw().top; }
    int32_t bottom() const { return lastDraw().bottom; }
    bool drawBeforeSpace() const { return lastDraw().drawBeforeSpace; }
    bool endOfDoc() const { return lastDraw().endOfDoc; }
    bool selectPilcrow() const { return lastDraw().selectPilcrow; }
    void setTop(int32_t value) { lastDrawToWrite().top = value; }
    void setBottom(int32_t value) { lastDrawToWrite().bottom = value; }
    void setSelectPilcrow(bool value) { lastDrawToWrite().selectPilcrow = value; }

    // Caches stay doubles: they are computed as doubles and lines are placed by them.
    double ascent = -1; // at metricsScale; -1 while not computed
    double height = -1; // unspaced, at metricsScale; -1 while not computed
    double metricsScale = 0;
    double width = -1; // at scale 1.0; -1 while not computed
    FTParagraph* paragraph = nullptr; // not owned: the paragraph owns its lines
    // The model's identifiers stay within 1..2^31 − 1 (FTUtilities::getNewID).
    int32_t id = 0;
    // Character counts and positions within one paragraph, whose pieces count in 32 bits.
    int32_t length = 0;
    // 1-based position of the first character; 0 for the one line of a paragraph without content.
    int32_t paragraphOffset = 0;
    Line_Type lineType = Line_Type::First_Line;

private:
    // The owning control, or NilObjectException when there is none.
    FTControl& control() const;
    void setControl(FTControl* control);

    // The line's own record of its last draw.
    struct DrawnLine {
        int32_t xPos = 0;
        int32_t yPos = 0;
        int32_t top = 0;
        int32_t bottom = 0;
        bool drawBeforeSpace = false;
        bool endOfDoc = false;
        bool selectPilcrow = false;
    };
    // What a drawn line keeps of each piece: its last draw, and a run piece's width (a whole number of pixels)
    // at `widthScale`, kept while the line stands.
    struct PieceRecord {
        FTDrawRecord drawn;
        float width = -1;
        float widthScale = 0;
    };
    // What few lines need, in one block made when first needed: the items they own, the records of their last
    // draw (the line's own, and one a piece), and the spaces of a paragraph's first and last line.
    // The control and the alignment stand here only where the line's own fields cannot say them: a control
    // other than the paragraph's, an alignment outside a byte.
    struct Extras {
        std::vector<std::shared_ptr<FTObject>> owned;
        std::vector<PieceRecord> records; // none, or one a piece
        double beforeSpace = 0;
        double afterSpace = 0;
        double lineSpacing = 1.0;
        DrawnLine line;
        int32_t alignment = 0;
        bool controlGiven = false;
        FTControl* control = nullptr; // not owned
    };
    const DrawnLine& lastDraw() const
    {
        static const DrawnLine never;
        return extras ? extras->line : never;
    }
    DrawnLine& lastDrawToWrite();
    Extras& extrasToWrite();

    // The alignment the line was trimmed for (files give 0..3; any value a caller sets that fits 32 bits):
    // held here when it fits a byte, else in the extras (kAlignmentInExtras).
    static constexpr int8_t kAlignmentInExtras = INT8_MIN;
    int8_t alignmentValue = int8_t(FTParagraph::Alignment_Type::None);
    // A space the line was given that is its paragraph's space before or after is read from the paragraph
    // (composition gives every first and last line its paragraph's): the line holds no block for it.
    bool beforeOfParagraph : 1 = false;
    bool afterOfParagraph : 1 = false;
    // The same for the line spacing: the paragraph's is read from it, any other kept in the extras.
    bool spacingOfParagraph : 1 = false;
    PieceList pieces;
    std::unique_ptr<Extras> extras;

    // Piece changes that keep the draw records beside their pieces. A piece inserted copies the record of
    // piece `recordOf` (none with −1).
    void insertPiece(size_t at, const Piece& piece, int64_t recordOf = -1);
    void clearPieces();
    // The ascent and height are kept for one scale: asking another lets both go.
    void forgetMetricsUnlessAt(double scale);
    // Takes `item` into the line's keeping and answers a piece naming it as the line's own.
    Piece ownPiece(const std::shared_ptr<FTObject>& item);
    FTDrawRecord& drawnRecordToWrite(size_t index);
    // Every piece's record, made when first needed (drawing makes them).
    std::vector<PieceRecord>& recordsToWrite();
    // The width kept for piece `index` is measured again when next asked.
    void forgetWidth(size_t index);

    // The item holding the character at `offset` (1-based within the line); the first item when the
    // offset lies past the end. Raises out-of-bounds on an empty line.
    FTObject& itemAtOffset(int64_t offset);
    // One step of each trimming pass over piece i; true stops the pass.
    bool handleLeadingSpaces(int64_t i);
    bool handleTrailingSpaces(int64_t i);
    // The line view: each piece's length, text, measures and state, whatever it refers to.
    static int64_t pieceLength(const Piece& piece);
    static std::u32string pieceText(const Piece& piece);
    // The width of piece `index`, kept in its record where the line has records (a line that was drawn).
    double pieceWidth(size_t index, double scale, double x);
    static double measurePiece(const Piece& piece, double scale, double x);
    // Characters 1..n of the piece.
    static double piecePrefixWidth(const Piece& piece, int64_t n, double scale, double x);
    static bool pieceHasLines(const Piece& piece);
    static void clearPieceLines(Piece& piece);
    static bool pieceIsEmpty(const Piece& piece, bool strict);
    // Whether the piece is drawn and records on its item itself (an own item or a picture).
    static bool drawsItself(const Piece& piece);
    // The paragraph position of each piece's first character.
    std::vector<int64_t> pieceStarts() const;
    std::shared_ptr<FTObject> makeObject(const Piece& piece, const FTDrawRecord& drawn, int64_t start);
    bool pieceSelected(const Piece& piece, int64_t start);
    bool isLastLine() const { return lineType == Line_Type::Last_Line || lineType == Line_Type::Only_Line; }

    // Drawing and hit-testing
    //
    // Answers come from the line's last draw (xPos, top, bottom, selectPilcrow) and the items' own records.
public:
    // Where the line last drew the picture (its left edge and baseline y); false, x and y untouched, when
    // the line does not hold it.
    bool findPictureCoordinates(FTPicture* picture, int64_t& x, int64_t& y);
    // Merges the last selection boxes of the selected items: x and y the least, widths summed, height the
    // greatest. x and y start at 2147483647; false when no item is selected.
    bool getSelectionDimensions(int64_t& x, int64_t& y, int64_t& width, int64_t& height);
    // The first or last item's answer; OutOfBoundsException for a line without items.
    bool isFirstPositionSelected();
    bool isLastPositionSelected();
    // A last line whose end mark is selected, or a line with a selected item.
    bool isLineSelected();
    // Inclusive bounds; with yOnly false the stored width (−1 before measuring) bounds x too.
    bool isPointInLine(int64_t x, int64_t y, bool yOnly);
    // Lets the host draw first, then paints the items' backgrounds, the end mark and the items' foregrounds
    // with the box's top at y; records where it drew and answers the drawn height. x already holds the
    // alignment's offset; a Left (or unknown) first line adds the first indent itself.
    int64_t draw(FTParagraphProxy* proxy, Graphics* g, bool drawBeforeSpace, int64_t firstIndent, int64_t page,
                         double x, double y, int64_t left, int64_t right, FTParagraph::Alignment_Type alignment,
                         bool printing, double scale, bool endOfDoc, bool selectPilcrow);
    // The whole box's height, with the spaces.
    int64_t drawBackgrounds(Graphics* g, double x, double y, int64_t left, int64_t right, bool drawBeforeSpace,
                                    bool printing, double scale);
    void drawForegrounds(Graphics* g, int64_t page, double x, double y, int64_t left, int64_t right,
                                 bool printing, double scale);

private:
    // The printing scale when printing, otherwise the display scale.
    double effectiveScale(bool printing, double scale);
    // The end mark right after the last item of a paragraph's last line.
    void handlePilcrow(Graphics* g, int64_t x, int64_t y, int64_t lineHeight, double s);
};
