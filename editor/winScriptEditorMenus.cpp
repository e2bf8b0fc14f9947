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

namespace {

void enable(OrvelaMenuBar& bar, const char* name, bool on = true)
{
    if (OrvelaMenuItem* item = bar.findItem(QString::fromLatin1(name)))
        item->setEnabled(on);
}

void check(OrvelaMenuBar& bar, const char* name, bool on)
{
    if (OrvelaMenuItem* item = bar.findItem(QString::fromLatin1(name))) {
        item->setCheckable(true);
        item->setChecked(on);
    }
}

} // namespace

bool winScriptEditor::IsFileSaveActionAvailable()
{
    if (m_oScript == nullptr)
        return false;
    return !m_oScript->IsSaved() || m_oScript->Modified();
}

bool winScriptEditor::IsFileSaveAsActionAvailable()
{
    return true;
}

bool winScriptEditor::IsFileRevertActionAvailable()
{
    if (m_oScript == nullptr || !m_oScript->IsSaved())
        return false;
    return m_oScript->Modified();
}

void winScriptEditor::EnableMenuItems()
{
    if (m_oScript == nullptr)
        return;
    OrvelaMenuBar& bar = OrvelaMenuBar::shared();
    if (IsFileSaveAsActionAvailable())
        enable(bar, "FileSaveAs");
    if (IsFileSaveActionAvailable())
        enable(bar, "FileSave");
    if (IsFileRevertActionAvailable())
        enable(bar, "FileReverttoSaved");

    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int64_t alignment = 0;
    QString fontName;
    int64_t fontSize = 0;
    if (!HasEmptySelection()) {
        bold = vuvScript->selectionBold(false);
        italic = vuvScript->selectionItalic(false);
        underline = vuvScript->selectionUnderline(false);
        strikethrough = vuvScript->selectionStrikethrough(false);
        alignment = int64_t(vuvScript->selectionAlignment());
        fontName = vuvScript->selectionFontName();
        fontSize = vuvScript->selectionFontSize();
    }

    enable(bar, "EditSpellCheck");
    check(bar, "EditSpellCheck", vuvScript->SpellCheckEnabled);

    check(bar, "AlignmentCenter", alignment == 2);
    check(bar, "AlignmentRight", alignment == 3);
    check(bar, "AlignmentLeft", alignment == 1);

    const double spacing = getDoc()->getParagraph(0)->getLineSpacing();
    check(bar, "LineSpacing_1", spacing == 1.0);
    check(bar, "LineSpacing_15", spacing == 1.5);
    check(bar, "LineSpacing_2", spacing == 2.0);
    check(bar, "LineSpacing_25", spacing == 2.5);
    check(bar, "LineSpacing_3", spacing == 3.0);

    for (const char* name : {"StyleBold", "StyleItalic", "StyleUnderline", "StyleStrikethrough", "StylePlain"})
        enable(bar, name);
    check(bar, "StyleBold", bold);
    check(bar, "StyleItalic", italic);
    check(bar, "StyleUnderline", underline);
    check(bar, "StyleStrikethrough", strikethrough);

    for (const char* name : {"EditFind", "EditFindAndReplace", "FilePrint", "FilePageSetup"})
        enable(bar, name);

    if (OrvelaMenuItem* fonts = bar.findItem(QStringLiteral("FormatFont"))) {
        for (QAction* item : fonts->children()) {
            if (item->isSeparator())
                continue;
            item->setEnabled(true);
            item->setCheckable(true);
            item->setChecked(!fontName.isEmpty() && item->text().compare(fontName, Qt::CaseInsensitive) == 0);
        }
    }

    static const int sizes[] = {9, 10, 12, 14, 18, 24, 32, 48, 72};
    for (int size : sizes)
        enable(bar, QStringLiteral("Size%1").arg(size).toLatin1().constData());
    for (int size : sizes)
        check(bar, QStringLiteral("Size%1").arg(size).toLatin1().constData(), false);
    for (int size : sizes)
        if (size == fontSize)
            check(bar, QStringLiteral("Size%1").arg(size).toLatin1().constData(), true);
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
    if (printer == nullptr || !EditorHooks::ShowPrintDialog(*printer))
        return;
    PrinterSetup setup = PrinterSetup::forDevice(*printer);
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
    if (m_oScript->Prompter() != nullptr) {
        mPreferences::Update();
    } else if (ccMiniPrompterDirect* mini = MiniPrompter()) {
        mini->ScrollModel().PointerType = mPreferences::PrompterCue();
        mini->Canvas()->invalidate();
    }
    return true;
}
