// Tests of the control's design values, its open and close sequences, its default text settings and the
// exceptions that escape from its hooks.
#include "ControlFixture.h"
#include "VUVUndoManager.h"

#include "FTInsertionPoint.h"
#include "FTInsertionPointTimer.h"
#include "FTUpdateTimer.h"

#include <QRegularExpression>

namespace {

using FormattedTextTest = ControlFixture;

// Checks the values a bare FormattedText holds before Open: no document, display picture or
// initialization yet, page view on an 8.5 by 11 page with zero margins, and an empty default font
// with size 0, the value the setters below never keep.
TEST_F(FormattedTextTest, ClassDefaultsBeforeOpen)
{
    FormattedText c;
    EXPECT_EQ(c.Mode, FormattedText::Display_Mode::PageView);
    EXPECT_EQ(c.DisplayAlignment, FormattedText::Display_Alignment::Left);
    EXPECT_DOUBLE_EQ(c.PageWidth, 8.5);
    EXPECT_DOUBLE_EQ(c.PageHeight, 11.0);
    for (double m : {c.LeftMargin, c.RightMargin, c.TopMargin, c.BottomMargin})
        EXPECT_DOUBLE_EQ(m, 0.0);
    EXPECT_DOUBLE_EQ(c.EditViewMargin, 0.06);
    EXPECT_DOUBLE_EQ(c.EditViewPrintMargin, 0.0);
    EXPECT_EQ(c.BackgroundColor().rgb(), 0xA0ADCDu);
    EXPECT_EQ(c.BorderColor.rgb(), 0xA0A0A0u);
    EXPECT_EQ(c.CornerColor.rgb(), 0xFFFFFFu);
    EXPECT_EQ(c.InvisiblesColor().rgb(), 0x526AFFu);
    EXPECT_EQ(c.MarginGuideColor().rgb(), 0xCACACAu);
    EXPECT_EQ(c.CaretColor().rgb(), 0x000000u);
    EXPECT_EQ(c.DefaultTextColor().rgb(), 0x000000u);
    EXPECT_EQ(c.defaultHyperLinkColor().rgb(), 0x0000FFu);
    EXPECT_EQ(c.defaultHyperLinkColorRollover().rgb(), 0xFF0000u);
    EXPECT_EQ(c.defaultHyperLinkColorVisited().rgb(), 0x800080u);
    EXPECT_EQ(c.defaultHyperLinkColorDisabled().rgb(), 0xCCCCCCu);
    EXPECT_DOUBLE_EQ(c.DefaultTabStop(), 0.5);
    EXPECT_EQ(c.DefaultFont(), QString());
    EXPECT_EQ(c.DefaultFontSize(), 0);
    EXPECT_EQ(c.UndoLimit, 128);
    EXPECT_FALSE(c.AllowPictures());
    EXPECT_TRUE(c.DragAndDrop);
    EXPECT_TRUE(c.UsePageShadow());
    EXPECT_TRUE(c.WordParagraphBackground());
    EXPECT_TRUE(c.DrawControlBorder);
    EXPECT_TRUE(c.AllowBackgroundUpdates());
    EXPECT_FALSE(c.ReadOnly());
    EXPECT_FALSE(c.ShowMarginGuides());
    EXPECT_FALSE(c.ShowInvisibles());
    EXPECT_FALSE(c.ShowPilcrows());
    EXPECT_FALSE(c.SpellCheckWhileTyping());
    EXPECT_FALSE(c.HScrollbarAutoHide);
    EXPECT_FALSE(c.VScrollbarAutoHide);
    EXPECT_DOUBLE_EQ(c.getScale(), 1.0);
    EXPECT_DOUBLE_EQ(c.ContextScaleFactor(), 1.0);
    EXPECT_DOUBLE_EQ(c.GetMonitorPixelsPerInch(), 72.0); // as a screen of scale 1 until prepared
    EXPECT_FALSE(c.isInitialized());
    EXPECT_EQ(c.getDoc(), nullptr);
    EXPECT_EQ(c.getDisplayPicture(), nullptr);
    // The input method attribute is already set on construction, so input methods can deliver text
    // to the widget as soon as it has focus.
    EXPECT_TRUE(c.testAttribute(Qt::WA_InputMethodEnabled));
}

// Open is called directly rather than by showing the window, so that a later show can be checked
// not to open a second time: the opened counter must stay at 1.
TEST_F(FormattedTextTest, OpenLeavesOneEmptyParagraphWithTheCaretAtTheStart)
{
    TestControl& c = make();
    // After this call the document, the display picture and the undo manager must all exist, and
    // the caret sits at paragraph 0, offset 0.
    c.Event_Open();
    ASSERT_NE(c.getDoc(), nullptr);
    EXPECT_TRUE(c.isInitialized());
    EXPECT_EQ(c.getDoc()->getParagraphCount(), 1);
    EXPECT_EQ(c.getDoc()->getParagraph(0)->getLength(), 0);
    const FTInsertionOffset caret = c.getDoc()->getInsertionOffset();
    EXPECT_EQ(caret.paragraph, 0);
    EXPECT_EQ(caret.offset, 0);
    EXPECT_EQ(c.opened, 1);
    ASSERT_NE(c.getDisplayPicture(), nullptr);
    // The class default opens in page view on the design page with the design margins.
    EXPECT_TRUE(c.isPageViewMode());
    EXPECT_DOUBLE_EQ(c.getDoc()->getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(c.getDoc()->getPageHeight(), 11.0);
    EXPECT_DOUBLE_EQ(c.getDoc()->getLeftMargin(), 0.0);
    EXPECT_DOUBLE_EQ(c.getDoc()->getBottomMargin(), 0.0);
    // Open is not repeated when the control is shown afterwards.
    window.show();
    EXPECT_EQ(c.opened, 1);
    // Undo starts with nothing to undo or redo.
    ASSERT_NE(c.getUndoManager(), nullptr);
    EXPECT_FALSE(c.getUndoManager()->isUndoable());
    EXPECT_FALSE(c.getUndoManager()->isRedoable());
}

// Showing the window alone, without a call to Event_Open, opens the control exactly once.
TEST_F(FormattedTextTest, ShowingTheControlOpensIt)
{
    TestControl& c = make();
    window.show();
    EXPECT_TRUE(c.isInitialized());
    EXPECT_EQ(c.opened, 1);
}

// A document placed in hostDocument before Open becomes the control's document instead of a new
// one, and Open leaves it with a single paragraph of length 0.
TEST_F(FormattedTextTest, AHostDocumentIsKeptAndLeftWithOneEmptyParagraph)
{
    TestControl& c = make();
    auto host = std::make_shared<TestDocument>(&c, c.BackgroundColor());
    c.hostDocument = host;
    c.Event_Open();
    EXPECT_EQ(c.getDoc(), host.get());
    EXPECT_EQ(host->getParagraphCount(), 1);
    EXPECT_EQ(host->getParagraph(0)->getLength(), 0);
}

// The host document supplies its own spell and data timers, so their periods are read from the
// host alongside the control's update and caret timers.
TEST_F(FormattedTextTest, TimerPeriods)
{
    TestControl& c = make();
    auto host = std::make_shared<TestDocument>(&c, c.BackgroundColor());
    c.hostDocument = host;
    c.Event_Open();
    ASSERT_NE(c.getUpdateTimer(), nullptr);
    ASSERT_NE(c.getInsertionPointTimer(), nullptr);
    EXPECT_EQ(c.getUpdateTimer()->period(), 55);
    EXPECT_EQ(c.getInsertionPointTimer()->period(), 333);
    EXPECT_EQ(host->spellTimer()->period(), 40);
    EXPECT_EQ(host->dataTimer()->period(), 25);
    // Open starts none of them; the focus starts the caret and update timers.
    EXPECT_EQ(c.getUpdateTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(c.getInsertionPointTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(host->spellTimer()->mode(), Timer::Mode::Off);
    // Focus switches the update and caret timers to repeating mode; losing focus turns both off
    // again, so an unfocused control runs neither, and the spell timer is not started by focus at
    // all.
    c.callGotFocus();
    EXPECT_EQ(c.getUpdateTimer()->mode(), Timer::Mode::Multiple);
    EXPECT_EQ(c.getInsertionPointTimer()->mode(), Timer::Mode::Multiple);
    c.callLostFocus();
    EXPECT_EQ(c.getUpdateTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(c.getInsertionPointTimer()->mode(), Timer::Mode::Off);
}

// Close releases the document, the picture and both timers; it is counted only when there was
// something to close.
TEST_F(FormattedTextTest, CloseReleasesEverythingAndIsHarmlessTwiceOrBeforeOpen)
{
    TestControl& c = make();
    // Before Open there is nothing to release, so the closed counter stays at 0.
    c.Event_Close(); // before Open: nothing happens
    EXPECT_EQ(c.closed, 0);
    c.Event_Open();
    c.Event_Close();
    EXPECT_EQ(c.closed, 1);
    EXPECT_EQ(c.getDoc(), nullptr);
    EXPECT_EQ(c.getDisplayPicture(), nullptr);
    EXPECT_EQ(c.getUpdateTimer(), nullptr);
    EXPECT_EQ(c.getInsertionPointTimer(), nullptr);
    // A second Close finds nothing open, so the counter stays at 1 and the failures list stays
    // empty.
    c.Event_Close();
    EXPECT_EQ(c.closed, 1);
    EXPECT_TRUE(failures.empty());
}

// checkFontName trims surrounding whitespace and maps empty names and the system font names, in
// any letter case, to Arial; only whole names match, so "Systems" passes through unchanged.
TEST_F(FormattedTextTest, CheckFontName)
{
    FormattedText c;
    const std::vector<std::pair<QString, QString>> cases = {
        {"", "Arial"},
        {"   ", "Arial"},
        {"\t\n", "Arial"},
        {"System", "Arial"},
        {"system", "Arial"},
        {" SMALLSYSTEM ", "Arial"},
        {"SmallSystem", "Arial"},
        {"  Times New Roman ", "Times New Roman"},
        {"Systems", "Systems"},
        {"Helvetica", "Helvetica"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(c.checkFontName(in), out) << in.toStdString();
    // setDefaultFont applies the same cleaning, so " system " is stored as Arial and " Courier "
    // as Courier.
    c.setDefaultFont(QStringLiteral(" system "));
    EXPECT_EQ(c.DefaultFont(), QStringLiteral("Arial"));
    c.setDefaultFont(QStringLiteral(" Courier "));
    EXPECT_EQ(c.DefaultFont(), QStringLiteral("Courier"));
}

// Sizes and tab stops of zero or less fall back to 12 and 0.5; any positive value, 1 and 2000
// included, is kept exactly as given.
TEST_F(FormattedTextTest, DefaultSizeAndTabStopReplaceValuesOfZeroOrLess)
{
    FormattedText c;
    const std::vector<std::pair<int64_t, int64_t>> sizes = {{0, 12}, {-5, 12}, {1, 1}, {2000, 2000}};
    for (const auto& [in, out] : sizes) {
        c.setDefaultFontSize(in);
        EXPECT_EQ(c.DefaultFontSize(), out) << in;
    }
    const std::vector<std::pair<double, double>> stops = {{0.0, 0.5}, {-1.0, 0.5}, {0.25, 0.25}};
    for (const auto& [in, out] : stops) {
        c.setDefaultTabStop(in);
        EXPECT_DOUBLE_EQ(c.DefaultTabStop(), out) << in;
    }
}

// A tab stop of 0 falls back to 0.5, and the document's default stops are rebuilt at its
// multiples: 0.5, then 1.0.
TEST_F(FormattedTextTest, DefaultTabStopRebuildsTheDocumentsStops)
{
    TestControl& c = make();
    open(c);
    c.setDefaultTabStop(0);
    const auto& stops = c.getDoc()->getDefaultTabStops();
    ASSERT_GE(stops.size(), 2u);
    EXPECT_DOUBLE_EQ(stops[0]->getTabStop(), 0.5);
    EXPECT_DOUBLE_EQ(stops[1]->getTabStop(), 1.0);
}

// With no key strokes and no updates both averages would have a count of zero; the expected text
// shows they read as 0 with nine decimals rather than NaN.
TEST_F(FormattedTextTest, OptimizationDataOfAFreshControlReadsZeroNotNaN)
{
    TestControl c;
    const QString data = c.getOptimizationData();
    EXPECT_EQ(data, QStringLiteral("Key strokes = 0 Total time = 0.000000000 Average Time = 0.000000000\n"
                                   "Updates = 0 Total time = 0.000000000 Average Time = 0.000000000\n"));
    EXPECT_FALSE(data.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

TEST_F(FormattedTextTest, OptimizationDataFormatsSecondsWithNineDecimals)
{
    TestControl& c = make();
    c.keyStrokesTotal = 4;
    // Worked example: 3000000 microseconds prints as 3.000000000 seconds, and over 4 strokes the
    // average is 0.750000000.
    c.keyTimeTotal = 3000000; // microseconds
    const QString first = c.getOptimizationData().section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(first, QStringLiteral("Key strokes = 4 Total time = 3.000000000 Average Time = 0.750000000"));
    // Every immediate update is counted.
    open(c);
    const int64_t before = c.updateCallsTotal;
    // An immediate update adds one to updateCallsTotal; its timing line is matched by pattern
    // only, since the elapsed time varies from run to run.
    c.update(false, false);
    EXPECT_EQ(c.updateCallsTotal, before + 1);
    const QString second = c.getOptimizationData().section(QLatin1Char('\n'), 1, 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Updates = \\d+ Total time = \\d+\\.\\d{9} Average Time = \\d+\\.\\d{9}$"))
                    .match(second)
                    .hasMatch())
        << second.toStdString();
    // clearKeyStrokeTiming resets only the key stroke count and time; the update count keeps its
    // earlier value.
    c.clearKeyStrokeTiming();
    EXPECT_EQ(c.keyStrokesTotal, 0);
    EXPECT_EQ(c.keyTimeTotal, 0);
    EXPECT_EQ(c.updateCallsTotal, before + 1);
}

// Refresh must compose and draw the same way whether erase is false or true.
TEST_F(FormattedTextTest, RefreshComposesAndDrawsWhateverItsArgument)
{
    TestControl& c = make();
    open(c);
    for (bool erase : {false, true}) {
        // Marking both the paragraph and the document dirty gives Refresh work to do, so
        // hasDirtyParagraphs turning false shows that it composed, and one more predisplay draw
        // shows that it drew.
        c.getDoc()->getParagraph(0)->makeDirty();
        c.getDoc()->setDirtyParagraph(0);
        const int draws = c.preDisplayDraws;
        c.Refresh(erase);
        EXPECT_FALSE(c.getDoc()->hasDirtyParagraphs()) << erase;
        EXPECT_EQ(c.preDisplayDraws, draws + 1) << erase;
    }
}

} // namespace
