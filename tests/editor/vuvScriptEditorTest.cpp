// The script editor's control: its contextual menu and what its items do, Select All of the menu bar, the
// vertical bar clear of the frame, and the spelling events answered through the driver.
#include "EditorWindowFixture.h"

#include "FTScrollbar.h"
#include "VUVUndoManager.h"
#include "clsScriptEditorDoc.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QWindow>

using namespace editortest;

namespace {

const QStringList kEditingItems{"Undo", "Redo", "-", "Cut", "Copy", "Paste", "Delete", "-", "Select All"};

class vuvScriptEditorTest : public ScriptEditorFixture {};

TEST_F(vuvScriptEditorTest, TheMenuOfAMisspelledWordSelectsItAndASuggestionIsOnePasteStep)
{
    factory->checker->bad[QStringLiteral("helo")] = {QStringLiteral("hello"), QStringLiteral("help")};
    TestScriptEditor& e = open();
    setText(QStringLiteral("say helo now"));
    doc().setInsertionPoint(int64_t(0), 6, false);

    contextClick();
    EXPECT_EQ(e.shown, QStringList({"hello", "help", "-", "Ignore", "Learn Word"}) + kEditingItems);
    EXPECT_EQ(e.tags, (std::vector<int>{3, 3, 0, 2, 1, 4, 5, 0, 6, 7, 8, 9, 0, 10}));
    // The word is selected before the editing items are enabled, so Cut, Copy and Delete act on it; an
    // empty history leaves Undo off.
    EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 4, 0, 8}));
    EXPECT_EQ(e.sSelectedWord, "helo");
    EXPECT_EQ(e.enabled, (std::vector<bool>{true, true, true, true, true, false, false, true, true, true,
                                            e.isPasteActionAvailable(), true, true, true}));

    e.choose = QStringLiteral("help");
    contextClick();
    EXPECT_EQ(text(), "say help now");
    EXPECT_GE(e.textChanged, 1);
    ASSERT_TRUE(e.isUndoActionAvailable());
    EXPECT_EQ(e.getUndoManager()->getUndoName(), "Paste");

    e.editUndoAction();
    EXPECT_EQ(text(), "say helo now");
    EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 4, 0, 8})) << "the word comes back selected";
    e.editRedoAction();
    EXPECT_EQ(text(), "say help now");
    EXPECT_TRUE(failures.empty());
}

TEST_F(vuvScriptEditorTest, WithASelectionTheSuggestionReplacesTheWholeSelection)
{
    factory->checker->bad[QStringLiteral("helo")] = {QStringLiteral("hello")};
    TestScriptEditor& e = open();
    setText(QStringLiteral("say helo now"));
    doc().selectSegment(int64_t(0), 0, int64_t(0), 12);
    doc().setInsertionPoint(int64_t(0), 6, false);
    e.choose = QStringLiteral("hello");
    contextClick();
    EXPECT_EQ(e.shown.first(), "hello");
    EXPECT_EQ(text(), "hello");
    e.editUndoAction();
    EXPECT_EQ(text(), "say helo now");
}

TEST_F(vuvScriptEditorTest, WithoutAWordTheSectionOffersNoSuggestionsAndIgnoreOrLearnTakeTheEmptyWord)
{
    factory->checker->bad[QStringLiteral("helo")] = {QStringLiteral("hello")};
    TestScriptEditor& e = open();
    setText(QStringLiteral("helo  now."));
    // A click between two spaces or after a full stop touches no word (a click at a word's edge takes
    // that word).
    for (int64_t caret : {5, 10}) {
        SCOPED_TRACE(caret);
        doc().setInsertionPoint(int64_t(0), caret, false);
        e.choose = QStringLiteral("<No Suggestions>");
        contextClick();
        EXPECT_EQ(e.shown, QStringList({"<No Suggestions>", "-", "Ignore", "Learn Word"}) + kEditingItems);
        EXPECT_EQ(e.tags.front(), 0);
        EXPECT_EQ(e.sSelectedWord, "");
        EXPECT_EQ(text(), "helo  now.") << "choosing it changes nothing";
        EXPECT_EQ(selection()[0], -1);
    }
    e.choose = QStringLiteral("Learn Word");
    contextClick();
    e.choose = QStringLiteral("Ignore");
    contextClick();
    EXPECT_EQ(factory->checker->learned, QStringList{""});
    EXPECT_EQ(factory->checker->ignored, QStringList{""});
}

TEST_F(vuvScriptEditorTest, IgnoreAndLearnWordActOnTheWordOfTheMenu)
{
    factory->checker->bad[QStringLiteral("helo")] = {};
    TestScriptEditor& e = open();
    setText(QStringLiteral("helo there"));
    doc().setInsertionPoint(int64_t(0), 2, false);
    e.choose = QStringLiteral("Learn Word");
    contextClick();
    EXPECT_EQ(e.shown.first(), "<No Suggestions>") << "a misspelled word without suggestions";
    doc().deselectAll();
    doc().setInsertionPoint(int64_t(0), 8, false);
    e.choose = QStringLiteral("Ignore");
    contextClick();
    EXPECT_EQ(factory->checker->learned, QStringList{"helo"});
    EXPECT_EQ(factory->checker->ignored, QStringList{"there"});
}

TEST_F(vuvScriptEditorTest, TheEditingItemsCallTheControlsCommands)
{
    TestScriptEditor& e = open();
    setText(QStringLiteral("one two"));
    doc().setInsertionPoint(int64_t(0), 1, false);
    e.choose = QStringLiteral("Cut");
    contextClick();
    EXPECT_EQ(text(), " two");
    EXPECT_EQ(QApplication::clipboard()->text(), "one");
    e.choose = QStringLiteral("Undo");
    contextClick();
    EXPECT_EQ(text(), "one two");
    e.choose = QStringLiteral("Redo");
    contextClick();
    EXPECT_EQ(text(), " two");
    doc().setInsertionPoint(int64_t(0), 0, false);
    e.choose = QStringLiteral("Paste");
    contextClick();
    EXPECT_EQ(text(), "one two");
    doc().setInsertionPoint(int64_t(0), 5, false);
    e.choose = QStringLiteral("Delete");
    contextClick();
    EXPECT_EQ(text(), "one ");
    e.choose = QStringLiteral("Select All");
    contextClick();
    EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 0, 0, 4}));
    e.deselectAll();
    doc().setInsertionPoint(int64_t(0), 2, false);
    e.choose = QStringLiteral("Copy");
    contextClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "one");
    EXPECT_TRUE(failures.empty());
}

TEST_F(vuvScriptEditorTest, SelectAllOfTheMenuBarLeavesAnEmptyScriptAlone)
{
    TestScriptEditor& e = open();
    ASSERT_TRUE(e.hasMenuHandler(QStringLiteral("editselectall")));
    EXPECT_TRUE(e.callMenuHandler(QStringLiteral("EditSelectAll")));
    EXPECT_FALSE(doc().isSelected());
    // The contextual Select All asks no such question, and is always offered.
    contextClick();
    EXPECT_EQ(e.shown.last(), "Select All");
    EXPECT_TRUE(e.enabled.back());

    setText(QStringLiteral("x"));
    EXPECT_TRUE(e.callMenuHandler(QStringLiteral("EditSelectAll")));
    EXPECT_EQ(selection(), (std::array<int64_t, 4>{0, 0, 0, 1}));
    EXPECT_FALSE(e.callMenuHandler(QStringLiteral("EditCopy")));
}

TEST_F(vuvScriptEditorTest, TheVerticalBarStaysInsideTheFrame)
{
    TestScriptEditor& e = open(true);
    for (bool horizontal : {false, true}) {
        e.hostHBar->setVisible(horizontal);
        e.adjustScrollbars();
        EXPECT_LE(e.hostVBar->height(), e.height() - 2) << horizontal;
        EXPECT_GT(e.hostVBar->height(), e.height() / 2) << horizontal;
    }
}

TEST_F(vuvScriptEditorTest, TextReachingTheDocumentIsCleanedForXml)
{
    const std::u32string dirty{U'a', 0x01, U'\t', 0x0B, U'b', 0xFFFE, 0xFFFF, 0xD800, U'c', 0xDFFF,
                               0x1F600, 0xE000, 0xFFFD, 0x10FFFF, U'\n', U'\r', 0x20, 0xD7FF};
    const std::u32string clean{U'a', U'\t', U'b', U'c', 0x1F600, 0xE000, 0xFFFD, 0x10FFFF, U'\n', U'\r', 0x20, 0xD7FF};
    EXPECT_EQ(clsScriptEditorDoc::StripIllegalChars(dirty), clean);
    EXPECT_EQ(clsScriptEditorDoc::StripIllegalChars(U"\x01\x0B\x1F"), U"");

    TestScriptEditor& e = open();
    ASSERT_NE(dynamic_cast<clsScriptEditorDoc*>(e.getDoc()), nullptr);
    e.setText(QStringLiteral("x") + QChar(0x01) + QStringLiteral("y") + QChar(0xFFFF));
    EXPECT_EQ(text(), "xy");
    doc().setInsertionPoint(int64_t(0), 1, false);
    e.insertText(QString::fromStdU32String(std::u32string{0x0B, 0x1F600, 0xFFFE}));
    EXPECT_EQ(text().toStdU32String(), (std::u32string{U'x', 0x1F600, U'y'}));
    // Only dropped characters insert nothing.
    e.insertText(QString(QChar(0x01)));
    EXPECT_EQ(text().toStdU32String(), (std::u32string{U'x', 0x1F600, U'y'}));
}

TEST_F(vuvScriptEditorTest, ParagraphChecksMarkTheCheckersWordsAndNothingWhileSpellingIsOff)
{
    factory->checker->bad[QStringLiteral("abc")] = {};
    factory->checker->bad[QStringLiteral("efg")] = {};
    TestScriptEditor& e = open();

    // Two three-letter words at 1 and 5 of seven characters: checked from 1 and from 4, never from 8.
    factory->checker->starts.clear();
    const std::vector<FTSpellCheckWord> words = e.SpellCheckParagraph(QStringLiteral("abc efg"));
    EXPECT_EQ(factory->checker->starts, (std::vector<int64_t>{1, 4}));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(std::make_pair(words[0].wordStart, words[0].wordEnd), std::make_pair(int64_t(1), int64_t(3)));
    EXPECT_EQ(std::make_pair(words[1].wordStart, words[1].wordEnd), std::make_pair(int64_t(5), int64_t(7)));

    factory->checker->starts.clear();
    EXPECT_TRUE(e.SpellCheckParagraph(QStringLiteral("q")).empty());
    EXPECT_TRUE(factory->checker->starts.empty()) << "one character is never checked";

    // Through the paragraph, as composing and the background pass check it.
    setText(QStringLiteral("ok abc fine"));
    e.checkSpelling(false);
    EXPECT_TRUE(misspelledAt(4));
    EXPECT_FALSE(misspelledAt(0));
    e.SpellCheckEnabled = false;
    e.checkSpelling(false);
    EXPECT_FALSE(misspelledAt(4)) << "a paragraph checked while spelling is off loses its marks";
    EXPECT_TRUE(failures.empty());
}

// The editor of a real full-HD window, right-clicked as the user does it.
class vuvScriptEditorInWindow : public EditorWindowFixture {
protected:
    winScriptEditor& typedWindow(const QString& typed)
    {
        winScriptEditor& w = shownWindow();
        QTest::keyClicks(w.vuvScript, typed);
        // The control composes what typing changed on its next update.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !w.getDoc()->getParagraph(0)->isDirty(); }));
        return w;
    }
    // Right-clicks the window's editor at `at`; when the menu shows, notes its items and chooses `choice`
    // (a text no item has dismisses it). Answers the items shown.
    static QStringList rightClick(winScriptEditor& w, QPoint at, const QString& choice)
    {
        QStringList shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !shown.isEmpty())
                return;
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (!a->isSeparator() && a->text() == choice)
                    pick = a;
            }
            if (pick != nullptr) {
                menu->setActiveAction(pick);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        watch.start(5);
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, w.vuvScript->mapTo(&w, at));
        return shown;
    }
};

// Given "Teh tomorow is here." typed with the caret at its end, when the user right-clicks a word (its
// middle, its first letter's edge or its last letter's edge), then the menu offers that word's suggestions,
// the word is selected, and Learn Word and Ignore take that word. The menu was built for the word at the
// caret: "<No Suggestions>", and Ignore or Learn Word acted on the caret's word.
TEST_F(vuvScriptEditorInWindow, ARightClickOffersLearnsAndIgnoresTheClickedWord)
{
    factory->checker->bad[QStringLiteral("Teh")] = {QStringLiteral("The"), QStringLiteral("Ten")};
    factory->checker->bad[QStringLiteral("tomorow")] = {QStringLiteral("tomorrow")};
    winScriptEditor& w = typedWindow(QStringLiteral("Teh tomorow is here."));
    using Edge = LinePlaces::Edge;
    struct Case {
        int64_t offset;
        Edge edge;
        const char* choice;
        const char* word;
        int64_t start, end;
    };
    const Case cases[] = {
        {2, Edge::Middle, "Learn Word", "Teh", 0, 3},    // over "e" and "h"
        {0, Edge::Last, "Ignore", "Teh", 0, 3},          // the left half of "T", at the word's start
        {11, Edge::First, "Learn Word", "tomorow", 4, 11}, // the right half of the last "w", at the word's end
    };
    const LinePlaces places = linePlaces(*w.vuvScript);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // The caret goes to the end of the text, with nothing selected.
        QTest::keyClick(w.vuvScript, Qt::Key_Right);
        QTest::keyClick(w.vuvScript, Qt::Key_End, Qt::ControlModifier);
        ASSERT_FALSE(w.getDoc()->isSelected());
        const QStringList learned = factory->checker->learned;
        const QStringList ignored = factory->checker->ignored;

        const QStringList shown = rightClick(w, places.at(c.offset, c.edge), QString::fromLatin1(c.choice));
        ASSERT_FALSE(shown.isEmpty()) << "no menu showed";
        EXPECT_EQ(shown.first(), factory->checker->bad[QString::fromLatin1(c.word)].first());
        EXPECT_EQ(w.vuvScript->sSelectedWord, QString::fromLatin1(c.word));
        FTInsertionOffset start;
        FTInsertionOffset end;
        w.getDoc()->getSelectionRange(start, end);
        EXPECT_EQ(std::make_pair(start.offset, end.offset), std::make_pair(c.start, c.end));
        const bool learning = QString::fromLatin1(c.choice) == QStringLiteral("Learn Word");
        EXPECT_EQ(factory->checker->learned, learning ? learned + QStringList{c.word} : learned);
        EXPECT_EQ(factory->checker->ignored, learning ? ignored : ignored + QStringList{c.word});
    }
    EXPECT_EQ(text(w), QStringLiteral("Teh tomorow is here."));
}

// Given a selection, when the user right-clicks inside it, then the selection and the caret stay; a click
// outside it takes the selection away and selects the word clicked.
TEST_F(vuvScriptEditorInWindow, ARightClickInsideTheSelectionKeepsIt)
{
    factory->checker->bad[QStringLiteral("tomorow")] = {QStringLiteral("tomorrow")};
    winScriptEditor& w = typedWindow(QStringLiteral("Teh tomorow is here."));
    QTest::keyClick(w.vuvScript, Qt::Key_Home, Qt::ShiftModifier);
    const FTInsertionOffset caret = w.getDoc()->getInsertionOffset();
    const LinePlaces places = linePlaces(*w.vuvScript);
    rightClick(w, places.at(6), QString());
    FTInsertionOffset start;
    FTInsertionOffset end;
    w.getDoc()->getSelectionRange(start, end);
    EXPECT_EQ(std::make_pair(start.offset, end.offset), std::make_pair(int64_t(0), int64_t(20)));
    EXPECT_EQ(w.getDoc()->getInsertionOffset().offset, caret.offset);

    QTest::keyClick(w.vuvScript, Qt::Key_Right);
    QTest::keyClick(w.vuvScript, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.vuvScript, Qt::Key_Right, Qt::ShiftModifier); // "Teh "
    const QStringList shown = rightClick(w, places.at(6), QString());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("tomorrow"));
    w.getDoc()->getSelectionRange(start, end);
    EXPECT_EQ(std::make_pair(start.offset, end.offset), std::make_pair(int64_t(4), int64_t(11)));
}

} // namespace

