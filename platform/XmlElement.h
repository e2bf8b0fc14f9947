// One element of the XML document model: a name, attributes (empty text when missing) and child elements.
#pragma once

#include "XmlAttributeList.h"

#include <QDomElement>
#include <QString>
#include <cstdint>
#include <functional>

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(const QDomElement& e) : m_e(e) {}

    bool isNull() const { return m_e.isNull(); }
    QString name() const { return m_e.tagName(); }

    // The attribute's value, or the empty text when the element has no such attribute.
    QString getAttribute(const QString& key) const { return m_e.attribute(key); }
    bool hasAttribute(const QString& key) const { return m_e.hasAttribute(key); }
    void setAttribute(const QString& key, const QString& value) { m_e.setAttribute(key, value); }
    int64_t attributeCount() const { return m_e.attributes().count(); }
    QString attributeName(int64_t index) const;
    QString attributeValue(int64_t index) const;
    // Every attribute in one list. Reaching the i-th attribute walks the element's table from its start,
    // so this costs the square of the count: meant for elements of a few attributes.
    XmlAttributeList attributeList() const;
    // The value of a key (the empty text when missing), for a reader that asks for many keys of one element:
    // a scan of a list taken once when the element has a few attributes, its own table otherwise.
    std::function<QString(const QString&)> attributeLookup() const;

    // Child elements only; text and comments between them are not counted.
    int64_t childCount() const;
    // Throws OutOfBoundsException for an index outside 0..childCount()-1.
    XmlElement child(int64_t index) const;
    XmlElement firstChild(const QString& name) const { return XmlElement(m_e.firstChildElement(name)); }
    XmlElement parent() const { return XmlElement(m_e.parentNode().toElement()); }

    // Creates a child element of `name`, appends it and answers it.
    XmlElement appendChild(const QString& name);
    void appendChild(const XmlElement& child) { m_e.appendChild(child.m_e); }

    // The concatenated text content of the element.
    QString text() const { return m_e.text(); }
    void setText(const QString& text);

    QString toString(int indent = -1) const;

    const QDomElement& dom() const { return m_e; }

private:
    QDomElement m_e;
};
