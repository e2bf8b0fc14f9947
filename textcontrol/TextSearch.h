// Case-blind search and replace over a document's paragraphs: the one scanning loop behind the control's
// search and replaceAll and the script editor's find commands.
#pragma once

#include "FTInsertionOffset.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class FTDocument;

namespace TextSearch {

// How the searched text of a paragraph reads an item that is neither text nor a tab (a picture, a marker):
// as character 0, which no typed search text holds, or as a space.
enum class Items { AsNul, AsSpace };

// Letters compared without regard to case: one code point folds to one, so lengths and offsets never move.
// Every comparison of searched text goes through this rule.
std::u32string folded(std::u32string text);

// The 1-based position of the first occurrence of `needle` (already folded) in `haystack` at or after the
// 1-based position `from`; 0 when there is none or the needle is empty.
int64_t findFrom(const std::u32string& haystack, const std::u32string& needle, int64_t from);

// The searched text of one paragraph: one character per item position, a tab as character 9. A paragraph
// end is never part of it, so no match spans two paragraphs.
std::u32string paragraphText(FTDocument& document, int64_t paragraph, Items items);

// The first match of `text` (none when empty) that starts at or after `start` and ends at or before `end`:
// the position just before its first character. None when there is no such match, and when `start` is
// not before `end`.
std::optional<FTInsertionOffset> find(FTDocument& document, const QString& text, const FTInsertionOffset& start,
                                      const FTInsertionOffset& end, Items items);

// Replaces every match between `start` and `end` by `replacement`, inserted at the caret with no character
// style of its own, and returns how many were replaced. Each search resumes at the caret that the insertion
// leaves, so inserted text is never matched again. With `selectMatches` each match is selected and typed
// over; otherwise it is deleted and the replacement inserted where it stood. Records no undo step, raises
// no event and leaves composing and drawing to the caller.
int64_t replaceAll(FTDocument& document, const QString& text, const QString& replacement,
                   const FTInsertionOffset& start, const FTInsertionOffset& end, Items items, bool selectMatches);

} // namespace TextSearch
