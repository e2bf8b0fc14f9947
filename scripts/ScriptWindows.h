// Where the script model gets its windows from: the editor windows and prompter windows that live above
// it, installed by the application (and by tests), and the dual-screen standby picture.
#pragma once

#include <QRect>
#include <functional>
#include <optional>

class IPrompterWindow;
class IScriptEditor;

namespace ScriptWindows {

// How a prompter window draws.
enum class Drawing { Metal, OpenGL, Direct };
// Whether it fills a screen or floats over the desktop.
enum class Presentation { FullScreen, Floating };

// Makes a visible editor window; none when the factory could not make one.
using EditorFactory = std::function<IScriptEditor*()>;
// Makes a prompter window, not shown. `bounds` applies to a floating window only; none keeps the bounds
// the window was designed with. The window deletes itself once closed.
using PrompterFactory =
    std::function<IPrompterWindow*(Drawing drawing, Presentation presentation, const std::optional<QRect>& bounds)>;

void setEditorFactory(EditorFactory factory);
void setPrompterFactory(PrompterFactory factory);
// Whether an editor factory is installed, so that a script can have a window.
bool hasEditorFactory();
// Through the installed factories; NilObjectException when none is installed or it made no window.
IScriptEditor* CreateEditor();
IPrompterWindow* CreatePrompterWindow(Drawing drawing, Presentation presentation, const std::optional<QRect>& bounds);

// The dual-screen standby picture on the talent screen, for the given editor window (mPrompter's), and its
// removal once no script is open.
void ShowStandBy(IScriptEditor* editor);
void CloseStandBy();

} // namespace ScriptWindows
