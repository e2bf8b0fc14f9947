// Find and replace on a real script editor control: where a search starts and wraps, what a match may
// hold, replacing the selected match, replacing all, and the undo steps and change events they leave.
#include "ScriptEditorFixture.h"

#include "EditorHooks.h"
#include "FakeEditorWindow.h"
#include "Picture.h"
#include "ScriptSearchEditor.h"
#include "ScriptSearchEngine.h"
#include "VUVUndoManager.h"
#include "clsScriptManager.h"
#include "winScriptSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace editortest;

namespace {

using Selection = std::array<int64_t, 4>;
// Expected value of selection() when the document has nothing selected. A Selection holds start
// paragraph, start offset, end paragraph and end offset, so {0, 9, 0, 12} is the three positions 9
// to 11 of the first paragraph.
constexpr Selection kNothing{-1, -1, -1, -1};

class ScriptSearchEngineTest : public ScriptEditorFixture {
protected:
    // Opens the editor and loads the text, then zeroes the change counter so each test counts only
    // the change events raised by the engine. Resetting before setText would let the load itself
    // be counted. The engine is rebuilt over the current editor on every call, and the returned
    // reference stays valid until the next call replaces it.
    ScriptSearchEngine& engineFor(const QString& content)
    {
        open();
        setText(content);
        editor->textChanged = 0;
        engine = std::make_unique<ScriptSearchEngine>(editor);
        return *engine;
    }
    // The insertion point as paragraph and offset, so tests can check where the caret landed apart
    // from the selection.
    std::array<int64_t, 2> caret()
    {
        const FTInsertionOffset c = doc().getInsertionOffset();
        return {c.paragraph, c.offset};
    }
    // Whole-document text with paragraph ends as "\r", which the multi-paragraph cases below
    // compare against.
    QString allText() { return QString::fromStdU32String(doc().getText()); }

    std::unique_ptr<ScriptSearchEngine> engine;
};

// In "The cat. the dog.\rTHE end" the word occurs at paragraph 0 offsets 0 and 9 and at paragraph
// 1 offset 0. Each call starts after the previous match, and the fourth call wraps back to the
// first.
TEST_F(ScriptSearchEngineTest, FindNextStartsAfterTheSelectionOrAtTheCaretAndWrapsOnce)
{
    ScriptSearchEngine& e = engineFor(QStringLiteral("The cat. the dog.\rTHE end"));

    // From the caret at the start: letters compare without regard to case.
    EXPECT_TRUE(e.FindNext(QStringLiteral("the")));
    EXPECT_EQ(selection(), (Selection{0, 0, 0, 3}));
    EXPECT_EQ(caret(), (std::array<int64_t, 2>{0, 0})) << "the caret stands at the match, the selection stays";
    EXPECT_TRUE(e.FindNext(QStringLiteral("the")));
    EXPECT_EQ(selection(), (Selection{0, 9, 0, 12}));
    EXPECT_TRUE(e.FindNext(QStringLiteral("the")));
    EXPECT_EQ(selection(), (Selection{1, 0, 1, 3}));
    // Past the last match the search goes round to the beginning once.
    EXPECT_TRUE(e.FindNext(QStringLiteral("the")));
    EXPECT_EQ(selection(), (Selection{0, 0, 0, 3}));

    // A match never spans a paragraph end.
    EXPECT_FALSE(e.FindNext(QStringLiteral("dog.\rTHE")));
    EXPECT_FALSE(e.FindNext(QStringLiteral("dog. THE")));
    EXPECT_EQ(selection(), (Selection{0, 0, 0, 3})) << "a miss changes nothing";

    // Nothing selected: the search starts at the caret.
    doc().deselectAll();
    // The caret sits inside "cat" at offset 5, so the first match at or after it is the one at
    // 9..12.
    doc().setInsertionPoint(int64_t(0), 5, true);
    EXPECT_TRUE(e.FindNext(QStringLiteral("the")));
    EXPECT_EQ(selection(), (Selection{0, 9, 0, 12}));
    // Finding moves only the selection and raises no change event.
    EXPECT_EQ(editor->textChanged, 0);
    EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptSearchEngineTest, AMatchAcrossTheStartPointIsFoundByNeitherPass)
{
    // "cd" occupies offsets 2..4 and the caret is at 3. The forward pass covers "def" and the
    // wrapped pass covers "abc", so the match crossing offset 3 lies wholly in neither.
    ScriptSearchEngine& e = engineFor(QStringLiteral("abcdef"));
    doc().setInsertionPoint(int64_t(0), 3, true);
    EXPECT_FALSE(e.FindNext(QStringLiteral("cd")));
    EXPECT_EQ(selection(), kNothing);
    EXPECT_EQ(caret(), (std::array<int64_t, 2>{0, 3}));

    // The only occurrence, selected, is found and selected again.
    doc().selectSegment(int64_t(0), 2, int64_t(0), 4);
    EXPECT_TRUE(e.FindNext(QStringLiteral("cd")));
    EXPECT_EQ(selection(), (Selection{0, 2, 0, 4}));
}

TEST_F(ScriptSearchEngineTest, APictureReadsAsASpaceATabAsATabAndOffsetsCountCodePoints)
{
    // The text becomes "a", a picture, "b\tc ", one emoji and "x". Positions: a 0, picture 1, b 2,
    // tab 3, c 4, space 5, emoji 6, x 7.
    ScriptSearchEngine& e = engineFor(QStringLiteral("a"));
    editor->setAllowPictures(true);
    doc().setInsertionPoint(int64_t(0), 1, false);
    const Picture picture(12, 12, Color::fromRGB(0x336699));
    editor->insertPicture(picture, QString());
    editor->insertText(QStringLiteral("b\tc ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("x"));
    doc().setInsertionPoint(int64_t(0), 0, true);

    // "A B" matches 0..3 only because the picture at 1 compares as a space and letters ignore
    // case. "\tC" then matches tab and c at 3..5.
    EXPECT_TRUE(e.FindNext(QStringLiteral("A B")));
    EXPECT_EQ(selection(), (Selection{0, 0, 0, 3}));
    EXPECT_TRUE(e.FindNext(QStringLiteral("\tC")));
    EXPECT_EQ(selection(), (Selection{0, 3, 0, 5}));
    // A character above U+FFFF is one position: the match after it is selected exactly.
    EXPECT_TRUE(e.FindNext(QStringLiteral("x")));
    EXPECT_EQ(selection(), (Selection{0, 7, 0, 8}));
    // Reading the document between offsets 7 and 8 returns "x", so the engine's offsets and the
    // document's agree past the emoji.
    EXPECT_EQ(QString::fromStdU32String(doc().getText(FTInsertionOffset(&doc(), 0, 7, false),
                                                      FTInsertionOffset(&doc(), 0, 8, false))),
              "x");
}

TEST_F(ScriptSearchEngineTest, ReplaceChangesOnlyTheSelectedMatchAsOneUndoStep)
{
    // In "one Two three", "Two" sits at offsets 4..7.
    ScriptSearchEngine& e = engineFor(QStringLiteral("one Two three"));
    VUVUndoManager& undo = *editor->getUndoManager();

    // Nothing selected, or a selection that differs in more than letter case: nothing changes.
    e.Replace(QStringLiteral("two"), QStringLiteral("2"));
    doc().selectSegment(int64_t(0), 4, int64_t(0), 7);
    e.Replace(QStringLiteral("tw"), QStringLiteral("2"));
    e.Replace(QStringLiteral("twx"), QStringLiteral("2"));
    EXPECT_EQ(text(), "one Two three");
    EXPECT_EQ(editor->textChanged, 0);
    EXPECT_FALSE(undo.isUndoable());

    // "TWO" matches "Two" ignoring case. The two-character replacement "2 " ends at 4 + 2 = 6,
    // where the caret goes.
    e.Replace(QStringLiteral("TWO"), QStringLiteral("2 "));
    EXPECT_EQ(text(), "one 2  three");
    EXPECT_EQ(selection(), kNothing);
    EXPECT_EQ(caret(), (std::array<int64_t, 2>{0, 6})) << "after the replacement, spaces included";
    EXPECT_GE(editor->textChanged, 1);
    EXPECT_EQ(undo.getUndoName(), "Replace");

    editor->editUndoAction();
    EXPECT_EQ(text(), "one Two three");
    EXPECT_EQ(selection(), (Selection{0, 4, 0, 7})) << "the replaced text comes back selected";
    editor->editRedoAction();
    EXPECT_EQ(text(), "one 2  three");

    // An empty replacement deletes the match and leaves the caret where it began.
    doc().selectSegment(int64_t(0), 7, int64_t(0), 12);
    e.Replace(QStringLiteral("three"), QString());
    EXPECT_EQ(text(), "one 2  ");
    EXPECT_EQ(caret(), (std::array<int64_t, 2>{0, 7}));
    editor->editUndoAction();
    EXPECT_EQ(text(), "one 2  three");
    EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptSearchEngineTest, ReplaceAndFindReplacesThenSelectsTheNextMatch)
{
    // The first call has no selection, so it only selects 0..2. Each later call replaces the
    // selected "ab" with "X", which shortens the text by one, then selects the next "ab": 2..4 in
    // "X ab ab", 4..6 in "X X ab". The last call finds nothing after "X X X" and returns false.
    ScriptSearchEngine& e = engineFor(QStringLiteral("ab ab ab"));
    // Nothing selected: it only finds.
    EXPECT_TRUE(e.ReplaceAndFind(QStringLiteral("ab"), QStringLiteral("X")));
    EXPECT_EQ(text(), "ab ab ab");
    EXPECT_EQ(selection(), (Selection{0, 0, 0, 2}));
    EXPECT_TRUE(e.ReplaceAndFind(QStringLiteral("ab"), QStringLiteral("X")));
    EXPECT_EQ(text(), "X ab ab");
    EXPECT_EQ(selection(), (Selection{0, 2, 0, 4}));
    EXPECT_TRUE(e.ReplaceAndFind(QStringLiteral("ab"), QStringLiteral("X")));
    EXPECT_EQ(selection(), (Selection{0, 4, 0, 6}));
    // The last match replaced, nothing is left to find.
    EXPECT_FALSE(e.ReplaceAndFind(QStringLiteral("ab"), QStringLiteral("X")));
    EXPECT_EQ(text(), "X X X");
}

// One ReplaceAll scenario: the starting text, the search text, its replacement, the count
// ReplaceAll must return, and the expected final text.
struct ReplaceAllCase {
    const char* before;
    const char* text;
    const char* replacement;
    int64_t count;
    const char* after;
};

TEST_F(ScriptSearchEngineTest, ReplaceAllCoversTheWholeDocumentAndNeverSearchesItsOwnInsertions)
{
    // "a" to "aa" gives six a's from three replacements, so inserted text is never searched again.
    // "b" to "1\r2" splits each paragraph, so "ab\rab" becomes four paragraphs. Each single space
    // becoming two gives four spaces from two replacements.
    const ReplaceAllCase cases[] = {
        {"aaa", "a", "aa", 3, "aaaaaa"},
        {"aaa", "a", "", 3, ""},
        {"The the\rTHE", "the", "a", 3, "a a\ra"},
        {"x y", "z", "w", 0, "x y"},
        {"ab\rab", "b", "1\r2", 2, "a1\r2\ra1\r2"},
        {"a  b", " ", "  ", 2, "a    b"},
        // The editor's document drops what XML cannot hold; the search resumes after what it kept.
        {"a--", "-", "\x01-", 2, "a--"},
    };
    for (const ReplaceAllCase& c : cases) {
        SCOPED_TRACE(c.before);
        // Each case gets a fresh editor so text, undo history and change counts from the previous
        // case cannot carry over; engineFor opens the new one.
        delete editor;
        editor = nullptr;
        ScriptSearchEngine& e = engineFor(QString::fromUtf8(c.before));
        // A selection and the caret somewhere in the middle make no difference.
        doc().selectSegment(int64_t(0), 1, int64_t(0), 2);
        EXPECT_EQ(e.ReplaceAll(QString::fromUtf8(c.text), QString::fromUtf8(c.replacement)), c.count);
        EXPECT_EQ(allText(), QString::fromUtf8(c.after));
        // However many matches were replaced, the whole operation raises exactly one change event,
        // and none when nothing matched.
        EXPECT_EQ(editor->textChanged, c.count > 0 ? 1 : 0) << "one change event when something changed";
        // With no match there is no undo step to check.
        if (c.count == 0)
            continue;
        EXPECT_EQ(selection(), kNothing);
        EXPECT_EQ(editor->getUndoManager()->getUndoName(), "Replace All");
        // One undo step gives the text back, and redo replaces again.
        editor->editUndoAction();
        EXPECT_EQ(allText(), QString::fromUtf8(c.before));
        editor->editRedoAction();
        EXPECT_EQ(allText(), QString::fromUtf8(c.after));
        editor->editUndoAction();
        EXPECT_EQ(allText(), QString::fromUtf8(c.before));
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptSearchEngineTest, ReplaceAllLeavesTheCaretAfterTheLastReplacementAndOtherParagraphsAlone)
{
    // "A" matches the "a" at paragraph 1 offset 4 and the "a" at paragraph 3 offset 0. The last
    // replacement "an" ends at paragraph 3 offset 2, where the caret is expected.
    ScriptSearchEngine& e = engineFor(QStringLiteral("keep\rone a\rkeep too\ra two"));
    auto second = doc().getParagraph(1);
    auto attributes = second->getParagraphAttributes();
    attributes.alignment = FTParagraph::Alignment_Type::Center;
    second->setParagraphAttributes(attributes);
    // Paragraph 0's XML is captured before the replacement so the undo can be shown to leave an
    // untouched paragraph byte-for-byte the same.
    const QString firstXml =
        doc().getXML(FTInsertionOffset(&doc(), 0, 0, false), FTInsertionOffset(&doc(), 0, 4, false));

    EXPECT_EQ(e.ReplaceAll(QStringLiteral("A"), QStringLiteral("an")), 2);
    EXPECT_EQ(allText(), "keep\rone an\rkeep too\ran two");
    EXPECT_EQ(caret(), (std::array<int64_t, 2>{3, 2}));
    editor->editUndoAction();
    EXPECT_EQ(allText(), "keep\rone a\rkeep too\ra two");
    EXPECT_EQ(doc().getParagraph(1)->getParagraphAttributes().alignment, FTParagraph::Alignment_Type::Center)
        << "paragraph looks come back";
    EXPECT_EQ(doc().getXML(FTInsertionOffset(&doc(), 0, 0, false), FTInsertionOffset(&doc(), 0, 4, false)), firstXml);
}

TEST_F(ScriptSearchEngineTest, TypingBeforeAReplaceAllStillUndoesExactly)
{
    ScriptSearchEngine& e = engineFor(QStringLiteral("a cat"));
    doc().setInsertionPoint(int64_t(0), 5, true);
    // The typed text joins "a cat" to give "a cat and a dog". "a " then occurs at offsets 0 and
    // 10; "and " does not match because its "a" is followed by "n".
    QTest::keyClicks(editor, QStringLiteral(" and a dog"));
    ASSERT_EQ(text(), "a cat and a dog");

    EXPECT_EQ(e.ReplaceAll(QStringLiteral("a "), QStringLiteral("the ")), 2);
    EXPECT_EQ(text(), "the cat and the dog");
    editor->editUndoAction();
    EXPECT_EQ(text(), "a cat and a dog");
    // The second undo removes the typed text as one step. This shows the earlier replace-all undo
    // put the offsets back exactly as they were typed.
    editor->editUndoAction();
    EXPECT_EQ(text(), "a cat") << "the typing is undone at the offsets it was typed at";
    EXPECT_TRUE(failures.empty());
}

// An editor window whose search side is the one editor windows derive from, over a real script editor.
class SearchingEditorWindow : public FakeEditorWindow, public ScriptSearchEditor {
public:
    // Builds the search target: a script editor child placed inside the window and opened, so the
    // find window has real text to search once it is handed over.
    SearchingEditorWindow()
    {
        resize(1920, 1080);
        control = new TestScriptEditor(this);
        control->setGeometry(0, 40, 1600, 900);
        control->setDefaultFont(QStringLiteral("Arial"));
        control->Event_Open();
    }
    using ScriptSearchEditor::setSearchControl;
    // The search side reaches the text through this. Coloring and markup are not exercised here,
    // so the next three overrides return empty values.
    FormattedText* GetVUV() override { return control; }
    int64_t ColorAll(const QString&, const Color&) override { return 0; }
    Color DefaultColor() override { return Color::fromRGB(0); }
    std::vector<Color> MarkupColors() override { return {}; }

    TestScriptEditor* control = nullptr;
};

// The beep hook counts beeps, so a search that fails audibly would show up as a nonzero count.
TEST_F(ScriptSearchEngineTest, TheFindWindowsCommandsReachTheCurrentEditorsText)
{
    int beeps = 0;
    EditorHooks::setBeep([&beeps] { ++beeps; });
    clsScriptManager manager;
    SearchingEditorWindow editorWindow;
    editorWindow.show();
    editorWindow.control->setText(QStringLiteral("red green red"));
    editorWindow.control->textChanged = 0;
    manager.Activate(&editorWindow);
    winScriptSearch* find = winScriptSearch::Instance();
    find->ScriptManager = &manager;
    find->Load(true);
    find->efFind()->setText(QStringLiteral("red"));
    find->efReplaceWith()->setText(QStringLiteral("blue"));

    // Before the window hands its control over, nothing is found or replaced.
    QTest::mouseClick(find->pbReplaceAll(), Qt::LeftButton);
    // Before setSearchControl, Replace All reaches no text and reports "0 replaced".
    EXPECT_EQ(find->stResult()->text(), "0 replaced");
    editorWindow.setSearchControl(editorWindow.control);
    QTest::mouseClick(find->pbReplaceAll(), Qt::LeftButton);
    EXPECT_EQ(find->stResult()->text(), "2 replaced");
    EXPECT_EQ(QString::fromStdU32String(editorWindow.control->getDoc()->getText()), "blue green blue");
    // Both "red"s are replaced under a single change event.
    EXPECT_EQ(editorWindow.control->textChanged, 1);

    // "blue green blue" has "green" at 5..10. The selection ending there rather than 4..11 shows
    // the spaces around " GREEN " were dropped before searching, and the case was ignored.
    find->efFind()->setText(QStringLiteral(" GREEN "));
    QTest::keyClick(find->efFind(), Qt::Key_Return);
    FTInsertionOffset start;
    FTInsertionOffset end;
    ASSERT_TRUE(editorWindow.control->getDoc()->isSelected());
    editorWindow.control->getDoc()->getSelectionRange(start, end);
    EXPECT_EQ(start.offset, 5);
    EXPECT_EQ(end.offset, 10);
    EXPECT_EQ(beeps, 0);

    // One undo reverses the whole Replace All.
    editorWindow.control->editUndoAction();
    EXPECT_EQ(QString::fromStdU32String(editorWindow.control->getDoc()->getText()), "red green red");
    // Removes the find window and restores the default hooks so later tests start without them.
    delete winScriptSearch::Instance(false);
    EditorHooks::Reset();
}

} // namespace
