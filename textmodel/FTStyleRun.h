// A run of text of one character look: its characters, its face and size, its named style and the
// caches that make measuring it cheap.
#pragma once

#include "FTObject.h"
#include "RunText.h"
#include "TextMetrics.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class FTCharacterStyle;

// Positions inside a run are 1-based; insertText and deleteText take paragraph positions.
class FTStyleRun : public FTObject {
public:
    FTStyleRun() = default;
    // An empty run; a new identifier when `newId` is set.
    FTStyleRun(FTControl* control, bool newId);
    // A run holding `text`; `count` is its length, or below 0 to count the characters.
    FTStyleRun(FTControl* control, const std::u32string& text, bool newId, int64_t count);
    // A run read from an item element: the common attributes, then the run's own.
    FTStyleRun(FTControl* control, const XmlAttributeList& attributes, bool newId);
    FTStyleRun(FTControl* control, const XmlElement& element, bool newId);

    // --- face and size ---

    // The stored face; the first read of a run without one fixes the control's default ("Arial").
    QString font();
    // Stores the face as the control cleans it: trimmed, and "Arial" for "", "System" and "SmallSystem".
    void setFont(const QString& value);
    // The stored size in points; the first read of a run without one fixes the control's default size.
    int64_t fontSize();
    // A size above 0 is stored, anything else stores the control's default; then the caches are reset.
    void setFontSize(int64_t points);
    virtual int64_t getFontSize() { return fontSize(); }

    // --- identity and text ---

    // A new run of the same control carrying this one's identifier, item fields, look, text and measured
    // height and ascent, with its own copy of the saved look; not saved, no tail cache.
    std::shared_ptr<FTBase> clone() override;
    // What clone() followed by deleteRight(keep) and deleteLeft(from) gives (keep below 0 and from 0 skip
    // their step), without ever copying the characters that are cut off: how a line takes its part of a run.
    std::shared_ptr<FTStyleRun> clonePart(int64_t keep, int64_t from);
    // A new run showing characters first..first + count − 1 of this one, as a line shows its part of the run
    // (the whole run's clone when they are all of it); only those characters are copied.
    std::shared_ptr<FTStyleRun> clonePiece(int64_t first, int64_t count);
    // The stored characters, for reading one at a time without copying them.
    const RunText& textData() const { return text; }
    // Moves the texts of `runs` (a paragraph's, in order) into one store of exactly their size when they lie
    // in more than one store and `adopted` is set (runs came in), or when more stores than one per 32 units
    // of text hold them. When their stores hold over twice their text and 64 units more (holes left by
    // edits), the same, except that a run alone in a store of at most twice its text keeps it. What each
    // run reads stays the same.
    static void gatherTexts(const std::vector<FTStyleRun*>& runs, bool adopted);
    int64_t getLength() override { return length; }
    // Moving the run drops the insertion tail cache: it is only valid at the place it was cut.
    void setPosition(int64_t start) override;
    void reset() override;
    // Stores the text; `count` below 0 counts its characters. Clears the caches, the tail cache and the
    // saved state.
    virtual void setText(const std::u32string& value, int64_t count);
    std::u32string getText(bool flag) override;
    // Characters first..last, both included, clipped to the text.
    std::u32string getText(int64_t first, int64_t last) override;
    // The same characters as UTF-16, for measuring.
    QString getTextUtf16(int64_t first, int64_t last) const;
    // The character at a run position; "" outside the text.
    std::u32string getCharacter(int64_t position) override;
    // Inserts at a paragraph offset (startPosition − 1 inserts at the front); typing at one place reuses
    // the tail cut by the previous insertion there.
    void insertText(int64_t offset, const std::u32string& value) override;
    virtual void appendText(const std::u32string& value);
    // Keeps the characters from position n on (n = 1 changes nothing); nothing for n ≤ 0 or an empty run.
    void deleteLeft(int64_t n) override;
    // Keeps the first n characters; nothing for an empty run or one shorter than n.
    void deleteRight(int64_t n) override;
    // Removes the characters first..last.
    void deleteMid(int64_t first, int64_t last) override;
    // Removes the character at a paragraph position.
    void deleteText(int64_t position) override;
    virtual void removeLineEndings();
    virtual void changeToLowerCase();
    virtual void changeToUpperCase();
    // Title-cases `preceding` followed by the text as one text and keeps the run's part of it.
    virtual void changeToTitleCase(const std::u32string& preceding);
    // The pieces between tab characters as clones of this run, with a new tab between each two.
    virtual std::vector<std::shared_ptr<FTObject>> splitOnTabs();

    // With `flag`, empty when it has no characters; without, also when it holds only white space.
    bool isEmpty(bool flag) override;
    virtual bool isHyperlink() const { return !HyperLink().isEmpty(); }
    bool isMonolithic() override { return false; }
    virtual bool isSaved() const { return saveRun; }
    virtual void setSaveState(bool value) { saveRun = value; }

    // --- look ---

    virtual void changeFont(const QString& face);
    virtual void changeSize(int64_t points);
    virtual void makeFontBigger();
    virtual void makeFontSmaller();
    // Stores the spacing only; the caches are kept.
    virtual void changeCharacterSpacing(int64_t value) { setCharacterSpacing(value); }
    virtual void changeMisspelledWord(bool value) { misspelled = value; }
    // The item codes, plus 0 plain (not bold or italic, no spacing, normal level), 1 bold, 2 italic,
    // 5 superscript and 6 subscript (0.66 of the size recorded when the run left normal level); then reset.
    void changeStyle(int64_t code, bool value) override;
    virtual int64_t getCharacterStyle() const { return characterStyle(); }
    // A non-zero id saves the run's own look and applies the document's style of that id; 0 switches the
    // background off and restores the saved look.
    virtual void changeCharacterStyle(int64_t id);
    virtual void saveDefaultCharacterStyle();
    // Takes every attribute the style defines (a paragraph style's background excepted); then reset.
    void updateWithStyle(FTCharacterStyle* style) override;
    // Defines on `style` the run's bold, spacing, face, size, italic, text colour, shown background,
    // underline, strike-through and script level.
    virtual void copyStyleData(FTCharacterStyle* style);
    // Gives `target` this run's look, link and shadow; its text, mark, background and named style stay.
    virtual void copyStyleData(FTStyleRun* target);
    // Takes the RTF reader's character state: look, named style id, link and shadow; a script level reduces
    // the size to 0.66 of the state's; then the item part.
    void copyStyleData(RTFStyleAttributes* attributes) override;

    // --- measuring (display pixels at the given scale; points at 1.0) ---

    // Empties the measurement caches when the scale differs from the one they hold.
    virtual void checkScale(double scale);
    // The width of characters start..end, cached per (start, end) for the caches' scale.
    double lookupWidth(int64_t start, int64_t end, double scale);
    // The ascent and descent of the run's full (unreduced) size, for the script-level shift.
    double getOriginalAscent(double scale);
    double getOriginalDescent(double scale);
    // How far raised or lowered text is drawn from the line's baseline, in whole points at `scale`: 0.3 of
    // the original ascent up for superscript, 0.7 of the original descent down for subscript, else 0.
    double scriptShift(double scale);
    // The run's look at its original size.
    TextMetrics::Font originalFont();
    // The last position from `start` whose characters fit in `available` points, extended over the spaces
    // after it; never below `start`.
    int64_t seekEndPosition(int64_t start, int64_t available) override;
    // Paints characters first..first + count − 1 at (x, baseline y) as the run paints its own text, when
    // nothing else of the run shows with them: no mark, misspelling, shadow or link, and no underline or
    // strike-through unless `withoutLines`. False, painting nothing, otherwise.
    bool paintPlainPart(Graphics* g, int64_t x, int64_t y, int64_t first, int64_t count, bool withoutLines,
                        bool printing, double scale);
    // The misspelling line one pixel below the baseline, on screen only.
    virtual void drawMispelledIndicator(Graphics* g, int64_t x, int64_t y, bool printing, double scale);

    // Measures the run's text whole for `scale` (unless it already is), so that the width of every part of it
    // is answered without measuring: composition does this before breaking a paragraph's lines, and lets go
    // of it after with dropWholeMeasurement(). Without it widths are measured part by part.
    void measureWhole(double scale);
    void dropWholeMeasurement();
    // At most this many widths are cached until the next reset.
    static constexpr size_t kWidthCacheLimit = 21;

    // --- RTF and diagnostics ---

    // One group: named style, face, size, bold, spacing, italic, script level at the full size, link, the
    // common item state, then the text.
    using FTObject::getRTF;
    void getRTF(RTFWriter* writer) override;
    // Appends 14 lines describing the run.
    void dump(std::vector<QString>& lines) override;
    // 13 lines "label this-value other-value", one per attribute, joined by line feeds.
    virtual QString findDifference(FTStyleRun* other);

    // --- comparison ---

    // The merge test: the two runs look alike (text, named style and whether a background shows aside).
    virtual bool isSameStyle(FTStyleRun* other);
    // Another run that looks alike and holds the same text, ignoring case.
    bool isSame(FTObject* other) override;
    // The run has every value that the style defines.
    virtual bool isSameCharacterStyle(FTCharacterStyle* style);

    // --- fields ---

    bool bold() const { return look().bold; }
    void setBold(bool value) { setLook(&FTLook::bold, value); }
    // Handed unchanged to the metrics and the drawing context.
    int64_t characterSpacing() const { return look().characterSpacing; }
    void setCharacterSpacing(int64_t value) { setLook(&FTLook::characterSpacing, value); }
    // Id of the applied named style; 0 none.
    int64_t characterStyle() const { return look().characterStyle; }
    void setCharacterStyle(int64_t value) { setLook(&FTLook::characterStyle, value); }
    bool italic() const { return look().italic; }
    void setItalic(bool value) { setLook(&FTLook::italic, value); }
    // The size before a script level reduced it.
    double originalFontSize() const { return look().originalFontSize; }
    void setOriginalFontSize(double value) { setLook(&FTLook::originalFontSize, value); }
    // 0 normal, above 0 superscript, below 0 subscript.
    int64_t scriptLevel() const { return look().scriptLevel; }
    void setScriptLevel(int64_t value) { setLook(&FTLook::scriptLevel, value); }

    // Declared first, it takes room the item part leaves free (and so does the saved flag after it).
    bool misspelled = false;

protected:
    bool saveRun = false;
    // The count the last text operation set; may differ from text.size(). Below 2^31, as positions are.
    int32_t length = 0;
    void setLength(int64_t count) { length = narrow(count); }

public:
    // The run's own look, saved while a named style is applied; none otherwise.
    const std::shared_ptr<FTCharacterStyle>& defaultCharacterStyle() const;
    void setDefaultCharacterStyle(std::shared_ptr<FTCharacterStyle> style);

protected:
    double Ascent(double scale) override;
    double Height(double scale) override;
    double Width(double scale, double x) override;
    double PartialWidth(int64_t start, int64_t end, double scale, double x) override;
    void ScaleChanged() override { reset(); }
    // The item background, then the selection background.
    void PaintBackground(Graphics* g, int64_t x, int64_t top, int64_t left, int64_t right, double topD,
                         double lineHeight, bool printing, double scale) override;
    // Mark, misspelling mark, soft shadow, text and line decorations, at the script-level baseline.
    void PaintForeground(Graphics* g, int64_t x, int64_t y, int64_t left, int64_t right, double beforeSpace,
                         double afterSpace, bool printing, double scale) override;
    // The colour the text is painted in: opacity, link colour and the document's default colour applied.
    Color paintColor();
    // The baseline of raised or lowered text drawn on a line whose baseline is y, at scale s.
    int64_t shiftedBaseline(int64_t y, double s);
    // Sets the drawing context's face, style, spacing, colour and size to the run's at scale s.
    void prepareText(Graphics* g, double s);
    void paintShadow(Graphics* g, int64_t x, int64_t y, double width, double scale);

    RunText text;
    // The run's part of the rare block, which few runs hold: the run's text after the last insertion point
    // at `tailOffset`, kept while the run has not moved and its text is the head before the offset followed
    // by this tail (made by the first insertion), and the saved look.
    struct RunRare : ObjectRare {
        std::unique_ptr<Rare> clone() const override { return std::make_unique<RunRare>(*this); }
        bool idle() const override { return ObjectRare::idle() && !tailKept && !savedLook; }
        void takeOver(Rare& smaller) override;

        RunText tail;
        int64_t tailOffset = -1;
        bool tailKept = false;
        std::shared_ptr<FTCharacterStyle> savedLook;
    };
    std::unique_ptr<Rare> makeRare() const override { return std::make_unique<RunRare>(); }
    // The run's part of the block; none while the run holds no block of its kind.
    RunRare* runRare() const { return dynamic_cast<RunRare*>(rareBlock()); }
    RunRare& rareFields() { return rareBlockOf<RunRare>(); }
    // Lets go of the typing tail (and of the rare fields when nothing else is held there).
    void dropTypingTail();

    // The text measured whole by measureWhole(), shared with the copies lines make of the run (their text is
    // a part of this one: their first character is character `offset` of it). A change of the text and
    // reset() drop it; a change of the look makes it unused, as it no longer matches.
    struct MeasuredText {
        std::shared_ptr<const TextMetrics> metrics;
        TextMetrics::Font font;
        TextMetrics::Pieces pieces;
        bool exact = false; // false: the metrics measure this text piece by piece only
    };
    // What measuring the run has found for one scale. Held apart and made by the first measurement, so that
    // a run that has never been measured (a document before layout) carries none of it.
    struct Measurements {
        double scale = 0.0;   // the scale every value below is for
        double ascent = -1.0; // below 0: not measured
        double height = -1.0;
        // (start << 32) + end and the width; a few entries searched in order take far less room than a
        // hash table. `widthCount` entries in room for `widthRoom`, made by the first width cached.
        std::unique_ptr<std::pair<int64_t, double>[]> widths;
        std::shared_ptr<const MeasuredText> whole;
        // Where the run's text starts in the whole text: a character index, below 2^31 as positions are.
        uint32_t wholeOffset = 0;
        uint8_t widthCount = 0;
        uint8_t widthRoom = 0;

        // The cached width for `key`, or none.
        const double* findWidth(int64_t key) const;
        // Caches a width while fewer than kWidthCacheLimit are held.
        void addWidth(int64_t key, double width);
    };
    std::unique_ptr<Measurements> measurements;
    // The measurements for `scale` (checkScale first), made when the run has none.
    Measurements& measuredAt(double scale);
    // The whole text's measurement and where this run's text starts in it; none when the run has none.
    std::shared_ptr<const MeasuredText> wholeMeasurement() const
    {
        return measurements ? measurements->whole : nullptr;
    }
    size_t wholeOffset() const { return measurements ? measurements->wholeOffset : 0; }

    // The width of characters start..end (clipped to the text, at least one left) from the whole text's
    // measurement; false when there is none for the run's look at this scale, or it cannot answer.
    bool measuredWidth(int64_t start, int64_t end, double scale, double& width);
    // A copy holding characters [partStart, partStart + partSize) of the text, with the given count; `cut`
    // drops the measured height and ascent, as cutting does.
    std::shared_ptr<FTStyleRun> copyWithText(size_t partStart, size_t partSize, int64_t count, bool cut,
                                             size_t offset);
    // Stores the text as setText does.
    void storeText(RunText&& value, int64_t count);
    // What setText does after storing the text, for a text edited where it lies.
    void textChanged(int64_t count);

public:
    // --- item XML ---

    // Appends an "FTStyleRun" element: the common attributes, then the run's own.
    void getXML(XmlDocument* xmlDoc, XmlElement* parent) override;
    // The run's own attributes in writer order, "cs" to "t"; the face and size as font and fontSize report
    // them, the text as Base64 of its UTF-8 bytes.
    virtual XmlAttributes xmlRunAttributes();

private:
    void readRunXML(const XmlValue& value);
};
