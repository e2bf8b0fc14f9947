// Tests of a paragraph's item list: lookups, range cuts, adding, inserting, deleting and normalising.
#include "FTParagraph.h"

#include "FTParagraphTestFixture.h"
#include "Picture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Edit = std::function<void(ParagraphEnv&, FTParagraph&)>;

// One table row: the notation to build, a label for failure traces, the edit to apply, and the
// notation expected afterwards.
struct EditCase {
    const char* before;
    const char* what;
    Edit edit;
    const char* after;
};

// Builds each case's paragraph, applies its edit and compares the resulting items; the paragraph's items
// must all be owned by it afterwards.
void runCases(ParagraphEnv& env, const std::vector<EditCase>& cases)
{
    // Each row gets a fresh paragraph from make. Rows share only the control's settings, such as
    // allowPictures, which a test may change between calls.
    for (const EditCase& c : cases) {
        // Failures print the starting notation and the row's label, so a broken row can be told
        // apart inside a long table.
        SCOPED_TRACE(std::string(c.before) + " | " + c.what);
        auto p = env.make(QString::fromUtf8(c.before));
        c.edit(env, *p);
        // The notation covers item kinds, text, size and the saved and link flags in order.
        // Positions and dirty flags are not part of it.
        EXPECT_EQ(ParagraphEnv::describe(*p), c.after);
        // Catches items inserted, moved or merged without being handed to this paragraph: every
        // item left must report it as its owner.
        for (int64_t i = 0; i < p->getItemCount(); ++i)
            EXPECT_EQ(p->getItem(i)->getParagraph(), p.get()) << "item " << i << " has another owner";
    }
}

// The line breaker's helper, opened for testing.
struct OpenParagraph : FTParagraph {
    using FTParagraph::FTParagraph;
    using FTParagraph::isPreviousItemTab;
};

// Null when the item there is not a style run, or when getItem gives null, as it does past the
// end.
std::shared_ptr<FTStyleRun> runAt(FTParagraph& p, int64_t i)
{
    return std::dynamic_pointer_cast<FTStyleRun>(p.getItem(i));
}

} // namespace

// --- lookup ---------------------------------------------------------------------------------------------

TEST(FTParagraphItems, FindItemAroundAZeroLengthItem)
{
    ParagraphEnv env;
    // Positions count from 1: "ab" takes 1 and 2, and "cd" takes 3 and 4, as the index and offset
    // checks below confirm. The zero-length marker is what position 2 finds when zero-length items
    // are admitted.
    auto p = env.make("ab@12 MRK cd@12");
    // zeroLength says whether the lookup may answer with a zero-length item; item and reverse are
    // what findItem and findItemReverse must give.
    const struct {
        int64_t position;
        bool zeroLength;
        int64_t item, reverse;
    } cases[] = {
        {2, false, 0, 0}, {2, true, 1, 1}, {3, false, 2, 2}, {3, true, 2, 2}, {5, false, 3, 0},
        {5, true, 3, 0},  {0, false, 0, 0}, {0, true, 0, 0}, {1, true, 0, 0},
    };
    // Position 2 gives the "ab" run without zero-length items and the marker with them. Position
    // 5, past "cd", gives the item count 3 forwards but 0 backwards, and positions 0 and 1 both
    // land on item 0.
    for (const auto& c : cases) {
        EXPECT_EQ(p->findItem(c.position, c.zeroLength), c.item) << c.position << c.zeroLength;
        EXPECT_EQ(p->findItemReverse(c.position, c.zeroLength), c.reverse) << c.position << c.zeroLength;
    }
    int64_t index = 0, offset = 0;
    // Offsets inside an item count from 1: position 3 is the first character of "cd", so it maps
    // to item 2, offset 1.
    p->getIndexOffsetFromPosition(3, index, offset);
    EXPECT_EQ(std::make_pair(index, offset), std::make_pair(int64_t(2), int64_t(1)));
    // A position past the last character gives -1 for both outputs, not the item count that
    // findItem returns.
    p->getIndexOffsetFromPosition(5, index, offset);
    EXPECT_EQ(std::make_pair(index, offset), std::make_pair(int64_t(-1), int64_t(-1)));
    // The mapping back: item 2 starts at 3, so its offset 2 is position 4.
    EXPECT_EQ(p->getPosition(2, 2), 4);

    // A marker at the very start is found for position 0 when zero-length items are admitted.
    auto q = env.make("MRK ab@12");
    EXPECT_EQ(q->findItem(0, true), 0);
    // With zero-length items refused, position 0 still yields index 0, the marker, even though
    // "ab" follows it.
    EXPECT_EQ(q->findItem(0, false), 0);
}

TEST(FTParagraphItems, LookupsOnEmptyParagraphs)
{
    ParagraphEnv env;
    // Cleared and given no tokens, the paragraph holds no items at all, not even an empty run.
    auto none = env.make("");
    int64_t index = 0, offset = 0;
    // With no items both lookups answer -1, unlike the item count that a past-the-end position
    // gives when items exist.
    EXPECT_EQ(none->findItem(1, true), -1);
    EXPECT_EQ(none->findItemReverse(1, true), -1);
    none->getIndexOffsetFromPosition(1, index, offset);
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(none->isOffsetPicture(0));
    // The offset form of findPictureItem answers with the item count, here 0, when it finds no
    // picture.
    EXPECT_EQ(none->findPictureItem(1), 0);
    EXPECT_FALSE(none->HasContent());
    // Asking for a missing item gives null instead of failing.
    EXPECT_EQ(none->getItem(0), nullptr);

    // A lone empty run holds no content but still counts as one item.
    auto one = env.make("@12");
    EXPECT_EQ(one->getItemCount(), 1);
    EXPECT_EQ(one->findItem(0, false), 0);
    EXPECT_EQ(one->findItem(0, true), 0);
    // Position 1 is past the run's empty text, so both lookups answer the item count.
    EXPECT_EQ(one->findItem(1, false), 1);
    EXPECT_EQ(one->findItem(1, true), 1);
    // Nothing can be split at position 1, so the item count comes back.
    EXPECT_EQ(one->findAndSplitSegment(1), 1);
    EXPECT_FALSE(one->HasContent());
    int64_t first = 9, last = 9;
    // Even a range past the text succeeds on a lone empty run: it names item 0 as both ends and
    // marks the paragraph. On "hello" such a range fails, as the table further down shows.
    EXPECT_TRUE(one->setupChange(3, 7, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(one->dirty);
}

TEST(FTParagraphItems, ContentQueries)
{
    ParagraphEnv env;
    // An empty run or a lone marker is not content, while a tab, a picture, or two empty runs
    // together are. Only the rows that hold a tab item expect hasTabs.
    const struct {
        const char* items;
        bool content, tabs;
    } cases[] = {
        {"ab@12", true, false},  {"@12", false, false},     {"MRK", false, false}, {"TAB", true, true},
        {"PIC", true, false},    {"@12 @12", true, false}, {"ab@12 TAB", true, true},
    };
    for (const auto& c : cases) {
        auto p = env.make(QString::fromLatin1(c.items));
        EXPECT_EQ(p->HasContent(), c.content) << c.items;
        EXPECT_EQ(p->hasTabs(), c.tabs) << c.items;
    }

    // Each picture counts as one character, so "ab" is 1 and 2, the first picture 3, "cd" 4 and 5,
    // and the second picture 6.
    auto p = env.make("ab@12 PIC cd@12 PIC");
    // Item 3 is the second picture, at position 6.
    auto picture = std::dynamic_pointer_cast<FTPicture>(p->getItem(3));
    EXPECT_TRUE(p->isOffsetPicture(3));
    EXPECT_FALSE(p->isOffsetPicture(2));
    // Position 7 is past the last character, so there is no picture there.
    EXPECT_FALSE(p->isOffsetPicture(7));
    // Given a position, findPictureItem returns the picture's item index; past the end it returns
    // the item count, 4.
    EXPECT_EQ(p->findPictureItem(3), 1);
    EXPECT_EQ(p->findPictureItem(6), 3);
    EXPECT_EQ(p->findPictureItem(7), 4);
    EXPECT_EQ(p->findOffsetOfPicture(picture.get()), 6);
    EXPECT_TRUE(p->containsPicture(picture.get()));
    // A copy is a different object with the same identifier.
    auto copy = std::dynamic_pointer_cast<FTPicture>(picture->clone());
    // The offset lookup misses the copy while containsPicture finds it, so the first tells objects
    // apart and the second goes by identifier.
    EXPECT_EQ(p->findOffsetOfPicture(copy.get()), -1);
    EXPECT_TRUE(p->containsPicture(copy.get()));
    // A new TestPicture gets a fresh identifier, so nothing in the paragraph matches it.
    TestPicture stranger(&env.control);
    EXPECT_FALSE(p->containsPicture(&stranger));
}

TEST(FTParagraphItems, WidthOfThePreviousTab)
{
    ParagraphEnv env;
    // Items by index: ab, TAB, empty run, marker, picture, cd, TAB, x, picture. Only the first tab
    // is given a position.
    auto p = env.make<OpenParagraph>("ab@12 TAB @12 MRK PIC cd@12 TAB x@12 PIC");
    std::dynamic_pointer_cast<FTTab>(p->getItem(1))->setTabPosition(1.5);
    // Indexes 2 and 5 report the first tab's width of 108, even with an empty run, a marker and a
    // picture in between. Index 0, the tab's own index 1, indexes 6 and 8 at and after the second
    // tab, and index 20 past the end all give 0.
    const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {1, 0}, {2, 108}, {5, 108}, {6, 0}, {8, 0}, {20, 0}};
    for (const auto& [index, width] : cases)
        EXPECT_EQ(p->isPreviousItemTab(index), width) << index;
    // The width follows the display scale: at scale 2 the same tab measures 216, twice 108.
    env.control.displayScale = 2;
    EXPECT_EQ(p->isPreviousItemTab(5), 216);
}

TEST(FTParagraphItems, PictureUnderAPoint)
{
    ParagraphEnv env;
    auto p = env.make("ab@12 PIC cd@12 PIC");
    auto first = std::dynamic_pointer_cast<FTPicture>(p->getItem(1));
    auto second = std::dynamic_pointer_cast<FTPicture>(p->getItem(3));
    // The point lookup works from where each picture was last drawn, so both pictures are drawn on
    // this canvas before any lookup.
    Picture canvas(200, 100);
    // Drawn with their baselines at y 40: the 4-pixel pictures span y 36..40.
    first->drawForeground(&canvas.graphics(), 0, 50, 40, 0, 200, 0, 0, false, 1.0);
    second->drawForeground(&canvas.graphics(), 0, 90, 40, 0, 200, 0, 0, false, 1.0);
    // Drawn at x 50, the first picture covers x 51 at y 38; the second, drawn at x 90, covers x 93
    // at y 37.
    EXPECT_EQ(p->findPictureItem(51, 38), first);
    EXPECT_EQ(p->findPictureItem(93, 37), second);
    // x 60 falls between the pictures and y 30 lies above them, so both points miss.
    EXPECT_EQ(p->findPictureItem(60, 38), nullptr);
    EXPECT_EQ(p->findPictureItem(51, 30), nullptr);

    // Outside page view the drawn place moves with the vertical scroll position; across, pieces draw at
    // page coordinates in every view, so the sideways scroll changes nothing.
    env.control.xDisplayPosition = 10;
    env.control.yDisplayPosition = 5;
    // A vertical scroll of 5 moves the first picture's span of 36 to 40 up to 31 to 35, so y 38
    // misses and y 33 hits.
    EXPECT_EQ(p->findPictureItem(51, 38), nullptr);
    // x 41 is where x 51 would move if the sideways scroll of 10 counted. It misses, so only y
    // shifts.
    EXPECT_EQ(p->findPictureItem(41, 33), nullptr);
    EXPECT_EQ(p->findPictureItem(51, 33), first);
    env.control.pageView = true;
    // In page view the vertical scroll no longer shifts the point, so the unscrolled coordinates
    // hit again.
    EXPECT_EQ(p->findPictureItem(51, 38), first);
}

TEST(FTParagraphItems, InsertAFrameworkPicture)
{
    ParagraphEnv env;
    auto p = env.make("abcd@10");
    const Picture picture(8, 6);
    // Given a bare Picture rather than an item, insertPicture wraps it in a picture item and cuts
    // the run at offset 2, around "ab" and "cd".
    p->insertPicture(2, &picture);
    EXPECT_EQ(ParagraphEnv::describe(*p), "ab@10 PIC cd@10");
    auto item = std::dynamic_pointer_cast<FTPicture>(p->getItem(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParagraph(), p.get());
    // The wrapper receives an identifier of its own instead of 0.
    EXPECT_NE(item->getId(), 0);
    // Four characters plus one for the picture give a length of 5.
    EXPECT_EQ(p->getLength(), 5);
}

// --- range cuts -----------------------------------------------------------------------------------------

TEST(FTParagraphItems, SplitItem)
{
    ParagraphEnv env;
    // Offsets count from 1, so offset 3 cuts before the third character, leaving "he" and "llo".
    auto split = [](int64_t index, int64_t offset) {
        return [=](ParagraphEnv&, FTParagraph& p) { p.splitItem(index, offset); };
    };
    // Offset 1 cuts before the first character and leaves an empty run of the same look in front.
    // Offset 6 past the five characters, a missing index 1, a tab or a picture all leave the items
    // as they were.
    runCases(env, {
                      {"hello@12", "at 3", split(0, 3), "he@12 llo@12"},
                      {"hello@12", "at 1", split(0, 1), "@12 hello@12"},
                      {"hello@12", "at 6", split(0, 6), "hello@12"},
                      {"hello@12", "index 1", split(1, 2), "hello@12"},
                      {"ab@12 TAB", "a tab", split(1, 1), "ab@12 TAB"},
                      {"ab@12 PIC", "a picture", split(1, 0), "ab@12 PIC"},
                  });
    auto p = env.make("ab@12 cdef@20");
    // Position 4 is "d", since "ab" takes 1 and 2 and "c" takes 3. The run is cut there, and 2,
    // the index of the part starting at 4, comes back.
    EXPECT_EQ(p->findAndSplitSegment(4), 2);
    EXPECT_EQ(ParagraphEnv::describe(*p), "ab@12 c@20 def@20");
    // Cutting alone does not mark the paragraph.
    EXPECT_FALSE(p->dirty);
    // A position past the text returns the item count, 3, and cuts nothing.
    EXPECT_EQ(p->findAndSplitSegment(9), p->getItemCount());
}

TEST(FTParagraphItems, SetupChangeCutsTheRangeIntoWholeItems)
{
    ParagraphEnv env;
    // Each row gives the position range, whether setupChange succeeds, the notation afterwards,
    // and the first and last item indexes that cover the range.
    const struct {
        const char* items;
        int64_t start, end;
        bool result;
        const char* after;
        int64_t first, last;
    } cases[] = {
        {"hello@12", 2, 4, true, "h@12 ell@12 o@12", 1, 1},
        {"hello@12", 1, 5, true, "hello@12", 0, 0},
        {"hello@12", 1, 3, true, "@12 hel@12 lo@12", 1, 1},
        {"hello@12", 0, 4, true, "@12 hell@12 o@12", 1, 1},
        {"hello@12", 0, 0, false, "hello@12", -7, -7},
        {"hello@12", 6, 9, false, "hello@12", -7, -7},
        {"hello@12", 4, 2, false, "hello@12", -7, -7},
        {"abc@12 def@20", 3, 4, true, "ab@12 c@12 d@20 ef@20", 1, 2},
        {"abc@12 def@20", 1, 6, true, "abc@12 def@20", 0, 1},
        {"abc@12 def@20", 2, 5, true, "a@12 bc@12 de@20 f@20", 1, 2},
        {"abc@12 def@20", 4, 6, true, "abc@12 def@20", 1, 1},
        {"ab@12 cd@20 ef@30", 3, 5, true, "ab@12 @20 cd@20 e@30 f@30", 2, 3},
        {"ab@12 TAB cd@12", 2, 3, true, "a@12 b@12 TAB cd@12", 1, 2},
        {"ab@12 PIC", 3, 3, true, "ab@12 PIC", 1, 1},
        {"ab@12 PIC", 2, 9, true, "a@12 b@12 PIC", 1, 2},
    };
    // Example: "hello" with range 2 to 4 becomes "h", "ell", "o", with item 1 at both ends. A
    // start of 0 or 1 still leaves an empty run in front. A range starting on a run's first
    // character leaves an empty run of that look before it. Ranges reaching past the text are cut
    // at its end.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " " << c.start << ".." << c.end);
        auto p = env.make(QString::fromLatin1(c.items));
        // -7 is a sentinel: a failed call must leave both outputs untouched.
        int64_t first = -7, last = -7;
        EXPECT_EQ(p->setupChange(c.start, c.end, first, last), c.result);
        EXPECT_EQ(ParagraphEnv::describe(*p), c.after);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        // The paragraph is marked exactly when setupChange succeeds.
        EXPECT_EQ(p->dirty, c.result);
    }
}

// --- adding ---------------------------------------------------------------------------------------------

TEST(FTParagraphItems, AddObjectMergesDropsAndReplaces)
{
    ParagraphEnv env;
    auto add = [](const char* token) {
        return [=](ParagraphEnv& e, FTParagraph& p) { p.addObject(e.item(QString::fromLatin1(token))); };
    };
    // A lone empty run gives way to the first run added, whatever its look. An empty run is
    // dropped after a tab but kept after a run of another look. A run of the same look merges into
    // the run before it unless a tab stands between.
    runCases(env, {
                      {"@12", "same look", add("abc@12"), "abc@12"},
                      {"@12", "other look", add("abc@20"), "abc@20"},
                      {"abc@12 TAB", "empty run", add("@20"), "abc@12 TAB"},
                      {"abc@12 TAB", "marker", add("MRK"), "abc@12 TAB MRK"},
                      {"abc@12", "empty run of another look", add("@20"), "abc@12 @20"},
                      {"abc@12", "run of the same look", add("de@12"), "abcde@12"},
                      {"abc@12 TAB", "run after a tab", add("de@12"), "abc@12 TAB de@12"},
                      {"", "into no items", add("ab@12"), "ab@12"},
                  });

    auto p = env.make("@12");
    // Stale text is put in the cache so the check below can see the merge empty it.
    p->currentTexts.set(false, U"stale");
    p->addObject(env.item("abc@12"));
    EXPECT_FALSE(p->dirty) << "a merge does not mark the paragraph";
    EXPECT_TRUE(p->currentTexts.empty(false)) << "but leaves no cache holding the old text";
    EXPECT_EQ(p->getLength(), 3);
    p->addObject(env.item("de@20"));
    // A run of another look becomes a new item, and that marks the paragraph.
    EXPECT_TRUE(p->dirty);

    // Line endings go from the offered run itself.
    auto broken = std::make_shared<FTStyleRun>(&env.control, U"a\r\nb\rc\nd", true, -1);
    broken->changeSize(20);
    // "a\r\nb\rc\nd" loses each carriage return and line feed to become "abcd". It then merges
    // into "de" at size 20, since the looks match.
    p->addObject(broken);
    EXPECT_EQ(broken->getText(false), U"abcd");
    EXPECT_EQ(ParagraphEnv::describe(*p), "abc@12 deabcd@20");

    // Adding keeps a known length up to date (it no longer counts every item again at each addition, nor
    // empties every item's caches), through merges, new runs and empty ones.
    auto r = env.make("@12");
    // i runs from 0 to 11. Multiples of 3 add "ab@20", i of 1 and 5 add an empty @30 run, and the
    // rest add "c@12", so merges, new runs and empty runs are mixed.
    for (int i = 0; i < 12; ++i) {
        const int64_t before = r->getLength();
        r->addObject(env.item(i % 3 == 0 ? "ab@20" : i % 4 == 1 ? "@30" : "c@12"));
        // An empty run offered to a paragraph of several items is dropped, and the text kept is still right.
        if (r->getLength() != before) {
            EXPECT_TRUE(r->currentTexts.empty(false)) << i;
        }
        // After each addition the kept length must equal the length of the text actually present.
        EXPECT_EQ(r->getLength(), int64_t(r->getText(false).size())) << i;
    }

    // With pictures disallowed, both addObject and insertObject refuse a picture: the items stay
    // as they were and the paragraph stays unmarked.
    env.control.allowPictures = false;
    auto q = env.make("ab@12");
    q->addObject(env.item("PIC"));
    q->insertObject(0, env.item("PIC"), true);
    EXPECT_EQ(ParagraphEnv::describe(*q), "ab@12");
    EXPECT_FALSE(q->dirty);
}

TEST(FTParagraphItems, AddTextAddParagraphAndInsertObject)
{
    ParagraphEnv env;
    // addText with -1 gives new text size 12 even after a run of size 20. It turns each tab into a
    // tab item, with runs between, and drops line feeds.
    auto text = [](std::u32string t) { return [=](ParagraphEnv&, FTParagraph& p) { p.addText(t, -1); }; };
    runCases(env, {
                      {"@12", "a, tab, b", text(U"a\tb"), "a@12 TAB b@12"},
                      {"@12", "a lone tab", text(U"\t"), "@12 TAB"},
                      {"@12", "a line feed", text(U"x\ny"), "xy@12"},
                      {"ab@20", "two tabs", text(U"c\t\td"), "ab@20 c@12 TAB TAB d@12"},
                  });

    auto p = env.make("ab@10");
    auto other = env.make("cd@10 TAB");
    auto tab = other->getItem(1);
    // Appending "cd@10 TAB" merges "cd" into "ab" because the looks match. The tab object itself
    // is moved, not a copy, and gets this paragraph as its owner.
    p->addParagraph(other.get());
    EXPECT_EQ(ParagraphEnv::describe(*p), "abcd@10 TAB");
    EXPECT_EQ(p->getItem(1), tab);
    EXPECT_EQ(tab->getParagraph(), p.get());
    // The source still reports two items afterwards, so it is not emptied.
    EXPECT_EQ(other->getItemCount(), 2);
    // "abcd" covers positions 1 to 4, so the moved tab starts at 5.
    EXPECT_EQ(p->getItem(1)->getStartPosition(), 5);

    auto insert = [](int64_t index, bool renumber) {
        // The item goes before the given index; index 1 equals the count of one, so the item is
        // appended.
        return [=](ParagraphEnv& e, FTParagraph& p) { p.insertObject(index, e.item("x@20"), renumber); };
    };
    runCases(env, {
                      {"ab@12", "first", insert(0, true), "x@20 ab@12"},
                      {"ab@12", "last", insert(1, false), "ab@12 x@20"},
                  });
    auto q = env.make("ab@12");
    q->insertObject(0, env.item("x@20"), true);
    // "x" takes one position, so "ab" would start at 2 once renumbered.
    EXPECT_EQ(q->getItem(1)->getStartPosition(), 1) << "renumbering waits for a stale mark";
    EXPECT_TRUE(q->dirty);
}

// --- inserting ------------------------------------------------------------------------------------------

TEST(FTParagraphItems, InsertString)
{
    ParagraphEnv env;
    // Offsets here count characters from 0: offset 2 in "Hello" goes after "He", and offset 9 is
    // clamped to the end.
    auto ins = [](int64_t offset) {
        return [=](ParagraphEnv&, FTParagraph& p) { p.insertString(offset, U"X"); };
    };
    // At a seam, text joins the run on the left unless an empty run sits in the gap. After a tab
    // it joins the front of the next run, or forms a default run when none follows. At a link's
    // start it joins the run before. At a link's end it forms a run with the next run's look but
    // no link, or with the link's own size when nothing but a tab or the paragraph's end follows.
    runCases(env, {
                      {"@12", "empty paragraph", ins(0), "X@12"},
                      {"Hello@12", "front", ins(0), "XHello@12"},
                      {"Hello@12", "inside", ins(2), "HeXllo@12"},
                      {"Hello@12", "end", ins(5), "HelloX@12"},
                      {"Hello@12", "past the end", ins(9), "HelloX@12"},
                      {"ab@10 cd@20", "seam joins the left run", ins(2), "abX@10 cd@20"},
                      {"ab@10 @30 cd@20", "an empty run in the gap wins", ins(2), "ab@10 X@30 cd@20"},
                      {"ab@10 TAB cd@10", "after a tab", ins(3), "ab@10 TAB Xcd@10"},
                      {"ab@10 TAB", "after a last tab", ins(3), "ab@10 TAB X@12"},
                      {"TAB TAB", "between tabs", ins(1), "TAB X@12 TAB"},
                      {"ab@10 PIC cd@10", "before a picture", ins(2), "abX@10 PIC cd@10"},
                      {"ab@10 PIC cd@10", "after a picture", ins(3), "ab@10 PIC Xcd@10"},
                      {"ab@10 link@20~ cd@30", "end of a link", ins(6), "ab@10 link@20~ X@30 cd@30"},
                      {"ab@10 link@20~ cd@30", "start of a link", ins(2), "abX@10 link@20~ cd@30"},
                      {"ab@10 link@20~ cd@30", "after a link's first", ins(3), "ab@10 lXink@20~ cd@30"},
                      {"ab@10 link@20~ cd@30", "inside a link", ins(5), "ab@10 linXk@20~ cd@30"},
                      {"link@20~", "end of a last link", ins(4), "link@20~ X@20"},
                      {"link@20~ more@30~", "link after a link", ins(4), "linkX@20~ more@30~"},
                      {"link@20~ TAB", "link before a tab", ins(4), "link@20~ X@20 TAB"},
                      {"link@20~", "front of a link", ins(0), "Xlink@20~"},
                      {"ab@10 MRK", "a marker in the gap", ins(2), "ab@10 MRK X@12"},
                      {"", "no items", ins(0), "X@12"},
                  });

    // The look of the text put after a link is that of the following run, without the link.
    auto p = env.make("link@20~");
    p->insertString(4, U"X");
    // The new run after the link must not carry the link flag.
    EXPECT_FALSE(runAt(*p, 1)->isHyperlink());
    EXPECT_TRUE(p->dirty);
    // The insertion leaves the cached length at -1.
    EXPECT_EQ(p->length, -1);
}

TEST(FTParagraphItems, InsertTabCharacter)
{
    ParagraphEnv env;
    // The tab goes in at a character offset counted from 0 and cuts the run there. An empty run of
    // the left part's look follows the tab, so "abcd" at 2 becomes "ab", TAB, "@10", "cd".
    auto tab = [](int64_t offset) { return [=](ParagraphEnv&, FTParagraph& p) { p.insertTabCharacter(offset); }; };
    // After a picture, the empty runs take the following run's look, "@20", on both sides of the
    // tab. With no run before, as with a lone TAB or no items, default runs of size 12 fill in.
    runCases(env, {
                      {"abcd@10", "inside", tab(2), "ab@10 TAB @10 cd@10"},
                      {"abcd@10", "end", tab(4), "abcd@10 TAB @10"},
                      {"abcd@10", "front", tab(0), "@10 TAB @10 abcd@10"},
                      {"@12", "empty paragraph", tab(0), "@12 TAB @12"},
                      {"a@10 TAB TAB b@20", "between tabs", tab(2), "a@10 TAB TAB @10 TAB b@20"},
                      {"a@10 TAB", "after a last tab", tab(2), "a@10 TAB TAB @10"},
                      {"ab@10 PIC cd@20", "before a picture", tab(2), "ab@10 TAB @10 PIC cd@20"},
                      {"ab@10 PIC cd@20", "after a picture", tab(3), "ab@10 PIC @20 TAB @20 cd@20"},
                      {"a@10 TAB PIC", "before a last picture", tab(2), "a@10 TAB TAB @10 @12 PIC"},
                      {"TAB", "no run before", tab(0), "TAB TAB @12"},
                      {"", "no items", tab(0), "@12 TAB @12"},
                  });
    // With spell checking while typing on, inserting a tab marks both the spelling and the
    // paragraph.
    env.control.spellCheckWhileTyping = true;
    auto p = env.make("ab@10");
    p->insertTabCharacter(1);
    EXPECT_TRUE(p->isSpellingDirty());
    EXPECT_TRUE(p->dirty);
}

TEST(FTParagraphItems, InsertObjectsAndPictures)
{
    ParagraphEnv env;
    // Builds the item list from notation and inserts it at a character offset.
    auto objects = [](int64_t offset, std::vector<const char*> tokens) {
        return [=](ParagraphEnv& e, FTParagraph& p) {
            FTParagraph::ItemList list;
            for (const char* t : tokens)
                list.push_back(e.item(QString::fromLatin1(t)));
            p.insertObjects(offset, list);
        };
    };
    auto picture = [](int64_t offset) {
        return [=](ParagraphEnv& e, FTParagraph& p) {
            p.insertPicture(offset, std::make_shared<TestPicture>(&e.control));
        };
    };
    // After a tab, an empty run of the following look, "@20", goes before the new items. Between
    // tabs and after a last picture, a default "@12" follows them. insertPicture clamps an offset
    // past the end and keeps the empty left part at offset 0.
    runCases(env, {
                      {"abcd@10", "two objects inside", objects(2, {"x@20", "y@30"}), "ab@10 x@20 y@30 cd@10"},
                      {"abcd@10", "at the end", objects(4, {"x@20"}), "abcd@10 x@20"},
                      {"ab@10 TAB cd@20", "after a tab", objects(3, {"x@30"}), "ab@10 TAB @20 x@30 cd@20"},
                      {"TAB TAB", "between tabs", objects(1, {"x@30"}), "TAB x@30 @12 TAB"},
                      {"ab@10 PIC", "after a last picture", objects(3, {"x@30"}), "ab@10 PIC x@30 @12"},
                      {"", "into no items", objects(0, {"x@20", "PIC"}), "x@20 PIC"},
                      {"abcd@10", "inside", picture(2), "ab@10 PIC cd@10"},
                      {"abcd@10", "front", picture(0), "@10 PIC abcd@10"},
                      {"abcd@10", "end", picture(4), "abcd@10 PIC"},
                      {"abcd@10", "past the end", picture(7), "abcd@10 PIC"},
                      {"PIC ab@10", "before a picture", picture(0), "PIC @12 PIC ab@10"},
                      {"TAB ab@10", "before a tab", picture(0), "PIC @12 TAB ab@10"},
                      {"a@10 TAB TAB", "between tabs", picture(2), "a@10 TAB PIC @12 TAB"},
                      {"", "into no items", picture(0), "PIC"},
                  });

    env.control.allowPictures = false;
    // Refused pictures are dropped from the list while other items still go in. An empty paragraph
    // left with nothing gets a default "@12" run.
    runCases(env, {
                      {"", "pictures refused", objects(0, {"PIC", "PIC"}), "@12"},
                      {"ab@10", "picture refused", objects(1, {"PIC", "x@20"}), "a@10 x@20 b@10"},
                  });
    auto p = env.make("ab@10");
    // Fills the length cache so its value after the refused insertion can be checked.
    p->getLength();
    p->insertPicture(1, std::make_shared<TestPicture>(&env.control));
    EXPECT_EQ(ParagraphEnv::describe(*p), "ab@10");
    EXPECT_EQ(p->length, 2) << "a refused picture leaves even the length cache";
    EXPECT_FALSE(p->dirty);
}

// --- deleting -------------------------------------------------------------------------------------------

TEST(FTParagraphItems, DeleteSegment)
{
    ParagraphEnv env;
    // Positions count from 1 and include both ends: 2 to 4 in "hello" removes "ell".
    auto del = [](int64_t start, int64_t end) {
        return [=](ParagraphEnv&, FTParagraph& p) { p.deleteSegment(start, end); };
    };
    // A start of 0 acts like 1 and an end past the text is cut to it; reversed ranges and ranges
    // after the text change nothing. A run emptied whole stays as an empty run of its look. A
    // picture deleted between runs leaves a default "@12" run. A marker inside the range goes,
    // while one at the range's edge stays.
    runCases(env, {
                      {"@12", "one empty run", del(1, 3), "@12"},
                      {"hello@12", "inside", del(2, 4), "ho@12"},
                      {"hello@12", "all of a run", del(1, 5), "@12"},
                      {"hello@12", "from 0", del(0, 2), "llo@12"},
                      {"hello@12", "past the end", del(4, 99), "hel@12"},
                      {"hello@12", "reversed", del(4, 2), "hello@12"},
                      {"hello@12", "after the last character", del(6, 9), "hello@12"},
                      {"ab@10 TAB cd@20", "everything", del(1, 5), "@10 @20"},
                      {"ab@10 TAB cd@20", "the tab", del(3, 3), "ab@10 cd@20"},
                      {"ab@10 PIC cd@20", "from the picture", del(3, 4), "ab@10 @12 d@20"},
                      {"ab@10 PIC cd@20", "to the picture", del(2, 3), "a@10 @12 cd@20"},
                      {"ab@10 MRK cd@20", "over a marker", del(2, 3), "a@10 d@20"},
                      {"ab@10 MRK cd@20", "up to a marker", del(1, 2), "@10 MRK cd@20"},
                      {"ab@10 MRK cd@20", "from after a marker", del(3, 4), "ab@10 MRK @20"},
                      {"PIC", "the only picture", del(1, 1), ""},
                  });

    auto p = env.make("ab@12");
    // Primes the length cache so the delete that does nothing can be shown to leave it.
    p->getLength();
    p->deleteSegment(3, 4);
    EXPECT_EQ(p->length, 2) << "a range after the last character changes nothing, not even caches";
    env.control.spellCheckWhileTyping = true;
    p->spellingDirty = true;
    p->deleteSegment(1, 2);
    EXPECT_FALSE(p->isSpellingDirty());
    EXPECT_FALSE(p->dirty) << "the caller marks the paragraph";
}

TEST(FTParagraphItems, DeleteCharacter)
{
    ParagraphEnv env;
    // Positions count from 1: position 2 in "abc" removes "b". A position past the end removes the
    // last character, or the tab or picture found there.
    auto del = [](int64_t position) { return [=](ParagraphEnv&, FTParagraph& p) { p.deleteCharacter(position); }; };
    runCases(env, {
                      {"abc@12", "middle", del(2), "ac@12"},
                      {"abc@12", "past the end", del(9), "ab@12"},
                      {"ab@12 TAB cd@12", "a tab", del(3), "ab@12 cd@12"},
                      {"ab@12 PIC", "a last picture", del(3), "ab@12"},
                  });
    auto p = env.make("abc@12");
    p->deleteCharacter(1);
    // Unlike deleteSegment, deleteCharacter marks the paragraph itself, and the length drops to 2.
    EXPECT_TRUE(p->dirty);
    EXPECT_EQ(p->getLength(), 2);
}

TEST(FTParagraphItems, GetLeftOversSplitsTheParagraph)
{
    ParagraphEnv env;
    const struct {
        // Each row gives the notation, the split position from 1, what stays, what is returned,
        // and whether the paragraph is marked.
        const char* items;
        int64_t position;
        const char* kept;
        const char* moved;
        bool dirty;
    } cases[] = {
        {"abc@10", 4, "abc@10", "@10", false},
        {"abc@10", 1, "@10", "abc@10", true},
        {"abc@10", 2, "a@10", "bc@10", true},
        {"PIC ab@10", 1, "", "PIC ab@10", true},
        {"ab@10 cd@20", 3, "ab@10 @20", "@10 cd@20", true},
        {"abc@10 TAB def@20", 4, "abc@10", "TAB def@20", true},
        {"@12", 1, "@12", "@12", false},
        {"ab@10 TAB", 4, "ab@10 TAB", "@12", false},
    };
    // Cutting "ab@10 cd@20" at 3 gives each side an empty run in the other side's look at the
    // seam. A position past the text keeps everything, returns one empty run of the last run's
    // look, or "@12" after a final tab, and leaves the paragraph unmarked. A cut before a tab adds
    // no empty run, and a cut before a leading picture leaves no items behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " at " << c.position);
        auto p = env.make(QString::fromLatin1(c.items));
        const auto moved = p->getLeftOvers(c.position);
        EXPECT_EQ(ParagraphEnv::describe(*p), c.kept);
        QStringList names;
        for (const auto& item : moved)
            names << ParagraphEnv::describe(item.get());
        EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), c.moved);
        EXPECT_EQ(p->dirty, c.dirty);
    }

    // The new paragraph takes the items over as they are.
    auto p = env.make("ab@10 TAB cd@20");
    auto tab = p->getItem(1);
    auto next = std::make_shared<FTParagraph>(&env.control, int64_t(1), p.get());
    // The receiving paragraph is emptied first, so only the moved items end up in it.
    next->clearItems(-1);
    // addObjects takes the returned items, the tab object included, and makes this paragraph their
    // owner.
    next->addObjects(p->getLeftOvers(2));
    EXPECT_EQ(ParagraphEnv::describe(*p), "a@10");
    EXPECT_EQ(ParagraphEnv::describe(*next), "b@10 TAB cd@20");
    EXPECT_EQ(next->getItem(1), tab);
    EXPECT_EQ(tab->getParagraph(), next.get());
}

TEST(FTParagraphItems, ClearItemsKeepsTheHead)
{
    ParagraphEnv env;
    auto p = env.make("a@10 TAB b@20");
    p->getLength();
    // Stale text, so the check below shows the cache emptied even when no item is removed.
    p->currentTexts.set(false, U"a\tb");
    // Index 5 lies beyond the last item, so all three items stay, but the text cache is still
    // emptied.
    p->clearItems(5);
    EXPECT_EQ(p->getItemCount(), 3);
    EXPECT_TRUE(p->currentTexts.empty(false));
    // clearItems(n) keeps items 0 through n: 0 leaves only "a@10", and -1, as make uses it, leaves
    // none.
    p->clearItems(0);
    EXPECT_EQ(ParagraphEnv::describe(*p), "a@10");
    EXPECT_EQ(p->length, 3) << "only the text caches are emptied";
    // clear removes every item, the kept head included.
    p->clear();
    EXPECT_EQ(p->getItemCount(), 0);
}

// --- normalising ----------------------------------------------------------------------------------------

TEST(FTParagraphItems, OptimizeParagraphBringsTheNormalForm)
{
    ParagraphEnv env;
    auto optimize = [](ParagraphEnv&, FTParagraph& p) { p.optimizeParagraph(); };
    auto removeEmpty = [](ParagraphEnv&, FTParagraph& p) { p.removeEmptyStyleRuns(); };
    auto removeMarkers = [](ParagraphEnv&, FTParagraph& p) { p.removeMarkers(); };
    // Runs of one look merge unless a marker or a tab parts them. Empty runs go when they sit
    // between merging runs, next to a picture, last after a run or first before a run. Saved empty
    // runs of another look and empty runs next to tabs stay. Pictures at either end get default
    // "@12" runs outside them, and no items become a single "@12".
    runCases(env, {
                      {"PIC", "picture only", optimize, "@12 PIC @12"},
                      {"", "no items", optimize, "@12"},
                      {"@20", "one empty run", optimize, "@20"},
                      {"a@10 b@10 c@10", "three equal runs", optimize, "abc@10"},
                      {"a@10 MRK b@10", "a marker keeps them apart", optimize, "a@10 MRK b@10"},
                      {"a@10 @20 b@10", "an empty run between equal runs", optimize, "ab@10"},
                      {"a@10 @20! b@10", "a saved empty run", optimize, "a@10 @20! b@10"},
                      {"TAB @20 TAB", "an empty run between tabs", optimize, "TAB @20 TAB"},
                      {"TAB @20 TAB", "removing empty runs", removeEmpty, "TAB TAB"},
                      {"@20 @30", "only empty runs", removeEmpty, "@12"},
                      {"a@10 TAB @20", "empty run last after a tab", optimize, "a@10 TAB @20"},
                      {"ab@10 @20", "empty run last after a run", optimize, "ab@10"},
                      {"@20 ab@10", "empty run first before a run", optimize, "ab@10"},
                      {"ab@10 @20 PIC @20 cd@10", "around a picture", optimize, "ab@10 PIC cd@10"},
                      {"PIC ab@10 PIC", "pictures at both ends", optimize, "@12 PIC ab@10 PIC @12"},
                      {"@20 TAB", "empty run before a tab", optimize, "@20 TAB"},
                      {"a@10 MRK b@10", "removing markers", removeMarkers, "ab@10"},
                      {"ab@10 @10! cd@10", "saved run of the same look merges", optimize, "abcd@10"},
                  });

    // The first run object survives a merge and every position is numbered afresh.
    auto p = env.make("a@10 b@10 TAB c@10 d@10");
    auto first = p->getItem(0);
    p->optimizeParagraph();
    // The same object is still item 0 after absorbing the runs that followed it.
    EXPECT_EQ(p->getItem(0), first);
    // After merging, "ab" covers 1 and 2, the tab 3, and "cd", item 2, covers 4 and 5.
    EXPECT_EQ(p->getItem(2)->getStartPosition(), 4);
    EXPECT_EQ(p->getItem(2)->getEndPosition(), 5);
    // The length is known, 5, and the paragraph is left unmarked.
    EXPECT_EQ(p->length, 5);
    EXPECT_FALSE(p->dirty);
}
