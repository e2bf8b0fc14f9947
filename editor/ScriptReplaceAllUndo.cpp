// Replace All's undo step: whole paragraphs replaced by their XML, each taking its recorded attributes.
#include "ScriptReplaceAllUndo.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

ScriptReplaceAllUndo::ScriptReplaceAllUndo(VUVUndoManager* manager, const QString& undoName, int64_t first,
                                           int64_t last)
    : VUVUndoBase(manager, undoName)
{
    // The range starts at offset 0 of paragraph first and ends after the last character of
    // paragraph last, so whole paragraphs are kept.
    startPosition = FTInsertionOffset(requireObject(doc, "document"), first, 0, false);
    m_originalEnd = paragraphEnd(last);
    m_originalContent = doc->getXML(startPosition, m_originalEnd);
    m_originalAttributes = readAttributes(m_originalEnd);
    // Until setNewContent runs, the changed end equals the original one.
    m_newEnd = m_originalEnd;
}

FTInsertionOffset ScriptReplaceAllUndo::paragraphEnd(int64_t paragraph) const
{
    FTDocument& document = *requireObject(doc, "document");
    // The offset sits at the paragraph's length, just after its last character.
    return FTInsertionOffset(&document, paragraph,
                             requireObject(document.getParagraph(paragraph), "paragraph")->getLength(), false);
}

std::vector<FTUtilities::ParagraphAttributes> ScriptReplaceAllUndo::readAttributes(const FTInsertionOffset& end) const
{
    std::vector<FTUtilities::ParagraphAttributes> attributes;
    // One entry per paragraph, both ends included, so entry i belongs to startPosition.paragraph +
    // i: paragraphs 3 to 5 give three entries.
    for (int64_t i = startPosition.paragraph; i <= end.paragraph; ++i)
        attributes.push_back(requireObject(doc->getParagraph(i), "paragraph")->getParagraphAttributes());
    return attributes;
}

void ScriptReplaceAllUndo::setNewContent(int64_t last)
{
    // last may differ from the constructor's when a replacement added or removed carriage returns.
    m_newEnd = paragraphEnd(last);
    m_newContent = doc->getXML(startPosition, m_newEnd);
    m_newAttributes = readAttributes(m_newEnd);
}

void ScriptReplaceAllUndo::changeContent(const FTInsertionOffset& current, const QString& xml,
                                         const std::vector<FTUtilities::ParagraphAttributes>& attributes,
                                         const FTInsertionOffset& result)
{
    FTDocument& document = *requireObject(doc, "document");
    FTInsertionOffset start = startPosition;
    FTInsertionOffset end = current;
    document.deselectAll();
    // The old range is deleted only when it is non-empty.
    if (start.operator_compare(&end) < 0) {
        document.selectSegment(&start, &end);
        document.deleteSelected();
    }
    document.setInsertionPoint(&start, false);
    // The XML of an empty range holds no paragraph: the emptied first paragraph then stands for it.
    if (!xml.isEmpty() && start.operator_compare(&result) < 0)
        document.insertXml(xml, true, false);
    // Attributes go back by index from the start paragraph; an index past the document's
    // paragraphs is skipped.
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(startPosition.paragraph + int64_t(i))) {
            paragraph->setParagraphAttributes(attributes[i]);
            paragraph->makeDirty();
        }
    }
    FTInsertionOffset selectEnd = result;
    // An empty result leaves a caret at the start instead of a selection.
    if (start.operator_compare(&selectEnd) < 0)
        document.selectSegment(&start, &selectEnd);
    else
        document.setInsertionPoint(&start, true);
}

void ScriptReplaceAllUndo::undo()
{
    // Undo runs from the changed state: it removes up to the new end, restores the original XML
    // and attributes, and selects up to the original end.
    changeContent(m_newEnd, m_originalContent, m_originalAttributes, m_originalEnd);
}

void ScriptReplaceAllUndo::redo()
{
    // Redo mirrors undo: it removes up to the original end and puts back the changed paragraphs
    // and their attributes.
    changeContent(m_originalEnd, m_newContent, m_newAttributes, m_newEnd);
}
