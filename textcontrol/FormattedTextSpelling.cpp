// Spell checking through the host: the whole document on request, and clearing every mark.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "RuntimeException.h"
#include "Text.h"

void FormattedText::checkSpelling(bool background)
{
    requireObject(doc, "document")->checkSpelling(background);
}

void FormattedText::checkSpellingLive(const FTInsertionOffset& previous, const FTInsertionOffset& current)
{
    if (!SpellCheckWhileTyping() || !previous.isSet())
        return;
    FTDocument& document = *requireObject(doc, "document");
    if (document.isSelected())
        return;
    // Still inside the word being typed.
    if (document.inSameWord(previous, current))
        return;
    checkSpellingLiveWord(previous.operator_subtract(int64_t(1)));
    checkSpellingLiveWord(previous.operator_add(1));
}

void FormattedText::checkSpellingLiveWord(const std::optional<FTInsertionOffset>& offset)
{
    // A caret move never fails because of the spell check.
    try {
        if (!offset || doc == nullptr || offset->paragraph >= doc->getParagraphCount())
            return;
        const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(offset->paragraph);
        if (paragraph == nullptr || paragraph->getLength() == 0)
            return;
        std::optional<FTInsertionOffset> start;
        std::optional<FTInsertionOffset> end;
        if (!doc->findWordBoundaryAtOffset(&*offset, start, end) || !start || !end)
            return;
        const bool misspelled = SpellCheckWord(QString::fromStdU32String(doc->getText(*start, *end)));
        requireObject(doc->getParagraph(start->paragraph), "paragraph")
            ->changeMisspelledWord(start->offset + 1, end->offset, misspelled);
    } catch (...) {
    }
}

void FormattedText::clearMisspelledIndicators()
{
    FTDocument& document = *requireObject(doc, "document");
    document.clearMisspelledIndicators();
    // Runs that differed only by the mark now look alike and merge.
    document.optimizeAllParagraphs();
    update(true, true);
}

std::vector<FTSpellCheckWord> FormattedText::callSpellCheckParagraphEvent(const std::u32string& text)
{
    return SpellCheckParagraph(QString::fromStdU32String(text));
}
