// A place in a document: a paragraph index, a place in that paragraph and the side of a wrap point it keeps.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class FTControl;
class FTDocument;
class FTParagraph;

// A small value: copies are independent, and arithmetic answers a new position without changing this one.
// The position names its paragraph by index and asks its document for it at every lookup; it keeps no text
// and is not told of edits. Neither reference owns: the document outlives the positions made for it.
//
// Offsets count a run's characters, a tab and a picture 1 each, a marker 0. In a paragraph of length L the
// valid offsets are 0..L + 1: L + 1 lies after the end mark (a whole-paragraph selection ends there).
class FTInsertionOffset {
public:
    // Sets nothing: paragraph 0, offset 0, bias false and no document.
    FTInsertionOffset() = default;
    // The start of `doc` (paragraph 0, offset 0, bias true); not checked against the document.
    explicit FTInsertionOffset(FTDocument* doc);
    // A position in `doc`; negative paragraph and offset are raised to 0. Not checked against the document.
    FTInsertionOffset(FTDocument* doc, int64_t paragraph, int64_t offset, bool bias);

    // Pulls the position back into the document (see the class comment for what stands).
    void checkOffset();
    // Unsets the position: paragraph −1, offset −1, bias false.
    void clear();
    // A new position of the same document by the four-value constructor (so a clone of an unset position is
    // the document start).
    FTInsertionOffset clone() const;
    // Copies paragraph, offset and bias (not the document); NilObjectException for none.
    void copy(const FTInsertionOffset* other);
    // "(paragraph, offset, bias)" for diagnostics.
    QString dump() const;
    // The paragraph named; none when the index names no paragraph.
    std::shared_ptr<FTParagraph> getParagraph() const;
    bool isBeginning() const;
    // Offset 0, or in an empty paragraph the bias; NilObjectException when no paragraph is named.
    bool isBeginningOfParagraph() const;
    // Whether the position lies on a line boundary of its paragraph; isStart tells whether at a line's start.
    bool isBetweenLines() const;
    bool isBetweenLines(bool& isStart) const;
    bool isEnd() const;
    // Offset at or past the length, or in an empty paragraph not the bias; NilObjectException without one.
    bool isEndOfParagraph() const;
    bool isSet() const { return paragraph >= 0; }

    void moveToBeginning();
    void moveToBeginningOfParagraph();
    void moveToEnd();
    void moveToEndOfParagraph();
    void moveToNextParagraph();
    void moveToPreviousParagraph();

    // The position n characters further (n may be negative); none when this position names no paragraph.
    std::optional<FTInsertionOffset> operator_add(int64_t n) const;
    std::optional<FTInsertionOffset> operator_addRight(int64_t n) const;
    // −1, 0 or 1; −1 for none or when either position is unset. The bias takes no part.
    int64_t operator_compare(const FTInsertionOffset* other) const;
    // The same place: paragraph and offset alike. Neither the bias, which only picks a side of a wrap point,
    // nor the document takes part; two cleared positions are equal.
    bool operator==(const FTInsertionOffset& other) const
    {
        return paragraph == other.paragraph && offset == other.offset;
    }
    // Signed distance from `other` to this position in items; end marks are not counted, an empty paragraph
    // before the later position counts one.
    int64_t operator_subtract(const FTInsertionOffset& other) const;
    std::optional<FTInsertionOffset> operator_subtract(int64_t n) const;
    int64_t operator_subtractRight(const FTInsertionOffset& other) const;
    std::optional<FTInsertionOffset> operator_subtractRight(int64_t n) const;

    // Copies paragraph, offset and bias, then checkOffset; none sets the document start first.
    void set(const FTInsertionOffset* other);
    // Stores the paragraph as given, the offset raised to 0, bias true exactly when the given offset is
    // below 1, then checkOffset.
    void set(int64_t paragraph, int64_t offset);

    // Adjusts the biases of a selection's two ends so that each stays with the selected text's line.
    // NilObjectException, with neither bias changed, when an end names no paragraph.
    static void setRelativeEndBias(FTInsertionOffset& start, FTInsertionOffset& end);

    // Index of the paragraph in the document, from 0; −1 marks an unset position.
    int64_t paragraph = 0;
    // Place inside the paragraph, in the paragraph's length units.
    int64_t offset = 0;
    // At a wrap point: true keeps the place at the start of the next line, false at the end of the previous.
    bool bias = false;
    FTDocument* doc = nullptr;
    FTControl* parentControl = nullptr;

private:
    std::optional<FTInsertionOffset> addToInsertionOffset(int64_t n) const;
    int64_t findDistance(const FTInsertionOffset& other) const;
};
