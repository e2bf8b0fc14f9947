// Restoring and re-deleting what Backspace and Forward Delete presses removed.
#include "VUVUndoDeleteKeys.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "RuntimeException.h"

namespace VUVUndoDeleteKeys {

void giveEmptyLook(FTParagraph& target, FTParagraph& look)
{
    // This only acts when both paragraphs are empty of characters and the look has items to copy;
    // otherwise the target keeps its own runs.
    if (target.getLength() != 0 || look.getLength() != 0 || look.getItemCount() == 0)
        return;
    // The target's items are cleared first so its runs are replaced by the look's, not added to
    // them.
    target.clearItems(-1);
    for (int64_t i = 0; i < look.getItemCount(); ++i) {
        if (const std::shared_ptr<FTObject> item = look.getItem(i)) {
            // Items are copied through clone(), so the look paragraph can give its look again on a
            // later undo. A null item, or a clone that is not an FTObject, is skipped.
            if (auto copy = std::dynamic_pointer_cast<FTObject>(item->clone()))
                target.addObjectFast(copy);
        }
    }
    target.makeDirty();
}

void giveLooks(const EmptyLooks& looks)
{
    for (const auto& [paragraph, look] : looks) {
        if (paragraph != nullptr && look != nullptr)
            giveEmptyLook(*paragraph, *look);
    }
}

void restore(FTDocument& document, const std::shared_ptr<FTBase>& element, const std::shared_ptr<FTParagraph>& emptyLook,
             EmptyLooks& looks)
{
    if (auto paragraph = std::dynamic_pointer_cast<FTParagraph>(element)) {
        FTInsertionPoint& caret = *requireObject(document.getInsertionPoint(), "caret");
        const FTInsertionOffset at = caret.getOffset();
        // The caret's paragraph is fetched before the split, because after insertNewParagraph it
        // is the left part the join had emptied into.
        const std::shared_ptr<FTParagraph> first = document.getParagraph(at.paragraph);
        const std::shared_ptr<FTParagraph> created = document.insertNewParagraph(at);
        if (created == nullptr)
            return;
        // The false argument to copyParagraphStyle applies only the copy's attributes and tab
        // stops; its runs are not brought along.
        created->copyParagraphStyle(paragraph.get(), false);
        // An empty paragraph's look is its empty run, which a split makes from the text beside it.
        if (paragraph->getLength() == 0)
            looks.emplace_back(created, paragraph);
        if (emptyLook != nullptr)
            looks.emplace_back(first, emptyLook);
        // The caret goes to offset 0 of the new paragraph, just after the restored break, so the
        // next restore of the run lands after this one.
        caret.setInsertionPoint(created.get(), 0, false, false);
        return;
    }
    auto item = std::dynamic_pointer_cast<FTObject>(element);
    // An element that is neither a paragraph nor an FTObject is skipped without touching the
    // document.
    if (item == nullptr)
        return;
    auto copy = std::dynamic_pointer_cast<FTObject>(item->clone());
    if (copy == nullptr)
        return;
    // A picture comes back as it is shown at rest, never with its resize handles.
    if (auto picture = std::dynamic_pointer_cast<FTPicture>(copy))
        picture->setResizeMode(false);
    // Only the clone is inserted, so obj keeps an unused original for the next undo.
    document.insertObject(copy);
}

void deleteForward(FTDocument& document, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<FTParagraph> removed;
        // The paragraph the press removes is reported through `removed`, which is dropped here.
        document.deleteCharacter(true, removed);
        document.markDirtyParagraphsForSpellCheck();
        // Composing after each press lays out the result before the next press reads positions
        // from it.
        document.compose();
    }
}

void deleteBackward(FTDocument& document, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // The items' positions lag behind a join until the paragraph is laid out.
        FTInsertionPoint& caret = *requireObject(document.getInsertionPoint(), "caret");
        if (const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(caret.getOffset().paragraph))
            paragraph->updatePositions(false);
        std::shared_ptr<FTParagraph> removed;
        // With false, deleteCharacter removes the thing before the caret.
        document.deleteCharacter(false, removed);
        document.markDirtyParagraphsForSpellCheck();
        document.compose();
    }
}

} // namespace VUVUndoDeleteKeys
