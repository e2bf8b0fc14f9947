// The attributes of one start tag.
#include "XmlAttributeList.h"

#include "RuntimeException.h"

QString XmlAttributeList::value(const QString& key) const
{
    for (const QXmlStreamAttribute& a : m_attrs) {
        if (a.qualifiedName() == key)
            return a.value().toString();
    }
    return QString();
}

bool XmlAttributeList::contains(const QString& key) const
{
    for (const QXmlStreamAttribute& a : m_attrs) {
        if (a.qualifiedName() == key)
            return true;
    }
    return false;
}

QString XmlAttributeList::name(int64_t index) const
{
    if (index < 0 || index >= m_attrs.size())
        throw OutOfBoundsException(QStringLiteral("attribute index %1 out of bounds").arg(index));
    return m_attrs[index].qualifiedName().toString();
}

QString XmlAttributeList::value(int64_t index) const
{
    if (index < 0 || index >= m_attrs.size())
        throw OutOfBoundsException(QStringLiteral("attribute index %1 out of bounds").arg(index));
    return m_attrs[index].value().toString();
}
