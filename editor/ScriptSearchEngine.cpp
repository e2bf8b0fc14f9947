// Find and replace on the script editor's control, through the control's own search loop.
#include "ScriptSearchEngine.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FormattedText.h"
#include "RuntimeException.h"
#include "ScriptReplaceAllUndo.h"
#include "TextSearch.h"
#include "VUVUndoManager.h"
#include "VUVUndoPaste.h"

#include <memory>

namespace {

FTInsertionOffset documentEnd(FTDocument& document)
{
    const int64_t last = document.getParagraphCount() - 1;
    return FTInsertionOffset(&document, last, requireObject(document.getParagraph(last), "paragraph")->getLength(),
                             false);
}

int64_t lengthOf(const QString& text)
{
    return int64_t(text.toStdU32String().size());
}

// The control records a replacement typed over the selection as a paste; the step is renamed so that the
// Edit menu offers to undo the replacement.
void nameLatestInsertion(VUVUndoManager& manager, const QString& name)
{
    for (int64_t i = 0; i < 2; ++i) {
        if (auto* paste = dynamic_cast<VUVUndoPaste*>(manager.peek(i).get())) {
            paste->undoName = name;
            return;
        }
    }
}

} // namespace

ScriptSearchEngine::ScriptSearchEngine(FormattedText* control) : m_control(control) {}

FTDocument* ScriptSearchEngine::document() const
{
    return m_control.isNull() ? nullptr : m_control->getDoc();
}

FTInsertionOffset ScriptSearchEngine::Find(FTDocument& document, const FTInsertionOffset& start,
                                           const FTInsertionOffset& end, const QString& text)
{
    const std::optional<FTInsertionOffset> match =
        TextSearch::find(document, text, start, end, TextSearch::Items::AsSpace);
    return match ? *match : end.clone();
}

FTInsertionOffset ScriptSearchEngine::GetSearchStartOffset()
{
    FTDocument& doc = *requireObject(document(), "document");
    if (doc.isSelected()) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc.getSelectionRange(start, end);
        if (end.isSet())
            return end.clone();
    }
    return requireObject(doc.getInsertionPoint(), "caret")->getOffset().clone();
}

bool ScriptSearchEngine::FindNext(const QString& text)
{
    FTDocument* doc = document();
    if (doc == nullptr)
        return false;
    const FTInsertionOffset from = GetSearchStartOffset();
    FTInsertionOffset stop = documentEnd(*doc);
    FTInsertionOffset match = Find(*doc, from, stop, text);
    // One wrap: from the beginning up to the start point, where a match must end at or before it.
    const FTInsertionOffset beginning(doc, 0, 0, false);
    if (match == stop && from != beginning) {
        stop = from;
        match = Find(*doc, beginning, stop, text);
    }
    if (match == stop)
        return false;

    FTInsertionOffset start = match;
    FTInsertionOffset end(doc, match.paragraph, match.offset + lengthOf(text), false);
    doc->selectSegment(&start, &end);
    doc->setInsertionPoint(&start, true);
    m_control->update(true, true);
    m_control->scrollToCaret();
    return true;
}

void ScriptSearchEngine::Replace(const QString& text, const QString& replacement)
{
    FTDocument* doc = document();
    if (doc == nullptr || !doc->isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc->getSelectionRange(start, end);
    if (!start.isSet() || !end.isSet())
        return;
    if (TextSearch::folded(doc->getText(start, end)) != TextSearch::folded(text.toStdU32String()))
        return;

    VUVUndoManager& undo = *requireObject(m_control->getUndoManager(), "undo manager");
    if (replacement.isEmpty()) {
        m_control->saveUndoDelete(QStringLiteral("Replace"));
        m_control->deleteSelected();
    } else {
        // One step that gives the replaced text back, selected.
        m_control->InsertTextWithUndo(replacement);
        nameLatestInsertion(undo, QStringLiteral("Replace"));
    }
    // The document leaves the caret after what it kept of the replacement.
    const FTInsertionOffset caret = doc->getInsertionOffset();
    m_control->setInsertionPoint(&caret, true);
}

bool ScriptSearchEngine::ReplaceAndFind(const QString& text, const QString& replacement)
{
    Replace(text, replacement);
    return FindNext(text);
}

int64_t ScriptSearchEngine::ReplaceAll(const QString& text, const QString& replacement)
{
    FTDocument* doc = document();
    if (doc == nullptr)
        return 0;
    try {
        m_control->deselectAll();
    } catch (const RuntimeException&) {
        // Clearing a selection that cannot be cleared does not stop the replacing.
    }

    // The paragraphs that will change: from the first match's to the last match's. Matches do not overlap
    // and replaced text is never searched again, so these are the matches that the replacing finds.
    const FTInsertionOffset beginning(doc, 0, 0, false);
    const FTInsertionOffset end = documentEnd(*doc);
    std::optional<FTInsertionOffset> match = TextSearch::find(*doc, text, beginning, end, TextSearch::Items::AsSpace);
    if (!match)
        return 0;
    const int64_t first = match->paragraph;
    int64_t last = first;
    while (match) {
        last = match->paragraph;
        const FTInsertionOffset after(doc, match->paragraph, match->offset + lengthOf(text), false);
        match = TextSearch::find(*doc, text, after, end, TextSearch::Items::AsSpace);
    }

    VUVUndoManager& undo = *requireObject(m_control->getUndoManager(), "undo manager");
    // The typing so far stays a step of its own, recorded at the offsets it was typed at.
    undo.startNewInsertion(doc->getInsertionOffset());
    const int64_t paragraphsBefore = doc->getParagraphCount();
    auto step = std::make_shared<ScriptReplaceAllUndo>(&undo, QStringLiteral("Replace All"), first, last);

    const int64_t count = TextSearch::replaceAll(*doc, text, replacement, beginning, documentEnd(*doc),
                                                 TextSearch::Items::AsSpace, false);
    if (count > 0) {
        step->setNewContent(last + doc->getParagraphCount() - paragraphsBefore);
        undo.appendItem(step);
        m_control->callTextChanged();
    }
    m_control->update(true, true);
    return count;
}
