// The script editor's control.
#include "vuvScriptEditor.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTScrollbar.h"
#include "FTUtilities.h"
#include "QRTSC.h"
#include "clsScriptEditorDoc.h"

#include <QMenu>

namespace {
QAction* addItem(QMenu* base, const QString& text, int tag, bool enabled = true)
{
    QAction* item = base->addAction(text);
    if (tag != vuvScriptEditor::kTagNone)
        item->setData(tag);
    item->setEnabled(enabled);
    return item;
}
} // namespace

std::shared_ptr<FTDocument> vuvScriptEditor::NewDocument()
{
    return std::make_shared<clsScriptEditorDoc>(this, BackgroundColor());
}

void vuvScriptEditor::adjustScrollbars()
{
    FormattedText::adjustScrollbars();
    // A bar as tall as the control would run over the frame's bottom line.
    if (FTScrollbar* bar = getVScrollbar(); bar != nullptr && bar->height() == height())
        bar->resize(bar->width(), height() - 2);
}

bool vuvScriptEditor::isUndoActionAvailable()
{
    return FormattedText::isUndoActionAvailable();
}

bool vuvScriptEditor::isRedoActionAvailable()
{
    return FormattedText::isRedoActionAvailable();
}

void vuvScriptEditor::EditSelectAllAction()
{
    FTDocument* document = getDoc();
    if (document == nullptr)
        return;
    if (document->getParagraphCount() == 1 && document->getParagraph(0)->getLength() == 0)
        return;
    selectAll();
}

bool vuvScriptEditor::hasMenuHandler(const QString& name) const
{
    return name.compare(QLatin1String("EditSelectAll"), Qt::CaseInsensitive) == 0;
}

bool vuvScriptEditor::callMenuHandler(const QString& name)
{
    if (!hasMenuHandler(name))
        return false;
    EditSelectAllAction();
    return true;
}

std::vector<FTSpellCheckWord> vuvScriptEditor::SpellCheckParagraph(const QString& text)
{
    std::vector<FTSpellCheckWord> words;
    if (!SpellCheckEnabled || QRTSC::oSpellCheck() == nullptr)
        return words;
    for (const QRTSpellCheckerRange& range : QRTSC::CheckSpellingBlock(text))
        words.emplace_back(range.Start, range.Start + range.Length - 1);
    return words;
}

bool vuvScriptEditor::SpellCheckWord(const QString& word)
{
    QRTSpellChecker* checker = QRTSC::oSpellCheck();
    return checker != nullptr && !checker->IsWordSpelledCorrectly(word);
}

bool vuvScriptEditor::ConstructSpellCheckMenu(QMenu* base)
{
    FTDocument& document = *getDoc();
    const bool hadSelection = document.getSelectionLength() != 0;
    std::optional<FTInsertionOffset> start;
    std::optional<FTInsertionOffset> end;
    QString word;
    const bool found = document.findWordBoundaryAtInsertion(start, end) && start && end;
    if (found)
        word = QString::fromStdU32String(document.getText(*start, *end));
    QStringList suggestions;
    if (QRTSpellChecker* checker = QRTSC::oSpellCheck(); checker != nullptr && !checker->IsWordSpelledCorrectly(word))
        suggestions = QRTSC::SuggestionsForWord(word);
    sSelectedWord = word;
    // Without a word the range is empty: the caret stays where it is, and no empty selection is left for
    // Cut, Copy and Delete to act on.
    if (!hadSelection && found) {
        document.selectSegment(&*start, &*end);
        update(true, true);
    }
    if (suggestions.isEmpty())
        addItem(base, QStringLiteral("<No Suggestions>"), kTagNone);
    for (const QString& suggestion : suggestions)
        addItem(base, suggestion, kTagSuggestion);
    base->addSeparator();
    addItem(base, QStringLiteral("Ignore"), kTagIgnore);
    addItem(base, QStringLiteral("Learn Word"), kTagLearnWord);
    return true;
}

void vuvScriptEditor::ReplaceWord(const QString& text)
{
    // The control's recorded insertion: one "Paste" step that gives the replaced content back, selected,
    // and raises TextChanged.
    InsertTextWithUndo(text);
}

void vuvScriptEditor::placeCaretForContextualClick(int64_t x, int64_t y)
{
    FTDocument& document = *getDoc();
    const FTInsertionOffset before = document.getInsertionOffset();
    bool bias = false;
    if (!document.findInsertionPoint(x, y, bias))
        return;
    FTInsertionOffset clicked = document.getInsertionOffset();
    // A click on the selection offers the menu for it, as it stands.
    if (document.isPositionSelected(&clicked)) {
        document.setInsertionPoint(&before, false);
        return;
    }
    document.deselectAll();
    // The word is the one around the caret, and a click on a word's first or last letter lands at its
    // edge: step inside the word touched there, so that the menu is the clicked word's.
    const std::u32string text = document.getParagraph(clicked.paragraph)->getText(false);
    const int64_t n = int64_t(text.size());
    const auto letter = [&](int64_t i) { return i >= 0 && i < n && !FTUtilities::isWordDivider(text[size_t(i)]); };
    const int64_t o = clicked.offset;
    if (!(letter(o - 1) && letter(o))) {
        if (letter(o) && letter(o + 1))
            clicked.offset = o + 1;
        else if (letter(o - 1) && letter(o - 2))
            clicked.offset = o - 1;
        document.setInsertionPoint(&clicked, true);
    }
    // The choice is carried out with the caret where the click put it.
    contextualInsertionOffset = document.getInsertionOffset();
}

bool vuvScriptEditor::ConstructContextualMenu(QMenu* base, int64_t x, int64_t y)
{
    placeCaretForContextualClick(x, y);
    ConstructSpellCheckMenu(base);
    addItem(base, QStringLiteral("Undo"), kTagUndo, isUndoActionAvailable());
    addItem(base, QStringLiteral("Redo"), kTagRedo, isRedoActionAvailable());
    base->addSeparator();
    addItem(base, QStringLiteral("Cut"), kTagCut, isCutActionAvailable());
    addItem(base, QStringLiteral("Copy"), kTagCopy, isCopyActionAvailable());
    addItem(base, QStringLiteral("Paste"), kTagPaste, isPasteActionAvailable());
    addItem(base, QStringLiteral("Delete"), kTagDelete, isClearActionAvailable());
    base->addSeparator();
    addItem(base, QStringLiteral("Select All"), kTagSelectAll);
    return true;
}

bool vuvScriptEditor::ContextualMenuAction(QAction* hitItem)
{
    if (hitItem == nullptr)
        return true;
    switch (hitItem->data().toInt()) {
    case kTagLearnWord:
        if (QRTSpellChecker* checker = QRTSC::oSpellCheck())
            checker->LearnWord(sSelectedWord);
        break;
    case kTagIgnore:
        if (QRTSpellChecker* checker = QRTSC::oSpellCheck())
            checker->IgnoreWord(sSelectedWord);
        break;
    case kTagSuggestion:
        ReplaceWord(hitItem->text());
        break;
    case kTagUndo:
        editUndoAction();
        break;
    case kTagRedo:
        editRedoAction();
        break;
    case kTagCut:
        editCutAction();
        break;
    case kTagCopy:
        editCopyAction();
        break;
    case kTagPaste:
        editPasteAction();
        break;
    case kTagDelete:
        editClearAction();
        break;
    case kTagSelectAll:
        selectAll();
        break;
    default:
        break;
    }
    return true;
}
