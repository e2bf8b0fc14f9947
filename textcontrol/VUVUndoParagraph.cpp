// Paragraph undo: whole paragraphs replaced by their XML, the first taking its recorded attributes.
#include "VUVUndoParagraph.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

VUVUndoParagraph::VUVUndoParagraph(VUVUndoManager* manager, const QString& undoName, const FTInsertionOffset& start,
                                   const FTInsertionOffset& end)
    : VUVUndoBase(manager, undoName)
{
    FTDocument& document = *requireObject(doc, "document");
    startPosition = start.clone();
    startPosition.offset = 0;
    endPosition = end.clone();
    endPosition.offset = requireObject(document.getParagraph(end.paragraph), "paragraph")->getLength();
    originalContent = document.getXML(startPosition, endPosition);
}

void VUVUndoParagraph::setNewContent()
{
    newContent = requireObject(doc, "document")->getXML(startPosition, endPosition);
}

void VUVUndoParagraph::changeContent(const QString& xml)
{
    FTDocument& document = *requireObject(doc, "document");
    document.selectSegment(&startPosition, &endPosition);
    document.deleteSelected();
    document.insertXml(xml, true, false);
    document.selectSegment(&startPosition, &endPosition);
}

void VUVUndoParagraph::undo()
{
    changeContent(originalContent);
}

void VUVUndoParagraph::redo()
{
    changeContent(newContent);
}
