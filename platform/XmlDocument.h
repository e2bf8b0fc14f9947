// The XML document model: parse text into an element tree, or build one and write it out.
// No external entity or DTD is ever fetched.
#pragma once

#include "XmlElement.h"

#include <QDomDocument>
#include <QString>

class XmlDocument {
public:
    XmlDocument();
    // Parses `text`; throws XmlException with the line and column of the first error.
    explicit XmlDocument(const QString& text);

    void loadXml(const QString& text);

    XmlElement documentElement() const { return XmlElement(m_doc.documentElement()); }
    // Creates the root element (replacing any) and answers it.
    XmlElement setRoot(const QString& name);
    XmlElement createElement(const QString& name) { return XmlElement(m_doc.createElement(name)); }

    // The whole document as text, with an XML declaration.
    QString toString(int indent = -1) const;

private:
    QDomDocument m_doc;
};
