// One paragraph of a formatted-text document: its items, attributes, named style, own tab stops and caches.
#pragma once

#include "Color.h"
#include "FTBase.h"
#include "FTTabStop.h"
#include "IndexIterator.h"
#include "Numeric.h"

#include <QString>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class FTCharacterStyle;
class FTInsertionPoint;
class FTLine;
class FTObject;
class FTParagraphProxy;
class FTParagraphStyle;
class FTPicture;
class FTStyleRun;
class FTTabStop;
class Picture;
class RTFWriter;
class XmlAttributeList;
class XmlDocument;
class XmlElement;

namespace FTUtilities {
struct ParagraphAttributes;
}

// Item positions are 1-based and contiguous: the first item starts at 1 and each item starts one after the
// previous item's end (a zero-length item ends one before it starts). They are renumbered lazily, only
// while `positionsChanged` is set, so lookups read them as last numbered.
class FTParagraph : public FTBase {
public:
    // Stored as a plain 64-bit number: a paragraph or style may hold any value, which drawing treats as Left.
    enum class Alignment_Type : int64_t { None = 0, Left = 1, Center = 2, Right = 3 };

    using ItemList = std::vector<std::shared_ptr<FTObject>>;

    // The initial values only: no control, no items, every attribute zero.
    FTParagraph();
    // A paragraph that continues `previous`: one empty run in the look of `previous`'s style, then
    // `previous`'s attributes and tab stops. Throws NilObjectException without a control or `previous`.
    FTParagraph(FTControl* parent, int64_t absoluteIndex, FTParagraph* previous);
    // A paragraph in the document's paragraph style of that id, holding one empty run in its look.
    FTParagraph(FTControl* parent, int64_t absoluteIndex, int64_t paragraphStyle);
    ~FTParagraph() override;

    // 1, 2 and 3 map to themselves; every other number to None.
    static Alignment_Type GetAlignmentFromValue(int64_t value)
    {
        return (value >= 1 && value <= 3) ? Alignment_Type(value) : Alignment_Type::None;
    }

    // --- object, identity, copies ---

    using FTBase::clone;
    // A deep copy (every item cloned) continuing this paragraph; with `newId` false it keeps this id.
    virtual std::shared_ptr<FTParagraph> clone(bool newId);
    // A same-id copy holding only the characters first..last (1-based, inclusive).
    virtual std::shared_ptr<FTParagraph> clone(int64_t first, int64_t last);
    // Moves the paragraph and every item to another control and its document.
    void setParent(FTControl* parent) override;
    // The same by direct assignment: every item takes the paragraph's control and document.
    virtual void changeParent(FTControl* parent);
    virtual int64_t getId() const { return id; }
    virtual int64_t getAbsoluteIndex() { return absoluteIndex; }
    virtual void setAbsoluteIndex(int64_t index) { absoluteIndex = Numeric::clampToInt32(index); }
    // 0 when both paragraphs hold the same content (both are normalised first), -1 otherwise or for none.
    virtual int64_t operator_compare(FTParagraph* other);
    // A description of the paragraph and its items, one line each.
    virtual QString dump();
    // Removes every item.
    virtual void clear();

    // --- caches and flags ---

    // Empties every cache (and each item's); leaves the height, the flags and the items' positions alone.
    virtual void reset();
    // The sum of the items' lengths, cached.
    virtual int64_t getLength();
    // Renumbers the items' positions when `force` is set or they are marked stale. A forced renumbering also
    // gathers the runs' texts into one store when runs came in or edits left them scattered (gatherText).
    virtual void updatePositions(bool force);
    // Moves the runs' texts into one store of the paragraph's text, in item order, when runs were added since
    // the last time or the stores they lie in hold far more than their text; nothing otherwise.
    void gatherText();
    // Marks the paragraph for composition: caches emptied, `dirty` and `positionsChanged` set.
    virtual void makeDirty();
    virtual bool isDirty() const { return dirty; }
    virtual bool isSpellingDirty() const { return spellingDirty; }
    // While the control checks spelling as the user types: whether the paragraph has any character.
    virtual void makeSpellingDirty();
    virtual void setComposeLinesHint(int64_t offset) { characterInsertionPoint = Numeric::clampToInt32(offset); }

    // --- attributes (lengths in inches, line spacing a multiple of single spacing) ---

    virtual Alignment_Type getAlignment();
    // Stores any value.
    virtual void setAlignment(Alignment_Type value);
    virtual double getLineSpacing();
    // A value of 0 or less is stored as 1.
    virtual void setLineSpacing(double value);
    virtual int64_t getParagraphStyle();
    // Makes `id` the paragraph's style and takes its paragraph attributes; with `applyToItems` its
    // character attributes go to every item.
    virtual void setParagraphStyle(int64_t id, bool applyToItems);
    virtual double getAfterParagraphSpace();
    virtual void setAfterSpace(double value);
    virtual double getBeforeParagraphSpace();
    virtual void setBeforeSpace(double value);
    virtual double getFirstIndent();
    // Negative values are stored: a hanging first line.
    virtual void setFirstIndent(double value);
    virtual double getLeftMargin();
    // A negative value is stored as 0.
    virtual void setLeftMargin(double value);
    virtual double getRightMargin();
    virtual void setRightMargin(double value);
    // The colour drawn behind the paragraph: its own unless that is white and its style defines one.
    virtual Color getBackgroundColor();
    virtual void setBackgroundColor();
    virtual void setBackgroundColor(const Color& value);
    virtual bool getPageBreak();
    virtual void setPageBreak(bool value);
    virtual FTUtilities::ParagraphAttributes getParagraphAttributes();
    // Takes the whole record; no cache is emptied and the paragraph is not marked dirty.
    virtual void setParagraphAttributes(const FTUtilities::ParagraphAttributes& value);
    // Takes `other`'s attribute record and copies of its tab stops; with `withStyle` its style first.
    virtual void copyParagraphStyle(FTParagraph* other, bool withStyle);
    // Sets every paragraph attribute from the style, defined or not, and its background when defined.
    virtual void updateSettings(FTParagraphStyle* style);
    // Repairs margins that leave no room between the document's margins.
    virtual void verifyAttibutes();

    // --- item lookup and range splitting ---

    virtual int64_t getItemCount() const { return int64_t(items.size()); }
    // None outside 0..last index.
    virtual std::shared_ptr<FTObject> getItem(int64_t index) const;
    // The item holding the position (the highest index wins); with `zeroLength` a zero-length item in the
    // gap after the position wins. -1 without items, the item count past the last character.
    virtual int64_t findItem(int64_t position, bool zeroLength);
    virtual int64_t findItemReverse(int64_t position, bool zeroLength);
    // The item and the 1-based offset in it of a position; (-1, -1) when no item holds it.
    virtual void getIndexOffsetFromPosition(int64_t position, int64_t& index, int64_t& offset);
    virtual int64_t getPosition(int64_t index, int64_t offset);
    // Cuts the run at `index` so that a second run begins with its character at `offset`.
    virtual void splitItem(int64_t index, int64_t offset);
    // Cuts runs so that the characters start..end are exactly the items first..last; false (nothing cut,
    // nothing marked) when the range names no character.
    virtual bool setupChange(int64_t start, int64_t end, int64_t& first, int64_t& last);
    // The index of the item that, after a cut, begins with the character at the position.
    virtual int64_t findAndSplitSegment(int64_t position);
    virtual bool isOffsetPicture(int64_t position);
    // The first item ending at or after the position; the item count when none.
    virtual int64_t findPictureItem(int64_t position);
    // The first picture, where it was last drawn, under a point in the control's pixel coordinates; none.
    virtual std::shared_ptr<FTPicture> findPictureItem(int64_t x, int64_t y);
    // The stored start of this very picture object; -1 when it is not an item here.
    virtual int64_t findOffsetOfPicture(FTPicture* picture);
    // Whether an item has the picture's identifier.
    virtual bool containsPicture(FTPicture* picture);
    virtual bool hasTabs();
    // Whether the paragraph holds anything but markers and empty runs.
    virtual bool HasContent();

    // --- adding and inserting (items passed in are kept, not copied) ---

    // Appends an item: an equal-looking run merges into the last run, items carrying nothing are dropped.
    virtual void addObject(const std::shared_ptr<FTObject>& item);
    // Appends without any check.
    virtual void addObjectFast(const std::shared_ptr<FTObject>& item);
    virtual void addObjects(const ItemList& list);
    // Appends every item of `other` (moved by reference, not copied).
    virtual void addParagraph(FTParagraph* other);
    // Appends text in the paragraph's named style; tabs become tab items, line endings are removed.
    virtual void addText(const std::u32string& text, int64_t length);
    virtual void insertObject(int64_t index, const std::shared_ptr<FTObject>& item, bool renumber);
    virtual void insertObjects(int64_t offset, const ItemList& list);
    virtual void insertPicture(int64_t offset, const std::shared_ptr<FTPicture>& picture);
    // A new picture item (with a new id) made from a copy of `picture`.
    virtual void insertPicture(int64_t offset, const Picture* picture);
    // Puts text (without carriage returns or tabs) at the insertion offset.
    virtual void insertString(int64_t offset, const std::u32string& text);
    // A tab at the offset, followed by an empty run in the look of the text before it.
    virtual void insertTabCharacter(int64_t offset);

    // --- deleting and normalising ---

    // Keeps items 0..lastIndex (-1 empties the list); the text caches are emptied.
    virtual void clearItems(int64_t lastIndex);
    virtual void deleteCharacter(int64_t position);
    // Removes the characters start..end (1-based, inclusive; a start of 0 means the first character).
    virtual void deleteSegment(int64_t start, int64_t end);
    // Cuts the paragraph before the position and hands back the items that begin the new paragraph.
    virtual ItemList getLeftOvers(int64_t position);
    // Brings the item list to its normal form and renumbers the positions.
    virtual void optimizeParagraph();
    virtual void removeEmptyStyleRuns();
    virtual void removeMarkers();

    // --- background data ---

    // Lets every picture refresh its serialised data while the control allows background updates.
    virtual void updateData();

    // Character styling, XML, RTF, text and spelling
    //
    // Styling comes in two forms. The whole-paragraph form changes every item (or every text run, for the
    // text-only operations) and then marks the paragraph dirty. The range form first cuts the characters
    // start..end (1-based, inclusive) into whole items with setupChange, which marks the paragraph dirty, and
    // changes only those items; when the range names no character nothing changes. No form merges runs:
    // that waits for the next normalisation.

    virtual void changeBackgroundColor();
    virtual void changeBackgroundColor(const Color& color);
    virtual void changeBackgroundColor(int64_t start, int64_t end);
    virtual void changeBackgroundColor(int64_t start, int64_t end, const Color& color);
    virtual void changeCharacterSpacing(int64_t spacing);
    virtual void changeCharacterSpacing(int64_t start, int64_t end, int64_t spacing);
    virtual void changeCharacterStyle(int64_t styleId);
    virtual void changeCharacterStyle(int64_t start, int64_t end, int64_t styleId);
    virtual void changeColor(const Color& color);
    virtual void changeColor(int64_t start, int64_t end, const Color& color);
    virtual void changeFont(const QString& fontName);
    virtual void changeFont(int64_t start, int64_t end, const QString& fontName);
    virtual void ChangeHyperLink(const QString& link, bool inNewWindow);
    virtual void ChangeHyperLink(int64_t start, int64_t end, const QString& link, bool inNewWindow);
    virtual void ChangeHyperLinkColor(const Color& normal, const Color& rollover, const Color& visited,
                                      const Color& disabled, bool underlineNormal, bool underlineRollover,
                                      bool underlineVisited, bool underlineDisabled);
    virtual void ChangeHyperLinkColor(int64_t start, int64_t end, const Color& normal, const Color& rollover,
                                      const Color& visited, const Color& disabled, bool underlineNormal,
                                      bool underlineRollover, bool underlineVisited, bool underlineDisabled);
    virtual void changeMark();
    virtual void changeMark(const Color& color);
    virtual void changeMark(int64_t start, int64_t end);
    virtual void changeMark(int64_t start, int64_t end, const Color& color);
    virtual void ChangeOpacity(double opacity);
    virtual void ChangeOpacity(int64_t start, int64_t end, double opacity);
    virtual void ChangeShadow(bool hasShadow, const Color& shadowColor, double shadowOffset, double shadowBlur,
                              double shadowOpacity, double shadowAngle);
    virtual void ChangeShadow(int64_t start, int64_t end, bool hasShadow, const Color& shadowColor,
                              double shadowOffset, double shadowBlur, double shadowOpacity, double shadowAngle);
    virtual void changeSize(int64_t size);
    virtual void changeSize(int64_t start, int64_t end, int64_t size);
    // Codes: 0 plain, 1 bold, 2 italic, 3 underline, 4 strike-through, 5 superscript, 6 subscript.
    virtual void changeStyle(int64_t code, bool on);
    virtual void changeStyle(int64_t start, int64_t end, int64_t code, bool on);
    virtual void changeToLowerCase();
    virtual void changeToLowerCase(int64_t start, int64_t end);
    virtual void changeToUpperCase();
    virtual void changeToUpperCase(int64_t start, int64_t end);
    // Each run is title-cased after the last character of the text before it, so a word cut into several
    // runs is treated as one word; a tab, picture or marker ends the word.
    virtual void changeToTitleCase();
    virtual void changeToTitleCase(int64_t start, int64_t end);
    virtual void makeFontBigger();
    virtual void makeFontBigger(int64_t start, int64_t end);
    virtual void makeFontSmaller();
    virtual void makeFontSmaller(int64_t start, int64_t end);
    virtual void removeHyperlinks();
    virtual void removeHyperlinks(int64_t start, int64_t end);
    virtual void updateWithStyle(FTCharacterStyle* style);
    virtual void updateWithStyle(int64_t start, int64_t end, FTCharacterStyle* style);
    // Gives `run` the look of the text run holding the position (at a run border, the run ending there);
    // nothing when no run holds it. The paragraph itself is not changed.
    virtual void copyStyleAtOffset(int64_t offset, FTStyleRun* run);

    // Fills an element the caller made and placed: the attributes, then one child per item (markers write
    // none), then the host's tag. Normalises the item list first.
    virtual void getXML(XmlDocument* doc, XmlElement* element);
    // Reads a whole paragraph element, appending its items to the ones already here.
    virtual void addXmlNode(const XmlElement& element);
    // Inserts the element's items at the insertion offset; answers the number of characters inserted.
    virtual int64_t insertXmlNode(const XmlElement& element, int64_t position, bool applyAttributes);
    // The paragraph attributes of an element or a start tag. A line spacing that is missing or not above 0
    // reads 1, so no file gives lines without height; a negative margin reads 0.
    virtual void addXMLParagraphAttributes(const XmlElement& element);
    virtual void addXMLAttributesParagraphAttributes(const XmlAttributeList& attributes);
    // Replaces the own tab stops by those of "type:position:leader" entries separated by single spaces.
    virtual void addXMLTabstops(const QString& text);
    virtual void addXMLTabstops(const XmlElement& element);

    // Appends the paragraph as a new paragraph of the writer.
    virtual void getRTF(RTFWriter* writer);
    // The whole text: a tab as code 9, a picture or marker as code 0 with `withPictures`, else a space.
    virtual std::u32string getText(bool withPictures);
    // The text of positions from..to (1-based, inclusive); empty when the start lies in no item.
    virtual std::u32string getText(int64_t fromPosition, int64_t toPosition);
    // Appends fixed sample sentences, as one run (`plain`) or as nine runs of several looks.
    virtual void addTestItems(bool plain, const QString& prefix, int64_t count);

    // Hands the plain text to the control's spell-check hook and flags the runs of the words it reports.
    virtual void spellCheckParagraph(bool refresh);
    // Sets the misspelled flag of the text runs holding start..end, cutting them out when a flag changes.
    virtual void changeMisspelledWord(int64_t start, int64_t end, bool flag);
    virtual void clearMisspelledIndicators();
    // Stretches of characters that are not word dividers; cached until the next reset.
    virtual int64_t getWordCount();

    // --- state (the paragraph's own fields) ---

    // The paragraph's texts computed on demand (getText without and with pictures) and kept until the caches
    // are emptied: one block for both, and no heap at all while both are empty, which they are until
    // something asks for them.
    class TextCache {
    public:
        TextCache() = default;
        TextCache(const TextCache& other) { *this = other; }
        TextCache& operator=(const TextCache& other)
        {
            if (this != &other)
                held = other.held ? std::make_unique<Texts>(*other.held) : nullptr;
            return *this;
        }
        bool empty(bool withPictures) const { return text(withPictures).empty(); }
        const std::u32string& text(bool withPictures) const
        {
            if (!held)
                return emptyText();
            return withPictures ? held->withPictures : held->plain;
        }
        // Keeps `value` as that text; an empty value empties it.
        void set(bool withPictures, const std::u32string& value)
        {
            if (value.empty() && !held)
                return;
            if (!held)
                held = std::make_unique<Texts>();
            (withPictures ? held->withPictures : held->plain) = value;
            if (held->plain.empty() && held->withPictures.empty())
                held.reset();
        }
        void clear() { held.reset(); }

    private:
        struct Texts {
            std::u32string plain;
            std::u32string withPictures;
        };
        static const std::u32string& emptyText();
        std::unique_ptr<Texts> held;
    };

    // The paragraph's own tab stops: no heap at all while there is none, which is so for most paragraphs.
    // Reads as the list itself; a change goes through edit(), or takes a whole list.
    class TabStopList {
    public:
        using Stops = std::vector<std::shared_ptr<FTTabStop>>;

        TabStopList() = default;
        TabStopList(const TabStopList& other) { *this = other.list(); }
        TabStopList& operator=(const TabStopList& other)
        {
            if (this != &other)
                *this = other.list();
            return *this;
        }
        TabStopList& operator=(Stops value)
        {
            if (value.empty())
                held.reset();
            else if (held)
                *held = std::move(value);
            else
                held = std::make_unique<Stops>(std::move(value));
            return *this;
        }
        operator const Stops&() const { return list(); }
        const Stops& list() const { return held ? *held : emptyList(); }
        // The list to change, made on first use.
        Stops& edit()
        {
            if (!held)
                held = std::make_unique<Stops>();
            return *held;
        }

        bool empty() const { return !held || held->empty(); }
        size_t size() const { return held ? held->size() : 0; }
        const std::shared_ptr<FTTabStop>& operator[](size_t index) const { return (*held)[index]; }
        const std::shared_ptr<FTTabStop>& front() const { return held->front(); }
        const std::shared_ptr<FTTabStop>& back() const { return held->back(); }
        Stops::const_iterator begin() const { return list().begin(); }
        Stops::const_iterator end() const { return list().end(); }
        void push_back(std::shared_ptr<FTTabStop> stop) { edit().push_back(std::move(stop)); }
        void clear() { held.reset(); }
        friend bool operator==(const TabStopList& a, const Stops& b) { return a.list() == b; }

    private:
        static const Stops& emptyList();
        std::unique_ptr<Stops> held;
    };

    // Positions, indexes and counts are held in 32 bits (the items' positions are), read as 64-bit numbers.
    int32_t absoluteIndex = 0;           // index in the document's paragraph list
    int32_t characterInsertionPoint = 0; // composition hint; -1 composes every line
    int32_t id = 0;
    int32_t wordCountCache = -1;
    double afterParagraphSpaceCache = -1; // points; -1 while not computed
    double beforeParagraphSpaceCache = -1;
    TextCache currentTexts;              // getText(false) and getText(true); empty while not computed
    double height = -1;
    ItemList items;                      // invariant: every item's owner (getParagraph) is this paragraph
    int64_t length = -1;                 // sum of the items' lengths; -1 while not computed
    double singleLineWidth = -1;         // below 0 while not computed
    TabStopList tabStops;
    double wrapWidthCache = -1;
    // The flags side by side, so that they share one word.
    bool addDefaultTabStops = true; // the document's default stops must be merged in before use
    bool dirty = false;                  // must be composed again
    bool positionsChanged = false;       // the items' stored positions are stale
    bool selected = false;
    bool selectPilcrow = false;
    bool spellingDirty = false;
    bool textAdopted = false;            // runs came in or were joined since their texts were last gathered

protected:
    // The display width, cut to whole pixels, of the nearest tab before the item, looking back over empty
    // runs, markers and pictures; 0 when text or the list's start comes first.
    int64_t isPreviousItemTab(int64_t index);

    // The paragraph attributes, only read: a change goes through setAttributes.
    const FTUtilities::ParagraphAttributes& pa() const;
    // Makes `value` the paragraph's attributes. Records are never changed once made: paragraphs of equal
    // attributes share the one record of their document's table (see FTDocument::shareParagraphAttributes).
    void setAttributes(const FTUtilities::ParagraphAttributes& value);
    // Sets one field of the attributes (defined where the record is complete, FTParagraph.cpp).
    template <class T>
    void editAttribute(T FTUtilities::ParagraphAttributes::*field, std::type_identity_t<T> value);

private:
    // Constructor steps shared by both forms: attributes, control, index, id and one new empty run.
    void initialise(FTControl* parent, int64_t absoluteIndex);
    // The document's paragraph style of that id (its default style when none has it); none without either.
    FTParagraphStyle* findParagraphStyle(int64_t styleId);
    // An empty run with a new id, in the character look the paragraph's named style defines.
    std::shared_ptr<FTStyleRun> newStyledRun();
    std::shared_ptr<FTStyleRun> newPlainRun();
    // (index, offset) of the item holding the position, zero-length items never matching; (0, 0) for
    // positions below 1, (-1, -1) when no item holds it.
    void findRunItem(int64_t position, int64_t& index, int64_t& offset);
    // Puts an item into the list at `index` (appends past the end) and makes this paragraph its owner.
    void placeItem(int64_t index, const std::shared_ptr<FTObject>& item);
    // Replaces the item at `index` and makes this paragraph the new item's owner.
    void replaceItem(int64_t index, const std::shared_ptr<FTObject>& item);
    void removeItem(int64_t index);
    // Keeps items from..to − 1 alive until the next composition, as they leave the list: the composed lines
    // name items without holding a share, and may be read between an edit and the next composition.
    void retireItems(int64_t from, int64_t to);
    bool pastEnd(int64_t index) const { return index >= int64_t(items.size()); }

    std::shared_ptr<const FTUtilities::ParagraphAttributes> attributes; // never none

    // Composition into lines and line geometry
    //
    // Widths and heights are points at scale 1 unless an operation takes a scale; tab-stop positions and
    // attributes are inches. Invariant of the composed lines: they cover the paragraph in order without gap
    // or overlap, line k starting at position 1 + the total length of lines 0..k − 1, each holding at least
    // one character unless it is the one line of a paragraph without content.
public:
    // The next line from the 1-based `position`, which advances past it; none at the paragraph's end or
    // for a width of 0 or less. In single view the whole paragraph, with the position left alone.
    virtual std::shared_ptr<FTLine> parseLine(int64_t& position, double width, bool isFirst);
    // The last place from the start that fits `width`: pictures stay whole, a text run always gives one
    // character, a tab that overflows stays.
    virtual void findEndPosition(int64_t startItem, int64_t startOffset, int64_t& endItem, int64_t& endOffset,
                                 double width);
    // Moves a line's end to a break at a space, by the alignment.
    virtual void trimEndPosition(int64_t startItem, int64_t startOffset, int64_t& endItem, int64_t& endOffset);
    // A new line numbered from `position` naming the parts of the items start..end in that range.
    virtual std::shared_ptr<FTLine> getSubRun(int64_t position, int64_t startItem, int64_t startOffset,
                                              int64_t endItem, int64_t endOffset);
    // Below code 33 (space, tab, control characters, the picture character) or empty.
    static bool isSpace(const std::u32string& character);
    virtual double getFirstLineWidth(double scale);
    virtual double getWrapWidth();
    virtual double getSingleLineWidth();
    virtual double getFirstIndentWidth(double scale);
    // Where line `index` starts right of the text area's left edge, in whole points at `scale`: the first
    // indent on the paragraph's first left-aligned line (the line adds it when drawn), the centring or
    // right-aligning shift otherwise (a centred line wider than the wrap width starts at the edge). Drawing,
    // hit testing and caret placement all take a line's start from here.
    virtual double getLineStart(int64_t index, double scale);
    virtual double getLeftMarginWidth();
    virtual double getRightMarginWidth();
    virtual double getBeforeParagraphSpaceLength();
    virtual double getAfterParagraphSpaceLength();

    // Breaks a dirty paragraph into lines again, from one line before the compose hint's line.
    virtual void composeLines();
    // Spaces before and after plus every line's height at scale 1.0.
    virtual void computeHeight();
    // Keeps lines 0..n; below −1 counts as −1 (none kept).
    virtual void clearLines(int64_t n);
    // Detaches every piece on page fromPage or later; −1 detaches all.
    virtual void clearProxies(int64_t fromPage);
    virtual void addFullProxy(int64_t page, double composePosition);
    virtual void addPartialProxy(int64_t page, int64_t lineStart, int64_t lineEnd, double composePosition);
    // Removes the first piece with that id; nothing when none has it.
    virtual void removeProxy(int64_t proxyId);
    // Fits pictures larger than the usable page area into it, proportions kept.
    virtual void checkPictureSizes();

    // Own stops in ascending position; the document's default stops follow the last own stop once merged.
    virtual void addTabStop(FTTabStop::TabStopType type, double position, FTTab::Tab_Leader_Type leader);
    virtual void clearTabStops();
    // Merges the document's default stops behind the own ones when due; the list itself.
    virtual std::vector<std::shared_ptr<FTTabStop>>& getTabStops();
    // The same merge, read only: a paragraph with no stop, own or default, gets no list for it.
    const std::vector<std::shared_ptr<FTTabStop>>& mergedTabStops();
    // The first stop strictly right of x (points), in inches; the document's margin width when none is.
    virtual double findTabStop(double x);
    virtual FTTab::Tab_Leader_Type findTabStopLeader(double x);
    // Gives each tab from the start item to the paragraph's end its stop and leader, x measured from the
    // start item as the line's start.
    virtual void populateTabs(int64_t startItem, int64_t startOffset);
    // Takes the list; handed the paragraph's own list it keeps it.
    virtual void SetTabStops(const std::vector<std::shared_ptr<FTTabStop>>& stops);
    // Default stops every `interval` inches across the page; an interval of 0 or less changes nothing.
    virtual void SetDefaultTabStops(double interval);

    virtual int64_t getLineCount() const { return int64_t(lines.size()); }
    // None outside 0..last index.
    virtual std::shared_ptr<FTLine> getLine(int64_t index) const;
    // Lengths of lines first..last; 0 when last < first. OutOfBoundsException for an index outside.
    virtual int64_t getLineLength(int64_t first, int64_t last);
    // The line holding the 0-based caret offset; with `bias` an offset at a wrap point names the next line.
    virtual void findLine(int64_t startLine, int64_t offset, bool bias, int64_t& lineIndex, int64_t& offsetInLine);
    virtual int64_t getInsertionLine(int64_t offset, bool bias, int64_t& offsetInLine);
    // The offset's x within its line at the display scale, in whole pixels.
    virtual int64_t getCaretOffset(int64_t offset, bool bias);
    virtual int64_t findOffsetInLine(int64_t lineIndex, int64_t x, double scale);
    // From the baseline of line first − 1 to that of line last at the display scale; a line before the
    // first counts no descent.
    virtual double getBaseLineOffset(int64_t first, int64_t last);
    virtual double getHeight(bool includeBefore);
    virtual double getHeight(bool includeBefore, int64_t first, int64_t last, double scale);
    virtual void trimLines();
    virtual void notifyChangeScale();
    virtual QString dumpLines();

    // The composed lines, held by value in one block: a line is a plain record, not an object of its own.
    // Each answers as a std::shared_ptr<FTLine> sharing that block, so a line held across a composition stays a
    // valid object: changing the list while one of its lines is held gives the list a new block, the holder
    // keeps the old one (a line moved out of it is left without pieces).
    class LineList {
    public:
        LineList() = default;
        // Two lists never share a block: a change to one would empty the other's lines.
        LineList(const LineList&) = delete;
        LineList& operator=(const LineList&) = delete;
        // Element `index` of `list`, as operator[] answers it.
        static std::shared_ptr<FTLine> lineAt(const LineList* list, size_t index) { return (*list)[index]; }
        using iterator = IndexIterator<const LineList, &LineList::lineAt>;

        size_t size() const;
        bool empty() const { return size() == 0; }
        // Null outside 0..size − 1.
        std::shared_ptr<FTLine> operator[](size_t index) const;
        std::shared_ptr<FTLine> front() const { return (*this)[0]; }
        std::shared_ptr<FTLine> back() const { return (*this)[size() - 1]; }
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, size()}; }
        // The line itself, without taking a share (index within 0..size − 1).
        FTLine& at(size_t index) const;
        // Appends the line (moved in) and answers it where it now stands.
        FTLine& push_back(FTLine&& line);
        // Keeps the first `count` lines.
        void truncate(size_t count);
        // The block keeps no room beyond its lines.
        void shrink_to_fit();
        // Lets go of every line and of the block.
        void clear();

    private:
        struct Block;
        std::shared_ptr<Block> block;
        // The block to change: one no reader holds.
        Block& own();
    };

    LineList lines;

    // A paragraph's pieces: one in place (most paragraphs lie on one page, and normal view has one page),
    // more in a block of their own.
    class ProxyList {
    public:
        using Piece = std::shared_ptr<FTParagraphProxy>;
        using const_iterator = const Piece*;
        using const_reverse_iterator = std::reverse_iterator<const Piece*>;

        ProxyList() = default;
        ProxyList(const ProxyList& other) { *this = other; }
        ProxyList& operator=(const ProxyList& other)
        {
            if (this == &other)
                return *this;
            if (other.many)
                many = std::make_unique<std::vector<Piece>>(*other.many);
            else
                many.reset();
            one = other.one;
            return *this;
        }

        size_t size() const { return many ? many->size() : (one ? 1 : 0); }
        bool empty() const { return size() == 0; }
        const Piece& operator[](size_t index) const { return begin()[index]; }
        const Piece& front() const { return *begin(); }
        const Piece& back() const { return end()[-1]; }
        const_iterator begin() const { return many ? many->data() : &one; }
        const_iterator end() const { return begin() + size(); }
        const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
        const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

        void push_back(Piece piece)
        {
            // The place holds a piece, never none, so that its state alone gives the count.
            if (!many && !one && piece) {
                one = std::move(piece);
                return;
            }
            if (!many) {
                many = std::make_unique<std::vector<Piece>>();
                if (one)
                    many->push_back(std::move(one));
                one.reset();
            }
            many->push_back(std::move(piece));
        }
        void erase(const_iterator at)
        {
            if (many)
                many->erase(many->begin() + (at - many->data()));
            else
                one.reset();
        }
        void clear()
        {
            many.reset();
            one.reset();
        }

    private:
        Piece one; // the one piece while `many` is none; none for an empty list
        std::unique_ptr<std::vector<Piece>> many;
    };
    ProxyList proxies; // in page order

private:
    // One character per position, a tab as code 9 and a picture as code 0, built afresh: markers and
    // runs whose count differs from their text must not shift the positions.
    std::u32string layoutText();
    // Character k (0-based) of the item as layoutText() holds it, read without copying the item's text.
    static char32_t layoutCharacter(FTObject& item, int64_t k);
    // What parseLine and getSubRun answer, as the line record composition moves into `lines`.
    std::optional<FTLine> breakLine(int64_t& position, double width);
    FTLine subRun(int64_t position, int64_t startItem, int64_t startOffset, int64_t endItem, int64_t endOffset);
    // Composition memory: lets go of the runs' whole-text measurements once the lines are composed.
    void dropWholeMeasurements();
    // The items an edit took out of the list since the last composition (see retireItems): a line holds no
    // share of the items it shows, and the lines made of them stand until the next composition.
    ItemList retiredItems;
    // What breaking one line leaves for the next while composeLines() runs, so that a paragraph of very
    // many items is not walked from its first item for every line: the item the last line ended in, an
    // item with the total length of the items before it, and the last tab item (−1 none, −2 not known).
    struct BreakHints {
        bool active = false; // set by composeLines() only
        int64_t item = -1;
        int64_t baseItem = 0;
        int64_t base = 0;
        int64_t lastTab = -2;
    };
    BreakHints breakHints;

    // Page pieces, selection, picture resize and caret geometry
public:
    virtual int64_t getProxyItemCount() const { return int64_t(proxies.size()); }
    // OutOfBoundsException outside 0..count − 1.
    virtual std::shared_ptr<FTParagraphProxy> getProxyItem(int64_t index);
    // The first piece with that id; none when no piece has it.
    virtual std::shared_ptr<FTParagraphProxy> getProxyById(int64_t proxyId);
    virtual bool hasPageProxy(int64_t page);
    // The page of the first or last piece; OutOfBoundsException without pieces.
    virtual int64_t getFirstProxyPage();
    virtual int64_t getLastProxyPage();
    // Whether a piece begins with the line of that id.
    virtual bool hasLineId(int64_t lineId);
    // The lines of the next piece that fit availableHeight (scale 1.0, whole points, a sum equal to the
    // height does not fit): false when no line is left or the first remaining one does not fit.
    virtual bool getProxyLines(int64_t availableHeight, int64_t& start, int64_t& end, bool clearFirst);
    // A new piece (not added to the list) for the lines from startLine that fit availableHeight display
    // pixels; a last line of −1 when every line fits. None before the paragraph has a piece.
    virtual std::shared_ptr<FTParagraphProxy> getProxy(int64_t startLine, int64_t availableHeight,
                                                       bool countSpaceBefore, double composePosition);

    // Selection queries, read from the document's current range at every call.
    virtual bool hasSelection();
    // The offset where the selected part starts; the length when no item is selected.
    virtual int64_t getSelectionStartOffset();
    // The offset where the selected part ends; 0 when no item is selected.
    virtual int64_t getSelectionEndOffset();
    virtual bool isFirstPositionSelected();
    virtual bool isLastPositionSelected();
    virtual bool isAllSelected();

    // The first picture in resize mode; none when no picture is.
    virtual std::shared_ptr<FTPicture> hasResizeModePicture();
    // Takes every flagged picture out of resize mode.
    virtual void deselectResizePictures();

    // Caret geometry: from the piece starting at `startLine`, the caret's x offset within the lines, its
    // baseline offset y from the piece's first line, and the text's ascent and descent at the caret, all in
    // display pixels. x and y come in as the caller's values; nothing is set without lines.
    virtual void getInsertionPoint(int64_t startLine, FTInsertionPoint* caret, double& x, double& y, double& ascent,
                                   double& descent);
};
