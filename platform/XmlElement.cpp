// One element of the XML document model.
#include "XmlElement.h"

#include "RuntimeException.h"

#include <QDomNamedNodeMap>
#include <QTextStream>

// Valid indexes run from 0 to attributeCount()-1. A negative or larger index throws before any
// attribute is read.
QString XmlElement::attributeName(int64_t index) const
{
    const QDomNamedNodeMap attrs = m_e.attributes();
    if (index < 0 || index >= attrs.count())
        throw OutOfBoundsException(QStringLiteral("attribute index %1 out of bounds").arg(index));
    return attrs.item(int(index)).nodeName();
}

// Uses the same bounds as attributeName, so a name and a value read at one index belong to the
// same attribute while the element is unchanged.
QString XmlElement::attributeValue(int64_t index) const
{
    const QDomNamedNodeMap attrs = m_e.attributes();
    if (index < 0 || index >= attrs.count())
        throw OutOfBoundsException(QStringLiteral("attribute index %1 out of bounds").arg(index));
    return attrs.item(int(index)).nodeValue();
}

XmlAttributeList XmlElement::attributeList() const
{
    XmlAttributeList list;
    const QDomNamedNodeMap attrs = m_e.attributes();
    const int n = attrs.count();
    list.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QDomNode a = attrs.item(i);
        list.append(a.nodeName(), a.nodeValue());
    }
    return list;
}

std::function<QString(const QString&)> XmlElement::attributeLookup() const
{
    // Up to this many attributes, the list is cheaper than the table's lookups after a dozen keys or so.
    constexpr int kScanLimit = 48;
    // At or below the limit, the lambda owns a list copied here and keeps answering from it even
    // after the element changes. Above the limit, it holds a handle to the element and so reads
    // the element's current attributes.
    if (m_e.attributes().count() <= kScanLimit)
        return [attributes = attributeList()](const QString& key) { return attributes.value(key); };
    return [e = m_e](const QString& key) { return e.attribute(key); };
}

int64_t XmlElement::childCount() const
{
    int64_t n = 0;
    for (QDomElement c = m_e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        ++n;
    return n;
}

XmlElement XmlElement::child(int64_t index) const
{
    // A negative index skips the walk and throws. Otherwise children are counted one by one from
    // the first, so reaching index n takes n+1 steps.
    if (index >= 0) {
        int64_t n = 0;
        for (QDomElement c = m_e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (n++ == index)
                return XmlElement(c);
        }
    }
    throw OutOfBoundsException(QStringLiteral("child index %1 out of bounds").arg(index));
}

XmlElement XmlElement::appendChild(const QString& name)
{
    // A default-constructed element wraps a null node, which has no owner document to create the
    // child in.
    if (m_e.isNull())
        throw NilObjectException(QStringLiteral("element is nil"));
    QDomElement c = m_e.ownerDocument().createElement(name);
    m_e.appendChild(c);
    return XmlElement(c);
}

void XmlElement::setText(const QString& text)
{
    // Every child is removed, including child elements and comments, not only text, so afterwards
    // the element holds exactly one text node.
    while (!m_e.firstChild().isNull())
        m_e.removeChild(m_e.firstChild());
    m_e.appendChild(m_e.ownerDocument().createTextNode(text));
}

QString XmlElement::toString(int indent) const
{
    // An indent of -1 writes no whitespace of its own, so line breaks inside values survive.
    QString out;
    QTextStream stream(&out);
    m_e.save(stream, indent);
    return out;
}
