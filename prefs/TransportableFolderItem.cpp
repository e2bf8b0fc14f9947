// A file reference of the preference store, kept as an absolute path.
#include "TransportableFolderItem.h"

#include "Text.h"
#include "TransportManager.h"

#include <QDir>

namespace {
// Only an absolute path names a file without depending on the current folder.
std::optional<QString> resolved(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)))
        return std::nullopt;
    return QDir::cleanPath(path);
}
} // namespace

TransportableFolderItem::TransportableFolderItem(std::optional<QString> value)
    : Value(value ? resolved(*value) : std::nullopt)
{
}

TransportableFolderItem::TransportableFolderItem(const QDomNode& node)
{
    if (node.firstChild().isNull())
        return;
    bool ok = false;
    const QByteArray data = Text::fromBase64(TransportManager::FirstChildText(node).toLatin1(), &ok);
    if (ok)
        Value = resolved(QString::fromUtf8(data));
}

XmlElement TransportableFolderItem::AsXMLElement() const
{
    XmlElement e = TransportManager::NewXMLElement(QStringLiteral("file"));
    if (Value) {
        const QByteArray encoded = Text::toBase64(Value->toUtf8(), true);
        QDomElement(e.dom()).appendChild(TransportManager::NewXMLText(QString::fromLatin1(encoded)));
    }
    return e;
}
