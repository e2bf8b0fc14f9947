// The document's range styling: character attributes between two positions, cut into per-paragraph calls,
// and the paragraph attributes of the selected paragraphs.
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

#include <functional>

namespace {

using ParagraphChange = std::function<void(FTParagraph&)>;
using ParagraphRangeChange = std::function<void(FTParagraph&, int64_t, int64_t)>;

// How the first and last paragraph of a range across paragraphs are reached.
enum class Ends {
    // The whole form when the range covers the paragraph from its start (first) or to its end (last).
    WholeWhenCovered,
    // Always the range form.
    AlwaysRange,
};

// Applies a change to the characters from p to q. In one paragraph it is that paragraph's range form; across
// paragraphs the middle ones (last to first) take the whole form, then the first and the last paragraph
// their part. Positions naming no paragraph, or a reversed pair, change nothing and reselect nothing.
void styleRange(FTDocument& doc, const FTInsertionOffset* p, const FTInsertionOffset* q, const ParagraphChange& whole,
                const ParagraphRangeChange& range, Ends ends, bool reselect)
{
    // Both positions go through requireObject before anything reads their fields. The paragraphs
    // they name are looked up next, ahead of the order check that follows.
    requireObject(p, "start");
    requireObject(q, "end");
    const std::shared_ptr<FTParagraph> first = doc.getParagraph(p->paragraph);
    const std::shared_ptr<FTParagraph> last = doc.getParagraph(q->paragraph);
    if (!first || !last)
        return;
    // A reversed pair would send the walk below through every paragraph before the range.
    if (p->paragraph > q->paragraph)
        return;

    // The two ends are compared by paragraph id rather than by index. In one paragraph the range
    // form gets the start offset plus one and the end offset unchanged: p at offset 2 and q at
    // offset 5 give range(3, 5).
    if (first->getId() == last->getId()) {
        range(*first, p->offset + 1, q->offset);
    } else {
        // The walk runs from the paragraph before q down to the one after p: p in paragraph 2 and
        // q in paragraph 6 give the whole form to 5, 4 and 3, in that order. Adjacent paragraphs
        // give no middle at all. The walk stops early if a middle paragraph reports the first
        // paragraph's id. That keeps the first paragraph from taking the whole form here ahead of
        // its own call below.
        for (int64_t i = q->paragraph - 1; i > p->paragraph; --i) {
            FTParagraph& middle = *requireObject(doc.getParagraph(i), "paragraph");
            if (middle.getId() == first->getId())
                break;
            whole(middle);
        }
        // The first paragraph takes the whole form only under WholeWhenCovered with p at offset 0.
        // Otherwise it takes the range from p's offset plus one to its length: with length 10 and
        // offset 4 that is range(5, 10). Under AlwaysRange, offset 0 gives range(1, length).
        if (ends == Ends::WholeWhenCovered && p->offset == 0)
            whole(*first);
        else
            range(*first, p->offset + 1, first->getLength());
        // The last paragraph counts as covered when q's offset reaches or passes its length. Its
        // partial form always starts at 0, unlike the one-paragraph case: q at offset 3 gives
        // range(0, 3).
        if (ends == Ends::WholeWhenCovered && q->offset >= last->getLength())
            whole(*last);
        else
            range(*last, 0, q->offset);
    }
    // Reselecting happens once, after every paragraph has changed. updateWithStyle is the only
    // caller here that passes false.
    if (reselect)
        doc.reselect();
}

// This shorter form fixes WholeWhenCovered and reselecting. Most document methods below use it;
// updateWithStyle and the colourless background change pass both settings themselves.
void styleRange(FTDocument& doc, const FTInsertionOffset* p, const FTInsertionOffset* q, const ParagraphChange& whole,
                const ParagraphRangeChange& range)
{
    styleRange(doc, p, q, whole, range, Ends::WholeWhenCovered, true);
}

} // namespace

// Without a colour, the first and last paragraphs always take the range form, even when the range
// covers them fully. Middle paragraphs still take the whole form.
void FTDocument::changeBackgroundColor(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [](FTParagraph& p) { p.changeBackgroundColor(); },
        [](FTParagraph& p, int64_t s, int64_t e) { p.changeBackgroundColor(s, e); }, Ends::AlwaysRange, true);
}

// With a colour, a fully covered first or last paragraph takes the whole form instead.
void FTDocument::changeBackgroundColor(const FTInsertionOffset* start, const FTInsertionOffset* end, const Color& color)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.changeBackgroundColor(color); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.changeBackgroundColor(s, e, color); });
}

// The spacing value reaches every paragraph unchanged; nothing here checks its range.
void FTDocument::changeCharacterSpacing(int64_t spacing, const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.changeCharacterSpacing(spacing); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.changeCharacterSpacing(s, e, spacing); });
}

void FTDocument::changeCharacterStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, int64_t styleId)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.changeCharacterStyle(styleId); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.changeCharacterStyle(s, e, styleId); });
}

// The lambdas capture the font name by reference. That holds because styleRange calls them before
// it returns.
void FTDocument::changeFont(const QString& fontName, const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.changeFont(fontName); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.changeFont(s, e, fontName); });
}

// The link and the new-window flag go to every part of the range alike.
void FTDocument::ChangeHyperLink(const FTInsertionOffset* start, const FTInsertionOffset* end, const QString& link,
                                 bool inNewWindow)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.ChangeHyperLink(link, inNewWindow); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.ChangeHyperLink(s, e, link, inNewWindow); });
}

// All eight settings are passed in the same order to both forms; only the range form puts s and e
// before them.
void FTDocument::ChangeHyperLinkColor(const FTInsertionOffset* start, const FTInsertionOffset* end, const Color& normal,
                                      const Color& rollover, const Color& visited, const Color& disabled,
                                      bool underlineNormal, bool underlineRollover, bool underlineVisited,
                                      bool underlineDisabled)
{
    styleRange(
        *this, start, end,
        [&](FTParagraph& p) {
            p.ChangeHyperLinkColor(normal, rollover, visited, disabled, underlineNormal, underlineRollover,
                                   underlineVisited, underlineDisabled);
        },
        [&](FTParagraph& p, int64_t s, int64_t e) {
            p.ChangeHyperLinkColor(s, e, normal, rollover, visited, disabled, underlineNormal, underlineRollover,
                                   underlineVisited, underlineDisabled);
        });
}

// The colourless mark keeps the default ends, unlike the colourless background change above.
void FTDocument::changeMark(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [](FTParagraph& p) { p.changeMark(); },
        [](FTParagraph& p, int64_t s, int64_t e) { p.changeMark(s, e); });
}

void FTDocument::changeMark(const FTInsertionOffset* start, const FTInsertionOffset* end, const Color& color)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.changeMark(color); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.changeMark(s, e, color); });
}

// The document's changeOpacity maps onto the paragraph's ChangeOpacity in both forms.
void FTDocument::changeOpacity(double opacity, const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.ChangeOpacity(opacity); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.ChangeOpacity(s, e, opacity); });
}

// Here the positions come last in the document's parameters. In the paragraph's range form, s and
// e come first.
void FTDocument::ChangeShadow(bool hasShadow, const Color& shadowColor, double offset, double blur, double opacity,
                              double angle, const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.ChangeShadow(hasShadow, shadowColor, offset, blur, opacity, angle); },
        [&](FTParagraph& p, int64_t s, int64_t e) {
            p.ChangeShadow(s, e, hasShadow, shadowColor, offset, blur, opacity, angle);
        });
}

void FTDocument::changeSize(int64_t size, const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.changeSize(size); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.changeSize(s, e, size); });
}

void FTDocument::changeStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, int64_t code, bool value)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.changeStyle(code, value); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.changeStyle(s, e, code, value); });
}

// The text colour maps onto the paragraph's changeColor.
void FTDocument::changeTextColor(const FTInsertionOffset* start, const FTInsertionOffset* end, const Color& color)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.changeColor(color); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.changeColor(s, e, color); });
}

// Case changes follow the same split into middle, first and last paragraphs as the attribute
// changes.
void FTDocument::changeToLowerCase(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [](FTParagraph& p) { p.changeToLowerCase(); },
        [](FTParagraph& p, int64_t s, int64_t e) { p.changeToLowerCase(s, e); });
}

void FTDocument::changeToTitleCase(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [](FTParagraph& p) { p.changeToTitleCase(); },
        [](FTParagraph& p, int64_t s, int64_t e) { p.changeToTitleCase(s, e); });
}

void FTDocument::changeToUpperCase(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [](FTParagraph& p) { p.changeToUpperCase(); },
        [](FTParagraph& p, int64_t s, int64_t e) { p.changeToUpperCase(s, e); });
}

// No step size is given; each paragraph decides how much bigger the font becomes.
void FTDocument::makeFontBigger(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [](FTParagraph& p) { p.makeFontBigger(); },
        [](FTParagraph& p, int64_t s, int64_t e) { p.makeFontBigger(s, e); });
}

void FTDocument::makeFontSmaller(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [](FTParagraph& p) { p.makeFontSmaller(); },
        [](FTParagraph& p, int64_t s, int64_t e) { p.makeFontSmaller(s, e); });
}

// The document's removeHyperLink maps onto the paragraph's removeHyperlinks in both forms.
void FTDocument::removeHyperLink(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    styleRange(
        *this, start, end, [](FTParagraph& p) { p.removeHyperlinks(); },
        [](FTParagraph& p, int64_t s, int64_t e) { p.removeHyperlinks(s, e); });
}

// The style pointer is handed to every paragraph as it stands. No reselect follows the change.
void FTDocument::updateWithStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, FTCharacterStyle* style)
{
    styleRange(
        *this, start, end, [&](FTParagraph& p) { p.updateWithStyle(style); },
        [&](FTParagraph& p, int64_t s, int64_t e) { p.updateWithStyle(s, e, style); }, Ends::WholeWhenCovered, false);
}

// changeStyle takes code 0 here. The bold, italic, underline, strike-through, superscript and
// subscript wrappers below pass 1 to 6, in that order.
void FTDocument::changePlainStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value)
{
    changeStyle(start, end, 0, value);
}

void FTDocument::changeBoldStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value)
{
    changeStyle(start, end, 1, value);
}

void FTDocument::changeItalicStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value)
{
    changeStyle(start, end, 2, value);
}

void FTDocument::changeUnderlineStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value)
{
    changeStyle(start, end, 3, value);
}

void FTDocument::changeStrikeThrough(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value)
{
    changeStyle(start, end, 4, value);
}

void FTDocument::changeSuperscript(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value)
{
    changeStyle(start, end, 5, value);
}

void FTDocument::changeSubscript(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value)
{
    changeStyle(start, end, 6, value);
}

// --- paragraph attributes ---

void FTDocument::changeParagraphBackgroundColor(const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    // Unlike styleRange, a missing paragraph in the loop goes through requireObject instead of
    // ending the call quietly. The offsets are ignored: each paragraph from start's to end's,
    // inclusive, changes.
    requireObject(start, "start");
    requireObject(end, "end");
    for (int64_t i = start->paragraph; i <= end->paragraph; ++i)
        requireObject(getParagraph(i), "paragraph")->setBackgroundColor();
    // A reversed pair runs the loop zero times, yet reselect is still called.
    reselect();
}

// This takes the same inclusive walk as the colourless form above, setting the given colour on
// each paragraph.
void FTDocument::changeParagraphBackgroundColor(const FTInsertionOffset* start, const FTInsertionOffset* end,
                                                const Color& color)
{
    requireObject(start, "start");
    requireObject(end, "end");
    for (int64_t i = start->paragraph; i <= end->paragraph; ++i)
        requireObject(getParagraph(i), "paragraph")->setBackgroundColor(color);
    reselect();
}

namespace {

// The setter on every paragraph the selection reaches, else on the caret's paragraph.
void setOnSelectedParagraphs(FTDocument& doc, const ParagraphChange& change)
{
    // With a selection, getSelectionRange fills both offsets, and every paragraph from the start's
    // to the end's, inclusive, gets the change.
    if (doc.isSelected()) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc.getSelectionRange(start, end);
        for (int64_t i = start.paragraph; i <= end.paragraph; ++i)
            change(*requireObject(doc.getParagraph(i), "paragraph"));
        return;
    }
    // Without a selection, only the caret's current paragraph changes; both the caret and that
    // paragraph go through requireObject.
    change(*requireObject(requireObject(doc.getInsertionPoint(), "caret")->getCurrentParagraph(), "paragraph"));
}

} // namespace

// Line spacing applies to whole paragraphs, so the selection's offsets inside a paragraph do not
// matter.
void FTDocument::setLineSpacing(double spacing)
{
    setOnSelectedParagraphs(*this, [&](FTParagraph& p) { p.setLineSpacing(spacing); });
}

void FTDocument::setParagraphAlignment(FTParagraph::Alignment_Type alignment)
{
    setOnSelectedParagraphs(*this, [&](FTParagraph& p) { p.setAlignment(alignment); });
}

void FTDocument::setParagraphStyle(int64_t styleId)
{
    // The selection range is read before any paragraph changes and is applied again with
    // selectSegment afterwards. With no selection, nothing is reselected.
    const bool selected = isSelected();
    FTInsertionOffset start;
    FTInsertionOffset end;
    if (selected)
        getSelectionRange(start, end);
    for (const std::shared_ptr<FTParagraph>& paragraph : getSelectedParagraphs())
        requireObject(paragraph, "paragraph")->setParagraphStyle(styleId, true);
    if (selected)
        selectSegment(&start, &end);
}
