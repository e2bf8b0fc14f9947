// Colours the desktop chooses for the user: the selection highlight.
#pragma once

#include "Color.h"

namespace SystemColors {

// The desktop's colour for selected text backgrounds, opaque.
Color highlight();

} // namespace SystemColors
