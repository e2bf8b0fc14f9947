// The editor control's events, handed to its window.
#include "winScriptEditorControl.h"

#include "winScriptEditor.h"

// Keeps a reference to the window, so the window has to stay alive for as long as the control
// does. Each override below hands its event straight to the window's matching vuvScript_ handler
// and does no work of its own.
winScriptEditorControl::winScriptEditorControl(winScriptEditor& window, QWidget* parent)
    : vuvScriptEditor(parent)
    , m_window(window)
{
}

FTScrollbar* winScriptEditorControl::GetHorizontalScrollbar()
{
    return m_window.vuvScript_GetHorizontalScrollbar();
}

FTScrollbar* winScriptEditorControl::GetVerticalScrollbar()
{
    return m_window.vuvScript_GetVerticalScrollbar();
}

void winScriptEditorControl::TextChanged()
{
    m_window.vuvScript_TextChanged();
}

std::shared_ptr<FTParagraphStyle> winScriptEditorControl::DefaultParagraphStyle()
{
    return m_window.vuvScript_DefaultParagraphStyle();
}

void winScriptEditorControl::SelectionChanged()
{
    m_window.vuvScript_SelectionChanged();
}
