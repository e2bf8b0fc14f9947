// A map from keys to values of the preference store.
#include "TransportableDictionary.h"

#include "RuntimeException.h"
#include "TransportManager.h"

TransportableDictionary::TransportableDictionary(const QDomNode& node)
{
    for (QDomNode item = node.firstChild(); !item.isNull(); item = item.nextSibling()) {
        QDomNode keyElement;
        QDomNode valueElement;
        for (QDomNode c = item.firstChild(); !c.isNull(); c = c.nextSibling()) {
            if (c.isElement() && c.nodeName().compare(QLatin1String("key"), Qt::CaseInsensitive) == 0)
                keyElement = c;
            else
                valueElement = c;
        }
        if (keyElement.isNull() || keyElement.firstChild().isNull())
            throw NilObjectException(QStringLiteral("a preference item has no key"));
        setValue(TransportManager::FirstChildText(keyElement), TransportManager::DecodeTransportableItem(valueElement));
    }
}

QString TransportableDictionary::Key(int64_t index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("dictionary index %1 out of bounds").arg(index));
    return pDict[size_t(index)].first;
}

TransportableItemPtr TransportableDictionary::Value(const QString& key) const
{
    const auto it = m_index.constFind(fold(key));
    return it == m_index.constEnd() ? nullptr : pDict[size_t(*it)].second;
}

void TransportableDictionary::setValue(const QString& key, TransportableItemPtr item)
{
    const QString folded = fold(key);
    const auto it = m_index.constFind(folded);
    if (it != m_index.constEnd()) {
        pDict[size_t(*it)].second = std::move(item);
        return;
    }
    m_index.insert(folded, qsizetype(pDict.size()));
    pDict.emplace_back(key, std::move(item));
}

XmlElement TransportableDictionary::AsXMLElement() const
{
    XmlElement dict = TransportManager::NewXMLElement(QStringLiteral("dictionary"));
    for (const auto& [key, value] : pDict) {
        if (!value)
            continue;
        XmlElement valueElement = value->AsXMLElement();
        XmlElement item = TransportManager::NewXMLElement(QStringLiteral("item"));
        XmlElement keyElement = TransportManager::NewXMLElement(QStringLiteral("key"));
        QDomElement(keyElement.dom()).appendChild(TransportManager::NewXMLText(key));
        item.appendChild(keyElement);
        item.appendChild(valueElement);
        dict.appendChild(item);
    }
    return dict;
}
