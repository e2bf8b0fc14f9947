// The operator toolbar's pictures, drawn by the program itself with vector shapes and kept once drawn.
#pragma once

#include <QString>
#include <memory>

class Picture;

namespace PrompterPictures {

// The picture of that name ("PROMPT_Play", "PROMPT_Slider", "HOME_Logo" …); the same object on every
// call. None for a name the toolbar does not use.
std::shared_ptr<Picture> named(const QString& name);

// Button icons are this many points a side; the slider's track and knob have the sizes below.
constexpr int kIconSize = 24;
constexpr int kTrackWidth = 130;
constexpr int kTrackHeight = 16;
constexpr int kKnobWidth = 10;

} // namespace PrompterPictures
