// Shared helpers and records of the formatted-text model: identifiers, lengths, XML text forms, words, files.
#pragma once

#include "Color.h"
#include "FTParagraph.h"
#include "TextMetrics.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class FTStyleRun;

namespace FTUtilities {

// The attributes of one paragraph, kept whole by paragraphs and undo items.
struct ParagraphAttributes {
    FTParagraph::Alignment_Type alignment = FTParagraph::Alignment_Type::None;
    double lineSpacing = 0;
    int64_t paragraphStyle = 0; // identifier of the paragraph's named style
    double afterSpace = 0;      // this and the lengths below in inches
    double beforeSpace = 0;
    double firstIndent = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    Color backgroundColor;
    bool pageBreak = false;

    bool operator==(const ParagraphAttributes&) const = default;
    // Equal in every value, numbers compared by their bits (so 0 and -0 stay apart).
    bool sameAs(const ParagraphAttributes& other) const;
    size_t hash() const;
    // The record of a paragraph that has its initial values, shared by every such paragraph.
    static const std::shared_ptr<const ParagraphAttributes>& initialRecord();
};

// The attribute records in use in one document: paragraphs of equal attributes share one record, which no
// one changes once made. A paragraph's attributes cost it a pointer, not a record of its own.
class ParagraphAttributesTable {
public:
    // The table's record equal to `value`, added when there is none.
    std::shared_ptr<const ParagraphAttributes> share(const ParagraphAttributes& value);
    size_t size() const { return entries.size(); }

private:
    using Entry = std::shared_ptr<const ParagraphAttributes>;
    struct Hash {
        using is_transparent = void;
        size_t operator()(const Entry& e) const { return e->hash(); }
        size_t operator()(const ParagraphAttributes& a) const { return a.hash(); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const Entry& a, const Entry& b) const { return a->sameAs(*b); }
        bool operator()(const ParagraphAttributes& a, const Entry& b) const { return a.sameAs(*b); }
        bool operator()(const Entry& a, const ParagraphAttributes& b) const { return a->sameAs(b); }
    };
    // Drops the records no paragraph holds any more.
    void prune();

    std::unordered_set<Entry, Hash, Equal> entries;
    size_t pruneAt = 64;
};

// A set of indexes from 0 up, one bit each: what a document keeps of its paragraphs that need layout.
class IndexSet {
public:
    // A negative index names nothing and is not kept.
    void insert(int64_t index);
    void erase(int64_t index);
    bool contains(int64_t index) const;
    void clear();
    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    // Every index once, ascending.
    std::vector<int64_t> keys() const;

private:
    std::vector<uint64_t> words;
    size_t count = 0;
};

// The page size of a document, inches.
struct DocumentMargins {
    double pageWidth = 0;
    double pageHeight = 0;

    bool operator==(const DocumentMargins&) const = default;
};

// The four page margins, inches; top and bottom come first.
struct DisplayMargins {
    double topMargin = 0;
    double bottomMargin = 0;
    double leftMargin = 0;
    double rightMargin = 0;

    bool operator==(const DisplayMargins&) const = default;
};

// Corrections added to the margins when printing, inches; left and right come first.
struct PrintMarginOffset {
    double leftOffset = 0;
    double rightOffset = 0;
    double topOffset = 0;
    double bottomOffset = 0;

    bool operator==(const PrintMarginOffset&) const = default;
};

// A one-entry cache of a double keyed by a scale; key 0 means empty.
struct DoubleCache {
    float key = 0;
    double value = 0;

    bool operator==(const DoubleCache&) const = default;
};

// The saved automatic-enabling flags of six Edit menu items.
struct AutoEnableData {
    bool undoEnabled = false;
    bool redoEnabled = false;
    bool cutEnabled = false;
    bool copyEnabled = false;
    bool pasteEnabled = false;
    bool clearEnabled = false;

    bool operator==(const AutoEnableData&) const = default;
};

// The last identifier handed out. Atomic, because the prompter's loading thread builds objects too.
extern std::atomic<int64_t> nextID;

// 1, 2, ... 2147483647, then 1 again; one counter for every kind of model object.
int64_t getNewID();

// (length × unitsPerInch) × scale, not rounded: inches to points (72) or display pixels.
double getScaledLength(double length, double scale, double unitsPerInch);

QString booleanToString(bool value);
// True only for "true" in any letter case.
bool stringToBoolean(const QString& text);
// "R G B" in decimal; the transparency is not written.
QString colorToString(const Color& color);
// Reads "R G B" (missing or non-numeric fields read 0) as an opaque colour; an empty first field
// (the empty text, or one starting with a space) gives `defaultColor` unchanged.
Color stringToColor(const QString& text, const Color& defaultColor);

// Whether the first character is a word divider: codes 0–47 except the apostrophe, 58–64, 91–96, 123–127.
bool isWordDivider(const std::u32string& character);
bool isWordDivider(char32_t c);
// The 1-based position of the end of the word at `start`: the position before the first divider going
// forward (the text's length when none), or after the first divider going backward (1 when none).
int64_t findEndOfWord(const std::u32string& text, int64_t start, bool forward);
// The subscript command makes subscript normal and anything else −1; the superscript command mirrors it.
int64_t flipScriptLevel(int64_t level, bool subscript);

// Text entering a document: every line end becomes CR, and every control character other than tab and CR
// is removed.
std::u32string prepareText(const std::u32string& text);

// The characters after the last "." of a name; "" when there is none.
QString getSuffix(const QString& name);
// The extension of an existing file (`path` "" stands for no file); "" otherwise.
QString ExtractExtension(const QString& path);
// Whether an existing file's extension is one of png, jpeg, jpg, gif, tiff (any letter case).
bool isPictureFile(const QString& path);
// Whether an existing file's extension is one of txt, text, rtf, html, htm (any letter case).
bool isTextfile(const QString& path);
// Reads a whole text file as UTF-8 into `text`; false for no file ("" path). Throws IOException when the
// file cannot be read, leaving `text` unchanged.
bool readTextFile(const QString& path, QString& text);

// Font metrics of the model, measured with the current text metrics through a scratch font that keeps
// the settings a measurement leaves unchanged (each thread has its own).
// The ascent at round(size × scale) points, plain (not bold, not italic), cut to a whole number.
int64_t getStringAscent(const QString& fontName, int64_t size, double scale);
// The line height at `size` points with the bold and italic left by the last measurement, times the
// scale, cut to a whole number.
int64_t getStringHeight(const QString& fontName, int64_t size, double scale);

// A run's ascent at its size and look, times the scale, cut to a whole number.
int64_t getStringAscent(FTStyleRun* run, double scale);
// A run's line height at its size and look, times the scale.
double getStringHeight(FTStyleRun* run, double scale);
// The width of a run's characters start..end at round(size × scale) points with its look and spacing,
// rounded down to a whole number.
double getStringWidth(FTStyleRun* run, int64_t start, int64_t end, double scale);
// The font getStringWidth measures the run with at `scale`.
TextMetrics::Font getStringWidthFont(FTStyleRun* run, double scale);

// The system double-click interval in ticks of 1/60 second.
int64_t getDoubleClickTime();

} // namespace FTUtilities
