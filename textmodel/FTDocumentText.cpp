// The document's plain text (whole and of a range), its replacement by plain text, its counts and reading
// the selection aloud.
#include "FTDocument.h"

#include "FTParagraph.h"
#include "FTUtilities.h"
#include "Speech.h"
#include "Text.h"

// Paragraphs are joined with '\r' between them and none after the last: "a", "" and "b" give
// "a\r\rb".
std::u32string FTDocument::getText()
{
    std::u32string text;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += U'\r';
        text += paragraphs[i]->getText(false);
    }
    return text;
}

std::u32string FTDocument::getText(const FTInsertionOffset& start, const FTInsertionOffset& end)
{
    const std::shared_ptr<FTParagraph> first = getParagraph(start.paragraph);
    const std::shared_ptr<FTParagraph> last = getParagraph(end.paragraph);
    if (!first || !last)
        return std::u32string();
    // A reversed pair selects nothing. The walk below is bounded by the end paragraph's index, so it can
    // never run on to the end of the document.
    if (end.paragraph < start.paragraph || (end.paragraph == start.paragraph && end.offset <= start.offset))
        return std::u32string();
    // Offsets convert as in styling: start offset 2 and end offset 5 in one paragraph read
    // getText(3, 5).
    if (first == last)
        return first->getText(start.offset + 1, end.offset);
    // The first paragraph's tail runs from the start offset plus one to its length. Each middle
    // paragraph is followed by '\r'.
    std::u32string text = first->getText(start.offset + 1, first->getLength());
    text += U'\r';
    for (int64_t i = start.paragraph + 1; i < end.paragraph; ++i) {
        text += paragraphs[size_t(i)]->getText(false);
        text += U'\r';
    }
    // An end at offset 0 adds nothing from the last paragraph, so the text ends with the '\r'
    // after the paragraph before it.
    if (end.offset > 0)
        text += last->getText(1, end.offset);
    return text;
}

// The prepared text is split at each '\r', and every piece becomes a paragraph. Two carriage
// returns give three paragraphs, empty pieces give empty ones, and empty text gives one empty
// paragraph.
void FTDocument::setText(const std::u32string& text)
{
    const std::u32string prepared = FTUtilities::prepareText(text);
    clearParagraphs();
    size_t from = 0;
    while (true) {
        const size_t cr = prepared.find(U'\r', from);
        const std::u32string piece = prepared.substr(from, cr == std::u32string::npos ? std::u32string::npos : cr - from);
        std::shared_ptr<FTParagraph> paragraph = addNewParagraph(nullptr);
        if (!piece.empty())
            paragraph->addText(piece, -1);
        if (cr == std::u32string::npos)
            break;
        from = cr + 1;
    }
    setInsertionPoint(int64_t(0), int64_t(0), false);
}

// The length is the sum of the paragraph lengths, with no count for paragraph breaks.
int64_t FTDocument::getLength()
{
    int64_t length = 0;
    for (const auto& paragraph : paragraphs)
        length += paragraph->getLength();
    return length;
}

int64_t FTDocument::getLineCount()
{
    int64_t lines = 0;
    for (const auto& paragraph : paragraphs)
        lines += paragraph->getLineCount();
    return lines;
}

int64_t FTDocument::getWordCount()
{
    int64_t words = 0;
    for (const auto& paragraph : paragraphs)
        words += paragraph->getWordCount();
    return words;
}

// Only the first paragraph is asked whether it has content.
bool FTDocument::HasContent()
{
    return !paragraphs.empty() && paragraphs.front()->HasContent();
}

// Without a selection nothing is spoken.
void FTDocument::Speak()
{
    if (!isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    Speech::say(Text::fromU32(getText(start, end)), true);
}
