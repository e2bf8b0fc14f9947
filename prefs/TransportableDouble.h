// A double value of the preference store ("double"), written with "." whatever the locale.
#pragma once

#include "TransportableItem.h"

#include <QDomNode>

class TransportableDouble final : public TransportableItem {
public:
    static constexpr int64_t kType = 3;

    TransportableDouble() = default;
    explicit TransportableDouble(double value) : Value(value) {}
    explicit TransportableDouble(const QDomNode& node);

    XmlElement AsXMLElement() const override;
    int64_t Type() const override { return kType; }

    double Value = 0.0;
};
