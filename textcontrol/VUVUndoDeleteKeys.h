// Restoring what a Backspace or Forward Delete press removed, shared by both items.
#pragma once

#include <cstddef>
#include <memory>

class FTBase;
class FTDocument;
class FTParagraph;

namespace VUVUndoDeleteKeys {

// Restores one deleted thing at the caret: a paragraph copy splits the caret's paragraph and gives the new
// paragraph its attributes and tab stops (and, when it was empty, its look); anything else is inserted as a
// fresh copy, a picture out of resize mode. `emptyLook` is the paragraph the join emptied into, as it was
// while empty: the split gives the first part that look back.
void restore(FTDocument& document, const std::shared_ptr<FTBase>& element,
             const std::shared_ptr<FTParagraph>& emptyLook = nullptr);

// An empty paragraph takes the look of an empty copy: the copy's empty runs (their character styles) in
// place of its own. Nothing happens unless both are empty.
void giveEmptyLook(FTParagraph& target, FTParagraph& look);

// Deletes `count` things forward of the caret, laying the document out after each.
void deleteForward(FTDocument& document, size_t count);

} // namespace VUVUndoDeleteKeys
