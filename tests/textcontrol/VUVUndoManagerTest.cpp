// Tests of the undo manager: limits, the typing group, names and menu texts, the mended faults, a seeded
// differential run of every recorded kind undone and redone all the way, and a seeded run through the
// control's own entries, each event's steps undone and redone one by one.
#include "UndoFixture.h"
#include "VUVUndoBase.h"
#include "VUVUndoTyping.h"

#include "FTParagraphProxy.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>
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

// The seeded run again, now through the control's own entries: keys, the input method, the Edit menu and
// the public commands, in page view. After every event each of its steps is undone and redone one at a time,
// each Undo giving the exact document XML from before that step and each Redo the XML after it; the caret
// keys leave the caret's line inside the view.
class VUVUndoSeededRunTest : public UndoFixture, public ::testing::WithParamInterface<uint32_t> {
protected:
    // The document XML without the runs' original font size ("os"): it is no part of a run's look, so two
    // runs that differ only in it merge wherever they meet (a join, reading XML), and a join undone cannot
    // know which of the two sizes the merged run had.
    QString xmlNow()
    {
        static const QRegularExpression originalSize(QStringLiteral(" os=\"[^\"]*\""));
        return doc().getXML().remove(originalSize);
    }

    struct Mark {
        QString xml;
        int64_t steps;
    };

    // The recorded steps: the undoable items on the undo stack.
    int64_t steps()
    {
        int64_t n = 0;
        for (int64_t i = 0; i < manager().undoCount(); ++i)
            n += manager().peek(i)->isUndoable() ? 1 : 0;
        return n;
    }

    // The end of one step of the current event: a change of the XML must come with exactly one new step
    // (or `expected` of them), no change with none.
    void mark(std::optional<int64_t> expected = std::nullopt, bool mayRecordWithoutChange = false)
    {
        const QString xml = xmlNow();
        const int64_t n = steps();
        const int64_t added = n - marks.back().steps;
        std::string names;
        for (int64_t i = std::min<int64_t>(manager().undoCount() - 1, 4); i >= 0; --i)
            names += manager().peek(i)->getUndoName().toStdString() + (manager().peek(i)->isUndoable() ? " " : "(empty) ");
        const bool unchanged = xml == marks.back().xml;
        if (!expected && unchanged && mayRecordWithoutChange && added == 1)
            expected = 1;
        ASSERT_EQ(added, expected.value_or(unchanged ? 0 : 1))
            << describe() << ", steps on top: " << names;
        marks.push_back({xml, n});
    }

    // Undoes the event's steps one by one, then redoes them, comparing with the marks.
    void undoAndRedoEvent()
    {
        const int64_t first = marks.front().steps;
        // The state after the latest mark with that many steps; none between the steps of one mark.
        const auto expectedFor = [&](int64_t count) {
            std::optional<QString> xml;
            for (const Mark& m : marks) {
                if (m.steps == count)
                    xml = m.xml;
            }
            return xml;
        };
        for (int64_t count = steps() - 1; count >= first; --count) {
            control->editUndoAction();
            if (const std::optional<QString> xml = expectedFor(count)) {
                ASSERT_EQ(xmlNow().toStdString(), xml->toStdString())
                    << "undo to step " << count << " of " << describe();
            }
        }
        for (int64_t count = first + 1; count <= marks.back().steps; ++count) {
            ASSERT_TRUE(manager().isRedoable());
            control->editRedoAction();
            if (const std::optional<QString> xml = expectedFor(count)) {
                ASSERT_EQ(xmlNow().toStdString(), xml->toStdString())
                    << "redo to step " << count << " of " << describe();
            }
        }
    }

    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& typed = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, typed);
        event.setAccepted(false);
        QApplication::sendEvent(control, &event);
        return event.isAccepted();
    }
    void typeKey(QChar c)
    {
        actions += c == QChar(13) ? std::string("<CR>") : QString(c).toStdString();
        if (c == QChar(13))
            press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            press(Qt::Key_A, Qt::NoModifier, QString(c));
    }
    void backspace()
    {
        actions += "<BS>";
        press(Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    }
    void forwardDelete()
    {
        actions += "<DEL>";
        press(Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    }
    std::string where()
    {
        const FTInsertionOffset o = doc().getInsertionOffset();
        return "(" + std::to_string(o.paragraph) + "," + std::to_string(o.offset) + ")";
    }
    // What the event did, for the failure messages.
    std::string describe()
    {
        std::string text;
        for (const char32_t c : doc().getText())
            text += c == U'\r' ? std::string("|") : QString::fromUcs4(&c, 1).toStdString();
        return "event kind " + std::to_string(kind) + " [" + actions + "] text now \"" + text + "\"";
    }

    // The caret's line lies inside the view, as the page drawing places it.
    void expectCaretInView()
    {
        control->updateDraw(); // what the update timer does next: lay out, draw, bring the caret into view
        control->updateFull();
        const auto caret = doc().getInsertionPoint();
        const auto piece = caret->getCurrentProxyParagraph();
        ASSERT_NE(piece, nullptr);
        const int64_t offset = caret->getOffset().offset;
        const double zoom = control->getScale();
        const double pieceTop = piece->getYPosition() + double(doc().getStartOfPageDistance(piece->getAbsolutePage()));
        const double top = pieceTop + piece->findLineHeightToOffset(offset, true, zoom);
        const double bottom = pieceTop + piece->findLineHeightToOffset(offset, false, zoom);
        const double v = double(-control->vScrollValue);
        EXPECT_GE(top, v - 2) << "event kind " << kind;
        EXPECT_LE(bottom, v + double(control->getDisplayHeight()) + 2) << "event kind " << kind;
    }

    std::vector<Mark> marks;
    int64_t kind = -1;
    std::string actions;
};

TEST_P(VUVUndoSeededRunTest, EditsThroughTheControlUndoAndRedoStepByStep)
{
    control->setPageSize(3, 2.5); // small pages, so that a few paragraphs fill several
    setParagraphs({U"The quick brown fox", U"", U"jumps over the lazy dog and runs far away from here", U"end"});
    manager().clear();
    manager().setStackLimit(-1);

    std::mt19937 random(GetParam());
    auto pick = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
    auto randomPosition = [&] {
        const int64_t p = pick(0, doc().getParagraphCount() - 1);
        return std::make_pair(p, pick(0, doc().getParagraph(p)->getLength()));
    };
    auto randomLetters = [&](int64_t count) {
        QString text;
        for (int64_t k = 0; k < count; ++k)
            text += QChar(char16_t(u'a' + pick(0, 25)));
        return text;
    };
    auto typeBurst = [&] {
        for (int64_t k = pick(1, 5); k > 0; --k)
            typeKey(pick(0, 6) == 0 ? QChar(13) : QChar(char16_t(u'a' + pick(0, 25))));
    };
    auto selectRandomRange = [&] {
        const auto [p, o] = randomPosition();
        const int64_t length = doc().getParagraph(p)->getLength();
        if (length == 0 || o == length)
            return false;
        const int64_t e = pick(o + 1, length);
        control->selectSegment(p, o, p, e);
        actions += "[select " + std::to_string(p) + ":" + std::to_string(o) + "-" + std::to_string(e) + "]";
        return true;
    };
    // A paragraph with nothing in it, found or made by emptying one: its look stays.
    auto emptyParagraph = [&]() -> int64_t {
        for (int64_t p = 0; p < doc().getParagraphCount(); ++p) {
            if (doc().getParagraph(p)->getLength() == 0)
                return p;
        }
        const int64_t p = pick(0, doc().getParagraphCount() - 1);
        control->selectSegment(p, 0, p, doc().getParagraph(p)->getLength());
        return p;
    };

    const int events = 220;
    for (int event = 0; event < events; ++event) {
        SCOPED_TRACE(event);
        kind = pick(0, 11);
        // The redo before may have left a selection; the events make their own.
        control->deselectAll();
        if (pick(0, 2) == 0) { // sometimes a caret placed first; otherwise the event follows the last redo
            const auto [p, o] = randomPosition();
            control->setInsertionPoint(p, o, true);
        }
        marks = {{xmlNow(), steps()}};
        actions = "at " + where() + " ";
        switch (kind) {
        case 0: // a burst of typing
            typeBurst();
            mark();
            break;
        case 1: // a run of Backspace or Forward Delete
            for (int64_t k = pick(1, 4), forward = pick(0, 1); k > 0; --k)
                forward != 0 ? forwardDelete() : backspace();
            mark();
            break;
        case 2: { // a selection removed in one of four ways, then Backspace or Delete
            if (!selectRandomRange())
                break;
            switch (pick(0, 3)) {
            case 0:
                forwardDelete();
                mark();
                break;
            case 1:
                backspace();
                mark();
                break;
            case 2:
                control->editCutAction();
                mark();
                break;
            default:
                typeKey(QChar(char16_t(u'a' + pick(0, 25))));
                mark(2); // the removal and the typed key
                break;
            }
            for (int64_t k = pick(1, 3), forward = pick(0, 1); k > 0; --k)
                forward != 0 ? forwardDelete() : backspace();
            mark();
            break;
        }
        case 3: { // typing bursts with caret moves from code between them
            typeBurst();
            mark();
            for (int64_t burst = pick(1, 2); burst > 0; --burst) {
                const FTInsertionOffset before = doc().getInsertionOffset();
                switch (pick(0, 3)) {
                case 0: {
                    const auto [p, o] = randomPosition();
                    control->setInsertionPoint(p, o, true);
                    break;
                }
                case 1:
                    control->moveCaretToBeginning();
                    break;
                case 2: {
                    std::optional<FTInsertionOffset> from;
                    std::optional<FTInsertionOffset> to;
                    if (control->search(QStringLiteral("o"), nullptr, nullptr, from, to))
                        control->setInsertionPoint(&*to, true);
                    break;
                }
                default:
                    // A selection made and dropped from code leaves the caret where it was.
                    if (selectRandomRange())
                        control->deselectAll();
                    break;
                }
                actions += "[moved to " + where() + "]";
                // A caret that ends where it was has not moved: the next keys would rightly continue.
                if (doc().getInsertionOffset().operator_compare(&before) == 0)
                    control->setInsertionPoint(before.paragraph == 0 && before.offset == 0
                                                   ? doc().getParagraphCount() - 1 : int64_t(0), 0, true);
                if (doc().getInsertionOffset().operator_compare(&before) == 0)
                    break;
                if (pick(0, 1) == 0) {
                    typeBurst();
                } else {
                    for (int64_t k = pick(1, 3); k > 0; --k)
                        backspace();
                }
                mark();
            }
            break;
        }
        case 4: { // a paragraph command, mostly on an empty paragraph
            if (pick(0, 2) != 0) {
                const int64_t p = emptyParagraph();
                if (doc().isSelected()) {
                    forwardDelete();
                    mark();
                }
                control->setInsertionPoint(p, 0, true);
            }
            switch (pick(0, 5)) {
            case 0:
                control->changeCenterAlignment();
                break;
            case 1:
                control->changeRightAlignment();
                break;
            case 2:
                control->changeLeftAlignment();
                break;
            case 3:
                control->changeLineSpacing(double(pick(1, 4)) / 2);
                break;
            case 4:
                control->changeParagraphBackgroundColor(Color::fromRGB(uint32_t(pick(0, 0xFFFFFF))));
                break;
            default: {
                const int64_t p = doc().getInsertionOffset().paragraph;
                control->changeParagraphMargins(p, p, double(pick(0, 2)) / 8, double(pick(0, 2)) / 8,
                                                double(pick(0, 2)) / 8, double(pick(0, 2)) / 8,
                                                double(pick(0, 2)) / 8);
                break;
            }
            }
            mark(1); // a step even when nothing changed
            break;
        }
        case 5: { // a paste or a join into an emptied paragraph with its own look
            const int64_t p = emptyParagraph();
            if (doc().isSelected()) {
                // The styling commands record a step even when the selection already has the look.
                control->changeItalicStyle();
                mark(std::nullopt, true);
                control->changeSize(pick(8, 30));
                mark(std::nullopt, true);
                control->changeTextColor(Color::fromRGB(uint32_t(pick(0, 0xFFFFFF))));
                mark(std::nullopt, true);
                forwardDelete();
                mark();
            }
            control->setInsertionPoint(p, 0, true);
            switch (pick(0, 3)) {
            case 0:
                control->InsertTextWithUndo(randomLetters(pick(1, 6)) + (pick(0, 1) == 0 ? QStringLiteral("\r") : QString())
                                            + randomLetters(pick(0, 4)));
                mark();
                break;
            case 1:
                control->InsertRTFWithUndo("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " +
                                           randomLetters(pick(1, 6)).toLatin1() + "}");
                mark();
                break;
            case 2:
                forwardDelete();
                mark();
                break;
            default:
                if (p + 1 < doc().getParagraphCount()) {
                    control->setInsertionPoint(p + 1, 0, true);
                    backspace();
                    mark();
                }
                break;
            }
            break;
        }
        case 6: { // the content replaced: the history starts again, nothing selected, the caret at the start
            selectRandomRange();
            if (pick(0, 1) == 0) {
                control->setText(QStringLiteral("Replaced text\rsecond line") + randomLetters(pick(0, 3)));
            } else {
                const QString xml = doc().getXML();
                control->setXML(xml);
            }
            EXPECT_FALSE(doc().isSelected());
            EXPECT_EQ(doc().getInsertionOffset().paragraph, 0);
            EXPECT_EQ(doc().getInsertionOffset().offset, 0);
            EXPECT_EQ(steps(), 0);
            marks = {{xmlNow(), 0}};
            if (pick(0, 1) == 0) {
                control->changeCenterAlignment();
                mark(1);
            } else {
                typeBurst();
                mark();
            }
            break;
        }
        case 7: { // the caret keys of page view, at zoom 1 or 2
            if (pick(0, 3) == 0)
                control->setScale(control->getScale() == 1.0 ? 2.0 : 1.0, true);
            switch (pick(0, 3)) {
            case 0:
                press(Qt::Key_End, Qt::ControlModifier);
                expectCaretInView();
                break;
            case 1:
                press(Qt::Key_Home, Qt::ControlModifier);
                expectCaretInView();
                break;
            default: {
                // The page keys move the view only, by a display's height, and stay in the bar's range.
                const int64_t before = -control->vScrollValue;
                press(pick(0, 1) == 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
                const int64_t after = -control->vScrollValue;
                EXPECT_GE(after, 0);
                EXPECT_LE(after, control->getVScrollbarMaximum());
                EXPECT_LE(std::llabs(after - before), control->getDisplayHeight() + 2);
                break;
            }
            }
            typeBurst();
            mark();
            break;
        }
        case 8: { // the input method: committed text, sometimes replacing text before the caret
            const int64_t caretOffset = doc().getInsertionOffset().offset;
            QInputMethodEvent ime(QString(), {});
            const int64_t back = pick(0, caretOffset);
            if (back > 0 && pick(0, 1) == 0)
                ime.setCommitString(randomLetters(pick(1, 4)), int(-back), int(pick(1, back)));
            else
                ime.setCommitString(randomLetters(pick(1, 4)));
            const bool replacing = ime.replacementLength() > 0;
            actions += "[commit \"" + ime.commitString().toStdString() + "\" replacing " +
                       std::to_string(ime.replacementStart()) + "+" + std::to_string(ime.replacementLength()) + "]";
            QApplication::sendEvent(control, &ime);
            mark(replacing ? 2 : 1);
            break;
        }
        case 9: // a page break
            if (pick(0, 2) == 0)
                selectRandomRange();
            control->insertPageBreak();
            mark(1);
            break;
        case 10:
            control->setMargins(double(pick(2, 6)) / 8, double(pick(2, 6)) / 8, double(pick(2, 6)) / 8,
                                double(pick(2, 6)) / 8);
            mark(steps() - marks.back().steps);
            break;
        default: // a single key after an undo and a redo of the last step
            typeKey(QChar(char16_t(u'A' + pick(0, 25))));
            mark();
            break;
        }
        undoAndRedoEvent();
        if (HasFatalFailure())
            return;
    }
    EXPECT_TRUE(failures.empty()) << (failures.empty() ? "" : failures.front().toStdString());
}

INSTANTIATE_TEST_SUITE_P(UndoSeeds, VUVUndoSeededRunTest, ::testing::Values(20261214u, 7u, 4242u, 90210u, 101u, 113u, 125u, 129u, 147u));
