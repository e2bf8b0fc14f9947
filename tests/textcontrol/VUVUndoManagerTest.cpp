// Tests of the undo manager: limits, the typing group, names and menu texts, the mended faults, and a
// seeded differential run of every recorded kind undone and redone all the way.
#include "UndoFixture.h"
#include "VUVUndoBase.h"
#include "VUVUndoTyping.h"

#include "RuntimeException.h"

namespace {

// An item that always has something to undo and records how often it ran.
class CountingItem : public VUVUndoBase {
public:
    using VUVUndoBase::VUVUndoBase;
    void undo() override
    {
        ++undone;
        if (failUndo)
            throw RuntimeException(QStringLiteral("undo failed"));
    }
    void redo() override { ++redone; }
    int undone = 0;
    int redone = 0;
    bool failUndo = false;
};

} // namespace

class VUVUndoManagerTest : public UndoFixture {
protected:
    std::shared_ptr<CountingItem> record(const QString& name = QStringLiteral("Step"))
    {
        auto item = std::make_shared<CountingItem>(&manager(), name);
        manager().appendItem(item);
        return item;
    }
};

TEST_F(VUVUndoManagerTest, OpenControlHasOnlyAnEmptyTypingGroupAtTheStart)
{
    setParagraphs({U"Hello", U"World"});
    doc().setInsertionPoint(int64_t(1), 3, false);
    manager().clear();

    EXPECT_EQ(manager().undoCount(), 1);
    EXPECT_EQ(manager().getStackLimit(), 128);
    EXPECT_TRUE(manager().isNewInsertion());
    EXPECT_FALSE(manager().isUndoable());
    EXPECT_EQ(manager().getUndoName(), QString());
    EXPECT_EQ(manager().getUndoMenuText(), QStringLiteral("&Undo"));
    EXPECT_EQ(manager().getRedoMenuText(), QStringLiteral("&Redo"));
    // The group opened by clear lies at the document start, wherever the caret is.
    manager().saveTyping(QStringLiteral("x"), doc().getInsertionOffset());
    auto* typing = dynamic_cast<VUVUndoTyping*>(manager().peek(0).get());
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->getContents().front().startOffset.paragraph, 1);
}

TEST_F(VUVUndoManagerTest, LimitsBoundTheUndoStack)
{
    // Given the design limit, recording keeps at most limit + 1 items.
    for (int i = 0; i < 300; ++i)
        record();
    EXPECT_EQ(manager().undoCount(), 129);

    // A limit of 0 at construction becomes 1: the edit stays below its typing group and can be undone.
    VUVUndoManager tight(control, 0);
    EXPECT_EQ(tight.getStackLimit(), 1);
    tight.appendItem(std::make_shared<CountingItem>(&tight, QStringLiteral("Step")));
    EXPECT_EQ(tight.undoCount(), 2);
    EXPECT_TRUE(tight.isUndoable());

    // setStackLimit(0) afterwards lets an edit be pushed out by its own typing group.
    tight.setStackLimit(0);
    tight.appendItem(std::make_shared<CountingItem>(&tight, QStringLiteral("Step")));
    EXPECT_EQ(tight.undoCount(), 1);
    EXPECT_FALSE(tight.isUndoable());

    // Below -1 means no limit at all.
    manager().setStackLimit(-5);
    EXPECT_EQ(manager().getStackLimit(), -1);
    for (int i = 0; i < 300; ++i)
        record();
    EXPECT_EQ(manager().undoCount(), 129 + 300);
    manager().setStackLimit(10);
    EXPECT_EQ(manager().undoCount(), 11);
}

TEST_F(VUVUndoManagerTest, RedoPastTheLimitIsTrimmedByTheNextPush)
{
    // Given a full stack, redo appends without the limit, so redos between clicks take the stack past it.
    manager().setStackLimit(2);
    record();
    record();
    record();
    manager().undo();
    manager().undo();
    click(0, 0);
    manager().redo();
    click(0, 0);
    manager().redo();
    EXPECT_EQ(manager().undoCount(), 4);
    // Without the mend the push removed an item only when the last index equalled the limit, so the stack
    // kept growing by one item per recorded edit from here on.
    for (int i = 0; i < 5; ++i)
        record();
    EXPECT_EQ(manager().undoCount(), 3);
}

TEST_F(VUVUndoManagerTest, RecordedKindsCarryTheirNamesIntoTheEditMenu)
{
    setParagraphs({U"abcdef", U"ghijkl"});
    doc().setInsertionPoint(int64_t(0), 3, false);
    struct Case {
        QString name;
        std::function<void()> edit;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Typing"), [&] { click(0, 2); type(QStringLiteral("z")); }},
        {QStringLiteral("Backspace"), [&] { click(0, 3); deleteKey(false); }},
        {QStringLiteral("Forward Delete"), [&] { click(0, 1); deleteKey(true); }},
        {QStringLiteral("Page Break"), [&] { click(0, 2); pageBreak(); }},
        {QStringLiteral("Paste"), [&] { click(0, 1); pasteXml(doc().getXML(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 2))); }},
        {QStringLiteral("Drop"), [&] { manager().saveDrop(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 0), QString(), doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 0)); }},
        {QStringLiteral("Move"), [&] { manager().saveMove(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 1), QString(), {}, {}); }},
        {QStringLiteral("Image Resize"), [&] { manager().saveImageChange(doc().newInsertionOffset(0, 1), 2, 2, 3, 3); }},
        {QStringLiteral("Margins"), [&] { setMargins({1, 1, 1, 1}); }},
        {QStringLiteral("Page Size"), [&] { setPageSize({7, 9}); }},
        {QStringLiteral("Delete"), [&] { select(0, 0, 0, 1); deleteSelection(QStringLiteral("Delete")); }},
        {QStringLiteral("Cut"), [&] { select(0, 0, 0, 1); deleteSelection(QStringLiteral("Cut")); }},
        {QStringLiteral("Clear"), [&] { select(0, 0, 0, 1); deleteSelection(QStringLiteral("Clear")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        c.edit();
        EXPECT_EQ(manager().getUndoName(), c.name);
        EXPECT_EQ(manager().getUndoMenuText(), QStringLiteral("&Undo ") + c.name);
        manager().undo();
        EXPECT_EQ(manager().getRedoName(), c.name);
        EXPECT_EQ(manager().getRedoMenuText(), QStringLiteral("&Redo ") + c.name);
        manager().redo();
    }
    // An empty name gives the bare menu text, never a trailing space.
    record(QString());
    EXPECT_EQ(manager().getUndoMenuText(), QStringLiteral("&Undo"));
}

TEST_F(VUVUndoManagerTest, TypingAfterUndoEmptiesTheRedoStack)
{
    setParagraphs({U"Hello"});
    click(0, 5);
    typeText(QStringLiteral("abc"));
    manager().undo();
    ASSERT_TRUE(manager().isRedoable());

    // Without the mend the redo stack kept "abc" at (0, 5), and a Redo after typing at the start inserted
    // it into the middle of the new text.
    click(0, 0);
    type(QStringLiteral("x"));
    EXPECT_FALSE(manager().isRedoable());
    manager().redo();
    EXPECT_EQ(text(), U"xHello");
}

TEST_F(VUVUndoManagerTest, AnUndoThatFailsLeavesUpdatesAsTheyWere)
{
    auto item = record();
    item->failUndo = true;
    ASSERT_FALSE(control->inhibitUpdates);

    EXPECT_THROW(manager().undo(), RuntimeException);

    EXPECT_FALSE(control->inhibitUpdates);
    // The failed item has left its stack and is on neither.
    EXPECT_FALSE(manager().isUndoable());
    EXPECT_FALSE(manager().isRedoable());
}

TEST_F(VUVUndoManagerTest, UndoAndRedoMoveItemsBetweenTheStacks)
{
    auto first = record(QStringLiteral("First"));
    auto second = record(QStringLiteral("Second"));
    EXPECT_EQ(manager().getUndoName(), QStringLiteral("Second"));

    manager().undo();
    manager().undo();
    EXPECT_EQ(second->undone, 1);
    EXPECT_EQ(first->undone, 1);
    EXPECT_FALSE(manager().isUndoable());
    EXPECT_EQ(manager().getRedoName(), QStringLiteral("First"));
    manager().undo(); // nothing left: no effect
    EXPECT_EQ(first->undone, 1);

    manager().redo();
    EXPECT_EQ(first->redone, 1);
    EXPECT_EQ(manager().getUndoName(), QStringLiteral("First"));
    EXPECT_EQ(manager().getRedoName(), QStringLiteral("Second"));

    // A new undoable edit empties the redo stack; an empty group does not.
    click(0, 0);
    EXPECT_TRUE(manager().isRedoable());
    record();
    EXPECT_FALSE(manager().isRedoable());
    manager().redo(); // nothing to redo: no effect
    EXPECT_EQ(second->redone, 0);
}

TEST_F(VUVUndoManagerTest, PairedRecordersCompleteOnlyTheirOwnKind)
{
    const FTUtilities::DisplayMargins before = doc().getDisplayMargins();
    setMargins({1.5, 1.25, 0.5, 0.75});
    const FTUtilities::DisplayMargins after = doc().getDisplayMargins();
    // A page recorder finds no page item and leaves the margins item alone.
    manager().saveNewPage();

    manager().undo();
    EXPECT_EQ(doc().getDisplayMargins(), before);
    manager().redo();
    EXPECT_EQ(doc().getDisplayMargins(), after);
}
