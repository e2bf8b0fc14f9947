// A formatted-text document: its paragraphs, named styles, default tab stops, page geometry and dirty set.
#pragma once

#include "Color.h"
#include "FTBase.h"
#include "FTDictionary.h"
#include "FTInsertionOffset.h"
#include "FTSpellCheckTimer.h"
#include "FTTabStop.h"
#include "FTUpdateDataTimer.h"
#include "FTUtilities.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class FTCharacterStyle;
class FTParagraph;
class FTParagraphStyle;
class FTSegment;
class Picture;
class XmlAttributeList;

// Lengths are inches unless a name says otherwise: the margin-width getters give points (72 to the inch),
// the page-length getters pixels at scale 1 by the control's screen resolution.
class FTDocument : public FTBase {
public:
    // Which end of the selection the caret sits at.
    enum class AnchorTag : int64_t { Start = 0, End = 1, None = 2 };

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

    // --- selection ---

    // Copies of the selection's two ends (unset on a new document).
    virtual void getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end);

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

    // A flag for the host; the document never reads it.
    bool isTyping = false;

protected:
    // Fills the seven page-frame shades from the control's background colour; components are clamped.
    virtual void computeBorderColors(const Color& background);
    // The page at vertical pixel position y in page view; 0 in the other views.
    virtual int64_t findVisiblePage(int64_t y);
    // A paragraph carrying a page break cannot come first: an empty paragraph goes before it.
    virtual void checkFirstParagraph();
    // Creates the background passes, stopped.
    virtual void startThreads();
    // The owner's hook for elements of its own met outside any paragraph while loading: only their
    // attributes arrive. Does nothing unless a subclass replaces it.
    virtual void LoadXMLItemFromAttributeList(const XmlAttributeList& attributes);

    bool allPagesDirty = false;
    AnchorTag anchor = AnchorTag::None;
    std::array<Color, 7> borderColors{};
    std::shared_ptr<CharacterStyleTable> characterStyles;
    std::shared_ptr<Picture> clippingPage;
    std::shared_ptr<FTParagraphStyle> defaultParagraphStyle;
    std::vector<std::shared_ptr<FTTabStop>> defaultTabStops;
    // Indexes into `paragraphs` whose layout is stale.
    std::unique_ptr<std::set<int64_t>> dirtyIndexes;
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
    std::set<int64_t>& dirtySet();

    QString xmlCreator;
    QString xmlDocumentTag;
    QString xmlFileType;
    QString xmlFileVersion;
};
