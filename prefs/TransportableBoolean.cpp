// A Boolean value of the preference store.
#include "TransportableBoolean.h"

#include "TransportManager.h"

TransportableBoolean::TransportableBoolean(const QDomNode& node)
{
    // An empty element keeps false. Any text other than exactly "1", such as "true" or " 1", also
    // reads as false.
    if (!node.firstChild().isNull())
        Value = TransportManager::FirstChildText(node) == QLatin1String("1");
}

XmlElement TransportableBoolean::AsXMLElement() const
{
    XmlElement e = TransportManager::NewXMLElement(QStringLiteral("boolean"));
    // Only "1" reads back as true, so writing "1" or "0" keeps the value across a save and load.
    QDomElement(e.dom()).appendChild(TransportManager::NewXMLText(Value ? QStringLiteral("1") : QStringLiteral("0")));
    return e;
}
