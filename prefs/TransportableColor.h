// A colour value of the preference store ("color"), written "red,green,blue" without its alpha.
#pragma once

#include "Color.h"
#include "TransportableItem.h"

#include <QDomNode>

class TransportableColor final : public TransportableItem {
public:
    static constexpr int64_t kType = 7;

    TransportableColor() = default;
    explicit TransportableColor(const Color& value) : Value(value) {}
    // Reads the first three comma-separated parts as red, green and blue (opaque; later parts ignored);
    // fewer than three parts raise OutOfBoundsException. Components outside 0..255 are clamped.
    explicit TransportableColor(const QDomNode& node);

    XmlElement AsXMLElement() const override;
    int64_t Type() const override { return kType; }

    Color Value;
};
