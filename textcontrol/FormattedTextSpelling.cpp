// Spell checking through the host: the whole document on request, and clearing every mark.
#include "FormattedText.h"

#include "FTDocument.h"
#include "RuntimeException.h"
#include "Text.h"

void FormattedText::checkSpelling(bool background)
{
    requireObject(doc, "document")->checkSpelling(background);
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
