/*
 * Builds the prompter window for a script from its drawing and presentation: Make picks the
 * full-screen or floating family, and a helper per family maps Metal and OpenGL to their own
 * classes, with Direct and any value the switch does not name falling through to the direct-render
 * class. Only floating windows take the given bounds; full-screen ones ignore them.
 */
#include "ProgramPrompterWindows.h"

#include "winPrompterDirectRenderFloating.h"
#include "winPrompterDirectRenderFullScreen.h"
#include "winPrompterMetalFloating.h"
#include "winPrompterMetalFullScreen.h"
#include "winPrompterOpenGLFloating.h"
#include "winPrompterOpenGLFullScreen.h"

namespace ProgramPrompterWindows {

namespace {

PrompterWindowBase* makeFullScreen(ScriptWindows::Drawing drawing)
{
    switch (drawing) {
    case ScriptWindows::Drawing::Metal:
        return new winPrompterMetalFullScreen();
    case ScriptWindows::Drawing::OpenGL:
        return new winPrompterOpenGLFullScreen();
    case ScriptWindows::Drawing::Direct:
        break;
    }
    // Reached for Direct and for any value outside the two named cases.
    return new winPrompterDirectRenderFullScreen();
}

PrompterWindowBase* makeFloating(ScriptWindows::Drawing drawing)
{
    switch (drawing) {
    case ScriptWindows::Drawing::Metal:
        return new winPrompterMetalFloating();
    case ScriptWindows::Drawing::OpenGL:
        return new winPrompterOpenGLFloating();
    case ScriptWindows::Drawing::Direct:
        break;
    }
    return new winPrompterDirectRenderFloating();
}

} // namespace

IPrompterWindow* Make(ScriptWindows::Drawing drawing, ScriptWindows::Presentation presentation,
                      const std::optional<QRect>& bounds)
{
    if (presentation == ScriptWindows::Presentation::FullScreen)
        return makeFullScreen(drawing);
    PrompterWindowBase* window = makeFloating(drawing);
    // Without bounds the floating window keeps whatever geometry its class gives it.
    if (bounds)
        window->setGeometry(*bounds);
    return window;
}

} // namespace ProgramPrompterWindows
