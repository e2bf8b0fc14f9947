// The installed window factories, and the standby window through the dual-screen routines.
#include "ScriptWindows.h"

#include "IScriptEditor.h"
#include "RuntimeException.h"
#include "mPrompter.h"

namespace ScriptWindows {

namespace {
// Empty until the application or a test installs a factory; an empty std::function tests false,
// which hasEditorFactory and CreateEditor rely on.
EditorFactory g_editorFactory;
PrompterFactory g_prompterFactory;
} // namespace

void setEditorFactory(EditorFactory factory)
{
    // Replaces any factory installed before; passing an empty function leaves none installed.
    g_editorFactory = std::move(factory);
}

void setPrompterFactory(PrompterFactory factory)
{
    g_prompterFactory = std::move(factory);
}

bool hasEditorFactory()
{
    return bool(g_editorFactory);
}

IScriptEditor* CreateEditor()
{
    if (!g_editorFactory)
        throw NilObjectException(QStringLiteral("No editor window can be made: none is installed."));
    // Two failures are told apart: no factory installed is reported above, and a factory returning
    // null is turned into NilObjectException by requireObject.
    return requireObject(g_editorFactory(), "editor window");
}

IPrompterWindow* CreatePrompterWindow(Drawing drawing, Presentation presentation, const std::optional<QRect>& bounds)
{
    if (!g_prompterFactory)
        throw NilObjectException(QStringLiteral("No prompter window can be made: none is installed."));
    return requireObject(g_prompterFactory(drawing, presentation, bounds), "prompter window");
}

void ShowStandBy(IScriptEditor* editor)
{
    // A null editor passes a null parent to mPrompter instead of calling Window() on it.
    mPrompter::ShowStandBy(editor ? editor->Window() : nullptr);
}

void CloseStandBy()
{
    mPrompter::CloseStandBy();
}

} // namespace ScriptWindows
