// A formatted-text document: its paragraphs, named styles, default tab stops, page geometry and dirty set.
#pragma once

#include "Color.h"
#include "FTBase.h"
#include "FTDictionary.h"
#include "FTInsertionOffset.h"
#include "FTTabStop.h"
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
class Picture;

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

    // --- paragraphs ---

    // The paragraph at `index`, none outside the list.
    virtual std::shared_ptr<FTParagraph> getParagraph(int64_t index);
    virtual int64_t getParagraphCount();
    // The absolute index a paragraph appended now gets.
    virtual int64_t getNextAbsoluteIndex();
    virtual std::shared_ptr<FTParagraph> getNextParagraph(int64_t index);
    virtual std::shared_ptr<FTParagraph> getPreviousParagraph(int64_t index);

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

    // --- selection ---

    // Copies of the selection's two ends (unset on a new document).
    virtual void getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end);

    // The colour of runs that ask for the default text colour: black until the host sets another.
    virtual Color DefaultTextColor();
    virtual void setDefaultTextColor(const Color& color);

    // A flag for the host; the document never reads it.
    bool isTyping = false;

protected:
    // Fills the seven page-frame shades from the control's background colour; components are clamped.
    virtual void computeBorderColors(const Color& background);
    // The page at vertical pixel position y in page view; 0 in the other views.
    virtual int64_t findVisiblePage(int64_t y);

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

private:
    std::set<int64_t>& dirtySet();
};
