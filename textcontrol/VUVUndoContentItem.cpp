// A typing stretch: its own copies of its ends and its captured content.
#include "VUVUndoContentItem.h"

VUVUndoContentItem::VUVUndoContentItem(const FTInsertionOffset& start, bool isReturn)
    : isReturn(isReturn), startOffset(start.clone())
{
    endOffset.clear();
}

void VUVUndoContentItem::setContent(const QString& xml)
{
    content = xml;
    hasTyping = true;
}

void VUVUndoContentItem::setEndPosition(const FTInsertionOffset& offset)
{
    endOffset = offset.clone();
    hasTyping = true;
}
