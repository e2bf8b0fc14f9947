// Reads a relationships part of a Word package: every relationship, and a table of the external
// hyperlink targets among them.
#pragma once

#include "WordPartReader.h"

#include <QString>
#include <map>
#include <vector>

namespace VUVImporter {

class WordRels : public WordPartReader {
public:
    // Relationship id → target. The table is the caller's and outlives the reader.
    using Table = std::map<QString, QString>;

    // One relationship as the part writes it.
    struct Relationship {
        QString id;
        QString type;
        QString target;
        bool external = false;
    };

    explicit WordRels(Table& table);

    Table& Hyperlinks;
    // Every relationship of the part, in its order.
    std::vector<Relationship> Relationships;

    // The target of the first internal relationship whose type ends in `/typeSuffix` (for example
    // "officeDocument" or "styles"); empty when there is none.
    QString internalTarget(const QString& typeSuffix) const;

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
};

} // namespace VUVImporter
