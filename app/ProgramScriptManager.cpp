// The application's script manager and the Font menu's way to the current editor.
#include "ProgramScriptManager.h"

#include "FTDocument.h"
#include "FormattedText.h"
#include "IScriptEditor.h"

void ProgramScriptManager::ChangeFontOfCurrentEditor(const QString& fontName)
{
    IScriptEditor* editor = m_manager.GetCurrentEditor();
    FormattedText* control = editor != nullptr ? editor->GetVUV() : nullptr;
    if (control == nullptr || control->getDoc() == nullptr)
        return;
    // A selection whose ends coincide becomes a plain caret, so that the font goes to the typing style
    // rather than to an empty range.
    FTDocument& document = *control->getDoc();
    if (document.isSelected()) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        document.getSelectionRange(start, end);
        if (start == end) {
            document.deselectAll();
            const FTInsertionOffset caret = end.clone();
            document.setInsertionPoint(&caret, true);
        }
    }
    control->changeFont(fontName);
    control->setFocus();
}
