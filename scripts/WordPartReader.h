// The base of the Word importer's part readers: the streaming XML reader with the checks that outside
// input needs before any handler runs.
#pragma once

#include "XmlReader.h"

#include <QStringList>

namespace VUVImporter {

class WordPartReader : public XmlReader {
public:
    // Reads the part. A document type declaration (the only place entities can be declared, so the only
    // door to entity expansion) or elements nested deeper than kMaxElementDepth throw XmlException, and
    // more than kMaxElements elements UnsupportedFormatException, before any handler has run. Malformed XML throws XmlException as the streaming reader does, after the
    // handlers of everything before the fault.
    void parsePart(const QString& text);

protected:
    // Elements that one part may hold only so many times together (a reader whose every such element
    // costs far more memory than its text, as a paragraph does); more throw UnsupportedFormatException
    // before any handler has run. No limit while the list is empty.
    void limitOccurrences(const QStringList& elements, int64_t maximum);

private:
    QStringList m_limitedElements;
    int64_t m_maxOccurrences = 0;
};

} // namespace VUVImporter
