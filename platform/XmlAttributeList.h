// The attributes of one start tag or element as name and value pairs; a missing key reads as "".
#pragma once

#include <QString>
#include <QXmlStreamAttributes>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class XmlAttributeList {
public:
    XmlAttributeList() = default;
    explicit XmlAttributeList(const QXmlStreamAttributes& attrs);

    // The value of `key` (qualified name, exact case), or the empty text when the tag has none. A scan of
    // the few pairs a tag holds: cheaper than any keyed lookup for a reader that asks for dozens of keys.
    QString value(const QString& key) const;
    bool contains(const QString& key) const { return contains(QStringView(key)); }
    bool contains(QStringView key) const;
    int64_t count() const { return int64_t(m_attrs.size()); }
    // Throws OutOfBoundsException for an index outside 0..count()-1.
    QString name(int64_t index) const;
    QString value(int64_t index) const;

    // Lets tests and readers build a list by hand.
    void append(const QString& key, const QString& value) { m_attrs.emplace_back(key, value); }
    void reserve(int64_t n) { m_attrs.reserve(size_t(std::max<int64_t>(n, 0))); }

private:
    std::vector<std::pair<QString, QString>> m_attrs;
};
