// A Boolean value of the preference store ("boolean"), written "1" or "0".
#pragma once

#include "TransportableItem.h"

#include <QDomNode>

class TransportableBoolean final : public TransportableItem {
public:
    static constexpr int64_t kType = 4;

    TransportableBoolean() = default;
    explicit TransportableBoolean(bool value) : Value(value) {}
    // True exactly when the text is "1".
    explicit TransportableBoolean(const QDomNode& node);

    XmlElement AsXMLElement() const override;
    int64_t Type() const override { return kType; }

    bool Value = false;
};
