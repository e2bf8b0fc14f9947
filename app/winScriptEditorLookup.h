// Finding the script editor window in front. The editor window registers its class test here when it
// exists; until then no window counts as an editor.
#pragma once

#include <QWidget>
#include <functional>

namespace winScriptEditorLookup {

// Whether a window is a script editor window.
void setEditorTest(std::function<bool(const QWidget*)> isEditor);
// The first script editor window from the front of the window list, or none.
QWidget* frontEditor();

} // namespace winScriptEditorLookup
