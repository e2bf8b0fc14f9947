// A real script editor control in a full-HD window, a spell checker whose answers a test sets, and the
// contextual menu read and answered without a popup.
#pragma once

#include "EditorTestSupport.h"
#include "EventGuard.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "QRTSC.h"
#include "ScreenHB.h"
#include "vuvScriptEditor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <map>

namespace editortest {

// Words of letters; a word in `bad` is misspelled and has the suggestions listed for it.
class FakeChecker : public QRTSpellChecker {
public:
    std::optional<QRTSpellCheckerRange> CheckSpelling(const QString& text, int64_t start) override
    {
        starts.push_back(start);
        const std::u32string t = text.toStdU32String();
        for (size_t i = size_t(start - 1); i < t.size(); ++i) {
            if (!QChar::isLetter(t[i]) || (i > 0 && QChar::isLetter(t[i - 1])))
                continue;
            size_t j = i;
            while (j < t.size() && QChar::isLetter(t[j]))
                ++j;
            if (!IsWordSpelledCorrectly(QString::fromStdU32String(t.substr(i, j - i))))
                return QRTSpellCheckerRange{int64_t(i + 1), int64_t(j - i)};
        }
        return std::nullopt;
    }
    bool IsWordSpelledCorrectly(const QString& word) override { return !bad.count(word); }
    QStringList SuggestionsForWord(const QString& word) override
    {
        const auto it = bad.find(word);
        return it == bad.end() ? QStringList() : it->second;
    }
    void IgnoreWord(const QString& word) override { ignored << word; }
    void LearnWord(const QString& word) override { learned << word; }
    void LoadUserDictionary(const QString& path) override { loaded << path; }
    void SaveUserDictionary(const QString& path) override { saved << path; }

    std::map<QString, QStringList> bad;
    std::vector<int64_t> starts;
    QStringList ignored, learned, loaded, saved;
};

// Gives QRTSC the fake checker (as the desktop's own, so no files are involved).
class FakeFactory : public QRTSpellCheckerFactory {
public:
    std::shared_ptr<QRTSpellChecker> CreateSystemChecker() override { return checker; }
    std::shared_ptr<QRTSpellChecker> CreateHunspellChecker(const QString&, const QString&) override { return nullptr; }
    std::shared_ptr<FakeChecker> checker = std::make_shared<FakeChecker>();
};

// Where a click on the first line of a control's first paragraph puts the caret: for each caret place, the
// first and last x of a row through the line's middle that put it there.
struct LinePlaces {
    int y = -1;
    std::map<int64_t, std::pair<int, int>> xs;

    // The point of the row whose x is the first, the middle or the last of those that give `offset`.
    enum class Edge { First, Middle, Last };
    QPoint at(int64_t offset, Edge edge = Edge::Middle) const
    {
        const auto it = xs.find(offset);
        EXPECT_NE(it, xs.end()) << "no point of the row " << y << " gives the place " << offset;
        if (it == xs.end())
            return {};
        const auto [first, last] = it->second;
        return {edge == Edge::First ? first : edge == Edge::Last ? last : (first + last) / 2, y};
    }
};

inline LinePlaces linePlaces(FormattedText& control)
{
    FTDocument& doc = *control.getDoc();
    LinePlaces places;
    int top = -1;
    int bottom = -1;
    for (int y = 1; y < 300; ++y) {
        for (int x = 1; x < 600; x += 8) {
            if (const auto found = doc.findCharacterOffset(x, y); found && found->paragraph == 0) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    places.y = (top + bottom) / 2;
    for (int x = 1; x < control.width() - 20; ++x) {
        if (const auto found = doc.findInsertionOffset(x, places.y); found && found->paragraph == 0) {
            const auto [it, fresh] = places.xs.try_emplace(found->offset, x, x);
            it->second.second = x;
        }
    }
    return places;
}

class TestScriptEditor : public vuvScriptEditor {
public:
    using vuvScriptEditor::vuvScriptEditor;
    using vuvScriptEditor::SpellCheckParagraph;

    // What the last contextual menu showed: texts ("-" for a separator), tags and enabling.
    QStringList shown;
    std::vector<int> tags;
    std::vector<bool> enabled;
    // The text of the item to choose; empty dismisses the menu.
    QString choose;
    int textChanged = 0;
    FTScrollbar* hostVBar = nullptr;
    FTScrollbar* hostHBar = nullptr;

protected:
    QAction* runContextualMenu(QMenu* menu, const QPoint&) override
    {
        shown.clear();
        tags.clear();
        enabled.clear();
        QAction* pick = nullptr;
        for (QAction* a : menu->actions()) {
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            tags.push_back(a->data().toInt());
            enabled.push_back(a->isEnabled());
            if (!a->isSeparator() && a->text() == choose)
                pick = a;
        }
        return pick;
    }
    void TextChanged() override { ++textChanged; }
    FTScrollbar* GetVerticalScrollbar() override { return hostVBar; }
    FTScrollbar* GetHorizontalScrollbar() override { return hostHBar; }
};

class ScriptEditorFixture : public ::testing::Test {
protected:
    ScriptEditorFixture()
    {
        ScreenHB::setScaleFactors(std::vector<double>{1.0});
        EventGuard::setSink([this](std::exception_ptr e) { failures.push_back(EventGuard::describe(e)); });
        QRTSC::Reset();
        QRTSC::setFactory(factory);
        MessageDialogService::setInstance(messages);
        window.resize(1920, 1080);
    }
    ~ScriptEditorFixture() override
    {
        delete editor;
        QRTSC::Reset();
        MessageDialogService::setInstance(nullptr);
        EventGuard::setSink({});
        ScreenHB::setScaleFactors(std::nullopt);
    }

    TestScriptEditor& open(bool bars = false)
    {
        editor = new TestScriptEditor(&window);
        editor->setGeometry(0, 0, 1600, 900);
        editor->setDefaultFont(QStringLiteral("Arial"));
        editor->setDefaultFontSize(14);
        if (bars) {
            editor->hostVBar = new FTScrollbar(&window);
            editor->hostVBar->setGeometry(0, 0, 16, 100);
            editor->hostHBar = new FTScrollbar(&window);
            editor->hostHBar->setGeometry(0, 0, 100, 16);
        }
        editor->Event_Open();
        editor->PrepareForScreen(0);
        window.show();
        return *editor;
    }
    FTDocument& doc() { return *editor->getDoc(); }
    QString text(int64_t paragraph = 0)
    {
        return QString::fromStdU32String(doc().getParagraph(paragraph)->getText(false));
    }
    // The selection as (start paragraph, offset, end paragraph, offset); all -1 without one.
    std::array<int64_t, 4> selection()
    {
        if (!doc().isSelected())
            return {-1, -1, -1, -1};
        FTInsertionOffset s;
        FTInsertionOffset e;
        doc().getSelectedXML(s, e);
        return {s.paragraph, s.offset, e.paragraph, e.offset};
    }
    void setText(const QString& t)
    {
        editor->setText(t);
        editor->updateFull();
    }
    // A contextual click in the text where the caret stands, as the user makes it.
    void contextClick()
    {
        const QPoint at = linePlaces(*editor).at(doc().getInsertionOffset().offset);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
        QApplication::sendEvent(editor, &event);
    }
    bool misspelledAt(int64_t offset, int64_t paragraphIndex = 0)
    {
        const auto paragraph = doc().getParagraph(paragraphIndex);
        int64_t start = 0;
        for (int64_t i = 0; i < paragraph->getItemCount(); ++i) {
            const auto item = paragraph->getItem(i);
            const int64_t length = item->getLength();
            if (offset >= start && offset < start + length) {
                const auto run = std::dynamic_pointer_cast<FTStyleRun>(item);
                return run != nullptr && run->misspelled;
            }
            start += length;
        }
        return false;
    }

    QWidget window;
    TestScriptEditor* editor = nullptr;
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
    std::shared_ptr<ScriptedMessages> messages = std::make_shared<ScriptedMessages>();
    std::vector<QString> failures;
};

} // namespace editortest
