// A 64-bit integer value of the preference store ("integer").
#pragma once

#include "TransportableItem.h"

#include <QDomNode>

class TransportableInteger final : public TransportableItem {
public:
    static constexpr int64_t kType = 2;

    TransportableInteger() = default;
    explicit TransportableInteger(int64_t value) : Value(value) {}
    // The text is read as a double and cut toward zero ("7.9" → 7, "-7.9" → −7, "abc" → 0).
    explicit TransportableInteger(const QDomNode& node);

    XmlElement AsXMLElement() const override;
    int64_t Type() const override { return kType; }

    int64_t Value = 0;
};
