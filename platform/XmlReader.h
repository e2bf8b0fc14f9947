// The streaming XML reader: parse() walks the text once and calls the hooks in document order.
// No external entity or DTD is ever fetched.
#pragma once

#include "XmlAttributeList.h"

#include <QString>

class XmlReader {
public:
    virtual ~XmlReader() = default;

    // Parses the whole text. Malformed XML throws XmlException (with line and column) after the hooks
    // of everything before the fault have run; an exception thrown by a hook passes through unchanged.
    void parse(const QString& text);

protected:
    virtual void StartDocument() {}
    virtual void EndDocument() {}
    virtual void StartElement(const QString& name, const XmlAttributeList& attributes)
    {
        (void)name;
        (void)attributes;
    }
    virtual void EndElement(const QString& name) { (void)name; }
    virtual void Characters(const QString& text) { (void)text; }
};
