// A paragraph item: place, decorations, hooks and selection geometry shared by every kind.
#include "FTObject.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "RTFStyleAttributes.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "SystemColors.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

FTObject::FTObject(FTControl* parentControl, bool newId)
{
    // Without newId, the identifier keeps its default value.
    if (newId)
        id = FTUtilities::getNewID();
    setParent(parentControl);
}

std::shared_ptr<FTBase> FTObject::clone()
{
    // The base kind returns this same item, shared, and not a new one.
    return shared_from_this();
}

void FTObject::copy(FTObject* target)
{
    // The look entry is shared rather than copied, and editLook on either item makes its own copy
    // before any change.
    FTBase::copy(target);
    // The whole look, the face and size of a text run included; the entry is shared until either changes.
    target->lookEntry = lookEntry;
    target->endPosition = endPosition;
    target->id = id;
    const FTDrawRecord& drawn = drawnRecord();
    // Only the selection box of the last draw is carried over; the target keeps its own drawn page
    // and coordinates.
    target->saveSelectDimensionsOnly(drawn.selectX, drawn.selectY, drawn.selectWidth, drawn.selectHeight);
    target->startPosition = startPosition;
    // The trim side is written only when it differs, and a target block left with only default
    // values is freed again.
    if (getTrimSide() != target->getTrimSide()) {
        target->rareBlockOf<ObjectRare>().trimSide = narrow(getTrimSide());
        target->dropRareIfIdle();
    }
}

bool FTObject::ObjectRare::idle() const
{
    // A block that holds only default values can be dropped.
    return Rare::idle() && drawn == FTDrawRecord{} && trimSide == 0;
}

void FTObject::ObjectRare::takeOver(Rare& smaller)
{
    Rare::takeOver(smaller);
    // The drawn record and the trim side are taken over only when the other block is of this kind.
    if (auto* own = dynamic_cast<ObjectRare*>(&smaller)) {
        drawn = own->drawn;
        trimSide = own->trimSide;
    }
}

const FTDrawRecord& FTObject::drawnRecord() const
{
    // Without a block, every caller gets one shared all-default record, so a reference can always
    // be returned.
    static const FTDrawRecord never;
    const auto* block = dynamic_cast<const ObjectRare*>(rareBlock());
    return block ? block->drawn : never;
}

void FTObject::storeDrawn(const FTDrawRecord& written)
{
    // The initial record needs no block: none is made for it.
    if (written == FTDrawRecord{} && dynamic_cast<ObjectRare*>(rareBlock()) == nullptr)
        return;
    // Writing the initial record into an existing block can leave the block idle, and it is then
    // freed.
    rareBlockOf<ObjectRare>().drawn = written;
    dropRareIfIdle();
}

int64_t FTObject::getTrimSide() const
{
    const auto* block = dynamic_cast<const ObjectRare*>(rareBlock());
    // No block means trim side 0.
    return block ? block->trimSide : 0;
}

FTLook& FTObject::editLook()
{
    // A copy is made when the entry is in a table or is held by another item, and the copy is
    // unmarked so it can be changed. Two edits in a row, as in changeBackgroundColor, copy only
    // once, because after the first edit the entry is private and unmarked.
    if (lookEntry->inTable || lookEntry.use_count() > 1) {
        auto own = std::make_shared<FTLook>(*lookEntry);
        own->inTable = false;
        lookEntry = std::move(own);
    }
    return *lookEntry;
}

void FTObject::shareLook(FTDocument* document)
{
    // Without a document, the item keeps its private entry.
    if (document != nullptr)
        document->shareLook(lookEntry);
}

void FTObject::setPosition(int64_t start)
{
    startPosition = narrow(start);
    // The end is inclusive: start 10 with length 5 gives 10 to 14, and a zero-length item gets end
    // 9, one before its start.
    endPosition = narrow(start + getLength() - 1);
}

void FTObject::setTrimSide(int64_t value)
{
    // A block is made only for a non-zero value or when one already exists, and reset runs in
    // either case.
    if (narrow(value) != 0 || dynamic_cast<ObjectRare*>(rareBlock()) != nullptr) {
        rareBlockOf<ObjectRare>().trimSide = narrow(value);
        dropRareIfIdle();
    }
    reset();
}

void FTObject::dump(std::vector<QString>& lines)
{
    lines.push_back(QStringLiteral("Start Position: %1").arg(startPosition));
    lines.push_back(QStringLiteral("End Position: %1").arg(endPosition));
}

void FTObject::changeBackgroundColor(const Color& color)
{
    editLook().backgroundColor = color;
    // Setting the colour also turns on painting it.
    editLook().useBackgroundColor = true;
}

void FTObject::changeMark(const Color& color)
{
    setMarked(true);
    setMarkColor(color);
}

void FTObject::ChangeShadow(bool shadow, const Color& color, double offset, double blur, double opacity,
                            double angle)
{
    setHasShadow(shadow);
    setShadowColor(color);
    setShadowOffset(offset);
    setShadowBlur(blur);
    setShadowOpacity(opacity);
    setShadowAngle(angle);
}

void FTObject::changeStyle(int64_t code, bool value)
{
    // Code 0 clears underline and strikethrough and sets the text to black. Codes 3 and 4 set
    // underline and strikethrough from value, and any other code does nothing.
    switch (code) {
    case 0:
        setUnderline(false);
        setStrikeThrough(false);
        setTextColor(Color::black());
        break;
    case 3:
        setUnderline(value);
        break;
    case 4:
        setStrikeThrough(value);
        break;
    default:
        break;
    }
}

void FTObject::clearLines()
{
    // Colours and the background stay as they are.
    setUnderline(false);
    setStrikeThrough(false);
    setMarked(false);
}

void FTObject::ChangeHyperLink(const QString& link, bool newWindow)
{
    setHyperLink(link);
    setInNewWindow(newWindow);
}

void FTObject::ChangeHyperLinkColor(const Color& normal, const Color& rollover, const Color& visited,
                                    const Color& disabled, bool underlineNormal, bool underlineRollover,
                                    bool underlineVisited, bool underlineDisabled)
{
    // Compared with the control's defaults, not with the item's current colours: applying the same
    // custom colours twice must keep them in use.
    FTControl& c = control();
    setUseCustomHyperLinkColor(normal != c.defaultHyperLinkColor() || rollover != c.defaultHyperLinkColorRollover()
                               || visited != c.defaultHyperLinkColorVisited()
                               || disabled != c.defaultHyperLinkColorDisabled());
    setHyperLinkColor(normal);
    setHyperLinkColorRollover(rollover);
    setHyperLinkColorVisited(visited);
    setHyperLinkColorDisabled(disabled);
    // The look stores these inverted: a set flag means no underline in that state.
    editLook().noHyperlinkUlNormal = !underlineNormal;
    editLook().noHyperlinkUlRollover = !underlineRollover;
    editLook().noHyperlinkUlVisited = !underlineVisited;
    editLook().noHyperlinkUlDisabled = !underlineDisabled;
}

Color FTObject::getHyperLinkColor(int64_t state)
{
    // A state outside LinkNormal to LinkDisabled yields black, so the default branches below serve
    // LinkDisabled.
    if (state < LinkNormal || state > LinkDisabled)
        return Color::black();
    // With custom colours on, the item's own four colours are used; otherwise the control's
    // defaults are.
    if (useCustomHyperLinkColor()) {
        switch (state) {
        case LinkNormal:
            return hyperLinkColor();
        case LinkRollover:
            return hyperLinkColorRollover();
        case LinkVisited:
            return hyperLinkColorVisited();
        default:
            return hyperLinkColorDisabled();
        }
    }
    FTControl& c = control();
    switch (state) {
    case LinkNormal:
        return c.defaultHyperLinkColor();
    case LinkRollover:
        return c.defaultHyperLinkColorRollover();
    case LinkVisited:
        return c.defaultHyperLinkColorVisited();
    default:
        return c.defaultHyperLinkColorDisabled();
    }
}

void FTObject::getHyperLinkColorAndUnderline(Color& normal, Color& rollover, Color& visited, Color& disabled,
                                             bool& underlineNormal, bool& underlineRollover,
                                             bool& underlineVisited, bool& underlineDisabled) const
{
    // The item's stored colours are returned even when custom colours are off.
    normal = hyperLinkColor();
    rollover = hyperLinkColorRollover();
    visited = hyperLinkColorVisited();
    disabled = hyperLinkColorDisabled();
    underlineNormal = !look().noHyperlinkUlNormal;
    underlineRollover = !look().noHyperlinkUlRollover;
    underlineVisited = !look().noHyperlinkUlVisited;
    underlineDisabled = !look().noHyperlinkUlDisabled;
}

void FTObject::removeHyperlinks()
{
    FTControl& c = control();
    // Clears the link and restores the control's default colours. Clearing the no-underline flags
    // underlines the link again in all four states.
    setHyperLink(QString());
    setHyperLinkColor(c.defaultHyperLinkColor());
    setHyperLinkColorRollover(c.defaultHyperLinkColorRollover());
    setHyperLinkColorVisited(c.defaultHyperLinkColorVisited());
    setHyperLinkColorDisabled(c.defaultHyperLinkColorDisabled());
    setUseCustomHyperLinkColor(false);
    editLook().noHyperlinkUlNormal = false;
    editLook().noHyperlinkUlRollover = false;
    editLook().noHyperlinkUlVisited = false;
    editLook().noHyperlinkUlDisabled = false;
}

void FTObject::copyStyleData(RTFStyleAttributes* attributes)
{
    requireObject(attributes, "RTF state");
    // Underline and strikethrough always come from the attributes, but colours only when their use
    // flags are set.
    setStrikeThrough(attributes->strikeThrough);
    setUnderline(attributes->underline);
    if (attributes->useForegroundColor)
        changeColor(attributes->textColor);
    if (attributes->useBackgroundColor)
        changeBackgroundColor(attributes->backgroundColor);
    reset();
}

void FTObject::updateWithStyle(FTCharacterStyle* style)
{
    requireObject(style, "style");
    // A paragraph style never sets an item's background here.
    if (style->isBackgroundColorDefined() && dynamic_cast<FTParagraphStyle*>(style) == nullptr)
        changeBackgroundColor(style->getBackgroundColor());
}

std::u32string FTObject::getText(bool flag)
{
    // A base item reads as one character: NUL when flag is set, otherwise a space.
    return flag ? std::u32string(1, U'\0') : std::u32string(U" ");
}

std::u32string FTObject::getText(int64_t, int64_t)
{
    return U" ";
}

// The base placeholder for any character.
std::u32string FTObject::getCharacter(int64_t)
{
    return U"@";
}

bool FTObject::isEmpty(bool)
{
    return false;
}

bool FTObject::isSame(FTObject*)
{
    // Any two base items count as the same.
    return true;
}

// A base item reports end position 0.
int64_t FTObject::seekEndPosition(int64_t, int64_t)
{
    return 0;
}

// Base items hold no text, so these edits do nothing.
void FTObject::deleteLeft(int64_t) {}
void FTObject::deleteRight(int64_t) {}
void FTObject::deleteText(int64_t) {}
void FTObject::deleteMid(int64_t, int64_t) {}
void FTObject::insertText(int64_t, const std::u32string&) {}

QString FTObject::getRTF(int64_t, int64_t)
{
    // Base items produce no RTF text of their own.
    return QString();
}

// Writes only what is set on the item. The background is written only when in use, the foreground
// only when its RGB is not 0, and the shadow values only with a shadow. Opacity goes out truncated
// to an integer, so 37.9 becomes 37.
void FTObject::getRTF(RTFWriter* writer)
{
    requireObject(writer, "RTF writer");
    if (useBackgroundColor())
        writer->setBackgroundColor(look().backgroundColor);
    if (strikeThrough())
        writer->setStrikeThrough();
    if (underline())
        writer->setUnderline();
    if (textColor().rgb() != 0)
        writer->setForegroundColor(textColor());
    if (hasShadow()) {
        writer->setShadow();
        writer->setShadowColor(shadowColor());
        writer->setShadowBlur(shadowBlur());
        writer->setShadowOffset(shadowOffset());
        writer->setShadowOpacity(int64_t(shadowOpacity()));
    }
}

// These forward to the overridable hooks.
double FTObject::getAscent(double scale)
{
    return Ascent(scale);
}

double FTObject::getHeight(double scale)
{
    return Height(scale);
}

double FTObject::getDescent(double scale)
{
    // Descent is height less ascent; for example, height 14 with ascent 11 gives 3.
    return getHeight(scale) - getAscent(scale);
}

double FTObject::getWidth(double scale, double x)
{
    return Width(scale, x);
}

double FTObject::getWidth(int64_t start, int64_t end, double scale, double x)
{
    return PartialWidth(start, end, scale, x);
}

void FTObject::callScaleChanged()
{
    ScaleChanged();
}

// These forward to the hooks and return their answers.
bool FTObject::callConstructContextualMenu(QMenu* base, int64_t x, int64_t y)
{
    return ConstructContextualMenu(base, x, y);
}

bool FTObject::callContextualMenuAction(QAction* hitItem)
{
    return ContextualMenuAction(hitItem);
}

double FTObject::getObjectScale(bool printing, double scale)
{
    // Printing uses the passed scale; on screen, the control's display scale is used.
    return printing ? scale : control().getDisplayScale();
}

namespace {

// Each of red, green and blue less 50, kept at 0 or above; opaque.
Color darkened(const Color& c)
{
    return Color::fromComponents(int64_t(c.red()) - 50, int64_t(c.green()) - 50, int64_t(c.blue()) - 50, 0);
}

} // namespace

Color FTObject::selectionColor()
{
    // The highlight colour with focus and a fixed colour without. On an item with its own
    // background the colour is darkened by 50 per channel, so 200, 220, 255 becomes 150, 170, 205.
    const Color base = control().getFocusState() ? SystemColors::highlight() : Color::fromRGB(0xDADADA);
    return useBackgroundColor() ? darkened(base) : base;
}

Color FTObject::getObjectColor()
{
    return selectionColor();
}

void FTObject::drawBackground(Graphics* g, int64_t x, int64_t top, int64_t left, int64_t right, double topD,
                              double lineHeight, bool printing, double scale)
{
    PaintBackground(g, x, top, left, right, topD, lineHeight, printing, scale);
}

void FTDrawRecord::setDrawn(int64_t drawnPage, int64_t drawnX, int64_t drawnY)
{
    // Values outside 32 bits are clamped to its limits.
    page = Numeric::clampToInt32(drawnPage);
    x = Numeric::clampToInt32(drawnX);
    y = Numeric::clampToInt32(drawnY);
}

void FTDrawRecord::setSelection(int64_t boxX, int64_t boxY, int64_t boxWidth, int64_t boxHeight)
{
    selectX = Numeric::clampToInt32(boxX);
    selectY = Numeric::clampToInt32(boxY);
    selectWidth = Numeric::clampToInt32(boxWidth);
    selectHeight = Numeric::clampToInt32(boxHeight);
}

void FTObject::drawForeground(Graphics* g, int64_t page, int64_t x, int64_t y, int64_t left, int64_t right,
                              double beforeSpace, double afterSpace, bool printing, double scale)
{
    PaintForeground(g, x, y, left, right, beforeSpace, afterSpace, printing, scale);
    // Coordinates are recorded after painting, and getLastDrawnCoordinates reports them.
    setLastDrawnCoordinates(page, x, y);
}

// Paints only when the item's background is on. Example: x 100, width 40 and right 120 clip the
// width to 20, and a width of 0 becomes 5, so an empty item still shows its background.
void FTObject::drawObjectBackground(Graphics* g, int64_t x, int64_t right, bool printing, double top,
                                    double height, double scale)
{
    if (!useBackgroundColor())
        return;
    int64_t w = int64_t(std::trunc(getWidth(getObjectScale(printing, scale), 0)));
    if (right < x + w)
        w = right - x;
    if (w == 0)
        w = 5;
    requireObject(g, "graphics");
    g->setForeColor(getBackgroundColor());
    g->fillRect(double(x), top, double(w), height);
}

void FTObject::drawSelectedBackground(Graphics* g, int64_t x, int64_t right, bool printing, double top,
                                      double height)
{
    // Drawn on screen only, and only while the item is selected.
    if (printing || !isSelected())
        return;
    int64_t s, e;
    getSelection(s, e);
    const double scale = control().getDisplayScale();
    // The box starts after the width of the characters before the selection start.
    const int64_t startX = int64_t(std::trunc(double(x) + getWidth(1, s - 1, scale, 0)));
    int64_t w;
    // In an empty paragraph, which getSelection marks with emptySelect, the box is a fixed 5 wide.
    if (emptySelect) {
        w = 5;
    } else {
        // A selection of the whole item is measured as the whole item, and one unit is added to
        // the measured width.
        const double measured = (s == 1 && e == getLength()) ? getWidth(scale, 0) : getWidth(s, e, scale, 0);
        w = int64_t(std::trunc(measured)) + 1;
        if (right < x + w)
            w = right - x;
    }
    const Color fill = selectionColor();
    if (!emptySelect) {
        // rem is the width from startX to the item's right edge. Example: item width 40.6 with
        // startX 10 past x gives rem 30, and a box of 29, one short through truncation, is widened
        // to 30.
        const int64_t rem = int64_t(std::trunc(getWidth(scale, 0) - double(startX - x + 1) + 1));
        w = std::min(rem, w);
        if (w == rem - 1)
            w = rem;
    }
    // The box is stored first, then painted from the stored, clamped record.
    saveSelectDimensions(startX, int64_t(std::trunc(top)), w, int64_t(std::trunc(height)));
    requireObject(g, "graphics");
    g->setForeColor(fill);
    const FTDrawRecord& drawn = drawnRecord();
    g->fillRect(double(drawn.selectX), double(drawn.selectY), double(drawn.selectWidth), double(drawn.selectHeight));
}

void FTObject::drawMark(Graphics* g, int64_t width, int64_t x, int64_t y, bool printing, double scale)
{
    // Zero-length and unmarked items get no mark.
    if (getLength() == 0 || !marked())
        return;
    requireObject(g, "graphics");
    double lineY;
    // Printing scales the pen and the offset. On screen the line sits 1 below y with a pen 2 high.
    if (printing) {
        g->setPenHeight(2 * scale);
        g->setPenWidth(2 * scale);
        lineY = std::trunc(double(y) + 1 * scale);
    } else {
        g->setPenHeight(2);
        lineY = double(y + 1);
    }
    // The foreground colour is saved here and restored after the line.
    const Color saved = g->foreColor();
    g->setForeColor(markColor());
    g->drawLine(double(x), lineY, double(x + width), lineY);
    g->setForeColor(saved);
}

double FTObject::lineThickness(double t, double scale)
{
    // Example: t 20 gives 1.1, while t 12 gives 0.66, below 1, so the scale is used instead.
    const double pen = t / 10 * 0.55;
    return pen < 1 ? scale : pen;
}

void FTObject::drawUnderline(double t, Graphics* g, int64_t width, int64_t x, int64_t y, bool, double scale)
{
    if (getLength() == 0 || !underline() || width < 1)
        return;
    requireObject(g, "graphics");
    g->setPenHeight(t / 10 * 0.55);
    g->setPenWidth(1 * scale);
    // Example: y 100, scale 1 and t 12 give trunc(102.95), which is 102.
    const double top = std::trunc(double(y) + 0.75 * scale + t / 10);
    g->fillRect(double(x), top, double(width), lineThickness(t, scale));
}

void FTObject::drawStrikethrough(double t, Graphics* g, int64_t width, int64_t x, int64_t y, bool printing,
                                 double scale)
{
    if (getLength() == 0 || !strikeThrough())
        return;
    requireObject(g, "graphics");
    g->setPenHeight(t / 10 * 0.55);
    if (printing)
        g->setPenWidth(1);
    // The strike sits a third of the ascent above the baseline y.
    const double top = std::trunc(double(y) - getAscent(scale) / 3);
    g->fillRect(double(x), top, double(width), lineThickness(t, scale));
}

void FTObject::drawHyperLink(double t, Graphics* g, int64_t width, int64_t x, int64_t y, bool, double scale)
{
    // Only the normal state's underline flag and colour are used here.
    if (getLength() == 0 || look().noHyperlinkUlNormal || HyperLink().isEmpty() || width <= 0)
        return;
    requireObject(g, "graphics");
    g->setPenHeight(t / 10 * 0.55);
    g->setPenWidth(1 * scale);
    const Color saved = g->foreColor();
    Color colour = getHyperLinkColor(LinkNormal);
    // Opacity is a percentage mapped onto alpha: 50 gives trunc(127.5), which is 127, capped at
    // 255.
    if (colorOpacity() > 0)
        colour = colour.withAlpha(uint8_t(std::min(255.0, std::trunc(colorOpacity() / 100 * 255))));
    g->setForeColor(colour);
    const double top = std::trunc(double(y) + 0.75 * scale + t / 10);
    g->fillRect(double(x), top, double(width), lineThickness(t, scale));
    g->setForeColor(saved);
}

FTObject::SelectionView FTObject::selectionView()
{
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    requireObject(paragraph, "paragraph");
    FTInsertionOffset start;
    FTInsertionOffset end;
    document->getSelectionRange(start, end);
    SelectionView v;
    // Equal ends mean a caret, which counts as no selection.
    v.caret = start == end;
    v.p = paragraph->getAbsoluteIndex();
    v.ps = start.paragraph;
    v.pe = end.paragraph;
    // s is made one-based and e is kept, so offsets 2 to 5 become s 3 and e 5: the same three
    // characters as inclusive one-based positions.
    v.s = start.offset + 1;
    v.e = end.offset;
    return v;
}

// A caret, or a paragraph outside the selection, is never selected, and a paragraph strictly
// inside it always is. Within one paragraph, the item counts when it lies inside the selection or
// holds either end. In the first paragraph it counts when it ends at or after s, and in the last
// when it starts at or before e; a zero-length item counts in both.
bool FTObject::isSelected()
{
    const SelectionView v = selectionView();
    if (v.caret || v.p < v.ps || v.p > v.pe)
        return false;
    if (v.ps < v.p && v.p < v.pe)
        return true;
    if (v.ps == v.pe) {
        return (v.s < startPosition && endPosition < v.e) || (startPosition <= v.s && v.s <= endPosition)
               || (startPosition <= v.e && v.e <= endPosition);
    }
    if (v.p == v.ps)
        return getLength() == 0 || v.s <= endPosition;
    return getLength() == 0 || startPosition <= v.e;
}

// Applies the rules of isSelected to the span of length characters from start, in place of the
// item's own positions.
bool FTObject::isSelectedAt(int64_t start, int64_t length)
{
    const int64_t end = start + length - 1;
    const SelectionView v = selectionView();
    if (v.caret || v.p < v.ps || v.p > v.pe)
        return false;
    if (v.ps < v.p && v.p < v.pe)
        return true;
    if (v.ps == v.pe)
        return (v.s < start && end < v.e) || (start <= v.s && v.s <= end) || (start <= v.e && v.e <= end);
    if (v.p == v.ps)
        return length == 0 || v.s <= end;
    return length == 0 || start <= v.e;
}

// Gives the selected part as one-based positions within the item, or -1 for both when there is
// none. Example: an item at 10 to 19 with a selection of 12 to 15 gives 3 and 6. A paragraph of
// length 0 sets emptySelect and leaves -1. Unlike isSelected, a caret is not excluded here.
void FTObject::getSelection(int64_t& selStart, int64_t& selEnd)
{
    selStart = -1;
    selEnd = -1;
    emptySelect = false;
    const SelectionView v = selectionView();
    if (v.p < v.ps || v.p > v.pe)
        return;
    if (paragraph->getLength() == 0) {
        emptySelect = true;
        return;
    }
    if (v.ps < v.p && v.p < v.pe) {
        selStart = 1;
        selEnd = getLength();
    } else if (v.ps == v.pe) {
        const bool encloses = v.s <= startPosition && endPosition <= v.e;
        const bool startInside = startPosition <= v.s && v.s <= endPosition;
        const bool endInside = startPosition <= v.e && v.e <= endPosition;
        if (encloses || startInside || endInside) {
            selStart = v.s - startPosition + 1;
            selEnd = v.e - startPosition + 1;
        }
    } else if (v.p == v.ps) {
        selStart = v.s - startPosition + 1;
        selEnd = getLength();
    } else {
        selStart = 1;
        selEnd = v.e - startPosition + 1;
    }
}

// Works like getSelection for a span of length characters from start, with results relative to
// start, and leaves emptySelect alone.
void FTObject::getSelectionAt(int64_t start, int64_t length, int64_t& selStart, int64_t& selEnd)
{
    selStart = -1;
    selEnd = -1;
    const SelectionView v = selectionView();
    if (v.p < v.ps || v.p > v.pe)
        return;
    if (paragraph->getLength() == 0)
        return;
    const int64_t end = start + length - 1;
    if (v.ps < v.p && v.p < v.pe) {
        selStart = 1;
        selEnd = length;
    } else if (v.ps == v.pe) {
        const bool encloses = v.s <= start && end <= v.e;
        const bool startInside = start <= v.s && v.s <= end;
        const bool endInside = start <= v.e && v.e <= end;
        if (encloses || startInside || endInside) {
            selStart = v.s - start + 1;
            selEnd = v.e - start + 1;
        }
    } else if (v.p == v.ps) {
        selStart = v.s - start + 1;
        selEnd = length;
    } else {
        selStart = 1;
        selEnd = v.e - start + 1;
    }
}

bool FTObject::isFirstPositionSelected()
{
    int64_t s, e;
    getSelection(s, e);
    // True when the selection begins at the item's first character.
    return s == 1;
}

bool FTObject::isLastPositionSelected()
{
    int64_t s, e;
    getSelection(s, e);
    // True when the selection reaches or passes the item's last character.
    return e >= getLength();
}

void FTObject::saveSelectDimensions(int64_t x, int64_t y, int64_t width, int64_t height)
{
    saveSelectDimensionsOnly(x, y, width, height);
}

void FTObject::saveSelectDimensionsOnly(int64_t x, int64_t y, int64_t width, int64_t height)
{
    // Reads the current record, replaces its selection box and stores it again, keeping the drawn
    // page and coordinates.
    FTDrawRecord written = drawnRecord();
    written.setSelection(x, y, width, height);
    storeDrawn(written);
}

void FTObject::getSelectionDimensions(int64_t& x, int64_t& y, int64_t& width, int64_t& height) const
{
    const FTDrawRecord& drawn = drawnRecord();
    x = drawn.selectX;
    y = drawn.selectY;
    width = drawn.selectWidth;
    height = drawn.selectHeight;
}

void FTObject::setLastDrawnCoordinates(int64_t page, int64_t x, int64_t y)
{
    // Replaces only the page and coordinates, keeping the selection box.
    FTDrawRecord written = drawnRecord();
    written.setDrawn(page, x, y);
    storeDrawn(written);
}

void FTObject::getLastDrawnCoordinates(int64_t& page, int64_t& x, int64_t& y) const
{
    const FTDrawRecord& drawn = drawnRecord();
    page = drawn.page;
    x = drawn.x;
    y = drawn.y;
}

// --- item XML ---

FTObject::FTObject(FTControl* parentControl, const XmlAttributeList& attributes, bool newId)
    : FTObject(parentControl, newId)
{
    // The delegated constructor has already set the parent, so the tag hook in readBaseXML can
    // reach the control.
    readBaseXML(xmlValue(attributes));
}

FTObject::FTObject(FTControl* parentControl, const XmlElement& element, bool newId) : FTObject(parentControl, newId)
{
    readBaseXML(xmlValue(element));
}

FTObject::XmlValue FTObject::xmlValue(const XmlAttributeList& attributes)
{
    // The lambda holds a reference to attributes, so it must not outlive them.
    return [&attributes](const QString& key) { return attributes.value(key); };
}

FTObject::XmlValue FTObject::xmlValue(const XmlElement& element)
{
    return element.attributeLookup();
}

void FTObject::readBaseXML(const XmlValue& value)
{
    using namespace FTUtilities;
    // Absent keys fall back to defaults: background and mark colours to white, text colour to
    // black.
    editLook().backgroundColor = stringToColor(value(QStringLiteral("bc")), Color::white());
    editLook().useBackgroundColor = stringToBoolean(value(QStringLiteral("bcd")));
    setMarkColor(stringToColor(value(QStringLiteral("mc")), Color::white()));
    setMarked(stringToBoolean(value(QStringLiteral("m"))));
    setStrikeThrough(stringToBoolean(value(QStringLiteral("st"))));
    setTextColor(stringToColor(value(QStringLiteral("tc")), Color::black()));
    setUnderline(stringToBoolean(value(QStringLiteral("u"))));
    // The host sees the colours and lines read so far, not the link or the shadow.
    control().callXmlDecodeTag(value(QStringLiteral("tg")), this);
    // Link colours default to white when absent.
    readHyperLinkXML(value, Color::white(), Color::white(), Color::white(), Color::white());
    readOpacityAndShadowXML(value);
}

void FTObject::readHyperLinkXML(const XmlValue& value, const Color& normal, const Color& rollover,
                                const Color& visited, const Color& disabled)
{
    using namespace FTUtilities;
    setHyperLink(value(QStringLiteral("cushl")));
    setHyperLinkColor(stringToColor(value(QStringLiteral("cushlc")), normal));
    setHyperLinkColorRollover(stringToColor(value(QStringLiteral("cushlcr")), rollover));
    setHyperLinkColorVisited(stringToColor(value(QStringLiteral("cushlcv")), visited));
    setHyperLinkColorDisabled(stringToColor(value(QStringLiteral("cushlcd")), disabled));
    setUseCustomHyperLinkColor(stringToBoolean(value(QStringLiteral("cushlucc"))));
    editLook().noHyperlinkUlNormal = stringToBoolean(value(QStringLiteral("cushuln")));
    editLook().noHyperlinkUlRollover = stringToBoolean(value(QStringLiteral("cushulr")));
    editLook().noHyperlinkUlVisited = stringToBoolean(value(QStringLiteral("cushulv")));
    editLook().noHyperlinkUlDisabled = stringToBoolean(value(QStringLiteral("cushuld")));
}

void FTObject::readOpacityAndShadowXML(const XmlValue& value)
{
    using namespace FTUtilities;
    // Each number is read from the leading part of its text.
    setColorOpacity(Text::leadingDouble(value(QStringLiteral("cuto"))));
    setHasShadow(stringToBoolean(value(QStringLiteral("cuhs"))));
    setShadowColor(stringToColor(value(QStringLiteral("cusc")), Color::black()));
    setShadowBlur(Text::leadingDouble(value(QStringLiteral("cusb"))));
    setShadowOffset(Text::leadingDouble(value(QStringLiteral("cuso"))));
    setShadowOpacity(Text::leadingDouble(value(QStringLiteral("cusop"))));
    setShadowAngle(Text::leadingDouble(value(QStringLiteral("cusa"))));
}

// A base item writes no element content.
void FTObject::getXML(XmlDocument*, XmlElement*) {}

FTObject::XmlAttributes FTObject::xmlBaseAttributes() const
{
    using namespace FTUtilities;
    XmlAttributes a;
    auto add = [&a](const char* key, const QString& text) { a.emplace_back(QString::fromLatin1(key), text); };
    // Most attributes are written only when they differ from the defaults. Colour opacity is
    // always written, and the link colours and underline flags are written only with a link.
    if (look().useBackgroundColor) {
        add("bc", colorToString(look().backgroundColor));
        add("bcd", booleanToString(look().useBackgroundColor));
    }
    if (marked()) {
        add("m", booleanToString(marked()));
        add("mc", colorToString(markColor()));
    }
    if (strikeThrough())
        add("st", booleanToString(strikeThrough()));
    // Opaque black is the default; any other value, a transparent black included, is written.
    if (textColor().rgba() != 0)
        add("tc", colorToString(textColor()));
    if (underline())
        add("u", booleanToString(underline()));
    if (!HyperLink().isEmpty()) {
        add("cushl", HyperLink());
        add("cushlc", colorToString(hyperLinkColor()));
        add("cushlcr", colorToString(hyperLinkColorRollover()));
        add("cushlcv", colorToString(hyperLinkColorVisited()));
        add("cushlcd", colorToString(hyperLinkColorDisabled()));
        add("cushlucc", booleanToString(useCustomHyperLinkColor()));
        add("cushuln", booleanToString(look().noHyperlinkUlNormal));
        add("cushulr", booleanToString(look().noHyperlinkUlRollover));
        add("cushulv", booleanToString(look().noHyperlinkUlVisited));
        add("cushuld", booleanToString(look().noHyperlinkUlDisabled));
    }
    add("cuto", Text::doubleText(colorOpacity()));
    if (hasShadow()) {
        add("cuhs", booleanToString(hasShadow()));
        add("cusc", colorToString(shadowColor()));
        add("cusb", Text::doubleText(shadowBlur()));
        add("cuso", Text::doubleText(shadowOffset()));
        add("cusop", Text::doubleText(shadowOpacity()));
        add("cusa", Text::doubleText(shadowAngle()));
    }
    return a;
}

void FTObject::setXMLAttributes(XmlElement* element, const XmlAttributes& attributes)
{
    // Throws on a null pointer or a null element before anything is written.
    if (element == nullptr || element->isNull())
        throw NilObjectException(QStringLiteral("element is nil"));
    for (const auto& [key, text] : attributes)
        element->setAttribute(key, text);
}

void FTObject::getBaseXML(XmlDocument*, XmlElement* element)
{
    // Base attributes are written first, then the tag data.
    setXMLAttributes(element, xmlBaseAttributes());
    getXMLTagData(element);
}
