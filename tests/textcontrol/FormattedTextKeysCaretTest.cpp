// Tests of caret movement from the keyboard: the handlers under a held keyboard state and the desktop keys
// that reach them.
#include "KeysFixture.h"

#include "FTParagraph.h"
#include "Picture.h"

class FormattedTextKeysCaretTest : public KeysFixture {};

using Place = std::pair<int64_t, int64_t>;

TEST_F(FormattedTextKeysCaretTest, ShiftOptionLeftSelectsAndShrinksByWords)
{
    // Nothing selected, caret after "three": "three" is selected and the caret stands before it.
    setParagraphs({U"one two three"});
    caretAt(0, 13);
    hold(true, true, false);
    keys->handleLeftArrowKey();
    EXPECT_EQ(selection(), (std::vector<int64_t>{0, 8, 0, 13}));
    EXPECT_EQ(caret(), Place(0, 8));

    // "two three" selected with the caret after "three": the move passes "three" and the space before it.
    caretAt(0, 13);
    select(0, 4, 0, 13);
    doc().setInsertionPoint(int64_t(0), 13, false);
    keys->handleLeftArrowKey();
    EXPECT_EQ(selection(), (std::vector<int64_t>{0, 4, 0, 7}));
    EXPECT_EQ(caret(), Place(0, 7));
    EXPECT_EQ(document->anchorTag(), 1);
}

TEST_F(FormattedTextKeysCaretTest, CtrlShiftLeftIsTheWordSelection)
{
    setParagraphs({U"one two three"});
    caretAt(0, 13);
    EXPECT_TRUE(press(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(selection(), (std::vector<int64_t>{0, 8, 0, 13}));
    EXPECT_EQ(caret(), Place(0, 8));
}

TEST_F(FormattedTextKeysCaretTest, PlainAndModifiedLeftAndRight)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool selectFirst; // "two" selected, caret after it
        Place caretAfter;
        bool selectedAfter;
    };
    const std::vector<Case> cases = {
        {"Left", Qt::Key_Left, Qt::NoModifier, false, {0, 5}, false},
        {"Right", Qt::Key_Right, Qt::NoModifier, false, {0, 7}, false},
        {"Ctrl+Left to the word's start", Qt::Key_Left, Qt::ControlModifier, false, {0, 4}, false},
        {"Ctrl+Right past the next word", Qt::Key_Right, Qt::ControlModifier, false, {0, 7}, false},
        {"Left collapses a selection to its start", Qt::Key_Left, Qt::NoModifier, true, {0, 4}, false},
        {"Right collapses a selection to its end", Qt::Key_Right, Qt::NoModifier, true, {0, 7}, false},
        {"Home goes to the line's start", Qt::Key_Home, Qt::NoModifier, false, {0, 0}, false},
        {"End goes to the line's end", Qt::Key_End, Qt::NoModifier, false, {0, 13}, false},
        {"Shift+Right extends", Qt::Key_Right, Qt::ShiftModifier, false, {0, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs({U"one two three"});
        caretAt(0, 6);
        if (c.selectFirst) {
            select(0, 4, 0, 7);
            doc().setInsertionPoint(int64_t(0), 7, false);
        }
        EXPECT_TRUE(press(c.key, c.modifiers));
        EXPECT_EQ(caret(), c.caretAfter);
        EXPECT_EQ(doc().isSelected(), c.selectedAfter);
    }
}

TEST_F(FormattedTextKeysCaretTest, APlainMoveStartsANewTypingGroup)
{
    // Typing after a move is a step of its own, even when the caret does not move.
    setParagraphs({U"ab"});
    caretAt(0, 2);
    manager().clear();
    keys->callKeyDown(QStringLiteral("x"));
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_EQ(caret(), Place(0, 3));
    EXPECT_EQ(document->anchorTag(), 2);
    keys->callKeyDown(QStringLiteral("y"));
    EXPECT_EQ(history().size(), 2u);
    manager().undo();
    EXPECT_EQ(text(), U"abx");
}

TEST_F(FormattedTextKeysCaretTest, OptionUpAndDownMoveByParagraphs)
{
    struct Case {
        const char* name;
        bool down;
        Place from;
        Place to;
    };
    const std::vector<Case> cases = {
        {"up from a paragraph's start", false, {3, 0}, {2, 0}},
        {"up inside a paragraph", false, {3, 2}, {3, 0}},
        {"up at the document's start", false, {0, 0}, {0, 0}},
        {"down inside a paragraph", true, {1, 1}, {1, 3}},
        {"down from a paragraph's end", true, {1, 3}, {2, 3}},
        {"down at the document's end", true, {3, 3}, {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs({U"aaa", U"bbb", U"ccc", U"ddd"});
        caretAt(c.from.first, c.from.second);
        hold(false, true, false);
        if (c.down)
            keys->handleDownArrowKey();
        else
            keys->handleUpArrowKey();
        EXPECT_EQ(caret(), c.to);
        EXPECT_FALSE(doc().isSelected());
    }
    // Ctrl+Up here is the paragraph move.
    release();
    caretAt(3, 0);
    EXPECT_TRUE(press(Qt::Key_Up, Qt::ControlModifier));
    EXPECT_EQ(caret(), Place(2, 0));
}

TEST_F(FormattedTextKeysCaretTest, TheEndHandlerScrollsMovesSelectsOrDoesNothing)
{
    std::vector<std::u32string> many(60, U"line of text");
    setParagraphs(many);
    FTScrollbar* bar = keys->getVScrollbar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), 0);
    const int64_t last = doc().getParagraphCount() - 1;

    // End alone: the view goes to the end, the caret stays.
    caretAt(0, 2);
    hold(false, false, false);
    keys->handleEndKey();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(caret(), Place(0, 2));
    EXPECT_FALSE(doc().isSelected());

    // Command+End: the caret goes to the end.
    caretAt(0, 2);
    hold(false, false, true);
    keys->handleEndKey();
    EXPECT_EQ(caret(), Place(last, 12));

    // Shift+End: from the caret to the end is selected.
    caretAt(0, 2);
    hold(true, false, false);
    keys->handleEndKey();
    EXPECT_EQ(selection(), (std::vector<int64_t>{0, 2, last, 12}));

    // Option+End: nothing.
    caretAt(0, 2);
    bar->setValue(0);
    hold(false, true, false);
    keys->handleEndKey();
    EXPECT_EQ(caret(), Place(0, 2));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(doc().isSelected());
}

TEST_F(FormattedTextKeysCaretTest, CtrlEndAndCtrlShiftEndReachTheDocumentsEnd)
{
    setParagraphs({U"one", U"two"});
    caretAt(0, 1);
    EXPECT_TRUE(press(Qt::Key_End, Qt::ControlModifier));
    EXPECT_EQ(caret(), Place(1, 3));
    caretAt(0, 1);
    EXPECT_TRUE(press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(selection(), (std::vector<int64_t>{0, 1, 1, 3}));
    caretAt(1, 2);
    EXPECT_TRUE(press(Qt::Key_Home, Qt::ControlModifier));
    EXPECT_EQ(caret(), Place(0, 0));
}

TEST_F(FormattedTextKeysCaretTest, PageDownScrollsByTheDisplayHeightAndLeavesTheCaret)
{
    std::vector<std::u32string> many(60, U"line of text");
    setParagraphs(many);
    FTScrollbar* bar = keys->getVScrollbar();
    const int64_t height = keys->getDisplayHeight();
    const int64_t maximum = bar->maximum();
    ASSERT_GT(maximum, height);

    struct Case {
        const char* name;
        std::function<void()> pageDown;
    };
    const std::vector<Case> cases = {
        {"handlePageKeys with Page Down held",
         [&] {
             Keyboard::Scope k(Keyboard::State{false, false, false, {Keyboard::kPageDown}});
             EXPECT_TRUE(keys->handlePageKeys(keys->inhibitUpdates));
         }},
        {"the pageDown: command", [&] { EXPECT_TRUE(keys->callDoCommand(QStringLiteral("pageDown:"))); }},
        {"the Page Down key", [&] { EXPECT_TRUE(press(Qt::Key_PageDown)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caretAt(0, 3);
        for (const int64_t start : {int64_t(0), maximum - 1}) {
            bar->setValue(int(start));
            c.pageDown();
            EXPECT_EQ(bar->value(), std::min(start + height, maximum));
            EXPECT_EQ(caret(), Place(0, 3));
        }
    }
    // Page Up from the top stays at 0.
    bar->setValue(10);
    EXPECT_TRUE(press(Qt::Key_PageUp));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(keys->scrollToCaretFlag);
}

TEST_F(FormattedTextKeysCaretTest, PageKeysWithoutAVerticalBarScrollNothing)
{
    // Without a bar the page commands skip the scroll and still restore the inhibition and the flag.
    auto* bare = new KeysControl(&window);
    bare->setGeometry(10, 20, 200, 100);
    bare->Event_Open();
    ASSERT_EQ(bare->getVScrollbar(), nullptr);
    bare->setInhibitUpdates(false);
    bare->HandlePageDown(false);
    bare->HandlePageUp(false);
    EXPECT_FALSE(bare->inhibitUpdates);
    EXPECT_FALSE(bare->scrollToCaretFlag);
    Keyboard::Scope k(Keyboard::State{false, false, false, {Keyboard::kPageDown}});
    EXPECT_TRUE(bare->handlePageKeys(false));
    EXPECT_TRUE(bare->callDoCommand(QStringLiteral("scrollPageDown:")));
    EXPECT_TRUE(failures.empty());
}

TEST_F(FormattedTextKeysCaretTest, HandlePageKeysWithNoneOfItsKeysChangesNothing)
{
    setParagraphs({U"abc"});
    keys->setInhibitUpdates(true);
    hold(false, false, false, {Keyboard::kLeftArrow});
    EXPECT_FALSE(keys->handlePageKeys(false));
    EXPECT_TRUE(keys->inhibitUpdates);
    keys->setInhibitUpdates(false);
}

TEST_F(FormattedTextKeysCaretTest, HomeHandlerGoesToTheStartOrSelectsToIt)
{
    setParagraphs({U"one", U"two"});
    caretAt(1, 2);
    hold(true, false, false);
    keys->handleHomeKey();
    EXPECT_EQ(selection(), (std::vector<int64_t>{0, 0, 1, 2}));
    caretAt(1, 2);
    hold(false, true, false);
    keys->handleHomeKey();
    EXPECT_EQ(caret(), Place(1, 2));
    hold(false, false, true);
    keys->handleHomeKey();
    EXPECT_EQ(caret(), Place(0, 0));
}

TEST_F(FormattedTextKeysCaretTest, ArrowKeyHeldTakesPrecedenceInTheKeyDispatch)
{
    // Holding Left and Down at once runs only the Left handler; the key string is not typed.
    setParagraphs({U"abc", U"def"});
    caretAt(0, 2);
    const int before = keys->selectionChanged;
    hold(false, false, false, {Keyboard::kLeftArrow, Keyboard::kDownArrow});
    EXPECT_TRUE(keys->callKeyDown(QStringLiteral("x")));
    EXPECT_EQ(caret(), Place(0, 1));
    EXPECT_EQ(text(), U"abc\rdef");
    EXPECT_GT(keys->selectionChanged, before);
}

TEST_F(FormattedTextKeysCaretTest, AnchorPositionsOfWordsAndParagraphs)
{
    setParagraphs({U"one two three"});
    struct Case {
        int64_t unit;
        int64_t offset;
        bool towardsEnd;
        int64_t expected;
    };
    const std::vector<Case> cases = {
        {2, 5, true, 7},   // the end of "two"
        {2, 5, false, 4},  // the start of "two"
        {2, 0, false, 0},  // before a word at the paragraph's start
        {3, 5, false, 0},
        {3, 5, true, 13},
        {1, 5, true, 5},   // any other unit: a copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.offset << " " << c.towardsEnd);
        const auto found = keys->findAnchorPosition(c.unit, doc().newInsertionOffset(0, c.offset), c.towardsEnd);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->paragraph, 0);
        EXPECT_EQ(found->offset, c.expected);
    }
    EXPECT_FALSE(keys->findAnchorPosition(2, FTInsertionOffset(&doc(), 5, 0, false), true).has_value());
}

TEST_F(FormattedTextKeysCaretTest, TypingAfterALineOrDocumentMoveIsUndoneOnItsOwn)
{
    // Type "abc" into an empty document, move with the key, type "x". Home did nothing here while typing
    // left the caret's bias from the empty paragraph, and without a new typing group the first undo took
    // only "x" and the second nothing.
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::u32string typed;
    };
    const std::vector<Case> cases = {
        {"Home", Qt::Key_Home, Qt::NoModifier, U"xabc"},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, U"xabc"},
        {"Ctrl+End after Home", Qt::Key_End, Qt::ControlModifier, U"abcx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs({U""});
        manager().clear();
        for (const char* letter : {"a", "b", "c"})
            press(Qt::Key_A, Qt::NoModifier, QString::fromLatin1(letter));
        keys->updateDraw(); // the update timer's tick lays the typed line out
        if (c.key == Qt::Key_End)
            press(Qt::Key_Home);
        EXPECT_TRUE(press(c.key, c.modifiers));
        press(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        EXPECT_EQ(text(), c.typed);
        manager().undo();
        EXPECT_EQ(text(), U"abc");
        manager().undo();
        EXPECT_EQ(text(), U"");
    }
}

TEST_F(FormattedTextKeysCaretTest, UpAndDownCollapseASelectionAndMoveOneLineFurther)
{
    setParagraphs({U"aaa", U"bbb", U"ccc", U"ddd"});
    select(1, 1, 2, 1);
    hold(false, false, false);
    keys->handleDownArrowKey();
    EXPECT_FALSE(doc().isSelected());
    EXPECT_EQ(caret().first, 3);
    EXPECT_EQ(document->anchorTag(), 2);

    select(1, 1, 2, 1);
    keys->handleUpArrowKey();
    EXPECT_FALSE(doc().isSelected());
    EXPECT_EQ(caret().first, 0);

    // Shift+Option+Down from the end of the last paragraph stays there.
    caretAt(3, 3);
    hold(true, true, false);
    keys->handleDownArrowKey();
    EXPECT_EQ(caret(), Place(3, 3));
}
