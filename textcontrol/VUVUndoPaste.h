// An insertion at the caret that may have replaced a selection ("Paste", or a caller's name).
#pragma once

#include "FTUtilities.h"
#include "VUVUndoBase.h"

// startPosition..endPosition is the replaced selection (one place when there was none); the inserted
// content runs from startPosition to newOffset.
class VUVUndoPaste : public VUVUndoBase {
public:
    VUVUndoPaste(const QString& name, VUVUndoManager* manager, const FTInsertionOffset& start,
                 const FTInsertionOffset& end, const FTInsertionOffset& newOffset, const QString& selectedContent,
                 const QString& newContent, const FTUtilities::ParagraphAttributes& firstPa);

    void redo() override;
    void undo() override;

    // The empty paragraph the content went into, as it was; none when it held something.
    std::shared_ptr<FTParagraph> emptyLook;

private:
    FTUtilities::ParagraphAttributes firstPa;
    QString newContent;
    FTInsertionOffset newOffset;
    QString selectedContent;
};
