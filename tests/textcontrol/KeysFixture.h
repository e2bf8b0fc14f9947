// Test fixture of the control's keyboard handling: an open control with scroll bars, a keyboard state the
// test holds, synthesised Qt key events and a readable undo history.
#pragma once

#include "ControlFixture.h"
#include "FTInsertionPoint.h"
#include "Keyboard.h"
#include "VUVUndoManager.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A document that shows which end of the selection the caret stands at.
class AnchorDocument : public TestDocument {
public:
    using TestDocument::TestDocument;
    int64_t anchorTag() const { return int64_t(anchor); }
};

// A control whose host counts selection changes and can take command selectors.
class KeysControl : public TestControl {
public:
    using TestControl::TestControl;
    using FormattedText::inMouseDownEvent;
    using FormattedText::inputMethodQuery;
    using FormattedText::inhibitUpdates;
    using FormattedText::scrollToCaretFlag;
    using FormattedText::styleBinding;
    using FormattedText::TIC_m_incompleteTextRange;
    using FormattedText::updateFlag;

    int selectionChanged = 0;
    std::vector<QString> keyPresses;
    QString hostTakes; // a selector the host's DoCommand handles
    QString replaceKeyWith;
    bool takeAutoCompleteKey = false; // counts the auto-complete key instead of completing
    int autoCompleteKeys = 0;

    void handleAutoCompleteKey() override
    {
        if (takeAutoCompleteKey)
            ++autoCompleteKeys;
        else
            TestControl::handleAutoCompleteKey();
    }

protected:
    void SelectionChanged() override { ++selectionChanged; }
    void KeyPress(QString& key) override
    {
        keyPresses.push_back(key);
        if (!replaceKeyWith.isEmpty())
            key = replaceKeyWith;
    }
    bool DoCommand(const QString& command) override { return !hostTakes.isEmpty() && command == hostTakes; }
};

class KeysFixture : public ControlFixture {
protected:
    void SetUp() override
    {
        keys = new KeysControl(&window);
        control = keys;
        keys->setGeometry(10, 20, 402, 302);
        keys->setDefaultFont(QStringLiteral("Arial"));
        keys->setDefaultFontSize(12);
        giveBars(*keys);
        document = std::make_shared<AnchorDocument>(keys, keys->BackgroundColor());
        keys->hostDocument = document;
        open(*keys);
    }

    FTDocument& doc() { return *keys->getDoc(); }
    VUVUndoManager& manager() { return *keys->getUndoManager(); }
    std::u32string text() { return doc().getText(); }

    // Holds the keyboard in this state until the next call or the end of the test.
    void hold(bool shift, bool option, bool command, std::vector<int64_t> down = {})
    {
        held.reset();
        Keyboard::State state;
        state.shift = shift;
        state.option = option;
        state.command = command;
        state.keysDown = std::move(down);
        held.emplace(std::move(state));
    }
    void release() { held.reset(); }

    void caretAt(int64_t paragraph, int64_t offset)
    {
        doc().deselectAll();
        doc().setInsertionPoint(paragraph, offset, false);
    }
    void select(int64_t p0, int64_t o0, int64_t p1, int64_t o1) { doc().selectSegment(p0, o0, p1, o1); }
    std::pair<int64_t, int64_t> caret()
    {
        const FTInsertionOffset o = doc().getInsertionOffset();
        return {o.paragraph, o.offset};
    }
    // The selection as (start paragraph, start offset, end paragraph, end offset); none without one.
    std::optional<std::vector<int64_t>> selection()
    {
        if (!doc().isSelected())
            return std::nullopt;
        FTInsertionOffset s;
        FTInsertionOffset e;
        doc().getSelectionRange(s, e);
        return std::vector<int64_t>{s.paragraph, s.offset, e.paragraph, e.offset};
    }

    // The names of the recorded steps, oldest first; the open empty typing group is left out.
    std::vector<QString> history()
    {
        std::vector<QString> names;
        for (int64_t i = manager().undoCount() - 1; i >= 0; --i) {
            const auto item = manager().peek(i);
            if (item && item->isUndoable())
                names.push_back(item->getUndoName());
        }
        return names;
    }

    // Sends a key press as Qt delivers it; answers whether the control accepted it.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& typed = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, typed);
        event.setAccepted(false);
        QApplication::sendEvent(keys, &event);
        return event.isAccepted();
    }
    void compose(const QString& preedit, const QString& commit = QString())
    {
        QInputMethodEvent event(preedit, {});
        if (!commit.isEmpty())
            event.setCommitString(commit);
        QApplication::sendEvent(keys, &event);
    }

    KeysControl* keys = nullptr;
    std::shared_ptr<AnchorDocument> document;
    std::optional<Keyboard::Scope> held;
};
