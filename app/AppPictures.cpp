// The picture provider of the About, splash and report windows.
#include "AppPictures.h"

#include "PictureResources.h"

namespace AppPictures {

namespace {
Provider g_provider;
}

void setProvider(Provider provider) { g_provider = std::move(provider); }

std::shared_ptr<Picture> Named(const QString& name)
{
    std::shared_ptr<Picture> picture = g_provider ? g_provider(name) : PictureResources::named(name);
    return picture && !picture->isNull() ? picture : nullptr;
}

} // namespace AppPictures
