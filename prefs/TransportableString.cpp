// A text value of the preference store.
#include "TransportableString.h"

#include "TransportManager.h"

TransportableString::TransportableString(const QDomNode& node)
{
    // An empty element keeps the empty string; otherwise only the value of the first child node is
    // kept.
    if (!node.firstChild().isNull())
        Value = TransportManager::FirstChildText(node);
}

XmlElement TransportableString::AsXMLElement() const
{
    XmlElement e = TransportManager::NewXMLElement(QStringLiteral("string"));
    // The whole Value is written as one text node, which FirstChildText reads back as the first
    // child.
    QDomElement(e.dom()).appendChild(TransportManager::NewXMLText(Value));
    return e;
}
