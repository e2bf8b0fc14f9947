// Picture-size undo: the picture at the recorded place resized and selected.
#include "VUVUndoImage.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "RuntimeException.h"

// The constructor stores both sizes, so one item serves both directions: undo applies the old pair
// and redo the new pair through changePictureSize.
VUVUndoImage::VUVUndoImage(VUVUndoManager* manager, const QString& name, const FTInsertionOffset& offset,
                           int64_t oldWidth, int64_t oldHeight, int64_t newWidth, int64_t newHeight)
    : VUVUndoBase(manager, name), newHeight(newHeight), newWidth(newWidth), oldHeight(oldHeight), oldWidth(oldWidth)
{
    startPosition = offset.clone();
}

void VUVUndoImage::changePictureSize(int64_t width, int64_t height)
{
    FTDocument& document = *requireObject(doc, "document");
    // The picture is looked up again on every call, so if the item at startPosition is no longer a
    // picture, the call returns before anything changes.
    const std::shared_ptr<FTPicture> picture = document.getPictureAtOffset(startPosition);
    if (picture == nullptr)
        return;
    picture->setPictureSize(width, height);
    // Marking the picture's paragraph dirty lets it be laid out again at the new size.
    if (auto paragraph = document.getParagraph(startPosition.paragraph))
        paragraph->makeDirty();
    // Every selection, including any picture resize selection, is cleared before the picture alone
    // is selected.
    document.deselectAll();
    document.deselectResizePictures();
    // Stepping back one position gives the single item that ends at startPosition. If the
    // subtraction yields nothing, nothing is selected and both selections stay cleared.
    std::optional<FTInsertionOffset> before = startPosition.operator_subtract(int64_t(1));
    if (before)
        document.selectSegment(&*before, &startPosition);
}

void VUVUndoImage::undo()
{
    changePictureSize(oldWidth, oldHeight);
}

void VUVUndoImage::redo()
{
    changePictureSize(newWidth, newHeight);
}
