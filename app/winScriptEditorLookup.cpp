// The front editor window, by the test the editor window registers.
#include "winScriptEditorLookup.h"

#include "WindowMenuManager.h"

namespace winScriptEditorLookup {
namespace {
std::function<bool(const QWidget*)> g_isEditor;
}

void setEditorTest(std::function<bool(const QWidget*)> isEditor)
{
    g_isEditor = std::move(isEditor);
}

QWidget* frontEditor()
{
    if (!g_isEditor)
        return nullptr;
    for (QWidget* w : WindowMenuManager::windowList())
        if (g_isEditor(w))
            return w;
    return nullptr;
}

} // namespace winScriptEditorLookup
