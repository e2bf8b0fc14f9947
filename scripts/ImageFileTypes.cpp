// The picture file types.
#include "ImageFileTypes.h"

#include "RuntimeException.h"

namespace {

std::shared_ptr<const FileType> g_jpeg;
std::shared_ptr<const FileType> g_png;

} // namespace

void ImageFileTypes::_Initialize()
{
    // A set g_jpeg marks the group as built, so a second call returns before any type is
    // registered twice.
    if (g_jpeg)
        return;
    auto jpeg = std::make_shared<FileType>();
    jpeg->Name = QStringLiteral("image/jpeg");
    jpeg->Extensions = QStringLiteral(".jfif;.jpe;.jpeg;.jpg");
    jpeg->MacType = QStringLiteral("JPEG");
    jpeg->MacCreator = QStringLiteral("prvw");
    jpeg->UTI = QStringLiteral("public.jpeg");
    // name() registers the type before it is published in g_jpeg, so Jpeg() never returns a type
    // that was not registered.
    jpeg->name();
    g_jpeg = jpeg;

    auto png = std::make_shared<FileType>();
    png->Name = QStringLiteral("image/png");
    png->Extensions = QStringLiteral(".png");
    png->MacType = QStringLiteral("PNGf");
    png->MacCreator = QStringLiteral("ogle");
    png->UTI = QStringLiteral("public.png");
    png->name();
    g_png = png;
}

std::shared_ptr<const FileType> ImageFileTypes::Jpeg()
{
    return requireObject(g_jpeg, "file type Jpeg");
}

std::shared_ptr<const FileType> ImageFileTypes::Png()
{
    return requireObject(g_png, "file type Png");
}

QString ImageFileTypes::All()
{
    // A fixed text that joins the two Name values with ";". It does not read g_jpeg or g_png, so
    // it works before _Initialize, and it must be changed along with those names.
    return QStringLiteral("image/jpeg;image/png");
}
