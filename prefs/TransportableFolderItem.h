// A file reference of the preference store ("file"): an absolute path, written as 76-column Base64.
#pragma once

#include "TransportableItem.h"

#include <QDomNode>
#include <QString>
#include <optional>

class TransportableFolderItem final : public TransportableItem {
public:
    static constexpr int64_t kType = 8;

    TransportableFolderItem() = default;
    explicit TransportableFolderItem(std::optional<QString> value);
    // Text that is not Base64 of an absolute path resolves to no file (none).
    explicit TransportableFolderItem(const QDomNode& node);

    // A value of none is written as an empty element, which reads back as none.
    XmlElement AsXMLElement() const override;
    int64_t Type() const override { return kType; }

    // The absolute, cleaned path of the file; none when there is no file reference.
    std::optional<QString> Value;
};
