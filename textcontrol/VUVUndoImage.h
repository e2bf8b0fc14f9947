// A change of one picture's size ("Image Resize").
#pragma once

#include "VUVUndoBase.h"

// The picture is the item that ends at startPosition. Sizes are pixels at display scale 1.
class VUVUndoImage : public VUVUndoBase {
public:
    VUVUndoImage(VUVUndoManager* manager, const QString& name, const FTInsertionOffset& offset, int64_t oldWidth,
                 int64_t oldHeight, int64_t newWidth, int64_t newHeight);

    // Gives the picture the size and selects it as one character; nothing when no picture is there any more.
    void changePictureSize(int64_t width, int64_t height);
    void redo() override;
    void undo() override;

    int64_t newHeight = 0;
    int64_t newWidth = 0;
    int64_t oldHeight = 0;
    int64_t oldWidth = 0;
};
