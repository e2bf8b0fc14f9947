// Reads the font table of a Word package, so that a face the package names but the system lacks shows in an
// installed face of the family the table gives it.
#pragma once

#include "WordPartReader.h"

#include <QString>
#include <utility>
#include <vector>

namespace VUVImporter {

class WordFontTable : public WordPartReader {
public:
    // The faces read, each with the family word of its w:family ("roman", "swiss", "modern" …).
    std::vector<std::pair<QString, QString>> Fonts;

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
    void EndDocument() override;

private:
    QString m_font; // the w:font being read; empty outside one
};

} // namespace VUVImporter
