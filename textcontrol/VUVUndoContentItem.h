// One stretch of a typing group: keys typed one after the other inside one paragraph, or one Return.
#pragma once

#include "FTInsertionOffset.h"

#include <QString>

// A text stretch runs from startOffset to one character after endOffset; its content is captured as
// document XML once the stretch ends. A Return stretch never has content.
class VUVUndoContentItem {
public:
    VUVUndoContentItem(const FTInsertionOffset& start, bool isReturn);

    QString getContent() const { return content; }
    // True once a key was recorded or content was captured.
    bool hasContent() const { return hasTyping; }
    bool hasEndPoint() const { return endOffset.isSet(); }
    void setContent(const QString& xml);
    void setEndPosition(const FTInsertionOffset& offset);

    // The position before the last key of the stretch; unset until the first key.
    FTInsertionOffset endOffset;
    bool isReturn = false;
    FTInsertionOffset startOffset;

private:
    QString content;
    bool hasTyping = false;
};
