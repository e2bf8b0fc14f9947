// Moving a copy built on the loading thread into the prompter document.
#include "clsPrompterDoc.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTStyleRun.h"
#include "FTTabStop.h"
#include "RuntimeException.h"

void clsPrompterDoc::takeContentOf(clsPrompterDoc& copy)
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

    markAllParagraphsDirty();
    ++m_layoutVersion;
    setInsertionPoint(int64_t(0), int64_t(0), false);
}
