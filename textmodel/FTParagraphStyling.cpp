// Character styling of a paragraph, whole or over a range of its characters, and copying the look at a position.
#include "FTParagraph.h"

#include "FTCharacterStyle.h"
#include "FTObject.h"
#include "FTStyleRun.h"
#include "RuntimeException.h"

namespace {

// Which items an operation reaches: every kind, or text runs alone.
enum class Reach { EveryItem, TextRuns };

// Chooses at compile time which items a change reaches. With TextRuns, items that are not
// FTStyleRun are skipped, so the change may take FTStyleRun& or FTObject&. With EveryItem it must
// take FTObject&.
template <Reach reach, class Change>
void applyToItem(const std::shared_ptr<FTObject>& item, const Change& change)
{
    if constexpr (reach == Reach::TextRuns) {
        if (auto* run = dynamic_cast<FTStyleRun*>(item.get()))
            change(*run);
    } else {
        // The item is dereferenced without a null check, so every entry in items must be non-null.
        change(*item);
    }
}

// Applies the change to every item, then marks the paragraph dirty once, after all items.
template <Reach reach, class Change>
void styleWhole(FTParagraph& p, const Change& change)
{
    for (const auto& item : p.items)
        applyToItem<reach>(item, change);
    p.makeDirty();
}

// setupChange has marked the paragraph dirty whenever it answers true, so nothing is marked here.
template <Reach reach, class Change>
void styleRange(FTParagraph& p, int64_t start, int64_t end, const Change& change)
{
    int64_t first = 0;
    int64_t last = 0;
    // setupChange answers the item indexes first..last that cover start..end; when it answers
    // false, nothing is changed.
    if (!p.setupChange(start, end, first, last))
        return;
    // The item count also bounds the loop, in case last runs past the end.
    for (int64_t i = first; i <= last && i < p.getItemCount(); ++i)
        applyToItem<reach>(p.items[size_t(i)], change);
}

// The last character of a run's text, or nothing for an empty run.
std::u32string lastCharacter(const std::u32string& text)
{
    return text.empty() ? std::u32string() : text.substr(text.size() - 1);
}

// Title-cases items first..last, each run continuing the word of the text before it. An empty run passes
// the carried character on, so the result does not depend on where the text is cut into runs.
void titleCase(FTParagraph& p, int64_t first, int64_t last, std::u32string carried)
{
    for (int64_t i = first; i <= last && i < p.getItemCount(); ++i) {
        auto* run = dynamic_cast<FTStyleRun*>(p.items[size_t(i)].get());
        // An item that is not a run breaks the word, so the next run starts with nothing carried.
        if (run == nullptr) {
            carried.clear();
            continue;
        }
        if (run->getLength() == 0)
            continue;
        run->changeToTitleCase(carried);
        // With runs "he" and "llo", the second run is reached carrying "e", so it continues the
        // word rather than starting a new one.
        carried = lastCharacter(run->getText(false));
    }
}

} // namespace

// Each operation below is a whole-paragraph form followed by its range form. Captured arguments are
// copied into the change so the change can be replayed on every item.

void FTParagraph::changeBackgroundColor()
{
    // With EveryItem, the background colour reaches pictures and other items as well as runs.
    styleWhole<Reach::EveryItem>(*this, [](FTObject& o) { o.changeBackgroundColor(); });
}

void FTParagraph::changeBackgroundColor(int64_t start, int64_t end)
{
    styleRange<Reach::EveryItem>(*this, start, end, [](FTObject& o) { o.changeBackgroundColor(); });
}

void FTParagraph::changeBackgroundColor(const Color& color)
{
    styleWhole<Reach::EveryItem>(*this, [color](FTObject& o) { o.changeBackgroundColor(color); });
}

void FTParagraph::changeBackgroundColor(int64_t start, int64_t end, const Color& color)
{
    styleRange<Reach::EveryItem>(*this, start, end, [color](FTObject& o) { o.changeBackgroundColor(color); });
}

// Character spacing reaches only style runs; other items keep theirs.
void FTParagraph::changeCharacterSpacing(int64_t spacing)
{
    styleWhole<Reach::TextRuns>(*this, [spacing](FTStyleRun& r) { r.changeCharacterSpacing(spacing); });
}

void FTParagraph::changeCharacterSpacing(int64_t start, int64_t end, int64_t spacing)
{
    styleRange<Reach::TextRuns>(*this, start, end, [spacing](FTStyleRun& r) { r.changeCharacterSpacing(spacing); });
}

void FTParagraph::changeCharacterStyle(int64_t styleId)
{
    styleWhole<Reach::TextRuns>(*this, [styleId](FTStyleRun& r) { r.changeCharacterStyle(styleId); });
}

void FTParagraph::changeCharacterStyle(int64_t start, int64_t end, int64_t styleId)
{
    styleRange<Reach::TextRuns>(*this, start, end, [styleId](FTStyleRun& r) { r.changeCharacterStyle(styleId); });
}

void FTParagraph::changeColor(const Color& color)
{
    // Only text runs are reached, although the change is written against FTObject: applyToItem
    // passes it runs alone.
    styleWhole<Reach::TextRuns>(*this, [color](FTObject& o) { o.changeColor(color); });
}

void FTParagraph::changeColor(int64_t start, int64_t end, const Color& color)
{
    styleRange<Reach::TextRuns>(*this, start, end, [color](FTObject& o) { o.changeColor(color); });
}

void FTParagraph::changeFont(const QString& fontName)
{
    // fontName is copied into the change, so it outlives the caller's string.
    styleWhole<Reach::TextRuns>(*this, [fontName](FTStyleRun& r) { r.changeFont(fontName); });
}

void FTParagraph::changeFont(int64_t start, int64_t end, const QString& fontName)
{
    styleRange<Reach::TextRuns>(*this, start, end, [fontName](FTStyleRun& r) { r.changeFont(fontName); });
}

// The link reaches every item, so pictures in the paragraph are linked too.
void FTParagraph::ChangeHyperLink(const QString& link, bool inNewWindow)
{
    styleWhole<Reach::EveryItem>(*this, [link, inNewWindow](FTObject& o) { o.ChangeHyperLink(link, inNewWindow); });
}

void FTParagraph::ChangeHyperLink(int64_t start, int64_t end, const QString& link, bool inNewWindow)
{
    styleRange<Reach::EveryItem>(*this, start, end, [link, inNewWindow](FTObject& o) { o.ChangeHyperLink(link, inNewWindow); });
}

void FTParagraph::ChangeHyperLinkColor(const Color& normal, const Color& rollover, const Color& visited,
                                       const Color& disabled, bool underlineNormal, bool underlineRollover,
                                       bool underlineVisited, bool underlineDisabled)
{
    // [=] copies all four colours and four underline flags into the change.
    styleWhole<Reach::EveryItem>(*this, [=](FTObject& o) {
        o.ChangeHyperLinkColor(normal, rollover, visited, disabled, underlineNormal, underlineRollover,
                               underlineVisited, underlineDisabled);
    });
}

void FTParagraph::ChangeHyperLinkColor(int64_t start, int64_t end, const Color& normal, const Color& rollover,
                                       const Color& visited, const Color& disabled, bool underlineNormal,
                                       bool underlineRollover, bool underlineVisited, bool underlineDisabled)
{
    styleRange<Reach::EveryItem>(*this, start, end, [=](FTObject& o) {
        o.ChangeHyperLinkColor(normal, rollover, visited, disabled, underlineNormal, underlineRollover,
                               underlineVisited, underlineDisabled);
    });
}

void FTParagraph::changeMark()
{
    styleWhole<Reach::EveryItem>(*this, [](FTObject& o) { o.changeMark(); });
}

void FTParagraph::changeMark(int64_t start, int64_t end)
{
    styleRange<Reach::EveryItem>(*this, start, end, [](FTObject& o) { o.changeMark(); });
}

void FTParagraph::changeMark(const Color& color)
{
    styleWhole<Reach::EveryItem>(*this, [color](FTObject& o) { o.changeMark(color); });
}

void FTParagraph::changeMark(int64_t start, int64_t end, const Color& color)
{
    styleRange<Reach::EveryItem>(*this, start, end, [color](FTObject& o) { o.changeMark(color); });
}

// Opacity and shadow reach every kind of item, not only text.
void FTParagraph::ChangeOpacity(double opacity)
{
    styleWhole<Reach::EveryItem>(*this, [opacity](FTObject& o) { o.ChangeOpacity(opacity); });
}

void FTParagraph::ChangeOpacity(int64_t start, int64_t end, double opacity)
{
    styleRange<Reach::EveryItem>(*this, start, end, [opacity](FTObject& o) { o.ChangeOpacity(opacity); });
}

void FTParagraph::ChangeShadow(bool hasShadow, const Color& shadowColor, double shadowOffset, double shadowBlur,
                               double shadowOpacity, double shadowAngle)
{
    styleWhole<Reach::EveryItem>(*this, [=](FTObject& o) {
        o.ChangeShadow(hasShadow, shadowColor, shadowOffset, shadowBlur, shadowOpacity, shadowAngle);
    });
}

void FTParagraph::ChangeShadow(int64_t start, int64_t end, bool hasShadow, const Color& shadowColor,
                               double shadowOffset, double shadowBlur, double shadowOpacity, double shadowAngle)
{
    styleRange<Reach::EveryItem>(*this, start, end, [=](FTObject& o) {
        o.ChangeShadow(hasShadow, shadowColor, shadowOffset, shadowBlur, shadowOpacity, shadowAngle);
    });
}

// Size reaches only style runs; pictures keep their size.
void FTParagraph::changeSize(int64_t size)
{
    styleWhole<Reach::TextRuns>(*this, [size](FTStyleRun& r) { r.changeSize(size); });
}

void FTParagraph::changeSize(int64_t start, int64_t end, int64_t size)
{
    styleRange<Reach::TextRuns>(*this, start, end, [size](FTStyleRun& r) { r.changeSize(size); });
}

// changeStyle reaches every item, unlike size and font.
void FTParagraph::changeStyle(int64_t code, bool on)
{
    styleWhole<Reach::EveryItem>(*this, [code, on](FTObject& o) { o.changeStyle(code, on); });
}

void FTParagraph::changeStyle(int64_t start, int64_t end, int64_t code, bool on)
{
    styleRange<Reach::EveryItem>(*this, start, end, [code, on](FTObject& o) { o.changeStyle(code, on); });
}

// Each run's case is changed on its own, unlike title case, which needs the character before each
// run.
void FTParagraph::changeToLowerCase()
{
    styleWhole<Reach::TextRuns>(*this, [](FTStyleRun& r) { r.changeToLowerCase(); });
}

void FTParagraph::changeToLowerCase(int64_t start, int64_t end)
{
    styleRange<Reach::TextRuns>(*this, start, end, [](FTStyleRun& r) { r.changeToLowerCase(); });
}

void FTParagraph::changeToUpperCase()
{
    styleWhole<Reach::TextRuns>(*this, [](FTStyleRun& r) { r.changeToUpperCase(); });
}

void FTParagraph::changeToUpperCase(int64_t start, int64_t end)
{
    styleRange<Reach::TextRuns>(*this, start, end, [](FTStyleRun& r) { r.changeToUpperCase(); });
}

// Starts with nothing carried, so the paragraph's first run begins a word. titleCase does not mark
// the paragraph dirty, hence the call after it.
void FTParagraph::changeToTitleCase()
{
    titleCase(*this, 0, getItemCount() - 1, std::u32string());
    makeDirty();
}

void FTParagraph::changeToTitleCase(int64_t start, int64_t end)
{
    int64_t first = 0;
    int64_t last = 0;
    // setupChange marks the paragraph dirty when it answers true, so the range form needs no
    // makeDirty.
    if (!setupChange(start, end, first, last))
        return;
    // The word may begin before the range: carry the character just before it, looking back over the
    // empty run that the cut leaves in front of a range starting at a run's first character.
    std::u32string carried;
    // The walk back stops at the first item that is not a run and leaves carried empty, as
    // titleCase does for such an item. For first 0 the loop does not run.
    for (int64_t i = first - 1; i >= 0; --i) {
        auto* run = dynamic_cast<FTStyleRun*>(items[size_t(i)].get());
        if (run == nullptr)
            break;
        if (run->getLength() > 0) {
            carried = lastCharacter(run->getText(false));
            break;
        }
    }
    titleCase(*this, first, last, carried);
}

void FTParagraph::makeFontBigger()
{
    styleWhole<Reach::TextRuns>(*this, [](FTStyleRun& r) { r.makeFontBigger(); });
}

void FTParagraph::makeFontBigger(int64_t start, int64_t end)
{
    styleRange<Reach::TextRuns>(*this, start, end, [](FTStyleRun& r) { r.makeFontBigger(); });
}

void FTParagraph::makeFontSmaller()
{
    styleWhole<Reach::TextRuns>(*this, [](FTStyleRun& r) { r.makeFontSmaller(); });
}

void FTParagraph::makeFontSmaller(int64_t start, int64_t end)
{
    styleRange<Reach::TextRuns>(*this, start, end, [](FTStyleRun& r) { r.makeFontSmaller(); });
}

void FTParagraph::removeHyperlinks()
{
    // Hyperlinks are removed from every item, pictures included.
    styleWhole<Reach::EveryItem>(*this, [](FTObject& o) { o.removeHyperlinks(); });
}

void FTParagraph::removeHyperlinks(int64_t start, int64_t end)
{
    styleRange<Reach::EveryItem>(*this, start, end, [](FTObject& o) { o.removeHyperlinks(); });
}

void FTParagraph::updateWithStyle(FTCharacterStyle* style)
{
    // As with colour, only style runs take the character style.
    styleWhole<Reach::TextRuns>(*this, [style](FTObject& o) { o.updateWithStyle(style); });
}

void FTParagraph::updateWithStyle(int64_t start, int64_t end, FTCharacterStyle* style)
{
    styleRange<Reach::TextRuns>(*this, start, end, [style](FTObject& o) { o.updateWithStyle(style); });
}

void FTParagraph::copyStyleAtOffset(int64_t offset, FTStyleRun* run)
{
    // findRunItem gives the index of the item holding offset; an index outside the items returns
    // before run is checked.
    int64_t index = 0;
    int64_t inItem = 0;
    findRunItem(offset, index, inItem);
    if (index < 0 || index >= getItemCount())
        return;
    // A null run is reported only once offset has found an item.
    requireObject(run, "run");
    // An item at offset that is not a style run leaves run unchanged.
    if (auto* source = dynamic_cast<FTStyleRun*>(items[size_t(index)].get()))
        source->copyStyleData(run);
}
