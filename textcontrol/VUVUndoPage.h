// A change of the document's page width and height.
#pragma once

#include "FTUtilities.h"
#include "VUVUndoBase.h"

class VUVUndoPage : public VUVUndoBase {
public:
    VUVUndoPage(VUVUndoManager* manager, const QString& name, const FTUtilities::DocumentMargins& size);

    // The page size once the change is made.
    void setNewContent(const FTUtilities::DocumentMargins& size);
    void redo() override;
    void undo() override;

    // All zero until setNewContent.
    FTUtilities::DocumentMargins newDocMargins;
    FTUtilities::DocumentMargins oldDocMargins;

private:
    void apply(const FTUtilities::DocumentMargins& size);
};
