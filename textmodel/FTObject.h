// A paragraph item: its place in the paragraph, the decorations every kind carries, and the hooks through
// which each kind measures and paints itself.
#pragma once

#include "Color.h"
#include "FTBase.h"
#include "FTLook.h"
#include "Numeric.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class FTCharacterStyle;
class FTParagraph;
class Graphics;
class QAction;
class RTFStyleAttributes;
class RTFWriter;
class QMenu;
class XmlAttributeList;
class XmlDocument;
class XmlElement;

// Where an item, or a line's piece of one, was last painted and its last selection box, in display pixels;
// the setters clamp to what 32 bits hold.
struct FTDrawRecord {
    int32_t page = 0;
    int32_t x = -11; // -11 until first painted
    int32_t y = 0;
    int32_t selectX = 0;
    int32_t selectY = 0;
    int32_t selectWidth = 0;
    int32_t selectHeight = 0;

    bool operator==(const FTDrawRecord&) const = default;
    void setDrawn(int64_t drawnPage, int64_t drawnX, int64_t drawnY);
    void setSelection(int64_t boxX, int64_t boxY, int64_t boxWidth, int64_t boxHeight);
};

// A kind that answers no hook behaves as one indivisible character of no size that paints nothing.
class FTObject : public FTBase {
public:
    // Link states of getHyperLinkColor.
    enum HyperLinkState : int64_t { LinkNormal = 0, LinkRollover = 1, LinkVisited = 2, LinkDisabled = 3 };

    // Sets nothing.
    FTObject() = default;
    // A new identifier when `newId` is set; then tied to the control and its document.
    FTObject(FTControl* parentControl, bool newId);
    // An item read from the common attributes of an item element (a streaming reader's attribute list or
    // an element of the document model; both read the same keys); a new identifier when `newId` is set.
    FTObject(FTControl* parentControl, const XmlAttributeList& attributes, bool newId);
    FTObject(FTControl* parentControl, const XmlElement& element, bool newId);

    // --- identity and place ---

    // The base answers this very item (which must be held by a std::shared_ptr, as every item is).
    std::shared_ptr<FTBase> clone() override;
    using FTBase::copy;
    // Copies every field into `target` except the paragraph, the empty-selection flag and the last
    // drawing position; the identifier is carried over.
    virtual void copy(FTObject* target);
    virtual int64_t getId() const { return id; }
    virtual FTParagraph* getParagraph() const { return paragraph; }
    virtual void setParagraph(FTParagraph* value) { paragraph = value; }
    virtual int64_t getStartPosition() const { return startPosition; }
    virtual int64_t getEndPosition() const { return endPosition; }
    // Places the item at `start`; the end follows from the item's current length.
    virtual void setPosition(int64_t start);
    virtual int64_t getLength() { return 1; }
    virtual int64_t getTrimSide() const;
    virtual void setTrimSide(int64_t value);
    // Drops cached measurements; the base has none.
    virtual void reset() {}
    // Appends "Start Position: n" and "End Position: n".
    virtual void dump(std::vector<QString>& lines);

    // --- styling ---

    virtual void changeColor(const Color& color) { setTextColor(color); }
    // Stops using the own background colour, which is kept.
    virtual void changeBackgroundColor() { setLook(&FTLook::useBackgroundColor, false); }
    virtual void changeBackgroundColor(const Color& color);
    virtual Color getBackgroundColor() const { return lookEntry->backgroundColor; }
    virtual bool useBackgroundColor() const { return lookEntry->useBackgroundColor; }
    // Removes the mark line; its colour is kept.
    virtual void changeMark() { setMarked(false); }
    virtual void changeMark(const Color& color);
    virtual void ChangeOpacity(double percent) { setColorOpacity(percent); }
    virtual void ChangeShadow(bool shadow, const Color& color, double offset, double blur, double opacity,
                              double angle);
    // Style codes: 0 plain (no underline or strike-through, black text), 3 underline, 4 strike-through;
    // 1, 2, 5 and 6 belong to text runs.
    virtual void changeStyle(int64_t code, bool value);
    virtual void clearLines();
    virtual bool hasLines() const { return underline() || strikeThrough() || marked(); }
    virtual void ChangeHyperLink(const QString& link, bool newWindow);
    // Stores the four state colours and whether each state draws its underline. The item uses its own
    // colours while any of them differs from the control's default of its state.
    virtual void ChangeHyperLinkColor(const Color& normal, const Color& rollover, const Color& visited,
                                      const Color& disabled, bool underlineNormal, bool underlineRollover,
                                      bool underlineVisited, bool underlineDisabled);
    // The item's colour of the state when it uses its own, else the control's; black for an unknown state.
    virtual Color getHyperLinkColor(int64_t state);
    virtual void getHyperLinkColorAndUnderline(Color& normal, Color& rollover, Color& visited, Color& disabled,
                                               bool& underlineNormal, bool& underlineRollover,
                                               bool& underlineVisited, bool& underlineDisabled) const;
    // No link; the own colours become the control's defaults and every state is underlined again.
    virtual void removeHyperlinks();
    // Takes the RTF reader's strike-through and underline, and its text and background colours where it
    // says to use them; then reset.
    virtual void copyStyleData(RTFStyleAttributes* attributes);
    // Takes a named character style's background colour (a paragraph style's background is not a text one).
    virtual void updateWithStyle(FTCharacterStyle* style);

    // --- text and measuring defaults of a non-text item ---

    // One character: code 0 with `flag` (word boundaries, searches), a space without it (plain text).
    virtual std::u32string getText(bool flag);
    virtual std::u32string getText(int64_t start, int64_t end);
    virtual std::u32string getCharacter(int64_t position);
    virtual bool isEmpty(bool flag);
    // Line breaking never splits the item.
    virtual bool isMonolithic() { return true; }
    virtual bool isResizable() { return false; }
    virtual bool isSame(FTObject* other);
    virtual int64_t seekEndPosition(int64_t start, int64_t width);
    virtual void deleteLeft(int64_t position);
    virtual void deleteRight(int64_t count);
    virtual void deleteText(int64_t position);
    virtual void deleteMid(int64_t start, int64_t end);
    virtual void insertText(int64_t offset, const std::u32string& text);
    virtual QString getRTF(int64_t start, int64_t end);
    // Sets the item's common character state on the writer's current group: background, strike-through,
    // underline, a text colour other than black, and the shadow.
    virtual void getRTF(RTFWriter* writer);

    // --- hook wrappers (display pixels) ---

    virtual double getAscent(double scale);
    virtual double getHeight(double scale);
    virtual double getDescent(double scale);
    virtual double getWidth(double scale, double x);
    virtual double getWidth(int64_t start, int64_t end, double scale, double x);
    virtual void callScaleChanged();
    virtual bool callConstructContextualMenu(QMenu* base, int64_t x, int64_t y);
    virtual bool callContextualMenuAction(QAction* hitItem);

    // --- painting (display pixels) ---

    // Raises the PaintBackground hook.
    virtual void drawBackground(Graphics* g, int64_t x, int64_t top, int64_t left, int64_t right, double topD,
                                double lineHeight, bool printing, double scale);
    // Raises the PaintForeground hook, then records the page, x and baseline y it was given.
    virtual void drawForeground(Graphics* g, int64_t page, int64_t x, int64_t y, int64_t left, int64_t right,
                                double beforeSpace, double afterSpace, bool printing, double scale);
    // The own background over the item's width (5 pixels for a width of 0), clipped at `right`.
    virtual void drawObjectBackground(Graphics* g, int64_t x, int64_t right, bool printing, double top,
                                      double height, double scale);
    // The selection fill over the selected part, on screen only; records the rectangle it fills.
    virtual void drawSelectedBackground(Graphics* g, int64_t x, int64_t right, bool printing, double top,
                                        double height);
    // The mark line just below the baseline y.
    virtual void drawMark(Graphics* g, int64_t width, int64_t x, int64_t y, bool printing, double scale);
    // The line decorations for text of size t (0 for non-text items): at least one scale unit thick.
    virtual void drawUnderline(double t, Graphics* g, int64_t width, int64_t x, int64_t y, bool printing,
                               double scale);
    virtual void drawStrikethrough(double t, Graphics* g, int64_t width, int64_t x, int64_t y, bool printing,
                                   double scale);
    // The link underline, always in the normal state's colour.
    virtual void drawHyperLink(double t, Graphics* g, int64_t width, int64_t x, int64_t y, bool printing,
                               double scale);

    // --- selection geometry ---

    // The given scale when printing, otherwise the control's display scale.
    virtual double getObjectScale(bool printing, double scale);
    // The fill colour of a selected non-text item.
    virtual Color getObjectColor();
    // Whether the document's selection covers the item.
    virtual bool isSelected();
    // The selected part, 1-based within the item and not clipped to it; -1, -1 when none.
    virtual void getSelection(int64_t& selStart, int64_t& selEnd);
    virtual bool isFirstPositionSelected();
    virtual bool isLastPositionSelected();
    // The same answers for `length` characters of the item shown from paragraph position `start` (a line's
    // piece of it), leaving the item's own state untouched.
    bool isSelectedAt(int64_t start, int64_t length);
    void getSelectionAt(int64_t start, int64_t length, int64_t& selStart, int64_t& selEnd);
    // Sets what the last paint recorded: how a line's piece made on demand carries the piece's record.
    void setLastDrawnCoordinates(int64_t page, int64_t x, int64_t y);
    virtual void saveSelectDimensions(int64_t x, int64_t y, int64_t width, int64_t height);
    virtual void getSelectionDimensions(int64_t& x, int64_t& y, int64_t& width, int64_t& height) const;
    virtual void getLastDrawnCoordinates(int64_t& page, int64_t& x, int64_t& y) const;

    // --- look ---

    // The item's look, shared with its copies and with alike items of its document.
    const FTLook& look() const { return *lookEntry; }
    // Takes the document's entry for a look like this item's, so that alike items hold one entry; nothing
    // without a document.
    void shareLook(FTDocument* document);

    // Transparency of the item's colours in percent; above 0 the alpha byte is colorOpacity ÷ 100 × 255.
    double colorOpacity() const { return lookEntry->colorOpacity; }
    void setColorOpacity(double value) { setLook(&FTLook::colorOpacity, value); }
    bool hasShadow() const { return lookEntry->hasShadow; }
    void setHasShadow(bool value) { setLook(&FTLook::hasShadow, value); }
    // Not empty: the item is a link.
    const QString& HyperLink() const { return lookEntry->HyperLink; }
    void setHyperLink(const QString& value) { setLook(&FTLook::HyperLink, value); }
    Color hyperLinkColor() const { return lookEntry->hyperLinkColor; }
    void setHyperLinkColor(const Color& value) { setLook(&FTLook::hyperLinkColor, value); }
    Color hyperLinkColorDisabled() const { return lookEntry->hyperLinkColorDisabled; }
    void setHyperLinkColorDisabled(const Color& value) { setLook(&FTLook::hyperLinkColorDisabled, value); }
    Color hyperLinkColorRollover() const { return lookEntry->hyperLinkColorRollover; }
    void setHyperLinkColorRollover(const Color& value) { setLook(&FTLook::hyperLinkColorRollover, value); }
    Color hyperLinkColorVisited() const { return lookEntry->hyperLinkColorVisited; }
    void setHyperLinkColorVisited(const Color& value) { setLook(&FTLook::hyperLinkColorVisited, value); }
    bool inNewWindow() const { return lookEntry->inNewWindow; }
    void setInNewWindow(bool value) { setLook(&FTLook::inNewWindow, value); }
    Color markColor() const { return lookEntry->markColor; }
    void setMarkColor(const Color& value) { setLook(&FTLook::markColor, value); }
    bool marked() const { return lookEntry->marked; }
    void setMarked(bool value) { setLook(&FTLook::marked, value); }
    double shadowAngle() const { return lookEntry->shadowAngle; }
    void setShadowAngle(double value) { setLook(&FTLook::shadowAngle, value); }
    double shadowBlur() const { return lookEntry->shadowBlur; }
    void setShadowBlur(double value) { setLook(&FTLook::shadowBlur, value); }
    Color shadowColor() const { return lookEntry->shadowColor; }
    void setShadowColor(const Color& value) { setLook(&FTLook::shadowColor, value); }
    double shadowOffset() const { return lookEntry->shadowOffset; }
    void setShadowOffset(double value) { setLook(&FTLook::shadowOffset, value); }
    // Alpha byte of the shadow colour, 0 to 255.
    double shadowOpacity() const { return lookEntry->shadowOpacity; }
    void setShadowOpacity(double value) { setLook(&FTLook::shadowOpacity, value); }
    bool strikeThrough() const { return lookEntry->strikeThrough; }
    void setStrikeThrough(bool value) { setLook(&FTLook::strikeThrough, value); }
    Color textColor() const { return lookEntry->textColor; }
    void setTextColor(const Color& value) { setLook(&FTLook::textColor, value); }
    bool underline() const { return lookEntry->underline; }
    void setUnderline(bool value) { setLook(&FTLook::underline, value); }
    bool useCustomHyperLinkColor() const { return lookEntry->useCustomHyperLinkColor; }
    void setUseCustomHyperLinkColor(bool value) { setLook(&FTLook::useCustomHyperLinkColor, value); }
    bool UseDefaultTextColor() const { return lookEntry->UseDefaultTextColor; }
    void setUseDefaultTextColor(bool value) { setLook(&FTLook::UseDefaultTextColor, value); }

protected:
    // --- hooks, answered by the kinds ---

    virtual double Ascent(double /*scale*/) { return 0; }
    virtual double Height(double /*scale*/) { return 0; }
    virtual double Width(double /*scale*/, double /*x*/) { return 0; }
    virtual double PartialWidth(int64_t /*start*/, int64_t /*end*/, double /*scale*/, double /*x*/) { return 0; }
    virtual void ScaleChanged() {}
    virtual bool ConstructContextualMenu(QMenu* /*base*/, int64_t /*x*/, int64_t /*y*/) { return false; }
    virtual bool ContextualMenuAction(QAction* /*hitItem*/) { return false; }
    virtual void PaintBackground(Graphics* /*g*/, int64_t /*x*/, int64_t /*top*/, int64_t /*left*/,
                                 int64_t /*right*/, double /*topD*/, double /*lineHeight*/, bool /*printing*/,
                                 double /*scale*/)
    {
    }
    virtual void PaintForeground(Graphics* /*g*/, int64_t /*x*/, int64_t /*y*/, int64_t /*left*/,
                                 int64_t /*right*/, double /*beforeSpace*/, double /*afterSpace*/,
                                 bool /*printing*/, double /*scale*/)
    {
    }

    // The selection fill: the desktop highlight with the focus, else light grey; darkened over an own
    // background.
    Color selectionColor();
    // The top edge and thickness of an underline or strike-through for text size t.
    static double lineThickness(double t, double scale);

    // The document's selection as seen from this item's paragraph.
    struct SelectionView {
        bool caret;     // start and end are equal
        int64_t p;      // this item's paragraph index
        int64_t ps, pe; // paragraph indexes of start and end
        int64_t s, e;   // 1-based first and last selected positions
    };
    SelectionView selectionView();

    // The look to change: the item's own entry, copied first when it is shared.
    FTLook& editLook();
    template <class T> void setLook(T FTLook::*field, const T& value)
    {
        if (!FTLook::same((*lookEntry).*field, value))
            editLook().*field = value;
    }

    FTParagraph* paragraph = nullptr; // the paragraph that holds the item; it outlives the item's use

    // A position or count narrowed to what an item stores, saturating at the ends of the 32-bit range.
    static int32_t narrow(int64_t value) { return Numeric::clampToInt32(value); }

    // The item's part of the rare block: the last paint's record and the trim side, which only items that
    // paint themselves (pictures, objects made for a line's piece) or a host sets.
    struct ObjectRare : Rare {
        std::unique_ptr<Rare> clone() const override { return std::make_unique<ObjectRare>(*this); }
        bool idle() const override;
        void takeOver(Rare& smaller) override;

        FTDrawRecord drawn;
        // Which side of the item a line cut; small codes (0 none), kept in 32 bits.
        int32_t trimSide = 0;
    };
    std::unique_ptr<Rare> makeRare() const override { return std::make_unique<ObjectRare>(); }

private:
    // The last paint's record: the initial one while the item holds none.
    const FTDrawRecord& drawnRecord() const;
    // Keeps `written` as the last paint's record; the initial record held nowhere stays held nowhere.
    void storeDrawn(const FTDrawRecord& written);
    // Stores the selection box as saveSelectDimensions does, for every kind.
    void saveSelectDimensionsOnly(int64_t x, int64_t y, int64_t width, int64_t height);

    std::shared_ptr<FTLook> lookEntry = FTLook::defaultEntry();
    int64_t id = 0;
    // Positions within the paragraph, 1-based: a paragraph holds fewer than 2^31 characters (a run's text
    // is stored in fewer than 2^31 units), so 32 bits hold every position and every position's neighbour.
    int32_t startPosition = 0;
    int32_t endPosition = 0; // startPosition + length - 1
    // The flag takes the room after the positions; a kind's own flags follow it in the room left free.
    bool emptySelect = false;

public:
    // --- item XML ---

    // Appends the item's element as the last child of `parent`; the base, and so a marker, writes nothing.
    virtual void getXML(XmlDocument* xmlDoc, XmlElement* parent);
    // Sets the common attributes, "tg" included, on an element the caller made, in the writer's order.
    virtual void getBaseXML(XmlDocument* xmlDoc, XmlElement* element);
    // Key and text pairs in the order a writer sets them.
    using XmlAttributes = std::vector<std::pair<QString, QString>>;
    // The common attributes getBaseXML sets before "tg".
    virtual XmlAttributes xmlBaseAttributes() const;

protected:
    // The text of an attribute of the element being read; the empty text when it is missing.
    using XmlValue = std::function<QString(const QString&)>;
    static XmlValue xmlValue(const XmlAttributeList& attributes);
    static XmlValue xmlValue(const XmlElement& element);
    // Reads every common key (a missing one resets its field to the default) and hands "tg" to the host.
    void readBaseXML(const XmlValue& value);
    // The hyperlink group; the four colours default to the ones given.
    void readHyperLinkXML(const XmlValue& value, const Color& normal, const Color& rollover, const Color& visited,
                          const Color& disabled);
    // "cuto" and the shadow group.
    void readOpacityAndShadowXML(const XmlValue& value);
    // Sets the pairs on the element in their order; NilObjectException without an element.
    static void setXMLAttributes(XmlElement* element, const XmlAttributes& attributes);
};
