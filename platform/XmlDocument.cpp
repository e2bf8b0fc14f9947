// The XML document model over QDomDocument.
#include "XmlDocument.h"

#include "RuntimeException.h"

#include <QXmlStreamReader>

XmlDocument::XmlDocument() = default;

XmlDocument::XmlDocument(const QString& text)
{
    // Malformed text throws XmlException from loadXml, so a constructed document always parsed.
    loadXml(text);
}

void XmlDocument::loadXml(const QString& text)
{
    // The stream reader never fetches external entities; undeclared or external references are errors.
    QXmlStreamReader reader(text);
    QDomDocument doc;
    QString error;
    int line = 0;
    int column = 0;
    // Namespace processing is off, so element and attribute names keep their prefixes as written.
    if (!doc.setContent(&reader, false, &error, &line, &column))
        throw XmlException(QStringLiteral("%1 (line %2, column %3)").arg(error).arg(line).arg(column));
    // The document is replaced only after a successful parse; a failed load leaves the previous
    // one in place.
    m_doc = doc;
}

XmlElement XmlDocument::setRoot(const QString& name)
{
    QDomElement old = m_doc.documentElement();
    QDomElement root = m_doc.createElement(name);
    // Replacing the old root in place keeps its position among other top-level nodes such as
    // comments.
    if (old.isNull())
        m_doc.appendChild(root);
    else
        m_doc.replaceChild(root, old);
    return XmlElement(root);
}

QString XmlDocument::toString(int indent) const
{
    // An empty document yields just the declaration; a negative indent also drops the newline
    // after it.
    QString body = m_doc.documentElement().isNull() ? QString() : documentElement().toString(indent);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + (indent < 0 ? QString() : QStringLiteral("\n")) + body;
}
