// The formatted-text control: owns a document, draws it into a display picture, scrolls and zooms it, and
// reports to its host through overridable events.
#pragma once

#include "Color.h"
#include "FTControl.h"
#include "FTInsertionOffset.h"
#include "FTParagraph.h"
#include "FTScrollbar.h"
#include "FTUtilities.h"
#include "TextRange.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FTAutoCompleteWindow;
class FTCharacterStyle;
class FTEditMenu;
class VUVConverterWindow;
class FTInsertionPoint;
class FTLine;
class FTInsertionPointTimer;
class FTPicture;
class FTStyleRun;
class FTTestDragItem;
class FTUpdateTimer;
class Picture;
class PrinterSetup;
class QClipboard;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class VUVUndoManager;
class FTCustom;
class FTPicture;
class QMenu;

// States: constructed (design values set, no document), initialized (after Event_Open) and closed. The
// host sets its design values before the control opens; the control opens when it is first shown, or
// earlier when the host calls Event_Open itself.
//
// Units: lengths are inches; display pixels are points times ContextScaleFactor. Every entry from the
// event loop (paint, resize, focus, timers) runs behind the event guard.
class FormattedText : public QWidget, public FTControl {
    Q_OBJECT
public:
    enum class Display_Mode : int64_t { PageView = 0, NormalView = 1, EditView = 2, SingleView = 3 };
    // Any value may be stored; values other than centre and right place the page as left does.
    enum class Display_Alignment : int64_t { Left = 0, Center = 1, Right = 2 };

    explicit FormattedText(QWidget* parent = nullptr);
    ~FormattedText() override;

    // --- lifecycle ---

    // Builds the document, undo state, timers and scroll bars, composes and lays the control out. Runs once.
    virtual void Event_Open();
    // Releases the document and its passes and raises Close; harmless before Open and when repeated.
    virtual void Event_Close();
    virtual bool isInitialized();
    virtual void audit();
    // Composes and redraws at once, whatever the argument.
    virtual void Refresh(bool eraseBackground);
    // The undo manager; made when the control opens, none before.
    virtual VUVUndoManager* getUndoManager() { return undo.get(); }

    // --- design values (public properties) ---

    Display_Mode Mode = Display_Mode::PageView;
    Display_Alignment DisplayAlignment = Display_Alignment::Left;
    int64_t xDisplayAlignmentOffset = 0;
    double PageWidth = 8.5;
    double PageHeight = 11.0;
    double LeftMargin = 0.0;
    double RightMargin = 0.0;
    double TopMargin = 0.0;
    double BottomMargin = 0.0;
    double EditViewMargin = 0.06;
    double EditViewPrintMargin = 0.0;
    bool DrawControlBorder = true;
    Color BorderColor = Color::fromRGB(0xA0A0A0);
    Color CornerColor = Color::fromRGB(0xFFFFFF);
    bool DragAndDrop = true;
    bool HScrollbarAutoHide = false;
    bool VScrollbarAutoHide = false;
    int64_t UndoLimit = 128;
    bool updateFlag = false;

    // The design values that the model reads through the control interface, with their setters.
    Color BackgroundColor() override { return m_backgroundColor; }
    void setBackgroundColor(Color c) { m_backgroundColor = c; }
    Color CaretColor() override { return m_caretColor; }
    void setCaretColor(Color c) { m_caretColor = c; }
    Color InvisiblesColor() override { return m_invisiblesColor; }
    void setInvisiblesColor(Color c) { m_invisiblesColor = c; }
    Color MarginGuideColor() override { return m_marginGuideColor; }
    void setMarginGuideColor(Color c) { m_marginGuideColor = c; }
    Color DefaultTextColor() override { return m_defaultTextColor; }
    void setDefaultTextColor(Color c) { m_defaultTextColor = c; }
    Color defaultHyperLinkColor() override { return m_linkColor; }
    Color defaultHyperLinkColorDisabled() override { return m_linkColorDisabled; }
    Color defaultHyperLinkColorRollover() override { return m_linkColorRollover; }
    Color defaultHyperLinkColorVisited() override { return m_linkColorVisited; }
    void setDefaultHyperLinkColors(Color normal, Color rollover, Color visited, Color disabled);
    bool UsePageShadow() override { return m_usePageShadow; }
    void setUsePageShadow(bool on) { m_usePageShadow = on; }
    bool WordParagraphBackground() override { return m_wordParagraphBackground; }
    void setWordParagraphBackground(bool on) { m_wordParagraphBackground = on; }
    bool ShowMarginGuides() override { return m_showMarginGuides; }
    bool ShowInvisibles() override { return m_showInvisibles; }
    void setShowInvisibles(bool on) { m_showInvisibles = on; }
    bool ShowPilcrows() override { return m_showPilcrows; }
    void setShowPilcrows(bool on) { m_showPilcrows = on; }
    bool ReadOnly() override { return m_readOnly; }
    bool InhibitSelections() override { return m_inhibitSelections; }
    void setInhibitSelections(bool on) { m_inhibitSelections = on; }
    bool AllowPictures() override { return m_allowPictures; }
    void setAllowPictures(bool on) { m_allowPictures = on; }
    bool AutoComplete() override { return m_autoComplete; }
    void setAutoComplete(bool on) { m_autoComplete = on; }
    bool SpellCheckWhileTyping() override { return m_spellCheckWhileTyping; }
    void setSpellCheckWhileTyping(bool on) { m_spellCheckWhileTyping = on; }
    bool AllowBackgroundUpdates() override { return m_allowBackgroundUpdates; }
    void setAllowBackgroundUpdates(bool on) { m_allowBackgroundUpdates = on; }

    // --- default text settings ---

    // The name without leading and trailing white space; "", "System" and "SmallSystem" (any case) give
    // "Arial".
    QString checkFontName(const QString& name) override;
    QString DefaultFont() override { return mDefaultFont; }
    virtual void setDefaultFont(const QString& name);
    int64_t DefaultFontSize() override { return mDefaultFontSize; }
    void setDefaultFontSize(int64_t points) override;
    virtual double DefaultTabStop() { return mDefaultTabStop; }
    // 0 or less stores 0.5; with a document its default stops are rebuilt for the interval.
    virtual void setDefaultTabStop(double inches);

    // --- model services ---

    FTDocument* getDoc() override { return doc.get(); }
    // The typing style that text typed at the caret takes; none when there is none.
    std::shared_ptr<FTCharacterStyle> getCurrentStyleBinding() override { return styleBinding; }
    std::shared_ptr<FTDocument> getDocument() { return doc; }
    // This control's own converter window, made on first need and kept for the next conversion.
    FTControl* getConverterTarget() override;
    // RTF read into the document goes through the document's RTF import.
    std::unique_ptr<FTRtfImport> newRtfImport(FTDocument* document, bool useDocumentAttributes,
                                              bool applyStyles) override;

    // --- update cycle and drawing ---

    // A deferred update: the next tick of the update timer draws.
    virtual void update();
    // An immediate update: composes and draws as asked, then asks the system for a repaint.
    void update(bool compose, bool draw) override;
    // The update timer's tick.
    virtual void updateDraw();
    // Whether a tick has something to do: an update, a blink or a scroll to the caret asked for and not done.
    bool isUpdatePending() const { return updateFlag || caretDue || scrollToCaretFlag; }
    virtual void updateFull();
    virtual void updatePages(bool compose, bool draw);
    virtual void updatePartial(int64_t before, int64_t after);
    // Answers the previous setting.
    bool setInhibitUpdates(bool value) override;
    void invalidateBackground() override;
    virtual void adjustDisplayPicture();
    virtual void draw();
    virtual void drawBackground();
    virtual void drawBorder(Graphics& g);
    virtual void drawCorner(Graphics& g);
    // Copies the display picture onto `g` (at (1, 1), scaled down to points) and adds corner and border.
    virtual void Event_Paint(Graphics& g);
    // The display picture's drawing context; none before the picture exists.
    Graphics* getDisplay() override;
    virtual std::shared_ptr<Picture> getDisplayPicture() { return picDisplay; }
    void blinkCaret(bool visible) override;
    void caretPlaced(const Graphics& g, double x, double y, double width, double height) override;
    // Repaints what a blink changed: the caret's area alone when the last draw placed it on the display
    // and nothing else has changed since, else everything.
    virtual void updateCaret();
    virtual void changeMarginGuides(bool show);
    virtual void clearKeyStrokeTiming();
    virtual QString getOptimizationData();
    FTUpdateTimer* getUpdateTimer() { return updateTimer.get(); }
    FTInsertionPointTimer* getInsertionPointTimer() { return insertionPointTimer.get(); }

    // --- spelling ---

    virtual void checkSpelling(bool background);
    // Checks the words beside a position the caret has left, when spelling is checked while typing.
    virtual void checkSpellingLive(const FTInsertionOffset& previous, const FTInsertionOffset& current);
    virtual void clearMisspelledIndicators();
    std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const std::u32string& text) override;

    // --- host hooks ---

    std::shared_ptr<FTParagraphStyle> callDefaultParagraphStyle() override;
    std::shared_ptr<FTPage> callNewPage() override;
    void callDrawLine(FTParagraphProxy* proxy, FTLine* line, Graphics* g, bool drawBeforeSpace, int64_t firstIndent,
                      int64_t page, double x, double y, int64_t left, int64_t right, int64_t alignment,
                      bool printing, double scale) override;
    void callPrePageDraw(Graphics* g, FTPage* page, bool printing, double scale) override;
    void callPostPageDraw(Graphics* g, FTPage* page, bool printing, double scale) override;
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlAttributeList& attributes) override;
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlElement& element) override;
    void callUnrecognizedXmlObject(const XmlAttributeList& attributes) override;
    void callUnrecognizedXmlObject(const XmlElement& element) override;
    QString callXmlEncodeTag(FTBase* object) override;
    void callXmlDecodeTag(const QString& base64, FTBase* object) override;
    void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& current) override;
    void callSelectionChangedEvent() override;

    // --- view modes, zoom and screen ---

    bool isPageViewMode() override { return Mode == Display_Mode::PageView; }
    bool isNormalViewMode() override { return Mode == Display_Mode::NormalView; }
    virtual bool isEditViewMode() { return Mode == Display_Mode::EditView; }
    bool isSingleViewMode() override { return Mode == Display_Mode::SingleView; }
    virtual Display_Alignment getDisplayAlignment() { return DisplayAlignment; }
    double getScale() override { return scale; }
    virtual double getScaledValue(double value) { return value * scale; }
    double getDisplayScale() override { return displayScale * pContext_ScaleFactor; }
    double ContextScaleFactor() override { return pContext_ScaleFactor; }
    double GetMonitorPixelsPerInch() override { return pContext_DPI; }
    // NilObjectException before the display picture exists.
    int64_t getDisplayWidth() override;
    int64_t getDisplayHeight() override;
    virtual void setPageViewMode();
    virtual void setNormalViewMode();
    virtual void setEditViewMode(double margin);
    virtual void setEditViewMode(double left, double right, double top, double bottom);
    virtual void setSingleViewMode(double margin);
    virtual void setSingleViewMode(double left, double right, double top, double bottom);
    virtual void checkDisplayMode();
    virtual void setDisplayAlignment(Display_Alignment alignment);
    // Ignored for a factor of 0 or less and in edit and single view.
    void setScale(double factor, bool update) override;
    // NilObjectException, changing nothing, when no screen has the index.
    virtual void PrepareForScreen(int64_t screenIndex);
    using QWidget::resize;
    virtual void resize();
    virtual void setPageSize(double width, double height);
    virtual void setMargins(double left, double right, double top, double bottom);

    // --- display coordinates and selection geometry ---

    virtual int64_t calculateDisplayAlignmentOffset(Display_Alignment alignment);
    int64_t getXDisplayPosition() override { return hScrollValue; }
    int64_t getYDisplayPosition() override { return vScrollValue; }
    virtual int64_t convertDisplayToAbsoluteCoordinates(int64_t y);
    void convertDisplayToPageCoordinates(int64_t x, int64_t y, int64_t& page, int64_t& pageX,
                                         int64_t& pageY) override;
    virtual void convertPageToDisplayCoordinates(int64_t page, int64_t x, int64_t y, int64_t& displayX,
                                                 int64_t& displayY);
    // Clips a rectangle in the parent's coordinates to the control less its visible scroll bars.
    virtual void constrainToDisplay(int64_t& x, int64_t& y, int64_t& width, int64_t& height);
    bool findPictureCoordinates(FTPicture* picture, FTPage*& page, int64_t& x, int64_t& y) override;
    // The selection's bounds in the parent's coordinates; the control's own rectangle without one.
    virtual void findSelectionRectangle(int64_t& x, int64_t& y, int64_t& width, int64_t& height);

    // --- scrolling ---

    virtual void openScrollbars();
    virtual void adjustScrollbars();
    virtual void adjustScrollbarParameters();
    virtual void showHorizontalScrollbar(bool show);
    virtual void showVerticalScrollbar(bool show);
    virtual FTScrollbar* getHScrollbar() { return hScrollbar; }
    virtual FTScrollbar* getVScrollbar() { return vScrollbar; }
    // Record a position the bars report, in display pixels.
    virtual void hScroll(int64_t position);
    virtual void vScroll(int64_t position);
    // Ask the bar for a position, clamped to its range; nothing without a bar.
    virtual void hScrollTo(int64_t position);
    virtual void vScrollTo(int64_t position);
    bool displayMoved() override { return hasMoved; }
    virtual void scrollToCaret();
    virtual void scrollToSelection();
    virtual void scrollToMouse(int64_t x, int64_t y);
    // The vertical bar as the document's page navigation sees it.
    bool hasVScrollbar() override { return vScrollbar != nullptr; }
    int64_t getVScrollbarMaximum() override;
    void setVScrollbarValue(int64_t value) override;
    // Makes the next tick of the update timer bring the caret into view.
    void setScrollToCaretFlag(bool on);

    // --- focus ---

    bool getFocusState() override { return focusState; }
    void callGotFocus() override;
    void callLostFocus() override;

    // --- input services that come with the control's input handling ---
    //
    // Until that handling exists these raise UnsupportedOperationException rather than pretend to work.
    bool callContextualMenuAction(QAction* hitItem) override;
    void CallObjectDoubleClick(FTObject* item) override;
    bool callMouseDown(int64_t x, int64_t y) override;
    void callMouseUp(int64_t x, int64_t y) override;
    bool callMouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY) override;
    void callMouseDrag(int64_t x, int64_t y) override;
    bool handlePictureResize(int64_t x, int64_t y) override;
    void setHandleCursor(int64_t handle) override;
    void setMousePointer(int64_t x, int64_t y) override;
    void handleMoveContentDown(int64_t x, int64_t y) override;

    // --- selection and caret placement from code ---

    virtual void selectAll();
    // Nothing, not even a redraw, without a selection.
    virtual void deselectAll();
    virtual void selectSegment(FTInsertionOffset* start, FTInsertionOffset* end);
    virtual void selectSegment(int64_t startParagraph, int64_t startOffset, int64_t endParagraph, int64_t endOffset);
    // Move the caret without redrawing; none (a null position or paragraph) changes nothing.
    virtual void setInsertionPoint(const FTInsertionOffset* offset, bool recalculate);
    virtual void setInsertionPoint(FTParagraph* paragraph, int64_t offset, bool recalculate);
    virtual void setInsertionPoint(int64_t paragraphIndex, int64_t offset, bool recalculate);
    virtual void moveCaretToBeginning();

    // --- search and replace ---
    //
    // Both look between two positions (none: the document's start or end), paragraph by paragraph, ignoring
    // case; a match never spans two paragraphs.

    // True with the match's ends; false with both ends none when nothing is found, and with both left as
    // they were when start is not before end.
    virtual bool search(const QString& text, const FTInsertionOffset* start, const FTInsertionOffset* end,
                        std::optional<FTInsertionOffset>& foundStart, std::optional<FTInsertionOffset>& foundEnd);
    // Records no undo step and raises no TextChanged; redraws once at the end.
    virtual void replaceAll(const QString& text, const QString& replacement, const FTInsertionOffset* start,
                            const FTInsertionOffset* end);

    // --- content replacement, insertion and deletion ---

    // Replace everything. The undo history is emptied only once the new content has loaded; on a failure
    // the old content comes back and the failure passes to the caller.
    virtual void setText(const QString& text);
    virtual void setRTF(const QByteArray& rtf);
    virtual void setXML(const QString& xml);
    // Insert at the caret in place of the selection, with no undo step.
    virtual void insertText(const QString& text);
    virtual void insertRTF(const QByteArray& rtf);
    virtual void insertXML(const QByteArray& xml);
    virtual void insertObject(const std::shared_ptr<FTObject>& item);
    // The item as it is: the host is not asked and the picture is not fitted to the page.
    virtual void insertFTPicture(const std::shared_ptr<FTPicture>& picture);
    void insertPicture(const Picture& picture, const QString& filePath) override;
    void insertTab(int64_t count) override;
    // The same insertions recorded as one "Paste" step; nothing on a read-only control.
    virtual void InsertTextWithUndo(const QString& text);
    virtual void InsertRTFWithUndo(const QByteArray& rtf);
    virtual void insertPictureWithUndo(const Picture* picture);
    virtual void insertCustomObject(const std::shared_ptr<FTObject>& item, const QString& undoName);
    // Replaces the selection by a page break, recorded as "Page Break".
    virtual void insertPageBreak();
    // One empty paragraph, scrolled to the top left, no typing style; the undo history stays.
    virtual void deleteAll();
    virtual void deleteSelected();
    // Records the deletion of the selection, which the caller then makes.
    virtual void saveUndoDelete(const QString& undoName);
    // A copy of the paragraph at the index when it is empty (its look, for undo); none otherwise.
    std::shared_ptr<FTParagraph> emptyParagraphAt(int64_t index);
    // The picture in resize mode back at its own pixel size, recorded as "Image Resize".
    virtual void resetImageSize();
    bool checkPicture(FTPicture* picture) override;
    virtual void setReadOnly(bool on);
    virtual void appendVUV(FormattedText* other);
    virtual std::shared_ptr<FTDocument> clone(FormattedText* control);
    virtual int64_t getWordCount();

    // --- the typing style's setters ---

    // None clears the typing style; a text run replaces it by a style made from the run; any other item
    // changes nothing.
    virtual void setStyleBinding(FTBase* source);
    // From the text run holding the selection's end; nothing without a selection or when a picture or tab
    // holds it.
    virtual void setSelectStyleBinding();

    // --- mouse pointer ---

    // Hides the pointer while typing (never on a read-only control or with the pointer outside the control);
    // shows it again.
    virtual void setVisibleCursorState(bool visible);
    // None gives the standard arrow.
    void setMouseCursor(std::optional<Qt::CursorShape> cursor) override;
    bool isCursorVisible() const { return cursorVisible; }

    // --- calls between the keyboard, mouse and drag halves of the input handling ---

    // The Tab key while auto-complete is on.
    virtual void handleAutoCompleteKey();
    // Builds the drag of the selection and starts it; with inMemory an in-memory item is built and returned
    // instead of a system drag. None when no drag starts.
    virtual std::unique_ptr<FTTestDragItem> handleContentDrag(bool inMemory);

    // --- keyboard: key dispatch, caret keys, deleting keys and the text-input protocol ---
    //
    // The handlers decide by the keyboard's state when they run (Keyboard: Shift, Option, Command and the
    // keys held), never by the key or command that led to them. Flat offsets count every paragraph end as
    // one character.

    // One key; true when the control consumed it, false to leave it to the menus.
    virtual bool callKeyDown(const QString& key);
    // Shows the caret, restores the inhibition, asks for a redraw that scrolls to the caret; true.
    virtual bool callKeyDownExit(bool restoreInhibit);
    // True for a character that must not be typed.
    virtual bool filterKeys(const QString& key);
    // Backspace (8) and forward Delete (127); false for any other key.
    virtual bool handleDeleteKeys(const QString& key);
    virtual void handleBackwardDelete();
    virtual void handleForwardDelete();
    // Deletes from the caret to the word's end (forward) or start; nothing while something is selected.
    virtual void handleOptionDeleteWord(bool forward);

    // The first arrow key held (Left, Right, Down, Up) runs its handler; false when none is held.
    virtual bool handleArrowKeys();
    virtual void handleLeftArrowKey();
    virtual void handleRightArrowKey();
    virtual void handleUpArrowKey();
    virtual void handleDownArrowKey();
    virtual void handleHomeKey();
    virtual void handleEndKey();
    virtual void handleShiftOptionLeftArrowKey();
    virtual void handleShiftOptionRightArrowKey();
    virtual void handleShiftOptionUpArrowKey();
    virtual void handleShiftOptionDownArrowKey();
    // Home, End, Page Up or Page Down held: restores the inhibition to the argument, handles the key, true.
    virtual bool handlePageKeys(bool restoreInhibit);
    // Scroll by one display height without moving the caret; the caret is not scrolled back into view.
    virtual void HandlePageUp(bool restoreInhibit);
    virtual void HandlePageDown(bool restoreInhibit);
    virtual bool isArrowKeyPressed();
    virtual bool isCommandKeyPressed();
    virtual bool isOptionKeyPressed();
    // The word (unit 2) or paragraph (unit 3) edge a double- or triple-click selection extends from; a copy
    // of the position for any other unit; none when the position names no paragraph.
    virtual std::optional<FTInsertionOffset> findAnchorPosition(int64_t unit, const FTInsertionOffset& position,
                                                                bool towardsEnd);

    // The command table of the text system's selectors; true when handled (always during a mouse press).
    virtual bool TIC_DoCommand(const QString& command);
    // Replaces the range (from flat offset Location − 1), or without one the selection, by the text.
    virtual void TIC_InsertText(const QString& text, const std::optional<TextRange>& range);
    virtual void TIC_DeleteText(const std::optional<TextRange>& range);
    virtual void TIC_DeleteBackward();
    virtual FTInsertionOffset TIC_GetInsertionOffsetFromOffset(int64_t offset);
    virtual int64_t TIC_GetOffsetFromInsertionOffset(const FTInsertionOffset& position);
    virtual bool TIC_GetLineAtCharacterIndex(FTDocument* document, int64_t offset, std::shared_ptr<FTLine>& line,
                                             int64_t& column);
    virtual std::shared_ptr<FTStyleRun> TIC_GetStyleRunAtOffset(int64_t offset);

    // The text-input protocol's requests. Event_DoCommand offers the selector to the host first;
    // callDoCommand runs the table directly.
    virtual bool Event_DoCommand(const QString& command);
    virtual bool callDoCommand(const QString& command);
    virtual void Event_InsertText(const QString& text, const std::optional<TextRange>& range);
    virtual void callInsertTextEvent(const QString& text, const std::optional<TextRange>& range);
    virtual void Event_SetIncompleteText(const QString& text, const std::optional<TextRange>& replacementRange,
                                         const TextRange& relativeSelection);
    virtual void CallSetIncompleteText(const QString& text, const std::optional<TextRange>& replacementRange,
                                       const TextRange& relativeSelection);
    virtual void Event_DiscardIncompleteText();
    virtual void callDiscardIncompleteText();
    virtual std::optional<TextRange> Event_IncompleteTextRange();
    virtual TextRange Event_SelectedRange();
    virtual QString Event_TextForRange(const std::optional<TextRange>& range);
    virtual QString callTextForRange(const std::optional<TextRange>& range);
    virtual int64_t Event_TextLength();
    virtual int64_t callTextLength();
    // The caret's rectangle as last drawn (left, top, width 0, line height); the range is shortened to its
    // first line. None when the range has no line.
    virtual std::optional<QRect> Event_RectForRange(std::optional<TextRange>& range);
    virtual int64_t Event_BaselineAtIndex(int64_t index);
    virtual int64_t callBaseLineAtIndex(int64_t index);
    virtual int64_t Event_CharacterAtPoint(int64_t x, int64_t y);
    virtual int64_t CallCharacterAtPoint(int64_t x, int64_t y);
    virtual QString Event_FontNameAtLocation(int64_t location);
    virtual QString CallFontNameAtLocation(int64_t location);
    virtual int64_t Event_FontSizeAtLocation(int64_t location);
    virtual int64_t callFontSizeAtLocation(int64_t location);
    virtual bool Event_IsEditable() { return true; }

    // --- mouse: presses, clicks, drags, releases, the wheel, the pointer and the contextual menu ---
    //
    // The Event_ entries take points in the control's own coordinates and hand display pixels (points times
    // ContextScaleFactor, rounded to the nearest) to the call operations, which hosts may also call.

    virtual bool Event_MouseDown(double x, double y);
    virtual void Event_MouseDrag(double x, double y);
    virtual void Event_MouseUp(double x, double y);
    virtual void Event_MouseMove(double x, double y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    // The amounts are the wheel's in lines, positive to the right and downwards.
    virtual bool Event_MouseWheel(double x, double y, double deltaX, double deltaY);
    virtual bool Event_ConstructContextualMenu(QMenu* base, double x, double y);
    virtual bool Event_ContextualMenuAction(QAction* hitItem);
    virtual void callMouseEnter();
    virtual void callMouseExit();
    virtual void callMouseMove(int64_t x, int64_t y);
    // Offers the menu to the picture under the point, then to the host; true when the menu is to be shown.
    virtual bool callConstructContexualMenu(QMenu* base, int64_t x, int64_t y);
    // Twice the desktop's double-click interval, in ticks (60 a second).
    virtual int64_t getTripleClickTime() { return tripleClickTime; }
    // Click series: a further press at the same caret position within tripleClickTime of the series' first
    // press counts on, up to 4; anything else begins a new series.
    virtual void handleClickCount(int64_t x, int64_t y);
    virtual void handleClicks(int64_t x, int64_t y);
    virtual void handleDoubleClick(int64_t x, int64_t y);
    virtual void handleMouseDown(int64_t x, int64_t y);
    // Completes a click that did not become a drag; false when the point shows no place for the caret.
    virtual bool handleSingleClick(int64_t x, int64_t y);
    virtual void handleTripleClick(int64_t x, int64_t y);
    virtual void mouseDragSelection(int64_t x, int64_t y);
    virtual void mouseShiftDragSelection(int64_t x, int64_t y);
    // Selects the word at the caret; an apostrophe does not end a word, and a word that ends its paragraph
    // takes the end mark with it.
    virtual void selectWordFromInsertionPoint();
    // Each present bar with a non-zero amount moves by step × amount.
    virtual void mouseWheelScroll(FTScrollbar* hBar, FTScrollbar* vBar, int64_t deltaX, int64_t deltaY, int64_t step);
    // The pointer shape set on the control; none for the standard arrow.
    std::optional<Qt::CursorShape> getMouseCursor() override;
    // Raises TextChanged for callers outside the control that changed its text.
    virtual void callTextChanged();

    // --- printing ---

    // Prints the document in page view on the setup's printable page, with print margins in edit and single
    // view. A negative first takes the pages chosen for the job, a negative last runs to the last page.
    // Mode, margins, page size and update inhibition are back as they were on every outcome; a failure
    // then passes to the caller. Nothing happens without a setup.
    virtual void print(Graphics* g, PrinterSetup* setup, int64_t first, int64_t last);
    // The control keeps no print margin offsets.
    virtual void setPrintMarginOffsets(double left, double right, double top, double bottom);

    // --- character styling commands and the typing style ---
    //
    // Each command acts on the selection, else on the word around the caret, else on the typing style. A
    // selection or word change is one content undo step; the typing style records none. A read-only
    // control ignores them all.
    virtual void changeBackgroundColor();
    virtual void changeBackgroundColor(const Color& color);
    virtual void changeBoldStyle();
    virtual void changeCharacterSpacing(int64_t spacing);
    virtual void changeCharacterStyle(int64_t styleId);
    virtual void changeFont(const QString& fontName);
    virtual void changeItalicStyle();
    virtual void changeMark();
    virtual void changeMark(const Color& color);
    virtual void ChangeOpacity(double opacity);
    virtual void changePlainStyle();
    virtual void ChangeShadow(bool hasShadow, const Color& shadowColor, double shadowOffset, double shadowBlur,
                              double shadowOpacity, double shadowAngle);
    virtual void changeSize(int64_t points);
    virtual void changeStrikeThrough();
    virtual void changeSubscript();
    virtual void changeSuperscript();
    virtual void changeTextColor(const Color& color);
    virtual void changeUnderlineStyle();
    // One point up or down within 1..1000; they raise no TextChanged.
    virtual void makeFontBigger();
    virtual void makeFontSmaller();
    // The typing style (made from the run at the caret when there is none) and that run; with no run at the
    // caret an empty one is added to the caret's paragraph first.
    virtual void findInsertionReferences(std::shared_ptr<FTCharacterStyle>& style, std::shared_ptr<FTStyleRun>& run);

    // --- paragraph formatting commands ---
    //
    // Each records one paragraph undo step over the selection's paragraphs (the caret's without one). The
    // margins commands apply also on a read-only control; the others are ignored there.
    virtual void changeLeftAlignment();
    virtual void changeCenterAlignment();
    virtual void changeRightAlignment();
    virtual void changeLineSpacing(double spacing);
    virtual void changeParagraphBackgroundColor();
    virtual void changeParagraphBackgroundColor(const Color& color);
    virtual void setParagraphStyle(int64_t styleId);
    // Nothing happens for a combination isValidParagraphMargins refuses. The undo step covers the
    // paragraphs changed.
    virtual void changeParagraphMargins(FTParagraph* paragraph, double firstIndent, double leftMargin,
                                        double rightMargin, double beforeSpace, double afterSpace);
    // Indexes from first to last, both included, stopping at the first index naming no paragraph.
    virtual void changeParagraphMargins(int64_t firstParagraph, int64_t lastParagraph, double firstIndent,
                                        double leftMargin, double rightMargin, double beforeSpace,
                                        double afterSpace);
    // Whether both the first and the following lines keep a width on the document's page and the first
    // line does not start left of the page's edge.
    virtual bool isValidParagraphMargins(double leftMargin, double rightMargin, double firstIndent);

    // --- hyperlink and case commands ---
    //
    // changeHyperLink acts on the selection, else the link at the caret; the colour and remove commands on
    // the link at the caret only; the case commands on the selection, else the word around the caret.
    virtual void changeHyperLink(const QString& address, bool inNewWindow);
    virtual void changeHyperLinkColor(const Color& normal, const Color& rollover, const Color& visited,
                                      const Color& disabled, bool underlineNormal, bool underlineRollover,
                                      bool underlineVisited, bool underlineDisabled);
    virtual void removeHyperLink();
    virtual void changeToLowerCase();
    virtual void changeToTitleCase();
    virtual void changeToUpperCase();

    // --- selection style queries ---
    //
    // The document's answers for the selection, or for typing at the caret without one; they change nothing.
    virtual FTParagraph::Alignment_Type selectionAlignment();
    virtual double selectionLineSpacing();
    virtual QString selectionFontName();
    virtual int64_t selectionFontSize();
    virtual double SelectionOpacity();
    virtual Color selectionFontColor(bool& allSame);
    virtual Color selectionBackgroundColor(bool& allSame);
    virtual bool selectionHasBackgroundColor(bool& allSame);
    virtual QString selectionHyperLink(bool& inNewWindow);
    virtual bool selectionHyperLinkColor(Color& normal, Color& rollover, Color& visited, Color& disabled,
                                         bool& underlineNormal, bool& underlineRollover, bool& underlineVisited,
                                         bool& underlineDisabled);
    virtual bool SelectionShadow(Color& shadowColor, double& shadowBlur, double& shadowOffset, double& shadowAngle,
                                 double& shadowOpacity, bool matchAny);
    virtual bool selectionBold(bool matchAny);
    virtual bool selectionItalic(bool matchAny);
    virtual bool selectionUnderline(bool matchAny);
    virtual bool selectionStrikethrough(bool matchAny);
    virtual bool selectionSubscript(bool matchAny);
    virtual bool selectionSuperscript(bool matchAny);
    virtual bool selectionMarked(bool matchAny);

    // --- clipboard, Edit menu, drag and drop, auto-complete ---
    //
    // Clipboard flavours are MIME types (FTFlavors). Undo, redo, cut, paste and clear leave a read-only
    // control alone; copy works in any control.

    virtual void copySelected();
    virtual void editCopyAction();
    virtual void editCutAction();
    virtual void editClearAction();
    virtual void editPasteAction();
    virtual void editUndoAction();
    virtual void editRedoAction();
    // The six Edit menu handlers: each runs its action and answers true (handled).
    virtual bool _EditUndo_Action();
    virtual bool _EditRedo_Action();
    virtual bool _EditCut_Action();
    virtual bool _EditCopy_Action();
    virtual bool _EditPaste_Action();
    virtual bool _EditClear_Action();
    // Enables the Edit menu's items whose action is available and names Undo and Redo; never disables.
    virtual void callEnableMenuItems();
    virtual bool isUndoActionAvailable();
    virtual bool isRedoActionAvailable();
    virtual bool isCutActionAvailable();
    virtual bool isCopyActionAvailable();
    virtual bool isPasteActionAvailable();
    virtual bool isClearActionAvailable();
    // restore false (focus gained): saves the six items' automatic enabling and switches it off;
    // restore true (focus lost): gives each item back what the last gain saved.
    virtual void setEditMenuAutoEnable(bool restore);
    // The Edit menu the control enables: the application's unless one was set (none: the application's).
    FTEditMenu* getEditMenu();
    void setEditMenu(FTEditMenu* menu) { m_editMenu = menu; }
    // The clipboard that copy and paste use.
    virtual QClipboard* getClipboard();

    // An integer naming this control in drags: unique among the controls of this process and, being
    // drawn at random per process, not shared with another running instance's controls.
    int64_t getNativeHandle() const { return m_nativeHandle; }
    // Accepts drops only when neither read-only nor with DragAndDrop off; decided once, when called.
    virtual void setUpAcceptDrops();
    // The framework's drag handlers; action is the drag action (a Qt::DropAction value).
    virtual bool Event_DragEnter(const QMimeData* item, int64_t action);
    virtual void Event_DragExit(const QMimeData* item, int64_t action);
    // x and y: the drop point in the control's coordinates (points).
    virtual void Event_DropObject(const QMimeData* item, int64_t action, int64_t x, int64_t y);
    // Inserts what is dropped at the control point (x, y), or moves content dragged inside this control.
    virtual void callDropObject(const QMimeData* item, int64_t action, int64_t x, int64_t y);
    // The data a drag of the range carries: text, "FTCx", "RTF " and "FTCp" = `origin`.
    virtual std::unique_ptr<QMimeData> makeDragData(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                    const QString& origin);
    // Drags the picture in resize mode; (x, y) is the pointer in control coordinates.
    virtual void handlePictureDrag(int64_t x, int64_t y);
    // The data handlePictureDrag puts on its drag; none outside resize mode.
    virtual std::unique_ptr<QMimeData> makePictureDragData();
    // Moves the selection start–end to target (outside it) and records one "Move" undo item.
    virtual void handleMoveContent(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                   const FTInsertionOffset& target);
    virtual void handleMoveContentDown(const QString& xml, const FTInsertionOffset& start,
                                       const FTInsertionOffset& end, const FTInsertionOffset& target);
    virtual void handleMoveContentUp(const QString& xml, const FTInsertionOffset& target);
    // picturePosition: the offset just after the picture.
    virtual void handleMovePicture(const FTInsertionOffset& picturePosition, const FTInsertionOffset& target);
    // Inserts a dropped file at target: a picture when it opens as one, else a "txt" file as text and an
    // "rtf" file as RTF; false (nothing inserted) for anything else.
    virtual bool handleFolderDrop(const QString& path, const FTInsertionOffset& target);

    // Replaces the stored options with `options` sorted in place, letter case ignored.
    virtual void setAutoCompleteOptions(std::vector<QString>& options);
    const std::vector<QString>& getStoredAutoCompleteOptions() const { return m_arsAutoCompleteOption; }
    // The index of the first option of the ascending list that begins with prefix (case ignored), or -1.
    virtual int64_t PrefixBinarySearch(const std::vector<QString>& options, const QString& prefix);
    void getAutoCompleteOptions(QString& prefix, std::vector<QString>& options) override;
    // The word characters just before the point in its paragraph: those wordPattern matches and the first
    // character of wordCharacters.
    virtual QString getAutoCompletePrefix(FTInsertionPoint* point, const QString& wordPattern,
                                          const QString& wordCharacters);
    virtual void showAutoComplete(const QString& prefix, const std::vector<QString>& options);
    virtual void hideAutoComplete();
    void PositionAutoCompleteWindow(int64_t x, int64_t y) override;
    FTAutoCompleteWindow* getAutoCompleteWindow();
    bool isAutoCompleteVisible() const { return m_bAutoCompleteVisible; }
    // Inserts the rest of a completion at the caret, recorded as typing so that undo removes it in step.
    virtual void insertAutoCompletion(const QString& text);

protected:
    // --- events raised to the host; each default is the answer of a host that does not handle it ---

    virtual void Open() {}
    virtual void Close() {}
    // A document of the host's own kind; none makes the control build a plain one.
    virtual std::shared_ptr<FTDocument> NewDocument() { return nullptr; }
    virtual std::shared_ptr<FTParagraphStyle> DefaultParagraphStyle() { return nullptr; }
    virtual std::shared_ptr<FTPage> NewPage() { return nullptr; }
    virtual void DrawLine(FTParagraphProxy* /*proxy*/, FTLine* /*line*/, Graphics* /*g*/, bool /*drawBeforeSpace*/,
                          int64_t /*firstIndent*/, int64_t /*page*/, double /*x*/, double /*y*/, int64_t /*left*/,
                          int64_t /*right*/, int64_t /*alignment*/, bool /*printing*/, double /*scale*/)
    {
    }
    virtual void PrePageDraw(Graphics* /*g*/, FTPage* /*page*/, bool /*printing*/, double /*scale*/) {}
    virtual void PostPageDraw(Graphics* /*g*/, FTPage* /*page*/, bool /*printing*/, double /*scale*/) {}
    virtual void PreDisplayDraw(Graphics& /*g*/) {}
    virtual void PostDisplayDraw(Graphics& /*g*/) {}
    virtual void Paint(Graphics& /*g*/) {}
    virtual std::shared_ptr<FTObject> XmlObjectCreate(const XmlElement& /*element*/) { return nullptr; }
    virtual std::shared_ptr<FTObject> XmlObjectCreateFromAttributeList(const XmlAttributeList& /*attributes*/)
    {
        return nullptr;
    }
    virtual void UnrecognizedXmlObject(const XmlElement& /*element*/) {}
    virtual void UnrecognizedXmlObjectFromAttributeList(const XmlAttributeList& /*attributes*/) {}
    virtual QString XmlEncodeTag(FTBase* /*object*/) { return QString(); }
    virtual void XmlDecodeTag(const QString& /*tag*/, FTBase* /*object*/) {}
    virtual std::vector<FTSpellCheckWord> SpellCheckParagraph(const QString& /*text*/) { return {}; }
    // True when the word is misspelled.
    virtual bool SpellCheckWord(const QString& /*word*/) { return false; }
    virtual FTScrollbar* GetHorizontalScrollbar() { return nullptr; }
    virtual FTScrollbar* GetVerticalScrollbar() { return nullptr; }
    virtual void ScrollChanged(int64_t /*vertical*/, int64_t /*horizontal*/) {}
    virtual void TextChanged() {}
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    virtual void InsertionPointChanged(const FTInsertionOffset& /*previous*/, const FTInsertionOffset& /*current*/) {}
    virtual void SelectionChanged() {}
    // A picture about to be inserted; true when the host has dealt with its size.
    virtual bool InsertImage(FTPicture* /*picture*/) { return false; }
    // Mouse events; MouseDown and ContextualMenu answers of true mean the host took the event.
    virtual bool MouseDown(int64_t /*x*/, int64_t /*y*/) { return false; }
    virtual void MouseDrag(int64_t /*x*/, int64_t /*y*/) {}
    virtual void MouseUp(int64_t /*x*/, int64_t /*y*/) {}
    virtual void MouseMove(int64_t /*x*/, int64_t /*y*/) {}
    virtual void MouseEnter() {}
    virtual void MouseExit() {}
    virtual bool MouseWheel(int64_t /*x*/, int64_t /*y*/, int64_t /*deltaX*/, int64_t /*deltaY*/) { return false; }
    virtual void SingleClick(int64_t /*x*/, int64_t /*y*/) {}
    virtual void DoubleClick(int64_t /*x*/, int64_t /*y*/) {}
    virtual void TripleClick(int64_t /*x*/, int64_t /*y*/) {}
    virtual void HyperlinkClick(const QString& /*link*/) {}
    virtual void ObjectDoubleClick(FTObject* /*item*/) {}
    virtual bool ConstructContextualMenu(QMenu* /*base*/, int64_t /*x*/, int64_t /*y*/) { return false; }
    virtual bool ContextualMenuAction(QAction* /*hitItem*/) { return false; }

    // --- Qt's entries into the control ---

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Shows the contextual menu at a global point until the user chooses or dismisses it; answers the chosen
    // item, none when dismissed.
    virtual QAction* runContextualMenu(QMenu* menu, const QPoint& globalPosition);

    // --- model ---

    std::shared_ptr<FTDocument> doc;
    std::unique_ptr<VUVUndoManager> undo; // made on open, released when the control lets go of its references
    std::shared_ptr<FTCharacterStyle> styleBinding;
    FTInsertionOffset currentInsertionOffset;
    int64_t Lastinsertion = -1;

    // --- display ---

    std::shared_ptr<Picture> picDisplay;
    double scale = 1.0;
    double displayScale = 1.0; // invariant: scale when scale ≥ 1, else 1
    // A control not yet prepared for a screen lays out as on a screen of scale 1: the model divides by
    // the resolution, so it is never 0.
    double pContext_DPI = 72.0;
    double pContext_ScaleFactor = 1.0;
    int64_t pContext_ScreenIndex = 0;

    // --- update cycle ---

    bool inhibitUpdates = false;
    bool hasMoved = false;
    bool initialized = false;
    int64_t lastParagraphCount = -1; // the last paragraph's index at the previous update
    int64_t LastHScrollValue = -100000;
    int64_t LastVScrollValue = -100000;
    // Wakes the resting update timer: its next tick has something to do.
    void updateDue();
    // A blink changed the caret since the last draw.
    bool caretDue = false;
    // Where the last draw put the caret's line, in the display picture's pixels: empty when the caret was
    // out of view; none when it went onto another picture first (a page drawn off screen and copied).
    std::optional<QRect> caretArea;
    // While set, the display's drawing context, which changes only the pixels of one area.
    std::unique_ptr<Graphics> displayWithin;
    // The caret's area as the draws since the last full one left it, caret hidden ([0]) and shown ([1]), for
    // the caret's place and colour it was drawn with: a blink that finds its phase here puts the pixels back
    // instead of drawing the lines under the caret again.
    struct CaretPixels {
        QRect area;
        int64_t paragraph = -1;
        int64_t offset = -1;
        bool bias = false;
        uint32_t colour = 0;
        std::shared_ptr<Picture> phase[2];
        // Kept for this area, caret place and caret colour.
        bool fits(const QRect& at, const FTInsertionOffset& place, uint32_t caretColour) const;
    };
    std::optional<CaretPixels> caretPixels;
    // Keeps the caret's area as the draw that just ended left it, for the caret's present phase.
    void keepCaretPixels();
    // The pixels kept for the caret's present phase, place and colour in `area`; none when not kept.
    const Picture* keptCaretPixels(const QRect& area);
    int64_t keyStrokesTotal = 0;
    double keyTimeTotal = 0; // microseconds
    int64_t updateCallsTotal = 0;
    double updateTimeTotal = 0; // microseconds
    std::unique_ptr<FTUpdateTimer> updateTimer;

    // --- scrolling ---

    // The host's bars, children of this control once taken; a bar deleted by its host reads as none.
    QPointer<FTScrollbar> hScrollbar;
    QPointer<FTScrollbar> vScrollbar;
    int64_t hScrollValue = 0; // −(distance scrolled right)
    int64_t vScrollValue = 0; // −(distance scrolled down)
    bool inhibitScroll = false;
    bool scrollToCaretFlag = false;

    // --- caret and input state set up by Open ---

    std::unique_ptr<FTInsertionPointTimer> insertionPointTimer;
    bool focusState = false;
    bool cursorVisible = true;
    bool inMouseDrag = false;
    int64_t tripleClickTime = 0;
    FTInsertionOffset anchorLeft;
    FTInsertionOffset anchorRight;
    FTInsertionOffset anchorOffset;
    FTInsertionOffset lastEndPosition;

    // --- default text settings ---

    QString mDefaultFont;
    int64_t mDefaultFontSize = 0;
    double mDefaultTabStop = 0.5;

    // --- state shared by the halves of the input handling ---

    bool inMouseDownEvent = false;      // a press is in progress: keys and editing commands are swallowed
    bool m_bAutoCompleteVisible = false; // the auto-complete list is shown
    bool inDragAndDrop = false;
    int64_t mouseDownX = 0;
    int64_t mouseDownY = 0;
    std::shared_ptr<FTPicture> targetResizePicture; // the picture a pending resize gesture aims at

    // --- keyboard and text input ---

    // Raised before a typed key is inserted; the host may replace the key.
    virtual void KeyPress(QString& /*key*/) {}
    // Offered every command selector first; true when the host handled it.
    virtual bool DoCommand(const QString& /*command*/) { return false; }
    void keyPressEvent(QKeyEvent* event) override;
    // Keys the control edits with are claimed before menu shortcuts can take them.
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Tab types into an editable control rather than moving the focus.
    bool focusNextPrevChild(bool next) override;
    // The opening steps of every key and text-input entry: pointer hidden, updates held, caret pulled back
    // into its paragraph; answers the inhibition to restore.
    bool beginKeyInput();
    // The closing steps: caret shown, inhibition restored, redraw asked for with the given caret scroll.
    void endKeyInput(bool restoreInhibit, bool scrollToCaret);
    // Deletes the selection for Backspace or Delete, with its undo step and typing style.
    void deleteSelectionForKey();
    // Left (false) or Right (true) with whatever modifiers are held.
    void handleSidewaysArrowKey(bool right);
    // After a plain caret move: anchor reset and a new typing group at the caret.
    void settleCaretMove();
    // At the end of Left, Right, Up and Down: caret scrolled into view, typing style dropped.
    void showCaretMove();
    // After a caret move without the settling steps (Command moves, Home, End): a new typing group when the
    // caret left `before` with nothing selected.
    void startTypingGroupAfterMove(const FTInsertionOffset& before);
    // Inserts typed text at the caret in the typing style, recording it key by key from `start`.
    void insertTypedText(const QString& text, const FTInsertionOffset& start);
    // The one place that ends the open typing group (and a Backspace or Forward Delete run): every caret
    // change other than the typing's own, every removal of a selection and every insertion at the caret
    // comes here, so that the next key opens a group of its own where it lands.
    void endTypingGroup();
    // Set while the typing itself (typed keys, Backspace and Forward Delete presses, the input method's text)
    // moves the caret: those moves continue the open group.
    bool m_typingEdit = false;
    // Holds m_typingEdit for the length of a scope.
    class TypingEdit {
    public:
        explicit TypingEdit(FormattedText& control) : m_flag(control.m_typingEdit), m_saved(m_flag) { m_flag = true; }
        ~TypingEdit() { m_flag = m_saved; }
        TypingEdit(const TypingEdit&) = delete;
        TypingEdit& operator=(const TypingEdit&) = delete;

    private:
        bool& m_flag;
        bool m_saved;
    };
    // The marked text an input method is composing; none when there is none.
    std::optional<TextRange> TIC_m_incompleteTextRange;
    // Set while marked text goes in or out: it is not recorded for undo, only the committed text is.
    bool m_markedTextInput = false;

    // --- mouse gesture state ---

    int64_t clickCount = 0;
    int64_t mouseDownStartTime = 0;   // ticks: the first press of the click series
    FTInsertionOffset lastClickOffset; // anchorOffset at the first press of the series
    int64_t absoluteMouseDownTime = 0; // ticks: the last press that found nothing selected
    int64_t anchorType = 0;            // the unit a drag selects by: 0 characters, 2 words, 3 paragraphs
    int64_t mouseDragX = 0;
    int64_t mouseDragY = 0;
    std::shared_ptr<FTPicture> currentResizePicture; // in resize mode when the press began
    std::shared_ptr<FTCustom> targetCustomObject;
    // The caret when a handle resize began; none when the gesture resized nothing.
    std::optional<FTInsertionOffset> imageResizeOffset;
    int64_t imageResizeWidthOld = -1;
    int64_t imageResizeHeightOld = -1;
    int64_t imageResizeWidthNew = -1;
    int64_t imageResizeHeightNew = -1;
    FTInsertionOffset contextualInsertionOffset;
    std::shared_ptr<FTPicture> targetContextualMenuPicture;

    // --- clipboard, Edit menu, drag and drop, auto-complete: host events and state ---

    virtual void EnableMenuItems() {}
    // True: the host pasted by itself.
    virtual bool PasteAction() { return false; }
    virtual bool DragEnter(const QMimeData* /*item*/, int64_t /*action*/) { return false; }
    virtual void DragExit(const QMimeData* /*item*/, int64_t /*action*/) {}
    // True: the host took the drop.
    virtual bool DropObject(const QMimeData* /*item*/, int64_t /*action*/) { return false; }
    virtual void DropFolderItem(const QString& /*path*/, const FTInsertionOffset& /*position*/) {}
    // True: the host set prefix and options itself.
    virtual bool AutoCompleteOptions(FTInsertionPoint* /*caret*/, QString& /*prefix*/,
                                     std::vector<QString>& /*options*/)
    {
        return false;
    }

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    FTUtilities::AutoEnableData editMenuAutoEnableState;
    std::vector<QString> m_arsAutoCompleteOption; // ascending, letter case ignored
    QPointer<FTAutoCompleteWindow> m_wAutoComplete; // made on first use, then kept
    std::unique_ptr<VUVConverterWindow> m_converterWindow;
    FTEditMenu* m_editMenu = nullptr;
    int64_t m_nativeHandle = newNativeHandle();
    bool m_acceptsDrops = false;

private:
    static int64_t newNativeHandle();
    // Loads new content in place of the old: the undo history is emptied after a successful load only, and
    // a failed load gives the old content back before the failure passes on.
    void replaceContent(const std::function<void()>& load);
    // Runs an insertion at the caret and records it as one "Paste" step; nothing on a read-only control.
    void recordPaste(const std::function<void()>& insert);
    // Checks the one word at the position; every failure on the way ends the check quietly.
    void checkSpellingLiveWord(const std::optional<FTInsertionOffset>& offset);
    // The parent's coordinates of the control's rectangle, in points.
    int64_t controlLeft() const;
    int64_t controlTop() const;
    bool scrollbarVisible(const FTScrollbar* bar) const;
    void dropReferences();

    // The target of a character or case command: the selection, else the word around the caret.
    bool findCommandRange(FTInsertionOffset& start, FTInsertionOffset& end);
    // Runs a document change over the range and records it as one content undo step.
    // A case command over the selection or the word at the caret, recorded under the name.
    void changeCase(const QString& undoName,
                    void (FTDocument::*change)(const FTInsertionOffset*, const FTInsertionOffset*));
    void changeRangeWithUndo(const QString& undoName, const FTInsertionOffset& start, const FTInsertionOffset& end,
                             const std::function<void(const FTInsertionOffset*, const FTInsertionOffset*)>& change);
    // The steps every character command shares; `styleChange` may be empty (the typing style stays).
    void runCharacterCommand(const QString& undoName,
                             const std::function<void(const FTInsertionOffset*, const FTInsertionOffset*)>& change,
                             const std::function<void(FTCharacterStyle&)>& styleChange, bool raiseTextChanged);
    // The steps the alignment, spacing and paragraph style commands share.
    void runParagraphCommand(const QString& undoName, const std::function<void()>& change);
    // The margins commands' shared steps over the paragraphs first..last of the document.
    void applyParagraphMargins(int64_t firstParagraph, int64_t lastParagraph, FTParagraph* only, double firstIndent,
                               double leftMargin, double rightMargin, double beforeSpace, double afterSpace);

    bool m_opened = false;

    // The step of one drag event on the grabbed handle of the picture in resize mode.
    void resizePictureStep(FTPicture& picture, int64_t x, int64_t y);
    // The modifiers of the mouse event being handled; the keyboard's outside one.
    Qt::KeyboardModifiers mouseModifiers() const;
    std::optional<Qt::KeyboardModifiers> m_eventModifiers;
    bool m_contextualPress = false; // the press being handled asks for the contextual menu
    bool m_gestureOpen = false;     // a press answered true: its drags and release are delivered
    double m_wheelRemainderX = 0;   // wheel amounts below a line, kept for the next event
    double m_wheelRemainderY = 0;

    Color m_backgroundColor = Color::fromRGB(0xA0ADCD);
    Color m_caretColor = Color::fromRGB(0x000000);
    Color m_invisiblesColor = Color::fromRGB(0x526AFF);
    Color m_marginGuideColor = Color::fromRGB(0xCACACA);
    Color m_defaultTextColor = Color::fromRGB(0x000000);
    Color m_linkColor = Color::fromRGB(0x0000FF);
    Color m_linkColorDisabled = Color::fromRGB(0xCCCCCC);
    Color m_linkColorRollover = Color::fromRGB(0xFF0000);
    Color m_linkColorVisited = Color::fromRGB(0x800080);
    bool m_usePageShadow = true;
    bool m_wordParagraphBackground = true;
    bool m_showMarginGuides = false;
    bool m_showInvisibles = false;
    bool m_showPilcrows = false;
    bool m_readOnly = false;
    bool m_inhibitSelections = false;
    bool m_allowPictures = false;
    bool m_autoComplete = false;
    bool m_spellCheckWhileTyping = false;
    bool m_allowBackgroundUpdates = true;
};
