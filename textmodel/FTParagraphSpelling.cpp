// A paragraph's spelling marks, set from the host's spell check, and its word count.
#include "FTParagraph.h"

#include "FTControl.h"
#include "FTSpellCheckWord.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"

#include <algorithm>

void FTParagraph::spellCheckParagraph(bool refresh)
{
    // A paragraph without characters stays due: it is checked once it has some.
    if (getLength() == 0)
        return;
    spellingDirty = false;
    const std::u32string text = getText(false);
    // Nothing to check: the marks stay as they are until there is a word again.
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' ' || c == U'\t'; }))
        return;
    for (const auto& item : items) {
        if (auto* run = dynamic_cast<FTStyleRun*>(item.get()))
            run->changeMisspelledWord(false);
    }
    FTControl& c = control();
    const std::vector<FTSpellCheckWord> words = c.callSpellCheckParagraphEvent(text);
    // The cleared flags show at the paragraph's next composition; nothing asks for it here.
    if (words.empty())
        return;
    for (const FTSpellCheckWord& word : words)
        changeMisspelledWord(word.wordStart, word.wordEnd, true);
    optimizeParagraph();
    makeDirty();
    if (refresh)
        c.update(true, true);
}

void FTParagraph::changeMisspelledWord(int64_t start, int64_t end, bool flag)
{
    updatePositions(false);
    int64_t index = 0;
    int64_t offset = 0;
    findRunItem(start, index, offset);
    if (index < 0 || offset < 0)
        return;
    // Cut runs only where a flag actually changes, so a paragraph already marked stays whole and clean.
    const bool changes = std::any_of(items.begin() + index, items.end(), [flag](const auto& item) {
        auto* run = dynamic_cast<FTStyleRun*>(item.get());
        return run != nullptr && run->misspelled != flag;
    });
    if (!changes)
        return;
    int64_t first = 0;
    int64_t last = 0;
    if (!setupChange(start, end, first, last))
        return;
    for (int64_t i = first; i <= last && i < getItemCount(); ++i) {
        if (auto* run = dynamic_cast<FTStyleRun*>(items[size_t(i)].get()))
            run->changeMisspelledWord(flag);
    }
}

void FTParagraph::clearMisspelledIndicators()
{
    for (const auto& item : items) {
        if (auto* run = dynamic_cast<FTStyleRun*>(item.get()))
            run->changeMisspelledWord(false);
    }
    makeDirty();
}

int64_t FTParagraph::getWordCount()
{
    if (wordCountCache != -1)
        return wordCountCache;
    int64_t count = 0;
    bool inWord = false;
    for (char32_t c : getText(false)) {
        const bool divider = FTUtilities::isWordDivider(c);
        if (!inWord && !divider)
            ++count;
        inWord = !divider;
    }
    wordCountCache = Numeric::clampToInt32(count);
    return count;
}
