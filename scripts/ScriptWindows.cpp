// The installed window factories and standby hooks.
#include "ScriptWindows.h"

#include "RuntimeException.h"

namespace ScriptWindows {

namespace {
EditorFactory g_editorFactory;
PrompterFactory g_prompterFactory;
StandByShow g_standByShow;
StandByClose g_standByClose;
} // namespace

void setEditorFactory(EditorFactory factory)
{
    g_editorFactory = std::move(factory);
}

void setPrompterFactory(PrompterFactory factory)
{
    g_prompterFactory = std::move(factory);
}

IScriptEditor* CreateEditor()
{
    if (!g_editorFactory)
        throw NilObjectException(QStringLiteral("No editor window can be made: none is installed."));
    return requireObject(g_editorFactory(), "editor window");
}

IPrompterWindow* CreatePrompterWindow(Drawing drawing, Presentation presentation, const std::optional<QRect>& bounds)
{
    if (!g_prompterFactory)
        throw NilObjectException(QStringLiteral("No prompter window can be made: none is installed."));
    return requireObject(g_prompterFactory(drawing, presentation, bounds), "prompter window");
}

void setStandByHooks(StandByShow show, StandByClose close)
{
    g_standByShow = std::move(show);
    g_standByClose = std::move(close);
}

void ShowStandBy(IScriptEditor* editor)
{
    if (g_standByShow)
        g_standByShow(editor);
}

void CloseStandBy()
{
    if (g_standByClose)
        g_standByClose();
}

} // namespace ScriptWindows
