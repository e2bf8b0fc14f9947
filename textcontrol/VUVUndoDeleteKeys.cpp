// Restoring and re-deleting what Backspace and Forward Delete presses removed.
#include "VUVUndoDeleteKeys.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "RuntimeException.h"

namespace VUVUndoDeleteKeys {

void restore(FTDocument& document, const std::shared_ptr<FTBase>& element)
{
    if (auto paragraph = std::dynamic_pointer_cast<FTParagraph>(element)) {
        FTInsertionPoint& caret = *requireObject(document.getInsertionPoint(), "caret");
        const std::shared_ptr<FTParagraph> created = document.insertNewParagraph(caret.getOffset());
        if (created == nullptr)
            return;
        created->copyParagraphStyle(paragraph.get(), false);
        caret.setInsertionPoint(created.get(), 0, false, false);
        return;
    }
    auto item = std::dynamic_pointer_cast<FTObject>(element);
    if (item == nullptr)
        return;
    auto copy = std::dynamic_pointer_cast<FTObject>(item->clone());
    if (copy == nullptr)
        return;
    // A picture comes back as it is shown at rest, never with its resize handles.
    if (auto picture = std::dynamic_pointer_cast<FTPicture>(copy))
        picture->setResizeMode(false);
    document.insertObject(copy);
}

void deleteForward(FTDocument& document, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<FTParagraph> removed;
        document.deleteCharacter(true, removed);
        document.markDirtyParagraphsForSpellCheck();
        document.compose();
    }
}

} // namespace VUVUndoDeleteKeys
