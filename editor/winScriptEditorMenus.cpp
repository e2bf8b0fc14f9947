// The editor window's menus: the enabling pass with its check marks, and the file commands Save, Save As,
// Revert to Saved and Print, and Preferences.
#include "winScriptEditor.h"

#include "EditorHooks.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "Graphics.h"
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "PrinterSetup.h"
#include "ccMiniPrompterDirect.h"
#include "clsPrompter.h"
#include "clsScript.h"
#include "mPreferences.h"

#include <QPrinter>
#include <optional>
#include <vector>

namespace {

// One item of the enabling pass: enabled when `enable` holds (otherwise left as the menu bar's refresh set
// it), and given a check mark when `checked` holds a value.
struct ItemState {
    QString name;
    bool enable;
    std::optional<bool> checked;
};

// Items the bar cannot find are skipped. Enabling only ever switches an item on. A check mark is
// set only when `checked` holds a value, and a held false clears the mark.
void applyStates(OrvelaMenuBar& bar, const std::vector<ItemState>& states)
{
    for (const ItemState& state : states) {
        OrvelaMenuItem* item = bar.findItem(state.name);
        if (item == nullptr)
            continue;
        if (state.enable)
            item->setEnabled(true);
        if (state.checked) {
            item->setCheckable(true);
            item->setChecked(*state.checked);
        }
    }
}

} // namespace

bool winScriptEditor::IsFileSaveActionAvailable()
{
    if (m_oScript == nullptr)
        return false;
    // A script that has never been saved can always be saved, even unmodified; a saved one only
    // when it has changes.
    return !m_oScript->IsSaved() || m_oScript->Modified();
}

bool winScriptEditor::IsFileSaveAsActionAvailable()
{
    return true;
}

bool winScriptEditor::IsFileRevertActionAvailable()
{
    // Revert needs a saved file to go back to and changes to throw away.
    if (m_oScript == nullptr || !m_oScript->IsSaved())
        return false;
    return m_oScript->Modified();
}

void winScriptEditor::EnableMenuItems()
{
    // With no bound script, no menu item is touched.
    if (m_oScript == nullptr)
        return;
    OrvelaMenuBar& bar = OrvelaMenuBar::shared();

    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    using Alignment = FTParagraph::Alignment_Type;
    Alignment alignment = Alignment::None;
    QString fontName;
    int64_t fontSize = 0;
    // With an empty selection the style flags stay false, alignment stays None, the font name
    // stays empty and the size stays 0. As a result no style, alignment, size or font item gets
    // checked.
    if (!HasEmptySelection()) {
        bold = vuvScript->selectionBold(false);
        italic = vuvScript->selectionItalic(false);
        underline = vuvScript->selectionUnderline(false);
        strikethrough = vuvScript->selectionStrikethrough(false);
        alignment = vuvScript->selectionAlignment();
        fontName = vuvScript->selectionFontName();
        fontSize = vuvScript->selectionFontSize();
    }
    // Only the first paragraph's spacing is read. It is compared exactly with 1, 1.5, 2, 2.5 and
    // 3, so a spacing of 1.25 checks no spacing item.
    const double spacing = getDoc()->getParagraph(0)->getLineSpacing();
    const std::nullopt_t unchecked = std::nullopt;

    std::vector<ItemState> states = {
        {QStringLiteral("FileSaveAs"), IsFileSaveAsActionAvailable(), unchecked},
        {QStringLiteral("FileSave"), IsFileSaveActionAvailable(), unchecked},
        {QStringLiteral("FileReverttoSaved"), IsFileRevertActionAvailable(), unchecked},
        {QStringLiteral("EditSpellCheck"), true, vuvScript->SpellCheckEnabled},
        {QStringLiteral("AlignmentCenter"), false, alignment == Alignment::Center},
        {QStringLiteral("AlignmentRight"), false, alignment == Alignment::Right},
        {QStringLiteral("AlignmentLeft"), false, alignment == Alignment::Left},
        {QStringLiteral("LineSpacing_1"), false, spacing == 1.0},
        {QStringLiteral("LineSpacing_15"), false, spacing == 1.5},
        {QStringLiteral("LineSpacing_2"), false, spacing == 2.0},
        {QStringLiteral("LineSpacing_25"), false, spacing == 2.5},
        {QStringLiteral("LineSpacing_3"), false, spacing == 3.0},
        {QStringLiteral("StyleBold"), true, bold},
        {QStringLiteral("StyleItalic"), true, italic},
        {QStringLiteral("StyleUnderline"), true, underline},
        {QStringLiteral("StyleStrikethrough"), true, strikethrough},
        {QStringLiteral("StylePlain"), true, unchecked},
        {QStringLiteral("EditFind"), true, unchecked},
        {QStringLiteral("EditFindAndReplace"), true, unchecked},
        {QStringLiteral("FilePrint"), true, unchecked},
        {QStringLiteral("FilePageSetup"), true, unchecked},
    };
    // Builds items named "Size9".."Size72" and checks the one equal to the selection's size; a
    // size of 11 checks none.
    for (int size : {9, 10, 12, 14, 18, 24, 32, 48, 72})
        states.push_back({QStringLiteral("Size%1").arg(size), true, size == fontSize});
    applyStates(bar, states);

    // The Font menu's items are the installed families, found by their text rather than by name.
    if (OrvelaMenuItem* fonts = bar.findItem(QStringLiteral("FormatFont"))) {
        // Every font item is enabled and made checkable. The one whose text matches the
        // selection's font name, ignoring case, is checked; an empty name checks none.
        for (QAction* item : fonts->children()) {
            if (item->isSeparator())
                continue;
            item->setEnabled(true);
            item->setCheckable(true);
            item->setChecked(!fontName.isEmpty() && item->text().compare(fontName, Qt::CaseInsensitive) == 0);
        }
    }
}

void winScriptEditor::FileSaveAction()
{
    if (m_oScript != nullptr)
        m_oScript->Save();
}

void winScriptEditor::FileSaveAsAction()
{
    if (m_oScript != nullptr)
        m_oScript->SaveAs();
}

void winScriptEditor::FileRevertAction()
{
    if (m_oScript != nullptr)
        m_oScript->Revert();
}

void winScriptEditor::FilePrintAction()
{
    QPrinter* printer = EditorHooks::PageSetup();
    // Nothing prints when page setup yields no printer or the print dialog is dismissed.
    if (printer == nullptr || !EditorHooks::ShowPrintDialog(*printer))
        return;
    PrinterSetup setup = PrinterSetup::forDevice(*printer);
    // Only a page range with a positive first page narrows the setup; a last page of 0 means that
    // one page alone. For example, from 3 to 0 prints pages 3 to 3.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        setup.FirstPage = printer->fromPage();
        setup.LastPage = printer->toPage() > 0 ? printer->toPage() : printer->fromPage();
    }
    Graphics g(printer);
    vuvScript->print(&g, &setup, -1, -1);
}

bool winScriptEditor::_EditPreferences_Action()
{
    EditorHooks::ShowPreferences(this);
    if (m_oScript == nullptr)
        return true;
    // While the script is prompted, the change reaches every window through the settings
    // broadcast. Otherwise only the mini prompter's cue type is copied and its canvas redrawn.
    // Every path answers true.
    if (m_oScript->Prompter() != nullptr) {
        mPreferences::Update();
    } else if (ccMiniPrompterDirect* mini = MiniPrompter()) {
        mini->ScrollModel().PointerType = mPreferences::PrompterCue();
        mini->Canvas()->invalidate();
    }
    return true;
}
