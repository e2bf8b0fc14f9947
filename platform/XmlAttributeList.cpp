// The attributes of one start tag or element.
#include "XmlAttributeList.h"

#include "RuntimeException.h"

XmlAttributeList::XmlAttributeList(const QXmlStreamAttributes& attrs)
{
    m_attrs.reserve(size_t(attrs.size()));
    for (const QXmlStreamAttribute& a : attrs)
        m_attrs.emplace_back(a.qualifiedName().toString(), a.value().toString());
}

QString XmlAttributeList::value(const QString& key) const
{
    for (const auto& [name, text] : m_attrs) {
        // The first pair with the name wins; a later duplicate added with append() is reachable
        // only by index.
        if (name == key)
            return text;
    }
    return QString();
}

bool XmlAttributeList::contains(QStringView key) const
{
    for (const auto& a : m_attrs) {
        if (a.first == key)
            return true;
    }
    return false;
}

QString XmlAttributeList::name(int64_t index) const
{
    // The range is checked before the cast to size_t, so a negative index throws instead of
    // wrapping to a huge one.
    if (index < 0 || index >= count())
        throw OutOfBoundsException(QStringLiteral("attribute index %1 out of bounds").arg(index));
    return m_attrs[size_t(index)].first;
}

QString XmlAttributeList::value(int64_t index) const
{
    if (index < 0 || index >= count())
        throw OutOfBoundsException(QStringLiteral("attribute index %1 out of bounds").arg(index));
    return m_attrs[size_t(index)].second;
}
