// The named pictures the About window, the splash and the report window draw ("HBD_About", "HBD_Splash",
// "AppIcon"): the program's picture registry, unless a test installs a provider of its own.
#pragma once

#include "Picture.h"

#include <QString>
#include <functional>
#include <memory>

namespace AppPictures {

using Provider = std::function<std::shared_ptr<Picture>(const QString& name)>;

// Installs the provider; none restores the program's picture registry.
void setProvider(Provider provider);
// The picture of that name, or null when there is none.
std::shared_ptr<Picture> Named(const QString& name);

} // namespace AppPictures
