// Test doubles of the control, the document and a paragraph, holding just the state the items read.
#pragma once

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "Text.h"

#include <algorithm>
#include <functional>
#include <map>

// The document's selection range, monitor resolution, text colour and character style lookups are
// answered from public fields, so a test sets them directly.
class FakeDocument : public FTDocument {
public:
    void getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end) override
    {
        start = selectStart;
        end = selectEnd;
    }
    double getMonitorPixelsPerInch() override { return monitorPixelsPerInch; }
    Color DefaultTextColor() override { return defaultTextColor; }
    using FTDocument::getCharacterStyle;
    // Uses find rather than indexing, so a lookup for an unknown id answers null and adds no
    // entry.
    std::shared_ptr<FTCharacterStyle> getCharacterStyle(int64_t id) override
    {
        const auto it = characterStyles.find(id);
        return it == characterStyles.end() ? nullptr : it->second;
    }
    // Keyed by the style's id, so adding a second style with the same id replaces the first.
    void addCharacterStyle(const std::shared_ptr<FTCharacterStyle>& style) override
    {
        characterStyles[style->getId()] = style;
    }

    // Selects from (paragraph, offset) to (paragraph, offset), 0-based offsets.
    void select(int64_t p1, int64_t o1, int64_t p2, int64_t o2)
    {
        selectStart = FTInsertionOffset(this, p1, o1, false);
        selectEnd = FTInsertionOffset(this, p2, o2, false);
    }

    // The selection starts collapsed at offset 0 of paragraph 0 until select is called.
    FTInsertionOffset selectStart{this, 0, 0, false};
    FTInsertionOffset selectEnd{this, 0, 0, false};
    double monitorPixelsPerInch = 72;
    Color defaultTextColor = Color::fromRGB(0x336699);
    std::map<int64_t, std::shared_ptr<FTCharacterStyle>> characterStyles;
};

// Fixed layout answers for a paragraph; only the index and length can be changed per test.
class FakeParagraph : public FTParagraph {
public:
    int64_t getAbsoluteIndex() override { return index; }
    int64_t getLength() override { return length; }
    // Each fixed answer differs from the others, so a value read back shows which getter supplied
    // it.
    double getAfterParagraphSpace() override { return 0.25; }
    Alignment_Type getAlignment() override { return Alignment_Type::Right; }
    double getBeforeParagraphSpace() override { return 0.5; }
    double getFirstIndent() override { return 0.75; }
    double getLeftMargin() override { return 1.0; }
    double getLineSpacing() override { return 1.5; }
    double getRightMargin() override { return 1.25; }
    Color getBackgroundColor() override { return Color::fromRGB(0x102030); }

    int64_t index = 0;
    int64_t length = 10;
};

// Each host query is answered from a public field and most host callbacks do nothing, except the
// ones near the end that record their calls in counters and lists.
class FakeControl : public FTControl {
public:
    // Answers the fake's own document unless a test points doc at another one, as the reader tests
    // do.
    FTDocument* getDoc() override { return doc; }
    double getDisplayScale() override { return displayScale; }
    // Derived from the two scale fields: a display scale of 3 with a context scale of 1.5 answers
    // 2.
    double getScale() override { return displayScale / contextScale; }
    int64_t getXDisplayPosition() override { return xDisplayPosition; }
    int64_t getYDisplayPosition() override { return yDisplayPosition; }
    double ContextScaleFactor() override { return contextScale; }
    bool isPageViewMode() override { return pageView; }
    // Trims the name, then maps an empty name or "System"/"SmallSystem" in any case to "Arial": "
    // system " gives "Arial", while " Times " gives "Times".
    QString checkFontName(const QString& name) override
    {
        const QString t = name.trimmed();
        if (t.isEmpty() || t.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Arial");
        return t;
    }
    QString DefaultFont() override { return defaultFont; }
    int64_t DefaultFontSize() override { return defaultFontSize; }
    // A size below one point falls back to 12, so 0 and -5 both store 12.
    void setDefaultFontSize(int64_t points) override { defaultFontSize = points < 1 ? 12 : points; }
    Color defaultHyperLinkColor() override { return linkNormal; }
    Color defaultHyperLinkColorRollover() override { return linkRollover; }
    Color defaultHyperLinkColorVisited() override { return linkVisited; }
    Color defaultHyperLinkColorDisabled() override { return linkDisabled; }
    bool AllowPictures() override { return allowPictures; }
    bool AllowBackgroundUpdates() override { return allowBackgroundUpdates; }
    bool isSingleViewMode() override { return singleView; }
    bool ShowInvisibles() override { return showInvisibles; }
    Color InvisiblesColor() override { return invisiblesColor; }
    // Answers an empty text unless a test installs encodeTag.
    QString callXmlEncodeTag(FTBase* object) override { return encodeTag ? encodeTag(object) : QString(); }
    // These host hooks do nothing or answer null; test controls override the ones they need.
    void callXmlDecodeTag(const QString&, FTBase*) override {}
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlAttributeList&) override { return nullptr; }
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlElement&) override { return nullptr; }
    void callUnrecognizedXmlObject(const XmlAttributeList&) override {}
    void callUnrecognizedXmlObject(const XmlElement&) override {}
    // An identity mapping onto page 0.
    void convertDisplayToPageCoordinates(int64_t x, int64_t y, int64_t& page, int64_t& px, int64_t& py) override
    {
        page = 0;
        px = x;
        py = y;
    }
    // Never finds a picture: page null, coordinates zero, answer false.
    bool findPictureCoordinates(FTPicture*, FTPage*& page, int64_t& left, int64_t& top) override
    {
        page = nullptr;
        left = top = 0;
        return false;
    }
    void insertPicture(const Picture&, const QString&) override {}
    void insertTab(int64_t) override {}
    void update(bool, bool) override {}
    bool getFocusState() override { return focus; }
    bool callContextualMenuAction(QAction*) override { return false; }
    void CallObjectDoubleClick(FTObject*) override {}
    bool callMouseDown(int64_t, int64_t) override { return false; }
    void callMouseUp(int64_t, int64_t) override {}
    bool callMouseWheel(int64_t, int64_t, int64_t, int64_t) override { return false; }
    void callMouseDrag(int64_t, int64_t) override {}
    void callGotFocus() override {}
    void callLostFocus() override {}
    // Accepts every resize.
    bool handlePictureResize(int64_t, int64_t) override { return true; }
    void setHandleCursor(int64_t) override {}
    void setMousePointer(int64_t, int64_t) override {}
    void handleMoveContentDown(int64_t, int64_t) override {}
    Color BackgroundColor() override { return backgroundColor; }
    Color DefaultTextColor() override { return defaultTextColor; }
    double GetMonitorPixelsPerInch() override { return monitorPixelsPerInch; }
    int64_t getDisplayWidth() override { return displayWidth; }
    int64_t getDisplayHeight() override { return displayHeight; }
    std::shared_ptr<FTParagraphStyle> callDefaultParagraphStyle() override { return hostParagraphStyle; }
    bool SpellCheckWhileTyping() override { return spellCheckWhileTyping; }

    // Owned by the control, and the default target of doc.
    FakeDocument document;
    FTDocument* doc = &document;
    double displayScale = 1.0;
    double contextScale = 1.0;
    bool focus = false;
    int64_t xDisplayPosition = 0;
    int64_t yDisplayPosition = 0;
    // Read through AllowPictures; turning it off makes the reader skip adding pictures and host
    // items.
    bool allowPictures = true;
    bool allowBackgroundUpdates = true;
    bool singleView = false;
    QString defaultFont = QStringLiteral("Arial");
    int64_t defaultFontSize = 12;
    Color linkNormal = Color::fromRGB(0x0000FF);
    Color linkRollover = Color::fromRGB(0xFF0000);
    Color linkVisited = Color::fromRGB(0x800080);
    Color linkDisabled = Color::fromRGB(0xCCCCCC);
    bool showInvisibles = false;
    Color invisiblesColor = Color::fromRGB(0x808080);
    std::function<QString(FTBase*)> encodeTag;
    Color backgroundColor = Color::fromRGB(0xA0ADCD);
    Color defaultTextColor = Color::black();
    double monitorPixelsPerInch = 72;
    int64_t displayWidth = 800;
    int64_t displayHeight = 600;
    // Null unless a test sets a style for the host to hand out.
    std::shared_ptr<FTParagraphStyle> hostParagraphStyle;
    bool spellCheckWhileTyping = false;
    bool pageView = false;

    // Page drawing, caret and selection services.
    bool displayMoved() override { return moved; }
    // Counts calls only.
    void invalidateBackground() override { ++backgroundInvalidations; }
    // The fake keeps zooms of 1 and above only (its scale is derived from the display scale).
    void setScale(double scale, bool notify) override
    {
        scaleCalls.emplace_back(scale, notify);
        if (scale <= 0 || singleView)
            return;
        displayScale = std::max(scale, 1.0) * contextScale;
    }
    Color MarginGuideColor() override { return marginGuideColor; }
    bool ShowMarginGuides() override { return showMarginGuides; }
    bool UsePageShadow() override { return usePageShadow; }
    // Pre and post draws go into one list in call order, told apart by the pre flag.
    void callPrePageDraw(Graphics*, FTPage* page, bool printing, double scale) override
    {
        pageDraws.push_back({true, page, printing, scale});
    }
    void callPostPageDraw(Graphics*, FTPage* page, bool printing, double scale) override
    {
        pageDraws.push_back({false, page, printing, scale});
    }
    // Null unless a test supplies a page.
    std::shared_ptr<FTPage> callNewPage() override { return hostPage; }
    bool ReadOnly() override { return readOnly; }
    Color CaretColor() override { return caretColor; }
    bool WordParagraphBackground() override { return wordParagraphBackground; }
    bool AutoComplete() override { return autoComplete; }
    // Copies the configured prefix and options out.
    void getAutoCompleteOptions(QString& prefix, std::vector<QString>& options) override
    {
        prefix = autoCompletePrefix;
        options = autoCompleteOptions;
    }
    // Stays at (-1, -1) until the window is first positioned.
    void PositionAutoCompleteWindow(int64_t x, int64_t y) override { autoCompleteWindow = {x, y}; }
    void blinkCaret(bool state) override { blinks.push_back(state); }
    // Keeps each previous and current offset pair in call order.
    void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& current) override
    {
        caretChanges.emplace_back(previous, current);
    }
    void callSelectionChangedEvent() override { ++selectionChanges; }
    bool InhibitSelections() override { return inhibitSelections; }

    // One recorded page draw callback: whether it came before or after drawing, the page, the
    // printing flag and the scale.
    struct PageDraw {
        bool pre;
        FTPage* page;
        bool printing;
        double scale;
    };
    bool moved = false;
    int64_t backgroundInvalidations = 0;
    std::vector<std::pair<double, bool>> scaleCalls;
    Color marginGuideColor = Color::fromRGB(0xCACACA);
    bool showMarginGuides = false;
    bool usePageShadow = true;
    std::vector<PageDraw> pageDraws;
    std::shared_ptr<FTPage> hostPage;
    bool readOnly = false;
    Color caretColor = Color::black();
    bool wordParagraphBackground = true;
    bool autoComplete = false;
    QString autoCompletePrefix;
    std::vector<QString> autoCompleteOptions;
    std::pair<int64_t, int64_t> autoCompleteWindow{-1, -1};
    std::vector<bool> blinks;
    std::vector<std::pair<FTInsertionOffset, FTInsertionOffset>> caretChanges;
    int64_t selectionChanges = 0;
    bool inhibitSelections = false;
};
