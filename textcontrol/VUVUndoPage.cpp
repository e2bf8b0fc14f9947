// Page-size undo: width and height written back together and the page frames repainted.
#include "VUVUndoPage.h"

#include "FTDocument.h"
#include "FormattedText.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"

// The old page size is captured when the item is created, before the caller changes it.
VUVUndoPage::VUVUndoPage(VUVUndoManager* manager, const QString& name, const FTUtilities::DocumentMargins& size)
    : VUVUndoBase(manager, name), oldDocMargins(size)
{
}

void VUVUndoPage::setNewContent(const FTUtilities::DocumentMargins& size)
{
    newDocMargins = size;
}

// Width and height are written together. Every paragraph is then marked dirty so that layout
// follows the new page, and the control's background is invalidated so that the page frames are
// repainted.
void VUVUndoPage::apply(const FTUtilities::DocumentMargins& size)
{
    FTDocument& document = *requireObject(doc, "document");
    document.setDocumentMargins(size);
    document.markAllParagraphsDirty();
    requireObject(parent->getControl(), "control")->invalidateBackground();
}

void VUVUndoPage::undo()
{
    apply(oldDocMargins);
}

void VUVUndoPage::redo()
{
    apply(newDocMargins);
}
