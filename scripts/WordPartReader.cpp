// Safety checks in front of the streaming XML reader for the parts of a Word package.
#include "WordPartReader.h"

#include "RuntimeException.h"
#include "VUVImporter.h"

#include <QXmlStreamReader>

namespace VUVImporter {

void WordPartReader::parsePart(const QString& text)
{
    // A first pass over the tokens only: it stops at the first fault of well-formedness and leaves that
    // to the real pass, which reports it where the handlers expect it.
    QXmlStreamReader scan(text);
    scan.setNamespaceProcessing(false);
    int64_t depth = 0;
    int64_t elements = 0;
    int64_t occurrences = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType token = scan.readNext();
        if (token == QXmlStreamReader::DTD)
            throw XmlException(QStringLiteral("A document type declaration is not accepted in a Word document part "
                                              "(line %1)")
                                   .arg(scan.lineNumber()));
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxElementDepth)
            throw XmlException(QStringLiteral("Elements are nested more than %1 deep (line %2)")
                                   .arg(kMaxElementDepth)
                                   .arg(scan.lineNumber()));
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token == QXmlStreamReader::StartElement && ++elements > kMaxElements)
            throw UnsupportedFormatException(
                QStringLiteral("The Word document part holds more than %1 elements").arg(kMaxElements));
        if (token == QXmlStreamReader::StartElement && !m_limitedElements.isEmpty()
            && m_limitedElements.contains(scan.qualifiedName().toString(), Qt::CaseInsensitive)
            && ++occurrences > m_maxOccurrences)
            throw UnsupportedFormatException(QStringLiteral("The Word document holds more than %1 elements %2")
                                                 .arg(m_maxOccurrences)
                                                 .arg(m_limitedElements.join(QStringLiteral(", "))));
    }
    parse(text);
}

void WordPartReader::limitOccurrences(const QStringList& elements, int64_t maximum)
{
    m_limitedElements = elements;
    m_maxOccurrences = maximum;
}

} // namespace VUVImporter
