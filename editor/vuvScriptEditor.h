// The script editor's formatted-text control: its contextual menu (a spelling section, then the editing
// commands), its document that keeps text XML-clean, the spelling events answered by the program's one
// checker, Select All that leaves an empty script alone, and a vertical bar clear of the frame.
#pragma once

#include "FormattedText.h"
#include "IMenuHandlerHost.h"

class vuvScriptEditor : public FormattedText, public IMenuHandlerHost {
    Q_OBJECT
public:
    // The tags of the contextual menu's items; an item without a tag reads as 0 and does nothing.
    enum MenuTag {
        kTagNone = 0,
        kTagLearnWord = 1,
        kTagIgnore = 2,
        kTagSuggestion = 3,
        kTagUndo = 4,
        kTagRedo = 5,
        kTagCut = 6,
        kTagCopy = 7,
        kTagPaste = 8,
        kTagDelete = 9,
        kTagSelectAll = 10,
    };

    using FormattedText::FormattedText;

    // When false, a checked paragraph gets no marks (and so loses those it had).
    bool SpellCheckEnabled = true;
    // The word the last spelling section was built for; Ignore and Learn Word act on it.
    QString sSelectedWord;

    void adjustScrollbars() override;
    bool isUndoActionAvailable() override;
    bool isRedoActionAvailable() override;

    // Select All of the menu bar: nothing in a script of one empty paragraph.
    virtual void EditSelectAllAction();

    // Appends the suggestions for the word around the caret (or "<No Suggestions>"), "-", "Ignore" and
    // "Learn Word"; with nothing selected, selects that word first.
    bool ConstructSpellCheckMenu(QMenu* base);
    // Puts `text` in place of the selection (or at the caret) as one undoable "Paste" step.
    void ReplaceWord(const QString& text);

    // The menu bar's Select All reaches the control with the focus here.
    bool hasMenuHandler(const QString& name) const override;
    bool callMenuHandler(const QString& name) override;
    void enableMenuItems() override {}

protected:
    std::shared_ptr<FTDocument> NewDocument() override;
    std::vector<FTSpellCheckWord> SpellCheckParagraph(const QString& text) override;
    bool SpellCheckWord(const QString& word) override;
    bool ConstructContextualMenu(QMenu* base, int64_t x, int64_t y) override;
    bool ContextualMenuAction(QAction* hitItem) override;

private:
    // A contextual click outside the selection moves the caret there, into the word clicked, and takes the
    // selection away; a click on the selection leaves caret and selection as they are.
    void placeCaretForContextualClick(int64_t x, int64_t y);
};
