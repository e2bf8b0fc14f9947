// Reading the compiled-in SVG pictures by name, each once, at scale 1 and scale 2.
#include "PictureResources.h"

#include "Picture.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

// The resource file's initialiser must be called from outside any namespace, and from the library that
// holds it, since a static library's unreferenced initialiser would be left out of the program.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {

int64_t g_reads = 0;

QHash<QString, std::shared_ptr<Picture>>& pictureSlots()
{
    static QHash<QString, std::shared_ptr<Picture>> cache;
    return cache;
}

std::shared_ptr<Picture> render(QSvgRenderer& svg, const QSize& points, int scale)
{
    QImage image(points * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    return std::make_shared<Picture>(image);
}

std::shared_ptr<Picture> read(const QString& name)
{
    static const bool initialised = (initPictureResources(), true);
    (void)initialised;
    const QString path = QStringLiteral(":/pictures/") + name + QStringLiteral(".svg");
    if (!QFile::exists(path))
        return nullptr;
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return nullptr;
    const QSize points = svg.defaultSize();
    if (!Picture::isValidSize(points.width() * 2, points.height() * 2))
        return nullptr;
    ++g_reads;
    std::shared_ptr<Picture> picture = render(svg, points, 1);
    picture->addRepresentation(render(svg, points, 1));
    picture->addRepresentation(render(svg, points, 2));
    return picture;
}

} // namespace

std::shared_ptr<Picture> PictureResources::named(const QString& name)
{
    auto& cache = pictureSlots();
    auto it = cache.find(name);
    if (it != cache.end() && it.value() != nullptr)
        return it.value();
    std::shared_ptr<Picture> picture = read(name);
    if (picture != nullptr)
        cache.insert(name, picture);
    return picture;
}

const QStringList& PictureResources::names()
{
#define ORVELA_PICTURE_NAME(name) QStringLiteral(#name),
    static const QStringList all{ORVELA_PICTURES(ORVELA_PICTURE_NAME)};
#undef ORVELA_PICTURE_NAME
    return all;
}

int64_t PictureResources::readCount()
{
    return g_reads;
}
