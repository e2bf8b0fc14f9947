// A colour value of the preference store.
#include "TransportableColor.h"

#include "RuntimeException.h"
#include "Text.h"
#include "TransportManager.h"

#include <QStringList>

TransportableColor::TransportableColor(const QDomNode& node)
{
    // An empty element keeps the default-constructed Color.
    if (node.firstChild().isNull())
        return;
    const QString text = TransportManager::FirstChildText(node);
    const QStringList parts = text.split(QLatin1Char(','));
    // "10,20" throws; "10,20,30,40" uses 10, 20 and 30. Each part goes through
    // Text::leadingInteger.
    if (parts.size() < 3)
        throw OutOfBoundsException(QStringLiteral("a colour needs three components"));
    // The text carries no alpha, so 0 is passed as the fourth component.
    Value = Color::fromComponents(Text::leadingInteger(parts[0]), Text::leadingInteger(parts[1]),
                                  Text::leadingInteger(parts[2]), 0);
}

XmlElement TransportableColor::AsXMLElement() const
{
    XmlElement e = TransportManager::NewXMLElement(QStringLiteral("color"));
    // Red 10, green 20 and blue 30 give "10,20,30". Alpha is not written.
    const QString text = QStringLiteral("%1,%2,%3").arg(Value.red()).arg(Value.green()).arg(Value.blue());
    QDomElement(e.dom()).appendChild(TransportManager::NewXMLText(text));
    return e;
}
