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
    originalAttributes = readAttributes();
}

std::vector<FTUtilities::ParagraphAttributes> VUVUndoParagraph::readAttributes()
{
    FTDocument& document = *requireObject(doc, "document");
    std::vector<FTUtilities::ParagraphAttributes> attributes;
    for (int64_t i = startPosition.paragraph; i <= endPosition.paragraph; ++i) {
        if (const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(i))
            attributes.push_back(paragraph->getParagraphAttributes());
    }
    return attributes;
}

void VUVUndoParagraph::setNewContent()
{
    newContent = requireObject(doc, "document")->getXML(startPosition, endPosition);
    newAttributes = readAttributes();
}

void VUVUndoParagraph::changeContent(const QString& xml,
                                      const std::vector<FTUtilities::ParagraphAttributes>& attributes)
{
    FTDocument& document = *requireObject(doc, "document");
    document.selectSegment(&startPosition, &endPosition);
    document.deleteSelected();
    document.insertXml(xml, true, false);
    // The XML of an empty paragraph is empty, and the last inserted paragraph keeps the attributes of the
    // one it merged into: every paragraph of the range gets its own attributes back by index.
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(startPosition.paragraph + int64_t(i))) {
            paragraph->setParagraphAttributes(attributes[i]);
            paragraph->makeDirty();
        }
    }
    document.selectSegment(&startPosition, &endPosition);
}

void VUVUndoParagraph::undo()
{
    changeContent(originalContent, originalAttributes);
}

void VUVUndoParagraph::redo()
{
    changeContent(newContent, newAttributes);
}
