// Typing undo: stretches recorded key by key, removed at once on undo and replayed in order on redo.
#include "VUVUndoTyping.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "FormattedText.h"
#include "RuntimeException.h"
#include "VUVUndoDeleteKeys.h"
#include "VUVUndoManager.h"

namespace {

bool isReturnKey(const QString& key)
{
    // Only a carriage return counts as a paragraph break; any other key, "\n" included, is
    // recorded as text.
    return key == QStringLiteral("\r");
}

} // namespace

VUVUndoTyping::VUVUndoTyping(VUVUndoManager* manager, const FTInsertionOffset& offset)
    : VUVUndoBase(manager, QStringLiteral("Typing"))
{
    // The group opens with a text stretch at the first position; its end is set by the first
    // ordinary key. If the first key is a return, completeLastItem drops it.
    contents.emplace_back(offset, false);
    // A group opens at its first key: an empty paragraph there still has its own look (its empty run),
    // which the typed text takes over and removing it again would not bring back.
    if (doc != nullptr) {
        if (const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(offset.paragraph);
            paragraph != nullptr && paragraph->getLength() == 0)
            emptyLook = paragraph->clone(false);
    }
}

VUVUndoTyping::~VUVUndoTyping()
{
    contents.clear();
}

void VUVUndoTyping::addKey(const FTInsertionOffset& offset, const QString& key)
{
    // A return closes the current stretch, serialising its XML, and becomes an item of its own;
    // the next ordinary key opens a new stretch. Typing "ab\rc" gives text "ab", a return, then
    // text "c".
    if (isReturnKey(key)) {
        completeLastItem();
        contents.emplace_back(offset, true);
    } else if (contents.empty() || contents.back().isReturn) {
        contents.emplace_back(offset, false);
    }
    // Every key moves the last item's end to that key's own position, so the end is where the last
    // key goes in; completeLastItem adds one to include it.
    contents.back().setEndPosition(offset);
}

void VUVUndoTyping::completeLastItem()
{
    if (contents.empty())
        return;
    VUVUndoContentItem& last = contents.back();
    if (last.isReturn)
        return;
    // A text stretch that never got a key holds nothing and is dropped.
    if (!last.hasEndPoint()) {
        contents.pop_back();
        return;
    }
    // When operator_add yields no offset, the stretch keeps no content.
    const std::optional<FTInsertionOffset> end = last.endOffset.operator_add(1);
    if (!end)
        return;
    last.setContent(requireObject(doc, "document")->getXML(last.startOffset, *end));
}

void VUVUndoTyping::finish()
{
    completeLastItem();
}

bool VUVUndoTyping::isUndoable()
{
    if (contents.empty())
        return false;
    // Two or more items count without further checks; a single item counts only when it is a
    // return or has captured content.
    if (contents.size() >= 2)
        return true;
    return contents.front().isReturn || contents.front().hasContent();
}

void VUVUndoTyping::undo()
{
    if (contents.empty())
        return;
    FTDocument& document = *requireObject(doc, "document");
    const size_t n = contents.size();
    // Returns at the start and end of the group lie outside the text range, so they are counted
    // apart. When every item is a return, trailing stays 0 and none is counted twice. For [return,
    // text, return, return], leading is 1 and trailing is 2.
    size_t leading = 0;
    while (leading < n && contents[leading].isReturn)
        ++leading;
    size_t trailing = 0;
    if (leading < n)
        while (trailing < n && contents[n - 1 - trailing].isReturn)
            ++trailing;
    document.deselectAll();
    // A single deleteSegment covers the span from the first text stretch to one past the last;
    // inner returns inside that span are removed with it.
    if (leading + trailing < n) {
        const std::optional<FTInsertionOffset> end = contents[n - 1 - trailing].endOffset.operator_add(1);
        if (end)
            document.deleteSegment(&contents[leading].startOffset, &*end);
    }
    const int64_t paragraph = contents.front().startOffset.paragraph;
    // Each leading or trailing return split the group's first paragraph; combining once per such
    // return joins them back. In the example above, this means three joins.
    for (size_t i = 0; i < leading + trailing; ++i)
        document.combineParagraphs(paragraph);
    // The first paragraph gets back its empty look, when it had one, and the caret goes back to
    // where typing began.
    if (auto target = document.getParagraph(paragraph)) {
        if (emptyLook != nullptr)
            VUVUndoDeleteKeys::giveEmptyLook(*target, *emptyLook);
        document.setInsertionPoint(target.get(), contents.front().startOffset.offset, false);
    }
}

void VUVUndoTyping::redo()
{
    if (contents.empty())
        return;
    // Redo reaches the document through the manager's control rather than through doc, as redoItem
    // also does.
    FTDocument& document = *requireObject(requireObject(parent, "undo manager")->getControl(), "control")->getDoc();
    document.deselectAll();
    document.setInsertionPoint(&contents.front().startOffset, false);
    // Items are replayed in recorded order, starting at the caret placed where typing began.
    for (size_t i = 0; i < contents.size(); ++i)
        redoItem(i);
}

void VUVUndoTyping::redoItem(size_t index)
{
    FTDocument& document = *requireObject(parent->getControl()->getDoc(), "document");
    const VUVUndoContentItem& item = contents[index];
    // A return goes back in as a "\r" string; a text stretch goes back in as its captured XML.
    if (item.isReturn)
        document.insertString(U"\r", nullptr);
    else
        document.insertXml(item.getContent(), true, false);
}
