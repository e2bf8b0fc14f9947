// The picture provider and scaled drawing.
#include "AppPictures.h"

#include <QPainter>

namespace AppPictures {

namespace {
Provider g_provider;
}

void setProvider(Provider provider) { g_provider = std::move(provider); }

std::shared_ptr<Picture> Named(const QString& name)
{
    if (!g_provider)
        return nullptr;
    std::shared_ptr<Picture> picture = g_provider(name);
    return picture && !picture->isNull() ? picture : nullptr;
}

void DrawScaled(QPainter& painter, const Picture* picture, int w, int h)
{
    if (picture == nullptr || picture->isNull())
        return;
    if (picture->width() == w && picture->height() == h)
        painter.drawImage(QPoint(0, 0), picture->image());
    else
        painter.drawImage(QRect(0, 0, w, h), picture->image());
}

} // namespace AppPictures
