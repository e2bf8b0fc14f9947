// Tests of the undo manager: limits, the typing group, names and menu texts, the mended faults, and a
// seeded differential run of every recorded kind undone and redone all the way.
#include "UndoFixture.h"
#include "VUVUndoBase.h"
#include "VUVUndoTyping.h"

#include "Picture.h"
#include "RuntimeException.h"

#include <random>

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

// Every recorded kind, a few thousand times at random, each edit one undo step (a click opens a new
// group before it); then undo all the way back and redo all the way forward, comparing the whole document
// XML with the one saved before (or after) the matching edit.
TEST_F(VUVUndoManagerTest, SeededRandomEditsUndoAndRedoExactly)
{
    setParagraphs({U"The quick brown fox", U"jumps over", U"the lazy dog."});
    control->setAllowPictures(true);
    for (int64_t p : {0, 2}) {
        doc().setInsertionPoint(p, 4, false);
        Picture picture(6, 4, Color::fromRGB(0x336699));
        doc().insertPicture(&picture);
    }
    control->updateFull();
    ASSERT_NE(doc().getPictureAtOffset(doc().newInsertionOffset(0, 5)), nullptr);
    manager().clear();
    manager().setStackLimit(-1);

    std::mt19937 random(20261214);
    auto pick = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
    auto randomPosition = [&] {
        const int64_t p = pick(0, doc().getParagraphCount() - 1);
        return doc().newInsertionOffset(p, pick(0, doc().getParagraph(p)->getLength()));
    };
    auto randomRange = [&](int64_t maxLength) {
        FTInsertionOffset start = randomPosition();
        FTInsertionOffset end = start.operator_add(pick(1, maxLength)).value_or(start);
        if (end.operator_compare(&start) <= 0)
            end = start;
        return std::make_pair(start, end);
    };
    auto pictures = [&] {
        std::vector<FTInsertionOffset> found;
        for (int64_t p = 0; p < doc().getParagraphCount(); ++p)
            for (int64_t o = 1; o <= doc().getParagraph(p)->getLength(); ++o)
                if (doc().getPictureAtOffset(doc().newInsertionOffset(p, o)) != nullptr)
                    found.push_back(doc().newInsertionOffset(p, o));
        return found;
    };

    const int steps = 2000;
    std::vector<QString> before;
    std::vector<int64_t> kinds; // the kind of each recorded edit, for the failure message
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step);
        const QString xml = doc().getXML();
        const FTInsertionOffset caret = randomPosition();
        click(caret.paragraph, caret.offset);
        const auto lastRecorded = manager().peek(1);
        const int64_t kind = pick(0, 9);
        switch (kind) {
        case 0: // a burst of typing, Returns included
            for (int64_t k = pick(1, 6); k > 0; --k)
                type(pick(0, 5) == 0 ? QStringLiteral("\r") : QString(QChar(char16_t(u'a' + pick(0, 25)))));
            break;
        case 1:
            for (int64_t k = pick(1, 4); k > 0; --k)
                deleteKey(false);
            break;
        case 2:
            for (int64_t k = pick(1, 4); k > 0; --k)
                deleteKey(true);
            break;
        case 3: { // paste of XML taken from elsewhere in the document, sometimes over a selection
            const auto [from, to] = randomRange(12);
            const QString clip = doc().getXML(from, to);
            if (pick(0, 1) == 1) {
                auto [s, e] = randomRange(8);
                doc().selectSegment(&s, &e);
            }
            pasteXml(clip);
            break;
        }
        case 4: { // delete of a selection
            auto [s, e] = randomRange(15);
            if (s.operator_compare(&e) < 0) {
                doc().selectSegment(&s, &e);
                deleteSelection(QStringLiteral("Delete"));
            }
            break;
        }
        case 5: // page break, sometimes over a selection
            if (pick(0, 1) == 1) {
                auto [s, e] = randomRange(6);
                doc().selectSegment(&s, &e);
            }
            pageBreak();
            break;
        case 6:
            setMargins({double(pick(0, 8)) / 8, double(pick(0, 8)) / 8, double(pick(0, 8)) / 8,
                        double(pick(0, 8)) / 8});
            break;
        case 7:
            setPageSize({double(pick(40, 90)) / 8, double(pick(60, 110)) / 8});
            break;
        case 8: {
            const auto found = pictures();
            if (!found.empty())
                resizePicture(found[size_t(pick(0, int64_t(found.size()) - 1))], pick(3, 40), pick(3, 40));
            break;
        }
        default: // a single key
            type(QString(QChar(char16_t(u'A' + pick(0, 25)))));
            break;
        }
        control->updateFull();
        // The latest recorded edit lies on top, or below the empty group opened after it.
        const auto top = manager().peek(0);
        const bool emptyTop = dynamic_cast<VUVUndoTyping*>(top.get()) != nullptr && !top->isUndoable();
        if ((emptyTop ? manager().peek(1) : top) == lastRecorded) {
            ASSERT_EQ(doc().getXML(), xml); // nothing recorded, so nothing may have changed
            continue;
        }
        before.push_back(xml);
        kinds.push_back(kind);

    }
    const QString last = doc().getXML();
    const int64_t edits = int64_t(before.size());
    ASSERT_GT(edits, steps / 2);

    for (int64_t i = edits - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(manager().isUndoable());
        manager().undo();
        ASSERT_EQ(doc().getXML().toStdString(), before[size_t(i)].toStdString()) << "edit kind " << kinds[size_t(i)];
    }
    EXPECT_FALSE(manager().isUndoable());

    for (int64_t i = 0; i < edits; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(manager().isRedoable());
        manager().redo();
        ASSERT_EQ(doc().getXML().toStdString(), (i + 1 < edits ? before[size_t(i + 1)] : last).toStdString())
            << "edit kind " << kinds[size_t(i)];
    }
    EXPECT_FALSE(manager().isRedoable());
    EXPECT_TRUE(failures.empty());
}
