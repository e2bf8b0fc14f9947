// A text value of the preference store ("string").
#pragma once

#include "TransportableItem.h"

#include <QDomNode>
#include <QString>

// The text kind, with type code 1. Value is public, and TransportableArray::HasString reads it
// directly after checking Type().
class TransportableString final : public TransportableItem {
public:
    static constexpr int64_t kType = 1;

    TransportableString() = default;
    explicit TransportableString(const QString& value) : Value(value) {}
    // Takes the first child's text; an element without children leaves Value empty.
    explicit TransportableString(const QDomNode& node);

    XmlElement AsXMLElement() const override;
    int64_t Type() const override { return kType; }

    QString Value;
};
