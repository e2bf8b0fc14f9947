// The clipboard and drag flavours of the formatted-text control as MIME types, with their readers and writers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class Picture;
class QMimeData;

// Flavour → MIME type:
//   "FTCx" (document XML, UTF-8)        application/x-orvela-ftcx   (private to the program)
//   "FTCp" (drag origin, ASCII)         application/x-orvela-ftcp   (private to the program)
//   "RTF "                              text/rtf, also offered as application/rtf
//   text                                text/plain
//   picture                             image/png (any image another program offers is read)
//   file                                text/uri-list of local files
namespace FTFlavors {

QString documentXmlType();
QString dragOriginType();
QString rtfType();
QString rtfAlternativeType();
QString pictureType();

void setDocumentXml(QMimeData& data, const QString& xml);
void setRtf(QMimeData& data, const QString& rtf);
// Plain text with the document's carriage returns turned into the platform's line ending.
void setText(QMimeData& data, const std::u32string& text);
void setPicture(QMimeData& data, const Picture& picture);
void setDragOrigin(QMimeData& data, const QString& origin);

bool hasDocumentXml(const QMimeData* data);
QString documentXml(const QMimeData* data);
bool hasRtf(const QMimeData* data);
QByteArray rtf(const QMimeData* data);
bool hasText(const QMimeData* data);
QString text(const QMimeData* data);
bool hasPicture(const QMimeData* data);
// None when nothing offered decodes to a picture within the picture limits.
std::shared_ptr<Picture> picture(const QMimeData* data);
// "" when the data carries no origin.
QString dragOrigin(const QMimeData* data);
// The local files of the URL list, in order; other URLs are left out.
QStringList localFiles(const QMimeData* data);

} // namespace FTFlavors
