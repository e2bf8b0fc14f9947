// An ordered list of values of the preference store ("array"); elements may be none.
#pragma once

#include "TransportableItem.h"

#include <QDomNode>
#include <QString>
#include <vector>

class TransportableArray final : public TransportableItem {
public:
    static constexpr int64_t kType = 5;

    TransportableArray() = default;
    // Each child node, in document order, is decoded and appended; one that decodes to nothing (an
    // unknown name, a text node, a comment) stands in the list as a none element.
    explicit TransportableArray(const QDomNode& node);

    void Append(TransportableItemPtr item) { Values.push_back(std::move(item)); }
    int64_t Count() const { return int64_t(Values.size()); }
    // True when some string element equals `s` ignoring letter case; none elements are passed over.
    bool HasString(const QString& s) const;
    // Index outside 0..Count()-1 raises OutOfBoundsException.
    TransportableItemPtr Item(int64_t index) const;
    void setItem(int64_t index, TransportableItemPtr item);
    void Remove(int64_t index);

    // None elements are left out, as a dictionary leaves out keys without a value.
    XmlElement AsXMLElement() const override;
    int64_t Type() const override { return kType; }

private:
    void checkIndex(int64_t index) const;

    std::vector<TransportableItemPtr> Values;
};
