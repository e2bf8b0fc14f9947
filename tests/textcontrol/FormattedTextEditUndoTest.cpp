// Everyday editing sequences through the control's own entries (keys, input method, commands), each undone
// and redone step by step against the document XML: where typing groups end, paragraph steps on empty
// paragraphs, the look of emptied paragraphs, replacing the content, and scrolling to the caret.
#include "KeysFixture.h"

#include "FTParagraph.h"
#include "FTParagraphProxy.h"

#include <QInputMethodEvent>

#include <cmath>
#include <functional>

namespace {

class FormattedTextEditUndoTest : public KeysFixture {
protected:
    // The XML after each step, so that undoing walks back through them and redoing forward again.
    void checkpoint() { states.push_back(doc().getXML()); }

    // Undoes one step per checkpoint back to the first, then redoes forward to the last.
    void undoAndRedoThroughCheckpoints()
    {
        ASSERT_GE(states.size(), 2u);
        for (size_t i = states.size() - 1; i > 0; --i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(manager().isUndoable());
            keys->editUndoAction();
            ASSERT_EQ(doc().getXML().toStdString(), states[i - 1].toStdString());
        }
        EXPECT_FALSE(manager().isUndoable());
        for (size_t i = 1; i < states.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(manager().isRedoable());
            keys->editRedoAction();
            ASSERT_EQ(doc().getXML().toStdString(), states[i].toStdString());
        }
        EXPECT_FALSE(manager().isRedoable());
    }

    void typeKeys(const QString& text)
    {
        for (const QChar c : text)
            press(Qt::Key_A, Qt::NoModifier, QString(c));
    }
    void backspace() { press(Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8))); }
    void forwardDelete() { press(Qt::Key_Delete, Qt::NoModifier, QString(QChar(127))); }

    // A fresh start: the content, the caret, and an empty history.
    void start(const std::vector<std::u32string>& paragraphs, int64_t paragraph, int64_t offset)
    {
        setParagraphs(paragraphs);
        caretAt(paragraph, offset);
        manager().clear();
        states.clear();
        checkpoint();
    }

    std::vector<QString> states;
};

} // namespace

TEST_F(FormattedTextEditUndoTest, RemovingASelectionEndsTheBackspaceRunBeforeIt)
{
    struct Case {
        const char* name;
        std::function<void()> remove;
        bool typed; // typing over the selection: a Delete step and a Typing step
    };
    const std::vector<Case> cases = {
        {"Delete", [this] { forwardDelete(); }, false},
        {"Backspace", [this] { backspace(); }, false},
        {"Cut", [this] { keys->editCutAction(); }, false},
        {"typing over", [this] { typeKeys(QStringLiteral("x")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({U"one two three four"}, 0, 13);
        backspace();
        backspace();
        checkpoint();
        EXPECT_EQ(text(), U"one two thr four");
        keys->selectSegment(0, 8, 0, 11);
        if (c.typed) {
            // The removal alone is one step, the typed key the next.
            c.remove();
            states.push_back(QString()); // filled in below from the step's own undo
        } else {
            c.remove();
        }
        checkpoint();
        backspace();
        checkpoint();
        if (c.typed) {
            // The state between the Delete and the Typing step: "thr" gone, nothing typed yet.
            keys->editUndoAction();
            keys->editUndoAction();
            EXPECT_EQ(text(), U"one two  four");
            states[2] = doc().getXML();
            keys->editRedoAction();
            keys->editRedoAction();
            ASSERT_EQ(doc().getXML(), states.back());
        }
        undoAndRedoThroughCheckpoints();
        EXPECT_EQ(text(), c.typed ? U"one two  four" : U"one two four");
    }
}

TEST_F(FormattedTextEditUndoTest, ACaretMoveFromCodeEndsTheTypingGroup)
{
    struct Case {
        const char* name;
        std::function<void()> move;
    };
    const std::vector<Case> cases = {
        {"to the end", [this] { keys->setInsertionPoint(int64_t(0), 14, true); }},
        {"backwards", [this] { keys->setInsertionPoint(int64_t(0), 1, true); }},
        {"to the beginning", [this] { keys->moveCaretToBeginning(); }},
        {"to a search match", [this] {
             std::optional<FTInsertionOffset> from;
             std::optional<FTInsertionOffset> to;
             ASSERT_TRUE(keys->search(QStringLiteral("world"), nullptr, nullptr, from, to));
             keys->setInsertionPoint(&*from, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({U"hello world"}, 0, 0);
        typeKeys(QStringLiteral("abc"));
        checkpoint();
        c.move();
        typeKeys(QStringLiteral("xyz"));
        checkpoint();
        undoAndRedoThroughCheckpoints();
    }

    // Replace all records no step of its own: undoing takes back the later typing, then the earlier one.
    start({U"hello world"}, 0, 0);
    typeKeys(QStringLiteral("abc"));
    keys->replaceAll(QStringLiteral("world"), QStringLiteral("there"), nullptr, nullptr);
    EXPECT_EQ(text(), U"abchello there");
    typeKeys(QStringLiteral("xyz"));
    keys->editUndoAction();
    EXPECT_EQ(text(), U"abchello there");
    keys->editUndoAction();
    EXPECT_EQ(text(), U"hello there");

    // A Backspace run ends at a caret move from code too.
    start({U"hello world"}, 0, 11);
    backspace();
    backspace();
    checkpoint();
    keys->setInsertionPoint(int64_t(0), 4, true);
    backspace();
    checkpoint();
    undoAndRedoThroughCheckpoints();
}

TEST_F(FormattedTextEditUndoTest, AnInputMethodReplacingTextTypedEarlierIsItsOwnStep)
{
    start({U"hello world"}, 0, 11);
    typeKeys(QStringLiteral("xy"));
    checkpoint();
    // The input method replaces "hello", typed before this burst, counted back from the caret.
    QInputMethodEvent event(QString(), {});
    event.setCommitString(QStringLiteral("HELLO"), -13, 5);
    QApplication::sendEvent(keys, &event);
    EXPECT_EQ(text(), U"HELLO worldxy");
    keys->editUndoAction();
    keys->editUndoAction();
    EXPECT_EQ(doc().getXML(), states.back());
    keys->editUndoAction();
    EXPECT_EQ(doc().getXML(), states.front());

    // Replacing text of the burst itself (a correction of the word just typed) stays part of the burst.
    start({U"ab "}, 0, 3);
    typeKeys(QStringLiteral("teh"));
    QInputMethodEvent correction(QString(), {});
    correction.setCommitString(QStringLiteral("the"), -3, 3);
    QApplication::sendEvent(keys, &correction);
    EXPECT_EQ(text(), U"ab the");
    keys->editUndoAction();
    EXPECT_EQ(doc().getXML(), states.front());
}

TEST_F(FormattedTextEditUndoTest, ParagraphCommandsOnEmptyParagraphsUndoAndRedo)
{
    struct Case {
        const char* name;
        std::function<void(KeysControl&)> command;
    };
    const std::vector<Case> cases = {
        {"centre", [](KeysControl& c) { c.changeCenterAlignment(); }},
        {"right", [](KeysControl& c) { c.changeRightAlignment(); }},
        {"line spacing", [](KeysControl& c) { c.changeLineSpacing(2); }},
        {"paragraph colour", [](KeysControl& c) { c.changeParagraphBackgroundColor(Color::fromRGB(0xFFCC00)); }},
        {"margins", [](KeysControl& c) { c.changeParagraphMargins(c.getDoc()->getParagraph(
                                               c.getDoc()->getInsertionOffset().paragraph).get(), 0.25, 0.5, 0.5, 0.1, 0.2); }},
    };
    const std::vector<std::pair<std::vector<std::u32string>, int64_t>> documents = {
        {{U""}, 0},                  // an empty document
        {{U"one", U"", U"three"}, 1}, // an empty paragraph between two others
        {{U"one", U""}, 1},          // an empty last paragraph
    };
    for (const auto& [paragraphs, at] : documents) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in paragraph " + std::to_string(at));
            start(paragraphs, at, 0);
            c.command(*keys);
            checkpoint();
            ASSERT_NE(states[0], states[1]);
            undoAndRedoThroughCheckpoints();
        }
    }
    // A selection from an empty paragraph into the next.
    start({U"", U"two", U""}, 0, 0);
    keys->selectSegment(0, 0, 2, 0);
    keys->changeCenterAlignment();
    checkpoint();
    undoAndRedoThroughCheckpoints();
}

TEST_F(FormattedTextEditUndoTest, UndoKeepsTheLookOfAnEmptiedParagraph)
{
    // "styled" in italic red 30 points, emptied with Delete: the paragraph keeps that look.
    const auto emptied = [this] {
        setParagraphs({U"plain", U"styled", U"next line"});
        keys->selectSegment(1, 0, 1, 6);
        keys->changeItalicStyle();
        keys->changeSize(30);
        keys->changeTextColor(Color::fromRGB(0xFF0000));
        forwardDelete();
        manager().clear();
        states.clear();
        checkpoint();
    };
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<Case> cases = {
        {"text paste", [this] { keys->InsertTextWithUndo(QStringLiteral("pasted")); }},
        {"two paragraphs pasted", [this] {
             keys->InsertTextWithUndo(QStringLiteral("first\rsecond"));
         }},
        {"RTF paste", [this] {
             keys->InsertRTFWithUndo(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 rich\\par}"));
         }},
        {"forward delete joining the next paragraph", [this] { forwardDelete(); }},
        {"backspace joining into the previous one", [this] {
             caretAt(2, 0);
             backspace();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptied();
        EXPECT_EQ(doc().getParagraph(1)->getLength(), 0);
        c.edit();
        checkpoint();
        undoAndRedoThroughCheckpoints();
    }
}

TEST_F(FormattedTextEditUndoTest, RedoingABackspaceRunKeepsTheLookOfTheParagraphItEmptied)
{
    // Backspace joins an empty paragraph into the styled "de", then deletes "e" and "d": the emptied paragraph
    // keeps the italic red 30-point look, after a redo too.
    const auto styled = [this](const std::vector<std::u32string>& paragraphs) {
        start(paragraphs, 0, 0);
        keys->selectSegment(1, 0, 1, 2);
        keys->changeItalicStyle();
        keys->changeSize(30);
        keys->changeTextColor(Color::fromRGB(0xFF0000));
        caretAt(2, 0);
        manager().clear();
        states.clear();
        checkpoint();
    };
    {
        SCOPED_TRACE("a paragraph just emptied by Backspace over its selection");
        styled({U"plain", U"de", U"w", U"next"});
        keys->selectSegment(2, 0, 2, 1);
        backspace();
        checkpoint();
        for (int i = 0; i < 3; ++i)
            backspace();
        ASSERT_EQ(doc().getParagraph(1)->getLength(), 0);
        checkpoint();
        undoAndRedoThroughCheckpoints();
    }
    {
        SCOPED_TRACE("a paragraph that was empty");
        styled({U"plain", U"de", U"", U"next"});
        for (int i = 0; i < 3; ++i)
            backspace();
        checkpoint();
        undoAndRedoThroughCheckpoints();
    }
}

TEST_F(FormattedTextEditUndoTest, ReplacingTheContentCollapsesTheSelectionToTheStart)
{
    setParagraphs({U"new"});
    const QString xml = doc().getXML();
    const std::vector<std::pair<const char*, std::function<void(KeysControl&)>>> replacements = {
        {"text", [](KeysControl& c) { c.setText(QStringLiteral("new")); }},
        {"XML", [&xml](KeysControl& c) { c.setXML(xml); }},
    };
    for (const auto& [name, replace] : replacements) {
        SCOPED_TRACE(name);
        setParagraphs({U"first paragraph", U"second", U"third paragraph"});
        keys->selectSegment(1, 2, 2, 8);
        replace(*keys);
        EXPECT_FALSE(doc().isSelected());
        EXPECT_EQ(caret(), (std::pair<int64_t, int64_t>{0, 0}));
        keys->changeCenterAlignment();
        typeKeys(QStringLiteral("x"));
        EXPECT_TRUE(failures.empty()) << (failures.empty() ? "" : failures.front().toStdString());
        EXPECT_EQ(doc().getParagraph(0)->getText(true).substr(0, 1), U"x");
        EXPECT_EQ(doc().getParagraph(0)->getAlignment(), FTParagraph::Alignment_Type::Center);
    }
}
