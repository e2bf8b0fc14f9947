// Restoring what a Backspace or Forward Delete press removed, shared by both items.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class FTBase;
class FTDocument;
class FTParagraph;

namespace VUVUndoDeleteKeys {

// Paragraphs that were empty where a run's presses joined them, each with its look as it was then.
using EmptyLooks = std::vector<std::pair<std::shared_ptr<FTParagraph>, std::shared_ptr<FTParagraph>>>;

// Restores one deleted thing at the caret: a paragraph copy splits the caret's paragraph and gives the new
// paragraph its attributes and tab stops; anything else is inserted as a fresh copy, a picture out of
// resize mode. `emptyLook` is the paragraph the join emptied into, as it was while empty. The paragraphs
// that were empty (the new one for an empty copy, the first part for `emptyLook`) go to `looks`: later
// restores of the same run may still split them, so giveLooks gives them their looks once all are back.
void restore(FTDocument& document, const std::shared_ptr<FTBase>& element, const std::shared_ptr<FTParagraph>& emptyLook,
             EmptyLooks& looks);
// Gives every paragraph of `looks` that is empty again its look.
void giveLooks(const EmptyLooks& looks);

// An empty paragraph takes the look of an empty copy: the copy's empty runs (their character styles) in
// place of its own. Nothing happens unless both are empty.
void giveEmptyLook(FTParagraph& target, FTParagraph& look);

// Deletes `count` things forward of the caret, laying the document out after each.
void deleteForward(FTDocument& document, size_t count);
// Deletes `count` things back from the caret as Backspace does, laying the document out after each.
void deleteBackward(FTDocument& document, size_t count);

} // namespace VUVUndoDeleteKeys
