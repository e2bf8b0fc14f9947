// The services a formatted-text control offers to the model objects it owns; the control implements it.
#pragma once

#include "Color.h"
#include "FTRtfImport.h"
#include "FTSpellCheckWord.h"

#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FTBase;
class FTCharacterStyle;
class FTDocument;
class FTInsertionOffset;
class FTObject;
class FTPage;
class FTLine;
class FTParagraphProxy;
class FTParagraphStyle;
class Graphics;
class FTPicture;
class Picture;
class QAction;
class XmlAttributeList;
class XmlElement;

// Every model object reaches its control through this interface only, so the model needs no window system
// and its tests run against a small fake. The members are the control's display, view, default and host
// services the model calls, and the input services that route events to items.
class FTControl {
public:
    virtual ~FTControl() = default;

    // --- display and view ---

    // The control's document; the control owns it and outlives every model object that refers to it.
    virtual FTDocument* getDoc() = 0;
    // Zoom (never below 1) times ContextScaleFactor: points to display pixels on screen.
    virtual double getDisplayScale() = 0;
    // The zoom as it was set; may be below 1.
    virtual double getScale() = 0;
    // The display's scroll position in pixels.
    virtual int64_t getXDisplayPosition() = 0;
    virtual int64_t getYDisplayPosition() = 0;
    // The backing scale factor of the screen the control draws on (1 until prepared for a screen).
    virtual double ContextScaleFactor() = 0;
    virtual bool isPageViewMode() = 0;
    // Single view lays the whole document out on one line.
    virtual bool isSingleViewMode() = 0;

    // --- defaults ---

    // The name trimmed of blanks; "", "System" and "SmallSystem" (any letter case) give "Arial".
    virtual QString checkFontName(const QString& name) = 0;
    virtual QString DefaultFont() = 0;
    virtual int64_t DefaultFontSize() = 0;
    // Stores 12 for any value below 1.
    virtual void setDefaultFontSize(int64_t points) = 0;
    virtual Color defaultHyperLinkColor() = 0;
    virtual Color defaultHyperLinkColorRollover() = 0;
    virtual Color defaultHyperLinkColorVisited() = 0;
    virtual Color defaultHyperLinkColorDisabled() = 0;
    virtual bool AllowPictures() = 0;
    // Whether paragraphs may refresh their pictures' serialised data from the background timer.
    virtual bool AllowBackgroundUpdates() = 0;
    virtual bool ShowInvisibles() = 0;
    virtual Color InvisiblesColor() = 0;

    // --- host hooks of reading and writing ---

    // The host's text for the object's tag; "" when the host does not handle the hook.
    virtual QString callXmlEncodeTag(FTBase* object) = 0;
    // Decodes the Base64 text and hands it to the host with the object; nothing for "" or no handler.
    virtual void callXmlDecodeTag(const QString& base64, FTBase* object) = 0;
    // An item the host builds from an element it knows; none when it builds none.
    virtual std::shared_ptr<FTObject> callXmlObjectCreate(const XmlAttributeList& attributes) = 0;
    virtual std::shared_ptr<FTObject> callXmlObjectCreate(const XmlElement& element) = 0;
    virtual void callUnrecognizedXmlObject(const XmlAttributeList& attributes) = 0;
    virtual void callUnrecognizedXmlObject(const XmlElement& element) = 0;

    // --- host hook of spell checking ---

    // The misspelled words the host finds in a paragraph's plain text; none when the host does not check.
    virtual std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const std::u32string& /*text*/)
    {
        return {};
    }

    // --- geometry, content and refresh ---

    // The page index (0 outside page view) and the point on that page of a display point.
    virtual void convertDisplayToPageCoordinates(int64_t x, int64_t y, int64_t& page, int64_t& pageX,
                                                 int64_t& pageY) = 0;
    // The page that shows the picture and the picture's top-left on it; false (page none) when not shown.
    virtual bool findPictureCoordinates(FTPicture* picture, FTPage*& page, int64_t& left, int64_t& top) = 0;
    // Inserts a copy of the picture at the caret, remembering the file it came from ("" for none).
    virtual void insertPicture(const Picture& picture, const QString& filePath) = 0;
    virtual void insertTab(int64_t count) = 0;
    // Refreshes the display; with `compose` the document is composed first.
    virtual void update(bool compose, bool draw) = 0;

    // --- input and interaction ---

    virtual bool getFocusState() = 0;
    // The control's handling of a chosen contextual-menu item; the item under the click is asked first.
    virtual bool callContextualMenuAction(QAction* hitItem) = 0;
    virtual void CallObjectDoubleClick(FTObject* item) = 0;
    virtual bool callMouseDown(int64_t x, int64_t y) = 0;
    virtual void callMouseUp(int64_t x, int64_t y) = 0;
    virtual bool callMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) = 0;
    virtual void callMouseDrag(int64_t x, int64_t y) = 0;
    virtual void callGotFocus() = 0;
    virtual void callLostFocus() = 0;
    // False when the press grabbed a resize handle of the picture in resize mode.
    virtual bool handlePictureResize(int64_t x, int64_t y) = 0;
    // The pointer for a picture handle (FTPicture handle type: 0 none, 5, 7, 8).
    virtual void setHandleCursor(int64_t handle) = 0;
    virtual void setMousePointer(int64_t x, int64_t y) = 0;
    // Moves the selected content to the display point.
    virtual void handleMoveContentDown(int64_t x, int64_t y) = 0;

    // --- services the document reads ---

    // The colour around the pages; a document derives its page-frame shades from it.
    virtual Color BackgroundColor() = 0;
    // The colour of text whose run asks for the default text colour.
    virtual Color DefaultTextColor() = 0;
    // The resolution of the screen the control was last prepared for, with its fraction.
    virtual double GetMonitorPixelsPerInch() = 0;
    // Size in pixels of the control's display picture.
    virtual int64_t getDisplayWidth() = 0;
    virtual int64_t getDisplayHeight() = 0;
    // The host's default paragraph style; none when the host does not provide one.
    virtual std::shared_ptr<FTParagraphStyle> callDefaultParagraphStyle() = 0;
    // Whether edited paragraphs have their spelling checked again when they are laid out.
    virtual bool SpellCheckWhileTyping() = 0;

    // --- host hooks of editing ---

    // Raises InsertImage with a picture about to be inserted; true when the host has dealt with its size, so
    // the document leaves it alone. False when the host does not handle the event.
    virtual bool checkPicture(FTPicture* /*picture*/) { return false; }
    // The pending typing style that text typed at the caret will take; none when there is none.
    virtual std::shared_ptr<FTCharacterStyle> getCurrentStyleBinding() { return nullptr; }

    // --- drawing of lines ---

    // Raises the DrawLine event with the line's drawing arguments; nothing when the host does not handle it.
    virtual void callDrawLine(FTParagraphProxy* /*proxy*/, FTLine* /*line*/, Graphics* /*g*/, bool /*drawBeforeSpace*/,
                              int64_t /*firstIndent*/, int64_t /*page*/, double /*x*/, double /*y*/, int64_t /*left*/,
                              int64_t /*right*/, int64_t /*alignment*/, bool /*printing*/, double /*scale*/)
    {
    }
    // Whether paragraph end marks may be shown.
    virtual bool ShowPilcrows() { return false; }

    // --- view, drawing of pages and the caret ---

    // Normal view: one continuous page (single view and edit view are neither page nor normal view).
    virtual bool isNormalViewMode() { return !isPageViewMode() && !isSingleViewMode(); }
    // The display scrolled or its background was invalidated since the last draw.
    virtual bool displayMoved() { return false; }
    // Marks the display as moved, so that the next draw repaints its background and the page frames.
    virtual void invalidateBackground() {}
    // Sets the zoom (ignored at 0 or less and in edit and single view); with `notify` the document is
    // rescaled and the whole display laid out again. Composition and printing pass notify false.
    virtual void setScale(double /*scale*/, bool /*notify*/) {}
    virtual Color MarginGuideColor() { return Color::fromRGB(0xCACACA); }
    virtual bool ShowMarginGuides() { return false; }
    virtual bool UsePageShadow() { return true; }
    // Raise the PrePageDraw and PostPageDraw events around the drawing of a page.
    virtual void callPrePageDraw(Graphics* /*g*/, FTPage* /*page*/, bool /*printing*/, double /*scale*/) {}
    virtual void callPostPageDraw(Graphics* /*g*/, FTPage* /*page*/, bool /*printing*/, double /*scale*/) {}
    // The page object for a new page from the host's NewPage event; none when the host gives none.
    virtual std::shared_ptr<FTPage> callNewPage() { return nullptr; }
    virtual bool ReadOnly() { return false; }
    virtual Color CaretColor() { return Color::black(); }
    // A paragraph's background covers its lines only, leaving the spacing between paragraphs unpainted.
    virtual bool WordParagraphBackground() { return true; }
    virtual bool AutoComplete() { return false; }
    // The completions for the word before the caret; none when there is nothing to complete.
    virtual void getAutoCompleteOptions(QString& /*prefix*/, std::vector<QString>& /*options*/) {}
    // Moves the auto-complete window so that it follows the caret.
    virtual void PositionAutoCompleteWindow(int64_t /*x*/, int64_t /*y*/) {}
    // Shows or hides the caret when the control is editable, focused and has nothing selected.
    virtual void blinkCaret(bool /*state*/) {}
    // Where a page piece puts the caret's line on `g` (in g's units), whether this phase of the blink
    // shows it or not, so that the next blink can repaint just that.
    virtual void caretPlaced(const Graphics& /*g*/, double /*x*/, double /*y*/, double /*width*/, double /*height*/)
    {
    }

    // --- notifications of the caret and the selection ---

    // Raises InsertionPointChanged with the old and the new caret position.
    virtual void callInsertionPointChangedEvent(const FTInsertionOffset& /*previous*/,
                                                const FTInsertionOffset& /*current*/)
    {
    }
    virtual void callSelectionChangedEvent() {}
    // Set by an owner that shows the text for display only (the prompter); selections are then refused.
    virtual bool InhibitSelections() { return false; }

    // --- vertical scroll bar, for scrolling to a page ---

    // Whether the host gave the control a vertical scroll bar.
    virtual bool hasVScrollbar() { return false; }
    // The largest position of the vertical scroll bar.
    virtual int64_t getVScrollbarMaximum() { return 0; }
    // Sets the vertical scroll bar's value; the control scrolls as for any change of it.
    virtual void setVScrollbarValue(int64_t /*value*/) {}

    // --- RTF import ---

    // A reader of RTF into `doc` at its caret: with `useDocumentAttributes` the RTF's page size and margins
    // replace the document's at the end; `applyStyles` is handed to the reader. None when the control offers
    // no RTF import.
    virtual std::unique_ptr<FTRtfImport> newRtfImport(FTDocument* /*doc*/, bool /*useDocumentAttributes*/,
                                                      bool /*applyStyles*/)
    {
        return nullptr;
    }

    // --- the converter of segments ---

    // The scratch control of the hidden converter window, a control in edit view whose document turns a
    // segment into document XML (FTDocument::insertSegment). None when the control offers none; the
    // document then writes the segment out itself.
    virtual FTControl* getConverterTarget() { return nullptr; }

    // The caret's top-left in display pixels as last drawn, for the system's text-input support.
    int64_t TIC_xCaret = 0;
    int64_t TIC_yCaret = 0;

    // --- the display the document draws into, and printing ---

    // The drawing context of the control's off-screen display picture; none while it has none.
    virtual Graphics* getDisplay() { return nullptr; }
    // Sets whether the control holds back its display updates and answers the previous setting.
    virtual bool setInhibitUpdates(bool /*inhibit*/) { return false; }
    // Written by page-view drawing: the vertical display position at which the first visible page went.
    int64_t TIC_PageTop = 0;

    // --- the mouse pointer shown over the control; none is the standard arrow ---

    virtual std::optional<Qt::CursorShape> getMouseCursor() { return std::nullopt; }
    virtual void setMouseCursor(std::optional<Qt::CursorShape> /*cursor*/) {}
};
