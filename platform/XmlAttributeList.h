// The attributes of one start tag as the streaming reader hands them over; a missing key reads as "".
#pragma once

#include <QString>
#include <QXmlStreamAttributes>
#include <cstdint>

class XmlAttributeList {
public:
    XmlAttributeList() = default;
    explicit XmlAttributeList(const QXmlStreamAttributes& attrs) : m_attrs(attrs) {}

    // The value of `key` (qualified name, exact case), or the empty text when the tag has none.
    QString value(const QString& key) const;
    bool contains(const QString& key) const;
    int64_t count() const { return m_attrs.size(); }
    // Throws OutOfBoundsException for an index outside 0..count()-1.
    QString name(int64_t index) const;
    QString value(int64_t index) const;

    // Lets tests and readers build a list by hand.
    void append(const QString& key, const QString& value) { m_attrs.append(key, value); }

private:
    QXmlStreamAttributes m_attrs;
};
