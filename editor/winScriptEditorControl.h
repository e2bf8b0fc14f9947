// The script editor window's editor control, which hands its events to the window.
#pragma once

#include "vuvScriptEditor.h"

class FTParagraphStyle;
class FTScrollbar;
class winScriptEditor;

// The editor control of the window: its events go to the window's handlers.
class winScriptEditorControl : public vuvScriptEditor {
    Q_OBJECT
public:
    winScriptEditorControl(winScriptEditor& window, QWidget* parent);

protected:
    FTScrollbar* GetHorizontalScrollbar() override;
    FTScrollbar* GetVerticalScrollbar() override;
    void TextChanged() override;
    std::shared_ptr<FTParagraphStyle> DefaultParagraphStyle() override;
    void SelectionChanged() override;

private:
    winScriptEditor& m_window;
};
