// Turns a typed value into the complete text of the preferences file, and an XML node back into a value.
#pragma once

#include "TransportableItem.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <QDomNode>
#include <QDomText>
#include <QString>

namespace TransportManager {

// Decodes a whole parsed document, its "TransportableItem" root, or a bare value element. A null node,
// a text node, a comment or an element name outside the eight kinds gives none. A document or
// "TransportableItem" element without a child raises NilObjectException; nesting deeper than
// kMaxNesting raises XmlException, so hostile input cannot exhaust the stack.
TransportableItemPtr DecodeTransportableItem(const QDomNode& node);
TransportableItemPtr DecodeTransportableItem(const XmlDocument& document);
TransportableItemPtr DecodeTransportableItem(const XmlElement& element);

// The complete XML text of a document holding `item`, on one line after the XML declaration.
// None raises NilObjectException; a failure while the text is built answers the empty text.
QString Save(const TransportableItemPtr& item);

// New nodes of the scratch document, attached nowhere until a writer appends them.
XmlElement NewXMLElement(const QString& name);
QDomText NewXMLText(const QString& text);

// The value text of a value element: the value of its first child node ("" when it has none).
QString FirstChildText(const QDomNode& node);

constexpr int kMaxNesting = 64;

} // namespace TransportManager
