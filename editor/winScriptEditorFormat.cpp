// The Edit page's toolbar and the Format menu: character styles, font and size, alignment, indent, the
// clipboard and undo buttons, the bookmark, line spacing, the markup colours, colour-all and change case.
#include "winScriptEditor.h"

#include "ColorButtonHB.h"
#include "FTDocument.h"
#include "FTInsertionOffset.h"
#include "FTParagraph.h"
#include "ImageButtonHB.h"
#include "PopupMenuService.h"
#include "Timer.h"
#include "cboFontComboBox.h"
#include "cboFontSizeComboBox.h"
#include "mPreferences.h"
#include "winScriptMarkupColor.h"

#include <optional>

// --- character styles and alignment ---

void winScriptEditor::btnBold_Action(bool)
{
    // As in every style change in this file, FixEmptySelection runs first. The button's lit state
    // is read back from the selection after the change rather than flipped, so it shows what the
    // editor actually applied.
    FixEmptySelection();
    vuvScript->changeBoldStyle();
    btnBold->setIsActive(vuvScript->selectionBold(false));
}

void winScriptEditor::btnItalic_Action(bool)
{
    FixEmptySelection();
    vuvScript->changeItalicStyle();
    btnItalic->setIsActive(vuvScript->selectionItalic(false));
}

void winScriptEditor::btnUnderline_Action(bool)
{
    FixEmptySelection();
    vuvScript->changeUnderlineStyle();
    btnUnderline->setIsActive(vuvScript->selectionUnderline(false));
}

// After an alignment change, UpdateStyleControls refreshes all the style controls rather than a
// single button.
void winScriptEditor::btnAlignLeft_Action(bool)
{
    FixEmptySelection();
    vuvScript->changeLeftAlignment();
    UpdateStyleControls();
}

void winScriptEditor::btnAlignCenter_Action(bool)
{
    FixEmptySelection();
    vuvScript->changeCenterAlignment();
    UpdateStyleControls();
}

void winScriptEditor::btnAlignRight_Action(bool)
{
    FixEmptySelection();
    vuvScript->changeRightAlignment();
    UpdateStyleControls();
}

void winScriptEditor::btnIndent_Action(bool)
{
    FixEmptySelection();
    Indent();
    UpdateStyleControls();
}

// --- clipboard, undo and the bookmark ---

void winScriptEditor::btnCopy_Action(bool)
{
    // Each of these handlers checks its own button's enabled state before calling the editor's
    // action.
    if (btnCopy->isEnabled())
        vuvScript->editCopyAction();
}

void winScriptEditor::btnCut_Action(bool)
{
    if (btnCut->isEnabled())
        vuvScript->editCutAction();
}

void winScriptEditor::btnPaste_Action(bool)
{
    if (btnPaste->isEnabled())
        vuvScript->editPasteAction();
}

void winScriptEditor::btnUndo_Action(bool)
{
    if (btnUndo->isEnabled())
        vuvScript->editUndoAction();
}

void winScriptEditor::btnRedo_Action(bool)
{
    if (btnRedo->isEnabled())
        vuvScript->editRedoAction();
}

void winScriptEditor::btnCuePoint_Action(bool)
{
    // Recorded like a paste, so that undoing an earlier step never lands on offsets the bookmark moved.
    vuvScript->InsertTextWithUndo(QStringLiteral("*"));
}

// --- font and size ---

void winScriptEditor::cboFont_FontChanged()
{
    changeFont(cboFont->Font());
}

// A size of 0 from the combo box makes no change.
void winScriptEditor::cboFontSize_FontSizeChanged()
{
    const int64_t size = cboFontSize->FontSize();
    if (size != 0)
        changeFontSize(size);
}

// After a font change from the combo box, the keyboard focus is handed back to the editor.
void winScriptEditor::changeFont(const QString& name)
{
    FixEmptySelection();
    vuvScript->changeFont(name);
    vuvScript->setFocus(Qt::OtherFocusReason);
}

void winScriptEditor::changeFontSize(int64_t size)
{
    FixEmptySelection();
    vuvScript->changeSize(size);
    vuvScript->setFocus(Qt::OtherFocusReason);
}

// The timer turns itself Off first, so it acts only once per start. It then writes the combo's
// current size back as its text, for example 12 as "12".
void winScriptEditor::tmrFontSize_Action()
{
    tmrFontSize->setMode(Timer::Mode::Off);
    cboFontSize->SetTextAndSelect(QString::number(cboFontSize->FontSize()));
}

// --- the Format menu ---

namespace {

// This helper is shared by the nine size menu items. Unlike changeFontSize it leaves the focus
// where it is, and it always reports true.
bool sizeItem(winScriptEditor& window, FormattedText& control, int64_t points)
{
    window.FixEmptySelection();
    control.changeSize(points);
    return true;
}

} // namespace

bool winScriptEditor::_Size9_Action() { return sizeItem(*this, *vuvScript, 9); }
bool winScriptEditor::_Size10_Action() { return sizeItem(*this, *vuvScript, 10); }
bool winScriptEditor::_Size12_Action() { return sizeItem(*this, *vuvScript, 12); }
bool winScriptEditor::_Size14_Action() { return sizeItem(*this, *vuvScript, 14); }
bool winScriptEditor::_Size18_Action() { return sizeItem(*this, *vuvScript, 18); }
bool winScriptEditor::_Size24_Action() { return sizeItem(*this, *vuvScript, 24); }
bool winScriptEditor::_Size32_Action() { return sizeItem(*this, *vuvScript, 32); }
bool winScriptEditor::_Size48_Action() { return sizeItem(*this, *vuvScript, 48); }
bool winScriptEditor::_Size72_Action() { return sizeItem(*this, *vuvScript, 72); }

// The style and alignment menu items make the same changes as the toolbar buttons, but they do not
// set any button's active state here.
bool winScriptEditor::_StylePlain_Action()
{
    FixEmptySelection();
    vuvScript->changePlainStyle();
    return true;
}

bool winScriptEditor::_StyleBold_Action()
{
    FixEmptySelection();
    vuvScript->changeBoldStyle();
    return true;
}

bool winScriptEditor::_StyleItalic_Action()
{
    FixEmptySelection();
    vuvScript->changeItalicStyle();
    return true;
}

bool winScriptEditor::_StyleUnderline_Action()
{
    FixEmptySelection();
    vuvScript->changeUnderlineStyle();
    return true;
}

bool winScriptEditor::_StyleStrikeThrough_Action()
{
    FixEmptySelection();
    vuvScript->changeStrikeThrough();
    return true;
}

bool winScriptEditor::_AlignmentLeft_Action()
{
    FixEmptySelection();
    vuvScript->changeLeftAlignment();
    return true;
}

bool winScriptEditor::_AlignmentCenter_Action()
{
    FixEmptySelection();
    vuvScript->changeCenterAlignment();
    return true;
}

bool winScriptEditor::_AlignmentRight_Action()
{
    FixEmptySelection();
    vuvScript->changeRightAlignment();
    return true;
}

namespace {

// Every paragraph takes the spacing; the script learns of a change once, as it does of typing, since the
// change goes to the document directly.
bool lineSpacingItem(winScriptEditor& window, FormattedText& control, double spacing)
{
    FTDocument* doc = window.getDoc();
    bool changes = false;
    // The scan stops at the first paragraph whose spacing differs from the chosen one. If every
    // paragraph is already at, say, 1.5 and 1.5 is chosen, or the document has no paragraphs, the
    // script is not told of any change.
    for (int64_t i = 0; i < doc->getParagraphCount() && !changes; ++i)
        changes = doc->getParagraph(i)->getLineSpacing() != spacing;
    // The spacing is applied whether or not anything differed.
    window.setLineSpacing(spacing);
    if (changes)
        control.callTextChanged();
    return true;
}

} // namespace

bool winScriptEditor::_LineSpacing_1_Action() { return lineSpacingItem(*this, *vuvScript, 1.0); }
bool winScriptEditor::_LineSpacing_15_Action() { return lineSpacingItem(*this, *vuvScript, 1.5); }
bool winScriptEditor::_LineSpacing_2_Action() { return lineSpacingItem(*this, *vuvScript, 2.0); }
bool winScriptEditor::_LineSpacing_25_Action() { return lineSpacingItem(*this, *vuvScript, 2.5); }
bool winScriptEditor::_LineSpacing_3_Action() { return lineSpacingItem(*this, *vuvScript, 3.0); }

// --- markup colours ---

void winScriptEditor::cvColorDefault_Action()
{
    vuvScript->changeTextColor(m_cDefault);
}

void winScriptEditor::cvColor1_Action()
{
    // The swatches 1 to 4 use entries 0 to 3. at throws std::out_of_range if m_arcMarkup holds
    // fewer entries.
    vuvScript->changeTextColor(m_arcMarkup.at(0));
}

void winScriptEditor::cvColor2_Action()
{
    vuvScript->changeTextColor(m_arcMarkup.at(1));
}

void winScriptEditor::cvColor3_Action()
{
    vuvScript->changeTextColor(m_arcMarkup.at(2));
}

void winScriptEditor::cvColor4_Action()
{
    vuvScript->changeTextColor(m_arcMarkup.at(3));
}

void winScriptEditor::btnColorArrows_Action(bool)
{
    // The dialog runs modally. On cancel nothing changes; otherwise the four colours are read back
    // from mPreferences rather than from the dialog, and the swatch icons are refreshed.
    winScriptMarkupColor dialog(this);
    // Centred over the window, 50 pixels below its top.
    dialog.move(x() + (width() - dialog.width()) / 2, y() + 50);
    dialog.exec();
    if (dialog.Cancelled)
        return;
    m_arcMarkup = {
        mPreferences::MarkupColor(1),
        mPreferences::MarkupColor(2),
        mPreferences::MarkupColor(3),
        mPreferences::MarkupColor(4),
    };
    SetMarkupIcons();
}

int64_t winScriptEditor::ColorAll(const QString& text, const Color& color)
{
    // An empty text would match everywhere without moving on.
    if (text.isEmpty())
        return 0;
    FTDocument* doc = getDoc();
    // A document with no paragraphs gives -1 here and colours nothing.
    const int64_t last = doc->getParagraphCount() - 1;
    if (last < 0)
        return 0;
    // The matches are those Find finds: a picture reads as a space, a tab as character 9.
    const int64_t length = int64_t(text.toStdU32String().size());
    FTInsertionOffset start(doc, 0, 0, false);
    const FTInsertionOffset stop(doc, last, doc->getParagraph(last)->getLength(), false);
    int64_t count = 0;
    for (;;) {
        // Find returns stop when nothing more is found.
        const FTInsertionOffset from = ScriptSearchEngine::Find(*doc, start, stop, text);
        if (from == stop)
            break;
        // The end of a match is taken in the same paragraph as its start. For example, "cue" found
        // at paragraph 2, offset 5 is coloured up to offset 8, and the next search starts from 8.
        FTInsertionOffset to(doc, from.paragraph, from.offset + length, false);
        doc->changeTextColor(&from, &to, color);
        ++count;
        // Occurrences do not overlap: the search goes on after this one.
        start = to;
    }
    // The editor is refreshed and the script is notified only when something was coloured.
    if (count > 0) {
        vuvScript->update(true, true);
        // The colouring went to the document directly; the script learns of it once.
        vuvScript->callTextChanged();
    }
    return count;
}

// --- change case ---

void winScriptEditor::ChangeCase()
{
    // The preference selects the case: 0 is lower, 1 is upper and 2 is title. Any other value
    // changes nothing.
    switch (mPreferences::ChangeCase()) {
    case 0:
        vuvScript->changeToLowerCase();
        break;
    case 1:
        vuvScript->changeToUpperCase();
        break;
    case 2:
        vuvScript->changeToTitleCase();
        break;
    default:
        break;
    }
}

void winScriptEditor::btnChangeCase_Action(bool)
{
    FixEmptySelection();
    ChangeCase();
}

void winScriptEditor::btnChangeCaseArrow_Action(bool)
{
    const QString rows[] = {QStringLiteral("Lower Case"), QStringLiteral("Upper Case"), QStringLiteral("Title Case")};
    const int64_t mode = mPreferences::ChangeCase();
    // A preference other than 1 or 2 shows Lower Case as checked.
    const size_t checked = mode == 1 ? 1 : mode == 2 ? 2 : 0;
    PopupMenuService::Request request;
    request.parent = this;
    for (size_t i = 0; i < 3; ++i)
        request.rows.push_back({rows[i], i == checked});
    const std::optional<size_t> chosen = PopupMenuService::instance().ShowPopup(request);
    // A dismissed popup, or a row index of 3 or more, keeps the current preference. Either way,
    // the case change is applied afterwards with whatever preference is then stored.
    if (chosen && *chosen < 3)
        mPreferences::setChangeCase(int64_t(*chosen));
    FixEmptySelection();
    ChangeCase();
}
