// Tests of the paragraph object and its attributes: construction, copies, comparison, caches, named styles.
#include "FTParagraph.h"

#include "FTParagraphTestFixture.h"
#include "FTTabStop.h"
#include "FTUtilities.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

using Alignment = FTParagraph::Alignment_Type;

namespace {

// kGrey is used as a style's background colour, kRed as a paragraph's own value that should win
// over it.
const Color kGrey = Color::fromRGB(0xDDDDDD);
const Color kRed = Color::fromRGB(0xFF0000);

// A named paragraph style added to the document.
std::shared_ptr<FTParagraphStyle> addStyle(ParagraphEnv& env, int64_t id, const QString& name)
{
    // The style is given an id and added to the document, so paragraphs can refer to it by that
    // number.
    auto style = std::make_shared<FTParagraphStyle>(&env.control, name);
    style->setId(id);
    env.document->addParagraphStyle(style);
    return style;
}

} // namespace

TEST(FTParagraph, NewParagraphHoldsOneEmptyOwnedRunAndIsDirty)
{
    ParagraphEnv env;
    // The explicit int64_t picks the style-id constructor; a bare 0 could also convert to the
    // FTParagraph pointer that the other constructor takes.
    FTParagraph a(&env.control, 3, int64_t(0));
    // This constructor continues the paragraph it is given, as the style test below shows.
    FTParagraph b(&env.control, 4, &a);
    for (FTParagraph* p : {&a, &b}) {
        ASSERT_EQ(p->getItemCount(), 1);
        // A new paragraph holds a single empty run of size 12.
        EXPECT_EQ(ParagraphEnv::describe(*p), "@12");
        // The run's back-pointer must name the paragraph that holds it.
        EXPECT_EQ(p->getItem(0)->getParagraph(), p);
        EXPECT_EQ(p->getLength(), 0);
        EXPECT_TRUE(p->dirty);
        EXPECT_TRUE(p->positionsChanged);
        EXPECT_EQ(p->getAlignment(), Alignment::Left);
        EXPECT_DOUBLE_EQ(p->getLineSpacing(), 1.0);
    }
    EXPECT_EQ(a.getAbsoluteIndex(), 3);
    // Paragraphs and items draw their ids apart, so no two paragraphs, no two first runs and no
    // run and its paragraph share one.
    EXPECT_NE(a.getId(), b.getId());
    EXPECT_NE(a.getItem(0)->getId(), b.getItem(0)->getId());
    EXPECT_NE(a.getItem(0)->getId(), a.getId());
    // The document's default style defines a space after of 0.15 in.
    EXPECT_DOUBLE_EQ(a.getAfterParagraphSpace(), 0.15);
}

TEST(FTParagraph, ConstructorsFailWithoutControlOrPrevious)
{
    ParagraphEnv env;
    // The cast picks the previous-paragraph constructor, so a null previous paragraph is tested
    // and not a style id.
    EXPECT_THROW(FTParagraph(nullptr, 0, int64_t(0)), NilObjectException);
    EXPECT_THROW(FTParagraph(&env.control, 0, static_cast<FTParagraph*>(nullptr)), NilObjectException);
}

TEST(FTParagraph, NewParagraphInAStyleTakesItsLookAndAttributes)
{
    ParagraphEnv env;
    auto style = addStyle(env, 5, QStringLiteral("Heading"));
    style->setFontSize(30);
    style->setAlignment(Alignment::Center);
    style->setLeftMargin(0.5);
    style->setBeforeSpace(0.25);

    // Built from style id 5, the paragraph takes the style's font size for its run along with its
    // alignment and spacing.
    FTParagraph p(&env.control, 0, int64_t(5));
    EXPECT_EQ(ParagraphEnv::describe(p), "@30");
    EXPECT_EQ(p.getParagraphStyle(), 5);
    EXPECT_EQ(p.getAlignment(), Alignment::Center);
    EXPECT_DOUBLE_EQ(p.getLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(p.getBeforeParagraphSpace(), 0.25);

    // A paragraph after it continues it: style look, attributes and tab stops.
    p.setRightMargin(1.5);
    p.tabStops.push_back(std::make_shared<FTTabStop>(&env.control, 2, 1.25, false, FTTab::Tab_Leader_Type::Dots));
    FTParagraph next(&env.control, 1, &p);
    EXPECT_EQ(ParagraphEnv::describe(next), "@30");
    EXPECT_EQ(next.getParagraphAttributes(), p.getParagraphAttributes());
    ASSERT_EQ(next.tabStops.size(), 1u);
    // The continued paragraph gets its own tab stop object with the same stop value, so changing
    // one leaves the other alone.
    EXPECT_NE(next.tabStops[0], p.tabStops[0]);
    EXPECT_DOUBLE_EQ(next.tabStops[0]->getTabStop(), 1.25);
}

TEST(FTParagraph, AttributeSettersClampWhereTheyShould)
{
    ParagraphEnv env;
    struct Case {
        const char* name;
        // Pointers to members let one loop drive each setter and its getter in turn.
        void (FTParagraph::*set)(double);
        double (FTParagraph::*get)();
        double value;
        double stored;
    };
    // Line spacing of 0 or below is stored as 1, and negative margins as 0. First indent and
    // before-space keep negative values, and after-space keeps 2.
    const Case cases[] = {
        {"line spacing 0", &FTParagraph::setLineSpacing, &FTParagraph::getLineSpacing, 0, 1},
        {"line spacing -2", &FTParagraph::setLineSpacing, &FTParagraph::getLineSpacing, -2, 1},
        {"line spacing 0.5", &FTParagraph::setLineSpacing, &FTParagraph::getLineSpacing, 0.5, 0.5},
        {"left margin -0.25", &FTParagraph::setLeftMargin, &FTParagraph::getLeftMargin, -0.25, 0},
        {"right margin -1", &FTParagraph::setRightMargin, &FTParagraph::getRightMargin, -1, 0},
        {"first indent -0.25", &FTParagraph::setFirstIndent, &FTParagraph::getFirstIndent, -0.25, -0.25},
        {"before space -1", &FTParagraph::setBeforeSpace, &FTParagraph::getBeforeParagraphSpace, -1, -1},
        {"after space 2", &FTParagraph::setAfterSpace, &FTParagraph::getAfterParagraphSpace, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = env.make("ab@12");
        // Set to 99 so that finding -1 afterwards proves the setter emptied the wrap-width cache.
        p->wrapWidthCache = 99;
        (p.get()->*c.set)(c.value);
        EXPECT_DOUBLE_EQ((p.get()->*c.get)(), c.stored);
        EXPECT_TRUE(p->dirty);
        EXPECT_EQ(p->wrapWidthCache, -1);
    }

    auto p = env.make("ab@12");
    // A value outside the named alignments is stored unchanged.
    p->setAlignment(Alignment(7));
    EXPECT_EQ(int64_t(p->getAlignment()), 7);
    // Background colour and page break are set after clearing dirty, and neither setter sets it
    // again.
    p->dirty = false;
    p->setBackgroundColor(kRed);
    p->setPageBreak(true);
    EXPECT_FALSE(p->dirty);
    EXPECT_TRUE(p->getPageBreak());
    // With no argument the background colour is reset to white.
    p->setBackgroundColor();
    EXPECT_EQ(p->getParagraphAttributes().backgroundColor, Color::white());
}

TEST(FTParagraph, MarginsInSingleViewDoNotMarkDirty)
{
    ParagraphEnv env;
    // In single view a margin change still empties the wrap-width cache, but it leaves dirty
    // unset.
    env.control.singleView = true;
    auto p = env.make("ab@12");
    p->wrapWidthCache = 99;
    p->setRightMargin(1);
    EXPECT_DOUBLE_EQ(p->getRightMargin(), 1);
    EXPECT_EQ(p->wrapWidthCache, -1);
    EXPECT_FALSE(p->dirty);
}

TEST(FTParagraph, VerifyAttributesRepairsMarginsThatLeaveNoRoom)
{
    ParagraphEnv env;
    // Page width 8 with 1 in margins leaves 6 in, the room each left plus right margin pair is
    // measured against.
    env.document->setPageSize(8, 11); // 1 in margins leave 6 in
    ASSERT_DOUBLE_EQ(env.document->getMarginWidth(), 6);
    struct Case {
        Alignment alignment;
        double left, right, expectLeft, expectRight;
    };
    // When left plus right reaches 6: Left keeps the left margin and drops the right, Right the
    // reverse, while Center and None drop both. Left 7/0 still fails with the left margin alone,
    // so it is cleared too. Right 3/3 sums exactly 6 and is repaired, so the sum must stay below
    // the room.
    const Case cases[] = {
        {Alignment::Left, 4, 3, 4, 0},   {Alignment::Center, 4, 3, 0, 0}, {Alignment::Right, 4, 3, 0, 3},
        {Alignment::Left, 7, 0, 0, 0},   {Alignment::Left, 2, 3, 2, 3},   {Alignment::None, 4, 3, 0, 0},
        {Alignment::Right, 3, 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.alignment) << " " << c.left << "/" << c.right);
        auto p = env.make("ab@12");
        // The record is edited and set back whole, so the margins go in without the setters'
        // clamping.
        auto a = p->getParagraphAttributes();
        a.alignment = c.alignment;
        a.leftMargin = c.left;
        a.rightMargin = c.right;
        p->setParagraphAttributes(a);
        p->wrapWidthCache = 99;
        p->verifyAttibutes();
        EXPECT_DOUBLE_EQ(p->getLeftMargin(), c.expectLeft);
        EXPECT_DOUBLE_EQ(p->getRightMargin(), c.expectRight);
        // Repairing margins does not mark the paragraph dirty.
        EXPECT_FALSE(p->dirty);
        // The caches are emptied unless the paragraph fitted and nothing changed.
        EXPECT_EQ(p->wrapWidthCache, c.left + c.right < 6 ? 99 : -1);
    }
}

TEST(FTParagraph, AlignmentFromStoredValue)
{
    // Only 1, 2 and 3 name Left, Center and Right; 0, 4 and negatives all give None.
    const std::pair<int64_t, Alignment> cases[] = {{1, Alignment::Left},  {2, Alignment::Center},
                                                  {3, Alignment::Right}, {0, Alignment::None},
                                                  {4, Alignment::None},  {-1, Alignment::None}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FTParagraph::GetAlignmentFromValue(value), expected) << value;
}

TEST(FTParagraph, BackgroundColourResolvesWithTheStyle)
{
    ParagraphEnv env;
    auto grey = addStyle(env, 5, QStringLiteral("Grey"));
    grey->setBackgroundColor(kGrey);
    addStyle(env, 6, QStringLiteral("Plain"));
    struct Case {
        int64_t style;
        Color own, shown;
    };
    // With style 5 giving grey, an own colour of white shows the style's grey while grey or red
    // show as set; style 6 sets no background, so white stays white.
    const Case cases[] = {
        {5, Color::white(), kGrey}, {5, kGrey, kGrey}, {5, kRed, kRed}, {6, Color::white(), Color::white()},
        {6, kRed, kRed},
    };
    for (const Case& c : cases) {
        auto p = env.make("ab@12");
        auto a = p->getParagraphAttributes();
        a.paragraphStyle = c.style;
        a.backgroundColor = c.own;
        p->setParagraphAttributes(a);
        EXPECT_EQ(p->getBackgroundColor(), c.shown) << c.style << " " << c.own.rgb();
    }
}

TEST(FTParagraph, ParagraphStyleSetsIndentsAlignmentAndSpacing)
{
    ParagraphEnv env;
    auto style = addStyle(env, 5, QStringLiteral("Body"));
    style->setFontSize(20);
    style->setBeforeSpace(0.3);
    style->setLineSpacing(2);

    // The runs are size 10 and the attributes hold values that the style does not set, so the
    // change can be seen to reset them.
    auto p = env.make("ab@10 TAB cd@10");
    auto a = p->getParagraphAttributes();
    a.leftMargin = 1;
    a.firstIndent = 0.5;
    a.alignment = Alignment::Right;
    p->setParagraphAttributes(a);

    // Without the flag the runs keep their size 10, while margin, indent and alignment go back to
    // defaults because the style does not define them.
    p->setParagraphStyle(5, false);
    EXPECT_EQ(p->getParagraphStyle(), 5);
    EXPECT_EQ(ParagraphEnv::describe(*p), "ab@10 TAB cd@10");
    EXPECT_EQ(p->getAlignment(), Alignment::Left); // not defined by the style
    EXPECT_DOUBLE_EQ(p->getLeftMargin(), 0);
    EXPECT_DOUBLE_EQ(p->getFirstIndent(), 0);
    EXPECT_DOUBLE_EQ(p->getBeforeParagraphSpace(), 0.3);
    EXPECT_DOUBLE_EQ(p->getLineSpacing(), 2);
    EXPECT_TRUE(p->dirty);

    // With the flag the style's font size of 20 is also pushed onto each run.
    p->setParagraphStyle(5, true);
    EXPECT_EQ(ParagraphEnv::describe(*p), "ab@20 TAB cd@20");

    // An unknown id is stored; the document's default style stands in for it.
    p->setParagraphStyle(99, false);
    EXPECT_EQ(p->getParagraphStyle(), 99);
    EXPECT_DOUBLE_EQ(p->getAfterParagraphSpace(), 0.15);
    EXPECT_DOUBLE_EQ(p->getLineSpacing(), 1);
}

TEST(FTParagraph, CopyParagraphStyleTakesTheWholeRecordAndSeparateTabStops)
{
    ParagraphEnv env;
    addStyle(env, 5, QStringLiteral("Body"));
    auto source = env.make("ab@12");
    auto a = source->getParagraphAttributes();
    a.paragraphStyle = 5;
    a.leftMargin = 0.75;
    a.alignment = Alignment::Right;
    a.backgroundColor = kRed;
    a.pageBreak = true;
    source->setParagraphAttributes(a);
    // A tab stop on the source checks that copying makes new tab stop objects.
    source->tabStops.push_back(std::make_shared<FTTabStop>(&env.control, 3, 2.0, false, FTTab::Tab_Leader_Type::None));

    auto target = env.make("cd@12");
    target->copyParagraphStyle(source.get(), true);
    // The target's whole attribute record, page break and background included, must equal the
    // source's.
    EXPECT_EQ(target->getParagraphAttributes(), a);
    ASSERT_EQ(target->tabStops.size(), 1u);
    EXPECT_NE(target->tabStops[0], source->tabStops[0]);
    EXPECT_EQ(target->tabStops[0]->getTabType(), 3);
    // A null source throws.
    EXPECT_THROW(target->copyParagraphStyle(nullptr, false), NilObjectException);
}

TEST(FTParagraph, UpdateSettingsTakesEveryValueDefinedOrNot)
{
    ParagraphEnv env;
    // The style is never added to the document; updateSettings reads it directly.
    FTParagraphStyle style(&env.control, QStringLiteral("S"));
    style.setRightMargin(0.5);
    style.setBackgroundColor(kGrey);
    auto p = env.make("ab@12");
    auto a = p->getParagraphAttributes();
    a.leftMargin = 1;
    a.paragraphStyle = 0;
    p->setParagraphAttributes(a);
    // Every value comes from the style whether it set it or not: the left margin 1 becomes 0 and
    // the alignment None, while the paragraph style id stays 0.
    p->updateSettings(&style);
    EXPECT_DOUBLE_EQ(p->getLeftMargin(), 0);
    EXPECT_DOUBLE_EQ(p->getRightMargin(), 0.5);
    EXPECT_EQ(p->getAlignment(), Alignment::None);
    EXPECT_EQ(p->getParagraphAttributes().backgroundColor, kGrey);
    EXPECT_EQ(p->getParagraphStyle(), 0);
}

TEST(FTParagraph, CloneIsDeepAndKeepsTheIdOnlyWhenAsked)
{
    ParagraphEnv env;
    auto source = env.make("ab@10 TAB PIC cd@20 MRK");
    source->setTag(QStringLiteral("host"));
    source->setLeftMargin(0.5);

    // clone(false) keeps the id and clone(true) draws a new one; both copy the items.
    auto same = source->clone(false);
    auto fresh = source->clone(true);
    EXPECT_EQ(same->getId(), source->getId());
    EXPECT_NE(fresh->getId(), source->getId());
    EXPECT_EQ(std::any_cast<QString>(same->tag()), QStringLiteral("host"));
    // A clone has no place in a document, so its absolute index is -1, and it starts dirty.
    EXPECT_EQ(same->getAbsoluteIndex(), -1);
    EXPECT_TRUE(same->dirty);
    EXPECT_DOUBLE_EQ(same->getLeftMargin(), 0.5);
    EXPECT_EQ(ParagraphEnv::describe(*same), "ab@10 TAB PIC cd@20 MRK");
    for (int64_t i = 0; i < same->getItemCount(); ++i) {
        // Each item is a new object whose back-pointer names the clone, not the source.
        EXPECT_NE(same->getItem(i), source->getItem(i)) << i;
        EXPECT_EQ(same->getItem(i)->getParagraph(), same.get()) << i;
    }

    // Changing the copy leaves the source as it was.
    same->updatePositions(true);
    same->insertString(1, U"X");
    // Item 3 is the "cd" run.
    std::dynamic_pointer_cast<FTStyleRun>(same->getItem(3))->changeSize(30);
    EXPECT_EQ(ParagraphEnv::describe(*source), "ab@10 TAB PIC cd@20 MRK");
    EXPECT_EQ(ParagraphEnv::describe(*same), "aXb@10 TAB PIC cd@30 MRK");
}

TEST(FTParagraph, RangeCloneKeepsOnlyTheRange)
{
    ParagraphEnv env;
    const struct {
        int64_t first, last;
        const char* expected;
    } cases[] = {
        {1, 7, "abc@10 defg@20"}, {3, 5, "c@10 de@20"}, {0, 2, "ab@10 @20"}, {4, 9, "@10 defg@20"},
        {5, 5, "@10 e@20"},
    };
    for (const auto& c : cases) {
        auto source = env.make("abc@10 defg@20");
        auto copy = source->clone(c.first, c.last);
        // A range clone keeps the source's id.
        EXPECT_EQ(copy->getId(), source->getId());
        EXPECT_EQ(ParagraphEnv::describe(*copy), c.expected) << c.first << ".." << c.last;
        EXPECT_EQ(ParagraphEnv::describe(*source), "abc@10 defg@20");
    }
}

TEST(FTParagraph, CompareNormalisesBothSidesThenComparesContent)
{
    ParagraphEnv env;
    auto a = env.make("ab@10 @10 cd@10 TAB");
    auto b = a->clone(false);
    // Comparing first normalises both paragraphs, so it changes a itself: the empty run is dropped
    // and the two runs of the same look are merged.
    EXPECT_EQ(a->operator_compare(b.get()), 0);
    EXPECT_EQ(ParagraphEnv::describe(*a), "abcd@10 TAB");
    EXPECT_EQ(a->operator_compare(nullptr), -1);

    // One character in another look.
    b->updatePositions(true);
    int64_t first = 0, last = 0;
    // setupChange over 2..2 cuts the run so position 2 stands alone, and returns that run's index
    // in first.
    ASSERT_TRUE(b->setupChange(2, 2, first, last));
    std::dynamic_pointer_cast<FTStyleRun>(b->getItem(first))->changeSize(11);
    // A change in look alone is enough for the comparison to report a difference.
    EXPECT_EQ(a->operator_compare(b.get()), -1);

    auto c = env.make("abce@10 TAB");
    // Different text, or a picture in place of a tab, also differs; these cases check for -1 only.
    EXPECT_EQ(a->operator_compare(c.get()), -1);
    auto d = env.make("abcd@10 PIC");
    EXPECT_EQ(a->operator_compare(d.get()), -1);
}

TEST(FTParagraph, ResetEmptiesEveryCacheButTheHeight)
{
    ParagraphEnv env;
    auto p = env.make("abc@12");
    EXPECT_EQ(p->getLength(), 3);
    // Height is given a value so that its survival after reset can be seen.
    p->height = 40;
    p->wrapWidthCache = p->singleLineWidth = p->beforeParagraphSpaceCache = p->afterParagraphSpaceCache = 5;
    p->wordCountCache = 2;
    p->currentTexts.set(false, U"abc");
    p->currentTexts.set(true, U"abc");
    p->reset();
    // Length is a cache too: getLength gave 3, and after reset it is -1 until measured again.
    EXPECT_EQ(p->length, -1);
    EXPECT_EQ(p->wrapWidthCache, -1);
    EXPECT_EQ(p->singleLineWidth, -1);
    EXPECT_EQ(p->beforeParagraphSpaceCache, -1);
    EXPECT_EQ(p->afterParagraphSpaceCache, -1);
    EXPECT_EQ(p->wordCountCache, -1);
    EXPECT_TRUE(p->currentTexts.empty(false));
    EXPECT_TRUE(p->currentTexts.empty(true));
    // Height is the one cache that reset keeps.
    EXPECT_EQ(p->height, 40);
    EXPECT_FALSE(p->dirty);
}

TEST(FTParagraph, PositionsAreRenumberedOnlyWhenStaleOrForced)
{
    ParagraphEnv env;
    auto p = env.make("ab@12 MRK cd@12");
    // A wrong start set by hand shows whether the next call renumbers.
    p->getItem(2)->setPosition(9);
    // Positions are not stale here, so the non-forced call leaves the 9 in place.
    p->updatePositions(false);
    EXPECT_EQ(p->getItem(2)->getStartPosition(), 9);
    p->updatePositions(true);
    EXPECT_EQ(p->getItem(1)->getStartPosition(), 3);
    // The marker item takes no width: it starts at 3 and ends at 2, so "cd" also starts at 3.
    EXPECT_EQ(p->getItem(1)->getEndPosition(), 2);
    EXPECT_EQ(p->getItem(2)->getStartPosition(), 3);
    EXPECT_EQ(p->getItem(2)->getEndPosition(), 4);
    // makeDirty flags positions as changed, so the next call without force renumbers and then
    // clears the flag.
    p->makeDirty();
    p->getItem(2)->setPosition(9);
    p->updatePositions(false);
    EXPECT_EQ(p->getItem(2)->getStartPosition(), 3);
    EXPECT_FALSE(p->positionsChanged);
}

TEST(FTParagraph, MakeDirtyRecordsTheParagraphInItsDocument)
{
    // A document whose paragraph list the test fills directly.
    struct ListDocument : FTDocument {
        using FTDocument::FTDocument;
        using FTDocument::paragraphs;
    };
    ParagraphEnv env;
    ListDocument document(&env.control, Color::white());
    // The control must point at this document for makeDirty to record the paragraph there.
    env.control.doc = &document;
    document.paragraphs.push_back(env.make("ab@12"));
    document.paragraphs.push_back(env.make("cd@12"));
    // Cleared first, so only the paragraph made dirty below appears in the list.
    document.clearDirtyParagraphs();
    // The absolute index is what the document records as the dirty index.
    document.paragraphs[1]->setAbsoluteIndex(1);
    document.paragraphs[1]->makeDirty();
    EXPECT_EQ(document.getDirtyIndexes(), std::vector<int64_t>{1});
    EXPECT_TRUE(document.paragraphs[1]->positionsChanged);

    // A default-constructed paragraph has no control, so makeDirty throws.
    FTParagraph orphan;
    EXPECT_THROW(orphan.makeDirty(), NilObjectException);
}

TEST(FTParagraph, SpellingFlagFollowsContentOnlyWhileCheckingAsTyping)
{
    ParagraphEnv env;
    const struct {
        bool checking;
        const char* items;
        bool before, after;
    } cases[] = {
        {false, "ab@12", false, false}, {false, "@12", true, true}, {true, "ab@12", false, true},
        {true, "@12", true, false},     {true, "MRK", true, false}, {true, "TAB", false, true},
    };
    for (const auto& c : cases) {
        env.control.spellCheckWhileTyping = c.checking;
        auto p = env.make(QString::fromLatin1(c.items));
        p->spellingDirty = c.before;
        p->makeSpellingDirty();
        EXPECT_EQ(p->isSpellingDirty(), c.after) << c.checking << " " << c.items;
    }
}

TEST(FTParagraph, UpdateDataRefreshesPicturesOnlyWhenAllowed)
{
    ParagraphEnv env;
    auto p = env.make("ab@12 PIC TAB PIC");
    // The fixture's test pictures count their updates and record whether one was forced.
    auto first = std::dynamic_pointer_cast<TestPicture>(p->getItem(1));
    auto second = std::dynamic_pointer_cast<TestPicture>(p->getItem(3));
    // With background updates off, no picture is updated at all.
    env.control.allowBackgroundUpdates = false;
    p->updateData();
    EXPECT_EQ(first->updates + second->updates, 0);
    env.control.allowBackgroundUpdates = true;
    p->updateData();
    // With them on, each picture is updated once, and not forced.
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_FALSE(first->forced);
}

TEST(FTParagraph, ReparentingMovesEveryItem)
{
    ParagraphEnv env;
    // A second environment gives a different control and document to move the paragraph to.
    ParagraphEnv other;
    auto p = env.make("ab@12 TAB PIC");
    // setParent moves the paragraph and points every item's document at the new one.
    p->setParent(&other.control);
    EXPECT_EQ(p->parentControl, &other.control);
    EXPECT_EQ(p->doc, other.document.get());
    for (int64_t i = 0; i < p->getItemCount(); ++i)
        EXPECT_EQ(p->getItem(i)->doc, other.document.get());
    // changeParent also sets each item's parent control, and a null control throws.
    p->changeParent(&env.control);
    for (int64_t i = 0; i < p->getItemCount(); ++i) {
        EXPECT_EQ(p->getItem(i)->parentControl, &env.control);
        EXPECT_EQ(p->getItem(i)->doc, env.document.get());
    }
    EXPECT_THROW(p->changeParent(nullptr), NilObjectException);
}

TEST(FTParagraph, DumpListsTheIndexAndTheItems)
{
    ParagraphEnv env;
    auto p = env.make("@12");
    p->setAbsoluteIndex(4);
    // The run's own dump lines are taken as the reference, so the test checks only how the
    // paragraph frames them.
    std::vector<QString> itemLines;
    p->getItem(0)->dump(itemLines);
    const QStringList lines = p->dump().split(QLatin1Char('\n'));
    const QString rule(39, QLatin1Char('-'));
    // Four header lines, the item lines, then one empty piece left after the final newline: five
    // lines more than the items give.
    ASSERT_EQ(lines.size(), qsizetype(5 + itemLines.size()));
    EXPECT_EQ(lines[0], rule);
    EXPECT_EQ(lines[1], QStringLiteral("Paragraph index: 4"));
    EXPECT_EQ(lines[2], rule);
    EXPECT_EQ(lines[3], QString());
    for (size_t i = 0; i < itemLines.size(); ++i)
        EXPECT_EQ(lines[qsizetype(4 + i)], itemLines[i]);
    EXPECT_EQ(lines.last(), QString());
}
