// Reads a relationships part of a Word package into a table of external hyperlink targets.
#pragma once

#include "WordPartReader.h"

#include <QString>
#include <map>

namespace VUVImporter {

class WordRels : public WordPartReader {
public:
    // Relationship id → target. The table is the caller's and outlives the reader.
    using Table = std::map<QString, QString>;

    explicit WordRels(Table& table);

    Table& Hyperlinks;

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
};

} // namespace VUVImporter
