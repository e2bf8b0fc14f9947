// A 64-bit integer value of the preference store.
#include "TransportableInteger.h"

#include "Text.h"
#include "TransportManager.h"

TransportableInteger::TransportableInteger(const QDomNode& node)
{
    // An empty element keeps 0; any other text goes through Text::leadingInteger.
    if (!node.firstChild().isNull())
        Value = Text::leadingInteger(TransportManager::FirstChildText(node));
}

XmlElement TransportableInteger::AsXMLElement() const
{
    XmlElement e = TransportManager::NewXMLElement(QStringLiteral("integer"));
    // QString::number writes plain decimal with no grouping, so -42 becomes "-42".
    QDomElement(e.dom()).appendChild(TransportManager::NewXMLText(QString::number(Value)));
    return e;
}
