// A text run: text storage and editing, the tail cache of typing, tabs, case changes, look and comparison.
#include "FTStyleRun.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraphStyle.h"
#include "FTTab.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "ImagePlayEffectsLibrary.h"
#include "Picture.h"
#include "RTFStyleAttributes.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlElement.h"

#include <QChar>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Raised or lowered text is drawn at this fraction of its unraised size, truncated: a 12-point run
// becomes trunc(7.92) = 7 points.
constexpr double kScriptFactor = 0.66;

// Characters first..last (1-based, inclusive) of `s`, clipped to it.
std::u32string slice(const RunText& s, int64_t first, int64_t last)
{
    // Out-of-range ends are clipped rather than rejected: on "abc", 0..5 gives "abc" and 3..2
    // gives an empty string.
    first = std::max<int64_t>(first, 1);
    last = std::min<int64_t>(last, int64_t(s.size()));
    if (last < first)
        return std::u32string();
    return s.substr(size_t(first - 1), size_t(last - first + 1));
}

} // namespace

FTStyleRun::FTStyleRun(FTControl* control, bool newId) : FTObject(control, newId)
{
    // Clears whatever measurements the run would hold, so it is measured from scratch at the first
    // scale asked.
    reset();
}

FTStyleRun::FTStyleRun(FTControl* control, const std::u32string& value, bool newId, int64_t count)
    : FTObject(control, newId)
{
    // A count of −1 makes the length the text's own size; any other count is taken as the length
    // as given.
    setText(value, count);
}

QString FTStyleRun::font()
{
    // An empty face is stored as the one the control's checkFontName gives for an empty name, so
    // later calls, copies and comparisons all see a face.
    if (look().font.isEmpty())
        editLook().font = control().checkFontName(QString());
    return look().font;
}

void FTStyleRun::setFont(const QString& value)
{
    setLook(&FTLook::font, control().checkFontName(value));
}

int64_t FTStyleRun::fontSize()
{
    // A size below 1 is replaced in the look by the control's default, so XML, RTF and comparisons
    // never meet a zero size.
    if (look().fontSize < 1)
        editLook().fontSize = control().DefaultFontSize();
    return look().fontSize;
}

void FTStyleRun::setFontSize(int64_t points)
{
    // The reset drops every measurement, since heights and widths depend on the size.
    setLook(&FTLook::fontSize, points > 0 ? points : control().DefaultFontSize());
    reset();
}

std::shared_ptr<FTBase> FTStyleRun::clone()
{
    // The whole text, not cut, so the copy keeps the measured height and ascent and shares the
    // whole measurement from the same offset.
    return copyWithText(0, text.size(), getLength(), false, wholeOffset());
}

std::shared_ptr<FTStyleRun> FTStyleRun::clonePart(int64_t keep, int64_t from)
{
    // The same steps as deleteRight(keep) then deleteLeft(from) on a whole copy, on a view of the text:
    // only the part that stays is ever copied.
    size_t partStart = 0;
    size_t partSize = text.size();
    int64_t count = getLength();
    size_t offset = wholeOffset();
    bool cut = false;
    // A negative keep, or one larger than the length, skips the right cut. Traced on "hello world"
    // with keep 5 and from 3: this step keeps "hello" and count 5.
    if (keep >= 0 && count > 0 && count >= keep) {
        partSize = size_t(std::min<int64_t>(keep, int64_t(partSize)));
        count = keep;
        cut = true;
    }
    // From "hello" the left cut skips min(2, 5) = 2 characters, leaving "llo", count 3 and the
    // whole measurement's offset moved 2 further on.
    if (from > 0 && count > 0) {
        const size_t skip = size_t(std::min<int64_t>(from - 1, int64_t(partSize)));
        offset += skip;
        partStart = skip;
        partSize -= skip;
        count = int64_t(partSize);
        cut = true;
    }
    return copyWithText(partStart, partSize, count, cut, offset);
}

std::shared_ptr<FTStyleRun> FTStyleRun::clonePiece(int64_t first, int64_t count)
{
    // The whole run takes the plain clone, which keeps the height and ascent; any other piece is a
    // cut copy.
    if (first == 1 && count == getLength())
        return std::static_pointer_cast<FTStyleRun>(clone());
    const size_t size = text.size();
    // first is 1-based: on a 10-character run, first 4 and count 3 copy characters 3..5 of the
    // store (zero-based) and place them 3 further into the whole measurement.
    const size_t from = size_t(std::clamp<int64_t>(first - 1, 0, int64_t(size)));
    const size_t n = size_t(std::clamp<int64_t>(count, 0, int64_t(size - from)));
    // The length is count as asked, while the text copied is clamped to what the run holds.
    return copyWithText(from, n, count, true, wholeOffset() + from);
}

std::shared_ptr<FTStyleRun> FTStyleRun::copyWithText(size_t partStart, size_t partSize, int64_t count, bool cut,
                                                     size_t offset)
{
    auto run = std::make_shared<FTStyleRun>(parentControl, false);
    // The copy shares the look, with the face and size fixed as font() and fontSize() report them.
    font();
    fontSize();
    copy(run.get());
    run->misspelled = misspelled;
    RunText part;
    part.append(text, partStart, partSize);
    run->storeText(std::move(part), count);
    if (measurements) {
        auto m = std::make_unique<Measurements>();
        m->scale = measurements->scale;
        // The whole measurement is shared, not copied; the offset says where the copy's first
        // character lies in it.
        m->whole = measurements->whole;
        m->wholeOffset = uint32_t(offset);
        // A cut copy measures its own height again, as a cut run does.
        if (!cut) {
            m->height = measurements->height;
            m->ascent = measurements->ascent;
        }
        run->measurements = std::move(m);
    }
    if (const auto& saved = defaultCharacterStyle())
        run->setDefaultCharacterStyle(std::static_pointer_cast<FTCharacterStyle>(saved->clone()));
    return run;
}

void FTStyleRun::setPosition(int64_t start)
{
    // The typing tail's offset is a document offset, so it means nothing once the run starts
    // elsewhere.
    if (start != getStartPosition())
        dropTypingTail();
    FTObject::setPosition(start);
}

void FTStyleRun::reset()
{
    FTObject::reset();
    // The scale and the room of the widths are kept: the run is measured again at the same scale.
    if (measurements) {
        measurements->height = -1.0;
        measurements->ascent = -1.0;
        measurements->widthCount = 0;
        measurements->whole.reset();
    }
    // An empty run has nothing that can be misspelled, so the flag goes with the last character.
    if (length == 0)
        misspelled = false;
}

void FTStyleRun::setText(const std::u32string& value, int64_t count)
{
    // Written where the text lies when it fits there, so a run of a paragraph's store stays in it.
    text.assign(value);
    // The length is set before the reset inside textChanged, since reset reads the length to clear
    // the misspelled flag.
    textChanged(count);
}

void FTStyleRun::storeText(RunText&& value, int64_t count)
{
    text = std::move(value);
    textChanged(count);
}

void FTStyleRun::textChanged(int64_t count)
{
    // A text alone in its store keeps no room it no longer needs (a run cut for a line, say); one in a
    // paragraph's store just takes less of it.
    text.shrinkToFit();
    setLength(count >= 0 ? count : int64_t(text.size()));
    reset();
    dropTypingTail();
    // Any text change leaves the run unsaved.
    setSaveState(false);
}

std::u32string FTStyleRun::getText(bool)
{
    // The flag is ignored; the whole text is returned.
    return text.str();
}

QString FTStyleRun::getTextUtf16(int64_t first, int64_t last) const
{
    // Clipped as slice() clips: on "abc", 2..9 gives "bc" and 3..1 gives an empty string.
    first = std::max<int64_t>(first, 1);
    last = std::min<int64_t>(last, int64_t(text.size()));
    if (last < first)
        return QString();
    return text.toQString(size_t(first - 1), size_t(last - first + 1));
}

std::u32string FTStyleRun::getText(int64_t first, int64_t last)
{
    return slice(text, first, last);
}

std::u32string FTStyleRun::getCharacter(int64_t position)
{
    // One character at a 1-based position within the run; past the end gives an empty string,
    // which ends seekEndPosition's walk over spaces.
    return slice(text, position, position);
}

void FTStyleRun::insertText(int64_t offset, const std::u32string& value)
{
    const int64_t size = int64_t(text.size());
    // offset is a document offset: with the run starting at 10, offset 10 gives k = 1, so the text
    // goes after the run's first character; offset 9 puts it in front.
    const int64_t k = std::clamp<int64_t>(offset - getStartPosition() + 1, 0, size);
    // The tail cut by the previous insertion is reused only while it is exactly what follows the head.
    const RunRare* held = runRare();
    // Traced on "abc" at 10: typing "x" at offset 10 keeps the tail "bc" and tailOffset 11; typing
    // "y" at offset 11 gives k = 2 and 2 + 2 = 4 = size, so "bc" is reused, not copied again.
    const bool cacheValid = held != nullptr && held->tailKept && offset == held->tailOffset
                            && k + int64_t(held->tail.size()) == size;
    RunRare& r = rareFields();
    if (!cacheValid) {
        r.tail.clear();
        r.tail.append(text, size_t(k));
        r.tailKept = true;
    }
    r.tailOffset = offset + int64_t(value.size());
    // Unlike setText, the height, ascent, width cache and save state stay as they are; only the
    // whole measurement is dropped, since the text changed within it.
    if (measurements)
        measurements->whole.reset();
    text.truncate(size_t(k));
    text.append(value);
    text.append(r.tail);
    setLength(length + int64_t(value.size()));
}

void FTStyleRun::gatherTexts(const std::vector<FTStyleRun*>& runs, bool adopted)
{
    // The stores the texts lie in and their room: a few stores are told apart, and a text in none of them
    // counts as a store of its own (one more reason to gather, never one less).
    constexpr size_t kTold = 8;
    const RunText* held[kTold];
    size_t told = 0;
    size_t stores = 0;
    size_t room = 0;
    size_t live = 0;
    for (FTStyleRun* run : runs) {
        const RunText& t = run->text;
        // A text with no room lies in no store and adds neither a store nor live units.
        if (t.capacity() == 0)
            continue;
        live += t.unitCount();
        size_t i = 0;
        while (i < told && !held[i]->sharesStore(t))
            ++i;
        if (i < told)
            continue;
        ++stores;
        room += t.capacity();
        if (told < kTold)
            held[told++] = &t;
    }
    if (stores == 0)
        return;
    const bool apart = stores > 1;
    // Several stores are gathered all at once when the caller adopted the texts, or when each
    // extra store stands for at most 32 live units: 3 stores over 50 units give 64 ≥ 50.
    const bool all = (apart && adopted) || (apart && (stores - 1) * 32 >= live);
    // Otherwise a store is gathered only when there is enough slack: 100 live units in 250 units
    // of room stay, since 250 ≤ 264.
    if (!all && room <= 2 * live + 64)
        return;
    // Only holes are worth gathering: a run alone in a store no more than twice its text keeps it, since
    // that room is what typing at one place grows into. Gathered with the rest, it would have to move out
    // again at the next keystroke, and the paragraph be gathered again after it.
    std::vector<RunText*> texts;
    texts.reserve(runs.size());
    for (FTStyleRun* run : runs) {
        const RunText& t = run->text;
        if (all || !t.holdsStoreAlone() || t.capacity() > 2 * t.unitCount())
            texts.push_back(&run->text);
    }
    RunText::gather(texts.data(), texts.size());
}

void FTStyleRun::appendText(const std::u32string& value)
{
    RunText longer = text;
    longer.append(value);
    // Runs joined while a paragraph is tidied keep no room to grow.
    longer.shrinkToFit();
    // storeText sets the new length, resets the measurements and drops the typing tail.
    storeText(std::move(longer), length + int64_t(value.size()));
}

// n is the 1-based position of the first character kept: "hello" with n 3 loses 2 characters and
// keeps "llo".
void FTStyleRun::deleteLeft(int64_t n)
{
    if (n > 0 && length > 0) {
        // What is left is the end of the measured text: its measurement still serves.
        const auto whole = wholeMeasurement();
        const size_t cut = size_t(std::min<int64_t>(n - 1, int64_t(text.size())));
        const size_t offset = wholeOffset() + cut;
        text.erase(0, cut);
        textChanged(-1);
        if (measurements) {
            measurements->whole = whole;
            measurements->wholeOffset = uint32_t(offset);
        }
    }
}

void FTStyleRun::deleteRight(int64_t n)
{
    // Keeps the first n characters; n equal to the length keeps the run as it is, and n beyond the
    // length changes nothing.
    if (n >= 0 && length > 0 && length >= n) {
        // What is left is the start of the measured text: its measurement still serves.
        const auto whole = wholeMeasurement();
        text.truncate(size_t(n));
        textChanged(n);
        // The kept characters start where the measured ones did, so the offset stays as it was.
        if (measurements)
            measurements->whole = whole;
    }
}

void FTStyleRun::deleteMid(int64_t first, int64_t last)
{
    // Removes first..last inclusive, 1-based: "abcdef" with 2..4 becomes "aef"; last = first − 1
    // removes nothing.
    const int64_t size = int64_t(text.size());
    if (first < 1 || last < first - 1) {
        // Ranges that overlap themselves keep what the two slices give.
        setText(slice(text, 1, first - 1) + slice(text, last + 1, size), -1);
        return;
    }
    // A range starting past the end erases nothing, but textChanged still resets the measurements
    // and sets the length.
    if (first <= size)
        text.erase(size_t(first - 1), size_t(std::min(last, size) - (first - 1)));
    textChanged(-1);
}

void FTStyleRun::deleteText(int64_t position)
{
    // position is a document position: with the run starting at 10, position 12 removes the third
    // character.
    const int64_t c = position - getStartPosition() + 1;
    if (c < 1 || c > int64_t(text.size()))
        return;
    text.erase(size_t(c - 1), 1);
    // The length drops by one from the length held, not from the text's size.
    textChanged(length - 1);
}

void FTStyleRun::removeLineEndings()
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (const char32_t c = text[i]; c != U'\r' && c != U'\n')
            out.push_back(c);
    }
    // Both CR and LF are removed wherever they stand, and the length becomes the new text's size.
    setText(out, -1);
}

void FTStyleRun::changeToLowerCase()
{
    // The run keeps the length it had, whatever the size of the mapped text.
    setText(Text::toLower(text.str()), length);
}

void FTStyleRun::changeToUpperCase()
{
    setText(Text::toUpper(text.str()), length);
}

void FTStyleRun::changeToTitleCase(const std::u32string& preceding)
{
    // The preceding text is scanned first only to know whether the run starts inside a word; none
    // of it is kept.
    std::u32string all = preceding + text.str();
    bool inWord = false;
    for (char32_t& c : all) {
        if (QChar::isLetter(c)) {
            c = inWord ? Text::toLower(c) : Text::toTitle(c);
            inWord = true;
        } else {
            // Digits and apostrophes continue a word ("don't", "4th"); anything else ends it.
            inWord = QChar::isNumber(c) || ((c == U'\'' || c == U'\u2019') && inWord);
        }
    }
    // Traced with "don" before "'t go": the scan gives "Don't Go" and the last 5 characters, "'t
    // Go", are kept, so the run's t stays lower case.
    const size_t keep = std::min(all.size(), text.size());
    setText(all.substr(all.size() - keep), length);
}

std::vector<std::shared_ptr<FTObject>> FTStyleRun::splitOnTabs()
{
    std::vector<std::shared_ptr<FTObject>> items;
    // An empty run still gives one item, a clone of itself.
    if (text.empty()) {
        items.push_back(std::static_pointer_cast<FTObject>(clone()));
        return items;
    }
    size_t from = 0;
    while (true) {
        // "a\tb" gives run "a", a tab and run "b"; a tab at either end gives an empty run on that
        // side.
        const size_t tab = text.find(U'\t', from);
        const std::u32string piece = text.substr(from, tab == std::u32string::npos ? std::u32string::npos : tab - from);
        // Each piece is a clone with its text replaced, so each keeps the run's look.
        auto run = std::static_pointer_cast<FTStyleRun>(clone());
        run->setText(piece, -1);
        items.push_back(run);
        if (tab == std::u32string::npos)
            break;
        items.push_back(std::make_shared<FTTab>(parentControl, true));
        from = tab + 1;
    }
    return items;
}

bool FTStyleRun::isEmpty(bool flag)
{
    // A run of length 0 is empty whatever its text; a true flag counts nothing but the length,
    // otherwise a run of spaces also counts as empty.
    if (length == 0)
        return true;
    if (flag)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!QChar::isSpace(text[i]))
            return false;
    }
    return true;
}

void FTStyleRun::changeFont(const QString& face)
{
    setFont(face);
    reset();
}

void FTStyleRun::changeSize(int64_t points)
{
    setFontSize(points);
}

void FTStyleRun::makeFontBigger()
{
    // Sizes change one point at a time, within 1..1000.
    setFontSize(std::min<int64_t>(fontSize() + 1, 1000));
}

void FTStyleRun::makeFontSmaller()
{
    setFontSize(std::max<int64_t>(fontSize() - 1, 1));
}

void FTStyleRun::changeStyle(int64_t code, bool value)
{
    // The common codes are handled by the object first; this switch adds the run's own.
    FTObject::changeStyle(code, value);
    auto script = [&](int64_t level) {
        // The unraised size is remembered only when leaving level 0, so switching from raised to
        // lowered shrinks 12 points to 7 again, not 7 to 4; turning it off restores 12.
        if (scriptLevel() == 0)
            setOriginalFontSize(double(look().fontSize));
        if (value) {
            setScriptLevel(level);
            editLook().fontSize = int64_t(std::trunc(originalFontSize() * kScriptFactor));
        } else {
            setScriptLevel(0);
            editLook().fontSize = int64_t(std::trunc(originalFontSize()));
        }
    };
    switch (code) {
    // Code 0 clears bold, italic, spacing and the script level, but leaves the font size as it
    // stands.
    case 0:
        setBold(false);
        setItalic(false);
        setCharacterSpacing(0);
        setScriptLevel(0);
        break;
    case 1:
        setBold(value);
        break;
    case 2:
        setItalic(value);
        break;
    case 5:
        script(1);
        break;
    case 6:
        script(-1);
        break;
    default:
        break;
    }
    reset();
}

// The run's own fields are moved over only when the other record is a run record; the object's
// fields are taken by the base.
void FTStyleRun::RunRare::takeOver(Rare& smaller)
{
    ObjectRare::takeOver(smaller);
    if (auto* own = dynamic_cast<RunRare*>(&smaller)) {
        tail = std::move(own->tail);
        tailOffset = own->tailOffset;
        tailKept = own->tailKept;
        savedLook = std::move(own->savedLook);
    }
}

void FTStyleRun::dropTypingTail()
{
    RunRare* r = runRare();
    if (r == nullptr || !r->tailKept)
        return;
    // A tail offset of −1 never equals an insertion offset, and dropRareIfIdle may free the record
    // once nothing else is kept in it.
    r->tail = RunText();
    r->tailOffset = -1;
    r->tailKept = false;
    dropRareIfIdle();
}

const std::shared_ptr<FTCharacterStyle>& FTStyleRun::defaultCharacterStyle() const
{
    // Lets the method return a reference when the run has no rare record.
    static const std::shared_ptr<FTCharacterStyle> none;
    const RunRare* r = runRare();
    return r ? r->savedLook : none;
}

void FTStyleRun::setDefaultCharacterStyle(std::shared_ptr<FTCharacterStyle> style)
{
    // Storing a style makes the rare record; clearing one may free it again.
    if (style) {
        rareFields().savedLook = std::move(style);
    } else if (RunRare* r = runRare()) {
        r->savedLook.reset();
        dropRareIfIdle();
    }
}

void FTStyleRun::saveDefaultCharacterStyle()
{
    // A snapshot of the run's current look as a style with an empty name.
    auto saved = std::make_shared<FTCharacterStyle>(parentControl, QString());
    copyStyleData(saved.get());
    setDefaultCharacterStyle(std::move(saved));
}

void FTStyleRun::changeCharacterStyle(int64_t id)
{
    std::shared_ptr<FTCharacterStyle> style;
    // A nonzero id saves the look first, so id 0 can bring it back; applying one style over
    // another saves the look the first one gave.
    if (id != 0) {
        saveDefaultCharacterStyle();
        FTDocument* document = control().getDoc();
        requireObject(document, "document");
        style = document->getCharacterStyle(id);
    } else {
        // Id 0 applies the saved look and forgets it; with none saved, updateWithStyle returns at
        // once and only the id changes.
        style = defaultCharacterStyle();
        FTObject::changeBackgroundColor();
        setDefaultCharacterStyle(nullptr);
    }
    setCharacterStyle(id);
    updateWithStyle(style.get());
}

void FTStyleRun::updateWithStyle(FTCharacterStyle* style)
{
    // A missing style leaves the run as it is.
    if (style == nullptr)
        return;
    FTObject::updateWithStyle(style);
    // Only the attributes the style defines are applied; the rest of the run's look stays.
    if (style->isBoldDefined())
        setBold(style->getBold());
    if (style->isCharacterSpacingDefined())
        setCharacterSpacing(style->getCharacterSpacing());
    if (style->isItalicDefined())
        setItalic(style->getItalic());
    if (style->isUnderlineDefined())
        setUnderline(style->getUnderline());
    if (style->isStrikeThroughDefined())
        setStrikeThrough(style->getStrikeThrough());
    if (style->isScriptLevelDefined())
        setScriptLevel(style->getScriptLevel());
    if (style->isFontNameDefined())
        setFont(style->getFontName());
    if (style->isFontSizeDefined())
        setFontSize(style->getFontSize());
    if (style->isTextColorDefined())
        setTextColor(style->getTextColor());
    bool on = false;
    // A defined mark sets both the flag and the colour.
    if (style->isMarkDefined(on)) {
        setMarked(on);
        setMarkColor(style->getMarkColor());
    }
    reset();
}

void FTStyleRun::copyStyleData(FTCharacterStyle* style)
{
    requireObject(style, "style");
    style->setBold(bold());
    style->setCharacterSpacing(characterSpacing());
    style->setFontName(font());
    style->setFontSize(fontSize());
    style->setItalic(italic());
    style->setTextColor(textColor());
    // The background colour is copied only when the run uses one, and the mark is not copied at
    // all.
    if (useBackgroundColor())
        style->setBackgroundColor(getBackgroundColor());
    style->setUnderline(underline());
    style->setStrikeThrough(strikeThrough());
    style->setScriptLevel(scriptLevel());
}

void FTStyleRun::copyStyleData(FTStyleRun* target)
{
    requireObject(target, "run");
    target->setBold(bold());
    target->setCharacterSpacing(characterSpacing());
    target->setFont(font());
    target->setFontSize(fontSize());
    target->setOriginalFontSize(originalFontSize());
    target->setItalic(italic());
    target->setTextColor(textColor());
    target->setUnderline(underline());
    target->setStrikeThrough(strikeThrough());
    target->setScriptLevel(scriptLevel());
    // The text, the background colour and the mark stay the target's own; the reset makes the
    // target measure its new look.
    target->misspelled = misspelled;
    target->setHyperLink(HyperLink());
    target->setHyperLinkColor(hyperLinkColor());
    target->setHyperLinkColorRollover(hyperLinkColorRollover());
    target->setHyperLinkColorVisited(hyperLinkColorVisited());
    target->setHyperLinkColorDisabled(hyperLinkColorDisabled());
    target->setUseCustomHyperLinkColor(useCustomHyperLinkColor());
    target->editLook().noHyperlinkUlNormal = look().noHyperlinkUlNormal;
    target->editLook().noHyperlinkUlRollover = look().noHyperlinkUlRollover;
    target->editLook().noHyperlinkUlVisited = look().noHyperlinkUlVisited;
    target->editLook().noHyperlinkUlDisabled = look().noHyperlinkUlDisabled;
    target->setHasShadow(hasShadow());
    target->setShadowColor(shadowColor());
    target->setShadowBlur(shadowBlur());
    target->setShadowOffset(shadowOffset());
    target->setShadowOpacity(shadowOpacity());
    target->setShadowAngle(shadowAngle());
    target->setColorOpacity(colorOpacity());
    target->reset();
}

void FTStyleRun::copyStyleData(RTFStyleAttributes* attributes)
{
    requireObject(attributes, "RTF state");
    setBold(attributes->bold);
    setCharacterSpacing(attributes->characterSpacing);
    setCharacterStyle(attributes->characterStyle);
    setFont(attributes->font.font);
    setItalic(attributes->italic);
    // The RTF size is taken as the unraised size, and a raised or lowered run is then shrunk: 12
    // with a script level becomes 7.
    setFontSize(attributes->fontSize);
    setOriginalFontSize(double(attributes->fontSize));
    setScriptLevel(attributes->scriptLevel);
    setHyperLink(attributes->hyperlink);
    setHasShadow(attributes->shadow);
    setShadowBlur(attributes->shadowBlur);
    setShadowColor(attributes->shadowColor);
    setShadowOffset(attributes->shadowOffset);
    setShadowOpacity(double(attributes->shadowOpacity));
    if (scriptLevel() != 0)
        setFontSize(int64_t(std::trunc(originalFontSize() * kScriptFactor)));
    // The common attributes come last, after the run's own.
    FTObject::copyStyleData(attributes);
}

bool FTStyleRun::isSameStyle(FTStyleRun* other)
{
    requireObject(other, "run");
    // Mark colours are compared only when the run is marked.
    if (marked() != other->marked() || (marked() && markColor() != other->markColor()))
        return false;
    if (bold() != other->bold() || characterSpacing() != other->characterSpacing())
        return false;
    // Faces and links match without regard to case.
    if (font().compare(other->font(), Qt::CaseInsensitive) != 0)
        return false;
    if (italic() != other->italic() || fontSize() != other->fontSize())
        return false;
    if (textColor() != other->textColor() || underline() != other->underline() || scriptLevel() != other->scriptLevel()
        || misspelled != other->misspelled || strikeThrough() != other->strikeThrough())
        return false;
    if (getBackgroundColor() != other->getBackgroundColor())
        return false;
    if (HyperLink().compare(other->HyperLink(), Qt::CaseInsensitive) != 0)
        return false;
    if (hasShadow() != other->hasShadow() || shadowBlur() != other->shadowBlur()
        || shadowColor() != other->shadowColor() || shadowOffset() != other->shadowOffset()
        || shadowOpacity() != other->shadowOpacity() || shadowAngle() != other->shadowAngle())
        return false;
    // A link run keeps its own link colours and underlines; runs that become one keep only one set.
    if (!HyperLink().isEmpty()
        && (hyperLinkColor() != other->hyperLinkColor() || hyperLinkColorRollover() != other->hyperLinkColorRollover()
            || hyperLinkColorVisited() != other->hyperLinkColorVisited()
            || hyperLinkColorDisabled() != other->hyperLinkColorDisabled()
            || useCustomHyperLinkColor() != other->useCustomHyperLinkColor()
            || look().noHyperlinkUlNormal != other->look().noHyperlinkUlNormal
            || look().noHyperlinkUlRollover != other->look().noHyperlinkUlRollover
            || look().noHyperlinkUlVisited != other->look().noHyperlinkUlVisited
            || look().noHyperlinkUlDisabled != other->look().noHyperlinkUlDisabled))
        return false;
    return colorOpacity() == other->colorOpacity();
}

bool FTStyleRun::isSame(FTObject* other)
{
    auto* run = dynamic_cast<FTStyleRun*>(other);
    // The text, too, is compared without regard to case.
    return run != nullptr && isSameStyle(run) && Text::equalsIgnoreCase(text.str(), run->text.str());
}

bool FTStyleRun::isSameCharacterStyle(FTCharacterStyle* style)
{
    requireObject(style, "style");
    bool on = false;
    // Only the attributes the style defines must match; for a mark, only its colour is compared,
    // not the flag.
    return (!style->isBackgroundColorDefined() || getBackgroundColor() == style->getBackgroundColor())
           && (!style->isBoldDefined() || bold() == style->getBold())
           && (!style->isCharacterSpacingDefined() || characterSpacing() == style->getCharacterSpacing())
           && (!style->isFontNameDefined() || font().compare(style->getFontName(), Qt::CaseInsensitive) == 0)
           && (!style->isFontSizeDefined() || fontSize() == style->getFontSize())
           && (!style->isItalicDefined() || italic() == style->getItalic())
           && (!style->isMarkDefined(on) || markColor() == style->getMarkColor())
           && (!style->isScriptLevelDefined() || scriptLevel() == style->getScriptLevel())
           && (!style->isStrikeThroughDefined() || strikeThrough() == style->getStrikeThrough())
           && (!style->isTextColorDefined() || textColor() == style->getTextColor())
           && (!style->isUnderlineDefined() || underline() == style->getUnderline());
}

// --- item XML ---

FTStyleRun::FTStyleRun(FTControl* control, const XmlAttributeList& attributes, bool newId)
    : FTObject(control, newId)
{
    readRunXML(xmlValue(attributes));
}

FTStyleRun::FTStyleRun(FTControl* control, const XmlElement& element, bool newId) : FTObject(control, newId)
{
    readRunXML(xmlValue(element));
}

void FTStyleRun::readRunXML(const XmlValue& value)
{
    // The reset comes before the attributes are read, so no measurement from before survives.
    reset();
    readBaseXML(value);
    setBold(FTUtilities::stringToBoolean(value(QStringLiteral("b"))));
    setCharacterSpacing(Text::leadingInteger(value(QStringLiteral("ts"))));
    setFont(value(QStringLiteral("f")));
    setItalic(FTUtilities::stringToBoolean(value(QStringLiteral("i"))));
    // A size that reads as 0 or less becomes the control's default, through setFontSize.
    setFontSize(Text::leadingInteger(value(QStringLiteral("s"))));
    setOriginalFontSize(Text::leadingDouble(value(QStringLiteral("os"))));
    // Only the id is kept: the style itself is not applied while reading.
    setCharacterStyle(Text::leadingInteger(value(QStringLiteral("cs"))));
    // A run's link colours fall back to the control's, not to the common reader's white.
    FTControl& c = control();
    readHyperLinkXML(value, c.defaultHyperLinkColor(), c.defaultHyperLinkColorRollover(),
                     c.defaultHyperLinkColorVisited(), c.defaultHyperLinkColorDisabled());
    readOpacityAndShadowXML(value);
    // When both flags are set, raised wins over lowered.
    if (FTUtilities::stringToBoolean(value(QStringLiteral("sps"))))
        setScriptLevel(1);
    else if (FTUtilities::stringToBoolean(value(QStringLiteral("sbs"))))
        setScriptLevel(-1);
    // With "te" true the text is Base64 of UTF-8; otherwise it is taken as written.
    const QString t = value(QStringLiteral("t"));
    if (FTUtilities::stringToBoolean(value(QStringLiteral("te"))))
        setText(Text::fromUtf8(Text::fromBase64(t.toLatin1())), -1); // bad Base64 gives an empty run
    else
        setText(Text::toU32(t), -1);
}

FTObject::XmlAttributes FTStyleRun::xmlRunAttributes()
{
    using namespace FTUtilities;
    XmlAttributes a;
    auto add = [&a](const char* key, const QString& text) { a.emplace_back(QString::fromLatin1(key), text); };
    // Flags, spacing and the style id are written only when set; face, size and unraised size
    // always are.
    if (characterStyle() != 0)
        add("cs", QString::number(characterStyle()));
    if (bold())
        add("b", booleanToString(bold()));
    if (characterSpacing() != 0)
        add("ts", QString::number(characterSpacing()));
    if (italic())
        add("i", booleanToString(italic()));
    if (scriptLevel() > 0)
        add("sps", booleanToString(true));
    if (scriptLevel() < 0)
        add("sbs", booleanToString(true));
    add("f", font());
    add("s", QString::number(fontSize()));
    add("os", Text::doubleText(originalFontSize()));
    // Text is always written encoded, so a run written here is always read back through the Base64
    // path.
    add("te", booleanToString(true));
    add("t", QString::fromLatin1(Text::toBase64(text.toQString().toUtf8())));
    return a;
}

void FTStyleRun::getXML(XmlDocument* xmlDoc, XmlElement* parent)
{
    if (parent == nullptr || parent->isNull())
        throw NilObjectException(QStringLiteral("parent element is nil"));
    // The common attributes go on the element first, then the run's own.
    XmlElement e = parent->appendChild(QStringLiteral("FTStyleRun"));
    getBaseXML(xmlDoc, &e);
    setXMLAttributes(&e, xmlRunAttributes());
}

// --- measuring ---

void FTStyleRun::checkScale(double scale)
{
    // A new scale drops every measurement; the scale stays on the kept record, so remeasuring at
    // the same scale costs nothing.
    if (scale != (measurements ? measurements->scale : 0.0)) {
        reset();
        if (!measurements)
            measurements = std::make_unique<Measurements>();
        measurements->scale = scale;
    }
}

FTStyleRun::Measurements& FTStyleRun::measuredAt(double scale)
{
    checkScale(scale);
    // Covers scale 0 on a run with no record, where checkScale makes none.
    if (!measurements)
        measurements = std::make_unique<Measurements>();
    return *measurements;
}

double FTStyleRun::Ascent(double scale)
{
    Measurements& m = measuredAt(scale);
    // −1 marks an ascent not yet measured.
    if (m.ascent > -1)
        return m.ascent;
    // Raised text reaches as far above the baseline as it is drawn, so its line holds it.
    const double ascent =
        double(FTUtilities::getStringAscent(this, scale)) + (scriptLevel() > 0 ? scriptShift(scale) : 0.0);
    measurements->ascent = ascent;
    return ascent;
}

double FTStyleRun::Height(double scale)
{
    Measurements& m = measuredAt(scale);
    if (m.height > -1)
        return m.height;
    // Raised and lowered text takes its shift in height as well: above the ascent or below the descent.
    const double height = FTUtilities::getStringHeight(this, scale) + scriptShift(scale);
    measurements->height = height;
    return height;
}

double FTStyleRun::scriptShift(double scale)
{
    // With an ascent of 11, raised text moves up by ceil(3.3) = 4; with a descent of 3, lowered
    // text moves down by floor(2.1) = 2.
    if (scriptLevel() > 0)
        return std::ceil(0.3 * getOriginalAscent(scale));
    if (scriptLevel() < 0)
        return std::floor(0.7 * getOriginalDescent(scale));
    return 0;
}

double FTStyleRun::lookupWidth(int64_t start, int64_t end, double scale)
{
    // The cache holds widths of one scale only, so a width is never answered for another scale.
    measuredAt(scale);
    // The whole measurement answers first; its widths are not kept in the width cache.
    if (double width = 0; measuredWidth(start, end, scale, width))
        return width;
    // Start in the high 32 bits and end in the low: 2..5 gives 2 × 2³² + 5.
    const int64_t key = int64_t(uint64_t(start) << 32) + end;
    if (const double* cached = measurements->findWidth(key))
        return *cached;
    const double width = FTUtilities::getStringWidth(this, start, end, scale);
    measurements->addWidth(key, width);
    return width;
}

const double* FTStyleRun::Measurements::findWidth(int64_t key) const
{
    // A linear search: the cache holds a few dozen widths at most.
    for (size_t i = 0; i < widthCount; ++i) {
        if (widths[i].first == key)
            return &widths[i].second;
    }
    return nullptr;
}

void FTStyleRun::Measurements::addWidth(int64_t key, double width)
{
    static_assert(kWidthCacheLimit <= 255, "the count of cached widths is held in a byte");
    // At the limit a new width is simply not kept and is measured again each time it is asked.
    if (widthCount >= kWidthCacheLimit)
        return;
    if (widthCount == widthRoom) {
        // Room grows as a vector's would: 1, 2, 4, 8, 16, then the limit.
        const size_t room = std::min<size_t>(widthRoom == 0 ? 1 : size_t(widthRoom) * 2, kWidthCacheLimit);
        auto larger = std::make_unique<std::pair<int64_t, double>[]>(room);
        std::copy(widths.get(), widths.get() + widthCount, larger.get());
        widths = std::move(larger);
        widthRoom = uint8_t(room);
    }
    widths[widthCount++] = {key, width};
}

namespace {

// Whole measurements that composition let go of, kept on each thread for the next runs it measures.
// Composition holds a line's worth of them at a time, so a few serve a paragraph of any length: their
// blocks stay in the processor's cache and the allocator is spared three blocks a run. What the kept ones
// hold is bounded: a measurement of a longer text is let go.
template <class Measured>
class MeasuredPool {
public:
    static constexpr size_t kKept = 16;
    static constexpr size_t kBudgetBytes = size_t(64) << 10; // the room of the kept measurements' pieces

    // A measurement no one else holds goes back to the pool, cleared; any other is only let go. A run's
    // measurement is shared only with the copies made of the run on the thread that measured it.
    static void give(std::shared_ptr<const Measured>& whole)
    {
        MeasuredPool& pool = local();
        // A use count of 1 means only this run held it, so clearing it changes no copy's
        // measurement.
        if (whole.use_count() == 1 && pool.kept.size() < kKept) {
            const size_t bytes = room(*whole);
            if (pool.bytes + bytes <= kBudgetBytes) {
                auto measured = std::const_pointer_cast<Measured>(std::move(whole));
                // The piece vectors are cleared but keep their room, which is what the pool keeps.
                measured->metrics.reset();
                measured->font = {};
                measured->pieces.start.clear();
                measured->pieces.alone.clear();
                measured->exact = false;
                pool.kept.push_back(std::move(measured));
                pool.bytes += bytes;
            }
        }
        whole.reset();
    }

    static std::shared_ptr<Measured> take()
    {
        MeasuredPool& pool = local();
        if (pool.kept.empty())
            return std::make_shared<Measured>();
        std::shared_ptr<Measured> measured = std::move(pool.kept.back());
        pool.kept.pop_back();
        // The taken measurement's room leaves the budget.
        pool.bytes -= room(*measured);
        return measured;
    }

private:
    static MeasuredPool& local()
    {
        // Each thread has a pool of its own, so give and take need no lock.
        thread_local MeasuredPool pool;
        return pool;
    }

    static size_t room(const Measured& m)
    {
        // Room, not size, counts: two vectors of capacity 1000 are 8000 bytes, so the 64 KiB
        // budget holds about eight of them.
        return (m.pieces.start.capacity() + m.pieces.alone.capacity()) * sizeof(int32_t);
    }

    std::vector<std::shared_ptr<Measured>> kept;
    size_t bytes = 0;
};

} // namespace

void FTStyleRun::dropWholeMeasurement()
{
    if (measurements) {
        // give lets go of the whole measurement either way, and pools it when it can.
        MeasuredPool<MeasuredText>::give(measurements->whole);
        measurements->wholeOffset = 0;
    }
}

bool FTStyleRun::measuredWidth(int64_t start, int64_t end, double scale, double& width)
{
    if (!measurements || !measurements->whole || !measurements->whole->exact)
        return false;
    const MeasuredText& measured = *measurements->whole;
    const TextMetrics::Font& font = measured.font;
    // The look as getStringWidthFont() gives it, compared field by field: this runs for every width asked.
    if (font.bold != bold() || font.italic != italic() || font.characterSpacing != double(characterSpacing())
        || font.size != std::round(double(getFontSize()) * scale) || font.face != look().font)
        return false;
    const int64_t first = std::max<int64_t>(start, 1);
    const int64_t last = std::min<int64_t>(end, int64_t(text.size()));
    if (last < first)
        return false;
    // The run's characters lie wholeOffset further into the measured text when the run is a cut
    // copy.
    const size_t i = measurements->wholeOffset + size_t(first - 1);
    const size_t j = measurements->wholeOffset + size_t(last - 1);
    const TextMetrics::Pieces& p = measured.pieces;
    if (j >= p.start.size())
        return false;
    // Whole 64ths: the sum is exact, as the width of the piece measured by itself is.
    width = std::floor(double(int64_t(p.start[j]) - p.start[i] + p.alone[j]) / 64.0);
    return true;
}

void FTStyleRun::measureWhole(double scale)
{
    Measurements& m = measuredAt(scale);
    std::shared_ptr<const TextMetrics> metrics = TextMetrics::current();
    TextMetrics::Font font = FTUtilities::getStringWidthFont(this, scale);
    // The same metrics object and look mean the pieces still hold; nothing is measured again.
    if (m.whole && m.whole->metrics == metrics && m.whole->font == font)
        return;
    std::shared_ptr<MeasuredText> whole = MeasuredPool<MeasuredText>::take();
    // Text held one unit a character is measured where it lies, without a copy.
    const QString converted = text.isUtf16() ? QString() : text.toQString();
    whole->exact = metrics->pieces(font, text.isUtf16() ? text.utf16() : QStringView(converted), whole->pieces);
    whole->metrics = std::move(metrics);
    whole->font = std::move(font);
    measurements->whole = std::move(whole);
    // Measured from the run's own first character, so the offset is 0.
    measurements->wholeOffset = 0;
}

double FTStyleRun::Width(double scale, double)
{
    // The whole run is characters 1..length; the x position is ignored.
    return lookupWidth(1, length, scale);
}

double FTStyleRun::PartialWidth(int64_t start, int64_t end, double scale, double)
{
    return lookupWidth(start, end, scale);
}

TextMetrics::Font FTStyleRun::originalFont()
{
    // The look at the size the run had before it was raised or lowered, measured without changing the
    // run (which would drop its measurements).
    TextMetrics::Font look;
    look.face = font();
    const int64_t size = int64_t(std::trunc(originalFontSize()));
    // A size below 1 falls back to the control's default, as fontSize() does.
    look.size = double(size > 0 ? size : control().DefaultFontSize());
    look.bold = bold();
    look.italic = italic();
    return look;
}

double FTStyleRun::getOriginalAscent(double scale)
{
    return std::trunc(TextMetrics::current()->ascent(originalFont()) * scale);
}

double FTStyleRun::getOriginalDescent(double scale)
{
    const TextMetrics::Font look = originalFont();
    const std::shared_ptr<const TextMetrics> metrics = TextMetrics::current();
    // Height and ascent are scaled apart and truncated: height 15 and ascent 12 at scale 1.5 give
    // trunc(22.5 − 18) = 4.
    return std::trunc(metrics->height(look) * scale - std::trunc(metrics->ascent(look) * scale));
}

// The last character, from start on, whose width at scale 1 stays within available; never less
// than start.
int64_t FTStyleRun::seekEndPosition(int64_t start, int64_t available)
{
    if (available <= 0)
        return start;
    auto widthTo = [&](int64_t end) { return getWidth(start, end, 1.0, 0); };
    const double whole = widthTo(length);
    // Nothing measurable from start on (start past the end, or zero-width characters): take the rest.
    if (whole <= 0)
        return std::max<int64_t>(start, length);
    // A first guess in proportion: 200 of 500 units over 99 characters after start 1 gives 1 +
    // round(40.2) = 41.
    int64_t i = start + int64_t(std::round(double(available) / whole * double(length - start)));
    const double w = widthTo(i);
    // The guess fits, so the walk goes forward until a character no longer fits.
    if (w < double(available)) {
        ++i;
        while (i <= length) {
            if (widthTo(i) >= double(available)) {
                --i;
                break;
            }
            ++i;
        }
        // Past the end only when more room was offered than the run needs: the run ends the line.
        if (i > length)
            i = std::max<int64_t>(start, length);
    } else if (w > double(available)) {
        --i;
        while (i >= start) {
            if (widthTo(i) <= double(available))
                break;
            --i;
        }
    }
    // Spaces after the break stay on this line, however wide they are.
    while (getCharacter(i + 1) == U" ")
        ++i;
    return std::max(i, start);
}

void FTStyleRun::drawMispelledIndicator(Graphics* g, int64_t x, int64_t y, bool printing, double)
{
    // Not when printing, and not on an empty run.
    if (!misspelled || printing || length <= 0)
        return;
    requireObject(g, "graphics");
    FTControl& c = control();
    // Two pens, rounded to the context scale, drawn one pixel below the baseline across the run's
    // width at display scale.
    const double pen = 2 * std::round(c.ContextScaleFactor());
    g->setPenWidth(pen);
    g->setPenHeight(pen);
    g->setForeColor(Color::fromRGB(0xFF7F7F));
    const double extent = std::round(getWidth(c.getDisplayScale(), 0));
    g->drawLine(double(x), double(y + 1), double(x) + extent, double(y + 1));
}

// --- painting ---

void FTStyleRun::PaintBackground(Graphics* g, int64_t x, int64_t, int64_t, int64_t right, double topD,
                                 double lineHeight, bool printing, double scale)
{
    // The object's background first, then the selection over it.
    drawObjectBackground(g, x, right, printing, topD, lineHeight, scale);
    drawSelectedBackground(g, x, right, printing, topD, lineHeight);
}

Color FTStyleRun::paintColor()
{
    Color colour;
    if (colorOpacity() > 0) {
        // Opacity is a percentage: 50 gives round(127.5) = 128 alpha; at 0 no alpha is applied and
        // a link takes its normal colour.
        const double alpha = std::min(255.0, std::round(colorOpacity() / 100 * 255));
        colour = (HyperLink().isEmpty() ? textColor() : hyperLinkColor()).withAlpha(uint8_t(alpha));
    } else {
        colour = HyperLink().isEmpty() ? textColor() : getHyperLinkColor(LinkNormal);
    }
    // The document's default text colour overrides all of this, alpha included.
    if (UseDefaultTextColor()) {
        requireObject(doc, "document");
        colour = doc->DefaultTextColor();
    }
    return colour;
}

int64_t FTStyleRun::shiftedBaseline(int64_t y, double s)
{
    // The same shift the run's ascent and height hold.
    if (scriptLevel() > 0)
        return y - int64_t(scriptShift(s));
    if (scriptLevel() < 0)
        return y + int64_t(scriptShift(s));
    return y;
}

void FTStyleRun::prepareText(Graphics* g, double s)
{
    requireObject(g, "graphics");
    g->setAntiAlias(true);
    g->setTextFont(font());
    g->setBold(bold());
    g->setItalic(italic());
    g->setCharacterSpacing(double(characterSpacing()));
    g->setForeColor(paintColor());
    // The text size is the font size times the scale, rounded.
    g->setTextSize(std::round(double(fontSize()) * s));
}

void FTStyleRun::PaintForeground(Graphics* g, int64_t x, int64_t y, int64_t, int64_t, double, double,
                                 bool printing, double scale)
{
    // On screen the control's display scale is used and the scale passed is ignored.
    const double s = printing ? scale : control().getDisplayScale();
    const int64_t baseline = shiftedBaseline(y, s);

    double w = 0;
    // The width is measured only when a mark, a line, a link or a shadow needs it.
    if (underline() || marked() || strikeThrough() || !HyperLink().isEmpty() || hasShadow())
        w = getWidth(s, 0);
    const int64_t width = int64_t(std::trunc(w));
    // Mark and misspelled line go under the text, the shadow next, then the text, then underline,
    // strike-through and link lines over it.
    drawMark(g, width, x, baseline, printing, s);
    drawMispelledIndicator(g, x, baseline, printing, s);

    prepareText(g, s);

    // A selected run is drawn without its shadow.
    if (hasShadow() && w > 0 && !isSelected())
        paintShadow(g, x, baseline, w, s);

    g->drawString(text.toQString(), double(x), double(baseline));

    const double t = g->textSize();
    drawUnderline(t, g, width, x, baseline, printing, s);
    drawStrikethrough(t, g, width, x, baseline, printing, s);
    drawHyperLink(t, g, width, x, baseline, printing, s);
}

bool FTStyleRun::paintPlainPart(Graphics* g, int64_t x, int64_t y, int64_t first, int64_t count, bool withoutLines,
                                 bool printing, double scale)
{
    // False leaves the painting to the caller when the part needs anything but plain text;
    // withoutLines ignores underline, mark and strike-through.
    if (!withoutLines && (underline() || marked() || strikeThrough()))
        return false;
    if (!HyperLink().isEmpty() || hasShadow() || misspelled)
        return false;
    const double s = printing ? scale : control().getDisplayScale();
    const int64_t baseline = shiftedBaseline(y, s);
    prepareText(g, s);
    // first is 1-based and clipped to the text, as is count.
    const size_t from = size_t(std::clamp<int64_t>(first - 1, 0, int64_t(text.size())));
    g->drawString(text.toQString(from, size_t(std::clamp<int64_t>(count, 0, int64_t(text.size() - from)))),
                  double(x), double(baseline));
    return true;
}

void FTStyleRun::paintShadow(Graphics* g, int64_t x, int64_t y, double width, double scale)
{
    const double ascent = g->textAscent();
    // The angle in degrees is turned to radians and negated before the offset is split into x and
    // y parts.
    const double angle = -(shadowAngle() * 0.01745329252);
    const double dx = std::cos(angle) * shadowOffset();
    const double dy = std::sin(angle) * shadowOffset();
    // The shadow's glyphs land at twice the offset (x + 2dx, baseline y − 2dy). The pictures are sized
    // around them with the blur's room on every side, so no offset direction cuts the shadow off.
    const double margin = std::max(0.0, shadowBlur());
    const int64_t w = int64_t(std::trunc(width + 2 * margin));
    const int64_t h = int64_t(std::trunc(getHeight(scale) + 2 * margin));
    if (w <= 0 || h <= 0)
        return;

    Picture colour(w, h, shadowColor());
    auto mask = std::make_shared<Picture>(w, h, Color::white());
    Graphics& m = mask->graphics();
    m.setAntiAlias(true);
    m.setTextFont(font());
    m.setBold(bold());
    m.setItalic(italic());
    m.setCharacterSpacing(double(characterSpacing()));
    m.setTextSize(std::round(double(fontSize()) * scale));
    // The shadow's opacity is used directly as alpha, clamped to 0..255.
    m.setForeColor(shadowColor().withAlpha(uint8_t(std::clamp(std::trunc(shadowOpacity()), 0.0, 255.0))));
    m.drawString(text.toQString(), margin, margin + ascent);
    // Only the mask is blurred; the colour picture stays solid and takes its shape from the mask.
    if (shadowBlur() > 0)
        mask = ImagePlayEffectsLibrary::Blur(mask, shadowBlur() / 1.7, 0);
    colour.applyMask(*mask);
    g->drawPicture(colour, double(x) + 2 * dx - margin, double(y) - 2 * dy - ascent - margin);
}

// --- RTF and diagnostics ---

void FTStyleRun::getRTF(RTFWriter* writer)
{
    requireObject(writer, "RTF writer");
    writer->startGroup();
    // The style name is written only when the document still has a style of that id.
    if (characterStyle() != 0) {
        FTDocument* document = control().getDoc();
        requireObject(document, "document");
        if (const auto style = document->getCharacterStyle(characterStyle()))
            writer->setCharacterStyle(style->getStyleName());
    }
    writer->setFont(font());
    writer->setFontSize(fontSize());
    if (bold())
        writer->setBold();
    writer->setCharacterSpacing(characterSpacing());
    if (italic())
        writer->setItalic();
    // Raised and lowered runs write their unraised size.
    if (scriptLevel() > 0)
        writer->setSuperscript(int64_t(std::trunc(originalFontSize())));
    else if (scriptLevel() < 0)
        writer->setSubscript(int64_t(std::trunc(originalFontSize())));
    if (!HyperLink().isEmpty())
        writer->setHyperLink(HyperLink());
    // The common attributes follow the run's own, and the text comes last inside the group.
    FTObject::getRTF(writer);
    writer->setText(text.str());
    writer->endGroup();
}

namespace {

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString colorText(const Color& c)
{
    // "&c", six hex digits of the colour, then two of the alpha only when it is nonzero: 0x1A2B3C
    // with alpha 0 gives "&c1A2B3C".
    QString t = QStringLiteral("&c") + QStringLiteral("%1").arg(c.rgb(), 6, 16, QLatin1Char('0')).toUpper();
    if (c.alpha() != 0)
        t += QStringLiteral("%1").arg(c.alpha(), 2, 16, QLatin1Char('0')).toUpper();
    return t;
}

} // namespace

// Line by line, the run's text and look, for diagnostics.
void FTStyleRun::dump(std::vector<QString>& lines)
{
    lines.push_back(QStringLiteral("Style Run"));
    lines.push_back(QStringLiteral("text: \"%1\"").arg(text.toQString()));
    lines.push_back(QStringLiteral("text length: %1").arg(int64_t(text.size())));
    lines.push_back(QStringLiteral("bold: ") + boolText(bold()));
    lines.push_back(QStringLiteral("characterSpacing: %1").arg(characterSpacing()));
    lines.push_back(QStringLiteral("font: ") + font());
    lines.push_back(QStringLiteral("italic: ") + boolText(italic()));
    lines.push_back(QStringLiteral("fontSize: %1").arg(fontSize()));
    lines.push_back(QStringLiteral("textColor: ") + colorText(textColor()));
    lines.push_back(QStringLiteral("underline: ") + boolText(underline()));
    lines.push_back(QStringLiteral("scriptLevel: %1").arg(scriptLevel()));
    lines.push_back(QStringLiteral("misspelled: ") + boolText(misspelled));
    lines.push_back(QStringLiteral("strikeThrough: ") + boolText(strikeThrough()));
    lines.push_back(QStringLiteral("backgroundColor: ") + colorText(getBackgroundColor()));
}

QString FTStyleRun::findDifference(FTStyleRun* other)
{
    requireObject(other, "run");
    QStringList lines;
    // Each line is the label, this run's value and the other's, for every attribute, whether or
    // not they differ.
    auto line = [&lines](const char* label, const QString& mine, const QString& theirs) {
        lines << QLatin1String(label) + mine + QLatin1Char(' ') + theirs;
    };
    line("bold: ", boolText(bold()), boolText(other->bold()));
    line("characterSpacing: ", QString::number(characterSpacing()), QString::number(other->characterSpacing()));
    line("font: ", font(), other->font());
    line("italic: ", boolText(italic()), boolText(other->italic()));
    line("fontSize: ", QString::number(fontSize()), QString::number(other->fontSize()));
    line("textColor: ", colorText(textColor()), colorText(other->textColor()));
    line("underline: ", boolText(underline()), boolText(other->underline()));
    line("scriptLevel: ", QString::number(scriptLevel()), QString::number(other->scriptLevel()));
    line("misspelled: ", boolText(misspelled), boolText(other->misspelled));
    line("strikeThrough: ", boolText(strikeThrough()), boolText(other->strikeThrough()));
    line("backgroundColor: ", colorText(getBackgroundColor()), colorText(other->getBackgroundColor()));
    line("hyperlink: ", HyperLink(), other->HyperLink());
    line("hyperlinkcolor: ", colorText(hyperLinkColor()), colorText(other->hyperLinkColor()));
    return lines.join(QLatin1Char('\n'));
}
