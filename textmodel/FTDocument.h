// A formatted-text document: its paragraphs, named styles, default tab stops, page geometry and dirty set.
#pragma once

#include "Color.h"
#include "FTBase.h"
#include "FTDictionary.h"
#include "FTInsertionOffset.h"
#include "FTLook.h"
#include "FTParagraph.h"
#include "FTSpellCheckTimer.h"
#include "FTTabStop.h"
#include "FTUpdateDataTimer.h"
#include "FTUtilities.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FTCharacterStyle;
class FTInsertionPoint;
class FTPage;
class FTParagraph;
class FTPicture;
class FTParagraphStyle;
class FTSegment;
class FTObject;
class FTStyleRun;
class Graphics;
class Picture;
class PrinterSetup;
class XmlAttributeList;
class XmlDocument;
class XmlElement;

// Lengths are inches unless a name says otherwise: the margin-width getters give points (72 to the inch),
// the page-length getters pixels at scale 1 by the control's screen resolution.
class FTDocument : public FTBase {
public:
    // Which end of the selection the caret sits at: the start side, the end side, or no selection.
    enum class AnchorTag : int64_t { AnchorLeft = 0, AnchorRight = 1, AnchorNone = 2 };

    using CharacterStyleTable = FTDictionary<int64_t, std::shared_ptr<FTCharacterStyle>>;
    using ParagraphStyleTable = FTDictionary<QString, std::shared_ptr<FTParagraphStyle>>;

    // Keeps the class's initial values only: no tables, no control, no clipping page.
    FTDocument();
    // A document for `control` with its page-frame shades derived from `background`; no paragraph yet.
    // Throws NilObjectException without a control.
    FTDocument(FTControl* control, const Color& background);
    ~FTDocument() override;

    // Moves the document to another control; its paragraphs keep their own.
    virtual void setParentControl(FTControl* control);
    using FTBase::clone;
    // A new document for `control` holding copies of the paragraphs (same ids, renumbered, moved to
    // `control`); styles, geometry and selection are the new document's own defaults.
    virtual std::shared_ptr<FTDocument> clone(FTControl* control);
    // Copies this document into `target`, an empty document of another control that answers `target` as
    // its document, for another thread to write out while this one goes on changing: the paragraphs (as
    // clone copies them, bound to that control), both style tables and the default paragraph style, the
    // page geometry and colour and the version texts. Nothing of this document is shared with the copy,
    // whose getXML gives this document's text but for the host's tags and SaveXML's own elements. False,
    // with nothing copied, for a kind of document that may write its XML otherwise than the model does.
    virtual bool copyInto(FTDocument& target);
    // Releases everything the document holds; afterwards the dirty-set and style operations raise
    // NilObjectException. The control calls releaseThreads first.
    virtual void dispose();
    // 0 when both documents hold equal paragraphs, -1 otherwise (also for none); never 1. Both documents'
    // paragraphs are normalised on the way.
    virtual int64_t operator_compare(FTDocument* other);
    // Each paragraph's diagnostic text followed by a blank line.
    virtual QString dump();

    // --- paragraphs ---

    // The paragraph at `index`, none outside the list.
    virtual std::shared_ptr<FTParagraph> getParagraph(int64_t index);
    virtual int64_t getParagraphCount();
    // The absolute index a paragraph appended now gets.
    virtual int64_t getNextAbsoluteIndex();
    virtual std::shared_ptr<FTParagraph> getNextParagraph(int64_t index);
    virtual std::shared_ptr<FTParagraph> getPreviousParagraph(int64_t index);
    // Empties each paragraph, then the list; nothing is renumbered or marked.
    virtual void clearParagraphs();
    // Replaces an item's look entry with the document's entry for an equal look, or adds it to the table.
    void shareLook(std::shared_ptr<FTLook>& entry) { looks.share(entry); }
    // The document's one record of these paragraph attributes, which no one changes.
    std::shared_ptr<const FTUtilities::ParagraphAttributes> shareParagraphAttributes(
        const FTUtilities::ParagraphAttributes& value)
    {
        return paragraphAttributes.share(value);
    }
    // The position of the first paragraph with that id; -1 when none has it.
    virtual int64_t findParagraphIndex(int64_t id);
    // Sets every absolute index from `first` to the end to its position; OutOfBoundsException below 0.
    virtual void updateParagraphIndexes(int64_t first);
    // Without `previous`, appends a paragraph in the default paragraph style; with it, inserts right after
    // it a paragraph continuing its style, attributes and tab stops. The new paragraph is dirty.
    virtual std::shared_ptr<FTParagraph> addNewParagraph(FTParagraph* previous);
    // Inserts a paragraph in the default paragraph style at the front.
    virtual std::shared_ptr<FTParagraph> insertNewParagraph();
    // Splits the paragraph at the position; none (and no change) when it names no paragraph.
    virtual std::shared_ptr<FTParagraph> insertNewParagraph(const FTInsertionOffset& position);
    // Splits `paragraph` at the character offset: the new paragraph after it takes the content from there
    // on, or one empty run in the look of its end when the offset is at or past its end.
    virtual std::shared_ptr<FTParagraph> insertNewParagraph(FTParagraph* paragraph, int64_t offset);
    // Appends a same-id copy of `paragraph`, bound to this document's control and numbered with its
    // position. `index` has no part in it.
    virtual std::shared_ptr<FTParagraph> insertParagraph(FTParagraph* paragraph, int64_t index);
    // Empties and removes the paragraph at `index` without renumbering the rest; OutOfBoundsException
    // outside the list.
    virtual void removeParagraph(int64_t index);
    // Removes the first paragraph with that id and renumbers; nothing when none has it.
    virtual void deleteParagraph(int64_t id);
    // Appends the next paragraph's content to the one at `index` and removes the next; nothing at the last
    // index, OutOfBoundsException below 0.
    virtual void combineParagraphs(int64_t index);
    virtual void optimizeAllParagraphs();
    // Copies of the content from `from` to `to`: the tail of the first paragraph, the paragraphs between
    // whole, the head of the last. Empty when `from` is not before `to` or either names no paragraph.
    virtual std::shared_ptr<FTSegment> getSegment(const FTInsertionOffset& from, const FTInsertionOffset& to);

    // --- default paragraph style and page-frame shades ---

    // The host's style, or one built from the control's default font, size and text colour with 0.15 in
    // after; its id is 0 either way. Not stored.
    virtual std::shared_ptr<FTParagraphStyle> createDefaultParagraphStyle();
    // Shade i (0 darkest to 6) of the page frame; OutOfBoundsException outside 0..6.
    virtual Color getPageBorderColor(int64_t i);

    // --- named styles and default tab stops ---

    // Stored under the style's id, replacing a style with the same id.
    virtual void addCharacterStyle(const std::shared_ptr<FTCharacterStyle>& style);
    // None when the table has no such id.
    virtual std::shared_ptr<FTCharacterStyle> getCharacterStyle(int64_t id);
    // The first style of that name in the table's order; none when no style has it.
    virtual std::shared_ptr<FTCharacterStyle> getCharacterStyle(const QString& name);
    virtual bool hasCharacterStyle(const QString& name);
    // The document's own table, shared.
    virtual std::shared_ptr<CharacterStyleTable> getCharacterStyles();
    virtual void setCharacterStyles(const std::shared_ptr<CharacterStyleTable>& styles);
    virtual void clearCharacterStyles();

    // Stored under the style's name, replacing a style with the same name.
    virtual void addParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style);
    // The first style with that id in the table's order; the default paragraph style when none has it.
    virtual std::shared_ptr<FTParagraphStyle> getParagraphStyle(int64_t id);
    // The style of that name; the default paragraph style when there is none.
    virtual std::shared_ptr<FTParagraphStyle> getParagraphStyle(const QString& name);
    virtual bool hasParagraphStyle(const QString& name);
    virtual std::shared_ptr<ParagraphStyleTable> getParagraphStyles();
    virtual void setParagraphStyles(const std::shared_ptr<ParagraphStyleTable>& styles);
    virtual void clearParagraphStyles();
    // Replaces the default paragraph style; nothing is restyled.
    virtual void setDefaultParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style);

    // The document's own list of default stops.
    virtual std::vector<std::shared_ptr<FTTabStop>>& getDefaultTabStops();
    // Inserts one default stop after the first stop at or before `position` that is followed by one at or
    // after it; otherwise at the end.
    virtual void addDefaultTabStop(FTTabStop::TabStopType type, double position);
    // Rebuilds the default stops every `interval` inches (at least 200, enough for the page and five
    // more), marking every paragraph dirty; an interval of 0 or less leaves none. A list of more than 200
    // stops that already starts at `interval` is kept as it is.
    virtual void addDefaultTabStops(FTTabStop::TabStopType type, double interval);

    // --- page geometry and margins ---

    virtual double getPageWidth();
    virtual double getPageHeight();
    virtual double getLeftMargin();
    virtual double getRightMargin();
    virtual double getTopMargin();
    virtual double getBottomMargin();
    // The margins in points.
    virtual double getLeftMarginWidth();
    virtual double getRightMarginWidth();
    virtual double getTopMarginWidth();
    virtual double getBottomMarginWidth();
    // The text width and height between the margins; negative when the margins overlap.
    virtual double getMarginWidth();
    virtual double getMarginHeight();
    // The text width cut toward zero to whole inches.
    virtual int64_t getDocumentWidth();
    // Pixels at scale 1 by the control's resolution with its fraction: the page width in every view, the
    // page height in page view and the one tall page's height in the other views (cut to whole pixels).
    virtual double getPageWidthLength();
    virtual int64_t getPageHeightLength();
    virtual int64_t getPageSpace();
    virtual Color getPageBackgroundColor();
    // The screen resolution as a whole number.
    virtual double getMonitorPixelsPerInch();
    virtual FTUtilities::DocumentMargins getDocumentMargins();
    virtual FTUtilities::DisplayMargins getDisplayMargins();
    // The picture pages are painted into before they reach the display; none before the first adjustment.
    virtual std::shared_ptr<Picture> getClippingPage();

    // The setters store their value unchecked and mark nothing dirty.
    virtual void setPageWidth(double width);
    virtual void setPageHeight(double height);
    // Both also size the clipping page again.
    virtual void setPageSize(double width, double height);
    virtual void setDocumentMargins(const FTUtilities::DocumentMargins& margins);
    virtual void setLeftMargin(double value);
    virtual void setRightMargin(double value);
    virtual void setTopMargin(double value);
    virtual void setBottomMargin(double value);
    virtual void setDisplayMargins(const FTUtilities::DisplayMargins& margins);
    // The four margins, then every paragraph marked dirty.
    virtual void setMargins(double left, double right, double top, double bottom);
    virtual void setMargins(const FTUtilities::DisplayMargins& margins);
    // Pixels between pages in page view.
    virtual void setPageSpace(int64_t value);
    virtual void setPageBackgroundColor(const Color& color);
    virtual void setMonitorPixelsPerInch(int64_t value);
    // The height of normal view's one tall page.
    virtual void setNormalViewLength(double height);
    // Sizes the clipping page for the view mode and scale: in page view one page, enlarged when zoomed in;
    // otherwise the display, enlarged by 1/scale when zoomed out. Never smaller than 1 × 1.
    virtual void adjustClippingPage();

    // --- dirty tracking ---

    // Adds an index of the paragraph list to the dirty set; any other index is ignored.
    virtual void setDirtyParagraph(int64_t index);
    virtual void setCleanParagraph(int64_t index);
    virtual void clearDirtyParagraphs();
    // Every dirty index once, ascending.
    virtual std::vector<int64_t> getDirtyIndexes();
    virtual bool hasDirtyParagraphs();
    // The next page-view composition cuts the text into pages again.
    virtual void markAllPagesDirty();
    // Rebuilds the set from the paragraphs' own dirty flags.
    virtual void scanForDirtyParagraphs();
    // Every paragraph marks itself dirty, so every index is in the set.
    virtual void markAllParagraphsDirty();
    // While the control checks spelling as the user types, the dirty paragraphs are due for a check.
    virtual void markDirtyParagraphsForSpellCheck();

    // --- background passes ---

    // Stops both passes for good and lets go of them; NilObjectException when they are already gone.
    virtual void releaseThreads();
    // Asks for a full data-update pass; nothing once the passes are released.
    virtual void restartUpdateData();
    // Asks for a full spell-check pass (a pass stopped half-way is finished first).
    virtual void StartSpellChecker();
    // Stops the spell-check pass where it is.
    virtual void StopSpellChecker();
    // In the background: StartSpellChecker. Otherwise every paragraph is checked now, first to last; a
    // failure passes to the caller with the paragraphs before it checked.
    virtual void checkSpelling(bool inBackground);
    // Every misspelling mark goes, and each paragraph marks itself dirty.
    virtual void clearMisspelledIndicators();

    // --- caret ---

    // The document's own caret; none after dispose.
    virtual std::shared_ptr<FTInsertionPoint> getInsertionPoint();
    // A copy of the caret position.
    virtual FTInsertionOffset getInsertionOffset();
    // Nothing for none; otherwise the caret takes the position with its bias.
    virtual void setInsertionPoint(const FTInsertionOffset* position, bool recalculate);
    // The caret's matching setter with bias false.
    virtual void setInsertionPoint(FTParagraph* paragraph, int64_t offset, bool recalculate);
    virtual void setInsertionPoint(int64_t paragraph, int64_t offset, bool recalculate);
    // Resets the caret and, when there is a paragraph, places it at (0, 0) with bias true.
    virtual void resetInsertionCaret();
    virtual void blinkCaret(bool state);
    // A new position of this document at the position's paragraph and offset with bias false (negative
    // values become 0); NilObjectException for none.
    virtual FTInsertionOffset newInsertionOffset(const FTInsertionOffset* position);
    virtual FTInsertionOffset newInsertionOffset(int64_t paragraph, int64_t offset);

    // --- selection ---

    // Fresh copies of the selection's two ends; in picture resize mode the picture's one character. A
    // clone of an unset end is the document start, so callers ask isSelected first.
    virtual void getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end);
    // A picture in resize mode or a stored range (also a collapsed one).
    virtual bool isSelected();
    virtual int64_t getSelectionLength();
    // Both ends included; NilObjectException for none while a selection exists.
    virtual bool isPositionSelected(const FTInsertionOffset* position);
    virtual void getSelectedParagraphIndexes(int64_t& first, int64_t& last);
    // The paragraphs holding part of the selection in order; without one, the caret's paragraph.
    virtual std::vector<std::shared_ptr<FTParagraph>> getSelectedParagraphs();
    virtual void findSelectionLines(int64_t& startParagraph, int64_t& startLine, int64_t& endParagraph,
                                    int64_t& endLine);
    // Clears the range and raises SelectionChanged.
    virtual void setSelectionRange();
    // Stores copies of an ordered pair; none or a reversed pair clears instead.
    virtual void setSelectionRange(const FTInsertionOffset* start, const FTInsertionOffset* end);
    // Stores the four numbers clamped into the document, in the order given.
    virtual void setSelectionRange(int64_t startParagraph, int64_t startOffset, int64_t endParagraph,
                                   int64_t endOffset);
    // Selects between two positions in either order; adjusts the biases of the caller's positions.
    virtual void selectSegment(FTInsertionOffset* start, FTInsertionOffset* end);
    virtual void selectSegment(int64_t startParagraph, int64_t startOffset, int64_t endParagraph,
                               int64_t endOffset);
    virtual void selectAll();
    // Clears the range and places the caret again where it stands; resize mode and anchor stay.
    virtual void deselectAll();
    virtual void reselect();
    virtual void setAnchor();
    virtual void updateSelectionAndAnchor(bool hasSelection, FTInsertionOffset* start, FTInsertionOffset* end);

    // --- picture resize state ---

    virtual bool isInResizeMode();
    virtual std::shared_ptr<FTPicture> getResizePicture();
    virtual std::shared_ptr<FTParagraph> getResizeParagraph();
    virtual int64_t getResizeHandle();
    virtual std::shared_ptr<FTPage> findPageContainingPicture(FTPicture* picture);
    virtual std::shared_ptr<FTParagraph> findParagraphContainingPicture(FTPicture* picture);
    // Leaves resize mode, clearing the flags of the resize paragraph's pictures.
    virtual void setResizePicture();
    // Leaves resize mode, clearing the flags of every paragraph's pictures.
    virtual void deselectResizePictures();
    // Forgets the state without touching any picture.
    virtual void clearResizePicture();

    // --- pages and composition ---

    // Lays out what is dirty in the control's view mode and keeps the caret valid.
    virtual void compose();
    virtual void composeParagraphs(int64_t& first, int64_t& last, bool& changed);
    virtual void composeNormalViewPages();
    virtual void composeNormalProxies(int64_t from, int64_t to);
    virtual void composeNormalPages();
    virtual void clearPages();
    virtual void clearParagraphProxies();
    virtual int64_t getNumberOfPages();
    // None outside 0..last page.
    virtual std::shared_ptr<FTPage> getPage(int64_t n);
    virtual int64_t getPageTop(int64_t n, double scale);
    virtual int64_t getStartOfPageDistance(int64_t n);
    virtual double getTotalPageLength();
    virtual bool isPageVisible(int64_t page, int64_t top, int64_t height);
    virtual int64_t findParagraphPage(FTParagraph* paragraph, int64_t offset, bool bias, int64_t near);
    virtual void scale();
    virtual void notifyChangeScale();
    // Page view: cuts paragraphs into pieces by whole lines and distributes them onto pages.
    virtual void composePageViewPages();
    virtual void composePageProxies(int64_t start, int64_t end, bool toEnd);
    virtual void composePagePages(int64_t startPage, int64_t endPage, bool toEnd);
    virtual int64_t findStartParagraph(int64_t page);
    // Makes or reuses page n; none when page n can stay as it is.
    virtual std::shared_ptr<FTPage> addNewPage(int64_t n, bool force);
    virtual void composePartial();
    // Makes stale the paragraphs on the visible pages and on the given number of pages around them.
    virtual void markAllVisibleParagraphsDirty(int64_t pagesBefore, int64_t pagesAfter);
    // Makes stale every paragraph from the first to the last selected one (the caret's without a selection).
    virtual void markDirtySelectedParagraphs();
    // Walks every paragraph and page through their own checks; a broken structure raises.
    void audit() override;

    // --- drawing settings ---

    virtual Color getMarginGuideColor();
    virtual bool showMarginGuides();

    // The colour of runs that ask for the default text colour: black until the host sets another.
    virtual Color DefaultTextColor();
    virtual void setDefaultTextColor(const Color& color);

    // --- document XML: version texts and the loading hook ---

    // The "version" texts of the last loaded document XML, kept as read so that the document writes back
    // what it was loaded with. Empty on a new document; a load without "version" leaves them as they were.
    virtual QString getXMLCreator();
    virtual QString getXMLDocumentTag();
    virtual QString getXMLFileType();
    virtual QString getXMLFileVersion();
    virtual void setXMLCreator(const QString& text);
    virtual void setXMLDocumentTag(const QString& text);
    virtual void setXMLFileType(const QString& text);
    virtual void setXMLFileVersion(const QString& text);
    // Hands an element that the streaming reader has no rule for to LoadXMLItemFromAttributeList.
    virtual void callXMLItemFromAttributeList(const XmlAttributeList& attributes);

    // --- document XML writing and reading, drawing and printing ---

    // The document XML of the whole document; raises SaveXML once, before the text is made.
    virtual QString getXML();
    // The document XML of the content between two positions: the same frame, the paragraphs of the range
    // (none when a position is unset or `from` is not before `to`); SaveXML is not raised.
    virtual QString getXML(const FTInsertionOffset& from, const FTInsertionOffset& to);
    // With a selection, its ends into `from` and `to` and its document XML; otherwise both receive the
    // caret's position and the result is "".
    virtual QString getSelectedXML(FTInsertionOffset& from, FTInsertionOffset& to);
    // A new XML document whose "root" holds "version", "FTDocument", "ParagraphStyles" and
    // "CharacterStyles", filled from this document.
    virtual void createXmlDocument(XmlDocument& xmlDoc, XmlElement& root);
    virtual void getXMLVersionAttributes(XmlElement* element);
    virtual void getXMLDocumentAttributes(XmlElement* element);
    // The default paragraph style first, then the named ones in the table's order.
    virtual void getXMLParagraphStyleAttributes(XmlDocument* xmlDoc, XmlElement* element);
    virtual void getXMLCharacterStyleAttributes(XmlDocument* xmlDoc, XmlElement* element);
    // Replace the content with a document XML text, through the element tree (setXML) or in one streaming
    // pass (setXML_New). A blank text leaves one empty paragraph. On a failure the document holds one
    // empty paragraph, its style tables, page settings and version texts are those it had before the
    // call, and the failure passes to the caller. setXML reads the paragraphs of a file of elements and
    // attributes only (no item of a host's own) straight from a compact tree, without xmlHandleAddParagraphs.
    virtual void setXML(const QString& text);
    virtual void setXML_New(const QString& text);
    // Inserts the paragraphs of a document XML text at the caret, the selection deleted first: the first
    // joins the caret's paragraph, every further one starts a new paragraph, and the caret ends after the
    // inserted content. No recovery: a failure leaves what was inserted before it.
    virtual void insertXml(const QString& text, bool applySingleParagraphAttributes,
                           bool applyFirstParagraphAttributes);
    // Inserts at the end of the last paragraph, taking the first inserted paragraph's attributes; a
    // selection is given up first rather than deleted.
    virtual void appendXML(const QString& text);
    // Appends the paragraphs of another control's document; its styles and settings stay behind.
    virtual void appendVUV(FTControl* control);
    // The handlers of the tree reader, one per child of "root".
    virtual void xmlHandleVersion(const XmlElement& element);
    virtual void xmlHandleDocument(const XmlElement& element);
    // Empties the table; the first child becomes the default paragraph style (without one the default
    // stays as it is), each further child enters the table.
    virtual void xmlHandleParagraphStyle(const XmlElement& element);
    virtual void xmlHandleCharacterStyle(const XmlElement& element);
    virtual void xmlHandleAddParagraphs(const XmlElement& element);
    virtual void xmlHandleInsertParagraphs(const XmlElement& element, bool applySingleParagraphAttributes,
                                           bool applyFirstParagraphAttributes);
    // Draws the visible part of the document into the control's display in its view mode: x is the
    // horizontal drawing position, y the vertical scroll offset (negative when scrolled down), height the
    // display's height.
    virtual void draw(int64_t x, int64_t y, int64_t height);
    // The one page of normal, edit and single view; OutOfBoundsException when it is not composed.
    virtual void drawNormalViewMode(int64_t x, int64_t y);
    // The visible pages of page view, one page pitch apart; records where the first went in TIC_PageTop.
    virtual void drawPageViewMode(int64_t x, int64_t y, int64_t height);
    // Prints the job's page range into `g` (a paged surface): the document is composed again at the
    // printable area's size and drawn at the printer's resolution. Page size, margins, the control's
    // update inhibition and scale, and the job's setup are put back on every exit, a failure included,
    // which then passes to the caller. The two numbers are not used.
    virtual void print(Graphics* g, PrinterSetup* ps, int64_t, int64_t);
    // The setup of the print job in progress; none outside print.
    virtual PrinterSetup* getPrinterSetup();
    // Print margin offsets are not kept.
    virtual void setPrintMarginOffsets(double left, double right, double top, double bottom);

    // A flag for the host; the document never reads it.
    bool isTyping = false;

    // --- selection extension, caret movement, hit testing, word bounds and entering resize mode ---

    // Shift+Left/Right: grows or shrinks the selection by characters from the end the anchor names.
    virtual void addToSelection(int64_t characters);
    // The workers answer whether a selection from `start` to `end` remains; they replace the two positions.
    virtual bool addToSelectionAnchorLeft(int64_t characters, int64_t selectionLength, FTInsertionOffset& start,
                                          FTInsertionOffset& end);
    virtual bool addToSelectionAnchorNone(int64_t characters, int64_t selectionLength, FTInsertionOffset& start,
                                          FTInsertionOffset& end);
    virtual bool addToSelectionAnchorRight(int64_t characters, int64_t selectionLength, FTInsertionOffset& start,
                                           FTInsertionOffset& end);
    // Shift+Up/Down: grows or shrinks the selection by composed lines at the caret's goal x.
    virtual void addToSelectionByLine(int64_t lines);
    virtual bool addToSelectionByLineAnchorLeft(int64_t lines, FTInsertionOffset& start, FTInsertionOffset& end);
    virtual bool addToSelectionByLineAnchorNone(int64_t lines, FTInsertionOffset& start, FTInsertionOffset& end);
    virtual bool addToSelectionByLineAnchorRight(int64_t lines, FTInsertionOffset& start, FTInsertionOffset& end);
    // Carries a line index past either end of its paragraph into the neighbour (one boundary at most);
    // true when it did. Above the document it stops at (0, −1), below at (last, its line count).
    virtual bool addToSelectionByLineRangeCheck(int64_t& paragraph, int64_t& line);
    // Collapses the selection onto the caret when both ends are one place (false); true otherwise.
    virtual bool addToSelectionCheck(int64_t startParagraph, int64_t startOffset, int64_t endParagraph,
                                     int64_t endOffset, double caretOffset);

    // Caret moves; none touches the selection. Line moves keep the caret's goal x.
    virtual void moveInsertionPoint(int64_t n, bool recalculate);
    virtual void moveInsertionPointByLine(int64_t n, int64_t x, double scale);
    virtual void moveInsertionPointInCurrentLine(int64_t x, double scale);
    virtual void moveToLine(FTParagraph* paragraph, int64_t line, int64_t x, double scale);
    virtual void moveInsertionPointToLineStart(bool recalculate);
    virtual void moveInsertionPointToLineEnd(bool recalculate);
    virtual void moveInsertionPointToParagraphStart(bool recalculate);
    virtual void moveInsertionPointToParagraphEnd(bool recalculate);
    virtual void moveInsertionPointToBeginning(bool recalculate);
    virtual void moveInsertionPointToEnd(bool recalculate);
    // Scrolls to the top of a page through the control's vertical scroll bar; the caret stays.
    virtual void moveToPage(int64_t page);

    // Hit tests of display points against the last composition and drawing; none when nothing lies there.
    virtual std::optional<FTInsertionOffset> findInsertionOffset(int64_t x, int64_t y);
    virtual std::optional<FTInsertionOffset> findCharacterOffset(int64_t x, int64_t y);
    virtual std::optional<FTInsertionOffset> findXYOffset(int64_t x, int64_t y);
    // Places the caret for a click; false (caret and bias untouched) when no position lies there.
    virtual bool findInsertionPoint(int64_t x, int64_t y, bool& bias);
    // The paragraph offset that x picks on a line of the paragraph (0 above, length + 1 below its lines).
    virtual int64_t findLineOffset(FTParagraph* paragraph, int64_t x, int64_t line, double scale);
    virtual bool isOffsetBetweenLines(const FTInsertionOffset& position);
    // The character just after the position; empty at or after its paragraph's end.
    virtual std::u32string getCharacter(const FTInsertionOffset& position);
    // A copy of the item holding the character before the position, a text run cut to that character.
    virtual std::shared_ptr<FTObject> getObjectAtOffset(const FTInsertionOffset& position);
    // The paragraph's own picture just before the position; none when the item there is no picture.
    virtual std::shared_ptr<FTPicture> getPictureAtOffset(const FTInsertionOffset& position);
    // Flat offsets count the paragraphs' lengths only, no end marks.
    virtual int64_t getParagraphStart(FTParagraph* paragraph);
    virtual int64_t getParagraphStart(int64_t index);
    virtual int64_t findParagraphOffset(int64_t id);
    virtual int64_t insertionPointToOffset(int64_t paragraph, int64_t offset);
    virtual int64_t findParagraphHeightOffset(int64_t id);

    // Word and hyperlink bounds; none of them changes the document, the caret or the selection.
    virtual bool findHyperLinkBoundaryAtOffset(const FTInsertionOffset& position,
                                               std::optional<FTInsertionOffset>& start,
                                               std::optional<FTInsertionOffset>& end);
    virtual FTInsertionOffset findWordBoundaryAtInsertion(bool forward, bool skipDividers);
    virtual bool findWordBoundaryAtInsertion(std::optional<FTInsertionOffset>& start,
                                             std::optional<FTInsertionOffset>& end);
    virtual bool findWordBoundaryAtOffset(const FTInsertionOffset* position, std::optional<FTInsertionOffset>& start,
                                          std::optional<FTInsertionOffset>& end);
    virtual bool inSameWord(const FTInsertionOffset& position, const FTInsertionOffset& other);

    // Entering picture resize mode; a read-only control never enters it.
    virtual void setResizePicture(const std::shared_ptr<FTPicture>& picture,
                                  const std::shared_ptr<FTParagraph>& paragraph);
    virtual void setResizePicture(const std::shared_ptr<FTPicture>& picture,
                                  const std::shared_ptr<FTParagraph>& paragraph, int64_t x, int64_t y);
    virtual void setResizePicture(const std::shared_ptr<FTParagraph>& paragraph, int64_t position, int64_t x,
                                  int64_t y);
    virtual void setResizePictureAtOffset(const FTInsertionOffset& position);
    virtual void findResizeModePicture(int64_t x, int64_t y);
    virtual bool isPointInPicture(int64_t x, int64_t y, int64_t scroll, int64_t height,
                                  std::shared_ptr<FTParagraph>& paragraph, std::shared_ptr<FTPicture>& picture);

    // --- editing: deletion, insertion, range styling, selection queries, moving paragraphs ---
    // None of these composes unless its comment says so: touched paragraphs mark themselves dirty and the
    // caller composes. Undo is the caller's.

    // Leaves one empty paragraph on one composed page, nothing selected, no resize mode, caret at (0, 0).
    virtual void deleteAll();
    // Removes the content between two ordered positions, joining their paragraphs (the first keeps its
    // attributes); nothing for none, a position naming no paragraph or a reversed pair. Caret and
    // selection stay.
    virtual void deleteSegment(const FTInsertionOffset* from, const FTInsertionOffset* to);
    // Removes the selection (or the picture in resize mode), puts the caret where it began and composes.
    virtual void deleteSelected();
    // Removes the character after (forward) or before the caret; at a paragraph boundary joins the two
    // paragraphs and answers true, handing back a detached paragraph with the vanished one's attributes.
    virtual bool deleteCharacter(bool forward, std::shared_ptr<FTParagraph>& removedParagraph);

    // --- plain text and RTF ---

    // The paragraphs' texts joined by CR (none after the last); a tab is a tab, a picture, custom item or
    // marker a space.
    virtual std::u32string getText();
    // The text from `start` up to `end`: "" when either names no paragraph or `end` lies before `start`.
    virtual std::u32string getText(const FTInsertionOffset& start, const FTInsertionOffset& end);
    // Replaces everything by the text: line ends split paragraphs, tabs become tab items, other control
    // characters are dropped; the caret goes to the start.
    virtual void setText(const std::u32string& text);
    // Sums over the paragraphs; paragraph ends are not counted.
    virtual int64_t getLength();
    virtual int64_t getLineCount();
    virtual int64_t getWordCount();
    // Whether the first paragraph holds content; later ones are not looked at.
    virtual bool HasContent();
    // Reads the selected text aloud, interrupting speech in progress; nothing without a selection.
    virtual void Speak();
    // The document as RTF: every named style, the creator and version, the page setup, then the paragraphs
    // (all of them, or the copies of the range from `start` to `end`).
    virtual QString getRTF();
    virtual QString getRTF(const FTInsertionOffset& start, const FTInsertionOffset& end);
    // Reads RTF in at the caret (the caller empties the document first) with the RTF's page setup, then puts
    // the caret at the start. On a failure the document is left with one empty paragraph and the failure
    // passes on; UnsupportedOperationException when the control offers no RTF import.
    virtual void setRTF(const QByteArray& rtf);
    // Reads RTF in at the caret in place of the selection, without the RTF's page setup, and marks the
    // touched paragraphs for spell checking. False (nothing changes) for no bytes.
    virtual bool insertRtfString(const QByteArray& rtf);

    // Inserts text at the caret, after deleting the selection: carriage returns start new paragraphs, tabs
    // become tab items, and a style gives the inserted text its defined attributes. The caret ends after it.
    virtual void insertString(const std::u32string& text, FTCharacterStyle* style);
    // The text cut at carriage returns and tabs, each separator an entry of its own.
    static std::vector<std::u32string> segmentString(const std::u32string& text);
    // The text cut at every separator, each separator kept as an entry, empty pieces dropped.
    static std::vector<std::u32string> splitString(const std::u32string& text, const std::u32string& separator);
    // Places an empty, saved run in the look of the text before the offset overridden by the style's defined
    // attributes, so that text typed there takes that look; nothing when that text already has the style.
    virtual void insertStyleAtInsertion(FTParagraph* paragraph, int64_t offset, FTCharacterStyle* style);
    // Gives `run` the look of the text run at the caret.
    virtual void copyStyleAtInsertion(FTStyleRun* run);
    // The paragraph's own run at the caret, else the one before it; none in resize mode or without one.
    virtual std::shared_ptr<FTStyleRun> getCurrentStyleRun();
    // NilObjectException when the position names no paragraph. The caret ends after the tab.
    virtual void insertTabCharacter(const FTInsertionOffset* position);
    // Splits the paragraph at the position; the second half starts a new page. NilObjectException when the
    // position names no paragraph.
    virtual void insertPageBreak(const FTInsertionOffset* position);
    // One item at the caret; the caret moves one character on whatever the item's length.
    virtual void insertObject(const std::shared_ptr<FTObject>& item);
    // Fits the picture to the page, then inserts it at the caret.
    virtual void insertPicture(const std::shared_ptr<FTPicture>& picture);
    virtual void insertPicture(const Picture* picture);
    // Inserts copies of the segment's paragraphs at the caret through the document XML, as insertXml does
    // (the selection deleted first, the first paragraph joining the caret's); an empty segment inserts one
    // empty paragraph's content. The XML comes from the control's converter when it offers one (the
    // segment's paragraphs then move to the converter's control, their content unchanged).
    virtual void insertSegment(FTSegment* segment);
    // The whole document XML of the converter control `target` holding copies of the segment's paragraphs
    // (one empty paragraph for an empty segment), composed; the scratch document is emptied again after.
    QString convertSegment(FTSegment& segment, FTControl& target);
    // Unless the host deals with it, scales a picture larger than the usable page area down to fit it,
    // proportions kept. A page with no usable area leaves the picture as it is.
    virtual void checkPicture(FTPicture* picture);
    virtual void checkPictureSizes();

    // Character styling from `start` to `end` (in document order; a reversed pair or a position naming no
    // paragraph changes nothing): one paragraph takes the range form of its styling operation, across
    // paragraphs the middle ones take the whole form and the ends their part. The document's own selection
    // is selected again afterwards (not by updateWithStyle). NilObjectException for a missing position.
    virtual void changeBackgroundColor(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void changeBackgroundColor(const FTInsertionOffset* start, const FTInsertionOffset* end, const Color& color);
    virtual void changeCharacterSpacing(int64_t spacing, const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void changeCharacterStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, int64_t styleId);
    virtual void changeFont(const QString& fontName, const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void ChangeHyperLink(const FTInsertionOffset* start, const FTInsertionOffset* end, const QString& link,
                                 bool inNewWindow);
    virtual void ChangeHyperLinkColor(const FTInsertionOffset* start, const FTInsertionOffset* end, const Color& normal,
                                      const Color& rollover, const Color& visited, const Color& disabled,
                                      bool underlineNormal, bool underlineRollover, bool underlineVisited,
                                      bool underlineDisabled);
    virtual void changeMark(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void changeMark(const FTInsertionOffset* start, const FTInsertionOffset* end, const Color& color);
    virtual void changeOpacity(double opacity, const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void ChangeShadow(bool hasShadow, const Color& shadowColor, double offset, double blur, double opacity,
                              double angle, const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void changeSize(int64_t size, const FTInsertionOffset* start, const FTInsertionOffset* end);
    // Codes: 0 plain, 1 bold, 2 italic, 3 underline, 4 strike-through, 5 superscript, 6 subscript.
    virtual void changeStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, int64_t code, bool value);
    virtual void changeTextColor(const FTInsertionOffset* start, const FTInsertionOffset* end, const Color& color);
    virtual void changeToLowerCase(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void changeToTitleCase(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void changeToUpperCase(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void makeFontBigger(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void makeFontSmaller(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void removeHyperLink(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void updateWithStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, FTCharacterStyle* style);
    virtual void changePlainStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value);
    virtual void changeBoldStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value);
    virtual void changeItalicStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value);
    virtual void changeUnderlineStyle(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value);
    virtual void changeStrikeThrough(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value);
    virtual void changeSuperscript(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value);
    virtual void changeSubscript(const FTInsertionOffset* start, const FTInsertionOffset* end, bool value);

    // Paragraph attributes. The background (white for none) goes to every paragraph from start's to end's,
    // unmarked, then the selection is selected again; NilObjectException for an index naming no paragraph.
    virtual void changeParagraphBackgroundColor(const FTInsertionOffset* start, const FTInsertionOffset* end);
    virtual void changeParagraphBackgroundColor(const FTInsertionOffset* start, const FTInsertionOffset* end,
                                                const Color& color);
    // On the selection's paragraphs, else the caret's (NilObjectException without one); no reselection.
    virtual void setLineSpacing(double spacing);
    virtual void setParagraphAlignment(FTParagraph::Alignment_Type alignment);
    // The style's paragraph and character attributes on the selected paragraphs; the selection stays.
    virtual void setParagraphStyle(int64_t styleId);

    // Selection style queries. With a selection they walk a copy of the selected content; with none they
    // answer for text typed at the caret. All-mode (anyMode false) answers whether every counted item has
    // the attribute, any-mode whether one has. A preferred value is the answer as soon as one value carries
    // it; otherwise the common value, or the mixed answer (0, "", 0.0) when values differ. The uniform flags
    // say whether every counted run has the value answered.
    virtual FTParagraph::Alignment_Type selectionAlignment(FTParagraph::Alignment_Type preferred);
    virtual Color selectionBackgroundColor(bool& uniform);
    virtual bool selectionBold(bool anyMode);
    virtual Color selectionFontColor(bool& uniform);
    virtual QString selectionFontName(const QString& preferred);
    virtual int64_t selectionFontSize(int64_t preferred);
    // The first counted run's link and its new-window flag.
    virtual QString selectionHyperLink(bool& inNewWindow);
    // The colours and underlining of the first counted run that is a link; false, arguments untouched, when
    // none is.
    virtual bool selectionHyperLinkColor(Color& normal, Color& rollover, Color& visited, Color& disabled,
                                         bool& underlineNormal, bool& underlineRollover, bool& underlineVisited,
                                         bool& underlineDisabled);
    virtual bool selectionIsBackgroundColorDefined(bool& uniform);
    virtual bool selectionItalic(bool anyMode);
    virtual double selectionLineSpacing(double preferred);
    virtual bool selectionMarked(bool anyMode);
    // The common colour opacity cut toward zero.
    virtual int64_t selectionOpacity(int64_t preferred);
    // The shadow values of the item that decided, or of the last one visited.
    virtual bool selectionShadow(Color& shadowColor, double& blur, double& offset, double& angle, double& opacity,
                                 bool anyMode);
    virtual bool selectionStrikethrough(bool anyMode);
    virtual bool selectionSubscript(bool anyMode);
    virtual bool selectionSuperscript(bool anyMode);
    virtual bool selectionUnderline(bool anyMode);

    // Swap the caret's paragraph with the one before or after it, recompose, and select it whole with the
    // caret at its start; nothing at the document's first or last paragraph.
    virtual void moveParagraphBackward();
    virtual void moveParagraphForward();

protected:
    // Fills the seven page-frame shades from the control's background colour; components are clamped.
    virtual void computeBorderColors(const Color& background);
    // The page at vertical pixel position y in page view; 0 in the other views.
    virtual int64_t findVisiblePage(int64_t y);
    // A paragraph carrying a page break cannot come first: an empty paragraph goes before it.
    virtual void checkFirstParagraph();
    // Creates the background passes, stopped.
    virtual void startThreads();
    // The copy copyInto makes, for any kind of document; false, with nothing copied, when an item is of a
    // kind other than the model's own.
    bool copyContentInto(FTDocument& target);
    // The owner's hook for elements of its own met outside any paragraph while loading: only their
    // attributes arrive. Does nothing unless a subclass replaces it.
    virtual void LoadXMLItemFromAttributeList(const XmlAttributeList& attributes);

    // --- hooks of the document XML and the print job's state ---

    // The owner may append elements of its own to "root" before the whole document is written out.
    virtual void SaveXML(XmlDocument* xmlDoc, XmlElement* root);
    // The tree reader hands over each child of "root" it has no rule for.
    virtual void LoadXMLItem(const XmlElement& element);
    // A whole-document read of a non-blank text succeeded; raised before the caret is placed.
    virtual void EndXMLLoad();
    // setXML (the element tree) and setXML_New (streaming) with their shared start, end and recovery.
    void readWholeDocument(const QString& text, bool streaming);
    PrinterSetup* printer = nullptr; // the job's setup while print runs, none otherwise
    FTUtilities::PrintMarginOffset printOffset; // inches added to the print margins; nothing sets them

    bool allPagesDirty = false;
    AnchorTag anchor = AnchorTag::AnchorNone;
    std::array<Color, 7> borderColors{};
    std::shared_ptr<CharacterStyleTable> characterStyles;
    std::shared_ptr<Picture> clippingPage;
    std::shared_ptr<FTParagraphStyle> defaultParagraphStyle;
    std::vector<std::shared_ptr<FTTabStop>> defaultTabStops;
    // Indexes into `paragraphs` whose layout is stale.
    std::unique_ptr<FTUtilities::IndexSet> dirtyIndexes;
    std::shared_ptr<FTInsertionPoint> insertionPoint;
    // The composed pages; the page at index i carries page number i.
    std::vector<std::shared_ptr<FTPage>> pages;
    int64_t resizeHandle = 0; // FTPicture handle under the pointer when resize mode was entered with a point
    std::shared_ptr<FTParagraph> resizeParagraph;
    std::shared_ptr<FTPicture> resizePicture; // the document is in resize mode exactly when this is set
    Color defaultTextColor = Color::black();
    FTUtilities::DocumentMargins docMargins;
    FTUtilities::DisplayMargins margins;
    double MonitorPixelsPerInch = 0;
    double normalViewPageHeight = 0;
    Color pageBackgroundColor;
    int64_t pageSpace = 0;
    // In reading order; a paragraph's absolute index equals its position here.
    std::vector<std::shared_ptr<FTParagraph>> paragraphs;
    std::shared_ptr<ParagraphStyleTable> paragraphStyles;
    FTInsertionOffset selectEnd;
    FTInsertionOffset selectStart;
    std::unique_ptr<FTSpellCheckTimer> spellCheckTimer;
    std::unique_ptr<FTUpdateDataTimer> updateDataTimer;

private:
    FTUtilities::IndexSet& dirtySet();

    FTLookTable looks;
    FTUtilities::ParagraphAttributesTable paragraphAttributes;

    QString xmlCreator;
    QString xmlDocumentTag;
    QString xmlFileType;
    QString xmlFileVersion;
};
