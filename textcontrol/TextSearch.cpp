// The shared scanning loop of search and replace.
#include "TextSearch.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

#include <QChar>

namespace TextSearch {

std::u32string folded(std::u32string text)
{
    for (char32_t& c : text)
        c = char32_t(QChar::toCaseFolded(uint(c)));
    return text;
}

int64_t findFrom(const std::u32string& haystack, const std::u32string& needle, int64_t from)
{
    if (needle.empty() || from < 1)
        return 0;
    const size_t start = size_t(from - 1);
    if (start > haystack.size())
        return 0;
    const size_t at = folded(haystack).find(needle, start);
    return at == std::u32string::npos ? 0 : int64_t(at) + 1;
}

std::u32string paragraphText(FTDocument& document, int64_t paragraph, Items items)
{
    return requireObject(document.getParagraph(paragraph), "paragraph")->getText(items == Items::AsNul);
}

std::optional<FTInsertionOffset> find(FTDocument& document, const QString& text, const FTInsertionOffset& start,
                                      const FTInsertionOffset& end, Items items)
{
    if (start.operator_compare(&end) >= 0)
        return std::nullopt;
    const std::u32string needle = folded(text.toStdU32String());
    const int64_t length = int64_t(needle.size());
    int64_t i = start.paragraph;
    int64_t p = start.offset + 1;
    while (!needle.empty() && i <= end.paragraph) {
        const int64_t h = findFrom(paragraphText(document, i, items), needle, p);
        // The leftmost match of the end paragraph either fits before the end or no later one does.
        if (h > 0 && (i < end.paragraph || h - 1 + length <= end.offset))
            return FTInsertionOffset(&document, i, h - 1, false);
        ++i;
        p = 1;
    }
    return std::nullopt;
}

int64_t replaceAll(FTDocument& document, const QString& text, const QString& replacement,
                   const FTInsertionOffset& start, const FTInsertionOffset& end, Items items, bool selectMatches)
{
    if (start.operator_compare(&end) >= 0)
        return 0;

    const std::u32string needle = folded(text.toStdU32String());
    const std::u32string inserted = replacement.toStdU32String();
    const int64_t length = int64_t(needle.size());
    int64_t count = 0;

    // The range's end moves with the text: replacements in its paragraph shift its offset, and a
    // replacement holding a carriage return adds paragraphs before it. Each search resumes at the caret,
    // which the document leaves after the replacement, so inserted text is never matched again.
    int64_t endParagraph = end.paragraph;
    int64_t e = end.offset;
    int64_t i = start.paragraph;
    int64_t p = start.offset + 1;
    while (!needle.empty() && i <= endParagraph && i < document.getParagraphCount()) {
        int64_t h = findFrom(paragraphText(document, i, items), needle, p);
        bool nextParagraph = true;
        while (h > 0 && (i < endParagraph || h - 1 + length <= e)) {
            FTInsertionOffset from(&document, i, h - 1, false);
            FTInsertionOffset to(&document, i, h - 1 + length, false);
            if (!selectMatches) {
                // The match is replaced where it stands, never at a caret elsewhere.
                document.deleteSegment(&from, &to);
                document.setInsertionPoint(&from, false);
                document.compose();
                if (!inserted.empty())
                    document.insertString(inserted, nullptr);
            } else {
                document.selectSegment(&from, &to);
                if (!document.isSelected())
                    break;
                if (!inserted.empty())
                    document.insertString(inserted, nullptr);
                else
                    document.deleteSelected();
            }
            ++count;
            const FTInsertionOffset caret = document.getInsertionOffset();
            const int64_t added = caret.paragraph - i;
            if (i == endParagraph)
                e = caret.offset + (e - (h - 1 + length));
            endParagraph += added;
            if (added != 0) {
                // The rest of the matched paragraph now starts the caret's paragraph.
                i = caret.paragraph;
                p = caret.offset + 1;
                nextParagraph = false;
                break;
            }
            h = findFrom(paragraphText(document, i, items), needle, caret.offset + 1);
        }
        if (nextParagraph) {
            ++i;
            p = 1;
        }
    }
    return count;
}

} // namespace TextSearch
