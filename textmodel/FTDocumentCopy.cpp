// A copy of a document for another thread to read while the document itself goes on changing.
#include "FTDocument.h"
#include "FTSnapshotDocument.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTMarker.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "RuntimeException.h"

#include <QElapsedTimer>
#include <typeinfo>

namespace {
// A copy of `paragraph` (its same id) bound to `control`, with the tab stops and a run's own style to go
// back to made for that control too.
std::shared_ptr<FTParagraph> copyParagraph(FTParagraph& paragraph, FTControl* control)
{
    std::shared_ptr<FTParagraph> p = paragraph.clone(false);
    p->setParent(control);
    for (const auto& stop : p->mergedTabStops())
        if (stop)
            stop->setParent(control);
    for (int64_t i = 0; i < p->getItemCount(); ++i)
        if (const auto run = std::dynamic_pointer_cast<FTStyleRun>(p->getItem(i)))
            if (run->defaultCharacterStyle())
                run->defaultCharacterStyle()->setParent(control);
    return p;
}
} // namespace

bool FTDocument::copyInto(FTDocument& target)
{
    // A derived kind may write its own XML: a plain copy of it would not write the same text.
    return typeid(*this) == typeid(FTDocument) && copyContentInto(target);
}

bool FTDocument::copyContentInto(FTDocument& target)
{
    // An item of a kind of the host's (a custom object) clones as a plain picture and writes itself
    // otherwise: a document holding one is not copied.
    for (const auto& paragraph : paragraphs) {
        FTParagraph& p = *requireObject(paragraph, "paragraph");
        for (int64_t i = 0; i < p.getItemCount(); ++i) {
            const std::shared_ptr<FTObject> item = p.getItem(i);
            if (!item)
                continue;
            const std::type_info& kind = typeid(*item);
            if (kind != typeid(FTStyleRun) && kind != typeid(FTTab) && kind != typeid(FTPicture)
                && kind != typeid(FTMarker))
                return false;
        }
    }

    FTControl* control = requireObject(target.parentControl, "control");
    target.clearParagraphs();
    target.paragraphs.reserve(paragraphs.size());
    if (auto* snapshot = dynamic_cast<FTSnapshotDocument*>(&target)) {
        // The paragraphs are copied a slice at a time from the list as it stands now.
        snapshot->m_pending = paragraphs;
        snapshot->m_next = 0;
        for (const auto& paragraph : snapshot->m_pending)
            requireObject(paragraph, "paragraph");
    } else {
        for (const auto& paragraph : paragraphs)
            target.paragraphs.push_back(copyParagraph(*requireObject(paragraph, "paragraph"), control));
        target.updateParagraphIndexes(0);
    }

    auto characters = std::make_shared<CharacterStyleTable>();
    for (const auto& [id, style] : requireObject(characterStyles, "character style table")->entries()) {
        FTCharacterStyle& original = *requireObject(style, "character style");
        auto copy = std::static_pointer_cast<FTCharacterStyle>(original.clone());
        // Runs name their style by its id.
        copy->setId(original.getId());
        copy->setParent(control);
        characters->set(id, std::move(copy));
    }
    target.characterStyles = std::move(characters);
    const auto copyOf = [control](const std::shared_ptr<FTParagraphStyle>& style) {
        auto copy = std::make_shared<FTParagraphStyle>(*requireObject(style, "paragraph style"));
        copy->setParent(control);
        return copy;
    };
    auto paragraphTable = std::make_shared<ParagraphStyleTable>();
    for (const auto& [name, style] : requireObject(paragraphStyles, "paragraph style table")->entries())
        paragraphTable->set(name, copyOf(style));
    target.paragraphStyles = std::move(paragraphTable);
    target.defaultParagraphStyle = copyOf(defaultParagraphStyle);

    target.docMargins = docMargins;
    target.margins = margins;
    target.pageBackgroundColor = pageBackgroundColor;
    target.defaultTextColor = defaultTextColor;
    target.xmlCreator = xmlCreator;
    target.xmlDocumentTag = xmlDocumentTag;
    target.xmlFileType = xmlFileType;
    target.xmlFileVersion = xmlFileVersion;
    return true;
}

void FTSnapshotDocument::abandon()
{
    m_pending.clear();
    m_next = 0;
}

bool FTSnapshotDocument::copySlice(int64_t budgetNs)
{
    if (complete())
        return true;
    FTControl* control = requireObject(parentControl, "control");
    QElapsedTimer clock;
    clock.start();
    do {
        paragraphs.push_back(copyParagraph(*m_pending[m_next], control));
        // Let go of the source's paragraph: a paragraph the document drops meanwhile is freed with it.
        m_pending[m_next].reset();
        ++m_next;
    } while (!complete() && (budgetNs < 0 || clock.nsecsElapsed() < budgetNs));
    if (!complete())
        return false;
    updateParagraphIndexes(0);
    return true;
}
