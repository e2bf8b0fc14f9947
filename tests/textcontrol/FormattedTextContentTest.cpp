// Tests of FormattedTextContent.cpp: selection and caret from code, search and replace-all, replacing,
// inserting and deleting content, and the undo steps the recorded forms make.
#include "UndoFixture.h"

#include "FTCharacterStyle.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "Picture.h"

#include <QColor>

namespace {

// Adds helpers over UndoFixture's document: the whole text as UTF-32, an offset built from a
// paragraph index and an offset within it, and a count of one kind of item in a paragraph.
class FormattedTextContentTest : public UndoFixture {
protected:
    std::u32string text() { return doc().getText(); }
    FTInsertionOffset at(int64_t paragraph, int64_t offset) { return doc().newInsertionOffset(paragraph, offset); }
    // Walks every item of the paragraph and counts those whose dynamic type is FTTab when tabs is
    // true, FTPicture otherwise; style runs and any other items are never counted, so after
    // insertTab(3) the result is 3 whatever text surrounds the tabs.
    int64_t itemsOf(int64_t paragraph, bool tabs)
    {
        int64_t n = 0;
        const auto p = doc().getParagraph(paragraph);
        for (int64_t i = 0; i < p->getItemCount(); ++i) {
            const auto item = p->getItem(i);
            if (tabs ? dynamic_cast<FTTab*>(item.get()) != nullptr : dynamic_cast<FTPicture*>(item.get()) != nullptr)
                ++n;
        }
        return n;
    }
};

TEST_F(FormattedTextContentTest, SearchFindsTheFirstMatchIgnoringCaseWithinTheRange)
{
    // Offsets count within a paragraph and the end is one past the last character, so "ABC" in
    // "xABCx" spans 1 to 4.
    setParagraphs({U"xABCx", U"abc abc"});
    struct Case {
        const char* what;
        QString needle;
        std::optional<FTInsertionOffset> start;
        std::optional<FTInsertionOffset> end;
        bool found;
        int64_t paragraph, from, to;
    };
    // Traced: from 0:2 the match at 0:1 begins too early, so the next is 1:0 to 1:3; "c abc" ends
    // at 1:7, the paragraph's length; with the range 1:0 to 1:2 the match 1:0 to 1:3 overruns the
    // end and the earlier match in paragraph 0 lies before the start.
    const std::vector<Case> cases = {
        {"case-blind", "abc", std::nullopt, std::nullopt, true, 0, 1, 4},
        {"from a start inside the first match", "abc", at(0, 2), std::nullopt, true, 1, 0, 3},
        {"match ending exactly at the document's end", "c abc", std::nullopt, std::nullopt, true, 1, 2, 7},
        {"a match running past the end offset is not found", "abc", at(1, 0), at(1, 2), false, 0, 0, 0},
        {"never across a paragraph break", "x\rab", std::nullopt, std::nullopt, false, 0, 0, 0},
        {"empty search text", "", std::nullopt, std::nullopt, false, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Seeded with a value so the not-found branch proves search resets both out arguments to
        // nullopt.
        std::optional<FTInsertionOffset> foundStart = at(0, 0);
        std::optional<FTInsertionOffset> foundEnd = at(0, 0);
        // A null start or end leaves that side of the range unbounded, so the whole document is
        // searched.
        const bool found = control->search(k.needle, k.start ? &*k.start : nullptr, k.end ? &*k.end : nullptr,
                                           foundStart, foundEnd);
        ASSERT_EQ(found, k.found);
        if (k.found) {
            EXPECT_EQ(foundStart->paragraph, k.paragraph);
            EXPECT_EQ(foundStart->offset, k.from);
            EXPECT_EQ(foundEnd->paragraph, k.paragraph);
            EXPECT_EQ(foundEnd->offset, k.to);
        } else {
            EXPECT_FALSE(foundStart.has_value());
            EXPECT_FALSE(foundEnd.has_value());
        }
    }

    // A start not before the end leaves the out arguments as they were.
    std::optional<FTInsertionOffset> foundStart = at(1, 1);
    std::optional<FTInsertionOffset> foundEnd;
    const FTInsertionOffset same = at(0, 1);
    // Start equals end here, so the search returns false at once and foundStart keeps the offset 1
    // it was seeded with.
    EXPECT_FALSE(control->search(QStringLiteral("abc"), &same, &same, foundStart, foundEnd));
    ASSERT_TRUE(foundStart.has_value());
    EXPECT_EQ(foundStart->offset, 1);
}

TEST_F(FormattedTextContentTest, ReplaceAllEndsAndNeverMatchesWhatItInserted)
{
    struct Case {
        const char* what;
        std::vector<std::u32string> paragraphs;
        QString needle, replacement;
        std::optional<std::pair<int64_t, int64_t>> end;
        bool inhibitSelections;
        std::u32string expected;
    };
    // Traced: "a" by "aa" resumes after each inserted "aa", giving three replacements and six
    // letters rather than an endless loop. With end 0:2 only the first two x's are in range; each
    // "yy" pushes the end one further, so the third x stays. In the split case "axb","xx" becomes
    // "ay","b","xx" with the end moving to 2:1, so only the first x of "xx" is replaced.
    const std::vector<Case> cases = {
        {"a by aa", {U"aaa"}, "a", "aa", std::nullopt, false, U"aaaaaa"},
        {"ab by nothing", {U"abab"}, "ab", "", std::nullopt, false, U""},
        {"case-blind", {U"xAbx"}, "ab", "-", std::nullopt, false, U"x-x"},
        {"the end offset moves with the replacements", {U"xxx"}, "x", "yy", std::make_pair(0, 2), false, U"yyyyx"},
        {"a carriage return splits once per match", {U"axbxc"}, "x", "\r", std::nullopt, false, U"a\rb\rc"},
        {"the range's last paragraph moves down with the splits",
         {U"axb", U"xx"}, "x", "y\r", std::make_pair(1, 1), false, U"ay\rb\ry\rx"},
        {"inhibited selections replace in place", {U"one two one"}, "one", "1", std::nullopt, true, U"1 two 1"},
        {"inhibited selections with a carriage return", {U"a-b"}, "-", "\r", std::nullopt, true, U"a\rb"},
        {"inhibited selections with an empty replacement", {U"a--b"}, "-", "", std::nullopt, true, U"ab"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Inhibition is lifted while the paragraphs are set and applied only for the replace, so
        // each case starts from the same state.
        control->setInhibitSelections(false);
        setParagraphs(k.paragraphs);
        control->setInhibitSelections(k.inhibitSelections);
        std::optional<FTInsertionOffset> end;
        if (k.end)
            end = at(k.end->first, k.end->second);
        control->replaceAll(k.needle, k.replacement, nullptr, end ? &*end : nullptr);
        EXPECT_EQ(text(), k.expected);
        // Whatever was replaced, every case leaves nothing selected afterwards.
        EXPECT_FALSE(doc().isSelected());
    }
    control->setInhibitSelections(false);

    // Nothing found: caret and selection stay.
    setParagraphs({U"hello"});
    // Selects offsets 1 to 3 of "hello" so the check below can see that a search with no match
    // keeps it.
    doc().selectSegment(int64_t(0), 1, int64_t(0), 3);
    control->replaceAll(QStringLiteral("zz"), QStringLiteral("y"), nullptr, nullptr);
    EXPECT_TRUE(doc().isSelected());
    EXPECT_EQ(text(), U"hello");
}

TEST_F(FormattedTextContentTest, ReplacingContentEmptiesTheUndoHistoryOnlyOnSuccess)
{
    control->setText(QStringLiteral("first\rsecond"));
    EXPECT_EQ(text(), U"first\rsecond");
    // One trip through the XML settles the default style's stored alignment.
    control->setXML(doc().getXML());
    typeText(QStringLiteral("x"));
    ASSERT_TRUE(manager().isUndoable());
    // The XML and the change count taken here are what a failed replacement must restore exactly.
    const QString before = doc().getXML();
    const int changes = control->textChanged;

    // A malformed document: the old content and the history come back, and the failure reaches the caller.
    EXPECT_THROW(control->setXML(QStringLiteral("<root><FTDocument><p")), RuntimeException);
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_TRUE(manager().isUndoable());
    EXPECT_EQ(control->textChanged, changes);
    EXPECT_FALSE(control->inhibitUpdates);

    // A successful replacement empties both undo and redo and tells the host once.
    control->setXML(before);
    EXPECT_FALSE(manager().isUndoable());
    EXPECT_FALSE(manager().isRedoable());
    EXPECT_EQ(control->textChanged, changes + 1);
    // The "x" typed earlier went in at the caret, at the start of the first paragraph.
    EXPECT_EQ(text(), U"xfirst\rsecond");

    // Whitespace only: one empty paragraph.
    control->setXML(QStringLiteral("  \n"));
    EXPECT_EQ(doc().getParagraphCount(), 1);
    EXPECT_EQ(text(), U"");

    // A replacement while the host inhibits updates leaves them inhibited.
    control->setInhibitUpdates(true);
    control->setText(QStringLiteral("kept"));
    EXPECT_TRUE(control->inhibitUpdates);
    control->setInhibitUpdates(false);

    // Only the first ten characters are compared; the bold group and the plain text must join with
    // the space between them.
    control->setRTF(QByteArrayLiteral("{\\rtf1\\ansi {\\b bold} plain\\par}"));
    EXPECT_EQ(text().substr(0, 10), U"bold plain");
}

TEST_F(FormattedTextContentTest, PlainInsertionsRecordNothingAndRaiseTextChangedOnce)
{
    setParagraphs({U"ab"});
    doc().setInsertionPoint(int64_t(0), 1, true);
    int changes = control->textChanged;

    // Each of these gets empty or zero input, including a zero and a negative tab count and an
    // empty picture; none may change the text or raise textChanged.
    control->insertText(QString());
    control->insertRTF(QByteArray());
    control->insertXML(QByteArray());
    control->insertTab(0);
    control->insertTab(-1);
    control->deleteSelected();
    control->insertPicture(Picture(), QString());
    EXPECT_EQ(control->textChanged, changes);
    EXPECT_EQ(text(), U"ab");

    control->insertText(QStringLiteral("xy"));
    EXPECT_EQ(text(), U"axyb");
    EXPECT_EQ(control->textChanged, ++changes);

    // One call with a count of three adds three tab items but raises textChanged only once.
    control->insertTab(3);
    EXPECT_EQ(itemsOf(0, true), 3);
    EXPECT_EQ(control->textChanged, ++changes);

    // NUL bytes are dropped; NUL bytes alone insert nothing but still tell the host.
    control->insertXML(QByteArray(3, '\0'));
    EXPECT_EQ(control->textChanged, ++changes);
    // The XML of the first character, 0:0 to 0:1, with a NUL put in its middle; the NUL is dropped
    // and the rest is inserted.
    const QByteArray other = doc().getXML(at(0, 0), at(0, 1)).toUtf8();
    QByteArray withNuls = other;
    withNuls.insert(withNuls.size() / 2, '\0');
    control->insertXML(withNuls);
    EXPECT_EQ(control->textChanged, ++changes);
    EXPECT_EQ(text().substr(0, 2), U"ax");

    // The literal keeps its embedded NUL byte, which is dropped so "R" and "TF" join into "RTF".
    control->insertRTF(QByteArrayLiteral("{\\rtf1\\ansi R\0TF}"));
    EXPECT_NE(text().find(U"RTF"), std::u32string::npos);

    // None of the plain insertions above left a step in the undo history.
    EXPECT_FALSE(manager().isUndoable());
}

TEST_F(FormattedTextContentTest, InsertedPicturesAreCopiesCarryingTheirFile)
{
    control->setAllowPictures(true);
    setParagraphs({U"ab"});
    doc().setInsertionPoint(int64_t(0), 1, true);
    // A 4 by 3 red picture; its path is stored on the inserted item as associatedFolderItem.
    Picture picture(4, 3, Color::fromRGB(0xFF0000));
    control->insertPicture(picture, QStringLiteral("/tmp/red.png"));
    ASSERT_EQ(itemsOf(0, false), 1);
    std::shared_ptr<FTPicture> item;
    // Takes the first picture item of the paragraph, skipping the style runs around it.
    for (int64_t i = 0; i < doc().getParagraph(0)->getItemCount() && !item; ++i)
        item = std::dynamic_pointer_cast<FTPicture>(doc().getParagraph(0)->getItem(i));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->associatedFolderItem, QStringLiteral("/tmp/red.png"));
    const QString xml = doc().getXML();
    // Repainting the source green after insertion leaves the document's XML unchanged, so the item
    // holds its own copy of the pixels.
    picture.graphics().setForeColor(Color::fromRGB(0x00FF00));
    picture.graphics().fillRect(0, 0, 4, 3);
    EXPECT_EQ(doc().getXML(), xml);
}

TEST_F(FormattedTextContentTest, RecordedCommandsUndoToTheXmlBeforeAndRedoToTheXmlAfter)
{
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    control->setAllowPictures(true);
    Picture picture(30, 20, Color::fromRGB(0x3366CC));
    // The names are the undo names each command must record; the three insertion forms all record
    // "Paste".
    const std::vector<Case> cases = {
        {"Paste", [&] { control->InsertTextWithUndo(QStringLiteral("new\rtext")); }},
        {"Paste", [&] { control->InsertRTFWithUndo(QByteArrayLiteral("{\\rtf1\\ansi {\\i it}}")); }},
        {"Paste", [&] { control->insertPictureWithUndo(&picture); }},
        {"Page Break", [&] { control->insertPageBreak(); }},
        {"Custom",
         [&] {
             control->insertCustomObject(std::make_shared<FTPicture>(control, &picture, true, false),
                                         QStringLiteral("Custom"));
         }},
    };
    // Each command runs once at the caret 0:3 and once over a selection from 0:2 to 1:2 that spans
    // the paragraph break.
    for (const bool withSelection : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (withSelection ? " over a selection" : " at the caret"));
            setParagraphs({U"one two", U"three"});
            // The history is cleared so the command's step is the only one to undo and redo.
            manager().clear();
            if (withSelection)
                doc().selectSegment(int64_t(0), 2, int64_t(1), 2);
            else
                doc().setInsertionPoint(int64_t(0), 3, true);
            const QString before = doc().getXML();
            k.command();
            const QString after = doc().getXML();
            // Guards against a command that changes nothing, which would make the undo and redo
            // comparisons below trivially true.
            ASSERT_NE(after, before);
            ASSERT_TRUE(manager().isUndoable());
            EXPECT_EQ(manager().getUndoName(), QString::fromLatin1(k.name));
            manager().undo();
            EXPECT_EQ(doc().getXML(), before);
            manager().redo();
            EXPECT_EQ(doc().getXML(), after);
        }
    }
}

TEST_F(FormattedTextContentTest, ResetImageSizeRecordsTheSizesBeforeAndAfter)
{
    control->setAllowPictures(true);
    setParagraphs({U"ab"});
    doc().setInsertionPoint(int64_t(0), 1, true);
    // The picture's own size is 40 by 30; with no picture in resize mode, resetImageSize has
    // nothing to act on.
    control->insertPicture(Picture(40, 30), QString());
    control->resetImageSize(); // nothing in resize mode
    EXPECT_FALSE(manager().isUndoable());

    std::shared_ptr<FTPicture> item;
    for (int64_t i = 0; i < doc().getParagraph(0)->getItemCount() && !item; ++i)
        item = std::dynamic_pointer_cast<FTPicture>(doc().getParagraph(0)->getItem(i));
    ASSERT_TRUE(item);
    // The item is enlarged to 80 by 60, its paragraph marked dirty and the layout updated so the
    // XML snapshot shows the new size.
    item->setPictureSize(80, 60);
    doc().getParagraph(0)->makeDirty();
    control->update(true, true);
    const QString big = doc().getXML();
    doc().setResizePicture(item, doc().getParagraph(0));
    ASSERT_TRUE(doc().isInResizeMode());
    // In resize mode the reset returns the picture to 40 by 30 and records "Image Resize", whose
    // undo restores the 80 by 60 XML.
    control->resetImageSize();
    ASSERT_TRUE(manager().isUndoable());
    EXPECT_EQ(manager().getUndoName(), QStringLiteral("Image Resize"));
    int64_t w = 0;
    int64_t h = 0;
    item->getCurrentSize(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    manager().undo();
    EXPECT_EQ(doc().getXML(), big);
}

TEST_F(FormattedTextContentTest, ReadOnlyStopsOnlyTheRecordedInsertions)
{
    setParagraphs({U"ab"});
    control->setReadOnly(true);
    const int changes = control->textChanged;
    // Read-only blocks the recorded form entirely, with no text and no textChanged, while the
    // plain insertText below still inserts at the caret.
    control->InsertTextWithUndo(QStringLiteral("x"));
    EXPECT_EQ(text(), U"ab");
    EXPECT_EQ(control->textChanged, changes);
    control->insertText(QStringLiteral("x"));
    EXPECT_EQ(text(), U"xab");
    EXPECT_FALSE(manager().isUndoable());
    control->setReadOnly(false);

    // A recorded insertion tells the host twice: once inserting, once recorded.
    control->InsertTextWithUndo(QStringLiteral("y"));
    // Three in all: one from the plain insertion while read-only, two from the recorded one.
    EXPECT_EQ(control->textChanged, changes + 3);
}

TEST_F(FormattedTextContentTest, DeletionsAndTheirRecord)
{
    setParagraphs({U"abc", U"def"});
    control->saveUndoDelete(QStringLiteral("Cut")); // nothing selected
    EXPECT_FALSE(manager().isUndoable());

    // The selection spans the break, so deleting it leaves "a" from the first paragraph joined to
    // "ef".
    doc().selectSegment(int64_t(0), 1, int64_t(1), 1);
    const QString before = doc().getXML();
    // The record is taken before the deletion, so undo brings back the XML captured just above.
    control->saveUndoDelete(QStringLiteral("Cut"));
    control->deleteSelected();
    EXPECT_EQ(text(), U"aef");
    ASSERT_TRUE(manager().isUndoable());
    EXPECT_EQ(manager().getUndoName(), QStringLiteral("Cut"));
    manager().undo();
    EXPECT_EQ(doc().getXML(), before);

    // deleteAll keeps the history, scrolls home, drops the typing style and tells the host.
    control->setStyleBinding(doc().getParagraph(0)->getItem(0).get());
    ASSERT_TRUE(control->getCurrentStyleBinding());
    control->vScrollTo(10);
    const int changes = control->textChanged;
    // The redo step left by the Cut's undo survives, which shows deleteAll leaves the history
    // alone.
    control->deleteAll();
    EXPECT_EQ(text(), U"");
    EXPECT_EQ(doc().getParagraphCount(), 1);
    EXPECT_TRUE(manager().isRedoable());
    EXPECT_EQ(control->vScrollValue, 0);
    EXPECT_EQ(control->hScrollValue, 0);
    EXPECT_FALSE(control->getCurrentStyleBinding());
    EXPECT_EQ(control->textChanged, changes + 1);
}

TEST_F(FormattedTextContentTest, TypingStyleSetters)
{
    setParagraphs({U"abc"});
    const auto run = doc().getParagraph(0)->getItem(0);
    // The first item of a plain paragraph is a style run, the kind setStyleBinding takes as a
    // typing style.
    ASSERT_TRUE(dynamic_cast<FTStyleRun*>(run.get()));

    control->setSelectStyleBinding(); // nothing selected
    EXPECT_FALSE(control->getCurrentStyleBinding());

    control->setStyleBinding(run.get());
    const auto made = control->getCurrentStyleBinding();
    ASSERT_TRUE(made);
    // A style is no run: it leaves the typing style alone.
    FTCharacterStyle other(control, QStringLiteral("x"));
    control->setStyleBinding(&other);
    EXPECT_EQ(control->getCurrentStyleBinding(), made);
    control->setStyleBinding(nullptr);
    EXPECT_FALSE(control->getCurrentStyleBinding());

    // Once offsets 0 to 2 are selected, setSelectStyleBinding takes a typing style from the
    // selection.
    doc().selectSegment(int64_t(0), 0, int64_t(0), 2);
    control->setSelectStyleBinding();
    EXPECT_TRUE(control->getCurrentStyleBinding());
}

TEST_F(FormattedTextContentTest, SelectionAndCaretFromCode)
{
    setParagraphs({U"abc", U"de"});
    // A null offset and a null paragraph are both ignored, so the caret stays at offset 0.
    control->setInsertionPoint(static_cast<const FTInsertionOffset*>(nullptr), true);
    control->setInsertionPoint(static_cast<FTParagraph*>(nullptr), 1, true);
    EXPECT_EQ(doc().getInsertionOffset().offset, 0);
    control->setInsertionPoint(int64_t(1), 2, true);
    EXPECT_EQ(doc().getInsertionOffset().paragraph, 1);
    EXPECT_EQ(doc().getInsertionOffset().offset, 2);
    control->moveCaretToBeginning();
    EXPECT_EQ(doc().getInsertionOffset().paragraph, 0);

    control->selectAll();
    EXPECT_TRUE(doc().isSelected());
    control->deselectAll();
    EXPECT_FALSE(doc().isSelected());

    // While selections are inhibited, neither selectSegment nor selectAll leaves anything
    // selected.
    control->setInhibitSelections(true);
    control->selectSegment(int64_t(0), 0, int64_t(0), 2);
    control->selectAll();
    EXPECT_FALSE(doc().isSelected());
    control->setInhibitSelections(false);
}

} // namespace
