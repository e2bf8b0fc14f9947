// The common interface of every typed value the preference store holds and writes as XML.
#pragma once

#include "XmlElement.h"

#include <cstdint>
#include <memory>

class TransportableItem {
public:
    virtual ~TransportableItem() = default;

    // A new element, made in the transport scratch document and attached nowhere; its name tells the kind.
    virtual XmlElement AsXMLElement() const = 0;
    // The kind's type code (1 string … 8 file); never written to a file.
    virtual int64_t Type() const = 0;
};

// Containers share their values: taking a value out and changing it changes what the container holds.
using TransportableItemPtr = std::shared_ptr<TransportableItem>;
