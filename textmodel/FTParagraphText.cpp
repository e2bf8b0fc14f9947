// A paragraph's plain text (whole or of a range), its RTF form, and the sample content builder.
#include "FTParagraph.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraphStyle.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "FTUtilities.h"
#include "RTFUtilities.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "Text.h"

#include <cmath>

namespace {

// The text of offsets a..b (1-based, inclusive) inside one item: a tab is its tab character whatever the
// range, every other kind answers for itself.
std::u32string rangeText(const std::shared_ptr<FTObject>& item, int64_t a, int64_t b)
{
    if (dynamic_cast<FTTab*>(item.get()) != nullptr)
        return U"\t";
    return item->getText(a, b);
}

const std::u32string kFirstSentence = U"Now is the time for all good men to come to the aid of their country. ";
const std::u32string kSecondSentence = U"These are the times that try men's souls.  ";

} // namespace

// Only style runs take part, so tabs, pictures and other items add nothing to the gathered store.
// textAdopted is passed to FTStyleRun::gatherTexts and then cleared, so it applies to this one
// gather only.
void FTParagraph::gatherText()
{
    std::vector<FTStyleRun*> runs;
    runs.reserve(items.size());
    for (const auto& item : items) {
        if (auto* run = dynamic_cast<FTStyleRun*>(item.get()))
            runs.push_back(run);
    }
    FTStyleRun::gatherTexts(runs, textAdopted);
    textAdopted = false;
}

std::u32string FTParagraph::getText(bool withPictures)
{
    // The text is cached separately for each withPictures setting. An empty cache counts as
    // missing, so a paragraph whose text is empty rebuilds it on every call.
    if (!currentTexts.empty(withPictures))
        return currentTexts.text(withPictures);
    std::u32string text;
    for (const auto& item : items)
        text += item->getText(withPictures);
    currentTexts.set(withPictures, text);
    return text;
}

std::u32string FTParagraph::getText(int64_t fromPosition, int64_t toPosition)
{
    // Item positions must be current before findRunItem maps paragraph positions to items.
    updatePositions(false);
    // A paragraph whose only item holds nothing has no position at all, not even the one before its start.
    if (items.empty() || (items.size() == 1 && items.front()->getLength() == 0))
        return std::u32string();
    int64_t startIndex = 0, startOffset = 0, endIndex = 0, endOffset = 0;
    // findRunItem gives the item index and the offset inside that item. A negative index means the
    // position lies in no item.
    findRunItem(fromPosition, startIndex, startOffset);
    findRunItem(toPosition, endIndex, endOffset);
    // An end past the last item is clamped to the last item's end, so a range running off the
    // paragraph still reads to its end.
    if (endIndex < 0) {
        endIndex = getItemCount() - 1;
        endOffset = items.back()->getEndPosition();
    }
    // A start that lies in no item gives no text, even when the end was found.
    if (startIndex < 0)
        return std::u32string();
    const auto& startItem = items[size_t(startIndex)];
    if (startIndex == endIndex)
        return rangeText(startItem, startOffset, endOffset);
    // Across items, the first item is read from startOffset to its length, items in between are
    // read whole, and the last item is read from offset 1 to endOffset. For example, with start in
    // item 0 and end in item 2, item 1 is read whole.
    std::u32string text = rangeText(startItem, startOffset, startItem->getLength());
    for (int64_t i = startIndex + 1; i < endIndex; ++i)
        text += items[size_t(i)]->getText(false);
    text += rangeText(items[size_t(endIndex)], 1, endOffset);
    return text;
}

void FTParagraph::getRTF(RTFWriter* writer)
{
    requireObject(writer, "RTF writer");
    const FTUtilities::ParagraphAttributes& a = pa();
    // All paragraph-level settings are written after newParagraph and before any item writes its
    // own RTF.
    writer->newParagraph();
    if (a.pageBreak)
        writer->setPageBreak();
    // A style id of 0 or less means no style. An id with no matching style also writes none.
    if (a.paragraphStyle > 0) {
        if (FTParagraphStyle* style = findParagraphStyle(a.paragraphStyle))
            writer->setParagraphStyle(style->getStyleName());
    }
    switch (a.alignment) {
    case Alignment_Type::Left:
        writer->setAlignment(RTFUtilities::AlignLeft);
        break;
    case Alignment_Type::Center:
        writer->setAlignment(RTFUtilities::AlignCenter);
        break;
    case Alignment_Type::Right:
        writer->setAlignment(RTFUtilities::AlignRight);
        break;
    // Any other alignment value writes no alignment command.
    default:
        break;
    }
    writer->setBeforeSpace(a.beforeSpace);
    writer->setAfterSpace(a.afterSpace);
    writer->setLineSpacing(a.lineSpacing);
    writer->setLeftMargin(a.leftMargin);
    writer->setRightMargin(a.rightMargin);
    writer->setFirstIndent(a.firstIndent);
    writer->setParagraphBackgroundColor(a.backgroundColor);
    // Default stops are skipped, so only the paragraph's own stops reach the RTF.
    for (const auto& stop : tabStops) {
        if (!stop->isDefault)
            writer->addTabStop(int64_t(stop->GetTabLeader()), stop->getTabStop());
    }
    // An empty paragraph has no text to carry its look, so the look of its empty run goes on the paragraph.
    if (getLength() == 0 && !items.empty()) {
        // This applies only when the first item is a style run. An empty paragraph led by any
        // other item gets no character formatting here.
        if (auto* run = dynamic_cast<FTStyleRun*>(items.front().get())) {
            writer->setFont(run->font());
            writer->setFontSize(run->fontSize());
            if (run->bold())
                writer->setBold();
            if (run->italic())
                writer->setItalic();
            if (run->strikeThrough())
                writer->setStrikeThrough();
            if (run->underline())
                writer->setUnderline();
            if (run->hasShadow()) {
                writer->setShadow();
                writer->setShadowBlur(run->shadowBlur());
                writer->setShadowColor(run->shadowColor());
                writer->setShadowOffset(run->shadowOffset());
                // Opacity is truncated toward zero, so 75.9 is written as 75.
                writer->setShadowOpacity(int64_t(std::trunc(run->shadowOpacity())));
            }
            // The sign of the script level picks subscript or superscript, and 0 writes neither.
            // Both are given the run's font size.
            if (run->scriptLevel() < 0)
                writer->setSubscript(run->fontSize());
            else if (run->scriptLevel() > 0)
                writer->setSuperscript(run->fontSize());
        }
    }
    // Each item writes its own RTF after the paragraph settings.
    for (const auto& item : items)
        item->getRTF(writer);
}

// Plain mode adds one text: the prefix, count copies of the first sentence, then the second
// sentence. With count 2 the text is prefix + first + first + second. Any count below 1 becomes 6.
// Styled mode ignores count and adds nine arial runs, with the prefix only on the first.
void FTParagraph::addTestItems(bool plain, const QString& prefix, int64_t count)
{
    const std::u32string head = Text::toU32(prefix);
    if (plain) {
        if (count < 1)
            count = 6;
        std::u32string text = head;
        for (int64_t i = 0; i < count; ++i)
            text += kFirstSentence;
        text += kSecondSentence;
        // The second argument is the text's length in UTF-32 code units.
        addText(text, int64_t(text.size()));
        return;
    }
    struct Sample {
        int64_t size;
        bool bold, italic, underline;
        std::u32string text;
    };
    const Sample samples[] = {
        {12, false, false, false, head.empty() ? kFirstSentence : head + kFirstSentence},
        {20, true, false, false, kFirstSentence},
        {12, false, true, false, kFirstSentence},
        {12, false, false, true, kSecondSentence},
        {12, false, false, false, U" "},
        {12, true, true, false, kSecondSentence},
        {12, false, false, false, U" "},
        {12, false, true, true, kSecondSentence},
        {12, false, false, false, kFirstSentence},
    };
    for (const Sample& s : samples) {
        auto run = std::make_shared<FTStyleRun>(parentControl, s.text, true, -1);
        run->changeFont(QStringLiteral("arial"));
        run->changeSize(s.size);
        run->setBold(s.bold);
        run->setItalic(s.italic);
        run->setUnderline(s.underline);
        addObject(run);
    }
}
