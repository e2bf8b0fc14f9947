// Moving a copy built on the loading thread into the prompter document, and setting old content aside
// for another thread to free.
#include "clsPrompterDoc.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTLine.h"
#include "FTObject.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTStyleRun.h"
#include "FTTabStop.h"
#include "RuntimeException.h"

#include <QElapsedTimer>
#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace {
// Binds a paragraph of a copy, with its tab stops, its runs' own styles and its lines, to `c`.
void bindParagraph(FTParagraph& paragraph, FTControl* c)
{
    paragraph.setParent(c);
    for (const auto& stop : paragraph.mergedTabStops())
        if (stop)
            stop->setParent(c);
    // A run given a named style keeps its own style to go back to.
    for (int64_t i = 0; i < paragraph.getItemCount(); ++i)
        if (const auto run = std::dynamic_pointer_cast<FTStyleRun>(paragraph.getItem(i)))
            if (run->defaultCharacterStyle())
                run->defaultCharacterStyle()->setParent(c);
    // The lines of a laid-out copy (and the items a line holds of its own) were made for the copy's control.
    for (int64_t j = 0; j < paragraph.getLineCount(); ++j) {
        const std::shared_ptr<FTLine> line = paragraph.getLine(j);
        if (!line)
            continue;
        line->bindTo(c);
    }
}
} // namespace

int64_t clsPrompterDoc::bindContentOf(clsPrompterDoc& copy, int64_t from, int64_t budgetNs)
{
    FTControl* c = requireObject(parentControl, "control");
    QElapsedTimer clock;
    clock.start();
    const int64_t count = int64_t(copy.paragraphs.size());
    int64_t next = std::max<int64_t>(from, 0);
    while (next < count) {
        bindParagraph(*requireObject(copy.paragraphs[size_t(next)], "paragraph"), c);
        ++next;
        // The clock is read every few paragraphs only: reading it costs more than binding a short one.
        if (budgetNs >= 0 && next % 16 == 0 && clock.nsecsElapsed() >= budgetNs)
            break;
    }
    return next;
}

void clsPrompterDoc::takeContentOf(clsPrompterDoc& copy, bool laidOut, int64_t bound)
{
    FTControl* c = requireObject(parentControl, "control");
    // Every moved object is bound to this document's control; none may keep the copy's, which dies with it.
    bindContentOf(copy, bound, -1);

    clearParagraphs();
    paragraphs = std::move(copy.paragraphs);
    copy.paragraphs.clear();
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

bool clsPrompterDoc::copyInto(FTDocument& target)
{
    return typeid(*this) == typeid(clsPrompterDoc) && copyContentInto(target);
}

std::unique_ptr<clsPrompterDoc::RetiredContent> clsPrompterDoc::releaseContent()
{
    auto retired = std::make_unique<RetiredContent>();
    retired->paragraphs = std::move(paragraphs);
    retired->pages = std::move(pages);
    paragraphs.clear();
    pages.clear();
    return retired;
}

void clsPrompterDoc::deleteAll()
{
    // What the model's emptying walks first still needs the paragraphs in place.
    deselectAll();
    clearDirtyParagraphs();
    clearResizePicture();
    std::unique_ptr<RetiredContent> old = releaseContent();
    if (!m_retired) {
        m_retired = std::move(old);
    } else {
        m_retired->paragraphs.insert(m_retired->paragraphs.end(), std::make_move_iterator(old->paragraphs.begin()),
                                     std::make_move_iterator(old->paragraphs.end()));
        m_retired->pages.insert(m_retired->pages.end(), std::make_move_iterator(old->pages.begin()),
                                std::make_move_iterator(old->pages.end()));
    }
    FTDocument::deleteAll();
}
