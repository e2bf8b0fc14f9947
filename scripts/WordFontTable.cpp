// The font-table reader of the Word importer.
#include "WordFontTable.h"

#include "FontFamilyFallback.h"
#include "VUVImporter.h"

namespace VUVImporter {

void WordFontTable::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    // A w:font only stores its trimmed name; the face is recorded at the first w:family inside it,
    // and clearing the name then keeps a second w:family, or one outside any font, from adding
    // anything.
    if (same(name, QStringLiteral("w:font"))) {
        m_font = attribute(attributes, QStringLiteral("w:name")).trimmed();
    } else if (same(name, QStringLiteral("w:family")) && !m_font.isEmpty()) {
        Fonts.emplace_back(m_font, attribute(attributes, QStringLiteral("w:val")));
        m_font.clear();
    }
}

void WordFontTable::EndDocument()
{
    // Runs only once the whole table is read, so every face read is handed to the fallback
    // together with the family its word maps to.
    for (const auto& [face, family] : Fonts)
        FontFamilyFallback::substituteMissingFace(face, FontFamilyFallback::familyOf(family));
}

} // namespace VUVImporter
