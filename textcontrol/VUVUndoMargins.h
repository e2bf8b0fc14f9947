// A change of the document's four page margins.
#pragma once

#include "FTUtilities.h"
#include "VUVUndoBase.h"

class VUVUndoMargins : public VUVUndoBase {
public:
    VUVUndoMargins(VUVUndoManager* manager, const QString& name, const FTUtilities::DisplayMargins& margins);

    // The margins once the change is made.
    void setNewContent(const FTUtilities::DisplayMargins& margins);
    void redo() override;
    void undo() override;

    // All zero until setNewContent.
    FTUtilities::DisplayMargins newMargins;
    FTUtilities::DisplayMargins oldMargins;

private:
    void apply(const FTUtilities::DisplayMargins& margins);
};
