// Restoring what a Backspace or Forward Delete press removed, shared by both items.
#pragma once

#include <cstddef>
#include <memory>

class FTBase;
class FTDocument;

namespace VUVUndoDeleteKeys {

// Restores one deleted thing at the caret: a paragraph copy splits the caret's paragraph and gives the new
// paragraph its attributes and tab stops; anything else is inserted as a fresh copy, a picture out of
// resize mode.
void restore(FTDocument& document, const std::shared_ptr<FTBase>& element);

// Deletes `count` things forward of the caret, laying the document out after each.
void deleteForward(FTDocument& document, size_t count);

} // namespace VUVUndoDeleteKeys
