// A double value of the preference store.
#include "TransportableDouble.h"

#include "Text.h"
#include "TransportManager.h"

TransportableDouble::TransportableDouble(const QDomNode& node)
{
    // An empty element keeps 0.0; any other text is parsed by Text::leadingDouble.
    if (!node.firstChild().isNull())
        Value = Text::leadingDouble(TransportManager::FirstChildText(node));
}

XmlElement TransportableDouble::AsXMLElement() const
{
    XmlElement e = TransportManager::NewXMLElement(QStringLiteral("double"));
    // Text::doubleText makes the text that the constructor later reads back with
    // Text::leadingDouble.
    QDomElement(e.dom()).appendChild(TransportManager::NewXMLText(Text::doubleText(Value)));
    return e;
}
