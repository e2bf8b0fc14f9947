// Moving a copy built on the loading thread into the prompter document.
#include "clsPrompterDoc.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTLine.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTStyleRun.h"
#include "FTTabStop.h"
#include "RuntimeException.h"

void clsPrompterDoc::takeContentOf(clsPrompterDoc& copy, bool laidOut)
{
    FTControl* c = requireObject(parentControl, "control");
    // Every moved object is bound to this document's control; none may keep the copy's, which dies with it.
    const auto rebind = [c](const std::shared_ptr<FTParagraph>& paragraph) {
        requireObject(paragraph, "paragraph")->setParent(c);
        for (const auto& stop : paragraph->getTabStops())
            if (stop)
                stop->setParent(c);
        // A run given a named style keeps its own style to go back to.
        for (int64_t i = 0; i < paragraph->getItemCount(); ++i)
            if (const auto run = std::dynamic_pointer_cast<FTStyleRun>(paragraph->getItem(i)))
                if (run->defaultCharacterStyle)
                    run->defaultCharacterStyle->setParent(c);
    };

    clearParagraphs();
    paragraphs = std::move(copy.paragraphs);
    copy.paragraphs.clear();
    for (const auto& paragraph : paragraphs)
        rebind(paragraph);
    if (paragraphs.empty())
        addNewParagraph(nullptr);
    updateParagraphIndexes(0);

    CharacterStyleTable& characters = *requireObject(characterStyles, "character style table");
    characters = *requireObject(copy.characterStyles, "character style table");
    for (const auto& [id, style] : characters.entries())
        if (style)
            style->setParent(c);
    ParagraphStyleTable& paragraphTable = *requireObject(paragraphStyles, "paragraph style table");
    paragraphTable = *requireObject(copy.paragraphStyles, "paragraph style table");
    for (const auto& [name, style] : paragraphTable.entries())
        if (style)
            style->setParent(c);
    defaultParagraphStyle = copy.defaultParagraphStyle;
    if (defaultParagraphStyle)
        defaultParagraphStyle->setParent(c);

    docMargins = copy.docMargins;
    margins = copy.margins;
    pageBackgroundColor = copy.pageBackgroundColor;
    defaultTextColor = copy.defaultTextColor;
    setXMLCreator(copy.getXMLCreator());
    setXMLFileType(copy.getXMLFileType());
    setXMLFileVersion(copy.getXMLFileVersion());
    setXMLDocumentTag(copy.getXMLDocumentTag());

    if (laidOut) {
        // The lines and their pieces were made for the copy's control: they draw for this one now.
        for (const auto& paragraph : paragraphs) {
            for (int64_t j = 0; j < paragraph->getLineCount(); ++j) {
                const std::shared_ptr<FTLine> line = paragraph->getLine(j);
                if (!line)
                    continue;
                line->setParent(c);
                for (int64_t k = 0; k < line->getItemCount(); ++k)
                    if (const std::shared_ptr<FTObject> item = line->getItem(k))
                        item->setParent(c);
            }
        }
        setInsertionPoint(int64_t(0), int64_t(0), false);
        // Only the pieces and the page are made again, from lines that stay as they are.
        clearPages();
        compose();
        return;
    }
    markAllParagraphsDirty();
    ++m_layoutVersion;
    setInsertionPoint(int64_t(0), int64_t(0), false);
}
