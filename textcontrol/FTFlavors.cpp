// Reading and writing the control's flavours on MIME data.
#include "FTFlavors.h"

#include "Picture.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace FTFlavors {

QString documentXmlType()
{
    return QStringLiteral("application/x-orvela-ftcx");
}

QString dragOriginType()
{
    return QStringLiteral("application/x-orvela-ftcp");
}

QString rtfType()
{
    return QStringLiteral("text/rtf");
}

QString rtfAlternativeType()
{
    return QStringLiteral("application/rtf");
}

QString pictureType()
{
    return QStringLiteral("image/png");
}

void setDocumentXml(QMimeData& data, const QString& xml)
{
    // The XML is stored as UTF-8, and documentXml decodes it with fromUtf8.
    data.setData(documentXmlType(), xml.toUtf8());
}

void setRtf(QMimeData& data, const QString& rtf)
{
    // The RTF writer escapes every character beyond ASCII, so UTF-8 is the bytes as written.
    const QByteArray bytes = rtf.toUtf8();
    // The same bytes go under both RTF types, so a reader that looks for either type finds them.
    data.setData(rtfType(), bytes);
    data.setData(rtfAlternativeType(), bytes);
}

void setText(QMimeData& data, const std::u32string& text)
{
    QString plain = QString::fromUcs4(text.data(), qsizetype(text.size()));
    // Each carriage return becomes a line feed: "a\rb" is set as "a\nb".
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    data.setText(plain);
}

void setPicture(QMimeData& data, const Picture& picture)
{
    data.setData(pictureType(), picture.toPNG());
}

void setDragOrigin(QMimeData& data, const QString& origin)
{
    // The origin is stored as Latin-1, and dragOrigin decodes it with fromLatin1.
    data.setData(dragOriginType(), origin.toLatin1());
}

bool hasDocumentXml(const QMimeData* data)
{
    return data != nullptr && data->hasFormat(documentXmlType());
}

QString documentXml(const QMimeData* data)
{
    return hasDocumentXml(data) ? QString::fromUtf8(data->data(documentXmlType())) : QString();
}

bool hasRtf(const QMimeData* data)
{
    return data != nullptr && (data->hasFormat(rtfType()) || data->hasFormat(rtfAlternativeType()));
}

QByteArray rtf(const QMimeData* data)
{
    if (data == nullptr)
        return {};
    // When both types are offered, text/rtf is preferred.
    if (data->hasFormat(rtfType()))
        return data->data(rtfType());
    return data->data(rtfAlternativeType());
}

bool hasText(const QMimeData* data)
{
    // Qt counts a URL list as text too; a file reference alone is no text here.
    if (data == nullptr)
        return false;
    for (const QString& format : data->formats()) {
        // Matches plain text with or without parameters, such as "text/plain;charset=utf-8".
        if (format == QLatin1String("text/plain") || format.startsWith(QLatin1String("text/plain;")))
            return true;
    }
    return false;
}

QString text(const QMimeData* data)
{
    return hasText(data) ? data->text() : QString();
}

bool hasPicture(const QMimeData* data)
{
    // True for a PNG or for any image, even one that picture() may later refuse.
    return data != nullptr && (data->hasFormat(pictureType()) || data->hasImage());
}

std::shared_ptr<Picture> picture(const QMimeData* data)
{
    if (data == nullptr)
        return nullptr;
    if (data->hasFormat(pictureType())) {
        // A PNG that fails to decode falls through to any image data that is also offered.
        if (auto decoded = Picture::fromData(data->data(pictureType())))
            return decoded;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // The size limits are checked before a Picture is built from the image.
        if (image.isNull() || !Picture::isValidSize(image.width(), image.height()))
            return nullptr;
        auto made = std::make_shared<Picture>(image);
        return made->isNull() ? nullptr : made;
    }
    return nullptr;
}

QString dragOrigin(const QMimeData* data)
{
    if (data == nullptr || !data->hasFormat(dragOriginType()))
        return {};
    return QString::fromLatin1(data->data(dragOriginType()));
}

QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // Non-local URLs, and local URLs that give an empty path, are skipped.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.push_back(url.toLocalFile());
    }
    return files;
}

} // namespace FTFlavors
