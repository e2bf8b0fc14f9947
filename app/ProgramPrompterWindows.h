// The prompter windows the program makes for a script: one of three drawings, full screen or floating.
#pragma once

#include "ScriptWindows.h"

class IPrompterWindow;

namespace ProgramPrompterWindows {

// A new prompter window, not shown; a floating one takes `bounds` when given. It deletes itself once closed.
IPrompterWindow* Make(ScriptWindows::Drawing drawing, ScriptWindows::Presentation presentation,
                      const std::optional<QRect>& bounds);

} // namespace ProgramPrompterWindows
