// The named pictures the About window, the splash and the report window draw ("HBD_About", "HBD_Splash",
// "AppIcon"), reached through a provider that the application's picture resources install.
#pragma once

#include "Picture.h"

#include <QString>
#include <functional>
#include <memory>

namespace AppPictures {

using Provider = std::function<std::shared_ptr<Picture>(const QString& name)>;

// Installs the provider; none makes every name answer no picture.
void setProvider(Provider provider);
// The picture of that name, or null when there is none.
std::shared_ptr<Picture> Named(const QString& name);

// Draws `picture` into a w × h area at (0, 0): at its own size when the sizes match, else stretched.
// Nothing for no picture.
void DrawScaled(class QPainter& painter, const Picture* picture, int w, int h);

} // namespace AppPictures
