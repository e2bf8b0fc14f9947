// Tests of the document object: defaults, page geometry and margins, page-frame shades, default paragraph
// style, style tables, default tab stops and the dirty set.
#include "FTCharacterStyle.h"
#include "FTDocument.h"
#include "FTParagraphStyle.h"
#include "FakeControl.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opens the protected state a few tests look at, and lets a test place paragraphs directly.
class ProbeDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    using FTDocument::computeBorderColors;
    using FTDocument::findVisiblePage;
    // These accessors only read protected fields, so tests can check selection, anchor and page
    // state.
    AnchorTag anchorTag() const { return anchor; }
    FTInsertionOffset start() const { return selectStart; }
    FTInsertionOffset end() const { return selectEnd; }
    bool pagesDirty() const { return allPagesDirty; }
    // Paragraphs are pushed straight onto the list, which is enough for getParagraphCount and
    // getNextAbsoluteIndex to count them.
    void append(int64_t n)
    {
        for (int64_t i = 0; i < n; ++i)
            paragraphs.push_back(std::make_shared<FakeParagraph>());
    }
};

class FTDocumentTest : public ::testing::Test {
protected:
    // Built from the control's own background colour, from which the page-border shades are taken
    // at construction.
    ProbeDocument make() { return ProbeDocument(&control, control.BackgroundColor()); }

    FakeControl control;
};

std::shared_ptr<FTParagraphStyle> paragraphStyle(FakeControl& c, const QString& name, int64_t id)
{
    auto s = std::make_shared<FTParagraphStyle>(&c, name);
    s->setId(id);
    return s;
}

std::shared_ptr<FTCharacterStyle> characterStyle(FakeControl& c, const QString& name, int64_t id)
{
    auto s = std::make_shared<FTCharacterStyle>(&c, name);
    s->setId(id);
    return s;
}

// The positions come back in the list's order, so tests can check where a stop was inserted.
std::vector<double> positions(FTDocument& d)
{
    std::vector<double> v;
    for (const auto& stop : d.getDefaultTabStops())
        v.push_back(stop->getTabStop());
    return v;
}

} // namespace

TEST_F(FTDocumentTest, ANewDocumentHasTheDefaults)
{
    ProbeDocument d = make();
    // An empty document has no paragraph at index 0 and none at -1; both give null.
    EXPECT_EQ(d.getParagraphCount(), 0);
    EXPECT_EQ(d.getParagraph(0), nullptr);
    EXPECT_EQ(d.getParagraph(-1), nullptr);
    EXPECT_EQ(d.getNextAbsoluteIndex(), 0);
    EXPECT_EQ(d.anchorTag(), FTDocument::AnchorTag::AnchorNone);
    // The anchor enum's underlying value is 2.
    EXPECT_EQ(int64_t(d.anchorTag()), 2);
    // A paragraph index of -1 at both ends means there is no selection.
    EXPECT_EQ(d.start().paragraph, -1);
    EXPECT_EQ(d.end().paragraph, -1);
    EXPECT_DOUBLE_EQ(d.getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(d.getPageHeight(), 11);
    EXPECT_DOUBLE_EQ(d.getLeftMargin(), 1);
    EXPECT_DOUBLE_EQ(d.getRightMargin(), 1);
    EXPECT_DOUBLE_EQ(d.getTopMargin(), 1);
    EXPECT_DOUBLE_EQ(d.getBottomMargin(), 1);
    EXPECT_EQ(d.getPageSpace(), 10);
    EXPECT_EQ(d.getPageBackgroundColor(), Color::white());
    // 8.5 − 1 − 1 gives 6.5 inches wide, and 11 − 1 − 1 gives 9 high.
    EXPECT_DOUBLE_EQ(d.getMarginWidth(), 6.5);
    EXPECT_DOUBLE_EQ(d.getMarginHeight(), 9);
    // Margin widths are inches × 72: one inch is 72.
    EXPECT_DOUBLE_EQ(d.getLeftMarginWidth(), 72);
    EXPECT_DOUBLE_EQ(d.getBottomMarginWidth(), 72);
    // The document width is the margin width truncated toward zero: 6.5 gives 6, as -1.5 gives -1
    // below.
    EXPECT_EQ(d.getDocumentWidth(), 6);
    EXPECT_FALSE(d.hasDirtyParagraphs());
    EXPECT_FALSE(d.pagesDirty());
    EXPECT_TRUE(d.getDefaultTabStops().empty());
    EXPECT_EQ(d.DefaultTextColor(), Color::black());
    ASSERT_NE(d.getClippingPage(), nullptr);
}

TEST_F(FTDocumentTest, ConstructingWithoutAControlFails)
{
    // A null control is refused at construction.
    EXPECT_THROW(FTDocument(nullptr, Color::white()), NilObjectException);
}

TEST_F(FTDocumentTest, PageLengthsFollowTheControlsResolution)
{
    struct Case {
        double ppi;
        bool pageView;
        int64_t heightLength;
        double widthLength;
        double wholePpi;
    };
    const Case cases[] = {
        {72, true, 792, 612, 72},
        {109.7, true, 1206, 932.45, 109},
        // Nothing composed yet: normal view's tall page has no height.
        {72, false, 0, 612, 72},
    };
    for (const Case& c : cases) {
        control.monitorPixelsPerInch = c.ppi;
        control.pageView = c.pageView;
        ProbeDocument d = make();
        EXPECT_EQ(d.getPageHeightLength(), c.heightLength) << c.ppi;
        EXPECT_NEAR(d.getPageWidthLength(), c.widthLength, 1e-9) << c.ppi;
        EXPECT_DOUBLE_EQ(d.getMonitorPixelsPerInch(), c.wholePpi) << c.ppi;
    }
}

TEST_F(FTDocumentTest, NormalViewPageHeightComesFromTheComposedLength)
{
    ProbeDocument d = make();
    d.setNormalViewLength(2.5);
    // 180 is the normal-view length of 2.5 inches × 72.
    EXPECT_EQ(d.getPageHeightLength(), 180);
}

TEST_F(FTDocumentTest, MarginsAreStoredUncheckedAndTravelAsRecords)
{
    ProbeDocument d = make();
    d.append(2);
    // The fields are top, bottom, left, right: left reads 0.5, right 0.75 × 72 = 54, top 1 × 72 =
    // 72, bottom 1.25 × 72 = 90.
    d.setDisplayMargins({1, 1.25, 0.5, 0.75});
    EXPECT_EQ(d.getDisplayMargins(), (FTUtilities::DisplayMargins{1, 1.25, 0.5, 0.75}));
    EXPECT_DOUBLE_EQ(d.getLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(d.getRightMarginWidth(), 54);
    EXPECT_DOUBLE_EQ(d.getTopMarginWidth(), 72);
    EXPECT_DOUBLE_EQ(d.getBottomMarginWidth(), 90);
    // Changing margins marks no paragraph dirty, even with two paragraphs present.
    EXPECT_FALSE(d.hasDirtyParagraphs());

    d.setLeftMargin(5);
    d.setRightMargin(5);
    // 8.5 − 5 − 5 = -1.5: a margin width below zero is kept as it is.
    EXPECT_DOUBLE_EQ(d.getMarginWidth(), -1.5);
    EXPECT_EQ(d.getDocumentWidth(), -1);

    d.setDocumentMargins({5, 7});
    EXPECT_EQ(d.getDocumentMargins(), (FTUtilities::DocumentMargins{5, 7}));
    d.setPageWidth(6);
    d.setPageHeight(8);
    // The record follows the page width and height set after it.
    EXPECT_EQ(d.getDocumentMargins(), (FTUtilities::DocumentMargins{6, 8}));
}

TEST_F(FTDocumentTest, TheClippingPageFollowsViewModeAndScale)
{
    struct Case {
        bool pageView;
        double scale;
        int64_t displayWidth, displayHeight;
        int64_t width, height;
    };
    const Case cases[] = {
        {true, 1.0, 800, 600, 612, 792},
        {true, 0.5, 800, 600, 612, 792},   // shrunk while copying
        {true, 2.0, 800, 600, 1224, 1584}, // drawn at the zoomed size
        {false, 0.5, 800, 600, 1600, 1200},
        {false, 2.0, 800, 600, 800, 600},
        {false, 1.0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        control.pageView = c.pageView;
        control.displayScale = c.scale;
        control.displayWidth = c.displayWidth;
        control.displayHeight = c.displayHeight;
        ProbeDocument d = make();
        d.adjustClippingPage();
        ASSERT_NE(d.getClippingPage(), nullptr);
        EXPECT_EQ(d.getClippingPage()->width(), c.width) << c.pageView << " " << c.scale;
        EXPECT_EQ(d.getClippingPage()->height(), c.height) << c.pageView << " " << c.scale;
    }
}

TEST_F(FTDocumentTest, TheClippingPageIsReplacedOnlyWhenItsSizeChanges)
{
    control.pageView = true;
    ProbeDocument d = make();
    const std::shared_ptr<Picture> first = d.getClippingPage();
    d.adjustClippingPage();
    // With the size unchanged, the same picture object is kept.
    EXPECT_EQ(d.getClippingPage(), first);
    d.setPageSize(4, 5);
    EXPECT_NE(d.getClippingPage(), first);
    // The new page is 4 × 72 = 288 wide and 5 × 72 = 360 high.
    EXPECT_EQ(d.getClippingPage()->width(), 288);
    EXPECT_EQ(d.getClippingPage()->height(), 360);
}

TEST_F(FTDocumentTest, FindVisiblePageDividesByThePageStride)
{
    ProbeDocument d = make();
    EXPECT_EQ(d.findVisiblePage(5000), 0); // normal view has one page
    control.pageView = true;
    control.monitorPixelsPerInch = 100;
    d.setPageHeight(10); // 1000 pixels
    // The stride is the 1000-pixel page plus a page space of 10: 1009 is still page 0, 1010 starts
    // page 1, and -1010 gives -1.
    EXPECT_EQ(d.findVisiblePage(1009), 0);
    EXPECT_EQ(d.findVisiblePage(1010), 1);
    EXPECT_EQ(d.findVisiblePage(-1010), -1);
    d.setPageHeight(0);
    d.setPageSpace(0);
    // With height and space both 0, the position itself is returned.
    EXPECT_EQ(d.findVisiblePage(37), 37); // no stride: the position itself
}

TEST_F(FTDocumentTest, BorderShadesDeriveFromTheBackground)
{
    struct Case {
        uint32_t background;
        std::vector<uint32_t> shades;
    };
    const Case cases[] = {
        {0xA0ADCD, {0x181A1E, 0x31353D, 0x4A4F5B, 0x636A7A, 0x7C8498, 0x959FB7, 0xAEB9D5}},
        {0x000000, {0x040404, 0x090909, 0x0E0E0E, 0x131313, 0x181818, 0x1D1D1D, 0x222222}},
        // Components above 216 are held at 255 (without the clamp 255 + 39 wrapped round to 38).
        {0xFFD900, {0x1F1F04, 0x3F3F09, 0x5F5F0E, 0x7F7F13, 0x9F9F18, 0xBFBF1D, 0xDFDF22}},
    };
    for (const Case& c : cases) {
        ProbeDocument d = make();
        d.computeBorderColors(Color::fromRGB(c.background));
        for (int64_t i = 0; i < 7; ++i) {
            EXPECT_EQ(d.getPageBorderColor(i).rgb(), c.shades[size_t(i)]) << std::hex << c.background << " " << i;
            // All seven shades share an alpha of 172.
            EXPECT_EQ(d.getPageBorderColor(i).alpha(), 172);
        }
    }
    ProbeDocument d = make();
    // Equal to the first case's first shade, taken when the document was built.
    EXPECT_EQ(d.getPageBorderColor(0).rgb(), 0x181A1Eu); // from the control's background at construction
    // Only indexes 0 to 6 are valid; either side throws.
    EXPECT_THROW(d.getPageBorderColor(-1), OutOfBoundsException);
    EXPECT_THROW(d.getPageBorderColor(7), OutOfBoundsException);
}

TEST_F(FTDocumentTest, TheDefaultParagraphStyleComesFromTheControlsDefaults)
{
    control.defaultFont = QStringLiteral("Liberation Serif");
    control.defaultFontSize = 14;
    control.defaultTextColor = Color::fromRGB(0x112233);
    ProbeDocument d = make();
    const std::shared_ptr<FTParagraphStyle> s = d.getParagraphStyle(int64_t(0));
    ASSERT_NE(s, nullptr);
    // The built default style has id 0 and an empty name.
    EXPECT_EQ(s->getId(), 0);
    EXPECT_EQ(s->getStyleName(), QString());
    EXPECT_EQ(s->getFontName(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(s->getFontSize(), 14);
    EXPECT_EQ(s->getTextColor(), Color::fromRGB(0x112233));
    // Font, size, colour and an after-space of 0.15 are set and defined; alignment None and
    // spacing 1 are read back though they are not defined.
    EXPECT_DOUBLE_EQ(s->getAfterSpace(), 0.15);
    EXPECT_EQ(s->getAlignment(), FTParagraph::Alignment_Type::None);
    EXPECT_DOUBLE_EQ(s->getLineSpacing(), 1);
    EXPECT_TRUE(s->isFontNameDefined());
    EXPECT_TRUE(s->isFontSizeDefined());
    EXPECT_TRUE(s->isTextColorDefined());
    EXPECT_TRUE(s->isAfterSpaceDefined());
    EXPECT_FALSE(s->isBoldDefined());
    EXPECT_FALSE(s->isAlignmentDefined());
    EXPECT_FALSE(s->isLineSpacingDefined());
    EXPECT_FALSE(s->isBeforeSpaceDefined());
    EXPECT_FALSE(s->isBackgroundColorDefined());
}

TEST_F(FTDocumentTest, AHostsDefaultParagraphStyleIsTakenWithId0)
{
    control.hostParagraphStyle = paragraphStyle(control, QStringLiteral("Body"), 7);
    ProbeDocument d = make();
    EXPECT_EQ(d.getParagraphStyle(int64_t(0)), control.hostParagraphStyle);
    // The host's own object is used and given id 0 in place of its 7.
    EXPECT_EQ(control.hostParagraphStyle->getId(), 0);
    // "Body" is not in the table, so this lookup returns the host style only as the fallback.
    EXPECT_EQ(d.getParagraphStyle(QStringLiteral("Body")), control.hostParagraphStyle); // via the fallback
    EXPECT_FALSE(d.hasParagraphStyle(QStringLiteral("Body")));                          // not in the table
}

TEST_F(FTDocumentTest, ParagraphStylesAreKeyedByNameAndFallBackToTheDefault)
{
    ProbeDocument d = make();
    const auto fallback = d.getParagraphStyle(int64_t(0));
    const auto heading = paragraphStyle(control, QStringLiteral("Heading"), 4);
    const auto heading2 = paragraphStyle(control, QStringLiteral("Heading"), 5);
    const auto quote = paragraphStyle(control, QStringLiteral("Quote"), 5);
    d.addParagraphStyle(heading);
    d.addParagraphStyle(quote);
    EXPECT_EQ(d.getParagraphStyle(int64_t(4)), heading);
    EXPECT_EQ(d.getParagraphStyle(QStringLiteral("Quote")), quote);
    // With no exact match, the name lookup gives the default.
    EXPECT_EQ(d.getParagraphStyle(QStringLiteral("heading")), fallback); // names compare exactly
    EXPECT_EQ(d.getParagraphStyle(int64_t(99)), fallback);
    EXPECT_EQ(d.getParagraphStyle(int64_t(0)), fallback);
    // A second style of an existing name replaces the first in place, so it is now the first with id 5.
    d.addParagraphStyle(heading2);
    EXPECT_EQ(d.getParagraphStyles()->count(), 2u);
    EXPECT_EQ(d.getParagraphStyle(QStringLiteral("Heading")), heading2);
    EXPECT_EQ(d.getParagraphStyle(int64_t(5)), heading2);
    // After the replacement no style has id 4, so that lookup falls back.
    EXPECT_EQ(d.getParagraphStyle(int64_t(4)), fallback);
    EXPECT_TRUE(d.hasParagraphStyle(QStringLiteral("Quote")));
    // Clearing empties the table; the default still answers every lookup.
    d.clearParagraphStyles();
    EXPECT_FALSE(d.hasParagraphStyle(QStringLiteral("Quote")));
    EXPECT_EQ(d.getParagraphStyle(QStringLiteral("Quote")), fallback);

    auto shared = std::make_shared<FTDocument::ParagraphStyleTable>();
    d.setParagraphStyles(shared);
    d.addParagraphStyle(quote);
    EXPECT_EQ(shared->value(QStringLiteral("Quote")), quote); // the table is shared, not copied

    const auto other = paragraphStyle(control, QStringLiteral("Other"), 9);
    d.setDefaultParagraphStyle(other);
    // The style set here becomes the fallback for names not found.
    EXPECT_EQ(d.getParagraphStyle(QStringLiteral("Missing")), other);
}

TEST_F(FTDocumentTest, CharacterStylesAreKeyedByIdAndScannedByName)
{
    ProbeDocument d = make();
    const auto a = characterStyle(control, QStringLiteral("Emphasis"), 3);
    const auto b = characterStyle(control, QStringLiteral("Emphasis"), 8);
    const auto a2 = characterStyle(control, QStringLiteral("Strong"), 3);
    d.addCharacterStyle(a);
    d.addCharacterStyle(b);
    EXPECT_EQ(d.getCharacterStyle(int64_t(3)), a);
    // An unknown id gives null; character styles have no fallback.
    EXPECT_EQ(d.getCharacterStyle(int64_t(4)), nullptr);
    // Both styles carry this name; the name lookup returns the first in the table's order.
    EXPECT_EQ(d.getCharacterStyle(QStringLiteral("Emphasis")), a); // the first in the table's order
    EXPECT_EQ(d.getCharacterStyle(QStringLiteral("Missing")), nullptr);
    EXPECT_TRUE(d.hasCharacterStyle(QStringLiteral("Emphasis")));
    // Same id: replaced in place.
    d.addCharacterStyle(a2);
    EXPECT_EQ(d.getCharacterStyles()->count(), 2u);
    EXPECT_EQ(d.getCharacterStyle(int64_t(3)), a2);
    // a2 took a's place, so b is now the only "Emphasis".
    EXPECT_EQ(d.getCharacterStyle(QStringLiteral("Emphasis")), b);
    d.clearCharacterStyles();
    EXPECT_EQ(d.getCharacterStyle(int64_t(8)), nullptr);
    EXPECT_FALSE(d.hasCharacterStyle(QStringLiteral("Emphasis")));
    // A null style throws rather than being stored.
    EXPECT_THROW(d.addCharacterStyle(nullptr), NilObjectException);
}

TEST_F(FTDocumentTest, AddDefaultTabStopInsertsBetweenItsNeighbours)
{
    struct Case {
        double position;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {0.75, {0.5, 0.75, 1.0, 1.5}},
        {0.25, {0.5, 1.0, 1.5, 0.25}}, // before the first: appended, out of order
        {1.0, {0.5, 1.0, 1.0, 1.5}},   // right after 0.5, before the existing 1.0
        {2.0, {0.5, 1.0, 1.5, 2.0}},
    };
    for (const Case& c : cases) {
        ProbeDocument d = make();
        for (double p : {0.5, 1.0, 1.5})
            d.addDefaultTabStop(1, p);
        d.addDefaultTabStop(1, c.position);
        EXPECT_EQ(positions(d), c.expected) << c.position;
    }
    ProbeDocument d = make();
    d.addDefaultTabStop(2, 0.75);
    ASSERT_EQ(d.getDefaultTabStops().size(), 1u);
    const auto& stop = d.getDefaultTabStops().front();
    // Stops added this way are marked default, keep the given type 2, and have no leader.
    EXPECT_TRUE(stop->isDefault);
    EXPECT_EQ(stop->getTabType(), 2);
    EXPECT_EQ(stop->GetTabLeader(), FTTab::Tab_Leader_Type::None);
}

TEST_F(FTDocumentTest, TheDirtySetHoldsIndexesOfTheParagraphList)
{
    ProbeDocument d = make();
    d.append(4);
    d.setDirtyParagraph(-1);
    // For four paragraphs, -1 and 4 are both ignored.
    d.setDirtyParagraph(4); // the count: outside the list
    EXPECT_FALSE(d.hasDirtyParagraphs());
    d.setDirtyParagraph(3);
    d.setDirtyParagraph(0);
    // Adding 0 twice stores it once.
    d.setDirtyParagraph(0);
    // Added as 3 then 0, the indexes come back sorted.
    EXPECT_EQ(d.getDirtyIndexes(), (std::vector<int64_t>{0, 3}));
    d.setCleanParagraph(3);
    // Cleaning 2, which was never dirty, has no effect.
    d.setCleanParagraph(2);
    EXPECT_EQ(d.getDirtyIndexes(), (std::vector<int64_t>{0}));
    d.clearDirtyParagraphs();
    EXPECT_FALSE(d.hasDirtyParagraphs());
    d.markAllPagesDirty();
    // The all-pages flag is separate from the paragraph set.
    EXPECT_TRUE(d.pagesDirty());
}

TEST_F(FTDocumentTest, ParagraphNeighboursAreNoneAtTheEnds)
{
    ProbeDocument d = make();
    d.append(3);
    EXPECT_EQ(d.getParagraphCount(), 3);
    // The next absolute index equals the count of paragraphs appended.
    EXPECT_EQ(d.getNextAbsoluteIndex(), 3);
    EXPECT_EQ(d.getNextParagraph(0), d.getParagraph(1));
    EXPECT_EQ(d.getPreviousParagraph(2), d.getParagraph(1));
    EXPECT_EQ(d.getNextParagraph(2), nullptr);
    // At either end a neighbour lookup gives null rather than throwing.
    EXPECT_EQ(d.getPreviousParagraph(0), nullptr);
}

TEST_F(FTDocumentTest, MovingToAnotherControlKeepsTheContent)
{
    ProbeDocument d = make();
    d.append(1);
    FakeControl other;
    d.setParentControl(&other);
    EXPECT_EQ(d.parentControl, &other);
    // The paragraphs stay after the control is swapped.
    EXPECT_EQ(d.getParagraphCount(), 1);
}
