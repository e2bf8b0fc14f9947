// A map from keys to values of the preference store.
#include "TransportableDictionary.h"

#include "RuntimeException.h"
#include "TransportManager.h"

TransportableDictionary::TransportableDictionary(const QDomNode& node)
{
    // Every child node is taken as an item, so a text or comment node between items has no key
    // element and raises NilObjectException.
    for (QDomNode item = node.firstChild(); !item.isNull(); item = item.nextSibling()) {
        QDomNode keyElement;
        QDomNode valueElement;
        for (QDomNode c = item.firstChild(); !c.isNull(); c = c.nextSibling()) {
            // Only an element named "key", in any case, is the key. Every other child, text nodes
            // included, overwrites valueElement, so the last non-key child is decoded.
            if (c.isElement() && c.nodeName().compare(QLatin1String("key"), Qt::CaseInsensitive) == 0)
                keyElement = c;
            else
                valueElement = c;
        }
        if (keyElement.isNull() || keyElement.firstChild().isNull())
            throw NilObjectException(QStringLiteral("a preference item has no key"));
        // With no value child, valueElement stays null and decodes to none, so the key is stored
        // without a value. A later item whose key differs only in case replaces the earlier one's
        // value.
        setValue(TransportManager::FirstChildText(keyElement), TransportManager::DecodeTransportableItem(valueElement));
    }
}

int64_t TransportableDictionary::Count() const
{
    std::lock_guard lock(m_mutex);
    return int64_t(pDict.size());
}

bool TransportableDictionary::HasKey(const QString& key) const
{
    // The key is folded before the lock is taken, which keeps the locked section to the hash
    // lookup.
    const QString folded = fold(key);
    std::lock_guard lock(m_mutex);
    return m_index.contains(folded);
}

QString TransportableDictionary::Key(int64_t index) const
{
    std::lock_guard lock(m_mutex);
    // The bounds check and the read sit under one lock, so a concurrent setValue cannot grow pDict
    // between them.
    if (index < 0 || index >= int64_t(pDict.size()))
        throw OutOfBoundsException(QStringLiteral("dictionary index %1 out of bounds").arg(index));
    return pDict[size_t(index)].first;
}

TransportableItemPtr TransportableDictionary::Value(const QString& key) const
{
    const QString folded = fold(key);
    std::lock_guard lock(m_mutex);
    const auto it = m_index.constFind(folded);
    // m_index holds positions in pDict. With keys "A" and "B", "b" folds to the entry for 1, which
    // returns pDict[1].second.
    return it == m_index.constEnd() ? nullptr : pDict[size_t(*it)].second;
}

void TransportableDictionary::setValue(const QString& key, TransportableItemPtr item)
{
    const QString folded = fold(key);
    std::lock_guard lock(m_mutex);
    const auto it = m_index.constFind(folded);
    if (it != m_index.constEnd()) {
        // The value is replaced in place, so the entry keeps its position and its first spelling,
        // and Key() order is unchanged.
        pDict[size_t(*it)].second = std::move(item);
        return;
    }
    // The index is recorded as the current size before emplace_back, which equals the new entry's
    // position and keeps the invariant.
    m_index.insert(folded, qsizetype(pDict.size()));
    pDict.emplace_back(key, std::move(item));
}

XmlElement TransportableDictionary::AsXMLElement() const
{
    // The entries are copied under the lock and written without it, so no other lock is taken while it is
    // held; the values themselves are never changed in place by the store.
    std::vector<std::pair<QString, TransportableItemPtr>> entries;
    {
        std::lock_guard lock(m_mutex);
        // The copy shares the value pointers, so each value is written as it stands when
        // AsXMLElement reaches it.
        entries = pDict;
    }
    XmlElement dict = TransportManager::NewXMLElement(QStringLiteral("dictionary"));
    for (const auto& [key, value] : entries) {
        // Keys holding none are skipped, so the written dictionary can have fewer items than
        // Count().
        if (!value)
            continue;
        XmlElement valueElement = value->AsXMLElement();
        XmlElement item = TransportManager::NewXMLElement(QStringLiteral("item"));
        XmlElement keyElement = TransportManager::NewXMLElement(QStringLiteral("key"));
        QDomElement(keyElement.dom()).appendChild(TransportManager::NewXMLText(key));
        // The key goes in before the value; the constructor accepts them in either order.
        item.appendChild(keyElement);
        item.appendChild(valueElement);
        dict.appendChild(item);
    }
    return dict;
}
