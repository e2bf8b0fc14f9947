// The theme reader of the Word importer.
#include "WordTheme.h"

#include "VUVImporter.h"

#include <utility>

namespace VUVImporter {

QString WordTheme::fontFor(const QString& reference) const
{
    if (same(reference, QStringLiteral("majorAscii")) || same(reference, QStringLiteral("majorHAnsi")))
        return MajorLatin;
    if (same(reference, QStringLiteral("minorAscii")) || same(reference, QStringLiteral("minorHAnsi")))
        return MinorLatin;
    return QString();
}

void WordTheme::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    if (same(name, QStringLiteral("a:majorFont"))) {
        m_inMajor = true;
    } else if (same(name, QStringLiteral("a:minorFont"))) {
        m_inMinor = true;
    } else if (same(name, QStringLiteral("a:latin"))) {
        // The first Latin typeface of each scheme counts.
        const QString face = attribute(attributes, QStringLiteral("typeface")).trimmed();
        if (m_inMajor && MajorLatin.isEmpty())
            MajorLatin = face;
        else if (m_inMinor && MinorLatin.isEmpty())
            MinorLatin = face;
    }
}

void WordTheme::EndElement(const QString& name)
{
    if (same(name, QStringLiteral("a:majorFont")))
        m_inMajor = false;
    else if (same(name, QStringLiteral("a:minorFont")))
        m_inMinor = false;
}

QString latinFont(const XmlAttributeList& attributes, const WordTheme* theme)
{
    // A theme reference that resolves stands for the font written beside it (Word writes both, the
    // name as the theme had it when the document was saved).
    const std::pair<const char*, const char*> keys[] = {{"w:asciiTheme", "w:ascii"}, {"w:hAnsiTheme", "w:hAnsi"}};
    for (const auto& [themeKey, key] : keys) {
        if (theme != nullptr) {
            const QString font = theme->fontFor(attribute(attributes, QString::fromLatin1(themeKey)));
            if (!font.isEmpty())
                return font;
        }
        const QString font = attribute(attributes, QString::fromLatin1(key)).trimmed();
        if (!font.isEmpty())
            return font;
    }
    return QString();
}

} // namespace VUVImporter
